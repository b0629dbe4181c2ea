/*
 * Connects the roof and bridge windows with the editor. Two host classes and a set of callbacks
 * let the check window and the inspectors reach the map, highlight, undo and menus without holding
 * the map themselves. InstallRoofServices fills the editor's service slots and hands over the
 * hosts; the slots then lead to the functions here, among them the roof file loader.
 * RemoveRoofServices deletes the inspectors and withdraws their hosts, settings and callbacks, and
 * has to run while the editor still exists.
 */
#include "editor/roofs/roofservices.h"

#include "editor/menus/menubar1.h"
#include "editor/roofs/roofoperations.h"
#include "editor/waitcursor.h"
#include "editor/windoweditor.h"
#include "formats/rooffile.h"
#include "model/appsettings.h"
#include "model/roofundorecord.h"
#include "platform/fileerror.h"
#include "platform/userdialogs.h"
#include "windows/bridgeinspector/windowbridgeinspector.h"
#include "windows/checkroofs/windowcheckroofs.h"
#include "windows/roofinspector/windowroofinspector.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {

// The roof check window's view of the one editor window.
class EditorRoofCheckHost : public RoofCheckHost {
public:
    MapClass* Map() const override { return Editor() ? Editor()->state.thisWindowMap.get() : nullptr; }
    void MarkRoofsChanged() override
    {
        if (WindowEditor* editor = Editor()) {
            editor->MarkChanged(7);
            editor->AdjustControlsOnThisWindow(true, false, false);
        }
    }
    void RoofsDeleted() override
    {
        WindowEditor* editor = Editor();
        if (!editor || !editor->state.thisWindowMap)
            return;
        WindowEditorState& state = editor->state;
        // Positions have moved: an undo step of a roof's picture would meet another roof.
        state.EraseAllUndoProperties();
        // A negative index means the highlighted roof is no longer in the map. The pointer is
        // cleared before the controls are adjusted, so that they do not meet a deleted roof.
        if (state.thisWindowMap->GetRoofIndex(state.thisRoofHighlighted) < 0)
            state.thisRoofHighlighted = nullptr;
        editor->AdjustControlsOnThisWindow(true, false, false);
    }
    void ShowRoofInformations() override
    {
        if (WindowEditor* editor = Editor(); editor)
            editor->services.showRoofInspector(true);
    }
    void BindMenuItem(QWidget* window, const QString& name, std::function<bool()> handler) override
    {
        // Menu handlers receive an int that roof windows have no use for; the wrapper drops it and
        // passes the bool result on.
        if (WindowEditor* editor = Editor())
            editor->Menus().AddWindowHandler(window, name, [handler = std::move(handler)](int) { return handler(); });
    }

    // Not owned; CheckHost sets it each time the check window is opened.
    WindowEditor* editor = nullptr;

private:
    WindowEditor* Editor() const { return editor; }
};

// The roof inspector's view of the one editor window.
class EditorRoofInspectorHost : public RoofInspectorHost {
public:
    MapClass* Map() const override { return editor ? editor->state.thisWindowMap.get() : nullptr; }
    RoofCoordinatesClass* HighlightedRoof() const override
    {
        return editor ? editor->state.thisRoofHighlighted : nullptr;
    }
    void HighlightRoof(RoofCoordinatesClass* roof) override
    {
        if (!editor)
            return;
        editor->state.thisRoofHighlighted = roof;
        editor->AdjustControlsOnThisWindow(true, false, false);
    }
    void JumpToRoofOrBridge(int x, int y) override
    {
        if (editor)
            editor->JumpToRoofOrBridge(x, y);
    }
    void KeepRoofUndo(const RoofCoordinatesClass& roof, RoofCoordinatesClass before) override
    {
        // A map implies an editor, so this one test covers the use of `editor` below.
        if (!Map())
            return;
        // The undo step notes the roof by its index, not by pointer. That is why steps are erased
        // when deletions shift the positions.
        editor->state.thisUndoRoof = RoofUndoRecord::EditedRoof(std::move(before), Map()->GetRoofIndex(&roof));
    }
    void RoofsChanged() override
    {
        if (!editor)
            return;
        editor->MarkChanged(7);
        editor->AdjustControlsOnThisWindow(true, false, false);
    }
    void ClearRoof(RoofCoordinatesClass* roof) override
    {
        // A roof that is not in the current map is ignored, so it cannot become the highlighted
        // one.
        if (!editor || !editor->state.thisWindowMap || editor->state.thisWindowMap->GetRoofIndex(roof) < 0)
            return;
        WindowEditorState& state = editor->state;
        state.thisRoofHighlighted = roof;
        const bool roofs = state.thisWindowRoofsShow;
        const bool interiors = state.thisWindowInteriorsShow;
        // The erase call takes no roof; it works from the editor's state, so the highlight and
        // show flags are set up for it first. The flags are put back afterwards, while the
        // highlight stays on this roof.
        state.thisWindowRoofsShow = true;
        state.thisWindowInteriorsShow = false;
        editor->EraseRoofOrBridgeGraphics(false);
        state.thisWindowRoofsShow = roofs;
        state.thisWindowInteriorsShow = interiors;
        editor->AdjustControlsOnThisWindow(true, false, false);
    }
    void EraseAllUndo() override
    {
        if (editor)
            editor->state.EraseAllUndoProperties();
    }
    void UpdateRoofToBGMGraphics(RoofCoordinatesClass* roof, bool exterior, bool interior) override
    {
        if (editor)
            editor->UpdateThisRoofToBGMGraphics(roof, exterior, interior, true, editor->Settings().gInternalColorDepth);
    }
    bool HasBackgroundPicture() const override { return editor && !editor->state.thisWindowLayer[0].isNull(); }
    bool HasInteriorPicture() const override { return editor && !editor->state.thisWindowInteriorBackPicture.isNull(); }
    void ShowEditor() override
    {
        if (editor)
            editor->ShowMeNow();
    }
    void ShowBridgeInformations() override
    {
        if (editor)
            editor->services.showBridgeInspector(true);
    }
    void Beep() override { QApplication::beep(); }

    WindowEditor* editor = nullptr;
};

// With `show` the inspector is brought up and filled; without it only an inspector that already
// exists is refilled. The cut-out is emptied in both cases.
void ShowRoofInfosWindow(WindowEditor& editor, bool show)
{
    editor.state.DefineCutOutAsEmpty();
    if (show)
        WindowRoofInspector::Instance().ShowMeNow();
    if (!WindowRoofInspector::Exists())
        return;
    const WindowEditorState& state = editor.state;
    const MapClass* map = state.thisWindowMap.get();
    // Without a map the inspector gets an empty list, index -1, count 0 and map type 2.
    const int index = map ? map->GetRoofIndex(state.thisRoofHighlighted) : -1;
    WindowRoofInspector::Instance().FillWithData(
        map ? map->Roof.First() : nullptr, index, map ? map->RoofCount : 0, map ? map->MapType : 2);
}

EditorRoofCheckHost& CheckHost(WindowEditor& editor)
{
    // Static because the check window receives a pointer to it and may use it after this call.
    // There is one host, so a later call redirects it to the editor passed then.
    static EditorRoofCheckHost host;
    host.editor = &editor;
    return host;
}

void ShowAll(const QStringList& messages)
{
    for (const QString& message : messages)
        TellUser(message);
}

} // namespace

void InstallBridgeInspectorServices(WindowEditor& editor)
{
    // The inspector may outlive this editor window: then it finds no editor and no map.
    const QPointer<WindowEditor> target(&editor);
    BridgeInspectorServices services;
    services.map = [target] { return target ? target->state.thisWindowMap.get() : nullptr; };
    services.eraseAllUndo = [target] {
        if (target)
            target->state.EraseAllUndoProperties();
    };
    services.bridgesChanged = [target] {
        if (!target)
            return;
        target->MarkChanged(2);
        // `target` is tested again after this call, so a window that went away during it is not
        // touched.
        target->AdjustControlsOnThisWindow(true, false, false);
        // The repaint refills the inspector only while an entry is defined; it shows what was stored in any case.
        if (target && target->IsBridgeInfoOn())
            target->RefillBridgeInspector();
    };
    services.installMenuBar
        = [target](QMainWindow* window) { (target ? target->Menus() : MenuBar1::Instance()).InstallOn(window); };
    // Falls back to the shared menu bar when the editor is gone, so the inspector can still bind
    // its commands.
    services.bindMenuItem = [target](QWidget* window, const QString& name, std::function<bool()> handler) {
        (target ? target->Menus() : MenuBar1::Instance())
            .AddWindowHandler(window, name, [handler = std::move(handler)](int) { return handler(); });
    };
    WindowBridgeInspector::SetServices(std::move(services));
    // Passed as a pointer, so the settings must live until RemoveRoofServices resets it.
    WindowBridgeInspector::SetApplicationSettings(&editor.Settings());
}

void ShowRoofCheckWindow(WindowEditor& editor)
{
    WindowCheckRoofs::Instance().ShowMe(&CheckHost(editor));
}

// Works in stages: check the path, read into `read`, show the messages, and only then touch the
// map. Each early return leaves map, highlight and undo as they were.
bool LoadRoofFileIntoEditor(WindowEditor& editor, const QString& path, bool add)
{
    MapClass* map = editor.state.thisWindowMap.get();
    if (path.isEmpty() || !map)
        return false;
    const QFileInfo info(path);
    if (!IsReadableFile(info)) {
        TellUser(QStringLiteral("Load/import/add ROOF: file not found or access denied: ") + info.fileName());
        return false;
    }
    FileResultOf<RoofFileContents> read;
    {
        // The inner block destroys the wait object and the file, and closes the progress, before
        // any message is shown.
        WaitCursor wait;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        bool progressShown = false;
        RoofFileReadOptions options;
        options.colorDepth = editor.Settings().gInternalColorDepth;
        options.progress = [&](int roof, int count) {
            // The progress display opens on the first report, so a file that reports nothing shows
            // none. The flag also keeps ProgressClose from running without a start.
            if (!progressShown) {
                Dialogs().ProgressStart(
                    count, add ? QStringLiteral("adding Roof file...") : QStringLiteral("loading Roof file..."), false);
                progressShown = true;
            }
            Dialogs().ProgressGo(roof);
        };
        read = ReadRoofFile(file, info.fileName(), options);
        if (progressShown)
            Dialogs().ProgressClose();
    }
    // Messages collected before a failure are shown too, ahead of the failure itself.
    ShowAll(read.value.messages);
    if (!read.ok) {
        TellUser(read.message);
        return false;
    }

    WindowEditorState& state = editor.state;
    // Roofs that are replaced are gone: nothing may point at them any more.
    if (!add) {
        // Has to happen before SetRoofs replaces the roofs these refer to. When adding, the
        // existing roofs stay, so highlight and undo are kept.
        state.thisRoofHighlighted = nullptr;
        state.EraseAllUndoProperties();
    }
    // Asked now because the next line moves the roofs out of `read`.
    const bool polygons = read.value.PolygonLayout();
    map->SetRoofs(std::move(read.value.roofs), add);
    map->MapRoofFileName = info.absoluteFilePath();
    editor.AdjustGotoRoofMenuItems();
    // The note is added only if the title lacks it, so loading twice does not repeat it.
    if (editor.Settings().gPreferedLoadRoofAndCheck && polygons) {
        if (map->CheckForAnyRoofError())
            ShowRoofCheckWindow(editor);
        else if (!editor.Title().contains(WindowEditor::RoofsCheckedNote()))
            editor.SetTitle(editor.Title() + WindowEditor::RoofsCheckedNote());
    }
    // Passing false refills the open inspector with the new roofs without bringing it up. Both
    // services are called directly, so they must be installed before a file is loaded.
    if (editor.services.roofInspectorVisible())
        editor.services.showRoofInspector(false);
    return true;
}

// The callbacks hold the editor by reference and are stored in its own services, so they must not
// be copied to anything that outlives it.
void InstallRoofServices(WindowEditor& editor)
{
    editor.services.loadRoofFile
        = [&editor](const QString& path, bool add) { return LoadRoofFileIntoEditor(editor, path, add); };
    editor.services.showRoofCheck = [&editor] { ShowRoofCheckWindow(editor); };
    // True opens the bridge window; false only refills it, the same meaning the flag has for the
    // roof inspector.
    editor.services.showBridgeInspector = [&editor](bool show) {
        if (show)
            editor.ShowBridgeInfosWindow(true);
        else
            editor.RefillBridgeInspector();
    };
    editor.services.roofOperation = [&editor](const QString& operation) {
        MapClass* map = editor.state.thisWindowMap.get();
        return map && RunRoofOperation(*map, operation, editor.Settings().gInternalColorDepth);
    };
    editor.services.bridgeInspectorVisible = [&editor] { return editor.IsBridgeInfoOn(); };
    InstallBridgeInspectorServices(editor);
    editor.services.showRoofInspector = [&editor](bool show) { ShowRoofInfosWindow(editor, show); };
    editor.services.roofInspectorVisible
        = [] { return WindowRoofInspector::Exists() && WindowRoofInspector::Instance().isVisible(); };
    // Static, since the inspector keeps using the host after this function returns; installing for
    // another editor redirects it.
    static EditorRoofInspectorHost inspectorHost;
    inspectorHost.editor = &editor;
    WindowRoofInspector::SetHost(&inspectorHost);
    WindowRoofInspector::SetApplicationSettings(&editor.Settings());
    // The earlier hook is copied and called first, so windows registered before this one are still
    // hidden. Each further installation wraps the chain once more.
    auto others = editor.services.hideFloatingWindows;
    editor.services.hideFloatingWindows = [others] {
        if (others)
            others();
        if (WindowRoofInspector::Exists() && WindowRoofInspector::Instance().isVisible())
            WindowRoofInspector::Instance().hide();
    };
}

// The windows are deleted before their hosts and callbacks are withdrawn, so anything they do
// while closing still finds them. Exists is asked first, so that Instance is used only for a
// window that is there.
void RemoveRoofServices()
{
    if (WindowRoofInspector::Exists())
        delete &WindowRoofInspector::Instance();
    WindowRoofInspector::SetHost(nullptr);
    WindowRoofInspector::SetApplicationSettings(nullptr);
    if (WindowBridgeInspector::Exists())
        delete &WindowBridgeInspector::Instance();
    WindowBridgeInspector::SetApplicationSettings(nullptr);
    // Empty services release the callbacks that were bound to the editor.
    WindowBridgeInspector::SetServices({});
}
