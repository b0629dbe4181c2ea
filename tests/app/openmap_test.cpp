#include <gtest/gtest.h>

#include "app/app_openmap.h"
#include "app/app_save.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor_metacomments.h"
#include "openmap_testing.h"

#include <QTemporaryDir>

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The open map as a test sees it: the same object, its tiles and its flags.
struct MapState {
    const MapClass* map;
    std::int32_t firstTerrain;
    bool changedData;
    bool operator==(const MapState&) const = default;
};

MapState StateOf(const ScriptedApp& scripted)
{
    const MapClass* map = scripted.Map();
    return { map, map ? map->MapData.Data[0].TerrainElements[0] : -1, map && map->ChangedData };
}

} // namespace

TEST(OpenMap, CancelledChooserOnlyBringsTheEditorForward)
{
    QTemporaryDir root;
    ScriptedApp scripted(root.path());
    scripted.app->OpenMap(QString());
    ASSERT_EQ(scripted.choosers.openRequests.size(), 1u);
    EXPECT_EQ(scripted.choosers.openRequests[0].title, "Select a Map###- / TXT-File");
    EXPECT_TRUE(scripted.Editor().isVisible());
    EXPECT_EQ(scripted.Map(), nullptr);
    EXPECT_TRUE(scripted.app->settings.gRecentOpened.empty());
}

// The unsaved-changes question comes after the file was chosen, and only for a file that reads as a map:
// a damaged file gives the reader's message and the open map stays as it was, unsaved changes included.
TEST(OpenMap, DamagedDataFileOrCancelLeavesTheOpenMapAsItWas)
{
    QTemporaryDir root;
    const MapSetFiles first = WriteMapSet(root.path(), 3, QStringLiteral("First"));
    const MapSetFiles second = WriteMapSet(root.path(), 3, QStringLiteral("Second"));
    QByteArray good = FileBytes(second.data);
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message; // empty: the file is good and the question is answered Cancel
    };
    const QString invalid = "Load/import a data file: please select a valid file for input.";
    for (const auto& [name, bytes, message] : {
             Case { "wrong header", QByteArray("99\r\n").append(good.mid(4)), invalid },
             Case { "garbage", QByteArray("\x01\x02\xff garbage without line ends"), invalid },
             Case { "empty", QByteArray(), invalid },
             Case { "truncated in the header", good.left(30),
                 "Load/import a data file: unexpected end of input file Bad.txt" },
             Case { "good, cancelled", good, "Load/import a data file: unable to create new map data in RAM." },
         }) {
        SCOPED_TRACE(name);
        ScriptedApp scripted(root.path());
        scripted.app->OpenMap(first.data);
        ASSERT_NE(scripted.Map(), nullptr);
        scripted.Map()->MapData.Data[0].TerrainElements[0] = 77;
        scripted.Editor().MarkChanged(3);
        MetaCommentList ownComments;
        ownComments.Rows.push_back({ QByteArray("Author"), QByteArray("the open map's") });
        OpenMapMetaComments::Instance().list = ownComments;
        const MapState before = StateOf(scripted);
        const QImage background = scripted.Editor().state.thisWindowLayer[0];
        scripted.dialogs->messages.clear();

        const QString bad = root.filePath("Bad.txt");
        Write(bad, bytes);
        scripted.choosers.openAnswers = { bad };
        scripted.dialogs->answers = { false };
        scripted.app->OpenMap(QString());

        EXPECT_EQ(StateOf(scripted), before);
        EXPECT_EQ(OpenMapMetaComments::Instance().list, ownComments);
        EXPECT_EQ(scripted.Editor().state.thisWindowLayer[0], background);
        EXPECT_TRUE(scripted.Editor().isWindowModified());
        ASSERT_EQ(scripted.dialogs->messages.size(), 1u);
        EXPECT_EQ(scripted.dialogs->messages[0], message);
        const bool readable = QByteArray(name).startsWith("good");
        EXPECT_EQ(scripted.dialogs->questions.size(), readable ? 1u : 0u);
        EXPECT_EQ(scripted.app->settings.gRecentOpened.size(), 0u);
        // the used terrains are compared after a failed read as well, on the map that stays open
        ASSERT_FALSE(scripted.dialogs->progressTexts.empty());
        EXPECT_EQ(scripted.dialogs->progressTexts.back(), "comparing datas read with terrain elements...");
        EXPECT_FALSE(scripted.dialogs->progressOpen);
    }
}

// A data file cut short after some tiles opens as far as it goes, with the rest of its set, and the user is
// told how far it went. The map is not marked changed: without an edit nothing asks to write the missing
// tiles' default values over the file, and Save leaves it alone.
TEST(OpenMap, ADataFileCutShortOpensAndSaysHowManyTilesItHeld)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), 3);
    const QByteArray whole = FileBytes(files.data);
    const QByteArray cut = whole.left(whole.indexOf("\r\n18\t") + 2);
    Write(files.data, cut);

    ScriptedApp scripted(root.path());
    scripted.app->OpenMap(files.data);
    MapClass* map = scripted.Map();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(scripted.dialogs->messages,
        std::vector<QString>({ "Load/import a data file: unexpected end of input file Sample.txt: 18 of 36 tiles "
                               "read; the missing tiles have the default terrain and elevation." }));
    EXPECT_EQ(map->MapData.Data[17].Elevations[0], 17);
    EXPECT_EQ(map->MapData.Data[18].Elevations[0], 10);
    EXPECT_EQ(map->MapBGMFileName, files.bgm);
    EXPECT_FALSE(map->AnyChangeFlagSet());
    EXPECT_FALSE(scripted.Editor().isWindowModified());
    SaveItAll(scripted.Editor(), false, true);
    EXPECT_EQ(FileBytes(files.data), cut);
}

TEST(OpenMap, RecentListTakesChosenMapsAtTheFrontOnce)
{
    QTemporaryDir root;
    const MapSetFiles a = WriteMapSet(root.path(), 3, QStringLiteral("A"));
    const MapSetFiles b = WriteMapSet(root.path(), 3, QStringLiteral("B"));
    const MapSetFiles c = WriteMapSet(root.path(), 3, QStringLiteral("C"));
    ScriptedApp scripted(root.path());
    AppSettings& settings = scripted.app->settings;
    settings.gRecentOpenedActualMax = 2;
    auto paths = [&settings] {
        QStringList list;
        for (const RecentMapClass& entry : settings.gRecentOpened)
            list << QFileInfo(entry.FullPath).fileName();
        return list;
    };

    scripted.choosers.openAnswers = { a.data, b.data, a.data, c.data };
    scripted.app->OpenMap(QString());
    scripted.app->OpenMap(QString());
    EXPECT_EQ(paths(), QStringList({ "B.txt", "A.txt" }));
    scripted.app->OpenMap(QString()); // already listed: keeps its place
    EXPECT_EQ(paths(), QStringList({ "B.txt", "A.txt" }));
    scripted.app->OpenMap(QString()); // a full list loses its oldest entry
    EXPECT_EQ(paths(), QStringList({ "C.txt", "B.txt" }));
    EXPECT_EQ(MenuBar1::Instance().Caption("MenuOpenRecent", 0), "C.txt");

    scripted.app->OpenMap(a.data); // from Open recent or the system: the list stays
    EXPECT_EQ(paths(), QStringList({ "C.txt", "B.txt" }));
    EXPECT_EQ(scripted.Map()->MapDataFileName, a.data);
}

// Companions are found under their derived names in any letter case; a missing background is asked for,
// and after a Cancel the map stays open on its white background and the LOS file still follows.
TEST(OpenMap, CompanionsInOtherLetterCaseAndAMissingBackground)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), 3);
    ASSERT_TRUE(QFile::rename(files.ovm, root.filePath("SAMPLE.OVM")));
    ASSERT_TRUE(QFile::rename(files.los, root.filePath("sample.LOS")));
    {
        ScriptedApp scripted(root.path());
        scripted.app->OpenMap(files.data);
        ASSERT_NE(scripted.Map(), nullptr);
        EXPECT_EQ(scripted.Map()->MapOVMFileName, root.filePath("SAMPLE.OVM"));
        EXPECT_EQ(scripted.Map()->MapLosFileName, root.filePath("sample.LOS"));
        EXPECT_TRUE(scripted.choosers.openRequests.empty());
    }
    ASSERT_TRUE(QFile::remove(files.bgm));
    ASSERT_TRUE(QFile::remove(root.filePath("sample.LOS")));
    ScriptedApp scripted(root.path());
    scripted.app->OpenMap(files.data);
    ASSERT_NE(scripted.Map(), nullptr);
    ASSERT_EQ(scripted.choosers.openRequests.size(), 2u);
    EXPECT_EQ(scripted.choosers.openRequests[0].title, "Select a BGM file");
    EXPECT_EQ(scripted.choosers.openRequests[1].title, "Select LOS-File");
    const QImage& background = scripted.Editor().state.thisWindowLayer[0];
    EXPECT_EQ(background.pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(scripted.Map()->MapBGMFileName, QString());
    EXPECT_EQ(scripted.Editor().state.thisWindowLOS, nullptr);
}

// A companion that cannot be read whole is reported in its reader's words and leaves no half-read
// picture behind: the background stays the new map's white one, a damaged overview is computed
// nowhere in its place.
TEST(OpenMap, DamagedCompanionLeavesNoHalfReadPicture)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), 3);
    Write(files.bgm, FileBytes(files.bgm).left(400));
    Write(files.ovm, FileBytes(files.ovm).left(10));
    ScriptedApp scripted(root.path());
    scripted.app->OpenMap(files.data);
    ASSERT_NE(scripted.Map(), nullptr);
    EXPECT_EQ(scripted.dialogs->messages,
        std::vector<QString>({ "ReadRGBsurface16: too few pixel datas in file",
            "Load/import OVM: unexpected end of file in header Sample.ovm" }));
    EXPECT_EQ(scripted.Editor().state.thisWindowLayer[0].pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(scripted.Map()->MapBGMFileName, QString());
    EXPECT_TRUE(scripted.Editor().state.thisWindowOverviewPicture.isNull());

    Write(files.bgm, FileBytes(WriteMapSet(root.path(), 3, QStringLiteral("Fresh")).bgm));
    scripted.dialogs->messages.clear();
    scripted.app->OpenMap(files.data);
    EXPECT_EQ(scripted.dialogs->messages,
        std::vector<QString>({ "Load/import OVM: unexpected end of file in header Sample.ovm" }));
    EXPECT_TRUE(scripted.Editor().state.thisWindowOverviewPicture.isNull());
    EXPECT_FALSE(scripted.Editor().state.thisWindowLayer[0].isNull());
}

// A background too short for its pixels is refused and the map keeps its own; the overview and minimap
// beside it are read as after a whole background, and the map opens unchanged.
TEST(OpenMap, ShortBackgroundStillReadsOverviewAndMinimap)
{
    for (const int type : { 2, 3, 7 }) {
        SCOPED_TRACE(type);
        QTemporaryDir root;
        const MapSetFiles files = WriteMapSet(root.path(), type);
        Write(files.bgm, FileBytes(files.bgm).chopped(1));
        ScriptedApp scripted(root.path());
        scripted.app->OpenMap(files.data);
        MapClass* map = scripted.Map();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(scripted.dialogs->messages,
            std::vector<QString>({ type == 7 ? "ReadRGBSurface: too few pixel datas in file"
                                             : "ReadRGBsurface16: too few pixel datas in file" }));
        const WindowEditorState& state = scripted.Editor().state;
        // the background of the map as it was made from the data file
        EXPECT_EQ(map->MapBGMFileName, QString());
        ASSERT_EQ(state.thisWindowLayer[0].size(), QSize(map->MapPixelWidth(), map->MapPixelHeight()));
        EXPECT_EQ(state.thisWindowLayer[0].pixel(0, 0), qRgb(255, 255, 255));
        // the overview and minimap as written: cyan and magenta with the black diagonal
        EXPECT_EQ(map->MapOVMFileName, files.ovm);
        EXPECT_EQ(map->MapMMMFileName, files.mmm);
        ASSERT_EQ(state.thisWindowOverviewPicture.size(), QSize(map->MapOVMWidth, map->MapOVMHeight));
        ASSERT_EQ(state.thisWindowMiniMapPicture.size(), QSize(map->MapMMMWidth, map->MapMMMHeight));
        EXPECT_EQ(state.thisWindowOverviewPicture.pixel(0, 0), qRgb(0, 0, 0));
        EXPECT_EQ(state.thisWindowOverviewPicture.pixel(map->MapOVMWidth - 1, 0), qRgb(0, 255, 255));
        EXPECT_EQ(state.thisWindowMiniMapPicture.pixel(map->MapMMMWidth - 1, 0), qRgb(255, 0, 255));
        EXPECT_NE(state.thisWindowLOS, nullptr);
        EXPECT_FALSE(map->AnyChangeFlagSet());
        EXPECT_FALSE(scripted.Editor().isWindowModified());
    }
}

TEST(OpenMap, ImportsMarkTheirPartChangedAndCancelChangesNothing)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), 3);
    const MapSetFiles other = WriteMapSet(root.path(), 3, QStringLiteral("Other"));
    ScriptedApp scripted(root.path());
    scripted.app->OpenMap(files.data);
    WindowEditor& editor = scripted.Editor();
    ASSERT_NE(scripted.Map(), nullptr);

    ImportDataFileCommand(editor, NewMapTableOf(*scripted.app), true, true); // cancelled
    ImportLOSFileCommand(editor);
    EXPECT_FALSE(scripted.Map()->AnyChangeFlagSet());
    EXPECT_FALSE(editor.isWindowModified());

    scripted.choosers.openAnswers = { other.data, other.los };
    ImportDataFileCommand(editor, NewMapTableOf(*scripted.app), false, true);
    ImportLOSFileCommand(editor);
    EXPECT_TRUE(scripted.Map()->ChangedData);
    EXPECT_TRUE(scripted.Map()->ChangedLos);
    EXPECT_TRUE(editor.isWindowModified());
    EXPECT_EQ(scripted.Map()->MapDataFileName, files.data); // an import keeps the map's own files
}

// The minimap and (VE2) bridge file of a set: one that cannot be read whole gives its reader's message
// and leaves nothing of itself behind; the rest of the set is read as usual.
TEST(OpenMap, DamagedMinimapOrBridgeFileLeavesNothingHalfRead)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), 2);
    const QString bridges = root.filePath("Graphics/Maps/Bridg123");
    // one entry of one pixel, cut short by a byte
    Write(bridges,
        QByteArray::fromHex("4252444700000001000000000000000000010002000300040000000000000001").append('\x12'));
    Write(files.mmm, FileBytes(files.mmm).chopped(1));

    ScriptedApp scripted(root.path());
    scripted.app->OpenMap(files.data);
    MapClass* map = scripted.Map();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->GenerateBridgPath(false), bridges);
    EXPECT_EQ(scripted.dialogs->messages,
        std::vector<QString>(
            { "ReadRGBsurface16: too few pixel datas in file", "ReadRGBsurface16: too few pixel datas in file" }));
    const WindowEditorState& state = scripted.Editor().state;
    EXPECT_EQ(map->MapMMMFileName, QString());
    EXPECT_TRUE(
        state.thisWindowMiniMapPicture.isNull() || state.thisWindowMiniMapPicture.pixel(0, 0) == qRgb(255, 255, 255));
    EXPECT_EQ(map->MapBridgFileName, QString());
    EXPECT_FALSE(map->Bridge[0].IsDefined() || map->Bridge[1].IsDefined());
    EXPECT_FALSE(map->AnyChangeFlagSet());
    // the rest of the set
    EXPECT_EQ(map->MapBGMFileName, files.bgm);
    EXPECT_EQ(map->MapOVMFileName, files.ovm);
    EXPECT_NE(state.thisWindowLOS, nullptr);
}

// A template picture left from the new map dialog does not reach a map read from its files: the map
// opens unchanged, with its own background, and the template stays for the dialog.
TEST(OpenMap, NewMapTemplateDoesNotReachAMapReadFromItsFiles)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), 3);
    ScriptedApp scripted(root.path());
    const QImage dialogTemplate = Drawn(100, 100, Qt::blue);
    scripted.app->settings.gNewCreateBackPict = dialogTemplate;
    scripted.app->OpenMap(files.data);
    ASSERT_NE(scripted.Map(), nullptr);
    EXPECT_FALSE(scripted.Map()->AnyChangeFlagSet());
    EXPECT_FALSE(scripted.Editor().isWindowModified());
    EXPECT_EQ(scripted.Editor().state.thisWindowLayer[0].pixel(0, 0), qRgb(0, 0, 0)); // the file's diagonal line
    EXPECT_EQ(scripted.app->settings.gNewCreateBackPict, dialogTemplate);
}
