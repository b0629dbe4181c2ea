#include <gtest/gtest.h>

#include "app/app_save.h"
#include "editor/canvas/canvas1.h"
#include "editor/menus/menubar1.h"
#include "model/terrainpatchclass.h"
#include "openmap_testing.h"
#include "windows/tools/bevelbuttontool.h"
#include "windows/tools/windowtools.h"

#include <QTemporaryDir>

// The sample map that the build writes with the program's own writers, and that scripts/run opens,
// opens whole without a question, a chooser or a message, and saves back unchanged, its roof file too.
TEST(SampleMap, OpensWholeAndSavesBackTheSameBytes)
{
    QTemporaryDir root;
    const QString folder = root.filePath("sample");
    ASSERT_NO_FATAL_FAILURE(WriteSampleSet(folder));
    const QStringList set = QDir(folder).entryList(QDir::Files);
    EXPECT_EQ(set,
        QStringList({ "Riverside.bgm", "Riverside.mmm", "Riverside.ovm", "Riverside.rfm", "Riverside.txt",
            "Riverside_elements.txt" }));
    QStringList paths;
    for (const QString& name : set)
        paths << QDir(folder).filePath(name);
    const auto before = Snapshot(paths);

    ScriptedApp scripted(root.path());
    scripted.app->settings.gPreferedLoadLOStoo = false; // the sample has no LOS file
    scripted.app->settings.gVersion = QStringLiteral("sample"); // the version its data file is signed with
    scripted.app->OpenMap(QDir(folder).filePath("Riverside.txt"));
    MapClass* map = scripted.Map();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(scripted.dialogs->questions.empty());
    EXPECT_TRUE(scripted.dialogs->messages.empty());
    EXPECT_TRUE(scripted.choosers.openRequests.empty());
    EXPECT_EQ(map->MapName, QByteArray("Riverside sample"));
    // its roofs, one for each house, pass the check made when they are read
    EXPECT_EQ(scripted.Editor().windowTitle(), "Editing Riverside.txt (16x12)   (roofs checked and okay)[*]");
    EXPECT_GE(map->RoofCount, 4);
    EXPECT_EQ(map->MapRoofFileName, QDir(folder).filePath("Riverside.rfm"));
    EXPECT_EQ(map->Roof.First()->ImageCount, 2);
    const WindowEditorState& state = scripted.Editor().state;
    EXPECT_NE(state.thisWindowLayer[0].pixel(10, 10), qRgb(255, 255, 255)); // the drawn background
    EXPECT_EQ(map->MapOVMFileName, QDir(folder).filePath("Riverside.ovm"));
    EXPECT_EQ(map->MapMMMFileName, QDir(folder).filePath("Riverside.mmm"));
    EXPECT_FALSE(map->AnyChangeFlagSet());
    EXPECT_FALSE(scripted.Editor().isWindowModified());

    for (int code : { 1, 3, 5, 6, 7 })
        scripted.Editor().MarkChanged(code);
    SaveItAll(scripted.Editor(), false, true);
    EXPECT_TRUE(scripted.dialogs->messages.empty());
    EXPECT_TRUE(scripted.choosers.saveRequests.empty());
    EXPECT_FALSE(scripted.Editor().isWindowModified());
    const auto after = Snapshot(paths);
    for (const QString& path : paths)
        EXPECT_TRUE(after[path] == before[path]) << path.toStdString();
}

// scripts/run's first start: the preferences that the sample tool writes beside the program put the sample's
// elements file in use, so that the terrain table names every value of the sample and of the built-in tree
// patches, LOS can be generated and the colour layer is drawn, with no set-up and no word to the user.
TEST(SampleMap, FirstStartTakesTheSampleElementsFile)
{
    QTemporaryDir root;
    const QString folder = root.filePath("sample");
    const QString preferences = root.filePath("Q7V.ini");
    ASSERT_TRUE(RunSampleTool({ folder }));
    ASSERT_TRUE(RunSampleTool({ "--preferences", preferences, folder }));
    // preferences that exist are the user's: never replaced
    const QString users = root.filePath("users.ini");
    QFile file(users);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("4 = 2\r\n");
    file.close();
    ASSERT_TRUE(RunSampleTool({ "--preferences", users, folder }));
    EXPECT_EQ(FileBytes(users), QByteArray("4 = 2\r\n"));

    auto app = std::make_unique<App>();
    auto dialogs = std::make_unique<ScriptedDialogs>();
    ScriptedFileChoosers choosers;
    app->SetPreferencesFilePath(preferences);
    app->PrepareStartUp();
    app->Event_Open();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(app->settings.gTerrainElemActual, 7);
    EXPECT_EQ(WindowTools::Instance().Tool(0)->Caption(), "Riverside");
    const TerrainElementListClass& table = app->gTerrainElementTable;
    EXPECT_EQ(table.ListRegularCount(), 13);

    app->Event_OpenDocument(QDir(folder).filePath("Riverside.txt"));
    WindowEditor& editor = WindowEditor::Instance();
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    EXPECT_TRUE(dialogs->messages.empty());
    // every value of the map is one of the file's: none added as unknown
    EXPECT_EQ(table.ListAllCount(), table.ListRegularCount());
    for (const TerrainPatchClass* patch = app->settings.gTerrainPatches.get(); patch; patch = patch->successor.get())
        for (const auto& column : patch->TerrainElements)
            for (const std::int32_t value : column)
                if (value >= 0) {
                    const int place = table.GetClassNumber(value);
                    EXPECT_TRUE(place >= 0 && place < table.ListRegularCount())
                        << patch->Name.toStdString() << " paints " << value;
                }

    MenuBar1& menus = MenuBar1::Instance();
    menus.RefreshEnabling(&editor);
    ASSERT_TRUE(menus.IsEnabled("MenuFileGenerateLOS"));
    menus.Dispatch("MenuFileGenerateLOS", -1, &editor);
    EXPECT_NE(editor.state.thisWindowLOS, nullptr);
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front().toStdString();

    // The colour layer fills the field in the map's top left corner in the field's colour.
    auto fieldPixels = [&] {
        const QImage view = editor.Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                count += (view.pixel(x, y) & 0xFFFFFF) == 0xE8D36A;
        return count;
    };
    EXPECT_EQ(fieldPixels(), 0);
    menus.Dispatch("LayersColorShow", -1, &editor);
    EXPECT_TRUE(app->settings.gLayerActiveFalschfarben);
    EXPECT_GT(fieldPixels(), 400);

    dialogs.reset();
    app.reset();
}

// The sample tool answers --help and -h with its usage and makes nothing; a word like an option that it does not
// know is refused, not taken for a folder to make.
TEST(SampleMap, TheToolAnswersHelpAndRefusesAnUnknownOption)
{
    QTemporaryDir root;
    struct Case {
        const char* argument;
        int status;
    };
    for (const auto [argument, status] : { Case { "--help", 0 }, Case { "-h", 0 }, Case { "--folder", 2 } }) {
        QProcess tool;
        tool.setWorkingDirectory(root.path());
        tool.start(QStringLiteral(Q7V_SAMPLE_TOOL), { QString::fromLatin1(argument) });
        ASSERT_TRUE(tool.waitForFinished(60000)) << argument;
        EXPECT_EQ(tool.exitCode(), status) << argument;
        const QByteArray usage = status == 0 ? tool.readAllStandardOutput() : tool.readAllStandardError();
        EXPECT_TRUE(usage.contains("usage: make_sample_map")) << argument;
        EXPECT_TRUE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << argument;
    }
}
