/*
 * Saves map sets through SaveItAll and compares the bytes of their files before and after, to show
 * that a save writes what was marked as changed and nothing else. Each test opens a freshly
 * written set in a scripted app, edits the map or the editor's images in memory, raises the
 * matching flags with MarkChanged and then saves. The edit and its flag are separate steps, and
 * the tests need both. The scripted dialogs and choosers record what they were asked, so their
 * empty lists show that a save ran without the user.
 */
#include <gtest/gtest.h>

#include "app/app_save.h"
#include "openmap_testing.h"

#include <QTemporaryDir>

// A map set of each type, written by the program's own writers, opened through App::OpenMap with every
// companion found under its derived name: one part changed and saved, and only that part's file is
// rewritten; every other file keeps its bytes.
TEST(SaveMapRoundTrip, OnlyTheChangedPartIsRewritten)
{
    enum class Changed { Data, Background, Overview, Los };
    struct Case {
        int type;
        Changed part;
    };
    for (const auto [type, part] : { Case { 2, Changed::Data }, Case { 2, Changed::Background },
             Case { 3, Changed::Data }, Case { 3, Changed::Overview }, Case { 7, Changed::Data },
             Case { 7, Changed::Background }, Case { 7, Changed::Los } }) {
        // The part is printed as its enum number, so "type 7, part 3" is the Los case.
        SCOPED_TRACE(testing::Message() << "type " << type << ", part " << int(part));
        QTemporaryDir root;
        const MapSetFiles files = WriteMapSet(root.path(), type);
        // Taken before the map is opened, so a file rewritten by merely opening the set would fail
        // the comparison as well.
        const auto before = Snapshot(files.All());

        ScriptedApp scripted(root.path());
        scripted.app->OpenMap(files.data);
        MapClass* map = scripted.Map();
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(scripted.dialogs->questions.empty());
        // The streamed text is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(scripted.dialogs->messages.empty()) << scripted.dialogs->messages.front().toStdString();
        EXPECT_TRUE(scripted.choosers.openRequests.empty());
        WindowEditorState& state = scripted.Editor().state;
        EXPECT_FALSE(state.thisWindowLayer[0].isNull());
        EXPECT_FALSE(state.thisWindowOverviewPicture.isNull());
        EXPECT_FALSE(state.thisWindowMiniMapPicture.isNull());
        ASSERT_NE(state.thisWindowLOS, nullptr);
        EXPECT_TRUE(state.thisWindowLOS->Flag(0, 3, 1));
        EXPECT_EQ(map->MapColorDepth, type == 7 ? 24 : 16);
        EXPECT_EQ(map->GetScale(), type == 7 ? 8 : 5);
        // A flag left set by opening would make the save below rewrite more than the one part.
        EXPECT_FALSE(map->AnyChangeFlagSet());
        EXPECT_EQ(map->MapBGMFileName, files.bgm);
        EXPECT_EQ(map->MapLosFileName, files.los);

        QString changed;
        switch (part) {
        case Changed::Data:
            // The set is written with (7 + 3) % 5 = 0 here, so 42 is sure to alter the data.
            map->MapData.Data[7].TerrainElements[3] = 42;
            scripted.Editor().MarkChanged(3);
            changed = files.data;
            break;
        case Changed::Background:
            state.thisWindowLayer[0].setPixel(2, 2, qRgb(255, 0, 0));
            scripted.Editor().MarkChanged(1);
            changed = files.bgm;
            break;
        case Changed::Overview:
            state.thisWindowOverviewPicture.setPixel(1, 1, qRgb(255, 0, 0));
            scripted.Editor().MarkChanged(6);
            changed = files.ovm;
            break;
        case Changed::Los:
            state.thisWindowLOS->SetFlag(1, 2, 0, true);
            scripted.Editor().MarkChanged(4);
            changed = files.los;
            break;
        }
        EXPECT_TRUE(scripted.Editor().isWindowModified());
        SaveItAll(scripted.Editor(), false, true);

        // The names found while opening must be enough for the save; a request here would mean
        // that a part had lost its name.
        EXPECT_TRUE(scripted.choosers.saveRequests.empty());
        EXPECT_TRUE(scripted.dialogs->messages.empty());
        EXPECT_FALSE(map->AnyChangeFlagSet());
        EXPECT_FALSE(scripted.Editor().isWindowModified());
        const auto after = Snapshot(files.All());
        for (const QString& path : files.All()) {
            if (path == changed)
                EXPECT_NE(after[path], before[path]) << path.toStdString();
            else
                EXPECT_EQ(after[path], before[path]) << path.toStdString();
        }

        // and the change comes back when the set is opened again
        const QRgb pixel = state.thisWindowLayer[0].pixel(2, 2);
        // Both pixels are read before the reopen, which loads the pictures anew; the comparison is
        // then between the edited image and the one from disk.
        const QRgb overviewPixel = state.thisWindowOverviewPicture.pixel(1, 1);
        scripted.app->OpenMap(files.data);
        // The map is asked for again instead of using the pointer from before the reopen.
        ASSERT_NE(scripted.Map(), nullptr);
        EXPECT_TRUE(scripted.dialogs->messages.empty());
        EXPECT_EQ(scripted.Map()->MapData.Data[7].TerrainElements[3], part == Changed::Data ? 42 : (7 + 3) % 5);
        EXPECT_EQ(state.thisWindowLayer[0].pixel(2, 2), pixel);
        EXPECT_EQ(state.thisWindowOverviewPicture.pixel(1, 1), overviewPixel);
        ASSERT_NE(state.thisWindowLOS, nullptr);
        EXPECT_EQ(state.thisWindowLOS->Flag(1, 2, 0), part == Changed::Los);
    }
}

// The shadow and trunk layers are named after the data file on every save, whatever name they had; the
// map set's other files keep their bytes.
TEST(SaveMapRoundTrip, LayersAreWrittenUnderTheDataFilesName)
{
    OpenedMapSet set(2);
    auto& [root, files, scripted] = set;
    MapClass* map = scripted.Map();
    ASSERT_NE(map, nullptr);
    WindowEditorState& state = scripted.Editor().state;
    const QSize size = state.thisWindowLayer[0].size();
    // Layers 2 and 3 need an image of their own, because a flagged layer without one only has its
    // flag cleared and no file written.
    for (const int layer : { 2, 3 }) {
        state.thisWindowLayer[std::size_t(layer)] = QImage(size, QImage::Format_RGB555);
        state.thisWindowLayer[std::size_t(layer)].fill(layer == 2 ? Qt::black : Qt::white);
    }
    const QString elsewhere = root.filePath("old-shadow.tga");
    QFile old(elsewhere);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The stored name now points at an existing file outside the set's folders, which the save
    // must replace with the derived name.
    map->MapShadowFileName = elsewhere;
    const auto before = Snapshot(files.All());
    scripted.Editor().MarkChanged(8);
    scripted.Editor().MarkChanged(9);
    SaveItAll(scripted.Editor(), false, true);

    EXPECT_TRUE(scripted.dialogs->messages.empty());
    EXPECT_TRUE(scripted.choosers.saveRequests.empty());
    EXPECT_FALSE(map->ChangedShadow || map->ChangedTrunk);
    EXPECT_FALSE(scripted.Editor().isWindowModified());
    // no file of the name in the Graphics folder: beside the data file
    EXPECT_EQ(map->MapShadowFileName, root.filePath("Data/Maps/BGMap123-shadow.tga"));
    EXPECT_EQ(map->MapTrunkFileName, root.filePath("Data/Maps/BGMap123-trunks.tga"));
    // An uncompressed TGA has an 18-byte header and here 2 bytes per pixel, so a 100 x 50 layer
    // needs at least 18 + 10000 = 10018 bytes. Being a lower bound, the check allows for extra
    // data after the pixels.
    for (const QString& layer : { map->MapShadowFileName, map->MapTrunkFileName })
        EXPECT_GE(QFileInfo(layer).size(), 18 + 2 * size.width() * size.height()) << layer.toStdString();
    // The file under the former name is neither overwritten nor removed.
    EXPECT_EQ(FileBytes(elsewhere), "old");
    EXPECT_EQ(Snapshot(files.All()), before);
}
