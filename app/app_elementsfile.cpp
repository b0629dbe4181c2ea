/*
 * Ties the elements file editor, the slot captions window and the trees window to the application.
 * The install functions hand over the addresses of the settings and the terrain element table,
 * along with callbacks and menu handlers; the close function takes most of these back. Since those
 * addresses point into the App object, closing has to come before App goes away.
 */
#include "app/app_elementsfile.h"

#include "app/app.h"
#include "app/filechooser_open.h"
#include "app/filechooser_save.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "windows/elementsfileeditor/elementsfilemenubar.h"
#include "windows/elementsfileeditor/windowelementsfileeditor.h"
#include "windows/help/helptopics.h"
#include "windows/help/windowhelp.h"
#include "windows/preferences/windowpreferences.h"
#include "windows/preferences/windowuitexts.h"
#include "windows/trees/windowtrees.h"

void InstallElementsFileEditor(App& app, MenuBar1& menus)
{
    AppSettings& settings = app.settings;
    WindowElementsFileEditor::SetApplicationSettings(&settings);
    WindowUITexts::SetApplicationSettings(&settings);
    WindowTrees::SetTable(&app.gTerrainElementTable);
    ElementsFileEditorServices services;
    services.showMapEditor = [] { WindowEditor::Instance().ShowMeNow(); };
    // The settings are captured by reference, so this callback may be called only while App lives;
    // CloseElementsFileEditor drops it with the other services.
    services.chooseFileToOpen = [&settings] { return GetTerrainElementsFile(settings); };
    services.chooseFileToSave = [] { return SaveTerrainElementsFile(QString()); };
    WindowElementsFileEditor::SetServices(std::move(services));

    MenuBar3EditElementsFile& bar = MenuBar3EditElementsFile::Instance();
    bar.AddApplicationHandler(QStringLiteral("FilePreferences"), [] {
        WindowPreferences::ShowAt(-1);
        return false;
    });
    bar.AddApplicationHandler(QStringLiteral("FileQuit"), [&app] {
        app.QuitProgram();
        return true;
    });
    bar.AddApplicationHandler(QStringLiteral("HelpTerrainFileEditing"), [] {
        OpenHelpAt(kHelpRowEditingTerrainElementFiles, true);
        return true;
    });
    menus.AddApplicationHandler(QStringLiteral("EditElementsFile"), [](int) {
        WindowElementsFileEditor::Instance().ShowMeNow();
        return false;
    });
}

void InstallElementsFileEditorServices(WindowEditor& editor)
{
    // The callback found here is kept and runs first, so this install adds to the hiding of other
    // windows instead of replacing it.
    auto others = editor.services.hideFloatingWindows;
    editor.services.hideFloatingWindows = [others] {
        if (others)
            others();
        // Exists() is asked first because Instance() would make the window just to hide it.
        if (WindowElementsFileEditor::Exists() && WindowElementsFileEditor::Instance().isVisible())
            WindowElementsFileEditor::Instance().hide();
    };
}

void SetUpElementsFileEditorOnStartup(const App& app)
{
    WindowElementsFileEditor::Instance().setVisible(
        app.settings.gCoordsWindows[WindowElementsFileEditor::kWindowNumber].LastSavedVisibleAtStartup);
}

void CloseElementsFileEditor()
{
    // The windows are deleted before their settings and table are reset to null. The elements file
    // editor only loses its services here; CloseHelpWindows deletes it.
    if (WindowUITexts::Exists())
        delete &WindowUITexts::Instance();
    if (WindowTrees::Exists())
        delete &WindowTrees::Instance();
    WindowUITexts::SetApplicationSettings(nullptr);
    WindowTrees::SetTable(nullptr);
    WindowElementsFileEditor::SetServices({});
}
