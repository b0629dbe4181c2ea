/*
 * Gives the editor its LOS commands and lets it show or refresh the LOS actions window.
 */
#include "app/app_los.h"

#include "editor/los/losgeneration.h"
#include "editor/windoweditor.h"
#include "windows/losactions/windowlosactions.h"

void InstallLosServices(WindowEditor& editor, const TerrainElementListClass& elements)
{
    InstallLosCommands(editor, elements);
    editor.services.showLosActions = [] { WindowLosActions::Instance().ShowMeNow(); };
    editor.services.mapOrLosChanged = [] {
        // Without the Exists() test, a map change could create the window.
        if (WindowLosActions::Exists())
            WindowLosActions::Instance().ButtonEnablingRoutine();
    };
}
