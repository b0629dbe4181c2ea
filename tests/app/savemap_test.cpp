#include <gtest/gtest.h>

#include "app/app_openmap.h"
#include "app/app_save.h"
#include "editor/windoweditor_newmap.h"
#include "formats/rooffilewriter.h"
#include "openmap_testing.h"
#include "support/ordinaryuser.h"

#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

// A path that no file can be written at, even for root: its folder is a regular file.
QString Unwritable(const QTemporaryDir& root, const QString& name)
{
    QFile blocker(root.filePath("blocker"));
    EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
    return root.filePath("blocker/") + name;
}

// A full disk for this process alone: no file grows beyond `bytes` while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
        : previousHandler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_ {};
    void (*previousHandler_)(int);
};

} // namespace

// Writing is per part and atomic: a part whose file cannot be written keeps its flag, its old file and
// the window's modified mark, and the parts after it are still written. A data file that cannot be
// written stops the whole save.
TEST(SaveMap, FailedPartKeepsItsFlagItsFileAndTheModifiedMark)
{
    OpenedMapSet set(3);
    auto& [root, files, scripted] = set;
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

    // the background's dialog cancelled: no message, and the flag and the mark stay
    scripted.dialogs->messages.clear();
    SaveItAll(editor, false, true);
    EXPECT_EQ(scripted.choosers.saveRequests.size(), 2u);
    EXPECT_TRUE(scripted.dialogs->messages.empty());
    EXPECT_TRUE(map->ChangedBGM);
    EXPECT_TRUE(editor.isWindowModified());
    EXPECT_EQ(FileBytes(files.bgm), before[files.bgm]);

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
    EXPECT_EQ(editor.windowTitle(), "Editing new map (2x3)[*]");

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
    EXPECT_EQ(editor.windowTitle(), "Editing Fresh.txt (2x3)[*]"); // the file the map is now kept in
}

// Parts whose flag is set but which have nothing to write: a missing layer has its flag cleared; a map
// whose roofs were all deleted keeps ChangedRoof until its empty roof file can be written, so the
// window stays marked; a change of the meta comments alone writes the data file.
TEST(SaveMap, FlagsWithoutTheirPartAndMetaCommentsAlone)
{
    OpenedMapSet set(3);
    auto& [root, files, scripted] = set;
    MapClass* map = scripted.Map();
    ASSERT_NE(map, nullptr);
    WindowEditor& editor = scripted.Editor();

    editor.MarkChanged(8);
    editor.MarkChanged(9);
    SaveItAll(editor, false, true);
    EXPECT_FALSE(map->ChangedShadow || map->ChangedTrunk);
    EXPECT_FALSE(editor.isWindowModified());
    EXPECT_FALSE(QFileInfo::exists(root.filePath("Sample-shadow.tga")));

    // roofs flagged, none there and never a roof file: nothing on disk to empty
    editor.MarkChanged(7);
    SaveItAll(editor, false, true);
    EXPECT_FALSE(map->ChangedRoof);
    EXPECT_FALSE(editor.isWindowModified());
    EXPECT_TRUE(map->MapRoofFileName.isEmpty());

    const QByteArray before = FileBytes(files.data);
    editor.MarkChanged(10);
    EXPECT_TRUE(map->ChangedMetaComments());
    SaveItAll(editor, false, true);
    EXPECT_FALSE(map->ChangedMetaComments());
    EXPECT_FALSE(editor.isWindowModified());
    EXPECT_TRUE(scripted.choosers.saveRequests.empty());
    EXPECT_EQ(FileBytes(files.data), before); // the same map and comments: the same bytes

    // Save As of roofs that were all deleted gives the new set its empty roof file
    editor.MarkChanged(7);
    scripted.choosers.saveAnswers = { root.filePath("Copy.txt") };
    SaveAsCommand(editor, true);
    EXPECT_TRUE(QFileInfo::exists(root.filePath("Copy.txt")));
    EXPECT_EQ(FileBytes(root.filePath("Copy.rfm")), EmptyRoofFileBytes(3));
    EXPECT_FALSE(map->ChangedRoof);
    EXPECT_FALSE(editor.isWindowModified());
}

// A write that fails in the middle of a save, after the data file went through: the failed part's old
// file keeps its bytes, no temporary file is left beside it, its flag and the modified mark stay, and
// the parts after it are still written. A second save that cannot even write the data file writes
// nothing.
TEST(SaveMap, WriteFailureInTheMiddleOfASaveKeepsTheOldFiles)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), 3);
    const QStringList setFiles = QDir(root.path()).entryList(QDir::Files);
    ScriptedApp scripted(root.path());
    scripted.app->OpenMap(files.data);
    MapClass* map = scripted.Map();
    ASSERT_NE(map, nullptr);
    WindowEditor& editor = scripted.Editor();
    const qint64 limit = std::max(FileBytes(files.data).size(), FileBytes(files.los).size()) + 1024;
    ASSERT_GT(FileBytes(files.bgm).size(), limit);

    auto changeAll = [&](int elevation) {
        map->MapData.Data[0].Elevations[0] = elevation;
        editor.state.thisWindowLayer[0].setPixel(0, 0, qRgb(255, 0, 0));
        editor.state.thisWindowLOS->SetFlag(1, 2, 0, true);
        for (int code : { 3, 1, 4 })
            editor.MarkChanged(code);
    };

    // the disk fills up while the background is written
    changeAll(5);
    auto before = Snapshot(files.All());
    {
        const FileSizeLimit full { rlim_t(limit) };
        SaveItAll(editor, false, true);
    }
    ASSERT_EQ(scripted.dialogs->messages.size(), 1u);
    EXPECT_EQ(scripted.dialogs->messages[0],
        "Save BGM: BGM-file could not be created: Sample.bgm  -  last error code=103 Out of memory / Disk full.");
    auto after = Snapshot(files.All());
    EXPECT_EQ(after[files.bgm], before[files.bgm]);
    EXPECT_NE(after[files.data], before[files.data]);
    EXPECT_NE(after[files.los], before[files.los]);
    EXPECT_TRUE(map->ChangedBGM);
    EXPECT_FALSE(map->ChangedData || map->ChangedLos);
    EXPECT_TRUE(editor.isWindowModified());
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), setFiles);

    // now not even the data file fits: nothing is written and every flag stays
    scripted.dialogs->messages.clear();
    changeAll(6);
    before = Snapshot(files.All());
    {
        const FileSizeLimit full(64);
        SaveItAll(editor, false, true);
    }
    ASSERT_EQ(scripted.dialogs->messages.size(), 2u);
    EXPECT_TRUE(scripted.dialogs->messages[0].endsWith("Out of memory / Disk full."))
        << scripted.dialogs->messages[0].toStdString();
    EXPECT_EQ(scripted.dialogs->messages[1], "sorry, nothing was saved!");
    EXPECT_EQ(Snapshot(files.All()), before);
    EXPECT_TRUE(map->ChangedData && map->ChangedBGM && map->ChangedLos);
    EXPECT_TRUE(editor.isWindowModified());
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), setFiles);

    // with room again, the same save goes through
    scripted.dialogs->messages.clear();
    SaveItAll(editor, false, true);
    EXPECT_TRUE(scripted.dialogs->messages.empty());
    EXPECT_FALSE(map->AnyChangeFlagSet());
    EXPECT_FALSE(editor.isWindowModified());
}

// A folder that may not be written to: the file in it stays as it was, although the file itself is
// writable. Root writes into any folder, so the save runs with the rights of an ordinary user.
TEST(SaveMap, ReadOnlyFolderKeepsItsFile)
{
    OpenedMapSet set(3);
    // named references, not structured bindings: the work below captures them
    const QTemporaryDir& root = set.root;
    if (const std::string why = NoOrdinaryRightsFor(root.path()); !why.empty())
        GTEST_SKIP() << why;
    ScriptedApp& scripted = set.scripted;
    MapClass* map = scripted.Map();
    ASSERT_NE(map, nullptr);
    WindowEditor& editor = scripted.Editor();
    QDir(root.path()).mkpath("locked");
    const QString locked = root.filePath("locked/Sample.ovm");
    ASSERT_TRUE(QFile::copy(set.files.ovm, locked));
    GiveToOrdinaryUser(root.path());
    QFile::setPermissions(root.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    map->MapOVMFileName = locked;
    editor.state.thisWindowOverviewPicture.setPixel(0, 0, qRgb(255, 0, 0));
    editor.MarkChanged(6);
    const QByteArray before = FileBytes(locked);
    RunWithOrdinaryRights([&] {
        ASSERT_TRUE(QFileInfo(locked).isWritable()) << "the file itself may be written";
        SaveItAll(editor, false, true);
        ASSERT_EQ(scripted.dialogs->messages.size(), 1u);
        EXPECT_TRUE(scripted.dialogs->messages[0].startsWith("Save OVM: OVM-file could not be created: Sample.ovm"))
            << scripted.dialogs->messages[0].toStdString();
        EXPECT_TRUE(map->ChangedOVM);
        EXPECT_TRUE(editor.isWindowModified());
    });
    QFile::setPermissions(
        root.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EXPECT_EQ(FileBytes(locked), before);
    EXPECT_EQ(QDir(root.filePath("locked")).entryList(QDir::Files), QStringList({ "Sample.ovm" }));
}

// The bridge file's writer is not there yet, so a flagged bridge file is never counted as saved: its flag
// and the modified mark stay, and no file appears. A repaired bridge image without its blown one is
// asked about first; Cancel saves nothing at all.
TEST(SaveMap, BridgeFileIsNeverPassedOffAsSaved)
{
    OpenedMapSet set(2);
    auto& [root, files, scripted] = set;
    MapClass* map = scripted.Map();
    ASSERT_NE(map, nullptr);
    WindowEditor& editor = scripted.Editor();
    auto allFiles = [&set] {
        return QDir(set.root.filePath("Data/Maps")).entryList(QDir::Files)
            + QDir(set.root.filePath("Graphics/Maps")).entryList(QDir::Files);
    };
    const QStringList setFiles = allFiles();

    map->Bridge[1].Top = map->Bridge[1].Left = 5;
    map->MapData.Data[0].Elevations[0] = 9;
    editor.MarkChanged(2);
    editor.MarkChanged(3);
    const auto before = Snapshot(files.All());
    scripted.dialogs->answers = { false };
    SaveItAll(editor, false, true);
    EXPECT_EQ(scripted.dialogs->questions,
        std::vector<QString>({ "Repaired bridge image defined, but blown bridge image is missing. A "
                               "VE2-Brdg###-file will not be saved. Continue?" }));
    EXPECT_EQ(Snapshot(files.All()), before);
    EXPECT_TRUE(map->ChangedBridg && map->ChangedData);
    EXPECT_TRUE(editor.isWindowModified());

    scripted.dialogs->answers = { true };
    SaveItAll(editor, false, true);
    EXPECT_EQ(scripted.dialogs->questions.size(), 2u);
    EXPECT_NE(FileBytes(files.data), before[files.data]);
    EXPECT_FALSE(map->ChangedData);
    EXPECT_TRUE(map->ChangedBridg);
    EXPECT_TRUE(editor.isWindowModified());

    // With the blown bridge defined the bridge file is written, and only then does the flag go.
    map->Bridge[0].Top = map->Bridge[0].Left = 3;
    SaveItAll(editor, false, true);
    EXPECT_EQ(scripted.dialogs->questions.size(), 2u);
    EXPECT_TRUE(scripted.dialogs->messages.empty());
    EXPECT_FALSE(map->ChangedBridg);
    EXPECT_FALSE(editor.isWindowModified());
    ASSERT_FALSE(map->MapBridgFileName.isEmpty());
    EXPECT_TRUE(FileBytes(map->MapBridgFileName).startsWith("BRDG"));
}

// Save As of a VE2 map in the game's Data and Graphics folders: the background goes to the Graphics
// folder when a file of its new name is already there, else beside the new data file, and the overview
// and minimap follow the background's name; no dialog but the data file's.
TEST(SaveMap, SaveAsOfAVE2MapNamesThePicturesAfterTheBackground)
{
    for (const bool inGraphics : { false, true }) {
        SCOPED_TRACE(inGraphics ? "background already in Graphics" : "no background in Graphics");
        QTemporaryDir root;
        const MapSetFiles files = WriteMapSet(root.path(), 2);
        ScriptedApp scripted(root.path());
        scripted.app->OpenMap(files.data);
        ASSERT_NE(scripted.Map(), nullptr);
        if (inGraphics) {
            QFile placeholder(root.filePath("Graphics/Maps/BGMap124"));
            ASSERT_TRUE(placeholder.open(QIODevice::WriteOnly));
        }
        const QString data = root.filePath("Data/Maps/Map124");
        scripted.choosers.saveAnswers = { data };
        SaveAsCommand(scripted.Editor(), true);

        EXPECT_EQ(scripted.choosers.saveRequests.size(), 1u);
        EXPECT_TRUE(scripted.dialogs->messages.empty());
        const QString pictures = root.filePath(inGraphics ? "Graphics/Maps/" : "Data/Maps/");
        const MapClass& map = *scripted.Map();
        EXPECT_EQ(map.MapDataFileName, data);
        EXPECT_EQ(map.MapBGMFileName, pictures + "BGMap124");
        EXPECT_EQ(map.MapOVMFileName, pictures + "OVMap124");
        EXPECT_EQ(map.MapMMMFileName, pictures + "MMMap124");
        EXPECT_EQ(map.MapLosFileName, data + ".los");
        for (const QString& path :
            { data, data + ".los", pictures + "BGMap124", pictures + "OVMap124", pictures + "MMMap124" })
            EXPECT_GT(QFileInfo(path).size(), 0) << path.toStdString();
        EXPECT_EQ(FileBytes(pictures + "OVMap124"), FileBytes(files.ovm));
        EXPECT_FALSE(map.AnyChangeFlagSet());
        EXPECT_FALSE(scripted.Editor().isWindowModified());
    }
}

// A Save As that writes nothing (its dialog cancelled) leaves the flags and the mark as they were: an
// unchanged map is not shown as modified afterwards, a changed one keeps just its own flags.
TEST(SaveMap, CancelledSaveAsGivesBackTheFlagsOfBefore)
{
    OpenedMapSet set(3);
    auto& [root, files, scripted] = set;
    MapClass* map = scripted.Map();
    ASSERT_NE(map, nullptr);
    WindowEditor& editor = scripted.Editor();
    const auto before = Snapshot(files.All());

    SaveAsCommand(editor, true); // no answer scripted: the data file dialog is cancelled
    ASSERT_EQ(scripted.choosers.saveRequests.size(), 1u);
    EXPECT_FALSE(map->AnyChangeFlagSet());
    EXPECT_FALSE(editor.isWindowModified());

    editor.MarkChanged(6);
    SaveAsCommand(editor, true);
    EXPECT_TRUE(map->ChangedOVM);
    map->ChangedOVM = false;
    EXPECT_FALSE(map->AnyChangeFlagSet());
    EXPECT_TRUE(editor.isWindowModified());
    EXPECT_EQ(Snapshot(files.All()), before);
}

// The map properties window follows every data file read (a failed one too), every import that read
// something and every save that got past its bridge question, the one whose data file dialog was
// cancelled included; a cancelled or unusable data file refreshes nothing.
TEST(SaveMap, MapPropertiesFollowReadsImportsAndSaves)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), 3);
    const QString bad = root.filePath("Bad.txt");
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("99\n");
    }
    ScriptedApp scripted(root.path());
    int refreshes = 0;
    scripted.Editor().services.updateMapProperties = [&refreshes] { ++refreshes; };
    auto import = [&scripted] { ImportDataFileCommand(scripted.Editor(), NewMapTableOf(*scripted.app), true, true); };
    struct Step {
        const char* name;
        std::function<void()> act;
        bool refreshed;
    };
    for (const auto& [name, act, expected] : {
             Step { "data file chooser cancelled", [&] { scripted.app->OpenMap(QString()); }, false },
             Step { "missing data file", [&] { scripted.app->OpenMap(root.filePath("Gone.txt")); }, false },
             Step { "damaged data file", [&] { scripted.app->OpenMap(bad); }, true },
             Step { "map opened", [&] { scripted.app->OpenMap(files.data); }, true },
             Step { "import cancelled", import, false },
             Step { "import",
                 [&] {
                     scripted.choosers.openAnswers = { files.data };
                     import();
                 },
                 true },
             Step { "save", [&] { SaveItAll(scripted.Editor(), false, true); }, true },
             Step { "save as, data file dialog cancelled", [&] { SaveAsCommand(scripted.Editor(), true); }, true },
         }) {
        SCOPED_TRACE(name);
        refreshes = 0;
        act();
        EXPECT_EQ(refreshes > 0, expected);
    }
    EXPECT_EQ(scripted.Map()->MapDataFileName, files.data);
}

namespace {

// A roof of `width` x `height` at (8, 4) of the open map with a drawn exterior picture.
RoofCoordinatesClass* AddDrawnRoof(MapClass& map, int width, int height)
{
    map.AddRoof();
    RoofCoordinatesClass* roof = map.RoofPointer;
    roof->Left = 8;
    roof->Top = 4;
    roof->Width = roof->VisibleWidth = width;
    roof->Height = height;
    roof->VertexCount = 4;
    const int xs[] = { 8, 8 + width, 8 + width, 8 };
    const int ys[] = { 4, 4, 4 + height, 4 + height };
    for (int j = 0; j < 4; ++j) {
        roof->XVertex[std::size_t(j)] = xs[j];
        roof->YVertex[std::size_t(j)] = ys[j];
    }
    roof->ImageCount = 1;
    roof->ExteriorPic = Drawn(width, height, Qt::red);
    map.Roof.Touch();
    return roof;
}

} // namespace

// The roofs are saved in the roof file beside the map's other files and come back with the map; after
// deleting them all, Save leaves the empty roof file of the map's layout, so that they stay deleted.
TEST(SaveMap, RoofsAreSavedAndDeletedRoofsStayDeleted)
{
    OpenedMapSet set(3);
    ScriptedApp& scripted = set.scripted;
    MapClass* map = scripted.Map();
    ASSERT_NE(map, nullptr);
    WindowEditor& editor = scripted.Editor();
    ASSERT_EQ(map->RoofCount, 0);
    AddDrawnRoof(*map, 10, 4);
    editor.MarkChanged(7);
    SaveItAll(editor, false, true);
    EXPECT_TRUE(scripted.dialogs->messages.empty());
    EXPECT_FALSE(map->ChangedRoof);
    EXPECT_FALSE(editor.isWindowModified());
    const QString roofFile = map->MapRoofFileName;
    ASSERT_FALSE(roofFile.isEmpty());
    EXPECT_EQ(QFileInfo(roofFile).path(), QFileInfo(set.files.data).path());
    EXPECT_EQ(FileBytes(roofFile).left(4), QByteArray("\xE0\x02\xF0\x01", 4));
    EXPECT_EQ(map->Roof.First()->ExteriorOffset, 148);
    EXPECT_EQ(map->RoofPointer, nullptr);

    scripted.app->OpenMap(set.files.data);
    map = scripted.Map();
    ASSERT_EQ(map->RoofCount, 1);
    EXPECT_EQ(map->Roof.First()->Width, 10);

    map->SetRoofs({}, false);
    editor.MarkChanged(7);
    SaveItAll(editor, false, true);
    EXPECT_TRUE(scripted.dialogs->messages.empty());
    EXPECT_FALSE(map->ChangedRoof);
    EXPECT_EQ(FileBytes(roofFile), EmptyRoofFileBytes(3));
    scripted.app->OpenMap(set.files.data);
    EXPECT_EQ(scripted.Map()->RoofCount, 0);
    EXPECT_TRUE(scripted.dialogs->messages.empty());
}

// A roof cut out while the map has no interior background has no interior picture, though it counts two
// pictures so that one can be pasted or cut into it later. Saved and opened again it still has none, in each
// roof file layout, rather than a black picture of its size.
TEST(SaveMap, ARoofWithoutInteriorPictureComesBackWithoutOne)
{
    for (const int type : { 2, 3, 7 }) {
        SCOPED_TRACE(type);
        OpenedMapSet set(type);
        ScriptedApp& scripted = set.scripted;
        WindowEditor& editor = scripted.Editor();
        WindowEditorState& s = editor.state;
        ASSERT_NE(scripted.Map(), nullptr);
        ASSERT_TRUE(s.thisWindowInteriorBackPicture.isNull());
        // A closed triangle of 81 x 81 pixels, cut out as a roof (on a VE2 map, the rectangle around it).
        s.thisWindowRoofsShow = true;
        s.thisMode = kModeRoof + 28;
        s.thisCutOutX0 = s.thisCutOutY0 = s.thisCutOutX1 = s.thisCutOutY1 = -1;
        const int xs[] = { 10, 90, 50 };
        const int ys[] = { 10, 10, 90 };
        for (std::size_t i = 0; i < 3; ++i) {
            s.thisCutOutPolygonX[i] = xs[i];
            s.thisCutOutPolygonY[i] = ys[i];
        }
        s.thisCutOutLeft = s.thisCutOutTop = 10;
        s.thisCutOutPolygonCount = 3;
        s.thisCutOutPolygonDone = true;
        editor.DefineCutOutAsRoof();
        ASSERT_EQ(scripted.Map()->RoofCount, 1);
        const RoofCoordinatesClass& cut = *scripted.Map()->GetRoof(0);
        ASSERT_EQ(QSize(cut.Width, cut.Height), QSize(81, 81));
        ASSERT_EQ(cut.ImageCount, 2);
        ASSERT_TRUE(cut.InteriorPic.isNull());

        SaveItAll(editor, false, true);
        ASSERT_TRUE(scripted.dialogs->messages.empty());
        EXPECT_FALSE(scripted.Map()->ChangedRoof);
        EXPECT_EQ(cut.InteriorOffset, -1);
        scripted.app->OpenMap(set.files.data);
        ASSERT_EQ(scripted.Map()->RoofCount, 1);
        const RoofCoordinatesClass& read = *scripted.Map()->GetRoof(0);
        EXPECT_TRUE(read.InteriorPic.isNull());
        EXPECT_EQ(read.ImageCount, 1);
        EXPECT_EQ(read.ExteriorPic.size(), QSize(81, 81));
        EXPECT_TRUE(scripted.dialogs->messages.empty());
    }
}

// A roof file that cannot be written, for a full disk or a folder that is a file: the writer's message with
// the file error, the old file, the change flag, the roofs' offsets and the list cursor all stay.
TEST(SaveMap, FailedRoofFileKeepsTheOldFileTheFlagAndTheOffsets)
{
    OpenedMapSet set(3);
    const QTemporaryDir& root = set.root;
    ScriptedApp& scripted = set.scripted;
    MapClass* map = scripted.Map();
    WindowEditor& editor = scripted.Editor();
    AddDrawnRoof(*map, 10, 4);
    editor.MarkChanged(7);
    SaveItAll(editor, false, true);
    const QString roofFile = map->MapRoofFileName;
    const QByteArray saved = FileBytes(roofFile);
    ASSERT_FALSE(saved.isEmpty());

    RoofCoordinatesClass* added = AddDrawnRoof(*map, 200, 100);
    editor.MarkChanged(7);
    {
        const FileSizeLimit full(rlim_t(saved.size() + 1000));
        SaveItAll(editor, false, true);
    }
    ASSERT_EQ(scripted.dialogs->messages.size(), 2u);
    EXPECT_EQ(scripted.dialogs->messages[0],
        "Save ROOF-file: ROOF-file could not be created: Sample.rfm  -  last error code=103 Out of memory / Disk "
        "full.");
    EXPECT_EQ(scripted.dialogs->messages[1], roofFile + " was not saved!");
    EXPECT_EQ(FileBytes(roofFile), saved);
    EXPECT_TRUE(map->ChangedRoof);
    EXPECT_TRUE(editor.isWindowModified());
    EXPECT_EQ(map->Roof.First()->ExteriorOffset, 148);
    EXPECT_EQ(added->ExteriorOffset, 0);
    EXPECT_EQ(map->RoofPointer, added);

    scripted.dialogs->messages.clear();
    const QString nowhere = Unwritable(root, "Sample.rfm");
    map->MapRoofFileName = nowhere;
    scripted.choosers.saveAnswers = { nowhere };
    SaveItAll(editor, false, true);
    ASSERT_EQ(scripted.dialogs->messages.size(), 2u);
    EXPECT_TRUE(scripted.dialogs->messages[0].startsWith("Save ROOF-file: ROOF-file could not be created: Sample.rfm"));
    EXPECT_TRUE(map->ChangedRoof);
    EXPECT_EQ(map->Roof.First()->ExteriorOffset, 148);

    // with room and a folder again, the save goes through
    scripted.dialogs->messages.clear();
    map->MapRoofFileName = roofFile;
    SaveItAll(editor, false, true);
    EXPECT_TRUE(scripted.dialogs->messages.empty());
    EXPECT_FALSE(map->ChangedRoof);
    EXPECT_EQ(added->ExteriorOffset, 16 + 2 * 132 + 10 * 4 * 2);
}

// The map's colour depth picks the pixels, its type the layout: a VE2 map keeps the ROOF layout with
// 16-bit pixels also at colour depth 24.
TEST(SaveMap, RoofFileLayoutFollowsTypeAndColourDepth)
{
    struct Case {
        int type;
        int depth;
        QByteArray signature;
        qint64 size;
    };
    for (const Case& c : { Case { 2, 16, "ROOF", 16 + 16 + 80 }, Case { 2, 24, "ROOF", 16 + 16 + 80 },
             Case { 3, 16, QByteArray("\xE0\x02\xF0\x01", 4), 16 + 132 + 80 },
             Case { 7, 24, "RFMS", 16 + 132 + 120 } }) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.depth);
        OpenedMapSet set(c.type);
        MapClass* map = set.scripted.Map();
        ASSERT_NE(map, nullptr);
        map->SetMapColorDepth(c.depth);
        AddDrawnRoof(*map, 10, 4);
        set.scripted.Editor().MarkChanged(7);
        SaveItAll(set.scripted.Editor(), false, true);
        EXPECT_TRUE(set.scripted.dialogs->messages.empty());
        const QByteArray bytes = FileBytes(map->MapRoofFileName);
        EXPECT_EQ(bytes.left(4), c.signature);
        EXPECT_EQ(bytes.size(), c.size);
    }
}

// Export writes a copy under the name given and leaves the map's roof file name and flag alone; the empty
// roof file command asks for a name in the words of a VH3 map for types below 1.
TEST(SaveMap, ExportRoofFileAndEmptyRoofFile)
{
    OpenedMapSet set(3);
    ScriptedApp& scripted = set.scripted;
    MapClass* map = scripted.Map();
    WindowEditor& editor = scripted.Editor();
    AddDrawnRoof(*map, 10, 4);
    editor.MarkChanged(7);
    const QString copy = set.root.filePath("copy.rfm");
    scripted.choosers.saveAnswers = { copy };
    ExportRoofFileCommand(editor);
    EXPECT_EQ(FileBytes(copy).size(), 308 - 80);
    EXPECT_TRUE(map->ChangedRoof);
    EXPECT_TRUE(map->MapRoofFileName.isEmpty());

    for (int type : { 0, 2 }) {
        SCOPED_TRACE(type);
        const QString empty = set.root.filePath(QStringLiteral("empty%1.rfm").arg(type));
        scripted.choosers.saveAnswers = { empty };
        CreateEmptyRoofFile(type);
        const SaveFileRequest& request = scripted.choosers.saveRequests.back();
        EXPECT_EQ(request.title, "Set Name for empty Roof-File");
        EXPECT_EQ(request.prompt,
            type == 2 ? "enter name for an empty VH2-roof-graphics file."
                      : "enter name for an empty VH3-roof-graphics file.");
        EXPECT_EQ(request.suggestedName, "empty.rfm");
        EXPECT_EQ(request.actionCaption, "Generate");
        EXPECT_EQ(FileBytes(empty), EmptyRoofFileBytes(type == 2 ? 2 : 3));
    }
    // cancelled: nothing
    const auto requests = scripted.choosers.saveRequests.size();
    scripted.choosers.saveAnswers = { QString() };
    CreateEmptyRoofFile(3);
    EXPECT_EQ(scripted.choosers.saveRequests.size(), requests + 1);
    EXPECT_TRUE(scripted.dialogs->messages.empty());
}
