#include <gtest/gtest.h>

#include "canvaspaint_testfixture.h"
#include "editor/paint/canvaspaint_frame.h"

using namespace painttest;

namespace {

constexpr QRgb kYellow = 0xF6E606; // the default roof, bridge, LOS and elevation colours

} // namespace

TEST(CanvasPaint, WithoutMapOrBackgroundNothingIsDrawn)
{
    PaintFixture f;
    f.state.thisGrid = 40;
    f.state.thisMode = 527;
    f.state.thisCutOutX0 = f.state.thisCutOutY0 = 0;
    f.state.thisCutOutX1 = f.state.thisCutOutY1 = 20;
    f.state.thisWindowLayer[0] = QImage();
    EXPECT_EQ(CountColour(f.Compose(100, 80), kWhite), 8000);
    QImage held = Filled(100, 80, 0x123456);
    DrawingSurface g(held);
    f.painter.Paint(g, 100, 80, f.Input());
    EXPECT_EQ(CountColour(held, 0x123456), 8000) << "the area keeps what it held";
}

TEST(CanvasPaint, BackgroundLayerChoice)
{
    // Layer 1 (shadowed background), 2 (shadows, white see-through), 3 (trunks) and the interior
    // background each in a colour of its own; the pixel at (5, 5) says which one shows.
    constexpr QRgb kShadowed = 0x111111, kShadow = 0x222222, kInterior = 0x333333, kTrunk = 0x444444;
    struct Case {
        bool bgm, interiorOn, shadowsOn, trunksOn;
        bool hasInterior, hasShadowed;
        QRgb expected;
    };
    const QRgb bg = BackgroundAt(5, 5);
    for (const Case& c : {
             Case { true, false, false, false, true, true, bg },
             Case { true, false, true, false, true, true, kShadowed },
             Case { true, false, true, false, true, false, bg },
             Case { false, true, false, false, true, true, kInterior },
             Case { true, true, true, false, false, true, kShadowed },
             Case { false, true, true, false, false, true, kShadow },
             Case { false, false, true, false, true, true, kShadow },
             Case { false, false, false, false, true, true, kWhite },
             Case { false, false, false, true, true, true, kTrunk },
             Case { true, false, false, true, true, true, kTrunk },
         }) {
        PaintFixture f;
        const QSize size(f.Map().MapPixelWidth(), f.Map().MapPixelHeight());
        f.settings.gLayerActiveBGM = c.bgm;
        f.settings.gLayerActiveAddedInterior = c.interiorOn;
        f.settings.gLayerActiveShadows = c.shadowsOn;
        f.settings.gLayerActiveTrunks = c.trunksOn;
        if (c.hasShadowed)
            f.state.thisWindowLayer[1] = Filled(size.width(), size.height(), kShadowed);
        QImage shadow = Filled(size.width(), size.height(), kShadow);
        shadow.setPixel(6, 6, 0xFFFFFFFFu);
        f.state.thisWindowLayer[2] = shadow;
        QImage trunks = Filled(size.width(), size.height(), kWhite, QImage::Format_RGB888);
        trunks.setPixel(5, 5, 0xFF000000u | kTrunk);
        f.state.thisWindowLayer[3] = trunks;
        if (c.hasInterior)
            f.state.thisWindowInteriorBackPicture = Filled(size.width(), size.height(), kInterior);
        f.Compose(100, 80);
        EXPECT_EQ(f.At(5, 5), c.expected)
            << c.bgm << c.interiorOn << c.shadowsOn << c.trunksOn << c.hasInterior << c.hasShadowed;
        if (c.expected == kShadow) {
            EXPECT_EQ(f.At(6, 6), kWhite) << "the shadow layer's white shows what lies below";
        }
    }
    // The picture is copied from the scroll offset on.
    PaintFixture f;
    f.state.thisXOffset = 37;
    f.state.thisYOffset = 21;
    f.Compose(50, 40);
    EXPECT_EQ(f.At(0, 0), BackgroundAt(37, 21));
    EXPECT_EQ(f.At(49, 39), BackgroundAt(86, 60));
}

TEST(CanvasPaint, TrunksStandOnTheBackground)
{
    // Trunks of the background's depth and of another: where a trunk pixel is pure white (in 15 bits
    // whatever its unused top bit) the background shows, elsewhere the trunk, along whole rows.
    constexpr QRgb kTrunk = 0x424242; // the same in 15 and 24 bits
    for (QImage::Format format : { QImage::Format_RGB555, QImage::Format_RGB888 }) {
        PaintFixture f;
        f.settings.gLayerActiveTrunks = true;
        const QSize size(f.Map().MapPixelWidth(), f.Map().MapPixelHeight());
        QImage trunks = Filled(size.width(), size.height(), kWhite, format);
        auto trunkAt = [](int x, int y) { return (x * 7 + y * 3) % 5 == 0; };
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 100; ++x)
                if (trunkAt(x, y))
                    trunks.setPixel(x, y, 0xFF000000u | kTrunk);
        if (format == QImage::Format_RGB555)
            reinterpret_cast<std::uint16_t*>(trunks.scanLine(1))[4] = 0xFFFF;
        f.state.thisWindowLayer[3] = trunks;
        f.Compose(100, 80);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ(f.At(x, y), trunkAt(x, y) ? kTrunk : BackgroundAt(x, y)) << format << " at " << x << "," << y;
    }
}

TEST(CanvasPaint, ScrolledOrChangedViewMatchesAFreshPaint)
{
    // The painter keeps the background layers of its last view; scrolling draws only the strips that
    // come into view. Each view must equal what a fresh painter draws.
    PaintFixture f(10, 8); // 400 x 320 pixels
    f.settings.gLayerActiveTrunks = true;
    QImage trunks = Filled(400, 320, kWhite, QImage::Format_RGB888);
    for (int i = 0; i < 300; i += 7)
        trunks.setPixel(i, i % 320, 0xFF000000u | 0x445566);
    f.state.thisWindowLayer[3] = trunks;
    auto fresh = [&](int width = 150, int height = 100) {
        CanvasPaint painter;
        QImage screen;
        painter.Compose(screen, width, height, f.Input());
        return screen;
    };
    struct Step {
        int x, y;
    };
    // Right, down, both, back, a jump further than the view, past the map's edge.
    for (auto [x, y] : { Step { 0, 0 }, Step { 16, 0 }, Step { 16, 16 }, Step { 40, 3 }, Step { 25, 30 },
             Step { 60, 70 }, Step { 10, 5 }, Step { 149, 99 }, Step { 0, 0 }, Step { 200, 150 }, Step { 3, 2 },
             Step { 300, 250 } }) {
        f.state.thisXOffset = x;
        f.state.thisYOffset = y;
        EXPECT_EQ(f.Compose(150, 100), fresh()) << x << "," << y;
    }
    // A changed picture, a changed layer switch and a changed size are drawn anew.
    f.state.thisWindowLayer[0].setPixel(310, 260, 0);
    EXPECT_EQ(f.Compose(150, 100), fresh());
    EXPECT_EQ(f.At(10, 10), 0u);
    f.settings.gLayerActiveTrunks = false;
    EXPECT_EQ(f.Compose(150, 100), fresh());
    EXPECT_EQ(f.Compose(120, 90), fresh(120, 90));
}

TEST(CanvasPaint, VisibleTileRangeStaysInsideTheMap)
{
    PaintFixture f(10, 8); // 400 x 320 pixels, 40 to a tile
    struct Case {
        int x, y, width, height, unit;
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    for (const Case& c : {
             Case { 0, 0, 400, 320, 40, 0, 9, 0, 7 }, // the whole map (a screenshot): every tile once
             // Scrolled fully right: the map's last column; the row starting at the bottom edge counts.
             Case { 160, 0, 240, 120, 40, 4, 9, 0, 3 },
             Case { 10, 0, 80, 80, 40, 0, 2, 0, 2 },
             Case { 40, 0, 80, 80, 40, 1, 3, 0, 2 }, // the column starting at the right edge counts
             Case { 0, 200, 400, 400, 40, 0, 9, 5, 7 }, // taller than what is left: the map's last row
             Case { 0, 0, 1000, 1000, 40, 0, 9, 0, 7 }, // wider than the map: never into the next row
             Case { 5, 0, 20, 20, 40, 0, -1, 0, 0 }, // narrower than a tile at the left edge: no column
             Case { 0, 0, 400, 320, 120, 0, 2, 0, 1 }, // mega-tiles: the partial last ones belong to none
         }) {
        const TileRange r = VisibleTileRange(f.Map(), c.x, c.y, c.width, c.height, c.unit);
        EXPECT_EQ(r.firstColumn, c.firstColumn) << c.x << "," << c.y << " " << c.width;
        EXPECT_EQ(r.lastColumn, c.lastColumn) << c.x << "," << c.y << " " << c.width;
        EXPECT_EQ(r.firstRow, c.firstRow) << c.x << "," << c.y << " " << c.width;
        EXPECT_EQ(r.lastRow, c.lastRow) << c.x << "," << c.y << " " << c.width;
    }
    // The largest tile visited by a too-large area is the map's last.
    int largest = -1;
    VisibleTileRange(f.Map(), 0, 0, 5000, 5000, 40).ForEach([&](int t) { largest = std::max(largest, t); });
    EXPECT_EQ(largest, f.Map().MapMaxTile());
}

TEST(CanvasPaint, BridgeAndGirderPictures)
{
    PaintFixture f(8, 8);
    f.state.thisXOffset = 40;
    f.state.thisYOffset = 30;
    MapClass& map = f.Map();
    map.BridgeCount = 1;
    map.Bridge[0] = BridgeCoordinatesClass { 50, 100, 60, 40, 1, Filled(30, 20, 0x0000FF, QImage::Format_RGB555) };
    map.Bridge[1] = BridgeCoordinatesClass { 50, 100, 60, 40, 1, Filled(60, 40, 0x00FF00, QImage::Format_RGB555) };
    map.GirderCount = 1;
    map.Girder[1] = BridgeCoordinatesClass { 200, 10, 20, 20, 1, Filled(20, 20, 0xFF0000, QImage::Format_RGB555) };
    // White is the pictures' transparent colour, stretched or not.
    map.Bridge[0].ImageBridge.setPixelColor(0, 0, Qt::white);
    map.Bridge[1].ImageBridge.setPixelColor(5, 5, Qt::white);

    f.state.thisWindowBridgeShow = { true, false };
    f.state.thisMode = 499;
    f.settings.gColorLOSHighlight = 0x00FFFF; // mode 499 is a LOS mode
    f.Compose(200, 200);
    // Stretched from 30 x 20 to 60 x 40 at (60, 20); no frame below mode 500.
    EXPECT_EQ(
        CountColour(f.screen, 0x0000FF, QRect(60, 20, 60, 40)) + CountColour(f.screen, 0x00FFFF, QRect(60, 20, 60, 40)),
        60 * 40 - 4);
    EXPECT_EQ(f.At(61, 21), BackgroundAt(101, 51));
    EXPECT_EQ(CountColour(f.screen, 0x0000FF, QRect(0, 0, 60, 200)), 0);
    EXPECT_EQ(CountColour(f.screen, kYellow), 0);

    f.state.thisWindowBridgeShow = { true, true };
    f.state.thisMode = 500;
    f.Compose(200, 200);
    // State 1 over state 0, framed with the 3 x 3 pen inside (59, 19, 62, 42).
    EXPECT_EQ(CountColour(f.screen, 0x0000FF), 1);
    EXPECT_EQ(f.At(65, 25), 0x0000FFu) << "state 0 through the white of state 1";
    EXPECT_EQ(f.At(59, 19), kYellow);
    EXPECT_EQ(f.At(120, 60), kYellow);
    EXPECT_EQ(f.At(62, 22), 0x00FF00u);
    EXPECT_EQ(f.At(58, 40), BackgroundAt(98, 70));
    const int framed = CountColour(f.screen, kYellow);
    EXPECT_EQ(framed, 62 * 42 - 56 * 36);

    f.state.thisRoofNumbering = true;
    f.Compose(200, 200);
    EXPECT_GT(CountColour(f.screen, kYellow, QRect(65, 24, 60, 12)), 20) << "label from (65, 35) up";

    // Girders: only the shown state, and only while defined and in reach of the drawing area.
    f.state.thisWindowBridgeShow = { false, false };
    f.state.thisWindowGirderShow = { false, true };
    f.state.thisMode = 100;
    struct Case {
        int left, top;
        bool drawn;
    };
    for (auto [left, top, drawn] : { Case { 30, 200, true }, Case { 20, 200, true }, Case { 19, 200, false },
             Case { 30, 230, true }, Case { 30, 231, false }, Case { -1, 200, false } }) {
        map.Girder[1].Left = left;
        map.Girder[1].Top = top;
        f.Compose(200, 200);
        const bool shown = CountColour(f.screen, 0xFF0000) > 0;
        // A picture that only touches the area's edge passes the test but shows no pixel.
        const bool touches = left == 20 || top == 230;
        EXPECT_EQ(shown, drawn && !touches) << left << "," << top;
    }
    // In the roof modes the frame one pixel outside shows that a picture touching the left edge is drawn.
    f.state.thisMode = 500;
    for (auto [left, drawn] : { std::pair { 20, true }, std::pair { 19, false } }) {
        map.Girder[1].Left = left;
        map.Girder[1].Top = 200;
        f.Compose(200, 200);
        EXPECT_EQ(f.At(0, 175), drawn ? kYellow : BackgroundAt(40, 205)) << left;
    }
}

TEST(CanvasPaint, RoofPicturesOutlinesAndNumbers)
{
    PaintFixture f(8, 8);
    f.state.thisXOffset = 40;
    f.state.thisYOffset = 30;
    MapClass& map = f.Map();
    RoofCoordinatesClass roof;
    roof.Left = 100;
    roof.Top = 50;
    roof.Width = 60;
    roof.Height = 40;
    roof.ExteriorPic = Filled(60, 40, 0x0000FF, QImage::Format_RGB555);
    roof.VertexCount = 3;
    roof.XVertex[0] = 100, roof.YVertex[0] = 50;
    roof.XVertex[1] = 159, roof.YVertex[1] = 50;
    roof.XVertex[2] = 159, roof.YVertex[2] = 89;
    RoofCoordinatesClass undefined = roof;
    undefined.Top = -1;
    RoofCoordinatesClass third = roof;
    third.Left = 50;
    third.Top = 150;
    third.Width = third.Height = 20;
    third.InteriorPic = Filled(20, 20, 0x00FF00, QImage::Format_RGB555);
    third.ExteriorPic.setPixelColor(9, 6, Qt::white); // shrunk from 60 x 40 to 20 x 20: at (3, 3) of the roof
    map.Roof.Append(roof);
    map.Roof.Append(undefined);
    map.Roof.Append(third);
    map.RoofCount = 3;

    struct Case {
        bool roofs, interiors;
        QRgb first, third, throughWhite;
    };
    for (auto [roofs, interiors, first, third, throughWhite] :
        { Case { true, false, 0x0000FF, 0x0000FF, BackgroundAt(53, 153) },
            Case { true, true, 0x0000FF, 0x0000FF, 0x00FF00 }, Case { false, true, 0x000000, 0x00FF00, 0x00FF00 },
            Case { false, false, BackgroundAt(100, 50), BackgroundAt(50, 150), BackgroundAt(53, 153) } }) {
        f.state.thisWindowRoofsShow = roofs;
        f.state.thisWindowInteriorsShow = interiors;
        f.Compose(200, 200);
        EXPECT_EQ(f.At(60, 20), first) << roofs << interiors;
        EXPECT_EQ(f.At(119, 59), roofs || interiors ? first : BackgroundAt(159, 89)) << roofs << interiors;
        EXPECT_EQ(f.At(120, 60), BackgroundAt(160, 90));
        EXPECT_EQ(f.At(10, 120), third) << roofs << interiors;
        EXPECT_EQ(f.At(13, 123), throughWhite) << roofs << interiors;
    }
    // Interiors only, without interior picture: exactly the roof's rectangle in black.
    f.state.thisWindowRoofsShow = false;
    f.state.thisWindowInteriorsShow = true;
    f.Compose(200, 200);
    EXPECT_EQ(CountColour(f.screen, 0x000000, QRect(60, 20, 60, 40)), 60 * 40);
    EXPECT_EQ(CountColour(f.screen, 0x000000), 60 * 40);

    // The roof modes: rectangle one pixel outside the roof, polygon lines, numbers with the gap the
    // undefined roof leaves.
    f.state.thisWindowRoofsShow = true;
    f.state.thisWindowInteriorsShow = false;
    f.state.thisMode = 525;
    f.settings.gShowRectsOrPolygons = 0;
    f.settings.gColorRoofPolygon = 0x00FFFF;
    f.Compose(200, 200);
    EXPECT_EQ(f.At(59, 19), kYellow);
    EXPECT_EQ(f.At(120, 60), kYellow);
    EXPECT_EQ(CountColour(f.screen, kYellow, QRect(59, 19, 62, 42)), 2 * 62 + 2 * 40);
    EXPECT_EQ(CountColour(f.screen, 0x00FFFF), 0);

    f.settings.gShowRectsOrPolygons = 2;
    f.state.thisRoofNumbering = true;
    f.Compose(200, 200);
    EXPECT_EQ(f.At(60, 20), 0x00FFFFu);
    EXPECT_EQ(f.At(119, 40), 0x00FFFFu);
    EXPECT_EQ(f.At(90, 40), 0x00FFFFu) << "the closing line from (119, 59) back to (60, 20)";
    EXPECT_GT(CountColour(f.screen, 0x00FFFF, QRect(64, 24, 10, 12)), 5) << "number 0 from (65, 35)";
    EXPECT_GT(10 * 12 - CountColour(f.screen, 0x0000FF, QRect(14, 124, 10, 12)), 5) << "number 2 of the third roof";

    f.settings.gShowRectsOrPolygons = 3;
    f.state.thisRoofNumbering = false;
    f.Compose(200, 200);
    EXPECT_EQ(CountColour(f.screen, kYellow) + CountColour(f.screen, 0x00FFFF), 0) << "no outline kind";

    // The highlighted roof gets the 3 x 3 frame even when it is not drawable; a roof outside the list
    // is numbered -1.
    f.settings.gColorRoofRectHighlight = 0xFF00FF;
    RoofCoordinatesClass stray = roof;
    stray.Left = 140;
    f.state.thisRoofHighlighted = &stray;
    f.state.thisRoofNumbering = true;
    f.Compose(200, 200);
    EXPECT_EQ(CountColour(f.screen, 0xFF00FF, QRect(99, 19, 62, 42)) > 62 * 3, true);
    EXPECT_EQ(f.At(99, 19), 0xFF00FFu);
    EXPECT_EQ(f.At(101, 21), 0xFF00FFu);
    EXPECT_NE(f.At(102, 22), 0xFF00FFu);

    // Both switches off: no outlines and no highlight frame.
    f.state.thisWindowRoofsShow = false;
    f.Compose(200, 200);
    EXPECT_EQ(CountColour(f.screen, 0xFF00FF), 0);
}
