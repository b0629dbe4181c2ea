// The meta comment commands: the export dialog's request and suggested names, and the exports and the
// import through the editor on an open map, with their messages and the undo record that goes with a
// replaced list.
#include <gtest/gtest.h>

#include "app/app_metacomments.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_metacomments.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

TEST(MetaFileRequest, TitlesFiltersAndSuggestedNames)
{
    AppSettings settings;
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
    settings.gNewCreateType = 2;
    settings.gNewCreateVE2Slot = 101;
    EXPECT_EQ(MetaFileRequest(settings, QString(), QStringLiteral("xml")).suggestedName, QStringLiteral("Map101Meta.xml"));
    EXPECT_EQ(MetaFileRequest(settings, QString(), QStringLiteral("html")).filter,
        QStringLiteral("any file;text/HTML;text;text/XML"));
}

namespace {

class MetaCommentCommandsTest : public ::testing::Test {
protected:
    MetaCommentCommandsTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        editor = std::make_unique<WindowEditor>(settings, menus);
        meta.hooks.listRefilled = [this](bool replaced) { refills.push_back(replaced); };
        meta.hooks.markChanged = [this](bool changed) { marks.push_back(changed); };
        meta.list.MetaTagInitList();
        meta.MarkChanged(false);
        marks.clear();
    }
    ~MetaCommentCommandsTest() override
    {
        meta.hooks = {};
        meta.list.MetaTagInitList();
        meta.MarkChanged(false);
    }
    void OpenMap()
    {
        auto map = std::make_unique<MapClass>(&meta);
        ASSERT_TRUE(map->MapInit(kMapTypeVH3, 3, 3, {}));
        editor->state.thisWindowMap = std::move(map);
        EXPECT_EQ(marks, std::vector<bool> { false }) << "a map's set-up clears the mark";
        marks.clear();
    }
    QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    AppSettings settings;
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
    EXPECT_FALSE(SaveMetaCommentsXML(*editor, path)) << "no map: nothing, silently";
    EXPECT_TRUE(dialogs.messages.empty());
    OpenMap();
    EXPECT_FALSE(SaveMetaCommentsTXT(*editor, path));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Save MetaCommentsTXT: no map meta comments stored in RAM. Nothing saved."));

    meta.list.Rows = { { "author", "Me & you" } };
    // a folder the file cannot be made in (root writes into read-only folders, so a missing one stands in)
    EXPECT_FALSE(SaveMetaCommentsHTML(*editor, dir.filePath(QStringLiteral("missing/meta.html"))));
    ASSERT_EQ(dialogs.messages.size(), 2u) << "a failed write is told";
    EXPECT_TRUE(dialogs.messages[1].startsWith(QStringLiteral("Save MetaCommentsHTML: HTML meta comments file could not be created: ")));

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
    meta.list.Rows = { { "Old", "row" } };

    OpenSeparateMapMetaCommentsFile(*editor, path, false);
    EXPECT_EQ(meta.list.MetaTagCount(), 2);
    EXPECT_EQ(meta.list.Rows[0].value, QByteArray("A & B"));
    EXPECT_EQ(refills, std::vector<bool> { true }) << "a replaced list drops the window's undo record";
    EXPECT_TRUE(meta.IsChanged());
    EXPECT_EQ(marks, std::vector<bool> { true });

    OpenSeparateMapMetaCommentsFile(*editor, path, true);
    EXPECT_EQ(meta.list.MetaTagCount(), 4);
    EXPECT_EQ(refills, (std::vector<bool> { true, false })) << "an add keeps it";

    OpenSeparateMapMetaCommentsFile(*editor, QString(), false);
    OpenSeparateMapMetaCommentsFile(*editor, dir.path(), false);
    EXPECT_EQ(meta.list.MetaTagCount(), 4) << "a cancel or a folder changes nothing";
}
