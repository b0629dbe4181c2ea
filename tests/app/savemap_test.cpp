#include <gtest/gtest.h>

#include "app/app_openmap.h"
#include "app/app_save.h"
#include "editor/windoweditor_newmap.h"
#include "openmap_testing.h"

#include <QTemporaryDir>

namespace {

// A path that no file can be written at, even for root: its folder is a regular file.
QString Unwritable(const QTemporaryDir& root, const QString& name)
{
    QFile blocker(root.filePath("blocker"));
    EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
    return root.filePath("blocker/") + name;
}

} // namespace

// Writing is per part and atomic: a part whose file cannot be written keeps its flag, its old file and
// the window's modified mark, and the parts after it are still written. A data file that cannot be
// written stops the whole save.
TEST(SaveMap, FailedPartKeepsItsFlagItsFileAndTheModifiedMark)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), 3);
    ScriptedApp scripted(root.path());
    scripted.app->OpenMap(files.data);
    MapClass* map = scripted.Map();
    ASSERT_NE(map, nullptr);
    WindowEditor& editor = scripted.Editor();
    const auto before = Snapshot(files.All());

    // the background's stored name leads nowhere writable: its dialog comes, and the name given there
    // fails as well
    const QString nowhere = Unwritable(root, "Sample.bgm");
    map->MapBGMFileName = nowhere;
    map->MapData.Data[0].Elevations[0] = 99;
    editor.state.thisWindowOverviewPicture.setPixel(0, 0, qRgb(255, 0, 0));
    for (int code : { 3, 1, 6 })
        editor.MarkChanged(code);
    scripted.choosers.saveAnswers = { nowhere };
    SaveItAll(editor, false, true);

    ASSERT_EQ(scripted.choosers.saveRequests.size(), 1u);
    EXPECT_EQ(scripted.choosers.saveRequests[0].title, "Save BGM-File");
    ASSERT_EQ(scripted.dialogs->messages.size(), 1u);
    EXPECT_TRUE(scripted.dialogs->messages[0].startsWith("Save BGM: BGM-file could not be created: Sample.bgm"));
    EXPECT_TRUE(map->ChangedBGM);
    EXPECT_FALSE(map->ChangedData);
    EXPECT_FALSE(map->ChangedOVM);
    EXPECT_TRUE(editor.isWindowModified());
    EXPECT_EQ(map->MapBGMFileName, nowhere);
    const auto after = Snapshot(files.All());
    EXPECT_NE(after[files.data], before[files.data]);
    EXPECT_NE(after[files.ovm], before[files.ovm]);
    EXPECT_EQ(after[files.bgm], before[files.bgm]);

    // now the data file cannot be written: nothing at all is
    scripted.dialogs->messages.clear();
    map->MapDataFileName = Unwritable(root, "Sample.txt");
    map->MapBGMFileName = files.bgm;
    editor.MarkChanged(3);
    editor.MarkChanged(6);
    const auto beforeFailure = Snapshot(files.All());
    scripted.choosers.saveAnswers = { map->MapDataFileName };
    SaveItAll(editor, false, true);
    EXPECT_EQ(scripted.dialogs->messages, std::vector<QString>({ "unable to write to file, nothing was saved!" }));
    EXPECT_EQ(Snapshot(files.All()), beforeFailure);
    EXPECT_TRUE(map->ChangedData && map->ChangedBGM && map->ChangedOVM);
    EXPECT_TRUE(editor.isWindowModified());
}

// A map that has never been saved: the data file dialog suggests the default name; a Cancel writes
// nothing and keeps every flag and the mark. Save As then names every part after the new data file
// without further dialogs.
TEST(SaveMap, CancelledDataFileDialogAndSaveAsOfANewMap)
{
    QTemporaryDir root;
    ScriptedApp scripted(root.path());
    WindowEditor& editor = scripted.Editor();
    AppSettings& settings = scripted.app->settings;
    settings.gNewCreateType = 3;
    settings.gNewCreateWidth = 6;
    settings.gNewCreateHeight = 9;
    settings.gNewCreateBackPict = Drawn(100, 100, Qt::blue); // a template marks background and minimap changed
    ASSERT_TRUE(CreateNewMap(editor, NewMapTableOf(*scripted.app)));
    MapClass* map = scripted.Map();
    editor.MarkChanged(3);

    SaveItAll(editor, false, true);
    ASSERT_EQ(scripted.choosers.saveRequests.size(), 1u);
    EXPECT_EQ(scripted.choosers.saveRequests[0].suggestedName, "MyNewMap.txt");
    EXPECT_TRUE(map->ChangedData && map->ChangedBGM && map->ChangedMMM);
    EXPECT_TRUE(editor.isWindowModified());
    EXPECT_TRUE(QDir(root.path()).entryList(QDir::Files).isEmpty());

    QDir(root.path()).mkpath("set");
    scripted.choosers.saveAnswers = { root.filePath("set/Fresh.txt") };
    SaveAsCommand(editor, true);
    EXPECT_EQ(scripted.choosers.saveRequests.size(), 2u);
    EXPECT_TRUE(scripted.dialogs->messages.empty());
    EXPECT_EQ(
        QDir(root.filePath("set")).entryList(QDir::Files), QStringList({ "Fresh.bgm", "Fresh.mmm", "Fresh.txt" }));
    EXPECT_EQ(map->MapBGMFileName, root.filePath("set/Fresh.bgm"));
    EXPECT_FALSE(map->ChangedData || map->ChangedBGM || map->ChangedMMM);
    // a map without roofs or bridges gets no empty roof or bridge file, and nothing is left unsaved
    EXPECT_FALSE(map->ChangedRoof || map->ChangedBridg);
    EXPECT_FALSE(editor.isWindowModified());
}

// Parts whose flag is set but which have nothing to write: a missing layer has its flag cleared; a map
// whose roofs were all deleted keeps ChangedRoof until its empty roof file can be written, so the
// window stays marked; a change of the meta comments alone writes the data file.
TEST(SaveMap, FlagsWithoutTheirPartAndMetaCommentsAlone)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), 3);
    ScriptedApp scripted(root.path());
    scripted.app->OpenMap(files.data);
    MapClass* map = scripted.Map();
    ASSERT_NE(map, nullptr);
    WindowEditor& editor = scripted.Editor();

    editor.MarkChanged(8);
    editor.MarkChanged(9);
    SaveItAll(editor, false, true);
    EXPECT_FALSE(map->ChangedShadow || map->ChangedTrunk);
    EXPECT_FALSE(editor.isWindowModified());
    EXPECT_FALSE(QFileInfo::exists(root.filePath("Sample-shadow.tga")));

    editor.MarkChanged(7);
    SaveItAll(editor, false, true);
    EXPECT_TRUE(map->ChangedRoof);
    EXPECT_TRUE(editor.isWindowModified());
    map->ChangedRoof = false;

    const QByteArray before = FileBytes(files.data);
    editor.MarkChanged(10);
    EXPECT_TRUE(map->ChangedMetaComments());
    SaveItAll(editor, false, true);
    EXPECT_FALSE(map->ChangedMetaComments());
    EXPECT_FALSE(editor.isWindowModified());
    EXPECT_TRUE(scripted.choosers.saveRequests.empty());
    EXPECT_EQ(FileBytes(files.data), before); // the same map and comments: the same bytes

    // Save As keeps the flag of roofs that were all deleted
    editor.MarkChanged(7);
    scripted.choosers.saveAnswers = { root.filePath("Copy.txt") };
    SaveAsCommand(editor, true);
    EXPECT_TRUE(QFileInfo::exists(root.filePath("Copy.txt")));
    EXPECT_TRUE(map->ChangedRoof);
    EXPECT_TRUE(editor.isWindowModified());
}
