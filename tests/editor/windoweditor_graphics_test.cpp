/*
 * Runs menu commands by name through a real window editor and checks what they do to its layer
 * pictures, undo flag and minimap frame. The fixture gives the editor a map of 2 x 1 tiles and
 * installs the graphics commands with file choosers that answer from a variable, so a test sets
 * that path before it runs a command. Questions to the user are answered from a script, and
 * results are read from the editor's state.
 */
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/canvas/canvas1.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "formats/bgmfile.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// Members are destroyed in reverse order, so the editor goes before the menus, palettes and
// settings it was built with.
class WindowEditorGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        auto map = std::make_unique<MapClass>();
        ASSERT_TRUE(map->MapInit(kMapTypeVH3, 2, 1, MapInitSettingsFrom(settings)));
        editor->state.thisWindowMap = std::move(map);
        // Both choosers read the chosen path when they are called, not when they are installed.
        // The one that is told a kind records it, so a test can see which kind of file was asked
        // for.
        InstallGraphicsCommands(*editor,
            { [this](const QString& kind) {
                 kinds.push_back(kind);
                 return chosen;
             },
                [this] { return chosen; } });
    }
    QString Path(const char* name) const { return QDir(folder.path()).filePath(QLatin1StringView(name)); }
    void Run(const char* name) { editor->RunMenuHandler(QLatin1StringView(name)); }

    ScriptedDialogs dialogs;
    QTemporaryDir folder;
    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    std::unique_ptr<WindowEditor> editor;
    QString chosen;
    std::vector<QString> kinds;
};

TEST_F(WindowEditorGraphicsTest, MenuCommandsReachTheGraphicsOperations)
{
    // 80 x 40 pixels is the size of the fixture's map of 2 x 1 tiles, at 40 pixels a tile.
    QImage background(80, 40, QImage::Format_RGB555);
    background.fill(Qt::red);
    chosen = Path("map.bgm");
    ASSERT_TRUE(SaveMapPictureFile(chosen, background, MapPictureKind::BGM, 16, 3).ok);
    Run("ImportImportBGMFile");
    EXPECT_EQ(kinds, std::vector<QString> { QStringLiteral("BGM") });
    EXPECT_EQ(editor->state.thisWindowLayer[0].size(), QSize(80, 40));
    EXPECT_TRUE(editor->state.thisWindowMap->ChangedBGM);

    // A trunk picture that cannot be read leaves the trunk layer there was.
    const QImage trunks = background;
    editor->state.thisWindowLayer[3] = trunks;
    chosen = Path("broken.png");
    QFile broken(chosen);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    broken.close();
    Run("AddAddTrunksPicture");
    EXPECT_EQ(editor->state.thisWindowLayer[3], trunks);

    // Clearing a layer answered No erases nothing and leaves the undo step; Yes erases it and gives the step up.
    editor->state.thisUndoTotalDataLoaded = true;
    dialogs.answers = { false };
    Run("BGMactionsClearTrunk");
    EXPECT_EQ(editor->state.thisWindowLayer[3], trunks);
    EXPECT_TRUE(editor->state.thisUndoTotalDataLoaded);
    dialogs.answers = { true };
    Run("BGMactionsClearTrunk");
    EXPECT_TRUE(editor->state.thisWindowLayer[3].isNull());
    EXPECT_FALSE(editor->state.thisUndoTotalDataLoaded);
}

// Showing the coordinates window frames the part of the map that the canvas shows, in minimap pixels.
TEST_F(WindowEditorGraphicsTest, ShowCoordinatesFramesTheVisiblePartOnTheMinimap)
{
    int shown = 0;
    editor->services.showCoordinates = [&shown] { ++shown; };
    WindowEditorState& state = editor->state;
    state.thisWindowMiniMapPicture = QImage(20, 10, QImage::Format_RGB555);
    state.thisXOffset = 40;
    state.thisYOffset = 21;
    Run("MenuVisibilityCoords");
    EXPECT_TRUE(state.thisCoordinatesOn);
    EXPECT_GT(shown, 0);
    EXPECT_EQ(state.thisMiniMapXOffset, 10); // 40 x 20 / 80
    EXPECT_EQ(state.thisMiniMapYOffset, 5); // 21 x 10 / 40, truncated
    // The frame's size comes from the canvas, so a canvas 400 pixels wide would give 400 x 20 / 80
    // = 100 minimap pixels.
    const QSize canvas = editor->Canvas() ? editor->Canvas()->size() : QSize();
    EXPECT_EQ(state.thisMiniMapRectWidth, canvas.width() * 20 / 80);
    EXPECT_EQ(state.thisMiniMapRectHeight, canvas.height() * 10 / 40);
}

} // namespace
