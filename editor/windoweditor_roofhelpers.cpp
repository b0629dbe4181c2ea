// The editor window's helpers for the roof and bridge inspectors and the roof integrity command.
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "windows/bridgeinspector/windowbridgeinspector.h"

void WindowEditor::ShowBridgeInfosWindow(bool show)
{
    state.DefineCutOutAsEmpty();
    WindowBridgeInspector& inspector = WindowBridgeInspector::Instance();
    if (show) {
        const WindowCoordinatesClass& saved = settings_.gCoordsWindows[kWindowBridgeInspector];
        inspector.ShowMeNow(
            saved.Width > 0 && saved.Height > 0 ? QRect(saved.Left, saved.Top, saved.Width, saved.Height) : QRect());
    }
    RefillBridgeInspector();
}

void WindowEditor::RefillBridgeInspector()
{
    WindowBridgeInspector& inspector = WindowBridgeInspector::Instance();
    const MapClass* map = state.thisWindowMap.get();
    if (map)
        inspector.FillWithData(&map->Bridge[0], &map->Bridge[1], map->BridgeCount, map->GetBridgeImageCount(),
            map->MapType, map->GetGirderImageCount());
    else
        inspector.FillWithData(nullptr, nullptr, 0, 0, 2, 0);
}

bool WindowEditor::IsBridgeInfoOn() const
{
    return WindowBridgeInspector::Instance().isVisible();
}

bool WindowEditor::IsRoofInfoOn() const
{
    return services.roofInspectorVisible && services.roofInspectorVisible();
}

bool WindowEditor::IsMapPropertiesOn() const
{
    return services.mapPropertiesVisible && services.mapPropertiesVisible();
}

void WindowEditor::RoofCheckLogicalIntegrityAction()
{
    MapClass* map = state.thisWindowMap.get();
    if (!map) {
        Dialogs().AskUserOkay(QStringLiteral("No map loaded yet."));
        return;
    }
    if (map->RoofCount <= 0) {
        Dialogs().AskUserOkay(QStringLiteral("No roofs defined yet."));
        return;
    }
    if (map->CheckForAnyRoofError() && services.showRoofCheck)
        services.showRoofCheck();
    else if (!map->CheckForAnyRoofError())
        Dialogs().AskUserOkay(QStringLiteral("All roof entries checked. Seem to be all okay."));
}
