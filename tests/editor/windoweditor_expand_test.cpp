/*
 * Resizes and rescales a small map of known content through the editor window, then checks its
 * tiles, pictures, roofs and change flags. The expected values are either worked out by hand or
 * built from the whole roof composites, scaled and cut outside the editor. The fixture clears the
 * change flags last, so a flag found set afterwards comes from the operation under test. Answers
 * to the editor's question have to be queued before the call that asks it. Margins count elements,
 * four to a tile, so at scale 5 a margin of 12 is 3 tiles or 120 pixels.
 */
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_expand.h"
#include "model/appsettings.h"
#include "operations/overview/overviewpictures.h"
#include "operations/roofs/roofcomposites.h"
#include "operations/roofs/roofcutouts.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"

#include <memory>

namespace {

// An editor holding a map of 6 x 3 tiles at scale 5 (240 x 120 pixels), its background (column x has red x),
// a shadow layer and a roof.
class WindowEditorExpandTest : public ::testing::Test {
protected:
    // A failed ASSERT here also keeps the test body from running, so the tests can use the map and
    // the roof pointer without checking them.
    void SetUp() override
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        auto map = std::make_unique<MapClass>();
        ASSERT_TRUE(map->MapInit(kMapTypeVH3, 6, 3, MapInitSettingsFrom(settings)));
        map->MapBGMSizeCalculation();
        // Each tile carries its own index in its terrain elements, so a tile that moved or was
        // lost in a resize can be told from its value.
        for (std::size_t i = 0; i < map->MapData.Data.size(); ++i)
            map->MapData.Data[i].TerrainElements.fill(std::int32_t(i));
        editor->state.thisWindowMap = std::move(map);
        QImage background(240, 120, QImage::Format_RGB32);
        // Red holds the column and green the row, both below 256, so a pixel tells where it came
        // from: (17, 9) is qRgb(17, 9, 0). Blue stays 0, which keeps the picture apart from the
        // white of new margins.
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 240; ++x)
                background.setPixel(x, y, qRgb(x, y, 0));
        editor->state.thisWindowLayer[0] = background;
        editor->state.thisWindowLayer[2] = QImage(240, 120, QImage::Format_RGB32);
        editor->state.thisWindowLayer[2].fill(Qt::black);
        Map().AddRoof();
        // The roof belongs to the map's list; this is only a shortcut to it. It is taken right
        // after AddRoof, because RoofPointer moves on when a further roof is added.
        roof = Map().RoofPointer;
        roof->Left = 100;
        roof->Top = 50;
        roof->Width = roof->VisibleWidth = 40;
        roof->Height = 30;
        roof->ImageCount = 1;
        // A roof of a map after VE2 is its polygon: here its whole rectangle.
        roof->VertexCount = 4;
        roof->XVertex[0] = roof->XVertex[3] = 100;
        // The corners are inclusive: a left edge of 100 and a width of 40 end at 100 + 40 - 1 =
        // 139, and a top of 50 with a height of 30 ends at 79.
        roof->XVertex[1] = roof->XVertex[2] = 139;
        roof->YVertex[0] = roof->YVertex[1] = 50;
        roof->YVertex[2] = roof->YVertex[3] = 79;
        roof->ExteriorPic = QImage(40, 30, QImage::Format_RGB32);
        roof->ExteriorPic.fill(QColor(0, 200, 0));
        // Building the map must not count as a change, or the checks that nothing was marked would
        // fail from the start.
        Map().ClearChangeFlags();
    }
    MapClass& Map() { return *editor->state.thisWindowMap; }
    // Samples one value of each kind a resize touches: tile counts, terrain, background pixels,
    // stored background width, roof position and change flags. The flags must have been clear
    // before the refused call. The QImage comparison is by content, so the caller passes a copy
    // taken earlier.
    void ExpectUnchanged(const QImage& background)
    {
        EXPECT_EQ(Map().MapXTiles, 6);
        EXPECT_EQ(Map().MapYTiles, 3);
        EXPECT_EQ(Map().MapData.Data[5].TerrainElements[0], 5);
        EXPECT_EQ(editor->state.thisWindowLayer[0], background);
        EXPECT_EQ(Map().MapBGMWidth, 240);
        EXPECT_EQ(roof->Left, 100);
        EXPECT_FALSE(Map().AnyChangeFlagSet());
    }

    // Holds the replies a test queues in answers, and collects the questions and messages for
    // checking afterwards.
    ScriptedDialogs dialogs;
    // Declared before the palettes and the editor, which are both built from it. Members are
    // destroyed in reverse order, so the editor goes before the settings and menus it was given.
    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    std::unique_ptr<WindowEditor> editor;
    RoofCoordinatesClass* roof = nullptr;
};

} // namespace

// The verb follows the signs of the margins: a negative one gives "shrink", both signs give
// "expand/shrink", and margins of zero count as "expand". The chosen parts are joined with a comma
// and a final "and".
TEST(ExpandShrinkQuestion, NamesTheDirectionAndWhatIsTouched)
{
    struct Case {
        int left, right;
        bool data, graphics, coordinates;
        const char* expected;
    };
    const QString tail = QStringLiteral(" An 'Undo' is not possible !");
    // With nothing chosen the brackets vanish but both spaces around them stay, hence the double
    // space in the last expected text.
    for (const Case& c : { Case { 0, 0, true, true, true,
                               "Do you really want to expand the size of the map (data, graphics and coordinates) ?" },
             Case { 12, 0, true, false, true,
                 "Do you really want to expand the size of the map (data and coordinates) ?" },
             Case { 0, 0, true, true, false, "Do you really want to expand the size of the map (data and graphics) ?" },
             Case { -4, 0, true, false, false, "Do you really want to shrink the size of the map (data) ?" },
             Case { -4, 4, false, true, true,
                 "Do you really want to expand/shrink the size of the map (graphics and coordinates) ?" },
             Case { 0, 0, false, true, false, "Do you really want to expand the size of the map (graphics) ?" },
             Case { 0, 0, false, false, true, "Do you really want to expand the size of the map (coordinates) ?" },
             Case { 0, 0, false, false, false, "Do you really want to expand the size of the map  ?" } })
        EXPECT_EQ(ExpandShrinkQuestion(c.left, 0, c.right, 0, c.data, c.graphics, c.coordinates),
            QLatin1StringView(c.expected) + tail);
}

TEST_F(WindowEditorExpandTest, ExpandsDataPicturesAndRoofsByOneDeploymentTileASide)
{
    // Only the address is kept, to see later that the resize did not put another object in its
    // place.
    const auto los = editor->state.thisWindowLOS.get();
    editor->state.thisWindowTreeImagePicture = editor->state.thisWindowLayer[0]; // as a generator leaves it
    dialogs.answers = { true };
    // Twelve elements a side are 3 tiles, so 6 x 3 tiles become 6 + 3 + 3 = 12 by 3 + 3 + 3 = 9.
    editor->ExpandShrinkMap(12, 12, 12, 12, true, true, true, false, true, true, false, false, false);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(Map().MapXTiles, 12);
    EXPECT_EQ(Map().MapYTiles, 9);
    // Tiles are stored row by row. Old tile 0 now sits at column 3, row 3 of a map 12 tiles wide,
    // which is index 39, and still holds its 0.
    EXPECT_EQ(Map().MapData.Data[3 * 12 + 3].TerrainElements[0], 0);
    EXPECT_EQ(Map().MapData.Data[0].TerrainElements[0], settings.gDefaultTerrainElement);
    const QImage& background = editor->state.thisWindowLayer[0];
    // Twelve tiles of 40 pixels make 480, nine make 360.
    ASSERT_EQ(background.size(), QSize(480, 360));
    EXPECT_EQ(Map().MapBGMWidth, 480);
    EXPECT_EQ(background.pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu) << "new margins are white";
    // The old picture starts 120 pixels in from the left and the top, so its pixel (17, 9) is
    // found at (137, 129).
    EXPECT_EQ(background.pixel(120 + 17, 120 + 9) & 0xFFFFFFu, qRgb(17, 9, 0) & 0xFFFFFFu);
    // Equal cache keys mean both QImages share the same pixel data, which is stricter than equal
    // content: a separate copy with the same pixels would fail.
    EXPECT_EQ(editor->state.thisWindowTreeImagePicture.cacheKey(), background.cacheKey())
        << "the plain copy follows the background and holds no old one";
    EXPECT_EQ(editor->state.thisWindowLayer[2].size(), QSize(480, 360));
    // The roof moves with the margin, 100 + 120 and 50 + 120 pixels, and is not resized.
    EXPECT_EQ(roof->Left, 220);
    EXPECT_EQ(roof->Top, 170);
    EXPECT_TRUE(Map().ChangedData);
    EXPECT_TRUE(Map().ChangedBGM);
    EXPECT_TRUE(Map().ChangedShadow);
    EXPECT_TRUE(Map().ChangedRoof);
    EXPECT_FALSE(Map().ChangedTrunk);
    EXPECT_EQ(editor->state.thisWindowLOS.get(), los);
    // The title counts deployment tiles of 3 x 3 tiles: 12 / 3 by 9 / 3.
    EXPECT_EQ(editor->Title(), QStringLiteral("Editing new map (4x3)"));

    // Shrinking by the same margins gives the data back.
    dialogs.answers = { true };
    // Negative margins cut: 12 - 3 - 3 = 6 tiles across. The answer was queued afresh because the
    // question is asked for each resize.
    editor->ExpandShrinkMap(-12, -12, -12, -12, true, true, false, false, false, false, false, false, false);
    EXPECT_EQ(Map().MapXTiles, 6);
    for (std::size_t i = 0; i < Map().MapData.Data.size(); ++i)
        EXPECT_EQ(Map().MapData.Data[i].TerrainElements[0], std::int32_t(i));
    EXPECT_EQ(editor->state.thisWindowLayer[0].pixel(17, 9) & 0xFFFFFFu, qRgb(17, 9, 0) & 0xFFFFFFu);
}

TEST_F(WindowEditorExpandTest, RefusedOrFailedResizesChangeNothing)
{
    // QImage shares its data until one side is written to, so this copy keeps the old pixels
    // whatever the editor does to the layer.
    const QImage background = editor->state.thisWindowLayer[0];
    // Past the tile limit, and less than a deployment tile: refused before the question.
    editor->ExpandShrinkMap(2000, 2000, 2000, 2000, true, true, true, true, true, true, true, true, true);
    // The second margin is vertical: taking 3 tiles from a height of 3 leaves no row.
    editor->ExpandShrinkMap(0, -12, 0, 0, true, true, true, true, true, true, true, true, true);
    EXPECT_TRUE(dialogs.questions.empty());
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("more than the 240000 tiles")));
    EXPECT_TRUE(dialogs.messages[1].contains(QStringLiteral("less than one deployment tile")));
    ExpectUnchanged(background);

    // Answered No.
    dialogs.answers = { false };
    editor->ExpandShrinkMap(12, 0, 0, 0, true, true, true, true, true, true, true, true, true);
    ExpectUnchanged(background);

    // A picture that cannot be made (a shadow layer too small for the cut) stops everything, the data too.
    editor->state.thisWindowLayer[2] = QImage(50, 50, QImage::Format_RGB32);
    const QImage shadow = editor->state.thisWindowLayer[2];
    dialogs.answers = { true };
    // The cut itself is allowed, as 6 - 3 = 3 tiles across is still one deployment tile. Only the
    // 50 pixel wide shadow layer cannot lose 120 pixels, so the failure comes after the question
    // was answered with yes.
    editor->ExpandShrinkMap(-12, 0, 0, 0, true, true, true, true, true, true, true, true, true);
    EXPECT_TRUE(dialogs.messages.back().contains(QStringLiteral("Nothing was changed")));
    EXPECT_EQ(editor->state.thisWindowLayer[2], shadow);
    ExpectUnchanged(background);
}

TEST_F(WindowEditorExpandTest, ScalingGraphicsScalesTheChosenLayersAndRoofs)
{
    // Mask 1: only the background; its size follows, code 1.
    ASSERT_TRUE(editor->ScalingGraphics(240, 120, 384, 192, 32, 1));
    EXPECT_EQ(editor->state.thisWindowLayer[0].size(), QSize(384, 192));
    EXPECT_EQ(Map().MapBGMWidth, 384);
    EXPECT_EQ(editor->state.thisWindowLayer[2].size(), QSize(240, 120));
    EXPECT_EQ(roof->Left, 100);
    EXPECT_TRUE(Map().ChangedBGM);
    EXPECT_FALSE(Map().ChangedRoof);

    // Mask 16: the roofs with pictures cut from the scaled composite, which keeps their own content.
    Map().ClearChangeFlags();
    // The first call left the background at 384 x 192. It is cropped, not scaled back, so that its
    // size agrees again with the old size passed next.
    editor->state.thisWindowLayer[0] = editor->state.thisWindowLayer[0].copy(0, 0, 240, 120);
    ASSERT_TRUE(editor->ScalingGraphics(240, 120, 384, 192, 32, 16));
    // Position and size all grow by 1.6: 100 to 160, 50 to 80, 30 to 48 and 40 to 64.
    EXPECT_EQ(roof->Left, 160);
    EXPECT_EQ(roof->Top, 80);
    EXPECT_EQ(roof->Height, 48);
    EXPECT_EQ(roof->Width, 64);
    EXPECT_EQ(roof->ExteriorPic.size(), QSize(64, 48));
    EXPECT_EQ(roof->ExteriorPic.pixel(30, 20) & 0xFFFFFFu, qRgb(0, 200, 0) & 0xFFFFFFu);
    // Bit 1 is missing from the mask, so the background is only read for the composites and keeps
    // its size, while the interior composite is kept at the new size.
    EXPECT_EQ(editor->state.thisWindowLayer[0].size(), QSize(240, 120));
    EXPECT_EQ(editor->state.thisWindowInteriorBackPicture.size(), QSize(384, 192));
    EXPECT_TRUE(Map().ChangedRoof);
    EXPECT_FALSE(Map().ChangedBGM);

    // Sizes below 1 are refused, nothing changed.
    Map().ClearChangeFlags();
    EXPECT_FALSE(editor->ScalingGraphics(240, 120, 0, 192, 32, 255));
    EXPECT_EQ(editor->state.thisWindowLayer[0].size(), QSize(240, 120));
    EXPECT_FALSE(Map().AnyChangeFlagSet());
}

TEST_F(WindowEditorExpandTest, RoofPicturesAreCutAsFromTheWholeScaledComposites)
{
    // A triangle roof with two pictures of their own, scaled with the background: its pictures are those cut
    // from the whole exterior and interior composites scaled to the new size.
    roof->ImageCount = 2;
    roof->VertexCount = 3;
    // The third corner moves from (139, 79) to (100, 79), leaving a right angle at the upper left.
    // The fourth entry no longer counts, since VertexCount is 3.
    roof->XVertex[2] = 100;
    for (QImage* picture : { &roof->ExteriorPic, &roof->InteriorPic }) {
        *picture = QImage(40, 30, QImage::Format_RGB32);
        // The gradients stay below 256 (6 * 39 = 234, 8 * 29 = 232), and blue tells the interior
        // picture from the exterior one.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                picture->setPixel(x, y, qRgb(6 * x, 8 * y, picture == &roof->InteriorPic ? 255 : 0));
    }
    const QImage background = editor->state.thisWindowLayer[0];
    const QSize from(240, 120), to(384, 192);
    // The composites are made from the unscaled background and roofs, so this has to happen before
    // ScalingGraphics replaces both.
    const QImage exterior = RescaledPicture(
        ComposeRoofsOverBackground(background, Map().Roof, false, false), from, to, QImage::Format_RGB32);
    const QImage interior = RescaledPicture(
        ComposeRoofsOverBackground(background, Map().Roof, true, false), from, to, QImage::Format_RGB32);
    // The expected roof is worked out on a duplicate, leaving the editor's own roof at its old
    // coordinates until the call.
    RoofCoordinatesClass expected = roof->Duplicate();
    expected.ScaleAllCoordinates(240, 120, 384, 192);
    RecutRoofPictures(expected, &exterior, &interior, Map().MapType, 32);

    ASSERT_TRUE(editor->ScalingGraphics(240, 120, 384, 192, 32, 1 | 16));
    EXPECT_EQ(roof->Left, expected.Left);
    EXPECT_EQ(roof->ExteriorPic, expected.ExteriorPic);
    EXPECT_EQ(roof->InteriorPic, expected.InteriorPic);
    EXPECT_EQ(editor->state.thisWindowInteriorBackPicture, interior);
    EXPECT_EQ(editor->state.thisWindowLayer[0], RescaledPicture(background, from, to, QImage::Format_RGB32));
}

TEST_F(WindowEditorExpandTest, RoofPicturesCutFromScaledPartsMatchTheWholeScaledComposite)
{
    // Roofs over the map's edges, outside it, overlapping, with white in their pictures, a picture smaller than
    // the roof and one already of the roof's scaled size, a triangle: each scaled roof's exterior picture is
    // the one cut from the whole scaled exterior composite, enlarging and reducing, in each colour depth.
    struct Placed {
        int left, top, width, height, pictureWidth, pictureHeight, vertices;
    };
    // The size 64 x 48 of the sixth picture is its roof's 40 x 30 times 1.6, so it matches the
    // scaled roof only in the 384 x 192 rounds. The fourth roof overlaps the one from SetUp.
    const Placed placed[] = { { -30, 10, 60, 40, 60, 40, 0 }, { 220, 100, 50, 40, 50, 40, 0 },
        { 300, 10, 20, 20, 20, 20, 0 }, { 110, 60, 40, 30, 40, 30, 0 }, { 5, 70, 30, 30, 10, 10, 0 },
        { 200, -10, 40, 30, 64, 48, 0 }, { 20, 5, 50, 40, 50, 40, 3 }, { 0, 0, 1, 1, 1, 1, 0 } };
    int n = 0;
    for (const Placed& p : placed) {
        Map().AddRoof();
        RoofCoordinatesClass& added = *Map().RoofPointer;
        added.Left = p.left;
        added.Top = p.top;
        added.Width = added.VisibleWidth = p.width;
        added.Height = p.height;
        added.ImageCount = 2;
        added.VertexCount = p.vertices;
        for (int k = 0; k < p.vertices; ++k) {
            // Gives a right triangle with inclusive corners; for the roof at (20, 5) of 50 x 40
            // these are (20, 5), (69, 5) and (20, 44). Roofs with 0 vertices skip the loop.
            added.XVertex[std::size_t(k)] = p.left + (k == 1 ? p.width - 1 : 0);
            added.YVertex[std::size_t(k)] = p.top + (k == 2 ? p.height - 1 : 0);
        }
        for (QImage* picture : { &added.ExteriorPic, &added.InteriorPic }) {
            *picture = QImage(p.pictureWidth, p.pictureHeight, QImage::Format_RGB32);
            // White diagonals cross each picture, and n gives each added roof its own blue, so a
            // pixel taken from the wrong roof shows. Red wraps past column 51, as qRgb keeps the
            // low byte: 5 * 59 = 295 becomes 39. The 1 x 1 picture is just white.
            for (int y = 0; y < p.pictureHeight; ++y)
                for (int x = 0; x < p.pictureWidth; ++x)
                    picture->setPixel(x, y, (x + y) % 7 == 0 ? qRgb(255, 255, 255) : qRgb(5 * x, 3 * y + n, 17 * n));
        }
        ++n;
    }
    const QImage background = editor->state.thisWindowLayer[0];
    const RoofListClass roofs = Map().Roof;
    // The last size grows the width by one pixel and shrinks the height by one, so the two
    // directions scale differently.
    for (const QSize to : { QSize(384, 192), QSize(150, 75), QSize(241, 119) })
        for (const int depth : { 16, 24, 32 }) {
            SCOPED_TRACE(QStringLiteral("%1 x %2, %3 bits").arg(to.width()).arg(to.height()).arg(depth).toStdString());
            // Each round starts again from the saved roofs and background, because the call scales
            // them in place. RoofCount is a separate field and is set to match the list.
            Map().Roof = roofs;
            Map().RoofCount = Map().Roof.Size();
            editor->state.thisWindowLayer[0] = background;
            const QImage exterior = RescaledPicture(ComposeRoofsOverBackground(background, Map().Roof, false, false),
                QSize(240, 120), to, InternalImageFormat(depth));
            std::vector<RoofCoordinatesClass> expected;
            for (const RoofCoordinatesClass* r = Map().Roof.First(); r; r = r->Successor) {
                expected.push_back(r->Duplicate());
                expected.back().ScaleAllCoordinates(240, 120, to.width(), to.height());
                // No interior composite is passed, as only the exterior pictures are compared
                // here.
                RecutRoofPictures(expected.back(), &exterior, nullptr, Map().MapType, depth);
            }
            ASSERT_TRUE(editor->ScalingGraphics(240, 120, to.width(), to.height(), depth, 1 | 16));
            std::size_t index = 0;
            for (const RoofCoordinatesClass* r = Map().Roof.First(); r; r = r->Successor, ++index) {
                // Stops before expected is read past its end if the editor's list came out longer.
                ASSERT_LT(index, expected.size());
                EXPECT_EQ(r->ExteriorPic, expected[index].ExteriorPic) << "roof " << index;
            }
        }
}

TEST_F(WindowEditorExpandTest, AScaleChangeMarksTheDataAndTheLayersItRemakes)
{
    editor->state.thisGrid = 40;
    // Without graphics the pictures get the new size but their content is not scaled: pixel (17,
    // 9) stays where it was, and (300, 150), beyond the old 240 x 120, is white.
    editor->SetScaleAction(8, false);
    EXPECT_EQ(Map().MapWidthOfElement, 16);
    EXPECT_EQ(Map().MapColorDepth, 24);
    // The grid keeps its size in elements: 40 pixels were four elements of 10, and four of 16 are
    // 64.
    EXPECT_EQ(editor->state.thisGrid, 64);
    EXPECT_EQ(editor->state.thisWindowLayer[0].size(), QSize(384, 192));
    EXPECT_EQ(editor->state.thisWindowLayer[0].pixel(300, 150) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(editor->state.thisWindowLayer[0].pixel(17, 9) & 0xFFFFFFu, qRgb(17, 9, 0) & 0xFFFFFFu);
    EXPECT_TRUE(Map().ChangedData);
    EXPECT_TRUE(Map().ChangedBGM);
    EXPECT_TRUE(Map().ChangedShadow);

    // With graphics: everything scaled from the old size; the map data marked too.
    Map().ClearChangeFlags();
    // SetScaleAction scales pictures through this hook, so the test connects it to the editor's
    // own method, with the low eight mask bits set.
    editor->services.scaleGraphics = [this](int oldWidth, int oldHeight, int newWidth, int newHeight, int depth) {
        return editor->ScalingGraphics(oldWidth, oldHeight, newWidth, newHeight, depth, 255);
    };
    editor->SetScaleAction(5, true);
    EXPECT_EQ(Map().MapWidthOfElement, 10);
    EXPECT_EQ(editor->state.thisWindowLayer[0].size(), QSize(240, 120));
    EXPECT_EQ(editor->state.thisGrid, 40);
    EXPECT_TRUE(Map().ChangedData);
    EXPECT_TRUE(Map().ChangedBGM);
    EXPECT_TRUE(Map().ChangedRoof);
    EXPECT_TRUE(Map().ChangedShadow);

    // A rescale that cannot be made leaves the scale as it was, and nothing marked.
    Map().ClearChangeFlags();
    // A hook that returns false stands for a failed rescale; the element width has to stay 10
    // rather than go to 16.
    editor->services.scaleGraphics = [](int, int, int, int, int) { return false; };
    editor->SetScaleAction(8, true);
    EXPECT_EQ(Map().MapWidthOfElement, 10);
    EXPECT_EQ(Map().MapBGMWidth, 240);
    EXPECT_FALSE(Map().AnyChangeFlagSet());
}
