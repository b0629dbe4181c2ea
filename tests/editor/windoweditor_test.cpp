/*
 * Exercises a window editor through its menu commands, shortcuts, map controls and close handling,
 * both without a map and on small 6 x 6 maps. The fixture holds the settings, menu bar, scripted
 * dialogs and one editor that is built on first use, so a test that needs special start settings
 * must write them before it first touches the editor. Tests then change the window state or the
 * map directly, issue commands by item name, and read back state, check marks, captions and
 * recorded questions. Asking whether an item is enabled refreshes the menus from the current
 * state; reading a check mark or running a command does not. The editor holds the open map, so
 * references to an earlier map end when the next one is opened.
 */
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/canvas/canvas1.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

#include <memory>

// Qt's own key simulation: a key press offered as a shortcut, as the window system would deliver it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
    const QString& text = QString(), bool autorep = false, ushort count = 1);

namespace {

// The order of the members matters: settings comes before palettes, which is built from it, and
// editor comes last so that it is destroyed first, while the settings and menus it was given still
// exist.
class WindowEditorTest : public ::testing::Test {
protected:
    // Fills in the defaults but builds no editor, which leaves each test free to change single
    // settings before the window reads them.
    WindowEditorTest() { settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0")); }

    // Builds the editor on the first call and returns the same one afterwards. Settings that the
    // constructor reads must therefore be in place before that call; OpenMap, Enabled, Run and
    // Control all come through here and count as a first use too.
    WindowEditor& Editor()
    {
        if (!editor) {
            editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        }
        return *editor;
    }

    // Opens a map of `type` and scale 5 (or 8) in the editor, 6 x 6 tiles, unchanged.
    MapClass& OpenMap(int type, int scale = 5)
    {
        // The map is set up completely, scale included, before the editor gets it, so the window
        // adjusts itself once to the final sizes.
        auto map = std::make_unique<MapClass>();
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so does
        // not compile in a function that returns a reference.
        EXPECT_TRUE(map->MapInit(type, 6, 6, MapInitSettingsFrom(settings)));
        if (scale != 5)
            map->SetScale(scale);
        // This gives up the editor's previous map. A reference returned by an earlier OpenMap call
        // must not be used after this point.
        Editor().state.thisWindowMap = std::move(map);
        // State assigned from outside does not reach the window by itself; these two calls bring
        // the popup menus and the other controls in line with the new map.
        Editor().AdjustPopupMenusOnThisWindow();
        Editor().AdjustControlsOnThisWindow(true, true, true);
        return *Editor().state.thisWindowMap;
    }

    // Answers from the state as it is now, because it refreshes the enabling first. Tests can thus
    // write to the state or the map and ask again at once. A negative index means a plain item;
    // zero and up picks one entry of an indexed item.
    bool Enabled(const char* name, int index = -1)
    {
        // Called for its side effect: without it editor.get() on the next line would be null in a
        // test that has not used the editor yet.
        Editor();
        menus.RefreshEnabling(editor.get());
        return index < 0 ? menus.IsEnabled(QString::fromLatin1(name))
                         : menus.IsEnabled(QString::fromLatin1(name), index);
    }

    // Goes straight to the handler and does not look at whether the item is enabled, so commands
    // can be tried in states where the menu would not offer them.
    void Run(const char* name, int index = -1) { Editor().RunMenuHandler(QString::fromLatin1(name), index); }
    // Reads the mark as it stands, without a refresh. A mark that follows a setting changed by
    // hand shows up only after a call to Enabled.
    bool Checked(const char* name) const { return menus.IsChecked(QString::fromLatin1(name)); }

    // Gives null when no child has both this name and this type, so the name and the type must
    // match the control in the window.
    template <typename T> T* Control(const char* name) { return Editor().findChild<T*>(QString::fromLatin1(name)); }

    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    ScriptedDialogs dialogs;
    std::unique_ptr<WindowEditor> editor;
};

} // namespace

// The settings get values that are easy to recognise, such as 7 and 42, before the editor exists.
// Finding them in the state afterwards shows that they came from the settings and not from fixed
// start values.
TEST_F(WindowEditorTest, OpensWithNoMapAndTheStartState)
{
    settings.gDefaultElevation = 7;
    settings.gDefaultTerrainElement = 42;
    settings.gShowRectsOrPolygons = 2;
    settings.gFloodFillColorScanQuality = 3;
    // Also set before the editor is built: the mark has to survive the construction, and roof
    // numbering is expected to start switched on with it.
    menus.SetChecked(QStringLiteral("RoofIndexShow"), true);
    const WindowEditorState& s = Editor().state;

    EXPECT_EQ(Editor().windowTitle(), QStringLiteral("Editing[*]"));
    EXPECT_EQ(s.thisWindowMap, nullptr);
    EXPECT_EQ(s.thisMode, 100);
    EXPECT_EQ(s.thisGrid, 0);
    EXPECT_FALSE(s.thisGridNumbering);
    EXPECT_TRUE(s.thisTerrainBorderOn);
    EXPECT_TRUE(s.thisToolsOn);
    EXPECT_EQ(s.thisCoordinatesOn, settings.gPreferedShowCoordinates);
    EXPECT_EQ(s.thisSelectedElevation, 7);
    EXPECT_EQ(s.thisSelectedTerrain, 42);
    EXPECT_EQ(s.thisSelectedPenSize, 1);
    EXPECT_EQ(s.thisFloodFillScanQuality, 3);
    EXPECT_EQ(s.thisFloodFillScanQualityAmount, (std::array<int, 5> { 0, 100, 25, 16, 9 }));
    EXPECT_EQ(s.thisTileHighlighted, -1);
    EXPECT_EQ(s.thisDeployHighlighted, -1);
    EXPECT_EQ(s.thisCutOutX0, -1);
    EXPECT_EQ(s.thisCutOutPolygonSelectedIdx, -1);
    // Looks at a high index, so that an initialisation reaching just the first entries would be
    // noticed.
    EXPECT_EQ(s.thisCutOutPolygonX[11], -1);
    EXPECT_EQ(s.thisCMMEditingRecentTerrain[10], -1);
    EXPECT_TRUE(s.thisRoofNumbering);
    EXPECT_FALSE(s.thisWindowRoofsShow);

    // The first entry spells out the pair type and the others convert to it. The outline setting
    // of 2 shows up here as the check on ShowRectanglesAndPolygons, with ShowRectanglesOnly
    // unchecked.
    for (auto [name, checked] : { std::pair { "MenuVisibilityGridNone", true }, { "MenuVisibilityGrid40", false },
             { "MenuVisibilityNumbersOff", true }, { "MenuVisibilityNumbersOn", false },
             { "MenuVisibilityBordersOn", true }, { "MenuVisibilityBordersOff", false }, { "RoofIndexShow", true },
             { "RoofIndexHide", false }, { "ShowRectanglesAndPolygons", true }, { "ShowRectanglesOnly", false },
             { "LayersBGMShow", settings.gLayerActiveBGM } })
        EXPECT_EQ(Checked(name), checked) << name;

    // No map: the scroll bars have nothing to scroll.
    EXPECT_EQ(Control<QScrollBar>("ScrollBarHorizontal")->maximum(), 0);
    // Searched as plain QObject because the names belong to controls of different classes; just
    // their existence matters here.
    for (const char* control : { "Canvas1", "ScrollBarVertical", "EditFieldMapName", "PopupMenuMudOrSnow",
             "PopupMenuNameColor", "ContextualMenuEditing" })
        EXPECT_NE(Editor().findChild<QObject*>(QString::fromLatin1(control)), nullptr) << control;
}

// With 7 in the setting, none of the three outline items may fall back to being checked. The value
// has to be written before the editor is built.
TEST_F(WindowEditorTest, RoofOutlineValueOutsideItsRangeChecksNoOutlineItem)
{
    settings.gShowRectsOrPolygons = 7;
    Editor();
    for (const char* name : { "ShowRectanglesOnly", "ShowPolygonsOnly", "ShowRectanglesAndPolygons" })
        EXPECT_FALSE(Checked(name)) << name;
}

// The grid item "None" is expected to be enabled without a map as well, next to the two items in
// the test's name.
TEST_F(WindowEditorTest, WithoutAMapOnlyCloseAndRectanglesOnlyAreEnabled)
{
    for (const char* name : { "MenuFileSave", "MenuFileSaveAs", "MenuFileGenerateLOS", "ImportImportBGMFile",
             "ImportImportBridgesAZP", "ExportExportTXTFile", "GenerateOVMfromBGM", "EditFindFirst", "EditUndo",
             "EditCut", "LayersBGMShow", "RoofRoofs", "ShowPolygonsOnly", "ActionsData", "ActionsScale",
             "MenuVisibilityGrid40", "MenuVisibilityBordersOn" })
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_FALSE(Enabled("RoofGotoRoof0", 0));
    EXPECT_FALSE(Enabled("ExportInteriorBGMpict", 1));
    // The mines exports enable themselves wherever they are bound, yet without a map there is no overview.
    menus.AddApplicationHandler(QStringLiteral("ExportMinesOVMPict"), [](int) { return false; });
    EXPECT_FALSE(Enabled("ExportMinesOVMPict", 3));
    for (const char* name : { "MenuFileClose", "ShowRectanglesOnly", "MenuVisibilityGridNone", "MenuFileOpen" }) {
        if (std::string(name) == "MenuFileOpen")
            continue; // the application binds it; no application in this test
        EXPECT_TRUE(Enabled(name)) << name;
    }
    // The Layers check marks show the settings all the same.
    settings.gLayerActiveShadows = true;
    // Called for the refresh it does, so the result is dropped. The setting was changed by hand,
    // and Checked alone would still show the old mark.
    Enabled("LayersShadowShow");
    EXPECT_TRUE(Checked("LayersShadowShow"));
}

// Goes through two map types in turn, then adds a roof step by step. The expectations separate
// what depends on the map type from what depends on the parts present.
TEST_F(WindowEditorTest, EnablingFollowsTheMapTypeAndItsParts)
{
    MapClass& ve2 = OpenMap(kMapTypeVE2);
    ve2.Bridge[1].Top = ve2.Bridge[1].Left = 0; // only the repaired bridge is defined
    struct Case {
        const char* name;
        int index;
        bool enabled;
    };
    // Showing a bridge goes by the map type, so both bridge items are on although just entry 1 is
    // defined. Going to a bridge needs the definition: index 0 is off and index 1 is on. Save is
    // off because nothing has changed, while Save As needs no change.
    for (auto [name, index, enabled] :
        { Case { "RoofBridgeBlown", -1, true }, { "RoofBridgeRepaired", -1, true }, { "RoofGirderBlown", -1, false },
            { "ShowPolygonsOnly", -1, false }, { "ExportExportBridgFile", -1, false },
            { "RoofGotoBridgeBlownRepaired", 0, false }, { "RoofGotoBridgeBlownRepaired", 1, true },
            { "MenuVisibilityBridgeInfos", -1, true }, { "ImportImportBridgFile", -1, true },
            { "ImportImportBridgesAZP", -1, false }, { "ActionsSetScale8DataOnly", -1, false },
            { "ActionsSetScale5DataOnly", -1, true }, { "MenuFileSave", -1, false }, { "MenuFileSaveAs", -1, true },
            { "ExportExportTXTFile", -1, true }, { "ExportExportLOSFile", -1, false }, { "LayersBGMShow", -1, false },
            { "RoofInteriors", -1, false }, { "MenuVisibilityGrid10", -1, true }, { "EditFindFirst", -1, true } })
        EXPECT_EQ(Enabled(name, index), enabled) << "VE2 " << name << " " << index;
    EXPECT_TRUE(Checked("ActionsSetScale5DataOnly"));

    // From here on ve2 refers to a map the editor has given up and must not be used.
    OpenMap(kMapTypeVH3, 8);
    // Pictures go into slots 0 and 3 and the slots between stay empty. In the table below
    // LayersBGMShow and LayersTrunksShow are therefore on, while LayersAddedIntShow and
    // LayersShadowShow stay off.
    Editor().state.thisWindowLayer[0] = QImage(10, 10, QImage::Format_RGB888);
    Editor().state.thisWindowLayer[3] = QImage(10, 10, QImage::Format_ARGB32);
    for (auto [name, index, enabled] : { Case { "RoofBridgeBlown", -1, false }, { "RoofGirderBlown", -1, false },
             { "MenuVisibilityBridgeInfos", -1, false }, { "ImportImportBridgesAZP", -1, true },
             { "ImportImportBridgFile", -1, false }, { "ShowPolygonsOnly", -1, true },
             { "ActionsSetScale8DataOnly", -1, true }, { "LayersBGMShow", -1, true },
             { "LayersAddedIntShow", -1, false }, { "LayersShadowShow", -1, false }, { "LayersTrunksShow", -1, true },
             { "ExportExportCombinedBGM", -1, true }, { "ExportExportCombinedPicture", -1, false },
             { "BGMactionsAdjustSize", -1, true }, { "AddAddShadowPicture", -1, true },
             { "ExportTreeImagesBGMpict", 1, true }, { "ExportGirderUndamagedPict", 0, false } })
        EXPECT_EQ(Enabled(name, index), enabled) << "VH3 " << name << " " << index;
    EXPECT_TRUE(Checked("ActionsSetScale8DataOnly"));
    EXPECT_FALSE(Checked("ActionsSetScale5DataOnly"));

    // A roof list whose count was never set offers the roof actions, but nothing that goes by roof number.
    MapClass& vh3 = *Editor().state.thisWindowMap;
    EXPECT_FALSE(Enabled("RoofActionsClearAllRoofs"));
    // Append makes the list one entry long but leaves RoofCount alone. The checks that follow show
    // which items go by the list and which by the count.
    vh3.Roof.Append(RoofCoordinatesClass {});
    EXPECT_TRUE(Enabled("RoofActionsClearAllRoofs"));
    // Index 7 is enabled with a single roof in the list, so the index of this item is not held
    // against the number of roofs.
    EXPECT_TRUE(Enabled("ExportInteriorBGMpict", 7));
    EXPECT_FALSE(Enabled("ExportExportRoofFile"));
    EXPECT_FALSE(Enabled("UpdateUpdateRoofBGMOnly"));
    EXPECT_FALSE(Enabled("RoofGotoRoof0", 0));
    // With the count in step with the list, the three items that were off a moment ago come on.
    vh3.RoofCount = 1;
    EXPECT_TRUE(Enabled("ExportExportRoofFile"));
    EXPECT_TRUE(Enabled("UpdateUpdateRoofBGMOnly"));
    EXPECT_TRUE(Enabled("RoofGotoRoof0", 0));
}

// Covers enabling that depends on the window's mode and on unsaved changes rather than on the type
// of map.
TEST_F(WindowEditorTest, EnablingFollowsTheEditModeAndChanges)
{
    MapClass& map = OpenMap(kMapTypeVH3);
    struct Case {
        int mode;
        bool find;
    };
    // The values sit on both sides of the limits: 99 is off and 100 on, 399 is on and 400 off. Two
    // higher modes, 419 and 525, must stay off as well.
    for (auto [mode, find] :
        { Case { 99, false }, { 100, true }, { 399, true }, { 400, false }, { 419, false }, { 525, false } }) {
        Editor().state.thisMode = mode;
        EXPECT_EQ(Enabled("EditFindFirst"), find) << mode;
        EXPECT_EQ(Enabled("EditFindNext"), find) << mode;
    }

    // A complete rectangle cut-out in roof mode with roofs shown can become a roof.
    WindowEditorState& s = Editor().state;
    s.thisMode = 527;
    // The corners start at -1, meaning no cut-out, so all four have to be set. The roofs are still
    // hidden, which by itself keeps EditDefineRoof off until thisWindowRoofsShow is set.
    s.thisCutOutX0 = 5, s.thisCutOutY0 = 5, s.thisCutOutX1 = 20, s.thisCutOutY1 = 30;
    EXPECT_FALSE(Enabled("EditDefineRoof"));
    s.thisWindowRoofsShow = true;
    EXPECT_TRUE(Enabled("EditDefineRoof"));
    s.thisUndoTotalDataLoaded = true;
    EXPECT_TRUE(Enabled("EditUndo"));

    // Save needs a change: any one of the nine flags, or else changed meta comments.
    EXPECT_FALSE(Enabled("MenuFileSave"));
    // Walks the flags through pointers to members, so a new change flag needs one more entry here.
    for (bool MapClass::*flag : { &MapClass::ChangedBGM, &MapClass::ChangedData, &MapClass::ChangedRoof,
             &MapClass::ChangedLos, &MapClass::ChangedMMM, &MapClass::ChangedOVM, &MapClass::ChangedBridg,
             &MapClass::ChangedShadow, &MapClass::ChangedTrunk }) {
        map.*flag = true;
        EXPECT_TRUE(Enabled("MenuFileSave"));
        // Taken back before the next round, so that each flag has to enable Save alone. The check
        // for a disabled Save further down relies on this too.
        map.*flag = false;
    }
    // Stands in for the meta comments and starts out as changed. With the nine flags off again, it
    // is the one thing that can enable Save.
    struct Mark : MapMetaCommentsMark {
        bool changed = true;
        bool IsChanged() const override { return changed; }
        void MarkChanged(bool value) override { changed = value; }
    } comments;
    map.SetMetaCommentsMark(&comments);
    EXPECT_TRUE(Enabled("MenuFileSave"));
    comments.changed = false;
    EXPECT_FALSE(Enabled("MenuFileSave"));
    // The map lives on in the editor after this function returns, while comments is a local
    // object. Without this line the map would keep a pointer to a destroyed mark.
    map.SetMetaCommentsMark(nullptr);
}

// Sends real shortcut events instead of using Run, because Run skips the enabling that is under
// test here.
TEST_F(WindowEditorTest, DisabledCommandsNeverRunFromTheirShortcut)
{
    Editor().show();
    // Qt matches a window's shortcuts against the active window, so the editor has to be shown and
    // activated, and the events for that handled, before a key is sent.
    QApplication::setActiveWindow(&Editor());
    QApplication::processEvents();
    // A fatal check on purpose: with an inactive window the key press would do nothing, and the
    // first expectation below would hold for the wrong reason.
    ASSERT_EQ(QApplication::activeWindow(), &Editor());
    auto press = [this](int key) {
        // Qt's ControlModifier is the Command key on macOS and Ctrl on other systems.
        qt_sendShortcutOverrideEvent(&Editor(), 0, key, Qt::ControlModifier);
        QApplication::processEvents();
    };

    // "Bridge blown" (Cmd+1) needs a map; the last menu showed it enabled, but the state says otherwise now.
    menus.Item(QStringLiteral("RoofBridgeBlown"))->setEnabled(true);
    press(Qt::Key_1);
    EXPECT_FALSE(Editor().state.thisWindowBridgeShow[0]);

    // The same key now works. This also proves that the first press had no effect because of the
    // missing map and not because the key never arrived.
    OpenMap(kMapTypeVE2);
    press(Qt::Key_1);
    EXPECT_TRUE(Editor().state.thisWindowBridgeShow[0]);
    EXPECT_TRUE(Checked("RoofBridgeBlown"));
}

// Checks both directions: map values appear in the controls without marking the map as changed,
// and edits in the controls reach the map and mark it.
TEST_F(WindowEditorTest, MapControlsWriteBackOnlyRealChanges)
{
    MapClass& map = OpenMap(kMapTypeVH3);
    map.MapName = QByteArrayLiteral("Hill");
    map.MapMudOrSnow = 9; // outside the list
    map.MapNameColor = 2;
    // The map was written to directly, so the controls have to be told to read it again.
    Editor().AdjustPopupMenusOnThisWindow();
    auto* name = Control<QLineEdit>("EditFieldMapName");
    auto* weather = Control<QComboBox>("PopupMenuMudOrSnow");
    auto* color = Control<QComboBox>("PopupMenuNameColor");
    EXPECT_EQ(name->text(), QStringLiteral("Hill"));
    EXPECT_EQ(name->cursorPosition(), 0) << "a long name shows its start";
    // 9 has no entry in the list, so the box shows no selection. If that -1 were written back, the
    // map's own value would be lost just by displaying it.
    EXPECT_EQ(weather->currentIndex(), -1);
    EXPECT_EQ(color->currentIndex(), 2);
    EXPECT_EQ(map.MapMudOrSnow, 9); // showing no selection wrote nothing back
    EXPECT_FALSE(map.ChangedData);

    name->setText(QStringLiteral("HILL")); // only the case of the letters differs
    EXPECT_EQ(map.MapName, QByteArrayLiteral("HILL"));
    EXPECT_TRUE(map.ChangedData);
    EXPECT_TRUE(Editor().isWindowModified());

    // Cleared so that the next check sees what the colour box does and not what is left from the
    // name.
    map.ChangedData = false;
    // Entry 2 is already selected, so this is not a change and must leave the map unmarked.
    color->setCurrentIndex(2);
    EXPECT_FALSE(map.ChangedData);
    weather->setCurrentIndex(3);
    EXPECT_EQ(map.MapMudOrSnow, 3);
    EXPECT_TRUE(map.ChangedData);

    OpenMap(kMapTypeVE2);
    // The controls belong to the window and outlive the change of map, so the pointers are still
    // good. isHidden is asked because the window is never shown in this test: isVisible would be
    // false for any control here, hidden or not.
    EXPECT_TRUE(name->isHidden());
    EXPECT_TRUE(weather->isHidden());
}

// First answers No, then Yes, to the same close request on the same changed map.
TEST_F(WindowEditorTest, ClosingWithUnsavedChangesAsksAndCancelKeepsEverything)
{
    Editor().show();
    MapClass& map = OpenMap(kMapTypeVH3);
    map.ChangedRoof = true;
    Editor().setWindowModified(true);

    dialogs.answers = { false };
    // close() returns false when the window turns the request down. The window, the change flag
    // and the modified mark must then be as they were.
    EXPECT_FALSE(Editor().close());
    EXPECT_TRUE(Editor().isVisible());
    EXPECT_TRUE(map.ChangedRoof);
    EXPECT_TRUE(Editor().isWindowModified());
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0],
        QStringLiteral("You are about to close the window without saving your changes. "
                       "All changes will be lost. Continue?"));

    // While the program is quitting the question has a different wording, which the last line of
    // this test looks for. The answer Yes then drops the changes by clearing the flags.
    settings.gAppIsQuitting = true;
    dialogs.answers = { true };
    EXPECT_TRUE(Editor().close());
    EXPECT_FALSE(map.ChangedRoof);
    EXPECT_FALSE(Editor().isWindowModified());
    // The recorded questions pile up over the whole test, so index 1 is the question of the second
    // attempt.
    EXPECT_TRUE(dialogs.questions[1].startsWith(QStringLiteral("You are about to quit the program")));
}

// Closes once without a map and once with an unchanged map; an opened map alone must not count as
// unsaved work.
TEST_F(WindowEditorTest, ClosingWithoutChangesAsksNothing)
{
    Editor().show();
    EXPECT_TRUE(Editor().close());
    OpenMap(kMapTypeVH3);
    // The first close hid the window, so it is shown again before the second one.
    Editor().show();
    EXPECT_TRUE(Editor().close());
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(WindowEditorTest, GridCommandsUseTheMapsSizesAndKeepOneCheck)
{
    struct Case {
        int scale;
        const char* item;
        int grid;
    };
    // Grid sizes grow with the scale by 8/5: 10 becomes 16, 40 becomes 64 and 120 becomes 192. The
    // item names keep the numbers of scale 5.
    for (auto [scale, item, grid] : { Case { 5, "MenuVisibilityGrid10", 10 }, { 5, "MenuVisibilityGrid40", 40 },
             { 5, "MenuVisibilityGrid120", 120 }, { 8, "MenuVisibilityGrid10", 16 }, { 8, "MenuVisibilityGrid40", 64 },
             { 8, "MenuVisibilityGrid120", 192 } }) {
        OpenMap(kMapTypeVH3, scale);
        Run(item);
        EXPECT_EQ(Editor().state.thisGrid, grid) << item << " at scale " << scale;
        EXPECT_TRUE(Checked(item));
        EXPECT_FALSE(Checked("MenuVisibilityGridNone"));
        // One editor serves all the cases, so the grid is switched off again to start each case
        // from the same state.
        Run("MenuVisibilityGridNone");
    }
    // With the grid switched off behind the menu's back, "None" changes nothing, not even the check marks.
    OpenMap(kMapTypeVH3);
    Run("MenuVisibilityGrid40");
    Editor().state.thisGrid = 0;
    Run("MenuVisibilityGridNone");
    EXPECT_TRUE(Checked("MenuVisibilityGrid40"));
    EXPECT_FALSE(Checked("MenuVisibilityGridNone"));
}

// The grid has to cover the same number of elements after a change of scale. An element is 10 wide
// at scale 5 and 16 at scale 8, so a grid of 40 is 4 elements and becomes 4 x 16 = 64.
TEST_F(WindowEditorTest, ScaleCommandKeepsTheGridInElementsAndRelabelsTheGridItems)
{
    OpenMap(kMapTypeVH3);
    Run("MenuVisibilityGrid40");
    Run("ActionsSetScale8DataOnly");
    EXPECT_EQ(Editor().state.thisGrid, 64);
    EXPECT_EQ(Editor().state.thisWindowMap->MapColorDepth, 24);
    EXPECT_EQ(menus.Caption(QStringLiteral("MenuVisibilityGrid40")), QStringLiteral("Tiles 64x64"));
    EXPECT_EQ(menus.Caption(QStringLiteral("MenuVisibilityGrid120")), QStringLiteral("Deployment 192x192"));

    // With a background, "with BGM and Roofs" needs the picture scaling: without it nothing is cut or changed.
    const QImage background(20, 10, QImage::Format_RGB32);
    Editor().state.thisWindowLayer[0] = background;
    Run("ActionsSetScale5WithBGMRoofs");
    // Still 16, the width at scale 8: the command leaves the map's data alone when it cannot scale
    // the picture, so that the two never disagree.
    EXPECT_EQ(Editor().state.thisWindowMap->MapWidthOfElement, 16);
    EXPECT_EQ(Editor().state.thisWindowLayer[0], background);
    // The data-only command does not need the picture scaling and goes through with a background
    // loaded. The grid returns from 64 to 40.
    Run("ActionsSetScale5DataOnly");
    EXPECT_EQ(Editor().state.thisWindowMap->MapWidthOfElement, 10);
    EXPECT_EQ(Editor().state.thisGrid, 40);
}

TEST_F(WindowEditorTest, BackgroundAndAddedInteriorLayersExcludeEachOther)
{
    settings.gLayerActiveBGM = true;
    settings.gLayerActiveAddedInterior = false;
    Editor();
    // No map is open, so the menu would not offer this item; Run calls the handler all the same.
    // The handler itself has to clear the other layer's check mark, as Checked does not refresh.
    Run("LayersAddedIntShow");
    EXPECT_TRUE(settings.gLayerActiveAddedInterior);
    EXPECT_FALSE(settings.gLayerActiveBGM);
    EXPECT_FALSE(Checked("LayersBGMShow"));
    Run("LayersBGMShow");
    EXPECT_TRUE(settings.gLayerActiveBGM);
    EXPECT_FALSE(settings.gLayerActiveAddedInterior);
    EXPECT_FALSE(Checked("LayersAddedIntShow"));
}

TEST_F(WindowEditorTest, RoofDisplayCommandsFollowTheirTable)
{
    struct Case {
        bool roofs, interiors;
        const char* command;
        bool roofsAfter, interiorsAfter;
    };
    OpenMap(kMapTypeVH3);
    WindowEditorState& s = Editor().state;
    // Each row gives the state before, the command and the state after. RoofRoofs shows roofs
    // alone, or hides them if they were already alone: both on becomes roofs only. RoofInteriors
    // does the same for interiors. RoofRoofsOverInteriors switches both on, or both off if both
    // were on.
    for (auto [roofs, interiors, command, roofsAfter, interiorsAfter] :
        { Case { false, false, "RoofRoofs", true, false }, { true, false, "RoofRoofs", false, false },
            { false, true, "RoofRoofs", true, false }, { true, true, "RoofRoofs", true, false },
            { false, false, "RoofInteriors", false, true }, { true, true, "RoofInteriors", false, true },
            { false, true, "RoofInteriors", false, false }, { true, false, "RoofRoofsOverInteriors", true, true },
            { true, true, "RoofRoofsOverInteriors", false, false } }) {
        s.thisWindowRoofsShow = roofs;
        s.thisWindowInteriorsShow = interiors;
        Run(command);
        EXPECT_EQ(s.thisWindowRoofsShow, roofsAfter) << command << " from " << roofs << interiors;
        EXPECT_EQ(s.thisWindowInteriorsShow, interiorsAfter) << command << " from " << roofs << interiors;
    }

    // In a roof mode the targets exclude each other, and showing a bridge switches to bridge editing.
    s.thisMode = 525;
    s.thisWindowRoofsShow = true;
    Run("RoofBridgeBlown");
    EXPECT_EQ(s.thisMode, 526);
    EXPECT_FALSE(s.thisWindowRoofsShow);
    EXPECT_TRUE(Checked("RoofBridgeBlown"));
    EXPECT_FALSE(Checked("RoofRoofs"));
    EXPECT_EQ(menus.Caption(QStringLiteral("EditCopy")), QStringLiteral("Copy 'blown bridge'"));
    // The mode stays at 526, but the Cut caption now names the girder, so the captions follow what
    // was shown last and not the mode alone.
    Run("RoofGirderUntouched");
    EXPECT_EQ(s.thisMode, 526); // girders never change the mode
    EXPECT_EQ(menus.Caption(QStringLiteral("EditCut")), QStringLiteral("Cut 'undamaged girder'"));
}

// The undo step may be dropped only once the user has agreed. Each command is tried with the
// answer No, one of them again with Yes, and finally two without roofs.
TEST_F(WindowEditorTest, RoofQuestionsAnsweredNoKeepTheUndoStep)
{
    MapClass& map = OpenMap(kMapTypeVH3);
    WindowEditorState& s = Editor().state;
    const char* const asking[]
        = { "RoofActionsClearAllOutside", "RoofActionsClipOverBorderAndClearAllOutside", "RoofGraphicsCopyExt2Int" };
    for (int i = 0; i < 3; ++i)
        map.Roof.Append(RoofCoordinatesClass {});
    // Append does not count, so the count is set by hand; without it the commands would find no
    // roofs and ask nothing.
    map.RoofCount = 3;

    QStringList operations;
    // Replaces the roof service with one that notes the name of the operation and reports success.
    // It holds a reference to the local list, so it may be called only while this test runs.
    Editor().services.roofOperation = [&](const QString& operation) {
        operations << operation;
        return true;
    };
    for (const char* command : asking) {
        s.thisUndoTotalDataLoaded = true;
        dialogs.answers = { false };
        // Questions pile up across the commands, so the number before the call is kept to show
        // that exactly one was added.
        const size_t asked = dialogs.questions.size();
        Run(command);
        EXPECT_EQ(dialogs.questions.size(), asked + 1) << command;
        EXPECT_TRUE(s.thisUndoTotalDataLoaded) << command;
        EXPECT_FALSE(map.ChangedRoof) << command;
    }
    EXPECT_TRUE(operations.isEmpty());
    // Clearing all roofs is the editor's own: answered No, it keeps the roofs and the undo step.
    s.thisUndoTotalDataLoaded = true;
    dialogs.answers = { false };
    Run("RoofActionsClearAllRoofs");
    EXPECT_EQ(dialogs.questions.back(), QStringLiteral("Are you sure to delete all roof entries?"));
    EXPECT_TRUE(s.thisUndoTotalDataLoaded);
    EXPECT_EQ(map.Roof.Size(), 3);
    EXPECT_FALSE(map.ChangedRoof);

    dialogs.answers = { true };
    Run("RoofActionsClearAllOutside");
    // With Yes the order shows in the results: the undo step is gone, the operation ran once and
    // the map is marked as changed.
    EXPECT_FALSE(s.thisUndoTotalDataLoaded);
    EXPECT_EQ(operations, QStringList { QStringLiteral("DeleteAllRoofsOutsideMap") });
    EXPECT_TRUE(map.ChangedRoof);

    // Without roofs nothing is asked and the undo step stays.
    map.RoofCount = 0;
    // The list still holds three roofs here. The commands go by RoofCount, so a count of zero is
    // enough to make them do nothing.
    s.thisUndoTotalDataLoaded = true;
    const size_t asked = dialogs.questions.size();
    Run("RoofActionsClearAllOutside");
    Run("RoofGraphicsExchange");
    EXPECT_EQ(dialogs.questions.size(), asked);
    EXPECT_TRUE(s.thisUndoTotalDataLoaded);
}

TEST_F(WindowEditorTest, EveryBoundItemNameHasAnItemAndAHandler)
{
    const QStringList& names = WindowEditor::BoundItemNames();
    // Pins the length of the list, so adding or removing a bound item means changing this number
    // as well.
    EXPECT_EQ(names.size(), 93);
    for (const QString& name : names) {
        // Plain items are found by name alone, indexed ones through their entry 0; either will do.
        EXPECT_TRUE(menus.Item(name) || menus.Item(name, 0)) << name.toStdString();
        EXPECT_TRUE(menus.HasWindowHandler(&Editor(), name)) << name.toStdString();
        // Every editor handler answers the command, also with nothing to act on.
        if (name != QStringLiteral("MenuFileClose")) {
            // Runs with no map open, and with index 0 also for items that have no index.
            // MenuFileClose is left out because it would close the window in the middle of the
            // loop.
            EXPECT_TRUE(Editor().RunMenuHandler(name, 0)) << name.toStdString();
        }
    }
}

// Builds a small background and two roofs with pure colours, then checks single pixels for
// see-through, clipping and position.
TEST_F(WindowEditorTest, InteriorBackgroundLaysTheRoofInteriorsOverTheBackground)
{
    MapClass& map = OpenMap(kMapTypeVH3);
    WindowEditorState& s = Editor().state;
    Run("GenerateInteriorFromBGM");
    EXPECT_TRUE(s.thisWindowInteriorBackPicture.isNull()); // nothing without a background

    // A 16-bit format differs from that of the roof pictures, so the format check below means
    // something. Pure red, green and blue come through the conversion unchanged, which allows
    // exact comparison.
    QImage background(8, 6, QImage::Format_RGB16);
    background.fill(Qt::red);
    s.thisWindowLayer[0] = background;
    // Given a name beforehand so that the check for an empty name proves that the command cleared
    // it.
    s.thisWindowInteriorBackPictName = QStringLiteral("added.png");
    // A roof of 3 x 2 at (1, 1) whose interior picture is one column wider than the roof and holds a white
    // (see-through) pixel; a second roof hangs over the bottom right corner.
    RoofCoordinatesClass roof;
    roof.Left = 1, roof.Top = 1, roof.Width = 3, roof.Height = 2, roof.VisibleWidth = 3;
    roof.InteriorPic = QImage(4, 2, QImage::Format_RGB32);
    roof.InteriorPic.fill(Qt::blue);
    // This pixel lands on (1, 1) of the result, the roof's top left corner.
    roof.InteriorPic.setPixel(0, 0, qRgb(255, 255, 255));
    map.Roof.Append(roof);
    roof.Left = 6, roof.Top = 5;
    // Filling gives this roof its own pixels, since QImage separates shared data on writing; the
    // roof added before stays blue.
    roof.InteriorPic.fill(Qt::green);
    map.Roof.Append(roof);
    map.RoofCount = 2;

    Run("GenerateInteriorFromBGM");
    const QImage& interior = s.thisWindowInteriorBackPicture;
    ASSERT_EQ(interior.size(), background.size());
    EXPECT_EQ(interior.format(), background.format());
    EXPECT_TRUE(s.thisWindowInteriorBackPictName.isEmpty());
    struct Case {
        int x, y;
        QRgb colour;
    };
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0);
    // At (1, 1) the white pixel lets the red background through. (3, 2) is the roof's last column
    // and row. (4, 1) would be the picture's fourth column, 1 + 3, which lies beyond the roof
    // width of 3, so it stays red. The second roof spans x 6 to 8 and y 5 to 6, of which just (6,
    // 5) and (7, 5) lie inside the 8 x 6 picture.
    for (auto [x, y, colour] : { Case { 1, 1, red }, { 2, 1, blue }, { 3, 2, blue }, { 4, 1, red }, { 0, 0, red },
             { 6, 5, green }, { 7, 5, green } })
        EXPECT_EQ(interior.pixel(x, y), colour) << x << "," << y;
    // The interiors must be drawn on a copy; the background layer itself stays as it was.
    EXPECT_EQ(s.thisWindowLayer[0], background);

    // With true the roofs are laid over plain white instead of the background, and the result goes
    // into a picture of its own. (1, 1) is white here too, and (2, 2) shows the first roof's blue.
    Editor().CreateInteriorBackFromBackgroundAndRoofs(true);
    const QImage& white = s.thisWindowInteriorWhitePicture;
    ASSERT_EQ(white.size(), background.size());
    EXPECT_EQ(white.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(white.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(white.pixel(2, 2), blue);
}
