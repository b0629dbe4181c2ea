// The canvas's contextual menu as entries, without widgets: the whole menus of each edit mode, the point
// under the pointer, the eyedroppers and the actions the entries carry.
#include <gtest/gtest.h>

#include "editor/menus/canvascontextmenu.h"
#include "editor/windoweditorstate.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"

#include <QStringList>

namespace {

using Kind = CanvasMenuAction::Kind;

// Builds the menu from plain state: a test sets the mode, the map's values and the settings, and
// reads back the entries. OpenMap() puts a map into the state, Build() hands state, settings and
// table to BuildCanvasContextMenu() for one pixel position, and Texts() reduces the result to
// strings. The input is put together anew on each call, so a change made between two calls shows
// in the second.
class CanvasContextMenuTest : public ::testing::Test {
protected:
    CanvasContextMenuTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        state.Open(settings);
        // 30 regular entries named "T0" to "T29"; entry 7 is a road whose name holds "LOS" and "Elev".
        for (int i = 0; i < 30; ++i) {
            TerrainElementClass entry;
            entry.ClassNumber = i;
            entry.Name = i == 7 ? QByteArray("LOS Elev road") : "T" + QByteArray::number(i);
            table.AppendRegular(entry);
        }
    }

    // A map of xTiles x yTiles at scale 5 (elements of 10 pixels, tiles of 40), terrain 1, elevation 0.
    MapClass& OpenMap(int type = kMapTypeVH3, int xTiles = 30, int yTiles = 20)
    {
        auto map = std::make_unique<MapClass>();
        MapInitSettings init;
        init.defaultTerrainElement = 1;
        EXPECT_TRUE(map->MapInit(type, xTiles, yTiles, init));
        map->SetScale(5);
        state.thisWindowMap = std::move(map);
        return *state.thisWindowMap;
    }
    // Tiles are numbered row by row, so on a map 30 tiles wide tile 70 is column 10 of row 2.
    ElevationTileClass& Tile(int tile) { return state.thisWindowMap->MapData.Data[std::size_t(tile)]; }

    CanvasContextMenu Build(int x, int y)
    {
        // The toolButton hook stays unset here, so the tool entries come without a palette; the
        // test of that hook fills an input of its own.
        CanvasContextMenuInput input { state, settings, &table, {}, {} };
        // Returns each name unchanged except EditUndo, so the tests read item names. The ampersand
        // in its caption lets a test see that the mnemonic mark is left out of the entry's text.
        input.caption
            = [](const QString& name) { return name == QLatin1String("EditUndo") ? QStringLiteral("&Undo") : name; };
        return BuildCanvasContextMenu(input, x, y);
    }
    // The default point 5, 5 falls in element 0 of tile 0 while the scroll offsets are 0.
    QStringList Texts(int x = 5, int y = 5)
    {
        QStringList texts;
        for (const CanvasMenuEntry& entry : Build(x, y).entries)
            texts << entry.text;
        return texts;
    }

    AppSettings settings;
    WindowEditorState state;
    TerrainElementListClass table;
};

TEST_F(CanvasContextMenuTest, NoMapOrAPointBesideTheMapGivesNoEntryAndPicksNothing)
{
    state.thisMode = 103;
    EXPECT_TRUE(Build(5, 5).entries.empty());
    OpenMap(kMapTypeVH3, 4, 3); // 160 x 120 pixels
    settings.gCMMUseEyedropperInsteadOfMenu = true;
    // The first two points lie past the right and lower edges. The third is left of the map: in
    // C++ -1 / 10 is 0, so division alone would put it in column 0.
    for (const QPoint point : { QPoint(170, 5), QPoint(5, 125), QPoint(-1, 5) }) {
        const CanvasContextMenu menu = Build(point.x(), point.y());
        EXPECT_TRUE(menu.entries.empty()) << point.x() << "," << point.y();
        EXPECT_FALSE(menu.picked);
        EXPECT_FALSE(menu.beep);
    }
    EXPECT_TRUE(Build(159, 119).picked) << "the last pixel of the map is on it";
    // Back to the menu, so the empty list below is due to the mode and not to the eyedropper.
    settings.gCMMUseEyedropperInsteadOfMenu = false;
    state.thisMode = 150;
    EXPECT_TRUE(Build(5, 5).entries.empty()) << "a mode without a section";
}

TEST_F(CanvasContextMenuTest, TheElementUnderThePointerAddsTheScrollOffsets)
{
    OpenMap();
    state.thisXOffset = 400;
    state.thisYOffset = 80;
    // Point 25, 37 plus the offsets is 425, 117, which is element column 42, row 11. That is tile
    // column 10, row 2, so tile 2 * 30 + 10 = 70, and inside it column 2, row 3, so element 3 * 4
    // + 2 = 14.
    Tile(70).TerrainElements[14] = 12;
    state.thisMode = 108;
    const CanvasContextMenu menu = Build(25, 37);
    ASSERT_FALSE(menu.entries.empty());
    EXPECT_EQ(menu.entries.back().text, QStringLiteral("012 T12  (below mouse pointer)"));
    EXPECT_EQ(menu.entries.back().action, (CanvasMenuAction { Kind::Terrain, 12 }));
}

TEST_F(CanvasContextMenuTest, ModesWithoutAPaintingToolOfferTheToolsOnly)
{
    // As the palette sets its buttons up: 2 only on VE2 maps; the bridge data switch disables 5 and 7 to 10.
    struct Case {
        int type;
        int mode;
        QStringList texts;
    };
    // Mode 100 on a VE2 map shows all ten buttons. The VH3 map loses button 2 and shows nine; mode
    // 202 loses 5 and 7 to 10 and shows five.
    const Case cases[] = {
        { kMapTypeVE2, 100,
            { "switch to terrain element editing", "switch to bailey bridge data editing", "set terrain element",
                "select this terrain element", "set terrain element rectangle", "set terrain element line",
                "tree shadow patch tool", "flood fill terrain", "BGM-color-based terrain flood fill",
                "terrain bordering" } },
        { kMapTypeVH3, 101,
            { "switch to terrain element editing", "set terrain element", "select this terrain element",
                "set terrain element rectangle", "set terrain line", "tree shadow patch tool", "flood fill terrain",
                "BGM-color-based terrain flood fill", "terrain bordering" } },
        { kMapTypeVE2, 202,
            { "switch to terrain element editing", "switch to bailey bridge data editing", "set terrain element",
                "select this terrain element", "brush terrain" } },
    };
    state.thisUndoTotalDataLoaded = true; // no edit block here, whatever the Edit commands allow
    for (const Case& c : cases) {
        OpenMap(c.type);
        state.thisMode = c.mode;
        EXPECT_EQ(Texts(), c.texts) << c.mode;
    }
    // The state is still that of the last case. Buttons 1 to 4 fill places 0 to 3 and button 5 is
    // disabled, so place 4 belongs to button 6: the action carries the button's number, not the
    // entry's place.
    const CanvasContextMenu menu = Build(5, 5);
    EXPECT_EQ(menu.entries[4].action, (CanvasMenuAction { Kind::ToolButton, 6 }));
}

TEST_F(CanvasContextMenuTest, ThePaletteHookGivesTheButtonsAndTheirHelpTags)
{
    OpenMap();
    state.thisMode = 104;
    CanvasContextMenuInput input { state, settings, &table, {}, {} };
    // Mode 104 offers buttons 3, 5 and 6. With 5 disabled and 6 missing only button 3 is left, and
    // its text is the help tag returned here.
    input.toolButton = [](int index) -> std::optional<ToolButtonState> {
        if (index == 5)
            return ToolButtonState { true, false, QStringLiteral("set terrain element rectangle") };
        if (index == 6)
            return std::nullopt; // a missing button
        return ToolButtonState { true, true, QStringLiteral("tool %1").arg(index) };
    };
    const CanvasContextMenu menu = BuildCanvasContextMenu(input, 5, 5);
    ASSERT_GE(menu.entries.size(), 2u);
    EXPECT_EQ(menu.entries[0].text, QStringLiteral("tool 3"));
    EXPECT_TRUE(menu.entries[1].IsSeparator()) << "a disabled or missing button leaves no gap";
}

TEST_F(CanvasContextMenuTest, ThePickToolMenuListsToolsRecentDefaultSelectedAndUnderPointer)
{
    OpenMap();
    state.thisMode = 104;
    state.thisCMMEditingRecentTerrain[0] = 7;
    state.thisCMMEditingRecentTerrain[1] = 12;
    state.thisCMMEditingRecentTerrain[2] = 45;
    state.thisSelectedTerrain = 12;
    settings.gDefaultTerrainElement = 0;
    Tile(0).TerrainElements[0] = 30; // the first number past the file's entries
    // The blocks follow each other with a separator between them and do not filter one another: 12
    // is both recent and selected and appears twice. 45 and 30 have no entry in the table, so they
    // show as unknown terrain.
    EXPECT_EQ(Texts(),
        QStringList({ "set terrain element", "set terrain element rectangle", "set terrain line", "-",
            "007 LOS Elev road", "012 T12", "045 unknown terrain", "-", "000 T0", "-", "012 T12  (actually selected)",
            "-", "030 unknown terrain  (below mouse pointer)" }));
    // The road named with "LOS" and "Elev" is a terrain like any other.
    const CanvasContextMenu menu = Build(5, 5);
    EXPECT_EQ(menu.entries[4].action, (CanvasMenuAction { Kind::Terrain, 7 }));
    // Three tools, three recent values, the default and three separators come before place 10. The
    // note in the text does not enter the action, which equals that of the recent 12.
    EXPECT_EQ(menu.entries[10].action, (CanvasMenuAction { Kind::Terrain, 12 }));
}

TEST_F(CanvasContextMenuTest, TerrainItemsLeaveOutNegativeValuesButKeepTheirSeparators)
{
    OpenMap();
    state.thisMode = 105;
    settings.gDefaultTerrainElement = -1;
    state.thisSelectedTerrain = -3;
    Tile(0).TerrainElements[0] = -1;
    // Default, selected and pointed terrain are all negative here, so only the separators between
    // the blocks remain. Unlike mode 104, this mode puts no tools in front.
    EXPECT_EQ(Texts(), QStringList({ "-", "-", "-" }));
    state.thisUndoTotalDataLoaded = true;
    EXPECT_EQ(Texts(), QStringList({ "Undo", "-", "-", "-", "-" })) << "Undo and its own separator";
}

TEST_F(CanvasContextMenuTest, TerrainNamesComeFromTheRegularEntryOfThatClassNumber)
{
    // Class numbers in blocks: 100 and up sit at places 0 and up.
    TerrainElementListClass blocks;
    for (int i = 0; i < 3; ++i) {
        TerrainElementClass entry;
        entry.ClassNumber = 100 + i;
        entry.Name = "B" + QByteArray::number(i);
        blocks.AppendRegular(entry);
    }
    EXPECT_EQ(TerrainItemText(&blocks, 101), QStringLiteral("101 B1"));
    // 1 is a valid place in this list but no class number in it; a lookup by place would give B1.
    EXPECT_EQ(TerrainItemText(&blocks, 1), QStringLiteral("001 unknown terrain"));
    blocks.MarkUsedOrAddAsUnknown(5000, {});
    // Three digits are the least width and not a limit, so 5000 is written in full.
    EXPECT_EQ(TerrainItemText(&blocks, 5000), QStringLiteral("5000 unknown terrain")) << "an added entry has no name";
    EXPECT_EQ(TerrainItemText(nullptr, 5), QStringLiteral("005 unknown terrain"));
}

TEST_F(CanvasContextMenuTest, BridgeDataModesReadTheBridgeData)
{
    MapClass& map = OpenMap(kMapTypeVE2);
    state.thisMode = 206;
    // The map's own terrain under the pointer is 1, so an entry for T1 here would mean that the
    // mode had read the wrong data.
    EXPECT_EQ(Texts().last(), QStringLiteral("-")) << "no bridge data on the tile: no below-pointer entry";
    map.MapBridgeData.Create(0).TerrainElements[0] = 9;
    EXPECT_EQ(Texts().last(), QStringLiteral("009 T9  (below mouse pointer)"));
}

TEST_F(CanvasContextMenuTest, TheEyedropperPicksTheValueUnderThePointerOrBeeps)
{
    MapClass& map = OpenMap(kMapTypeVE2);
    settings.gCMMUseEyedropperInsteadOfMenu = true;
    Tile(0).TerrainElements[0] = -4;
    Tile(0).Elevations[0] = 33;
    Tile(0).Elevations[5] = 77; // VE2 maps keep one elevation per tile
    state.thisMode = 101;
    // The menu leaves negative terrain out, but the eyedropper hands over -4 as it stands.
    EXPECT_EQ(Build(5, 5).picked, (CanvasMenuAction { Kind::Terrain, -4 })) << "no range test";
    state.thisMode = 313;
    // Point 15, 15 falls in element 5, which holds 77, yet the pick is the 33 of element 0.
    EXPECT_EQ(Build(15, 15).picked, (CanvasMenuAction { Kind::Elevation, 33 }));
    state.thisMode = 206;
    // Without bridge data there is nothing to pick, and the -4 of the ordinary terrain does not
    // serve as a fallback.
    CanvasContextMenu menu = Build(5, 5);
    EXPECT_TRUE(menu.beep);
    EXPECT_FALSE(menu.picked);
    EXPECT_FALSE(menu.Shows());
    map.MapBridgeData.Create(0).TerrainElements[0] = 8;
    EXPECT_EQ(Build(5, 5).picked, (CanvasMenuAction { Kind::Terrain, 8 }));
    // The eyedropper setting is still on, so this mode has to fall back to its menu.
    state.thisMode = 421;
    EXPECT_TRUE(Build(5, 5).Shows()) << "LOS modes have no eyedropper";
}

TEST_F(CanvasContextMenuTest, ElevationMenuListsAroundTheSelectedAndThePointedElevation)
{
    OpenMap();
    state.thisMode = 313;
    // Each list runs from five below its centre to five above: 12 gives 7 to 17, and the pointed
    // 98 gives 93 to 103.
    state.thisSelectedElevation = 12;
    state.thisTileHighlighted = 1;
    state.thisElementHighlighted = 2;
    Tile(1).Elevations[2] = 7;
    Tile(0).Elevations[5] = 98; // element 5: second column, second row
    QStringList expected = { "Elev 07 (selected tile)", "-", "Elev 07", "Elev 08", "Elev 09", "Elev 10", "Elev 11",
        "Elev 12 (actual elevation)", "Elev 13", "Elev 14", "Elev 15", "Elev 16", "Elev 17", "-" };
    for (int value = 93; value <= 103; ++value)
        expected << (value == 98 ? QStringLiteral("Elev 98 (elevation below mouse)")
                                 : QStringLiteral("Elev %1").arg(value));
    EXPECT_EQ(Texts(15, 15), expected);
    // The selected tile's entry and its separator take places 0 and 1, so 7 sits at place 2 and 12
    // at place 7.
    EXPECT_EQ(Build(15, 15).entries[7].action, (CanvasMenuAction { Kind::Elevation, 12 }));

    // Before the first press no tile is highlighted; below 0 the number stays one word.
    state.thisTileHighlighted = -1;
    state.thisSelectedElevation = 0;
    // With no tile highlighted its entry and separator both go, and the menu starts at 0 - 5 = -5.
    const QStringList texts = Texts(15, 15);
    EXPECT_EQ(texts.mid(0, 6),
        QStringList({ "Elev -05", "Elev -04", "Elev -03", "Elev -02", "Elev -01", "Elev 00 (actual elevation)" }));
    EXPECT_EQ(Build(15, 15).entries[0].action, (CanvasMenuAction { Kind::Elevation, -5 }));
}

TEST_F(CanvasContextMenuTest, LosModesOfferTheFourLosTools)
{
    OpenMap();
    for (int mode : { 419, 421, 424 }) {
        state.thisMode = mode;
        EXPECT_EQ(Texts(),
            QStringList(
                { "select LOS tile-tool", "-", "set LOS visible-tool", "set LOS invisible-tool", "invert LOS-tool" }));
    }
    const CanvasContextMenu menu = Build(5, 5);
    // The separator counts as place 1, so place 3 is the invisible-tool; its action holds the
    // tool's number, not the place.
    EXPECT_EQ(menu.entries[3].action, (CanvasMenuAction { Kind::LosTool, 22 }));
}

TEST_F(CanvasContextMenuTest, RoofModesOfferTheMenuBarsRoofItems)
{
    MapClass& map = OpenMap(kMapTypeVE2);
    state.thisMode = 525;
    // With no roof highlighted and no bridge defined, only the roof info item is left.
    EXPECT_EQ(Texts(), QStringList({ "MenuVisibilityRoofInfos" }));
    RoofCoordinatesClass roof;
    roof.Left = 0;
    roof.Top = 0;
    roof.Width = 40;
    roof.Height = 40;
    // Append() returns the value that the state keeps as the highlighted roof, and this brings in
    // RoofGotoRoof.
    state.thisRoofHighlighted = map.Roof.Append(roof);
    map.RoofCount = 1;
    map.Bridge[0].Top = 0; // Left -1: not defined
    EXPECT_EQ(Texts(), QStringList({ "MenuVisibilityRoofInfos", "RoofGotoRoof" }));
    // Top alone did not define the first bridge. With Left set as well the second one counts, and
    // RoofGotoBridge appears although the first is still undefined.
    map.Bridge[1].Top = 0;
    map.Bridge[1].Left = 0;
    // With a roof highlighted, showing the roofs puts the four edit items and a separator in
    // front.
    state.thisWindowRoofsShow = true;
    const CanvasContextMenu menu = Build(5, 5);
    QStringList items;
    for (const CanvasMenuEntry& entry : menu.entries)
        items << entry.menuBarItem;
    EXPECT_EQ(items,
        QStringList({ "EditCut", "EditCopy", "EditPaste", "EditClear", "", "MenuVisibilityRoofInfos", "RoofGotoRoof",
            "RoofGotoBridge" }));
    EXPECT_EQ(menu.entries[6].action.kind, Kind::GotoRoof);
    EXPECT_EQ(menu.entries[7].action.kind, Kind::GotoBridge);
    // The bridge stays defined and only the type changes, so the type alone removes the entry.
    map.MapType = kMapTypeVH3;
    EXPECT_FALSE(Texts().contains(QStringLiteral("RoofGotoBridge"))) << "only VE2 maps go to bridges";
}

} // namespace
