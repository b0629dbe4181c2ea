/*
 * Connects the bridge import window to the editor through one shared host object, gHost. Each
 * editor that receives its services becomes the host's target, replacing the one before. The host
 * holds the editor in a QPointer, so after that editor is deleted Map() gives null and
 * BridgesImported() does nothing.
 */
#include "app/app_bridgeimport.h"

#include "app/filechooser.h"
#include "editor/windoweditor.h"
#include "windows/bridgeimport/windowaddbridgesazp.h"
#include "windows/tools/bevelbuttontool.h"
#include "windows/tools/windowtools.h"

#include <QPointer>

namespace {

// The import window's view of the one editor window.
class EditorBridgeImportHost : public BridgeImportHost {
public:
    MapClass* Map() const override { return editor ? editor->state.thisWindowMap.get() : nullptr; }
    void ShowBridgeTool() override
    {
        if (BevelButtonTool* tool = WindowTools::Instance().Tool(26))
            tool->setVisible(true);
    }
    void BridgesImported() override
    {
        if (!editor)
            return;
        editor->AdjustControlsOnThisWindow(true, false, false);
        // the inspector held the entries the import has replaced
        if (editor->IsBridgeInfoOn())
            editor->RefillBridgeInspector();
    }
    QString ChooseFileToOpen(
        const QString& title, const QString& prompt, const QString& actionCaption, const QString& filter) override
    {
        return Choosers().ChooseOpenFile(OpenFileRequest { title, prompt, actionCaption, filter });
    }

    QPointer<WindowEditor> editor;
};

EditorBridgeImportHost gHost;

} // namespace

void InstallBridgeImportServices(WindowEditor& editor)
{
    gHost.editor = &editor;
    WindowAddBridgesAZP::SetEnvironment(&editor.Settings(), &gHost);
    // The function captures nothing and reaches the editor through gHost, so it works on the
    // editor installed last.
    editor.services.showBridgeImport = [] {
        WindowAddBridgesAZP& window = WindowAddBridgesAZP::Instance();
        window.show();
        window.raise();
        window.activateWindow();
        window.SetTargetMapForImport(&gHost);
    };
}

void CloseBridgeImportWindow()
{
    // The window is deleted first, while the settings and the host given to it are still in place.
    if (WindowAddBridgesAZP::Exists())
        delete &WindowAddBridgesAZP::Instance();
    WindowAddBridgesAZP::SetEnvironment(nullptr, nullptr);
    // gHost is global and outlives the application object, so its target is cleared by hand.
    gHost.editor = nullptr;
}
