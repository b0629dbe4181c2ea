// The canvas's contextual menu in the editor window: the QMenu a right-click fills, the menu bar's own items in
// it, and what choosing an entry does.
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/canvas/canvas1.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/losdataclass.h"
#include "model/terrainelementlist.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include <memory>

namespace {

using Kind = CanvasMenuAction::Kind;

// Gives each test a complete editor window with its own settings and menu bar, and shortcuts for
// opening a map, placing roofs, filling a menu and choosing an entry without a mouse.
class WindowEditorContextMenuTest : public ::testing::Test {
protected:
    WindowEditorContextMenuTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        // Built in the body, not in the initializer list, so that the settings already have their
        // defaults when the window reads them.
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        editor->resize(520, 420);
    }

    // Puts a fresh map into the window. The returned reference lives as long as the window keeps
    // this map; resetting or replacing thisWindowMap ends it.
    MapClass& OpenMap(int type = kMapTypeVH3, int xTiles = 30, int yTiles = 20)
    {
        auto map = std::make_unique<MapClass>();
        MapInitSettings init;
        // The tiles start with terrain 1, which later tests rely on when they pick a terrain or
        // undo a change.
        init.defaultTerrainElement = 1;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(map->MapInit(type, xTiles, yTiles, init));
        map->SetScale(5);
        editor->state.thisWindowMap = std::move(map);
        editor->AdjustControlsOnThisWindow(true, true, true);
        return *editor->state.thisWindowMap;
    }
    // Needs an open map. The roof is 40 by 40, so one placed at 0,0 lies under the point 5,5 but
    // not under 300,300.
    RoofCoordinatesClass* AddRoof(int left, int top)
    {
        MapClass& map = *editor->state.thisWindowMap;
        RoofCoordinatesClass roof;
        roof.Left = left;
        roof.Top = top;
        roof.Width = 40;
        roof.Height = 40;
        RoofCoordinatesClass* added = map.Roof.Append(roof);
        // The count is stored apart from the list and does not follow it, so it has to be updated
        // with each change.
        map.RoofCount = map.Roof.Size();
        return added;
    }
    QList<QAction*> Fill(int x, int y)
    {
        // QMenu deletes just the actions it owns itself; the items borrowed from the menu bar
        // survive the clearing.
        menu.clear();
        last = editor->MouseDownConstructCMM(menu, x, y);
        return menu.actions();
    }
    // Runs an entry's action directly, so a test can try one that the current menu would not
    // offer.
    bool Choose(Kind kind, int value) { return editor->ContextualMenuEditingDoMenuAction({ kind, value }); }

    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    ScriptedDialogs dialogs;
    // Declared after the settings, the menu bar and the dialogs, so it is destroyed before them.
    std::unique_ptr<WindowEditor> editor;
    QMenu menu;
    bool last = false;
};

// The entries are compared by pointer: the context menu shows the very actions of the menu bar, so
// their enabled state and captions are shared with it.
TEST_F(WindowEditorContextMenuTest, TheMenuShowsTheMenuBarsOwnEditAndRoofItems)
{
    MapClass& map = OpenMap(kMapTypeVE2);
    RoofCoordinatesClass* roof = AddRoof(0, 0);
    map.Bridge[1].Top = 10;
    map.Bridge[1].Left = 10;
    editor->state.thisWindowRoofsShow = true;
    editor->state.thisMode = 525;
    const QList<QAction*> items = Fill(5, 5);
    EXPECT_TRUE(last);
    EXPECT_EQ(editor->state.thisRoofHighlighted, roof) << "the roof under the pointer is highlighted first";
    // Four Edit items, a separator and three roof and bridge items. The assertion also protects
    // the indexing below.
    ASSERT_EQ(items.size(), 8);
    EXPECT_EQ(items[0], menus.Item(QStringLiteral("EditCut")));
    EXPECT_EQ(items[3], menus.Item(QStringLiteral("EditClear")));
    EXPECT_TRUE(items[4]->isSeparator());
    EXPECT_EQ(items[5], menus.Item(QStringLiteral("MenuVisibilityRoofInfos")));
    EXPECT_EQ(items[6], menus.Item(QStringLiteral("RoofGotoRoof")));
    EXPECT_EQ(items[7], menus.Item(QStringLiteral("RoofGotoBridge")));
    EXPECT_TRUE(items[6]->menu()) << "with its submenu of roofs";

    // Beside every roof the highlight goes, and the Edit commands that need a roof with it.
    const QList<QAction*> beside = Fill(300, 300);
    EXPECT_EQ(editor->state.thisRoofHighlighted, nullptr);
    // The Edit group and its separator are gone, so the former sixth entry now comes first.
    EXPECT_EQ(beside.first(), menus.Item(QStringLiteral("MenuVisibilityRoofInfos")));
}

TEST_F(WindowEditorContextMenuTest, ChoosingAnEntryActsOnItsOwnAction)
{
    OpenMap();
    editor->state.thisMode = 103;
    // Differs from the map's terrain 1, so that the pick below shows as a change.
    editor->state.thisSelectedTerrain = 0;
    editor->Canvas1_ContextualMenu(QPoint(5, 5));
    QMenu* shown = editor->ContextualMenuEditing();
    ASSERT_FALSE(shown->actions().isEmpty());
    QAction* underPointer = shown->actions().last();
    EXPECT_EQ(underPointer->text(), QStringLiteral("001 unknown terrain  (below mouse pointer)"));
    shown->close();
    // Triggered after the menu has closed: the action must carry its own command and not depend on
    // the menu being open.
    underPointer->trigger();
    EXPECT_EQ(editor->state.thisSelectedTerrain, 1);

    // Picks need a map's data; a tool entry presses the palette's button.
    EXPECT_TRUE(Choose(Kind::Elevation, 260));
    EXPECT_EQ(editor->state.thisSelectedElevation, 260);
    int pressed = 0;
    editor->services.pressTool = [&pressed](int tool) { pressed = tool; };
    Choose(Kind::ToolButton, 8);
    EXPECT_EQ(pressed, 8);
    Choose(Kind::Separator, 0);
    editor->state.thisWindowMap.reset();
    // The call still reports true without a map, but the selection stays at 1 instead of becoming
    // 44.
    EXPECT_TRUE(Choose(Kind::Terrain, 44));
    EXPECT_EQ(editor->state.thisSelectedTerrain, 1);
}

TEST_F(WindowEditorContextMenuTest, ATerrainChoiceKeepsTheRecentListAndShowsTheSelection)
{
    OpenMap();
    settings.gDefaultTerrainElement = 0;
    editor->state.thisSelectedTerrain = 0;
    QStringList shown;
    QString field;
    editor->services.showLayersSelectedText = [&shown](const QString& text) { shown << text; };
    editor->services.writeFocussedTerrainField = [&field](const QString& text) { field = text; };
    editor->state.thisMode = 104;
    Choose(Kind::Terrain, 12);
    Choose(Kind::Terrain, 7);
    // Choosing 7 moves the previous selection, 12, to the front of the recent list; the new choice
    // itself is not at the front.
    EXPECT_EQ(editor->state.thisCMMEditingRecentTerrain[0], 12);
    EXPECT_EQ(field, QStringLiteral("7"));
    EXPECT_EQ(shown.last(), QStringLiteral("unknown Terrain: 7"));
    // With this setting off a choice no longer writes to the field, so it keeps 7 although 9 was
    // chosen.
    settings.gTerrainSearchActualAutomatic = false;
    Choose(Kind::Terrain, 9);
    EXPECT_EQ(field, QStringLiteral("7"));
}

TEST_F(WindowEditorContextMenuTest, LosToolsGoThroughThePaletteWhenItIsShown)
{
    OpenMap();
    editor->state.thisMode = 419;
    Choose(Kind::LosTool, 21);
    EXPECT_EQ(editor->state.thisMode, 419) << "no LOS table: refused";
    EXPECT_EQ(dialogs.messages.size(), 1u);

    editor->state.thisWindowLOS = std::make_unique<LosDataClass>();
    Choose(Kind::LosTool, 22);
    // Without the palette the tool number is added to 400, so tool 22 gives mode 422.
    EXPECT_EQ(editor->state.thisMode, 422);

    int pressed = 0;
    // Once the palette counts as visible, the tool is passed on as a button press.
    editor->services.toolsVisible = [] { return true; };
    editor->services.pressTool = [&pressed](int tool) { pressed = tool; };
    Choose(Kind::LosTool, 23);
    EXPECT_EQ(pressed, 23);
}

TEST_F(WindowEditorContextMenuTest, GotoEntriesJumpAndEditEntriesRunTheMenuBarsCommands)
{
    OpenMap();
    AddRoof(0, 0);
    RoofCoordinatesClass* second = AddRoof(800, 600);
    // The value is the zero-based place in the roof list, so 1 means the second roof.
    Choose(Kind::GotoRoof, 1);
    EXPECT_EQ(editor->state.thisRoofHighlighted, second);

    // The submenu that the roof menu shows names each roof; fewer roofs hide the entries past them.
    editor->state.thisMode = 525;
    Fill(5, 5);
    // Skips hidden entries, because surplus ones stay in the submenu and are merely made
    // invisible.
    const auto captions = [this] {
        QStringList shown;
        for (QAction* entry : menus.Menu(QStringLiteral("RoofGotoRoof"))->actions())
            if (entry->isVisible())
                shown << entry->text();
        return shown;
    };
    EXPECT_EQ(captions(), QStringList({ "Roof  #0", "Roof  #1" }));
    editor->state.thisWindowMap->Roof.Clear();
    editor->state.thisWindowMap->RoofCount = 0;
    editor->AdjustGotoRoofMenuItems();
    EXPECT_EQ(captions(), QStringList({ "no roofs defined" }));

    // The Edit entries run the menu bar's commands: Undo takes the snapshot back.
    MapClass& map = *editor->state.thisWindowMap;
    ASSERT_TRUE(map.UndoSynchronize());
    // The snapshot alone is not enough of a setup; the window keeps its own flag for loaded undo
    // data.
    editor->state.thisUndoTotalDataLoaded = true;
    map.MapData.Data[0].TerrainElements[0] = 9;
    Choose(Kind::EditCommand, CanvasMenuAction::Undo);
    EXPECT_EQ(map.MapData.Data[0].TerrainElements[0], 1);
}

TEST_F(WindowEditorContextMenuTest, TheEyedropperPicksWithoutAMenuAndAPointBesideTheMapPicksNothing)
{
    // A small map, so that the point 200,5 falls outside it.
    MapClass& map = OpenMap(kMapTypeVH3, 4, 3);
    settings.gCMMUseEyedropperInsteadOfMenu = true;
    map.MapData.Data[0].Elevations[0] = 42;
    editor->state.thisMode = 313;
    EXPECT_TRUE(Fill(5, 5).isEmpty());
    EXPECT_FALSE(last);
    EXPECT_EQ(editor->state.thisSelectedElevation, 42);
    // The first tile gets a new value so that a wrong pick would show: a point pulled back to that
    // tile would select 43.
    map.MapData.Data[0].Elevations[0] = 43;
    Fill(200, 5);
    EXPECT_EQ(editor->state.thisSelectedElevation, 42) << "beside the map nothing is picked";
}

TEST_F(WindowEditorContextMenuTest, ARightClickOnTheCanvasOpensTheMenu)
{
    OpenMap();
    editor->show();
    editor->state.thisMode = 419;
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), editor->Canvas()->mapToGlobal(QPoint(10, 10)));
    // sendEvent delivers the event before it returns, so the menu can be examined right away.
    QApplication::sendEvent(editor->Canvas(), &event);
    QMenu* shown = editor->ContextualMenuEditing();
    EXPECT_TRUE(shown->isVisible());
    ASSERT_FALSE(shown->actions().isEmpty());
    EXPECT_EQ(shown->actions().first()->text(), QStringLiteral("select LOS tile-tool"));
    shown->close();
}

// A terrain pencil's menu without recent terrains starts with a separator and, with the selected terrain
// the default one, has two in a row: both are drawn, not folded away.
TEST_F(WindowEditorContextMenuTest, TheShownMenuKeepsALeadingAndADoubledSeparator)
{
    OpenMap();
    editor->show();
    editor->state.thisMode = kModeTerrain + 3;
    editor->state.thisCMMEditingRecentTerrain.fill(-1);
    editor->state.thisSelectedTerrain = -1;
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), editor->Canvas()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(editor->Canvas(), &event);
    QMenu* shown = editor->ContextualMenuEditing();
    ASSERT_TRUE(shown->isVisible());
    const QList<QAction*> items = shown->actions();
    ASSERT_GE(items.size(), 4);
    ASSERT_TRUE(items[0]->isSeparator());
    ASSERT_FALSE(items[1]->isSeparator());
    ASSERT_TRUE(items[2]->isSeparator());
    ASSERT_TRUE(items[3]->isSeparator());
    // By default QMenu folds away leading and doubled separators. A folded one takes up no height,
    // so the height shows whether it is really drawn.
    for (int index : { 0, 2, 3 })
        EXPECT_GT(shown->actionGeometry(items[index]).height(), 0) << "separator " << index;
    EXPECT_GT(shown->actionGeometry(items[3]).top(), shown->actionGeometry(items[2]).top());
    shown->close();
}

} // namespace

namespace {

TEST_F(WindowEditorContextMenuTest, TheUsedTerrainScanCountsTreeElementsAndRefillsTheTable)
{
    TerrainElementListClass table;
    TerrainElementClass wood;
    wood.ClassNumber = 0;
    wood.IsTree = true;
    table.AppendRegular(wood);
    int refills = 0;
    editor->services.refillTerrainTable = [&refills] { ++refills; };
    editor->HighlightUsedTerrainsInWindowTerrain(table, {});
    EXPECT_EQ(refills, 0) << "no map: nothing changes";

    MapClass& map = OpenMap(kMapTypeVH3, 2, 2);
    // Fills the 2 by 2 map with the tree element 0; the last tile is then overwritten with 45.
    for (ElevationTileClass& tile : map.MapData.Data)
        tile.TerrainElements.fill(0);
    map.MapData.Data[3].TerrainElements.fill(45); // a value the file lacks: added, counted as no tree
    editor->HighlightUsedTerrainsInWindowTerrain(table, {});
    // Three of the four tiles still hold the tree element, with 16 elements counted in each: 3 *
    // 16 = 48.
    EXPECT_EQ(map.TreeCount, 48);
    EXPECT_EQ(refills, 1);
    EXPECT_TRUE(table.At(0).Used);
    // The table began with one element, and the unknown value 45 became the second.
    EXPECT_EQ(table.ListAllCount(), 2);
}

} // namespace
