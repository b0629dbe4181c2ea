#include <gtest/gtest.h>

#include "app/app_save.h"
#include "openmap_testing.h"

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
