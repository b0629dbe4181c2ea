#include <gtest/gtest.h>

#include "app/app_bulkreplacement.h"
#include "editor/menus/menubar1.h"
#include "openmap_testing.h"
#include "windows/bulkreplacement/windowdatabulkactions.h"

// Actions > "Data bulk replacement..." chosen in the editor window over an open map shows the bulk
// replacement window: the editor, which takes its Actions menu's commands first, hands it on to the window.
TEST(BulkReplacementCommand, TheEditorsActionsMenuShowsTheWindow)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), kMapTypeVH3);
    ScriptedApp scripted(root.path());
    MenuBar1& menus = MenuBar1::Instance();
    InstallDataBulkActions(*scripted.app, menus);
    scripted.app->OpenMap(files.data);
    ASSERT_NE(scripted.Map(), nullptr);
    WindowEditor& editor = scripted.Editor();
    editor.show();

    menus.RefreshEnabling(&editor);
    EXPECT_TRUE(menus.Item(QStringLiteral("ActionsBulkData"))->isEnabled());
    EXPECT_TRUE(menus.Dispatch(QStringLiteral("ActionsBulkData"), -1, &editor));
    ASSERT_TRUE(WindowDataBulkActions::Exists());
    EXPECT_TRUE(WindowDataBulkActions::Instance().isVisible());

    // closed by the user it only hides, and the command brings it back
    WindowDataBulkActions::Instance().close();
    EXPECT_FALSE(WindowDataBulkActions::Instance().isVisible());
    EXPECT_TRUE(menus.Dispatch(QStringLiteral("ActionsBulkData"), -1, &editor));
    EXPECT_TRUE(WindowDataBulkActions::Instance().isVisible());

    CloseDataBulkActions();
}
