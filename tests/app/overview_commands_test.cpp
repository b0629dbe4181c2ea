#include <gtest/gtest.h>

#include "app/app_graphics.h"
#include "app/app_save.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "openmap_testing.h"
#include "windows/overview/windowmmm.h"
#include "windows/overview/windowovm.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

// A VE2 set without its overview and minimap files: opening computes both, Save writes them, and the set
// opened again carries no change marks.
TEST(OverviewCommands, AVE2SetWithoutOverviewAndMinimapSavesClean)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), kMapTypeVE2);
    ASSERT_TRUE(QFile::remove(files.ovm));
    ASSERT_TRUE(QFile::remove(files.mmm));
    {
        ScriptedApp scripted(root.path());
        scripted.app->settings.gPreferedGenerateOVMMMM = true;
        scripted.app->OpenMap(files.data);
        MapClass* map = scripted.Map();
        ASSERT_NE(map, nullptr);
        EXPECT_FALSE(scripted.Editor().state.thisWindowOverviewPicture.isNull());
        EXPECT_FALSE(scripted.Editor().state.thisWindowMiniMapPicture.isNull());
        EXPECT_TRUE(map->ChangedOVM);
        EXPECT_TRUE(map->ChangedMMM);
        SaveItAll(scripted.Editor(), false, true);
        EXPECT_FALSE(map->AnyChangeFlagSet());
        EXPECT_FALSE(scripted.Editor().isWindowModified());
    }
    EXPECT_TRUE(QFile::exists(files.ovm));
    EXPECT_TRUE(QFile::exists(files.mmm));
    ScriptedApp again(root.path());
    again.app->OpenMap(files.data);
    ASSERT_NE(again.Map(), nullptr);
    EXPECT_FALSE(again.Map()->AnyChangeFlagSet());
    EXPECT_EQ(again.Map()->MapOVMFileName, files.ovm);
}

// The Generate commands by name: each makes its picture, marks its part and refreshes the viewer shown.
TEST(OverviewCommands, GenerateCommandsMarkTheirPartAndRefreshTheViewers)
{
    OpenedMapSet set(kMapTypeVH3);
    auto& [root, files, scripted] = set;
    MapClass* map = scripted.Map();
    ASSERT_NE(map, nullptr);
    WindowEditor& editor = scripted.Editor();
    MenuBar1& menus = MenuBar1::Instance();
    // The commands bound as the program binds them at start-up.
    BindApplicationMenuHandlers(menus, ApplicationMenuContextFor(*scripted.app));
    BindMapGraphicsCommands(menus);
    ASSERT_FALSE(map->AnyChangeFlagSet());

    EXPECT_TRUE(menus.Dispatch(QStringLiteral("GenerateOVMfromBGM")));
    EXPECT_TRUE(map->ChangedOVM);
    EXPECT_FALSE(map->ChangedMMM);
    EXPECT_EQ(editor.state.thisWindowOverviewPicture.size(), QSize(map->MapOVMWidth, map->MapOVMHeight));

    menus.Dispatch(QStringLiteral("MenuVisibilityMMM"));
    ASSERT_TRUE(WindowMMM::Exists());
    EXPECT_TRUE(WindowMMM::Instance().isVisible());
    EXPECT_EQ(WindowMMM::Instance().windowTitle(),
        QStringLiteral("MMM (%1x%2 pixels)").arg(map->MapMMMWidth).arg(map->MapMMMHeight));
    editor.state.thisWindowMiniMapPicture.fill(Qt::red);
    EXPECT_TRUE(menus.Dispatch(QStringLiteral("GenerateMMMfromOVM")));
    EXPECT_TRUE(map->ChangedMMM);
    EXPECT_NE(WindowMMM::Instance().Backdrop().pixel(2, 2), qRgb(255, 0, 0)) << "the shown minimap follows";

    // Without a background the command still marks its part, as the game's editor does.
    map->ClearChangeFlags();
    editor.state.thisWindowLayer[0] = QImage();
    EXPECT_TRUE(menus.Dispatch(QStringLiteral("GenerateMMMfromBGM")));
    EXPECT_TRUE(map->ChangedMMM);

    // Shown, the overview window comes in front of the editor.
    editor.show();
    editor.activateWindow();
    QCoreApplication::processEvents();
    menus.Dispatch(QStringLiteral("MenuVisibilityOVM"));
    ASSERT_TRUE(WindowOVM::Exists());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &WindowOVM::Instance());
    EXPECT_EQ(WindowOVM::Instance().windowTitle(),
        QStringLiteral("OVM (%1x%2 pixels)").arg(map->MapOVMWidth).arg(map->MapOVMHeight));
    // File > Close while the overview window is in front closes it.
    EXPECT_TRUE(WindowOVM::Instance()._MenuFileClose_Action());
}
