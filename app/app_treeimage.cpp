/*
 * Hands the tree image window callbacks into the application, the editor and the file choosers,
 * and adds the menu command that brings it to the front.
 */
#include "app/app_treeimage.h"

#include "app/app.h"
#include "app/app_windowmenubar.h"
#include "app/filechooser.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "windows/treeimage/windowtreeimage.h"

void InstallTreeImageWindow(App& app)
{
    TreeImageServices services;
    UseApplicationMenuBar(services);
    // These two hold the application by reference, so it must outlive them; CloseTreeImageWindow()
    // puts empty services in their place.
    services.loadSprites = [&app] { app.ReadSpriteFile(QString()); };
    services.unloadSprites = [&app] { app.UnloadSpriteFile(); };
    services.redrawEditorMap = [] {
        if (WindowEditor::Exists() && WindowEditor::Instance().state.thisWindowMap)
            WindowEditor::Instance().AdjustControlsOnThisWindow(true, true, false);
    };
    // Only the filter is given, so the chooser fills in the start folder itself.
    services.choosePictureFile = [](const QString& filter) {
        return Choosers().ChooseOpenFile({ QString(), QString(), QString(), filter });
    };
    WindowTreeImage::SetServices(std::move(services));
    MenuBar1::Instance().AddApplicationHandler(QStringLiteral("EditSelectTreeImage"), [](int) {
        WindowTreeImage& window = WindowTreeImage::Instance();
        window.show();
        window.raise();
        window.activateWindow();
        return true;
    });
}

void CloseTreeImageWindow()
{
    if (WindowTreeImage::Exists())
        delete &WindowTreeImage::Instance();
    WindowTreeImage::SetApplicationSettings(nullptr);
    WindowTreeImage::SetServices({});
}
