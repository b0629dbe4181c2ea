#include <gtest/gtest.h>

#include "app/app_save.h"
#include "editor/canvas/canvascontroller.h"
#include "editor/menus/menubar1.h"
#include "openmap_testing.h"

// An edit, File > Save, then Edit > Undo: the undone map counts as changed again, so Save is offered and
// writes it, and quitting would ask first.
TEST(UndoAfterSave, TheUndoneMapIsChangedAgainAndSaveWritesIt)
{
    OpenedMapSet set(3);
    auto& [root, files, scripted] = set;
    WindowEditor& editor = scripted.Editor();
    MapClass* map = scripted.Map();
    ASSERT_NE(map, nullptr);
    const std::int32_t before = map->MapData.Data[0].TerrainElements[0];
    auto saveEnabled = [&editor] {
        editor.Menus().RefreshEnabling(&editor);
        return editor.Menus().IsEnabled(QStringLiteral("MenuFileSave"));
    };
    EXPECT_FALSE(saveEnabled());

    // A stroke of the terrain pen on the map's first element.
    scripted.app->settings.gUndoEnabled = true;
    editor.SetTerrainEditMode(3);
    editor.state.thisSelectedTerrain = before + 1;
    editor.state.thisXOffset = editor.state.thisYOffset = 0;
    editor.Controller().Canvas1_MouseDown(QPoint(2, 2), {});
    editor.Controller().Canvas1_MouseUp();
    ASSERT_EQ(map->MapData.Data[0].TerrainElements[0], before + 1);
    ASSERT_TRUE(saveEnabled());
    SaveItAll(editor, false, true);
    ASSERT_FALSE(saveEnabled());
    const QByteArray edited = FileBytes(files.data);

    editor.RunMenuHandler(QStringLiteral("EditUndo"));
    EXPECT_EQ(map->MapData.Data[0].TerrainElements[0], before);
    EXPECT_TRUE(saveEnabled());
    EXPECT_TRUE(editor.isWindowModified());
    EXPECT_TRUE(editor.state.MapHasUnsavedChanges()) << "closing or quitting asks first";
    SaveItAll(editor, false, true);
    EXPECT_FALSE(saveEnabled());
    EXPECT_NE(FileBytes(files.data), edited);

    scripted.app->OpenMap(files.data);
    ASSERT_NE(scripted.Map(), nullptr);
    EXPECT_EQ(scripted.Map()->MapData.Data[0].TerrainElements[0], before);
    EXPECT_TRUE(scripted.dialogs->messages.empty());
}
