#include <gtest/gtest.h>

#include "app/app_save.h"
#include "openmap_testing.h"

#include <QTemporaryDir>

// A map set of each type, written by the program's own writers, opened through App::OpenMap with every
// companion found under its derived name: one part changed and saved, and only that part's file is
// rewritten; every other file keeps its bytes.
TEST(SaveMapRoundTrip, OnlyTheChangedPartIsRewritten)
{
    struct Case {
        int type;
        bool changeOverview; // else the map data
    };
    for (const auto [type, changeOverview] :
        { Case { 2, false }, Case { 3, false }, Case { 7, false }, Case { 3, true } }) {
        SCOPED_TRACE(testing::Message() << "type " << type << (changeOverview ? ", overview" : ", data"));
        QTemporaryDir root;
        const MapSetFiles files = WriteMapSet(root.path(), type);
        const auto before = Snapshot(files.All());

        ScriptedApp scripted(root.path());
        scripted.app->OpenMap(files.data);
        MapClass* map = scripted.Map();
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(scripted.dialogs->questions.empty());
        EXPECT_TRUE(scripted.dialogs->messages.empty()) << scripted.dialogs->messages.front().toStdString();
        EXPECT_TRUE(scripted.choosers.openRequests.empty());
        const WindowEditorState& state = scripted.Editor().state;
        EXPECT_FALSE(state.thisWindowLayer[0].isNull());
        EXPECT_FALSE(state.thisWindowOverviewPicture.isNull());
        EXPECT_FALSE(state.thisWindowMiniMapPicture.isNull());
        ASSERT_NE(state.thisWindowLOS, nullptr);
        EXPECT_TRUE(state.thisWindowLOS->Flag(0, 3, 1));
        EXPECT_EQ(map->MapColorDepth, type == 7 ? 24 : 16);
        EXPECT_EQ(map->GetScale(), type == 7 ? 8 : 5);
        EXPECT_FALSE(map->AnyChangeFlagSet());
        EXPECT_EQ(map->MapBGMFileName, files.bgm);
        EXPECT_EQ(map->MapLosFileName, files.los);

        QString changed;
        if (changeOverview) {
            scripted.Editor().state.thisWindowOverviewPicture.setPixel(1, 1, qRgb(255, 0, 0));
            scripted.Editor().MarkChanged(6);
            changed = files.ovm;
        }
        else {
            map->MapData.Data[7].TerrainElements[3] = 42;
            scripted.Editor().MarkChanged(3);
            changed = files.data;
        }
        EXPECT_TRUE(scripted.Editor().isWindowModified());
        SaveItAll(scripted.Editor(), false, true);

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
    }
}
