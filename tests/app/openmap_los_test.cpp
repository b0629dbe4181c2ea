#include <gtest/gtest.h>

#include "app/app_openmap.h"
#include "openmap_testing.h"

#include <QTemporaryDir>

// A LOS file shorter than the map needs still loads, and the user is told what it lacked.
TEST(OpenMap, ShortLosFileLoadsWithAWarning)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), 3);
    QFile los(files.los);
    ASSERT_TRUE(los.open(QIODevice::WriteOnly | QIODevice::Truncate));
    los.write(QByteArray(4, '\x01')); // viewer 0 of the 2 x 2 mega-tiles only
    los.close();

    ScriptedApp scripted(root.path());
    scripted.app->OpenMap(files.data);
    ASSERT_NE(scripted.Editor().state.thisWindowLOS, nullptr);
    EXPECT_TRUE(scripted.Editor().state.thisWindowLOS->Flag(0, 0, 3));
    EXPECT_FALSE(scripted.Editor().state.thisWindowLOS->Flag(1, 1, 0));
    EXPECT_EQ(scripted.dialogs->messages,
        std::vector<QString>({ "Load/import LOS-file: the LOS-file is shorter than this map needs (4 of 16 bytes); "
                               "the missing views are set to not visible: Sample.los" }));
}
