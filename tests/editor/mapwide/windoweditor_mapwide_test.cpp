// The map-wide terrain commands and the value search through the editor window: the refusal of negative
// values, the question, the run with its snapshot, used mark and change mark, Undo, and the search's view
// and selection.
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/menus/menubar1.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"

#include <QScrollBar>

#include <memory>

namespace {

// A WindowEditor over a ten-entry terrain table, with scripted dialogs that record the questions
// and give the answers, so map-wide commands run without a user. The constructor prepares the
// window and the table; a test calls OpenMap() before it uses Map(), Terrain() or Tiles(). The
// undoable-step tests copy the tiles, run a command once with No and once with Yes, and compare
// the tiles again after Undo.
class WindowEditorMapWideTest : public ::testing::Test {
protected:
    WindowEditorMapWideTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        editor->resize(300, 260);
        for (int i = 0; i < 10; ++i) {
            TerrainElementClass entry;
            entry.ClassNumber = i;
            entry.Name = "T" + QByteArray::number(i);
            // Terrains 1 and 2, the values on a fresh map, both fall under Low, so a filter for
            // High matches no element there.
            entry.Category = i < 5 ? "Low" : "High";
            entry.Overwriteable = true;
            table.AppendRegular(entry);
        }
        SetCanvasPaintSources(CanvasPaintSources { &table, {}, {}, {} });
        // Replaces the refill with a counter, so a test can tell one refill per run from several.
        editor->services.refillTerrainTable = [this] { ++refills; };
    }
    // The destructor body runs before the members are destroyed, so the paint sources drop their
    // pointer to the table while the table still exists.
    ~WindowEditorMapWideTest() override { SetCanvasPaintSources({}); }

    // 8 x 6 tiles of terrain 1, elevation 3; terrain 2 at element column 10, row 9 and in tile 40.
    MapClass& OpenMap()
    {
        auto map = std::make_unique<MapClass>();
        MapInitSettings init;
        init.defaultTerrainElement = 1;
        init.defaultElevation = 3;
        EXPECT_TRUE(map->MapInit(kMapTypeVH3, 8, 6, init));
        map->SetScale(5);
        // The map must be in the window's state before the lines below, because Terrain() and
        // Map() reach it through that state.
        editor->state.thisWindowMap = std::move(map);
        // Column 10, row 9 is in tile column 2, row 2: tile 2 * 8 + 2 = 18, element 1 * 4 + 2 = 6.
        Terrain(10, 9) = 2;
        // Tile 40 starts tile row 5, so its element 6 is column 2, row 21 of the map. Tile 41
        // beside it gets the one elevation that is not 3, at column 4, row 20.
        Map().MapData.Data[40].TerrainElements[6] = 2;
        Map().MapData.Data[41].Elevations[0] = 77;
        editor->AdjustControlsOnThisWindow(true, true, true);
        return Map();
    }
    MapClass& Map() { return *editor->state.thisWindowMap; }
    // The reference leads into the tile data, so tests write through it too; it ends with the map
    // when OpenMap() puts in another.
    std::int32_t& Terrain(int x, int y)
    {
        const MapElementPosition at = Map().ElementPosition(x, y);
        return Map().MapData.Data[std::size_t(at.tile)].TerrainElements[std::size_t(at.element)];
    }
    // Returns a copy, so a snapshot keeps the old values while a command writes to the map.
    std::vector<ElevationTileClass> Tiles() { return Map().MapData.Data; }
    static bool Same(const std::vector<ElevationTileClass>& a, const std::vector<ElevationTileClass>& b)
    {
        for (std::size_t t = 0; t < a.size(); ++t)
            if (!a[t].HasSameValues(b[t]))
                return false;
        return a.size() == b.size();
    }

    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    ScriptedDialogs dialogs;
    TerrainElementListClass table;
    std::unique_ptr<WindowEditor> editor;
    int refills = 0;
};

} // namespace

TEST_F(WindowEditorMapWideTest, NegativeNewValueIsRefusedUnlessAllowed)
{
    OpenMap();
    const auto before = Tiles();
    // With the setting off both commands stop before the question, so nothing is asked, written or
    // marked.
    settings.gTerrainAllowMinusWriting = false;
    editor->BorderingTerrain(-1, 2, {}, 100, 1);
    editor->NeighbouringTerrain(-1, 2, 100, true, true);
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(Same(Tiles(), before));
    EXPECT_FALSE(Map().ChangedData);

    settings.gTerrainAllowMinusWriting = true;
    dialogs.answers = { true };
    editor->BorderingTerrain(-1, 2, {}, 100, 1);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0],
        QStringLiteral("Do you really want to border the terrain value 2 = T2 with the value -1 ?"));
    // Column 9, row 8 touches the 2 at 10, 9 only by a corner, so a border of width 1 includes the
    // diagonals.
    EXPECT_EQ(Terrain(9, 8), -1);
    EXPECT_EQ(table.At(table.GetClassNumber(-1)).Category, QByteArray("Negative value"))
        << "the new value is added to the table";
}

TEST_F(WindowEditorMapWideTest, EachCommandRunsAsOneUndoableStep)
{
    struct Case {
        const char* what;
        std::function<void(WindowEditor&)> run;
        int x, y; // an element the command changes to 7
    };
    // Column 8, row 11 is two columns and two rows from the 2 at 10, 9, a corner of the second
    // ring. The category case asks for high while the neighbours are terrain 1, in Low, so nothing
    // qualifies. The last flag alone is enough to reach 10, 8, straight above the 2.
    const Case cases[] = {
        { "bordering by value", [](WindowEditor& e) { e.BorderingTerrain(7, 2, {}, 100, 2); }, 8, 11 },
        { "bordering by category", [](WindowEditor& e) { e.BorderingTerrain(7, 2, "high", 100, 1); }, -1, -1 },
        { "neighbouring", [](WindowEditor& e) { e.NeighbouringTerrain(7, 2, 100, false, true); }, 10, 8 },
        { "neighbouring, no kind", [](WindowEditor& e) { e.NeighbouringTerrain(7, 2, 100, false, false); }, -1, -1 },
    };
    for (const Case& c : cases) {
        OpenMap();
        // Cleared by hand, so the true expected below must come from this case's own run.
        editor->state.thisUndoTotalDataLoaded = false;
        const auto before = Tiles();
        dialogs.answers = { false };
        c.run(*editor);
        EXPECT_TRUE(Same(Tiles(), before)) << c.what;
        EXPECT_FALSE(Map().ChangedData) << c.what;

        dialogs.answers = { true };
        refills = 0;
        c.run(*editor);
        if (c.x >= 0)
            EXPECT_EQ(Terrain(c.x, c.y), 7) << c.what;
        else
            EXPECT_TRUE(Same(Tiles(), before)) << c.what << " writes nothing";
        EXPECT_EQ(Terrain(10, 9), 2) << c.what;
        // Holds for the cases that write nothing as well: after Yes the map counts as changed and
        // the snapshot is loaded.
        EXPECT_TRUE(Map().ChangedData) << c.what;
        EXPECT_TRUE(editor->state.thisUndoTotalDataLoaded) << c.what;
        EXPECT_EQ(refills, 1) << c.what;
        EXPECT_TRUE(table.At(7).Used) << c.what;
        for (const ElevationTileClass& tile : Map().MapData.Data)
            for (bool mark : tile.NewlyWritten)
                ASSERT_FALSE(mark) << c.what << ": no mark outlives the command";
        editor->EditUndoAction();
        EXPECT_TRUE(Same(Tiles(), before)) << c.what;
    }
}

TEST_F(WindowEditorMapWideTest, SearchFindsBringsIntoViewAndSelects)
{
    // Must come before OpenMap(): without a map the result is 0, not the -1 of a miss.
    EXPECT_EQ(editor->SearchTerrain(2, 0), 0) << "no map";
    OpenMap();
    // At scale 5 a tile is 40 pixels, so tile 40 starts at pixel row 200, below a window 100
    // pixels high, and the search has to scroll to show it.
    editor->resize(120, 100);
    editor->AdjustControlsOnThisWindow(true, true, true);
    editor->state.thisSelectedTerrain = 1;
    EXPECT_EQ(editor->SearchTerrain(2, 0), 18) << "element column 10, row 9";
    EXPECT_EQ(editor->state.thisSelectedTerrain, 2);
    EXPECT_EQ(editor->SearchTerrain(2, 19), 40);
    EXPECT_GT(editor->state.thisYOffset, 0) << "tile 40 lies in the last tile row";
    const int offset = editor->state.thisYOffset;
    // Tile 41 lies behind the last 2 but still on the map, and the scan ends at tile 47 without
    // wrapping round.
    EXPECT_EQ(editor->SearchTerrain(2, 41), -1);
    EXPECT_EQ(editor->state.thisYOffset, offset) << "a miss leaves the view";
    EXPECT_EQ(editor->SearchTerrain(2, 48), 18) << "past the last tile the scan starts at 0";

    editor->state.thisSelectedElevation = 0;
    EXPECT_EQ(editor->SearchElevation(77, 0), 41);
    EXPECT_EQ(editor->state.thisSelectedElevation, 77);
    EXPECT_EQ(editor->SearchElevation(78, 0), -1);
    EXPECT_EQ(editor->state.thisSelectedElevation, 77);
    EXPECT_FALSE(Map().ChangedData);
}

TEST_F(WindowEditorMapWideTest, ElevationCommandsRunAsOneUndoableStep)
{
    auto elevation = [this](int x, int y) {
        const MapElementPosition at = Map().ElementPosition(x, y);
        return Map().MapData.Data[std::size_t(at.tile)].Elevations[std::size_t(at.element)];
    };
    struct Case {
        const char* what;
        std::function<void(WindowEditor&)> run;
        const char* question;
        int x, y, expected; // an element and its elevation afterwards
        int x2, y2, expected2; // and another
    };
    // Each further ring adds the step. From 10 with step -2 the rings get 10, 8 and 6; 7, 12 is in
    // the third, and the 2 at 10, 9 keeps its 3. From 50 with step 5 the second ring, at 6, 22,
    // gets 55. The recalculation maps 0 to 100 onto 0 to 40 and rounds: 3 gives 1.2, thus 1, and
    // 77 gives 30.8, thus 31.
    const Case cases[] = {
        { "rings around a terrain value", [](WindowEditor& e) { e.EraseBorderElevation(10, 2, 2, 10, 3, -2); },
            "Do you really want to border the elevations of the selected terrain value with the value 10 ?", 7, 12,
            6, 10, 9, 3 },
        { "rings around an elevation range", [](WindowEditor& e) { e.EraseBorderElevation(50, 77, 77, 0, 2, 5); },
            "Do you really want to border the selected elevation range with the value 50 ?", 6, 22, 55, 4, 20, 77 },
        { "the range of the entire map", [](WindowEditor& e) { e.EraseRecalcElevationRange(0, 100, 0, 40); },
            "Do you really want to recalculate the elevation range of the entire map ?", 0, 0, 1, 4, 20, 31 },
        { "a mode choosing nothing", [](WindowEditor& e) { e.EraseBorderElevation(50, 0, 10, 3, 2, 5); },
            "Do you really want to border the selected elevation range with the value 50 ?", 0, 0, 3, 4, 20, 77 },
    };
    for (const Case& c : cases) {
        OpenMap();
        const auto before = Tiles();
        // Questions pile up over the runs, so the list is emptied for the count below to cover
        // this case only.
        dialogs.questions.clear();
        dialogs.answers = { false };
        c.run(*editor);
        ASSERT_EQ(dialogs.questions.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.questions[0], QString::fromLatin1(c.question)) << c.what;
        EXPECT_TRUE(Same(Tiles(), before)) << c.what;

        dialogs.answers = { true };
        c.run(*editor);
        EXPECT_EQ(elevation(c.x, c.y), c.expected) << c.what;
        EXPECT_EQ(elevation(c.x2, c.y2), c.expected2) << c.what;
        EXPECT_TRUE(Map().ChangedData) << c.what;
        EXPECT_TRUE(editor->state.thisUndoTotalDataLoaded) << c.what;
        for (const ElevationTileClass& tile : Map().MapData.Data)
            for (bool mark : tile.NewlyWritten)
                ASSERT_FALSE(mark) << c.what << ": no mark outlives the command";
        editor->EditUndoAction();
        EXPECT_TRUE(Same(Tiles(), before)) << c.what;
    }
}

TEST_F(WindowEditorMapWideTest, TranslationRunIsOneUndoableStep)
{
    OpenMap();
    Terrain(0, 0) = 5;
    Terrain(1, 0) = 7;
    // Assigned in place, so the address given to the paint sources stays good and now leads to the
    // new entries.
    table = TerrainElementListClass();
    for (int i = 0; i < 10; ++i) {
        TerrainElementClass entry;
        entry.ClassNumber = i;
        entry.Overwriteable = i != 3;
        table.AppendRegular(entry);
    }
    Terrain(2, 0) = 3;
    const auto before = Tiles();
    // 5 -> 7 with 7 -> 9 (no chain), 1 <-> 2 swapped, a repeated old value, a protected value, 20 unknown
    const std::vector<TerrainTranslation> rows { { 5, 7 }, { 7, 9 }, { 1, 2 }, { 2, 1 }, { 1, 4 }, { 3, 8 }, { 6, 20 } };

    dialogs.answers = { false };
    editor->ReplaceTerrainByTranslation(rows);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0],
        QStringLiteral("Do you really want to relpace the entire map terrain with the values out of this list  ?"));
    EXPECT_TRUE(Same(Tiles(), before)) << "No changes nothing";
    EXPECT_FALSE(Map().ChangedData);
    EXPECT_EQ(refills, 0);

    dialogs.answers = { true };
    editor->ReplaceTerrainByTranslation(rows);
    // Each element is translated once, from its old value: the 5 becomes 7 and the row from 7 to 9
    // does not carry it on.
    EXPECT_EQ(Terrain(0, 0), 7);
    EXPECT_EQ(Terrain(1, 0), 9);
    EXPECT_EQ(Terrain(2, 0), 3) << "protected";
    EXPECT_EQ(Terrain(10, 9), 1) << "the 2 became 1";
    // The row from 1 to 4 comes after the one from 1 to 2, so the first row for an old value wins.
    EXPECT_EQ(Terrain(3, 0), 2) << "the 1s became 2";
    EXPECT_TRUE(Map().ChangedData);
    EXPECT_EQ(refills, 1) << "the terrain table is refilled once";
    // No element holds 6, so this row changes no tile, yet its new value is still entered in the
    // table.
    EXPECT_GE(table.GetClassNumber(20), 0) << "an unknown new value gains an entry";
    EXPECT_TRUE(table.At(table.GetClassNumber(8)).Used) << "a protected row still marks its new value used";
    EXPECT_TRUE(editor->state.thisUndoTotalDataLoaded);

    editor->EditUndoAction();
    EXPECT_TRUE(Same(Tiles(), before)) << "one Undo takes the whole run back";
}
