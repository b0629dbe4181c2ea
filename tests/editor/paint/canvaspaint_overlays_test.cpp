/*
 * Checks, by reading single pixels and counting colours, which layers the canvas painter draws
 * over the map background, where they land and which one covers which. Most tests build a small
 * map in a PaintFixture, set mode, grid, scroll offset and layer switches directly in its state
 * and settings, call Compose and compare the screen picture with a literal colour or with
 * BackgroundAt. Compose has to run again after a change, as the screen picture keeps the old view
 * until then. Settings carry over from step to step inside a test, so moving a block changes what
 * later expectations see. The last two tests paint through a WindowEditor that takes over the
 * fixture's map and background.
 */
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "canvaspaint_testfixture.h"
#include "editor/canvas/canvas1.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"

using namespace painttest;

namespace {

// These constants hold no alpha bits. Colours read directly with QImage::pixel carry an alpha of
// 0xFF, so such reads are masked with 0xFFFFFF before they are compared.
constexpr QRgb kYellow = 0xF6E606;
constexpr QRgb kGrid = 0x7D0000;

} // namespace

TEST(CanvasPaintOverlays, TreeSpritesTemplateAndShadows)
{
    // Tiles are 40 pixels wide and hold 4 x 4 elements of 10 pixels, numbered row by row. Element
    // 5 of tile 0 therefore starts at (10, 10), and tile 3, the lower right one of this 2 x 2 map,
    // starts at (40, 40).
    PaintFixture f(2, 2);
    f.settings.gLayerActiveTreeImage = true;
    f.settings.gSpriteOffsetCorrX = f.settings.gSpriteOffsetCorrY = 0;
    f.AddTerrain(0, 0x000000);
    f.AddTerrain(1, 0x000000, true, -1); // a tree without sprite
    f.AddTerrain(2, 0x000000, true, 0); // a tree with sprite 0
    for (ElevationTileClass& tile : f.Map().MapData.Data)
        tile.TerrainElements.fill(0);
    f.Tile(0).TerrainElements[5] = 1; // corner (10, 10)
    f.Tile(3).TerrainElements[0] = 2; // corner (40, 40)
    // The offsets are subtracted from the element's corner: with (2, 1) the picture's first pixel
    // lands on (10 - 2, 10 - 1) = (8, 9), and the white pixel (4, 4) on (12, 13), where the
    // background has to stay visible.
    QImage tree = Filled(5, 5, 0x00FF00);
    tree.setPixel(4, 4, 0xFFFFFFFFu);
    f.settings.gTreeImageActualPict = tree;
    f.settings.gTreeImageActualOffsetX = 2;
    f.settings.gTreeImageActualOffsetY = 1;
    // With offset (1, 1) the sprite starts at (39, 39). Its 2 x 2 image ends at (40, 40), so the
    // shadow pixel at (39 + 3, 39 + 3) = (42, 42) is not hidden by the image and the two can be
    // checked apart.
    VHSpriteClass sprite;
    sprite.OffsetX = 1;
    sprite.OffsetY = 1;
    sprite.Image = Filled(2, 2, 0x0000FF);
    sprite.Shadow = Filled(4, 4, kWhite);
    sprite.Shadow.setPixel(3, 3, 0xFF000000u); // casts (42, 42)
    sprite.Shadow.setPixel(2, 3, 0xFF010101u); // dark, not black: no shadow
    f.sprites.push_back(sprite);
    f.settings.gSpriteCount = 1;
    f.settings.gSpriteShadowCover = 50;

    struct Case {
        int style;
        bool image, shadow;
    };
    // The style works like two bits: 1 draws the image, 2 the shadow, 3 both and 0 neither. The
    // tree without a sprite keeps its template picture in all four cases.
    for (auto [style, image, shadow] :
        { Case { 0, false, false }, Case { 1, true, false }, Case { 2, false, true }, Case { 3, true, true } }) {
        f.settings.gSpriteShadowStyle = style;
        f.Compose(80, 80);
        // The template picture with its hot point on the element's corner, whatever the style.
        EXPECT_EQ(f.At(8, 9), 0x00FF00u) << style;
        EXPECT_EQ(f.At(12, 13), BackgroundAt(12, 13)) << "its white is see-through";
        EXPECT_EQ(f.At(39, 39), image ? 0x0000FFu : BackgroundAt(39, 39)) << style;
        const QRgb below = BackgroundAt(42, 42);
        // A cover of 50 percent halves the three channels one by one. Halving the packed colour in
        // one go would let the low bit of one channel spill into the next.
        const QRgb halved = (qRed(below) / 2) << 16 | (qGreen(below) / 2) << 8 | (qBlue(below) / 2);
        EXPECT_EQ(f.At(42, 42), shadow ? halved : below) << style;
        EXPECT_EQ(f.At(41, 42), BackgroundAt(41, 42)) << style;
    }
    // Off, or without a terrain table: nothing.
    f.settings.gLayerActiveTreeImage = false;
    f.Compose(80, 80);
    EXPECT_EQ(f.At(8, 9), BackgroundAt(8, 9));
}

TEST(CanvasPaintOverlays, TerrainAndBridgeDataOverlaysByMode)
{
    // 4 x 4 tiles make 160 x 160 pixels, so composing at that size shows the whole map and a full
    // cover is exactly 160 * 160 pixels of the terrain colour.
    PaintFixture f(4, 4);
    f.settings.gLayerActiveFalschfarben = true;
    f.AddTerrain(0, 0x336699);
    f.state.thisSelectedTerrain = 99;
    for (int mode : { 0, 100, 199, 300, 500 }) {
        f.state.thisMode = mode;
        f.Compose(160, 160);
        // The terrain overlay belongs to modes 100 to 199; 199 is tested as the upper edge. For
        // the other modes the comparison only demands that the colour does not fill the whole
        // picture.
        const bool terrain = mode >= 100 && mode < 200;
        EXPECT_EQ(CountColour(f.screen, 0x336699) == 160 * 160, terrain) << mode;
    }
    // Vorazo bridge data: tiles with data show their terrain and outline, all others the darkness.
    int refreshes = 0;
    f.Map().MapBridgeData.Reset(16);
    // Tile 5 lies in column 1, row 1 and covers (40, 40) to (79, 79). It is the one tile given
    // bridge data, which is why (50, 50) shows its terrain and (10, 10), in tile 0, the darkness.
    f.Map().MapBridgeData.Create(5).TerrainElements.fill(0);
    f.state.thisMode = 202;
    f.state.thisTileHighlighted = 6;
    // The same input serves both paints below. Its callback counts into refreshes by reference, so
    // the counter must be set back to zero before the second paint can prove that the callback was
    // not called.
    CanvasPaint::Input input = f.Input();
    input.sources.categoryIsExpanded = [&](const QByteArray&) {
        ++refreshes;
        return true;
    };
    f.painter.Compose(f.screen, 160, 160, input);
    EXPECT_GT(refreshes, 0) << "false colours on: the category states are refreshed";
    EXPECT_EQ(f.At(50, 50), 0x336699u);
    EXPECT_EQ(f.At(40, 40), 0x8207B2u) << "the bridge tile's outline";
    EXPECT_EQ(f.At(10, 10), 0x404040u);
    // The 15 tiles without bridge data have 1600 pixels each, and the expected count is one pixel
    // less per tile: 15 * 1599 = 23,985. An exact count also catches darkness spilling into tile
    // 5.
    EXPECT_EQ(CountColour(f.screen, 0x404040), 15 * (1600 - 1)) << "every other tile dark";

    refreshes = 0;
    f.settings.gLayerActiveFalschfarben = false;
    f.painter.Compose(f.screen, 160, 160, input);
    EXPECT_EQ(refreshes, 0);
}

TEST(CanvasPaintOverlays, LosLinesAndMarks)
{
    // A mega-tile is 3 x 3 tiles, here 120 x 120 pixels. Ten tiles give three whole ones per
    // direction, and the tenth row and column, from pixel 360 on, are left over.
    PaintFixture f(10, 10); // 3 x 3 whole mega-tiles, numbers 0 to 8
    f.state.thisMode = 419;
    f.state.thisXOffset = 120; // a multiple: the first line one mega-tile right of the edge
    f.state.thisYOffset = 30;
    f.Compose(280, 280);
    // Screen x = 120 is map x = 240, the second boundary. The line is three pixels wide, 120 to
    // 122, so 123 shows the background of map pixel (123 + 120, 5 + 30) = (243, 35).
    EXPECT_EQ(f.At(120, 5), kYellow);
    EXPECT_EQ(f.At(122, 5), kYellow);
    EXPECT_EQ(f.At(123, 5), BackgroundAt(243, 35));
    EXPECT_NE(f.At(0, 5), kYellow);
    // The vertical offset of 30 is not a multiple of 120, so the boundary at map y = 120 shows at
    // 120 - 30 = 90.
    EXPECT_EQ(f.At(5, 90), kYellow);
    EXPECT_EQ(CountColour(f.screen, 0x404040), 0) << "no viewer chosen: lines only";

    auto los = std::make_unique<LosDataClass>();
    ASSERT_EQ(los->Build(10, 10), LosDataClass::BuildResult::Built);
    // Viewer 4 (the centre) sees itself and mega-tile 5 in the layer vehicle viewing soldier only.
    los->SetFlag(4, 5, VehicleViewingSoldier, true);
    // The viewer's own mega-tile needs its flag like the others; without it the viewer would lie
    // in the dark as well.
    los->SetFlag(4, 4, VehicleViewingSoldier, true);
    f.state.thisWindowLOS = std::move(los);
    f.state.thisDeployHighlighted = 4;
    f.state.thisLOSView = 2;
    f.Compose(280, 280);
    // Screen (10, 100) is map (130, 130), inside mega-tile 4, while screen (10, 70) is map (130,
    // 100), in mega-tile 1 just above it.
    EXPECT_EQ(f.At(10, 100), BackgroundAt(130, 130)) << "the viewer sees itself";
    EXPECT_EQ(f.At(10, 70), 0x404040u) << "mega-tile 1 is not seen";
    f.state.thisXOffset = 0;
    f.state.thisYOffset = 0;
    f.Compose(400, 400);
    EXPECT_EQ(f.At(10, 10), 0x404040u) << "mega-tile 0 not seen";
    EXPECT_EQ(f.At(250, 130), BackgroundAt(250, 130)) << "mega-tile 5 seen";
    EXPECT_EQ(f.At(125, 125), kYellow) << "the viewer's frame";
    EXPECT_EQ(f.At(370, 10), BackgroundAt(370, 10)) << "the tenth column belongs to no mega-tile";
    // Both flags were set in a single layer, the one that view 2 shows. With view 0 the same
    // mega-tile 5 turns dark, which proves that the layers are kept apart.
    f.state.thisLOSView = 0;
    f.Compose(400, 400);
    EXPECT_EQ(f.At(250, 130), 0x404040u);
    f.state.thisDeployHighlighted = 9; // admitted by the tile count, but no LOS tile there
    f.Compose(400, 400);
    // The viewers here are numbered 0 to 8, so 9 has no LOS data. Nothing is darkened then, as
    // with no viewer chosen, instead of the whole map.
    EXPECT_EQ(CountColour(f.screen, 0x404040), 0);
}

TEST(CanvasPaintOverlays, ElevationContoursGridAndTypedValue)
{
    PaintFixture f(4, 4);
    f.state.thisMode = 300;
    for (ElevationTileClass& tile : f.Map().MapData.Data)
        tile.Elevations.fill(10);
    f.state.thisGrid = 10;
    f.Compose(160, 160);
    // All equal: only the elevation grid in the elevation colour; the closing grid stays away.
    EXPECT_EQ(f.At(10, 5), kYellow);
    EXPECT_EQ(f.At(5, 10), kYellow);
    EXPECT_EQ(f.At(0, 5), BackgroundAt(0, 5));
    EXPECT_EQ(CountColour(f.screen, kGrid), 0);
    // Fifteen lines at 10 to 150 run in each direction, one pixel wide and 160 long. The 15 * 15
    // crossings belong to both sets and are taken off once: 2400 + 2400 - 225 = 4575.
    EXPECT_EQ(CountColour(f.screen, kYellow), 15 * 160 + 15 * 160 - 15 * 15);

    // A step between element columns 7 and 8 (the edge of tiles 0 and 1): both sides ruled on their
    // own last or first column, one step further inside nothing.
    f.state.thisGrid = 0;
    // These are the tiles of columns 1 to 3; column 0 keeps elevation 10. The only step on the map
    // is therefore the vertical edge between x = 39 and x = 40, and the grid is off so that yellow
    // can come from the step alone.
    for (int tile : { 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15 })
        f.Tile(tile).Elevations.fill(20);
    f.Compose(160, 160);
    EXPECT_EQ(f.At(39, 55), kYellow) << "element 3's right side";
    EXPECT_EQ(f.At(40, 55), kYellow) << "element 0 of the next tile, its left side";
    EXPECT_EQ(f.At(29, 55), BackgroundAt(29, 55));
    EXPECT_EQ(f.At(58, 59), BackgroundAt(58, 59));
    EXPECT_EQ(f.At(0, 5), BackgroundAt(0, 5)) << "no line on the map's border";

    // One typed digit: the highlighted element black behind the frame.
    f.state.thisTileHighlighted = 0;
    // Element 5 of tile 0 covers pixels 10 to 19 in both directions. The frame is expected at (11,
    // 11) and (19, 19), leaving the element's first pixel (10, 10) as it was.
    f.state.thisElementHighlighted = 5;
    f.state.thisEditFieldText = QStringLiteral("7");
    f.Compose(160, 160);
    EXPECT_EQ(f.At(11, 11), kYellow);
    EXPECT_EQ(f.At(10, 10), BackgroundAt(10, 10));
    EXPECT_EQ(f.At(19, 19), kYellow);

    // VE2 maps draw whole tiles, and their grid is the tile size.
    PaintFixture v(4, 4, kMapTypeVE2);
    // Only Elevations[0] is set for this map type, since one value stands for the whole tile. Tile
    // 5, from (40, 40) to (79, 79), has 9 against 5 around it and so gets lines on its sides.
    v.state.thisMode = 300;
    for (ElevationTileClass& tile : v.Map().MapData.Data)
        tile.Elevations[0] = 5;
    v.Tile(5).Elevations[0] = 9;
    v.state.thisGrid = 10;
    v.Compose(160, 160);
    EXPECT_EQ(v.At(10, 2), kGrid) << "element grid on a VE2 map: the closing grid";
    // At 40, the tile size of this map, the grid is drawn in the elevation colour and the closing
    // grid has to stay away. At 10 it was the other way round.
    v.state.thisGrid = 40;
    v.Compose(160, 160);
    EXPECT_EQ(CountColour(v.screen, kGrid), 0);
    EXPECT_EQ(v.At(40, 20), kYellow);
    EXPECT_EQ(v.At(60, 41), kYellow) << "tile 5's top side";
}

TEST(CanvasPaintOverlays, ClosingGridAndNumbers)
{
    // The map is 480 pixels wide and high, more than the 400 composed, so a pixel without a line
    // shows background right up to the picture's edge. The line at 360 covers 360 and 361; the
    // next, at 400, is outside.
    PaintFixture f(12, 12);
    f.state.thisGrid = 40;
    f.Compose(400, 400);
    // Lines at 40, 80, ... with the 2 x 2 pen, none along the left or top edge.
    EXPECT_EQ(f.At(40, 5), kGrid);
    EXPECT_EQ(f.At(41, 5), kGrid);
    EXPECT_EQ(f.At(42, 5), BackgroundAt(42, 5));
    EXPECT_EQ(f.At(0, 5), BackgroundAt(0, 5));
    EXPECT_EQ(f.At(5, 0), BackgroundAt(5, 0));
    EXPECT_EQ(f.At(5, 361), kGrid);
    EXPECT_EQ(f.At(5, 399), BackgroundAt(5, 399));
    f.state.thisXOffset = 10;
    f.Compose(400, 400);
    // Scrolled by 10, the line at map x = 40 moves to screen x = 30, and screen x = 40 shows the
    // background of map x = 50.
    EXPECT_EQ(f.At(30, 5), kGrid);
    EXPECT_EQ(f.At(40, 5), BackgroundAt(50, 5));

    f.state.thisXOffset = 0;
    f.state.thisGrid = 10;
    f.Compose(400, 400);
    EXPECT_EQ(f.At(10, 5), kGrid);
    EXPECT_EQ(f.At(11, 5), BackgroundAt(11, 5)) << "element grid: pen 1";

    // Numbers with tile cells: "col x row" from (x + 5, y + 14) and "#tile" from (x + 5, y + 30).
    f.state.thisGridNumbering = true;
    // The comma expression composes first and then counts. The rectangle covers pixels 1 to 9, the
    // inside of the first 10-pixel cell, so the grid lines themselves are not counted.
    EXPECT_EQ((f.Compose(400, 400), CountColour(f.screen, kGrid, QRect(1, 1, 9, 9))), 0)
        << "no numbers in cells smaller than tiles";
    f.state.thisGrid = 40;
    f.Compose(400, 400);
    // The cell starts at x = 40, so both texts begin at x = 45, with baselines at y = 14 and y =
    // 30. The two rectangles end on these baselines; the third, from y = 32 to 37, lies below the
    // text and above the grid line at 40.
    EXPECT_GT(CountColour(f.screen, kGrid, QRect(45, 4, 30, 11)), 10);
    EXPECT_GT(CountColour(f.screen, kGrid, QRect(45, 20, 30, 11)), 10);
    EXPECT_EQ(CountColour(f.screen, kGrid, QRect(45, 32, 30, 6)), 0);

    // The lines end at the scroll offset plus the area: scrolled by 40, a 100-pixel area in a larger
    // picture gets its lines at 40, 80 and 120, not at 160.
    f.state.thisGridNumbering = false;
    f.state.thisXOffset = 40;
    // The picture is wider than the painted area so that lines past the area can be seen. The
    // limit is 40 + 100 = 140: the line at 120 is drawn although the area ends at 100, and the one
    // at 160 is not.
    QImage larger = Filled(200, 100, kWhite);
    DrawingSurface g(larger);
    f.painter.Paint(g, 100, 100, f.Input());
    EXPECT_EQ(larger.pixel(120, 50) & 0xFFFFFF, kGrid);
    EXPECT_EQ(larger.pixel(160, 50) & 0xFFFFFF, kWhite);
}

TEST(CanvasPaintOverlays, CutOutIsDrawnLast)
{
    PaintFixture f(4, 4);
    f.state.thisGrid = 40;
    f.state.thisMode = 527;
    f.settings.gColorCutOut = 0x00FF00;
    f.state.thisCutOutX0 = 30;
    f.state.thisCutOutX1 = 60;
    f.state.thisCutOutY0 = 30;
    f.state.thisCutOutY1 = 50;
    f.state.thisCutOutLeft = 30;
    f.state.thisCutOutTop = 30;
    f.Compose(160, 160);
    // The rectangle is 60 - 30 = 30 wide and 50 - 30 = 20 high, and every second pixel is
    // coloured: 300 of 600. Both (40, 40) and (41, 40) lie on the 2-pixel grid line, so one shows
    // the cut-out and its neighbour the grid through the gap.
    EXPECT_EQ(CountColour(f.screen, 0x00FF00), 30 * 20 / 2);
    EXPECT_EQ(f.At(40, 40), 0x00FF00u) << "over the grid";
    EXPECT_EQ(f.At(41, 40), kGrid);

    f.state.thisMode = 528;
    f.state.thisCutOutPolygonCount = 3;
    // The vertices are (10, 10), (50, 10) and (10, 50). The three pixels tested are the middles of
    // the edges: (30, 10), (30, 30) and, for the closing one, (10, 30).
    f.state.thisCutOutPolygonX = { 10, 50, 10 };
    f.state.thisCutOutPolygonY = { 10, 10, 50 };
    f.state.thisCutOutPolygonDone = false;
    f.Compose(160, 160);
    EXPECT_EQ(f.At(30, 10), 0x00FF00u) << "the line between the first two vertices";
    EXPECT_EQ(f.At(30, 30), 0x00FF00u) << "the line from the second vertex to the third";
    EXPECT_NE(f.At(10, 30), 0x00FF00u) << "no closing line while the polygon is open";
    f.state.thisCutOutPolygonDone = true;
    f.Compose(160, 160);
    // The rectangle, pixels 12 to 31, lies almost wholly inside the triangle. With every second
    // pixel coloured about 200 of its 400 are expected, while an outline alone would stay far
    // below 150.
    EXPECT_GT(CountColour(f.screen, 0x00FF00, QRect(12, 12, 20, 20)), 150);
}

TEST(CanvasPaintOverlays, EachLayerCoversTheOnesBeforeIt)
{
    // Every layer draws on the pixel (40, 40): switched on in the order of the view, each shows there.
    PaintFixture f(4, 4);
    MapClass& map = f.Map();
    // Composes afresh at each call, so a layer switched on just before is already in the pixel
    // returned. Nothing is switched off in the first half of the test, so a new colour proves that
    // its layer lies over those before it.
    auto shownAt = [&](int x, int y) {
        f.Compose(160, 160);
        return f.At(x, y);
    };
    auto shown = [&] { return shownAt(40, 40); };
    EXPECT_EQ(shown(), BackgroundAt(40, 40));
    map.BridgeCount = 1;
    // Covers pixels 35 to 44 in both directions, so (40, 40) lies inside. The girder and the roof
    // picture use the same square and would hide the bridge completely.
    map.Bridge[0] = BridgeCoordinatesClass { 35, 35, 10, 10, 1, Filled(10, 10, 0x000080) };
    f.state.thisWindowBridgeShow = { true, false };
    EXPECT_EQ(shown(), 0x000080u) << "bridge";
    map.GirderCount = 1;
    map.Girder[0] = BridgeCoordinatesClass { 35, 35, 10, 10, 1, Filled(10, 10, 0x008000) };
    f.state.thisWindowGirderShow = { true, false };
    EXPECT_EQ(shown(), 0x008000u) << "girder";
    RoofCoordinatesClass roof;
    roof.Left = roof.Top = 35;
    roof.Width = roof.Height = 10;
    roof.ExteriorPic = Filled(10, 10, 0x800000);
    roof.VertexCount = 2; // a polygon edge across (40, 40)
    roof.XVertex[0] = 35;
    roof.XVertex[1] = 45;
    roof.YVertex[0] = roof.YVertex[1] = 40;
    map.Roof.Append(roof);
    map.RoofCount = 1;
    f.state.thisWindowRoofsShow = true;
    EXPECT_EQ(shown(), 0x800000u) << "roof";
    f.AddTerrain(0, 0x336699);
    f.AddTerrain(1, 0x445566, true);
    f.Tile(5).TerrainElements[0] = 1;
    f.settings.gTreeImageActualPict = Filled(12, 12, 0x808000);
    f.settings.gTreeImageActualOffsetX = f.settings.gTreeImageActualOffsetY = 1;
    f.settings.gLayerActiveTreeImage = true;
    EXPECT_EQ(shown(), 0x808000u) << "tree";

    // The roof's edge along y = 40 has been there since the roof was added, yet the roof picture
    // and the tree showed at the pixel; the outline appears with this mode.
    f.state.thisMode = 527;
    f.settings.gShowRectsOrPolygons = 1;
    f.settings.gColorRoofPolygon = 0x112233;
    EXPECT_EQ(shown(), 0x112233u) << "roof outline";
    f.state.thisGrid = 40;
    EXPECT_EQ(shown(), kGrid);
    f.settings.gColorCutOut = 0x00FF00;
    f.state.thisCutOutX0 = f.state.thisCutOutY0 = f.state.thisCutOutLeft = f.state.thisCutOutTop = 30;
    f.state.thisCutOutX1 = f.state.thisCutOutY1 = 50;
    EXPECT_EQ(shown(), 0x00FF00u) << "cut-out";

    // The overlay of each mode over the tree, and what follows it over the overlay.
    f.settings.gLayerActiveFalschfarben = true;
    f.state.thisSelectedTerrain = 99;
    map.MapBridgeData.Reset(16);
    map.MapBridgeData.Create(5).TerrainElements.fill(1);
    auto los = std::make_unique<LosDataClass>();
    ASSERT_EQ(los->Build(4, 4), LosDataClass::BuildResult::Built);
    f.state.thisWindowLOS = std::move(los); // mega-tile 0 does not see itself
    f.state.thisDeployHighlighted = 0;
    // Element 12 of tile 1 is the first of its bottom row, (40, 30) to (49, 39), directly above
    // element 0 of tile 5. The step between them gives the elevation mode a line to draw at y =
    // 40.
    f.Tile(1).Elevations[12] = 3; // a step above element 0 of tile 5
    struct Case {
        int mode;
        QRgb overlay; // at (45, 45) without grid
        QRgb last; // at (40, 40) with the grid
    };
    // The cut-out rectangle is still set, but none of these modes draws it, so the grid comes out
    // on top. Mode 202 is the exception: the bridge tile's outline follows the grid and covers it.
    for (auto [mode, overlay, last] : { Case { 100, 0x445566, kGrid }, Case { 202, 0x445566, 0x8207B2 },
             Case { 419, 0x404040, kGrid }, Case { 300, kYellow, kGrid } }) {
        f.state.thisMode = mode;
        f.state.thisGrid = 0;
        const QPoint at = mode == 300 ? QPoint(45, 40) : QPoint(45, 45); // the elevation's line runs along y = 40
        EXPECT_EQ(shownAt(at.x(), at.y()), overlay) << mode;
        f.state.thisGrid = 40;
        EXPECT_EQ(shown(), last) << mode;
    }
}

// Where the false colours fill every element in view, the layers below them are not drawn, and the view is
// the one drawn with them, pixel for pixel: one element left unfilled (its colour the transparent one) makes
// the layers drawn again, and only its square differs. A view reaching past the map draws them too.
TEST(CanvasPaintOverlays, FalseColoursCoveringTheViewHideTheLayersBelow)
{
    PaintFixture f(6, 6); // 240 x 240 pixels, elements of 10
    MapClass& map = f.Map();
    constexpr QRgb kFirst = 0x336699, kTree = 0x445566;
    f.AddTerrain(0, kFirst);
    f.AddTerrain(1, kTree, true);
    f.AddTerrain(2, f.settings.gColorTerrainColoringTransparency);
    // Terrain 0 and the tree alternate, so the whole map is filled. Element 5 of tile 14 gets (14
    // + 5) % 2 = 1, the tree's colour, until the test takes its filling away.
    for (int tile = 0; tile < 36; ++tile)
        for (int element = 0; element < kElementsPerTile; ++element)
            f.Tile(tile).TerrainElements[std::size_t(element)] = (tile + element) % 2;
    f.settings.gTreeImageActualPict = Filled(12, 12, 0x808000);
    f.settings.gLayerActiveTreeImage = true;
    RoofCoordinatesClass roof;
    // The roof, 85 to 114, and the bridge, 60 to 109, both cover the element at 90 to 99 and reach
    // well beyond it. If they were drawn over a filled element, pixels outside the square would
    // differ.
    roof.Left = roof.Top = 85;
    roof.Width = roof.Height = 30;
    roof.ExteriorPic = Filled(30, 30, 0x800000);
    map.Roof.Append(roof);
    map.RoofCount = 1;
    f.state.thisWindowRoofsShow = true;
    map.BridgeCount = 1;
    map.Bridge[0] = BridgeCoordinatesClass { 60, 60, 50, 50, 1, Filled(50, 50, 0x000080) };
    f.state.thisWindowBridgeShow = { true, false };
    f.settings.gLayerActiveFalschfarben = true;
    f.state.thisMode = 101;
    f.state.thisSelectedTerrain = 99;
    f.state.thisGrid = 40;
    f.state.thisGridNumbering = true;

    // The element left unfilled: element 5 of tile 14, map pixels (90, 90) to (99, 99).
    std::int32_t& hole = f.Tile(14).TerrainElements[5];
    const std::int32_t filled = hole;
    struct View {
        int x, y, width, height;
    };
    // The whole map, a view that starts in the middle of elements, and a small one that just
    // surrounds the unfilled element: there the square begins at (90 - 83, 90 - 81) = (7, 9).
    for (const View& v : { View { 0, 0, 240, 240 }, View { 5, 7, 200, 190 }, View { 83, 81, 20, 20 } }) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3x%4").arg(v.x).arg(v.y).arg(v.width).arg(v.height).toStdString());
        f.state.thisXOffset = v.x;
        f.state.thisYOffset = v.y;
        hole = filled;
        // copy() gives each picture pixels of its own, so that the next Compose cannot change what
        // is compared.
        const QImage covered = f.Compose(v.width, v.height).copy();
        hole = 2;
        const QImage drawnBelow = f.Compose(v.width, v.height).copy();
        const QRect square(90 - v.x, 90 - v.y, 10, 10);
        int differing = 0;
        for (int y = 0; y < v.height; ++y)
            for (int x = 0; x < v.width; ++x)
                differing += !square.contains(x, y) && covered.pixel(x, y) != drawnBelow.pixel(x, y);
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(drawnBelow.pixel(square.center()) & 0xFFFFFF, 0x808000u) << "a tree shows in the unfilled element";
        EXPECT_EQ(covered.pixel(square.center()) & 0xFFFFFF, filled == 0 ? kFirst : kTree);
    }
    hole = filled;
    f.state.thisXOffset = f.state.thisYOffset = 0;
    // The map ends at 240, so this view has 20 columns and 10 rows past it, where no false colour
    // can fill anything and the white has to be painted.
    f.Compose(260, 250);
    EXPECT_EQ(f.At(250, 100), kWhite) << "past the map";
    EXPECT_EQ(f.At(100, 245), kWhite);
}

TEST(CanvasPaintOverlays, EveryLayerNearTheFarCornerOfAWideMap)
{
    // 520 tiles of 64 pixels: 33,280 pixels wide, past what 16 bits hold.
    PaintFixture f(520, 6, kMapTypeGnab, 8);
    MapClass& map = f.Map();
    ASSERT_GT(map.MapPixelWidth(), 32767);
    const int width = 300, height = 200;
    // The map is 33,280 x 384 pixels, so the offsets are 32,980 and 184. The last tile, from map
    // (33,216, 320), then starts at screen (236, 136) and ends exactly in the picture's lower
    // right corner.
    const int xOffset = map.MapPixelWidth() - width, yOffset = map.MapPixelHeight() - height;
    f.state.thisXOffset = xOffset;
    f.state.thisYOffset = yOffset;
    const int lastTile = map.MapMaxTile();
    const int farX = (519 * 64) - xOffset, farY = (5 * 64) - yOffset; // the last tile on the screen

    f.Compose(width, height);
    EXPECT_EQ(f.At(0, 0), BackgroundAt(xOffset, yOffset));
    EXPECT_EQ(f.At(width - 1, height - 1), BackgroundAt(xOffset + width - 1, yOffset + height - 1));

    map.GirderCount = 1;
    // The first value is the top and the second the left position. Other tests here use equal
    // values, so this is where a swap would show.
    map.Girder[0] = BridgeCoordinatesClass { 5 * 64, 519 * 64, 10, 10, 1, Filled(10, 10, 0x0000FF) };
    f.state.thisWindowGirderShow = { true, false };
    RoofCoordinatesClass roof;
    roof.Left = 519 * 64 + 20;
    roof.Top = 5 * 64 + 20;
    roof.Width = roof.Height = 10;
    roof.ExteriorPic = Filled(10, 10, 0xFF0000);
    map.Roof.Append(roof);
    map.RoofCount = 1;
    f.state.thisWindowRoofsShow = true;
    f.settings.gLayerActiveTreeImage = true;
    f.AddTerrain(0, 0x000000);
    f.AddTerrain(1, 0x00FF00, true);
    // At 64 pixels per tile an element is 16 pixels, so element 15 starts 48 pixels into the tile.
    // The 3 x 3 tree picture covers 48 to 50, and 49 is its centre.
    f.Tile(lastTile).TerrainElements[15] = 1;
    f.settings.gTreeImageActualPict = Filled(3, 3, 0xFFFF00);
    f.settings.gTreeImageActualOffsetX = f.settings.gTreeImageActualOffsetY = 0;
    f.Compose(width, height);
    EXPECT_EQ(f.At(farX, farY), 0x0000FFu);
    EXPECT_EQ(f.At(farX + 25, farY + 25), 0xFF0000u);
    EXPECT_EQ(f.At(farX + 49, farY + 49), 0xFFFF00u);

    f.settings.gLayerActiveFalschfarben = true;
    f.state.thisMode = 100;
    f.Compose(width, height);
    EXPECT_EQ(f.At(farX + 60, farY + 60), 0x00FF00u);
    EXPECT_EQ(f.At(farX + 40, farY + 60), 0x000000u);

    f.state.thisMode = 419;
    f.Compose(width, height);
    // A mega-tile is 3 * 64 = 192 pixels, and 520 tiles hold 173 whole ones. The last boundary is
    // at 173 * 192 = 33,216, which is screen x = 236, the left side of the last tile.
    const int lastMegaLine = 173 * 192 - xOffset; // the boundary after mega-tile column 172
    EXPECT_EQ(f.At(lastMegaLine, 5), kYellow);

    f.state.thisMode = 300;
    f.Tile(lastTile).Elevations[15] = 99;
    f.Compose(width, height);
    EXPECT_EQ(f.At(farX + 48, farY + 50), kYellow) << "the left side of the last element";

    f.state.thisMode = 0;
    f.state.thisGrid = 64;
    f.Compose(width, height);
    EXPECT_EQ(f.At(farX, 100), kGrid);

    f.state.thisMode = 200;
    f.Compose(width, height);
    EXPECT_EQ(f.At(farX + 10, farY + 10), 0x404040u) << "darkness without bridge data";
    map.MapBridgeData.Reset(lastTile + 1);
    map.MapBridgeData.Create(lastTile).TerrainElements.fill(1);
    f.Compose(width, height);
    EXPECT_EQ(f.At(farX + 30, farY + 30), 0x00FF00u) << "the bridge data's false colour";
    EXPECT_EQ(f.At(farX + 30, farY + 1), 0x8207B2u) << "the bridge tile's top side";

    f.state.thisMode = 500;
    f.state.thisGrid = 0;
    // A copy is kept because a number's exact pixels depend on the font. Comparing the area around
    // the roof with and without numbering shows that something was written there, whatever its
    // shape.
    const QImage withoutNumbers = f.Compose(width, height).copy();
    EXPECT_EQ(f.At(farX + 19, farY + 25), kYellow) << "the roof's outline";
    f.state.thisRoofNumbering = true;
    f.Compose(width, height);
    int changed = 0;
    for (int y = farY + 20; y < farY + 40; ++y)
        for (int x = farX + 24; x < farX + 34; ++x)
            changed += f.screen.pixel(x, y) != withoutNumbers.pixel(x, y);
    EXPECT_GT(changed, 5) << "the roof's number";
}

TEST(CanvasPaintOverlays, PaintingIsNeverReentered)
{
    PaintFixture f(4, 4);
    f.settings.gLayerActiveFalschfarben = true;
    f.state.thisMode = 200;
    f.Map().MapBridgeData.Reset(16);
    int inner = 0;
    CanvasPaint::Input input = f.Input();
    QImage other = Filled(20, 20, 0x123456);
    // Called back by the painter in the middle of a paint, this tries to start a second one on the
    // same painter. The fixture's plain input is used for it, so this callback is not part of the
    // inner attempt.
    input.sources.categoryIsExpanded = [&](const QByteArray&) {
        DrawingSurface g(other);
        f.painter.Paint(g, 20, 20, f.Input());
        ++inner;
        return true;
    };
    f.painter.Compose(f.screen, 160, 160, input);
    EXPECT_GT(inner, 0);
    // 20 x 20 = 400 pixels, all still in the fill colour.
    EXPECT_EQ(CountColour(other, 0x123456), 400) << "the paint tried from inside a paint drew nothing";
    EXPECT_FALSE(f.painter.IsPainting());
    EXPECT_EQ(f.At(10, 10), 0x404040u) << "the outer paint completed";
}

TEST(CanvasPaintOverlays, ScreenshotExportPaintsTheWholeMapOrTellsWhyNot)
{
    ScriptedDialogs dialogs;
    AppSettings settings;
    PalettesNamed palettes { settings };
    settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("test"));
    settings.gColorLOSHighlight = 0x00FF00; // exact in the background's 16 bits
    WindowEditor editor(settings, MenuBar1::Instance(), editorhooks::StandIns());
    PaintFixture f(6, 4);
    // The map moves out of the fixture, so f cannot compose from here on; the background is
    // assigned and stays with both.
    editor.state.thisWindowMap = std::move(f.state.thisWindowMap);
    editor.state.thisWindowLayer[0] = f.state.thisWindowLayer[0];
    editor.resize(300, 250);
    editor.state.thisXOffset = 40;
    editor.state.thisMode = 419;

    QImage shot = EditorGraphics(editor).PictureForExport(QStringLiteral("Screenshot"), false);
    ASSERT_EQ(shot.size(), QSize(240, 160));
    EXPECT_EQ(shot.format(), QImage::Format_RGB555) << "the background's depth";
    EXPECT_EQ(shot.pixel(1, 1) & 0xFFFFFF, BackgroundAt(1, 1)) << "painted from scroll offset 0";
    // The map is 6 x 4 tiles, 240 x 160 pixels, and its one inner mega-tile boundary is at 120.
    // The editor's offset of 40 must not shift it to 80, and must still be 40 afterwards.
    EXPECT_EQ(shot.pixel(121, 150) & 0xFFFFFF, 0x00FF00u) << "the LOS line runs the whole picture";
    EXPECT_EQ(editor.state.thisXOffset, 40);
    EXPECT_TRUE(dialogs.messages.empty());

    // 600 x 400 tiles at 64 pixels: 38,400 x 25,600 pixels, about 3.9 GB at 32 bits.
    editor.state.thisWindowMap->MapXTiles = 600;
    // Only the counts and the scale are raised; the tile data is still that of 6 x 4 tiles. The
    // refusal must therefore come before any tile is painted, with a null picture and exactly one
    // message.
    editor.state.thisWindowMap->MapYTiles = 400;
    editor.state.thisWindowMap->SetScale(8);
    shot = EditorGraphics(editor).PictureForExport(QStringLiteral("Screenshot"), true);
    EXPECT_TRUE(shot.isNull());
    EXPECT_EQ(dialogs.messages, std::vector<QString> { QStringLiteral("not enough memory to create picture, nothing exported.") });
}

TEST(CanvasPaintOverlays, EditorCanvasShowsTheComposedView)
{
    AppSettings settings;
    PalettesNamed palettes { settings };
    settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("test"));
    WindowEditor editor(settings, MenuBar1::Instance(), editorhooks::StandIns());
    // 800 x 800 pixels, larger than the editor window, so the canvas is filled by the map.
    PaintFixture f(20, 20);
    editor.state.thisWindowMap = std::move(f.state.thisWindowMap);
    editor.state.thisWindowLayer[0] = f.state.thisWindowLayer[0];
    editor.resize(300, 250);
    editor.Canvas1Refresh();
    const QImage& screen = editor.state.thisCanvas1Contents;
    ASSERT_EQ(screen.size(), editor.Canvas()->size());
    EXPECT_EQ(screen.pixel(3, 4) & 0xFFFFFF, BackgroundAt(3, 4));
    const QImage shown = editor.Canvas()->grab().toImage();
    EXPECT_EQ(shown.pixel(3, 4) & 0xFFFFFF, BackgroundAt(3, 4)) << "the paint event copies the screen image";

    editor.state.thisGrid = 40;
    // Setting thisGrid alone repaints nothing; the grid appears because this call composes the
    // view again.
    editor.LayerMenuItemAction(0, true); // a layer change repaints
    EXPECT_EQ(editor.state.thisCanvas1Contents.pixel(40, 5) & 0xFFFFFF, kGrid);

    // A pen stroke during a drag goes into the screen image, and the canvas shows it at once.
    editor.state.thisCanvas1DirectDrawAction = true;
    // The pixel exists only in the screen image. Were the paint event to compose the view anew
    // instead of copying that image, the red would be gone.
    editor.state.thisCanvas1Contents.setPixel(7, 9, 0xFFFF0000u);
    editor.Canvas()->update();
    EXPECT_EQ(editor.Canvas()->grab().toImage().pixel(7, 9) & 0xFFFFFF, 0xFF0000u);
}
