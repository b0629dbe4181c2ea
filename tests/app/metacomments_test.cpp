// The meta comment commands: the export dialog's request and suggested names, and the exports and the
// import through the editor on an open map, with their messages and the undo record that goes with a
// replaced list.
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "app/app_metacomments.h"
#include "app/app_save.h"
#include "app/filechooser.h"
#include "openmap_testing.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_metacomments.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/metacomments/windowmapmetainfos.h"
#include "support/editorhooks.h"

#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

TEST(MetaFileRequest, TitlesFiltersAndSuggestedNames)
{
    AppSettings settings;
    PalettesNamed palettes { settings };
    // With type 3 the suggestion comes from gNewCreateName: "X.txt" loses its extension and gains
    // "Meta" and the requested one, giving "XMeta.xml".
    settings.gNewCreateType = 3;
    settings.gNewCreateName = QStringLiteral("X.txt");
    SaveFileRequest request = MetaFileRequest(settings, QString(), QStringLiteral("xml"));
    EXPECT_EQ(request.title, QStringLiteral("Save map meta comments as XML"));
    EXPECT_EQ(request.prompt, QStringLiteral("enter name for a text file in XML-format."));
    EXPECT_EQ(request.filter, QStringLiteral("any file;text/XML;text;text/HTML"));
    EXPECT_EQ(request.suggestedName, QStringLiteral("XMeta.xml"));
    request = MetaFileRequest(settings, QString(), QStringLiteral("txt"));
    EXPECT_EQ(request.title, QStringLiteral("Save map meta comments as TXT"));
    EXPECT_EQ(request.filter, QStringLiteral("any file;text;"));
    // With type 2 the slot number decides instead and the name still set above is ignored: slot
    // 101 gives "Map101Meta.xml".
    settings.gNewCreateType = 2;
    settings.gNewCreateVE2Slot = 101;
    EXPECT_EQ(MetaFileRequest(settings, QString(), QStringLiteral("xml")).suggestedName, QStringLiteral("Map101Meta.xml"));
    // The requested format stands right after "any file", so XML and HTML change places around
    // plain text compared with the XML request.
    EXPECT_EQ(MetaFileRequest(settings, QString(), QStringLiteral("html")).filter,
        QStringLiteral("any file;text/HTML;text;text/XML"));
}

namespace {

// Gives each test an editor without a map and an empty comment list, and records what the comments
// report through their hooks. The comments object is one for the whole test program, so the
// fixture resets it both before and after each test; otherwise rows, marks or hooks would leak
// into the next one.
class MetaCommentCommandsTest : public ::testing::Test {
protected:
    MetaCommentCommandsTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        meta.hooks.listRefilled = [this](bool replaced) { refills.push_back(replaced); };
        meta.hooks.markChanged = [this](bool changed) { marks.push_back(changed); };
        meta.list.MetaTagInitList();
        meta.MarkChanged(false);
        // The reset just above may itself report through the hook, so its record is dropped and a
        // test sees only the marks it causes.
        marks.clear();
    }
    ~MetaCommentCommandsTest() override
    {
        // The hooks hold this fixture's address while the comments object outlives it. They go
        // first, so the resets below and later tests cannot call into a destroyed fixture.
        meta.hooks = {};
        meta.list.MetaTagInitList();
        meta.MarkChanged(false);
    }
    // The map is built on the shared comments object, so tests reach its comments through meta. A
    // failed ASSERT here leaves only this helper and the test body carries on, with no map in the
    // editor.
    void OpenMap()
    {
        auto map = std::make_unique<MapClass>(&meta);
        ASSERT_TRUE(map->MapInit(kMapTypeVH3, 3, 3, {}));
        editor->state.thisWindowMap = std::move(map);
        // The mark was clear already, yet one false is expected: the hook reports the call and not
        // just a change of state.
        EXPECT_EQ(marks, std::vector<bool> { false }) << "a map's set-up clears the mark";
        marks.clear();
    }
    // A file that cannot be opened gives empty bytes, so a check on its content fails instead of
    // the read.
    QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The settings and menus are declared before the editor built from them and so outlive it. The
    // two record lists are declared after the editor and are destroyed before it, which is one
    // more reason for the destructor to clear the hooks.
    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    ScriptedDialogs dialogs;
    std::unique_ptr<WindowEditor> editor;
    OpenMapMetaComments& meta = OpenMapMetaComments::Instance();
    std::vector<bool> refills;
    std::vector<bool> marks;
    QTemporaryDir dir;
};

} // namespace

TEST_F(MetaCommentCommandsTest, ExportsTellWhyNothingWasWritten)
{
    const QString path = dir.filePath(QStringLiteral("meta.xml"));
    // The list is empty here as well, so the silence shows that the test for a map comes before
    // the test for rows.
    EXPECT_FALSE(SaveMetaCommentsXML(*editor, path)) << "no map: nothing, silently";
    EXPECT_TRUE(dialogs.messages.empty());
    OpenMap();
    EXPECT_FALSE(SaveMetaCommentsTXT(*editor, path));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Save MetaCommentsTXT: no map meta comments stored in RAM. Nothing saved."));

    // The key is stored in lower case and expected as "Author" in the XML below, where the "&" of
    // the value becomes "&amp;".
    meta.list.Rows = { { "author", "Me & you" } };
    // a folder the file cannot be made in (root writes into read-only folders, so a missing one stands in)
    EXPECT_FALSE(SaveMetaCommentsHTML(*editor, dir.filePath(QStringLiteral("missing/meta.html"))));
    ASSERT_EQ(dialogs.messages.size(), 2u) << "a failed write is told";
    // Only the fixed beginning is compared; the text after the colon is left open.
    EXPECT_TRUE(dialogs.messages[1].startsWith(QStringLiteral("Save MetaCommentsHTML: HTML meta comments file could not be created: ")));

    // The same rows are written after the failed attempt, so a failure must leave the list as it
    // was.
    EXPECT_TRUE(SaveMetaCommentsXML(*editor, path));
    EXPECT_TRUE(ReadAll(path).contains("<key>Author</key>\t<string>Me &amp; you</string>"));
    EXPECT_TRUE(marks.empty()) << "an export marks nothing";
}

TEST_F(MetaCommentCommandsTest, ImportReplacesOrAddsMarksChangedAndRefillsTheView)
{
    OpenMap();
    meta.list.Rows = { { "Author", "A & B" }, { "Map", "<x>" } };
    const QString path = dir.filePath(QStringLiteral("meta.xml"));
    ASSERT_TRUE(SaveMetaCommentsXML(*editor, path));
    // One unlike row stands in the list before the import, so a replacement gives 2 rows, where an
    // add would give 3 and no import 1.
    meta.list.Rows = { { "Old", "row" } };

    OpenSeparateMapMetaCommentsFile(*editor, path, false);
    EXPECT_EQ(meta.list.MetaTagCount(), 2);
    EXPECT_EQ(meta.list.Rows[0].value, QByteArray("A & B"));
    EXPECT_EQ(refills, std::vector<bool> { true }) << "a replaced list drops the window's undo record";
    EXPECT_TRUE(meta.IsChanged());
    EXPECT_EQ(marks, std::vector<bool> { true });

    // The last argument chooses between replacing (false) and adding (true). Adding the same file
    // again gives 2 + 2 = 4 rows, so repeated keys are kept and not merged.
    OpenSeparateMapMetaCommentsFile(*editor, path, true);
    EXPECT_EQ(meta.list.MetaTagCount(), 4);
    EXPECT_EQ(refills, (std::vector<bool> { true, false })) << "an add keeps it";

    // Both calls ask for a replacement, so a name wrongly accepted would show as a count other
    // than 4.
    OpenSeparateMapMetaCommentsFile(*editor, QString(), false);
    OpenSeparateMapMetaCommentsFile(*editor, dir.path(), false);
    EXPECT_EQ(meta.list.MetaTagCount(), 4) << "a cancel or a folder changes nothing";
}

// The window in the running program: shown from the Visibility menu, the edits marking it and the editor,
// the Edit commands and enabling of the shared bar while it is in front, the save clearing its mark only,
// and another map's data file taking the deleted row's undo away.
TEST(MetaCommentsWindowInTheProgram, MarksEnablesSavesAndFollowsTheOpenMap)
{
    OpenedMapSet set(3);
    auto& [root, files, scripted] = set;
    // The second set lies in the same folder under another name and is opened only near the end,
    // to switch maps.
    const MapSetFiles other = WriteMapSet(root.path(), 3, QStringLiteral("Other"));
    WindowEditor& editor = scripted.Editor();
    MapClass* map = scripted.Map();
    ASSERT_NE(map, nullptr);
    MenuBar1& menus = MenuBar1::Instance();
    BindMetaCommentCommands(menus, scripted.app->settings);
    // Starts from a clear mark, so that the one expected after the edit must come from the edit.
    editor.setWindowModified(false);

    menus.Dispatch(QStringLiteral("MenuVisibilityShowMetaComments"), -1, &editor);
    WindowMapMetaInfos& window = WindowMapMetaInfos::Instance();
    ASSERT_TRUE(window.isVisible());
    ASSERT_EQ(window.List()->rowCount(), 1);
    EXPECT_EQ(window.CellText(0, 1), QStringLiteral("tests"));

    // Enabling is worked out for the window passed in and does not follow later changes by itself,
    // so each group of checks refreshes it first.
    menus.RefreshEnabling(&window);
    EXPECT_FALSE(menus.IsEnabled(QStringLiteral("MenuFileSave")));
    EXPECT_TRUE(menus.IsEnabled(QStringLiteral("ExportExportMetaXML")));
    EXPECT_FALSE(menus.IsEnabled(QStringLiteral("EditCopy")));
    EXPECT_FALSE(menus.IsEnabled(QStringLiteral("EditUndo")));
    menus.Dispatch(QStringLiteral("EditSelectAll"), -1, &window);
    EXPECT_EQ(window.List()->selectionModel()->selectedRows().size(), 1);

    // Acts on the row selected just above: its key becomes "MapName" and its value "tests" stays,
    // as the saved data file shows below.
    window.ContextualMenu1_Action(QStringLiteral("MapName"));
    EXPECT_TRUE(map->ChangedMetaComments());
    EXPECT_EQ(window.windowTitle(), TitleWithModifiedMark(QStringLiteral("Map meta comments"), true));
    EXPECT_TRUE(editor.isWindowModified());
    menus.RefreshEnabling(&window);
    EXPECT_TRUE(menus.IsEnabled(QStringLiteral("MenuFileSave"))) << "the comments alone enable Save";

    SaveItAll(editor, false, true);
    EXPECT_FALSE(map->ChangedMetaComments());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Map meta comments"));
    EXPECT_TRUE(FileBytes(files.data).contains("<KEY>MapName</KEY>\t<STRING>tests</STRING>"));

    // clearing the comments' mark leaves the editor's, which other parts may hold
    editor.MarkChanged(3);
    // The save left the comments unmarked, so the mark is raised first to give the clearing
    // something to clear.
    OpenMapMetaComments::Instance().MarkChanged(true);
    OpenMapMetaComments::Instance().MarkChanged(false);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Map meta comments"));
    EXPECT_TRUE(editor.isWindowModified());

    window.List()->selectRow(0);
    menus.Dispatch(QStringLiteral("EditClear"), -1, &window);
    // Holds the place of the deleted row, here 0, and is -1 when there is no deletion to undo.
    EXPECT_EQ(window.thisUndoLine, 0);
    menus.RefreshEnabling(&window);
    EXPECT_TRUE(menus.IsEnabled(QStringLiteral("EditUndo")));
    // Queued before the map is opened, because the deletion above is unsaved and opening another
    // map asks about it.
    scripted.dialogs->answers = { true }; // the changes may go
    scripted.app->OpenMap(other.data);
    // One row is expected again, now from the other map; undoing here would put the first map's
    // row into it.
    ASSERT_EQ(window.List()->rowCount(), 1);
    EXPECT_EQ(window.thisUndoLine, -1) << "the other map's list is not the deleted row's";
    menus.RefreshEnabling(&window);
    EXPECT_FALSE(menus.IsEnabled(QStringLiteral("EditUndo")));

    // The window object is kept after closing, so the reference may still be used below.
    window.close();
    EXPECT_FALSE(window.isVisible()) << "closing hides";
    EXPECT_TRUE(WindowMapMetaInfos::Exists());
}

// The commands pass the dispatch on, whether a file was chosen or the chooser was cancelled.
TEST(MetaCommentCommandsInTheProgram, TheExportAndImportCommandsReturnFalse)
{
    OpenedMapSet set(3);
    auto& [root, files, scripted] = set;
    MenuBar1& menus = MenuBar1::Instance();
    BindMetaCommentCommands(menus, scripted.app->settings);
    const QString path = root.filePath(QStringLiteral("meta.xml"));
    for (const char* item : { "ExportExportMetaXML", "ExportExportMetaTXT", "ExportExportMetaHTML",
             "ImportImportMapMetaXML", "AddAddMapMetaXML" }) {
        // The exports share one path, so each written file replaces the one before and the imports
        // find the HTML export there. That does not matter here, as only the return values and the
        // number of requests are checked.
        for (const QString& answer : { path, QString() }) {
            // Both choosers get the answer, so the loop need not know which one an item opens;
            // assigning also drops an answer the previous item left unused.
            scripted.choosers.saveAnswers = { answer };
            scripted.choosers.openAnswers = { answer };
            EXPECT_FALSE(menus.Dispatch(QLatin1String(item), -1, &scripted.Editor())) << item << " " << answer.toStdString();
        }
    }
    // Three exports with two answers each make 6 requests, and the two import items make 4; a
    // cancelled chooser counts as asked.
    EXPECT_EQ(scripted.choosers.saveRequests.size(), 6u) << "each export asked for its file";
    EXPECT_EQ(scripted.choosers.openRequests.size(), 4u);
}
