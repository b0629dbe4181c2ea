#include <gtest/gtest.h>

#include "canvaspaint_testfixture.h"

using namespace painttest;

namespace {

constexpr QRgb kLine = 0xD2D2D2; // the default gColorTerrainHighlight
constexpr QRgb kElevation = 0xF6E606; // gColorElevationHighlight
constexpr QRgb kBridgeTile = 0x8207B2; // gColorBridgeTileHighlight

struct TileFixture : PaintFixture {
    QImage image;
    DrawingSurface g;
    TileDrawing tiles;
    TileFixture(int xTiles = 4, int yTiles = 4, int mapType = kMapTypeVH3, QSize size = { 200, 200 })
        : PaintFixture(xTiles, yTiles, mapType)
        , image(Filled(size.width(), size.height(), kWhite))
        , g(image)
        , tiles(Tiles())
    {
    }
    QRgb Px(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
    void SetAll(int value)
    {
        for (ElevationTileClass& tile : Map().MapData.Data)
            tile.TerrainElements.fill(value);
    }
};

} // namespace

TEST(TileDrawing, TilePositionsFollowTheMapsRows)
{
    TileFixture f(30, 4);
    EXPECT_EQ(f.tiles.GetTileLeft(65), 200);
    EXPECT_EQ(f.tiles.GetTileTop(65), 80);
    EXPECT_EQ(f.tiles.GetTileLeft(29), 29 * 40);
    EXPECT_EQ(f.tiles.GetTileTop(29), 0);
    EXPECT_EQ(f.tiles.GetTileLeft(-5), -200) << "a negative number through the truncating remainder";
    f.state.thisWindowMap.reset();
    TileDrawing none = f.Tiles();
    EXPECT_EQ(none.GetTileLeft(65), 0);
    EXPECT_EQ(none.GetTileTop(65), 0);
}

TEST(TileDrawing, TerrainElementsAreFilledByTheFalseColourRules)
{
    // Tile 5 of a 4-wide map lies at (40, 40); scrolled by (30, 10) its element 0 is at (10, 30).
    TileFixture f;
    f.settings.gLayerActiveFalschfarben = true;
    f.AddTerrain(0, 0x112233);
    f.AddTerrain(1, 0xFFFFFF); // the key colour: never filled
    f.AddTerrain(2, 0x445566);
    f.table.Edit(2)->CategoryIsExpanded = false;
    f.SetAll(0);
    f.Tile(5).TerrainElements = { 0, 1, 2, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    f.state.thisTerrainBorderOn = false;
    f.state.thisXOffset = 30;
    f.state.thisYOffset = 10;
    const int nothing = 12345; // no element holds it: no marks, no lines
    auto draw = [&] {
        f.image.fill(Qt::white);
        TileDrawing tiles = f.Tiles();
        tiles.DrawTerrain(&f.g, f.Map().MapData, 5, nothing);
    };
    draw();
    EXPECT_EQ(CountColour(f.image, 0x112233, QRect(10, 30, 10, 10)), 100) << "element 0 at (10, 30)";
    EXPECT_EQ(f.Px(9, 30), kWhite);
    EXPECT_EQ(f.Px(20, 30), kWhite) << "element 1 holds the key colour";
    EXPECT_EQ(f.Px(30, 30), kWhite) << "element 2's category is collapsed";
    EXPECT_EQ(CountColour(f.image, 0x000000, QRect(40, 30, 10, 10)), 100) << "9 is not in the table: invalid colour";
    EXPECT_EQ(CountColour(f.image, 0x112233, QRect(40, 60, 10, 10)), 100) << "element 15 at (40, 60)";

    f.settings.gLayerTerrainColoringCollapsedToo = true;
    f.settings.gColorTerrainColoringInvalid = f.settings.gColorTerrainColoringTransparency;
    draw();
    EXPECT_EQ(f.Px(30, 30), 0x445566u);
    EXPECT_EQ(f.Px(40, 30), kWhite) << "the invalid colour equal to the key colour fills nothing";

    f.settings.gLayerActiveFalschfarben = false;
    draw();
    EXPECT_EQ(CountColour(f.image, kWhite), f.image.width() * f.image.height());

    // Without an entry (Vorazo bridge data) nothing at all is drawn, not even the mark.
    f.Map().MapBridgeData.Reset(16);
    f.image.fill(Qt::white);
    f.Tiles().DrawTerrain(&f.g, f.Map().MapBridgeData, 5, 0);
    EXPECT_EQ(CountColour(f.image, kWhite), f.image.width() * f.image.height());
}

TEST(TileDrawing, SelectedTerrainIsMarkedAndOutlinedAcrossTileEdges)
{
    TileFixture f;
    f.SetAll(3);
    // Element 5 of tile 0 (its 10 x 10 square at (10, 10)) and element 12 of tile 1 (at (40, 30)) hold the
    // selected terrain 7; element 3 of tile 0 holds 4, another terrain.
    f.Tile(0).TerrainElements[5] = 7;
    f.Tile(1).TerrainElements[12] = 7;
    f.Tile(0).TerrainElements[3] = 4;
    auto draw = [&](bool borders) {
        f.image.fill(Qt::white);
        f.state.thisTerrainBorderOn = borders;
        TileDrawing tiles = f.Tiles();
        for (int tile = 0; tile < 16; ++tile)
            tiles.DrawTerrain(&f.g, f.Map().MapData, tile, 7);
    };
    draw(false);
    // The mark one pixel inside each selected element.
    EXPECT_EQ(f.Px(11, 11), kMark0);
    EXPECT_EQ(f.Px(41, 31), kMark0);
    // Outlined on all four sides, each side 11 pixels long, the lower and right ones on the neighbours'
    // first row and column.
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(f.Px(10 + i, 10), kLine) << i;
        EXPECT_EQ(f.Px(10 + i, 20), kLine) << i;
        EXPECT_EQ(f.Px(10, 10 + i), kLine) << i;
        EXPECT_EQ(f.Px(20, 10 + i), kLine) << i;
    }
    // Across the edge between tile 0 and tile 1 (element 15 of tile 0 meets element 12 of tile 1).
    EXPECT_EQ(f.Px(40, 35), kLine);
    EXPECT_EQ(f.Px(45, 40), kLine);
    EXPECT_EQ(f.Px(45, 29), kWhite);
    EXPECT_EQ(f.Px(45, 30), kLine);
    // No borders between other terrains while borders are off.
    EXPECT_EQ(CountColour(f.image, kBorderH) + CountColour(f.image, kBorderV), 0);

    draw(true);
    // Element 3 (4) meets element 7 (3) below and element 0 of tile 1 (3) on its right: border pictures
    // anchored at the neighbours' corners.
    EXPECT_EQ(f.Px(30, 10), kBorderH);
    EXPECT_EQ(f.Px(40, 0), kBorderV);
    EXPECT_EQ(f.Px(30, 0), kBorderV) << "element 2 (3) meets element 3 (4)";
}

TEST(TileDrawing, MapEdgesAndMissingNeighbourTilesGetNoEdges)
{
    TileFixture f(2, 2);
    f.SetAll(3);
    // The last tile's element 15 differs from everything: it may only be outlined from inside the map.
    f.Tile(3).TerrainElements[15] = 7;
    f.Tile(1).TerrainElements[3] = 7; // last column of the first row
    f.state.thisTerrainBorderOn = true;
    for (int tile = 0; tile < 4; ++tile)
        f.tiles.DrawTerrain(&f.g, f.Map().MapData, tile, 7);
    EXPECT_EQ(f.Px(80, 75), kWhite) << "no right edge past the last column";
    EXPECT_EQ(f.Px(75, 80), kWhite) << "no lower edge past the last row";
    EXPECT_EQ(f.Px(80, 5), kWhite);
    EXPECT_EQ(f.Px(70, 75), kLine) << "its left side, drawn by element 14";

    // In the Vorazo bridge data, an empty neighbouring tile ends the edges there.
    TileFixture b(2, 2);
    b.Map().MapBridgeData.Reset(4);
    b.Map().MapBridgeData.Create(0).TerrainElements.fill(7);
    b.state.thisTerrainBorderOn = true;
    for (int tile = 0; tile < 4; ++tile)
        b.tiles.DrawTerrain(&b.g, b.Map().MapBridgeData, tile, 7);
    EXPECT_EQ(CountColour(b.image, kLine), 0);
    EXPECT_EQ(CountColour(b.image, kMark0), 16);
}

TEST(TileDrawing, SingleTerrainElementRulesTheSidesWhereItsNeighboursDiffer)
{
    TileFixture f;
    f.SetAll(3);
    f.Tile(0).TerrainElements[5] = 7;
    f.Tile(0).TerrainElements[9] = 7; // below element 5: the same value, no bottom line
    for (int value : { 7, -1 }) {
        f.image.fill(Qt::white);
        f.tiles.DrawSingleTerrainElement(&f.g, f.Map().MapData, 0, 5, value);
        EXPECT_EQ(f.Px(10, 10), kLine) << "the top-left corner lies on two lines";
        EXPECT_EQ(f.Px(15, 10), kLine);
        EXPECT_EQ(f.Px(10, 15), kLine);
        EXPECT_EQ(f.Px(20, 15), kLine);
        EXPECT_EQ(f.Px(20, 20), kLine);
        EXPECT_EQ(f.Px(15, 20), kWhite) << "same value below";
    }
    // The mark lies on the element's own corner when no line covers it.
    f.Tile(0).TerrainElements.fill(3);
    f.image.fill(Qt::white);
    f.tiles.DrawSingleTerrainElement(&f.g, f.Map().MapData, 0, 5, 3);
    EXPECT_EQ(f.Px(10, 10), kMark1);
    EXPECT_EQ(CountColour(f.image, kLine), 0);
    // Element 0 of tile 0: no top or left neighbour on the map.
    f.Tile(0).TerrainElements[0] = 9;
    f.image.fill(Qt::white);
    f.tiles.DrawSingleTerrainElement(&f.g, f.Map().MapData, 0, 0, 9);
    EXPECT_EQ(f.Px(5, 0), kWhite);
    EXPECT_EQ(f.Px(0, 5), kWhite);
    EXPECT_EQ(f.Px(5, 10), kLine);
    EXPECT_EQ(f.Px(10, 5), kLine);
}

TEST(TileDrawing, ElevationElementsFramesSidesAndNumbers)
{
    TileFixture f;
    f.tiles.DrawSingleElevationElement(&f.g, 0, 0, 7, false, false, true, true, true, true);
    for (int i = 0; i <= 9; ++i) {
        EXPECT_EQ(f.Px(i, 0), kElevation) << i;
        EXPECT_EQ(f.Px(i, 9), kElevation) << i;
        EXPECT_EQ(f.Px(0, i), kElevation) << i;
        EXPECT_EQ(f.Px(9, i), kElevation) << i;
    }
    EXPECT_EQ(f.Px(10, 9), kWhite) << "(the number may run past the element, above its baseline)";
    EXPECT_EQ(f.Px(5, 10), kWhite);

    // Highlighted: the 2 x 2 frame of (1, 1, 9, 9) replaces the side lines; filled: black inside it,
    // the element's first row and column untouched.
    f.image.fill(Qt::white);
    f.tiles.DrawSingleElevationElement(&f.g, 5, 0, 7, true, true, true, true, true, true);
    EXPECT_EQ(f.Px(40, 45), kWhite);
    EXPECT_EQ(f.Px(45, 40), kWhite);
    EXPECT_EQ(f.Px(41, 41), kElevation);
    EXPECT_EQ(f.Px(42, 42), kElevation);
    EXPECT_EQ(f.Px(49, 49), kElevation);
    EXPECT_EQ(f.Px(50, 49), kWhite);

    // VE2 tiles: 2 x 2 side lines; the highlight a 3 x 3 frame at (x + 1, y + 1) of T - 1; text at (5, 14).
    TileFixture ve2(4, 4, kMapTypeVE2);
    ve2.tiles.DrawElevation(&ve2.g, 5, 5, false, false, true, false, false, false);
    EXPECT_EQ(ve2.Px(40, 40), kElevation);
    EXPECT_EQ(ve2.Px(79, 41), kElevation);
    EXPECT_EQ(ve2.Px(60, 42), kWhite);
    ve2.image.fill(Qt::white);
    ve2.tiles.DrawElevation(&ve2.g, 5, 5, true, true, true, true, true, true);
    EXPECT_EQ(ve2.Px(40, 40), kWhite);
    EXPECT_EQ(ve2.Px(41, 41), kElevation);
    EXPECT_EQ(ve2.Px(43, 43), kElevation);
    EXPECT_EQ(ve2.Px(44, 60), 0x000000u);
    EXPECT_GT(CountColour(ve2.image, kElevation, QRect(45, 44, 20, 11)), 10) << "the number";

    struct Case {
        int value;
        const char* text;
    };
    for (auto [value, text] : { Case { 0, "00" }, { 5, "05" }, { 12, "12" }, { 150, "150" }, { -5, "-05" } })
        EXPECT_EQ(TileDrawing::FormatElevation(value), QString::fromLatin1(text)) << value;
}

TEST(TileDrawing, LosMarksDarkenAndFrameWholeMegaTiles)
{
    TileFixture f(120, 6, kMapTypeVH3, { 400, 400 });
    // Mega-tile 41 (40 to a row) lies in column 1 and row 1, at (120, 120).
    f.tiles.DrawLOS(&f.g, 41, false, false);
    EXPECT_EQ(CountColour(f.image, kDark, QRect(120, 120, 120, 120)), 120 * 120 - 9);
    for (int x : { 121, 161, 201 })
        EXPECT_EQ(f.Px(x, 120), kWhite) << "the pattern's white, one per copy: " << x;
    EXPECT_EQ(f.Px(119, 130), kWhite);
    EXPECT_EQ(f.Px(240, 130), kWhite);

    f.image.fill(Qt::white);
    f.g.ForeColor = 0x00FF00;
    f.tiles.DrawLOS(&f.g, 41, true, true);
    // The frame (122, 122, 119, 119) with an 8 x 8 pen, inside the rectangle: one pixel past the tile.
    EXPECT_EQ(f.Px(122, 122), 0x00FF00u);
    EXPECT_EQ(f.Px(129, 200), 0x00FF00u);
    EXPECT_EQ(f.Px(130, 200), kWhite);
    EXPECT_EQ(f.Px(240, 200), 0x00FF00u);
    EXPECT_EQ(f.Px(241, 200), kWhite);
    EXPECT_EQ(f.Px(121, 200), kWhite);
    EXPECT_EQ(CountColour(f.image, kDark), 0);
}

TEST(TileDrawing, BridgeTilesAreOutlinedWhereTheirNeighboursHaveNoData)
{
    TileFixture f(4, 4);
    MapBridgeDataClass& bridges = f.Map().MapBridgeData;
    bridges.Reset(16);
    bridges.Create(5);
    bridges.Create(6);
    bridges.Create(0);
    TileDrawing tiles = f.Tiles();
    tiles.DrawBridgeTile(&f.g, 5, false);
    // Tile 5 at (40, 40): top, left and bottom lines 2 x 2, none on the right towards tile 6.
    EXPECT_EQ(f.Px(40, 40), kBridgeTile);
    EXPECT_EQ(f.Px(79, 41), kBridgeTile);
    EXPECT_EQ(f.Px(41, 79), kBridgeTile);
    EXPECT_EQ(f.Px(60, 80), kBridgeTile) << "the pen hangs below its path";
    EXPECT_EQ(f.Px(79, 60), kWhite);

    f.image.fill(Qt::white);
    tiles.DrawBridgeTile(&f.g, 0, false);
    EXPECT_EQ(f.Px(20, 0), kWhite) << "no top line on the map's edge";
    EXPECT_EQ(f.Px(0, 20), kWhite);
    EXPECT_EQ(f.Px(39, 20), kBridgeTile);
    EXPECT_EQ(f.Px(20, 39), kBridgeTile);

    f.image.fill(Qt::white);
    tiles.DrawBridgeTile(&f.g, 5, true);
    // The highlight: the square (40, 40, 40, 40) with a pen 3 wide and 2 high.
    EXPECT_EQ(CountColour(f.image, kBridgeTile), 40 * 40 - 34 * 36);

    f.image.fill(Qt::white);
    tiles.DrawDarkness(&f.g, 5);
    EXPECT_EQ(CountColour(f.image, kDark, QRect(40, 40, 40, 40)), 1599);
    EXPECT_EQ(f.Px(41, 40), kWhite) << "white pattern pixels leave what lies below";
}
