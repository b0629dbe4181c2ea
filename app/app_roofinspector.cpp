/*
 * Routes two commands of the roof inspector's own menu bar to the application, makes the inspector
 * at start-up and takes it down at the end.
 */
#include "app/app_roofinspector.h"

#include "app/app.h"
#include "model/appsettings.h"
#include "windows/preferences/windowpreferences.h"
#include "windows/roofinspector/roofinspectormenubar.h"
#include "windows/roofinspector/windowroofinspector.h"

void InstallRoofInspector(App& app)
{
    MenuBar2RoofInspector& bar = MenuBar2RoofInspector::Instance();
    bar.AddApplicationHandler(QStringLiteral("FilePreferences"), [] {
        WindowPreferences::ShowAt(-1);
        return true;
    });
    bar.AddApplicationHandler(QStringLiteral("FileQuit"), [&app] {
        app.QuitProgram();
        return true;
    });
}

void SetUpRoofInspectorOnStartup(const App& app)
{
    WindowRoofInspector::Instance().setVisible(
        app.settings.gCoordsWindows[WindowRoofInspector::kWindowNumber].LastSavedVisibleAtStartup);
}

void CloseRoofInspector()
{
    // The test keeps Instance() from making an inspector only to delete it. The handlers have to
    // go too, since the one for Quit refers to the application object.
    if (WindowRoofInspector::Exists())
        delete &WindowRoofInspector::Instance();
    WindowRoofInspector::SetApplicationSettings(nullptr);
    WindowRoofInspector::SetHost(nullptr);
    MenuBar2RoofInspector::Instance().RemoveApplicationHandlers();
}
