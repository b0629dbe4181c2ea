/*
 * Declares the editor's implementation of the EditorHost interface, which lets tool windows
 * question and steer the editor without knowing its class. The host owns neither the editor, the
 * settings nor the menu bar: it keeps a way to ask for the first, a reference to the second and a
 * pointer to the third. Construct it with settings that live longer than the host; the other two
 * arguments have defaults for the running program.
 */
#pragma once

#include "windows/common/editorhost.h"

#include <functional>

// Forward declarations are enough, since the header uses these types only by pointer or reference.
class MenuBar1;
class WindowEditor;
struct AppSettings;

// The editor's side of the tool palette and the coordinates window: each call reaches the editor window that
// `editor` yields (none: nothing happens), the application's settings and the menu bar (the shared one when
// none is named).
class WindowEditorHost : public EditorHost {
public:
    // The running program's editor window, when one exists.
    static WindowEditor* RunningEditor();

    explicit WindowEditorHost(
        AppSettings& settings, std::function<WindowEditor*()> editor = RunningEditor, MenuBar1* menus = nullptr);

    bool EditorExists() const override;
    QWidget* EditorWindow() const override;

    int Mode() const override;
    void SetTerrainEditMode(int tool) override;
    void SetVorazoBridgeEditMode(int tool) override;
    void SetElevationEditMode(int tool) override;
    void SetLosEditMode(int tool) override;
    void SetRoofEditMode(int tool) override;

    int SelectedTerrain() const override;
    int SelectedElevation() const override;
    void SetSelectedElevation(int elevation) override;
    int SelectedPenSize() const override;
    void SetSelectedPenSize(int size) override;
    void ShowSelectedValuesInWindowLayers() override;

    bool HasLosTable() const override;
    void SetLosWritingStyle(int style) override;
    void MsgNoLOSfileLoaded() override;

    // A choice given to SetTreePatchActual counts positions in this chain, so read the chain again
    // after patches were added or removed.
    std::vector<TreePatchMenuEntry> TreePatchChain() const override;
    void SetTreePatchActual(TreePatchChoice choice) override;

    void ShowTerrainTable() override;
    void ShowSelectedTerrain(int terrain) override;
    void MoveTerrainTable(int top, int left) override;
    void HideTerrainTable() override;
    void ShowPreferences(int tab) override;
    // False also when the tool has no help page.
    bool ShowToolHelp(int tool) override;
    void LayersFollowParentWindow(int window) override;
    void PickTerrain(int terrain) override;
    void RefreshTerrainColouring() override;
    QAction* MenuItem(const QString& name) const override;

    bool HasMap() const override;
    // Gives the range of the bar, not its value; empty without an editor or without such a bar.
    std::optional<EditorScrollBar> ScrollBar(Qt::Orientation orientation) const override;
    void SetScrollBarValue(Qt::Orientation orientation, int value) override;
    QRect MiniMapOutline() const override;
    void SetCoordinatesOn(bool on) override;
    void SetFocus() override;

    void BindMenuItem(QWidget* window, const QString& name, std::function<bool()> handler) override;

private:
    AppSettings& settings_;
    // Asked at each call and may yield null; the pointer it returns is not kept between calls.
    std::function<WindowEditor*()> editor_;
    // Null stands for the shared menu bar.
    MenuBar1* menus_;
};
