/*
 * Connects the help window and the elements file editor to the application's settings and takes
 * them down again. Installing registers a callback that equips a help window with the shared menu
 * bar, so it has to run before start-up makes that window.
 */
#include "app/app_help.h"

#include "editor/menus/editcaptions.h"
#include "editor/menus/menubar1.h"
#include "model/appsettings.h"
#include "windows/elementsfileeditor/windowelementsfileeditor.h"
#include "windows/help/windowhelp.h"

void InstallHelpWindows(AppSettings& settings)
{
    // A window left from before works on other settings.
    CloseHelpWindows();
    // These come after CloseHelpWindows, which resets the same pointers to null.
    WindowHelp::SetApplicationSettings(&settings);
    WindowElementsFileEditor::SetApplicationSettings(&settings);
    WindowHelp::SetServicesInstaller([](WindowHelp& help) {
        MenuBar1& menus = MenuBar1::Instance();
        menus.InstallOn(&help);
        // The handler and the enable rule are registered for this help window alone, and the
        // handler refers to it directly.
        menus.AddWindowHandler(
            &help, QStringLiteral("MenuFileClose"), [&help](int) { return help._MenuFileClose_Action(); });
        menus.SetWindowEnableRules(&help, [](MenuBar1& bar) { bar.SetEnabled(QStringLiteral("MenuFileClose"), true); });
        help.services.setPlainEditCaptions
            = [] { SetMenubarItemEditCaptions(MenuBar1::Instance(), -1, false, false, false); };
    });
}

void SetUpHelpOnStartup(const AppSettings& settings)
{
    WindowHelp::Instance().setVisible(settings.gCoordsWindows[kWindowHelp].LastSavedVisibleAtStartup);
}

void CloseHelpWindows()
{
    // Deleted outright: a window that outlives the application's settings would store into them.
    if (WindowHelp::Exists())
        delete &WindowHelp::Instance();
    if (WindowElementsFileEditor::Exists())
        delete &WindowElementsFileEditor::Instance();
    // Cleared only after both windows are gone, so neither loses its settings while it still
    // exists.
    WindowHelp::SetApplicationSettings(nullptr);
    WindowHelp::SetServicesInstaller(nullptr);
    WindowElementsFileEditor::SetApplicationSettings(nullptr);
}
