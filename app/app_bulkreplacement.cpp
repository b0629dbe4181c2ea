/*
 * Ties the bulk replacement window to the file choosers, the editor and the menus. The window
 * reaches the editor only through the functions in DataBulkActionsServices, which look the editor
 * up at each call. At quitting its size is copied into the settings, and later the window is
 * deleted and its services and settings are withdrawn.
 */
#include "app/app_bulkreplacement.h"

#include "app/app.h"
#include "app/filechooser.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "windows/bulkreplacement/bulkreplacementmenubar.h"
#include "windows/bulkreplacement/windowdatabulkactions.h"
#include "windows/preferences/windowpreferences.h"

namespace {

QString ChooseTableToOpen()
{
    // The chooser's answer goes back to the window unchanged.
    OpenFileRequest request;
    request.title = QStringLiteral("Select external Translation Table");
    request.prompt = QStringLiteral("select a VH-Elements translation table (for example VH3 to VE2).");
    request.actionCaption = QStringLiteral("Open");
    request.filter = QStringLiteral("any file;text");
    return Choosers().ChooseOpenFile(request);
}

QString ChooseTableToSave()
{
    SaveFileRequest request;
    request.title = QStringLiteral("Set Name for changed Translation Table");
    request.prompt = QStringLiteral("enter filename for the changed Translation Table.");
    request.filter = QStringLiteral("any file");
    request.suggestedName = QStringLiteral("my new VH-translation");
    return Choosers().ChooseSaveFile(request);
}

} // namespace

void InstallDataBulkActions(App& app, MenuBar1& menus)
{
    DataBulkActionsServices services;
    services.showMapEditor = [] { WindowEditor::Instance().ShowMeNow(); };
    services.chooseFileToOpen = ChooseTableToOpen;
    services.chooseFileToSave = ChooseTableToSave;
    // Exists() is tested before Instance() is used; an editor without a map also counts as having
    // none.
    services.hasMap = [] { return WindowEditor::Exists() && WindowEditor::Instance().state.thisWindowMap != nullptr; };
    services.replaceTerrain = [](const std::vector<TerrainTranslation>& rows) {
        // Without an editor window the rows are dropped and nothing is reported back.
        if (WindowEditor::Exists())
            WindowEditor::Instance().ReplaceTerrainByTranslation(rows);
    };
    WindowDataBulkActions::SetServices(std::move(services));

    MenuBar5BulkReplacement& bar = MenuBar5BulkReplacement::Instance();
    bar.AddApplicationHandler(QStringLiteral("FilePreferences"), [] {
        WindowPreferences::ShowAt(-1);
        return false;
    });
    // The handler holds the application by reference, so it may run only while that object lives.
    bar.AddApplicationHandler(QStringLiteral("FileQuit"), [&app] {
        app.QuitProgram();
        return true;
    });
    menus.AddApplicationHandler(QStringLiteral("ActionsBulkData"), [](int) {
        WindowDataBulkActions::Instance().ShowMeNow();
        return true;
    });
}

void InstallDataBulkActionsServices(WindowEditor& editor)
{
    editor.services.showBulkActions = [] { WindowDataBulkActions::Instance().ShowMeNow(); };
}

void SetUpDataBulkActionsOnStartup(const App& app)
{
    // The visibility comes from the settings, so the saved values must be in them before this
    // runs.
    WindowDataBulkActions::Instance().setVisible(
        app.settings.gCoordsWindows[WindowDataBulkActions::kWindowNumber].LastSavedVisibleAtStartup);
}

void CloseDataBulkActionsOnQuit()
{
    // App::Event_Close calls this before it writes the preferences file, so the copied size is
    // part of what is written. Without a window the stored entry stays as it was.
    if (WindowDataBulkActions::Exists())
        WindowDataBulkActions::Instance().TransferWindowSizeToGlobalProperties();
}

void CloseDataBulkActions()
{
    // The services and settings are withdrawn only after the window that uses them is gone.
    if (WindowDataBulkActions::Exists())
        delete &WindowDataBulkActions::Instance();
    WindowDataBulkActions::SetServices({});
    WindowDataBulkActions::SetApplicationSettings(nullptr);
}
