// The editor window's helpers for the roof and bridge inspectors and the roof integrity command.
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "windows/bridgeinspector/windowbridgeinspector.h"

void WindowEditor::ShowBridgeInfosWindow(bool show)
{
    // The cut-out is emptied for hiding as well as for showing, so an area marked earlier is not
    // taken over into the work on bridges.
    state.DefineCutOutAsEmpty();
    if (show)
        WindowBridgeInspector::Instance().ShowMeNow();
    // Runs for hiding too; without an inspector the refill does nothing.
    RefillBridgeInspector();
}

void WindowEditor::RefillBridgeInspector()
{
    // Asked before Instance(), so a refill is skipped when there is no inspector. The map pointer
    // goes on untested and is null while no map is loaded.
    if (WindowBridgeInspector::Exists())
        WindowBridgeInspector::Instance().FillFromMap(state.thisWindowMap.get());
}

bool WindowEditor::IsBridgeInfoOn() const
{
    return WindowBridgeInspector::Exists() && WindowBridgeInspector::Instance().isVisible();
}

bool WindowEditor::IsRoofInfoOn() const
{
    return services.roofInspectorVisible();
}

bool WindowEditor::IsMapPropertiesOn() const
{
    return services.mapPropertiesVisible();
}

void WindowEditor::RoofCheckLogicalIntegrityAction()
{
    MapClass* map = state.thisWindowMap.get();
    if (!map) {
        Dialogs().AskUserOkay(QStringLiteral("No map loaded yet."));
        return;
    }
    // Without this test a map that has no roofs would be reported as checked and okay.
    if (map->RoofCount <= 0) {
        Dialogs().AskUserOkay(QStringLiteral("No roofs defined yet."));
        return;
    }
    if (map->CheckForAnyRoofError())
        services.showRoofCheck();
    else if (!map->CheckForAnyRoofError())
        Dialogs().AskUserOkay(QStringLiteral("All roof entries checked. Seem to be all okay."));
}
