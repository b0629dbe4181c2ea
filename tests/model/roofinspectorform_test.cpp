/*
 * Checks the functions behind the roof inspector: reading numbers from text fields, filling a form
 * from a roof, storing it back, choosing an error badge, fitting vertices, placing canvases,
 * pasting pictures and stepping through the list. RoofFormFromRoof turns a record into texts and
 * shown pictures, a test edits these as a user would, and StoreFormIntoRoof parses them back into
 * the record. The placeholder picture goes into both calls and is recognised by its cacheKey, so
 * both must get the same QImage. No window is opened; the functions are called directly on plain
 * values.
 */
#include <gtest/gtest.h>

#include "model/roofinspectorform.h"

#include <climits>

namespace {

QImage Picture(int width, int height, QRgb colour = 0xFF336699)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The two pictures differ in colour and have the roof's size. VertexCount is 4 although no vertex
// is set, so tests that care about the outline have to fill in the slots themselves.
RoofCoordinatesClass TwoPictureRoof()
{
    RoofCoordinatesClass roof;
    roof.Left = 300;
    roof.Top = 200;
    roof.Width = 100;
    roof.Height = 50;
    roof.VisibleWidth = 100;
    roof.ImageCount = 2;
    roof.VertexCount = 4;
    roof.ExteriorPic = Picture(100, 50);
    roof.InteriorPic = Picture(100, 50, 0xFF884422);
    return roof;
}

} // namespace

TEST(RoofInspectorForm, ReadsTheLeadingNumberOfAFieldWithinThe32BitRange)
{
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Reading skips leading white space, takes one sign directly followed by digits and stops at
    // the first other character, so \"3.9\" gives 3 and \"- 5\" gives 0. Numbers out of range end
    // at the nearest Int32 limit, even those too long for 64 bits.
    for (const Case& c : {
             Case { "12", 12 },
             { "  -7 px", -7 },
             { "\t+5", 5 },
             { "12abc", 12 },
             { "abc", 0 },
             { "", 0 },
             { "- 5", 0 },
             { ".5", 0 },
             { "3.9", 3 },
             { "-3.9", -3 },
             { "2147483647", INT32_MAX },
             { "2147483648", INT32_MAX },
             { "-2147483648", INT32_MIN },
             { "-99999999999999999999999", INT32_MIN },
             { "99999999999999999999999", INT32_MAX },
         })
        EXPECT_EQ(RoofFormNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(RoofInspectorForm, ShowsOffsetsInUpperCaseHexOfTheir32Bits)
{
    // 8000 is 1 * 4096 + 15 * 256 + 4 * 16, hence 1F40 without leading zeros. A negative offset is
    // shown as its unsigned bit pattern, not with a minus sign.
    EXPECT_EQ(RoofFormHexOffset(8000), QStringLiteral("1F40hex"));
    EXPECT_EQ(RoofFormHexOffset(0), QStringLiteral("0hex"));
    EXPECT_EQ(RoofFormHexOffset(-1), QStringLiteral("FFFFFFFFhex"));
}

TEST(RoofInspectorForm, ShowsEveryRowAndThePicturesOfTheRoof)
{
    const QImage placeholder = Picture(64, 48, 0xFFFFFFFF);
    RoofCoordinatesClass roof = TwoPictureRoof();
    roof.XVertex[11] = 777;
    // The roof still claims two images but has no interior picture. This is the case in which the
    // form shows the placeholder itself and not a copy, so that storing can recognise it later.
    roof.InteriorPic = QImage();
    RoofInspectorForm form = RoofFormFromRoof(roof, placeholder);
    EXPECT_EQ(form.vx[11], QStringLiteral("777")); // beyond the vertex count
    EXPECT_EQ(form.vy[5], QStringLiteral("-1"));
    EXPECT_EQ(form.exterior.canvasSize, QSize(100, 50));
    EXPECT_NE(form.exterior.shown.cacheKey(), roof.ExteriorPic.cacheKey()); // a copy of its own
    EXPECT_EQ(form.interior.shown.cacheKey(), placeholder.cacheKey());
    EXPECT_EQ(form.interior.canvasSize, placeholder.size());

    // With one image the interior side is emptied and its canvas shrinks to 0 by 0, with no
    // placeholder. A missing exterior picture instead gives no canvas size at all, which is
    // different from a size of zero.
    roof.ImageCount = 1;
    roof.ExteriorPic = QImage();
    form = RoofFormFromRoof(roof, placeholder);
    EXPECT_TRUE(form.interior.shown.isNull());
    EXPECT_EQ(form.interior.canvasSize, QSize(0, 0));
    EXPECT_FALSE(form.exterior.canvasSize.has_value()); // the canvas keeps its size
}

TEST(RoofInspectorForm, StoresCountsWithinTheirLimitsAndRewritesTheFieldsItHeld)
{
    struct Case {
        const char* vertices;
        std::int32_t stored;
        const char* shown;
    };
    // The field is rewritten when a number had to be limited: 15 becomes 12 and -2 becomes 0. Text
    // without a number is stored as 0 but stays in the field as typed, so \"abc\" does not count
    // as rewritten.
    for (const Case& c : { Case { "15", 12, "12" }, { "-2", 0, "0" }, { "abc", 0, "abc" }, { "12", 12, "12" } }) {
        RoofCoordinatesClass roof = TwoPictureRoof();
        RoofInspectorForm form = RoofFormFromRoof(roof, QImage());
        form.vertexCount = QString::fromLatin1(c.vertices);
        const RoofFormStored stored = StoreFormIntoRoof(form, roof, QImage());
        EXPECT_EQ(roof.VertexCount, c.stored) << c.vertices;
        EXPECT_EQ(form.vertexCount, QString::fromLatin1(c.shown)) << c.vertices;
        EXPECT_EQ(stored.vertexCountRewritten, qstrcmp(c.shown, c.vertices) != 0) << c.vertices;
    }
    struct Images {
        const char* text;
        std::int32_t stored;
        bool rewritten;
    };
    // The image count has a lower limit of 0, but 7 passes unchanged, unlike a vertex count above
    // 12.
    for (const Images& c : { Images { "7", 7, false }, { "-1", 0, true }, { "x", 0, false } }) {
        RoofCoordinatesClass roof = TwoPictureRoof();
        RoofInspectorForm form = RoofFormFromRoof(roof, QImage());
        form.imageCount = QString::fromLatin1(c.text);
        EXPECT_EQ(StoreFormIntoRoof(form, roof, QImage()).imageCountRewritten, c.rewritten) << c.text;
        EXPECT_EQ(roof.ImageCount, c.stored) << c.text;
    }
}

TEST(RoofInspectorForm, StoresAllTwelveRowsButNeverSlot12OrTheOffsets)
{
    RoofCoordinatesClass roof = TwoPictureRoof();
    roof.XVertex[12] = 55;
    roof.ExteriorOffset = 8000;
    RoofInspectorForm form = RoofFormFromRoof(roof, QImage());
    // Row 9 lies beyond the vertex count of 4 and is stored all the same. Emptied fields and text
    // without a number become 0, not the value the roof held before.
    form.vx[9] = QStringLiteral("31");
    form.vy[9] = QStringLiteral("32");
    form.vx[10].clear();
    form.vy[10].clear();
    form.left = QStringLiteral("abc");
    StoreFormIntoRoof(form, roof, QImage());
    EXPECT_EQ(roof.XVertex[9], 31);
    EXPECT_EQ(roof.YVertex[9], 32);
    EXPECT_EQ(roof.XVertex[10], 0);
    EXPECT_EQ(roof.YVertex[10], 0);
    // Slot 12 and the offsets are not taken from the form, so the roof has to keep its own values
    // through a store.
    EXPECT_EQ(roof.XVertex[12], 55);
    EXPECT_EQ(roof.ExteriorOffset, 8000);
    EXPECT_EQ(roof.Left, 0);
}

TEST(RoofInspectorForm, TakesTheInteriorPictureOnlyForTwoImagesAndKnowsThePlaceholderByIdentity)
{
    const QImage placeholder = Picture(64, 48, 0xFFFFFFFF);
    const QImage lookalike = placeholder.copy(); // the same pixels, another picture
    const QImage other = Picture(10, 10);
    struct Case {
        const char* what;
        const char* images;
        QImage shown;
        bool keepsOld;
        bool none;
    };
    // With one image the shown picture is ignored and the roof keeps its old one. With two, the
    // placeholder and an empty canvas both clear the roof's picture, while the lookalike is taken
    // as a real picture despite its equal pixels.
    for (const Case& c : {
             Case { "one image", "1", other, true, false },
             Case { "placeholder", "2", placeholder, false, true },
             Case { "lookalike", "2", lookalike, false, false },
             Case { "nothing shown", "2", QImage(), false, true },
         }) {
        RoofCoordinatesClass roof = TwoPictureRoof();
        const qint64 old = roof.InteriorPic.cacheKey();
        RoofInspectorForm form = RoofFormFromRoof(roof, placeholder);
        form.imageCount = QString::fromLatin1(c.images);
        form.interior.shown = c.shown;
        StoreFormIntoRoof(form, roof, placeholder);
        // A null QImage has a fixed cacheKey, so comparing keys also works for the cases that
        // expect no picture.
        const qint64 expected = c.keepsOld ? old : (c.none ? QImage().cacheKey() : c.shown.cacheKey());
        EXPECT_EQ(roof.InteriorPic.cacheKey(), expected) << c.what;
    }
}

TEST(RoofInspectorForm, APictureThatCannotBeShownStaysTheRoofsOwnWhenTheFormIsStored)
{
    RoofCoordinatesClass roof = TwoPictureRoof();
    const qint64 exterior = roof.ExteriorPic.cacheKey();
    const qint64 interior = roof.InteriorPic.cacheKey();
    // The third argument converts a picture for display, and here it fails for each one. The form
    // then has nothing to show but sets keepsRoofsOwn; without that flag, storing would take the
    // empty canvas for a removed picture and clear the roof's.
    RoofInspectorForm form = RoofFormFromRoof(roof, QImage(), [](const QImage&) { return QImage(); });
    EXPECT_TRUE(form.exterior.shown.isNull());
    EXPECT_TRUE(form.exterior.keepsRoofsOwn);
    EXPECT_EQ(form.exterior.canvasSize, QSize(100, 50)); // the size still follows the roof's picture
    form.left = QStringLiteral("310");
    StoreFormIntoRoof(form, roof, QImage());
    EXPECT_EQ(roof.Left, 310);
    EXPECT_EQ(roof.ExteriorPic.cacheKey(), exterior);
    EXPECT_EQ(roof.InteriorPic.cacheKey(), interior);

    // A picture pasted in its place is taken as usual.
    form.exterior = { Picture(5, 5), false, QSize(5, 5) };
    StoreFormIntoRoof(form, roof, QImage());
    EXPECT_EQ(roof.ExteriorPic.size(), QSize(5, 5));
}

TEST(RoofInspectorForm, BadgesTheFirstErrorFound)
{
    const QSize map(800, 600);
    struct Case {
        const char* what;
        std::int32_t left, top, width, height, visibleWidth;
        int vertexCount;
        std::int32_t x0;
        std::optional<QSize> map;
        RoofBadge badge;
    };
    // The checks run in a fixed order and the first hit wins: outside the map, then vertex out
    // together with a too large visible width, then each of these two alone. A roof is off the map
    // once no pixel column or row is left on it: -20 + 20 = 0 is outside, -20 + 21 = 1 is not.
    // Without a map size this check is left out, so even a Left of 5000 gets no badge.
    for (const Case& c : {
             Case { "inside", 100, 100, 50, 50, 50, 1, 120, map, RoofBadge::None },
             { "left 799", 799, 100, 50, 50, 50, 0, 0, map, RoofBadge::None },
             { "left 800", 800, 100, 50, 50, 50, 0, 0, map, RoofBadge::OutsideMap },
             { "left -20 width 20", -20, 100, 20, 50, 20, 0, 0, map, RoofBadge::OutsideMap },
             { "left -20 width 21", -20, 100, 21, 50, 21, 0, 0, map, RoofBadge::None },
             { "top 600", 100, 600, 50, 50, 50, 0, 0, map, RoofBadge::OutsideMap },
             { "top -50 height 50", 100, -50, 50, 50, 50, 0, 0, map, RoofBadge::OutsideMap },
             { "far right, no map", 5000, 100, 50, 50, 50, 0, 0, std::nullopt, RoofBadge::None },
             { "width at the Int32 end", INT32_MIN, 100, INT32_MIN, 50, 0, 0, 0, map, RoofBadge::OutsideMap },
             { "outside and too wide", 900, 100, 50, 50, 60, 0, 0, map, RoofBadge::OutsideMap },
             { "vertex out and too wide", 100, 100, 50, 50, 60, 1, 300, map, RoofBadge::Vozar2Error },
             { "vertex out", 100, 100, 50, 50, 50, 1, 300, map, RoofBadge::VerticesOutside },
             { "too wide", 100, 100, 50, 50, 60, 1, 120, map, RoofBadge::VisibleWidthTooLarge },
             { "vertex out uncounted", 100, 100, 50, 50, 50, 0, 300, map, RoofBadge::None },
         }) {
        RoofCoordinatesClass roof;
        roof.Left = c.left;
        roof.Top = c.top;
        roof.Width = c.width;
        roof.Height = c.height;
        roof.VisibleWidth = c.visibleWidth;
        roof.VertexCount = c.vertexCount;
        roof.XVertex[0] = c.x0;
        // The first vertex takes its y from Top, so it can leave the rectangle through x alone:
        // with Left 100 and Width 50, 120 is inside and 300 is not.
        roof.YVertex[0] = c.top;
        EXPECT_EQ(RoofIntegrityBadge(&roof, c.map), c.badge) << c.what;
    }
    EXPECT_EQ(RoofIntegrityBadge(nullptr, map), RoofBadge::None);
    EXPECT_EQ(RoofBadgeText(RoofBadge::VerticesOutside), QStringLiteral("Vertices outside rect"));
    EXPECT_TRUE(RoofBadgeText(RoofBadge::None).isEmpty());
}

TEST(RoofInspectorForm, AdjustsVerticesToTheExteriorPictureInTheFields)
{
    RoofCoordinatesClass copy = TwoPictureRoof();
    copy.VertexCount = 3;
    RoofInspectorForm form = RoofFormFromRoof(copy, QImage());
    form.width = QStringLiteral("999"); // typed, not stored: replaced
    const std::array<std::pair<const char*, const char*>, 4> vertices { { { "450", "150" }, { "420", "280" },
        { "299", "281" }, { "1", "2" } } };
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        form.vx[i] = QString::fromLatin1(vertices[i].first);
        form.vy[i] = QString::fromLatin1(vertices[i].second);
    }
    form.visibleWidth = QStringLiteral("130");
    form.left = QStringLiteral("300 px");
    // The picture's size replaces the typed width and height, and the limits become 300..420 for x
    // and 200..280 for y. So (450,150) moves to (420,200), and (420,280) stays because the far
    // edges count as inside. The visible width of 130 is cut to 120.
    AdjustFormVerticesToGraphics(form, copy, QSize(120, 80));
    EXPECT_EQ(copy.Width, 120);
    EXPECT_EQ(copy.Height, 80);
    EXPECT_EQ(form.width, QStringLiteral("120"));
    EXPECT_EQ(form.height, QStringLiteral("80"));
    EXPECT_EQ(form.vx[0], QStringLiteral("420"));
    EXPECT_EQ(form.vy[0], QStringLiteral("200"));
    EXPECT_EQ(form.vx[1], QStringLiteral("420"));
    EXPECT_EQ(form.vy[1], QStringLiteral("280"));
    // A vertex left of the roof gets the text of the left field itself, not a number worked out
    // from it, so \"300 px\" appears here with its unit.
    EXPECT_EQ(form.vx[2], QStringLiteral("300 px")); // the left field's text as it is
    EXPECT_EQ(form.vy[2], QStringLiteral("280"));
    EXPECT_EQ(form.vx[3], QStringLiteral("1")); // beyond the vertex count
    EXPECT_EQ(form.visibleWidth, QStringLiteral("120"));

    // Without a picture the working copy's size holds, and a visible width within it stays.
    form.visibleWidth = QStringLiteral("100");
    form.vx[0] = QStringLiteral("9999");
    // The previous call wrote 120 by 80 into the working copy, and that size is used now. The x
    // limit is again 300 + 120 = 420.
    AdjustFormVerticesToGraphics(form, copy, std::nullopt);
    EXPECT_EQ(form.width, QStringLiteral("120"));
    EXPECT_EQ(form.vx[0], QStringLiteral("420"));
    EXPECT_EQ(form.visibleWidth, QStringLiteral("100"));
}

TEST(RoofInspectorForm, PlacesTheInteriorCanvasBesideTheExteriorOne)
{
    struct Case {
        int exteriorWidth, interiorWidth, interiorLeft, windowWidth;
    };
    // The interior canvas stays at 285 while the exterior one, starting at 4, ends before that: 4
    // + 280 = 284. One pixel more reaches 285, and it moves to 4 + 281 + 5 = 290. The window then
    // ends five pixels after the interior canvas, 290 + 100 + 5 = 395; otherwise it keeps its 570.
    for (const Case& c : { Case { 120, 100, 285, 570 }, { 280, 100, 285, 570 }, { 281, 100, 290, 395 },
             { 300, 50, 309, 364 }, { 100, 0, 285, 570 } }) {
        const RoofCanvasPlacement placed = PlaceRoofInteriorCanvas(4, c.exteriorWidth, c.interiorWidth);
        EXPECT_EQ(placed.interiorLeft, c.interiorLeft) << c.exteriorWidth;
        EXPECT_EQ(placed.windowWidth, c.windowWidth) << c.exteriorWidth;
    }
}

TEST(RoofInspectorForm, PastesAtTheRoofsSizeOrThePicturesOwn)
{
    RoofCoordinatesClass copy;
    copy.Width = 100;
    copy.Height = 50;
    QImage pasted = Picture(300, 200, 0xFF102030);
    // Marks the last pixel of the area that a 100 by 50 roof cuts out. Scaling the 300 by 200
    // picture down would not put this red pixel at (99,49).
    pasted.setPixel(99, 49, 0xFFFF0000);
    const QImage kept = RoofPastePicture(pasted, true, copy, QImage::Format_RGB32);
    EXPECT_EQ(kept.size(), QSize(100, 50));
    EXPECT_EQ(kept.pixel(99, 49), 0xFFFF0000u); // the upper left part, unscaled
    EXPECT_EQ(kept.pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(RoofPastePicture(pasted, false, copy, QImage::Format_RGB32).size(), QSize(300, 200));
    // a smaller picture leaves white beside it
    const QImage small = RoofPastePicture(Picture(10, 10), true, copy, QImage::Format_RGB32);
    EXPECT_EQ(small.pixel(50, 20), 0xFFFFFFFFu);

    // At the roof's size, a width of 0 leaves no picture to make, so the result is null. A null
    // source gives null as well, even when its own size is asked for.
    copy.Width = 0;
    EXPECT_TRUE(RoofPastePicture(pasted, true, copy, QImage::Format_RGB32).isNull());
    EXPECT_TRUE(RoofPastePicture(QImage(), false, copy, QImage::Format_RGB32).isNull());
}

TEST(RoofInspectorForm, StepsThroughTheRoofListWithoutWrapping)
{
    struct Case {
        const char* what;
        bool up;
        int count;
        std::optional<int> highlighted;
        bool workingCopy;
        RoofStep::Kind kind;
        int index;
    };
    // Up means a higher index, and both ends beep instead of wrapping. With nothing highlighted,
    // up starts at 0; down goes to 0 if a roof is shown, otherwise to the last one, index 2 of 3.
    // A highlight of -1 stands for a shown roof that is not in the list: up gives -1 + 1 = 0, down
    // beeps. An empty list does nothing, not even beep.
    for (const Case& c : {
             Case { "no roofs up", true, 0, std::nullopt, false, RoofStep::Nothing, -1 },
             { "no roofs down", false, 0, std::nullopt, true, RoofStep::Nothing, -1 },
             { "last up", true, 3, 2, true, RoofStep::Beep, -1 },
             { "last down", false, 3, 2, true, RoofStep::Go, 1 },
             { "first down", false, 3, 0, true, RoofStep::Beep, -1 },
             { "first up", true, 3, 0, true, RoofStep::Go, 1 },
             { "none up", true, 3, std::nullopt, false, RoofStep::Go, 0 },
             { "none down, a roof shown", false, 3, std::nullopt, true, RoofStep::Go, 0 },
             { "none down, none shown", false, 3, std::nullopt, false, RoofStep::Go, 2 },
             { "not in the list up", true, 3, -1, true, RoofStep::Go, 0 },
             { "not in the list down", false, 3, -1, true, RoofStep::Beep, -1 },
         }) {
        const RoofStep step
            = c.up ? RoofStepUp(c.count, c.highlighted) : RoofStepDown(c.count, c.highlighted, c.workingCopy);
        EXPECT_EQ(step.kind, c.kind) << c.what;
        // The index has a meaning for Go alone, so the -1 in the other rows is just a filler and
        // is not compared.
        if (step.kind == RoofStep::Go) {
            EXPECT_EQ(step.index, c.index) << c.what;
        }
    }
}
