#include <gtest/gtest.h>

#include "support/sampleshots.h"

#include "app/app.h"
#include "app/app_openmap.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "model/appsettings.h"
#include "windows/navigation/windownavigation.h"
#include "windows/tools/windowtools.h"

#include <QDir>
#include <QLabel>
#include <QScrollBar>

// The Tools palette in both arrangements with a tool pressed, and the Coordinates window on the sample map,
// each saved as a picture of the screen and of the window alone. Runs only when Q7V_VIEW_SHOTS names a folder
// and Q7V_VIEW_SAMPLE a sample map set's folder (under a display server).
TEST(PaletteScreenshots, BothArrangementsAndTheCoordinatesWindow)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_VIEW_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    AppSettings& settings = app.settings;
    SetShotDefaults(settings);
    settings.gTerrainElemActual = 3;
    PlaceWindow(settings, kWindowEditor, QRect(100, 40, 900, 640));
    // the coordinates window to the right of the editor, clear of the palette
    settings.gCoordsWindows[kWindowNavigation].Left = 1020;
    settings.gCoordsWindows[kWindowNavigation].Top = 40;
    WindowEditor& editor = WindowEditor::Instance();
    editor.ShowMeNow();
    Wait(300);
    OpenMapSet(editor, NewMapTableOf(app), run.DataFilePath(), false);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    auto save = [&](QWidget& window, const QString& name) {
        Wait(300);
        EXPECT_TRUE(Shot(folder, name + QStringLiteral(".png")));
        EXPECT_TRUE(window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral("-window.png")));
    };

    WindowTools& tools = WindowTools::Instance();
    tools.ShowMeNow();
    tools.Tool(13)->SetValue(true);
    tools.BevelButtonToolAction(13);
    save(tools, QStringLiteral("palette-vertical"));
    tools.Tool(3)->SetValue(true);
    tools.BevelButtonToolAction(3);
    tools.SetControlsToHorizontalWindowStyle();
    tools.move(100, 700);
    save(tools, QStringLiteral("palette-horizontal"));
    tools.SetControlsToVerticalWindowStyle();
    tools.move(10, 40);

    // The coordinates window as "Show coordinates" brings it, with read-outs as the canvas writes them.
    editor.RunMenuHandler(QStringLiteral("MenuVisibilityCoords"));
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarHorizontal")))
        bar->setValue(bar->maximum() * 2 / 5);
    WindowNavigation& navigation = WindowNavigation::Instance();
    navigation.StaticTextPixelPos()->setText(QStringLiteral("Pixel x=1234 y=567"));
    navigation.StaticTextCutOut()->setText(QStringLiteral("(x0=1200 y0=540 w=64 h=40)"));
    navigation.StaticTextCutOut()->setVisible(true);
    navigation.StaticTextDeploy()->setText(QStringLiteral("Deploym. Tile x=10 y=4"));
    navigation.StaticTextETile()->setText(QStringLiteral("Tile #3456"));
    navigation.StaticTextTerrain()->setText(QStringLiteral("Meadow, Height=12"));
    save(navigation, QStringLiteral("coordinates"));
    editor.state.thisWindowMap->ClearChangeFlags();
}
