/*
 * Makes the bridge inspector at start-up with its saved visibility, and at the end deletes it
 * before taking away the settings and services it was given.
 */
#include "app/app_bridgeinspector.h"

#include "model/appsettings.h"
#include "windows/bridgeinspector/windowbridgeinspector.h"

void SetUpBridgeInspectorOnStartup(const AppSettings& settings)
{
    WindowBridgeInspector::Instance().setVisible(
        settings.gCoordsWindows[WindowBridgeInspector::kWindowNumber].LastSavedVisibleAtStartup);
}

void CloseBridgeInspector()
{
    if (WindowBridgeInspector::Exists())
        delete &WindowBridgeInspector::Instance();
    WindowBridgeInspector::SetApplicationSettings(nullptr);
    WindowBridgeInspector::SetServices({});
}
