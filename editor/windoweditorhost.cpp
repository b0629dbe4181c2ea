/*
 * Answers the tool windows' questions about the editor and passes their orders on. Nearly each
 * method first asks editor_ for the window and, when it gets none, does nothing or returns a fixed
 * default. Orders go to the editor's methods, to its services or straight into its state; the tree
 * patches and the place of the terrain table live in the settings instead. Menu items come from
 * the menu bar given at construction or from the shared one.
 */
#include "editor/windoweditorhost.h"

#include "editor/canvas/canvas1.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "windows/help/windowhelp.h"
#include "windows/preferences/windowpreferences.h"
#include "windows/terrain/windowterrain.h"

#include <QScrollBar>

WindowEditor* WindowEditorHost::RunningEditor()
{
    return WindowEditor::Exists() ? &WindowEditor::Instance() : nullptr;
}

// The settings are held by reference and must outlive the host. `editor` is called anew for each
// request, so an editor opened or closed later is noticed; it must hold a callable, since calling
// an empty std::function throws.
WindowEditorHost::WindowEditorHost(AppSettings& settings, std::function<WindowEditor*()> editor, MenuBar1* menus)
    : settings_(settings)
    , editor_(std::move(editor))
    , menus_(menus)
{
}

bool WindowEditorHost::EditorExists() const
{
    return editor_() != nullptr;
}

QWidget* WindowEditorHost::EditorWindow() const
{
    return editor_();
}

int WindowEditorHost::Mode() const
{
    const WindowEditor* editor = editor_();
    // Without an editor the mode reads as 0.
    return editor ? editor->state.thisMode : 0;
}

void WindowEditorHost::SetTerrainEditMode(int tool)
{
    if (WindowEditor* editor = editor_())
        editor->SetTerrainEditMode(tool);
}

void WindowEditorHost::SetVorazoBridgeEditMode(int tool)
{
    if (WindowEditor* editor = editor_())
        editor->SetVorazoBridgeEditMode(tool);
}

void WindowEditorHost::SetElevationEditMode(int tool)
{
    if (WindowEditor* editor = editor_())
        editor->SetElevationEditMode(tool);
}

void WindowEditorHost::SetLosEditMode(int tool)
{
    if (WindowEditor* editor = editor_())
        editor->SetLosEditMode(tool);
}

void WindowEditorHost::SetRoofEditMode(int tool)
{
    if (WindowEditor* editor = editor_())
        editor->SetRoofEditMode(tool);
}

int WindowEditorHost::SelectedTerrain() const
{
    const WindowEditor* editor = editor_();
    // Here the default is -1, whereas the elevation falls back to 0 and the pen size to 1.
    return editor ? editor->state.thisSelectedTerrain : -1;
}

int WindowEditorHost::SelectedElevation() const
{
    const WindowEditor* editor = editor_();
    return editor ? editor->state.thisSelectedElevation : 0;
}

void WindowEditorHost::SetSelectedElevation(int elevation)
{
    // Writes the state only and redraws nothing; ShowSelectedValuesInWindowLayers is a separate
    // call.
    if (WindowEditor* editor = editor_())
        editor->state.thisSelectedElevation = elevation;
}

int WindowEditorHost::SelectedPenSize() const
{
    const WindowEditor* editor = editor_();
    return editor ? editor->state.thisSelectedPenSize : 1;
}

void WindowEditorHost::SetSelectedPenSize(int size)
{
    if (WindowEditor* editor = editor_())
        editor->state.thisSelectedPenSize = size;
}

void WindowEditorHost::ShowSelectedValuesInWindowLayers()
{
    if (WindowEditor* editor = editor_())
        editor->ShowSelectedValuesInWindowLayers();
}

bool WindowEditorHost::HasLosTable() const
{
    const WindowEditor* editor = editor_();
    return editor && editor->state.thisWindowLOS != nullptr;
}

void WindowEditorHost::SetLosWritingStyle(int style)
{
    if (WindowEditor* editor = editor_())
        editor->state.thisLOSWritingStyle = style;
}

void WindowEditorHost::MsgNoLOSfileLoaded()
{
    if (WindowEditor* editor = editor_())
        editor->MsgNoLOSfileLoaded();
}

std::vector<TreePatchMenuEntry> WindowEditorHost::TreePatchChain() const
{
    std::vector<TreePatchMenuEntry> chain;
    // The order matters: SetTreePatchActual finds a patch by counting along this same chain. A
    // choice therefore fits only as long as the chain has not changed since it was read.
    for (const TerrainPatchClass* patch = settings_.gTerrainPatches.get(); patch; patch = patch->successor.get()) {
        TreePatchMenuEntry entry { patch->Name, patch->ImageSource == TerrainPatchClass::kImageLibraryRoot, {} };
        // Only the root of an image library gets members; for other patches the list stays empty.
        if (entry.libraryRoot)
            for (const TerrainPatchClass* member = patch->LibraryPatchQueue.get(); member;
                 member = member->successor.get())
                entry.members << member->Name;
        chain.push_back(std::move(entry));
    }
    return chain;
}

void WindowEditorHost::SetTreePatchActual(TreePatchChoice choice)
{
    // Walks the chain by position. Entry 2 with member 1 goes two steps along the patches, into
    // that patch's library queue and one step further. A negative member stops at the entry
    // itself, and running off either chain ends in null.
    std::shared_ptr<TerrainPatchClass> patch = settings_.gTerrainPatches;
    for (int i = 0; patch && i < choice.entry; ++i)
        patch = patch->successor;
    if (patch && choice.member >= 0) {
        patch = patch->LibraryPatchQueue;
        for (int i = 0; patch && i < choice.member; ++i)
            patch = patch->successor;
    }
    // A negative entry takes no step and would leave `patch` on the first one, so it is turned
    // into no patch here.
    settings_.gTerrainPatchActual = choice.entry >= 0 ? patch : nullptr;
}

void WindowEditorHost::ShowTerrainTable()
{
    if (WindowEditor* editor = editor_(); editor)
        editor->services.showTerrainTable();
}

void WindowEditorHost::ShowSelectedTerrain(int terrain)
{
    // The table is shown first, so that a window created by this can already take the selection.
    // Without an editor, a terrain window that exists is still told.
    ShowTerrainTable();
    if (WindowTerrain::Exists())
        WindowTerrain::Instance().ShowSelectedTerrain(terrain);
}

void WindowEditorHost::MoveTerrainTable(int top, int left)
{
    // The place is stored even when the table is closed. An existing table is initialised again
    // only after the entry holds the new numbers.
    WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowTerrain];
    entry.Top = top;
    entry.Left = left;
    if (WindowTerrain::Exists())
        WindowTerrain::Instance().InitMe();
}

void WindowEditorHost::HideTerrainTable()
{
    if (WindowEditor* editor = editor_(); editor)
        editor->services.hideTerrainTable();
}

void WindowEditorHost::ShowPreferences(int tab)
{
    WindowPreferences::ShowAt(tab);
}

bool WindowEditorHost::ShowToolHelp(int tool)
{
    // the page of the tool, in the help window where it is, the tools folder opened when it is closed
    const int row = HelpRowOfToolButton(tool);
    // A negative row means that the tool has no help page; the help window is then not opened and
    // the result is false.
    return row >= 0 && OpenHelpAt(row, false);
}

void WindowEditorHost::LayersFollowParentWindow(int window)
{
    if (WindowEditor* editor = editor_(); editor)
        editor->services.layersFollowParentWindow(window);
}

void WindowEditorHost::PickTerrain(int terrain)
{
    WindowEditor* editor = editor_();
    // A hidden editor is left alone, because the steps below would activate it and give it the
    // focus.
    if (!editor || !editor->isVisible())
        return;
    // The terrain is set first, so that the controls and the layers window are refreshed with the
    // new choice; the focus moves last.
    editor->SetSelectedTerrain(terrain);
    editor->AdjustControlsOnThisWindow(true, false, false);
    editor->ShowSelectedValuesInWindowLayers();
    editor->activateWindow();
    editor->setFocus();
}

void WindowEditorHost::RefreshTerrainColouring()
{
    WindowEditor* editor = editor_();
    if (editor && editor->isVisible() && editor->state.thisWindowMap)
        editor->Canvas1Refresh();
}

QAction* WindowEditorHost::MenuItem(const QString& name) const
{
    // The shared menu bar is looked up at the call and not in the constructor, so a host can be
    // made before it is needed.
    MenuBar1& menus = menus_ ? *menus_ : MenuBar1::Instance();
    return menus.Item(name);
}

bool WindowEditorHost::HasMap() const
{
    const WindowEditor* editor = editor_();
    return editor && editor->state.thisWindowMap != nullptr;
}

namespace {

// Searches the editor's child widgets by object name, so renaming a bar breaks the link and gives
// null. The bar comes back writable although the editor is const, which SetScrollBarValue relies
// on.
QScrollBar* EditorScrollBarOf(const WindowEditor& editor, Qt::Orientation orientation)
{
    return editor.findChild<QScrollBar*>(
        orientation == Qt::Horizontal ? QStringLiteral("ScrollBarHorizontal") : QStringLiteral("ScrollBarVertical"));
}

} // namespace

std::optional<EditorScrollBar> WindowEditorHost::ScrollBar(Qt::Orientation orientation) const
{
    const WindowEditor* editor = editor_();
    const QScrollBar* bar = editor ? EditorScrollBarOf(*editor, orientation) : nullptr;
    // An empty optional keeps "no bar" apart from a bar whose range is 0 to 0.
    if (!bar)
        return std::nullopt;
    return EditorScrollBar { bar->minimum(), bar->maximum() };
}

void WindowEditorHost::SetScrollBarValue(Qt::Orientation orientation, int value)
{
    const WindowEditor* editor = editor_();
    // Qt holds the value within the bar's range: 130 on a bar from 0 to 100 becomes 100.
    if (QScrollBar* bar = editor ? EditorScrollBarOf(*editor, orientation) : nullptr)
        bar->setValue(value);
}

QRect WindowEditorHost::MiniMapOutline() const
{
    const WindowEditor* editor = editor_();
    if (!editor)
        return {};
    const WindowEditorState& state = editor->state;
    return { state.thisMiniMapXOffset, state.thisMiniMapYOffset, state.thisMiniMapRectWidth,
        state.thisMiniMapRectHeight };
}

void WindowEditorHost::SetCoordinatesOn(bool on)
{
    if (WindowEditor* editor = editor_())
        editor->state.thisCoordinatesOn = on;
}

void WindowEditorHost::SetFocus()
{
    WindowEditor* editor = editor_();
    if (!editor)
        return;
    editor->activateWindow();
    // The canvas gets the keyboard where there is one, else the window itself.
    if (editor->Canvas())
        editor->Canvas()->setFocus();
    else
        editor->setFocus();
}

void WindowEditorHost::BindMenuItem(QWidget* window, const QString& name, std::function<bool()> handler)
{
    MenuBar1& menus = menus_ ? *menus_ : MenuBar1::Instance();
    // The handler is moved into the lambda because the parameter ends with this call, while the
    // menu bar may call it later. The number the menu bar passes is dropped.
    menus.AddWindowHandler(window, name, [handler = std::move(handler)](int) { return handler(); });
    menus.ShareShortcutsWith(window);
}
