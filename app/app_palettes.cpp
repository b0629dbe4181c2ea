#include "app/app_palettes.h"

#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "windows/navigation/windownavigation.h"
#include "windows/tools/windowtools.h"

void InstallPaletteServices(WindowEditor& editor, std::function<bool()> startedUp)
{
    editor.services.showTools = [startedUp = std::move(startedUp)] {
        if (startedUp && !startedUp()) {
            WindowTools::Instance();
            return;
        }
        WindowTools::Instance().ShowMeNow();
    };
    editor.services.showCoordinates = [] { WindowNavigation::Instance().ShowMeNow(); };
}

void SetUpPalettesOnStartup(const AppSettings& settings)
{
    WindowNavigation::Instance().setVisible(settings.gCoordsWindows[kWindowNavigation].LastSavedVisibleAtStartup);
    WindowTools& tools = WindowTools::Instance();
    tools.setVisible(settings.gCoordsWindows[kWindowTools].LastSavedVisibleAtStartup);
    if (settings.gWindowToolsStyle == 1)
        tools.SetControlsToHorizontalWindowStyle();
    else
        tools.SetControlsToVerticalWindowStyle();
}

void ClosePalettes()
{
    // Deleted outright: a window that outlives the application's settings would store into them.
    if (WindowTools::Exists())
        delete &WindowTools::Instance();
    if (WindowNavigation::Exists())
        delete &WindowNavigation::Instance();
}
