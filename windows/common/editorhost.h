#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QWidget;

// One entry of the chain of root-level tree patches, as the tool palette's patch menu shows it: a patch, or a
// tree library with the names of the members it holds in memory (none while it is not loaded).
struct TreePatchMenuEntry {
    QString name;
    bool libraryRoot = false;
    QStringList members;
};

// The tree patch that a row of the patch menu stands for: an entry of the chain, or one member of a library
// entry. `entry` -1 is no patch at all.
struct TreePatchChoice {
    int entry = -1;
    int member = -1; // -1: the entry itself

    bool operator==(const TreePatchChoice&) const = default;
};

// A scroll bar of the editor window, as the minimap press reads it.
struct EditorScrollBar {
    int minimum = 0;
    int maximum = 0;
};

// What the tool palette and the coordinates window need of the editor window and of the windows beside it.
// The editor layer implements it over the one editor window; every call first checks that the editor window
// exists and does nothing (or answers the zero of its type) when it does not. Tests fake it.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    virtual bool EditorExists() const = 0;
    // The editor's own window, over which the floating palette stays; none without an editor.
    virtual QWidget* EditorWindow() const = 0;

    // ---- edit modes: the domain base plus the tool number
    virtual int Mode() const = 0;
    virtual void SetTerrainEditMode(int tool) = 0;
    virtual void SetVorazoBridgeEditMode(int tool) = 0;
    virtual void SetElevationEditMode(int tool) = 0;
    virtual void SetLosEditMode(int tool) = 0; // 70 to 73 choose the LOS layer shown
    virtual void SetRoofEditMode(int tool) = 0;

    // ---- the values the tools write
    virtual int SelectedTerrain() const = 0;
    virtual int SelectedElevation() const = 0;
    virtual void SetSelectedElevation(int elevation) = 0;
    virtual int SelectedPenSize() const = 0; // 1 to 16
    virtual void SetSelectedPenSize(int size) = 0;
    // Rewrites the layers palette's selection text for the current mode while that palette is visible.
    virtual void ShowSelectedValuesInWindowLayers() = 0;

    // ---- LOS
    virtual bool HasLosTable() const = 0;
    virtual void SetLosWritingStyle(int style) = 0; // 0 to 5
    // Beeps and tells that LOS editing needs a LOS table.
    virtual void MsgNoLOSfileLoaded() = 0;

    // ---- the tree patch that the tree patch tool places
    virtual std::vector<TreePatchMenuEntry> TreePatchChain() const = 0;
    virtual void SetTreePatchActual(TreePatchChoice choice) = 0;

    // ---- the windows beside the palette
    // The terrain elements table at its saved place, shown and brought to the front.
    virtual void ShowTerrainTable() = 0;
    // The terrain table made visible with the row of that element selected.
    virtual void ShowSelectedTerrain(int terrain) = 0;
    virtual void MoveTerrainTable(int top, int left) = 0;
    // Hides the terrain table when it exists; it keeps its state.
    virtual void HideTerrainTable() = 0;
    // The preferences window shown at a tab (3 is "Elements File").
    virtual void ShowPreferences(int tab) = 0;
    // The help window's topic on a tool button; false when there is no help window to show it.
    virtual bool ShowToolHelp(int tool) = 0;
    // Places the layers palette on the title bar of window `window` when the layers palette exists.
    virtual void LayersFollowParentWindow(int window) = 0;

    // ---- the coordinates window
    virtual bool HasMap() const = 0;
    // The editor's scroll bar of that orientation, absent when the editor has none.
    virtual std::optional<EditorScrollBar> ScrollBar(Qt::Orientation orientation) const = 0;
    // Scrolls the editor as the bar's own value change does: the view, the canvas and the minimap outline.
    virtual void SetScrollBarValue(Qt::Orientation orientation, int value) = 0;
    // The part of the map that the editor shows, in pixels of the minimap picture.
    virtual QRect MiniMapOutline() const = 0;
    virtual void SetCoordinatesOn(bool on) = 0;
    virtual void SetFocus() = 0;

    // ---- the terrain elements table
    // A terrain picked in the table: while the editor is visible it paints with it, repaints its map, shows it
    // in the layers palette and takes the focus.
    virtual void PickTerrain(int terrain) = 0;
    // Repaints the editor's map while it is visible with a map (the false colours follow the categories).
    virtual void RefreshTerrainColouring() = 0;
    // The main menu bar's item of that name, none when it has none.
    virtual QAction* MenuItem(const QString& name) const = 0;

    // ---- menu commands while a window of ours is in front
    // Binds the main menu bar's item `name` to `handler` for `window`; a handler answering false lets the
    // application's own handler run after it.
    virtual void BindMenuItem(QWidget* window, const QString& name, std::function<bool()> handler) = 0;
};

// The host of windows built without an editor: there is none, and nothing happens. A window of the running
// program gets it only when the application named no host, which is reported (see FloatingWindow).
class NoEditorHost : public EditorHost {
public:
    bool EditorExists() const override { return false; }
    QWidget* EditorWindow() const override { return nullptr; }
    int Mode() const override { return 0; }
    void SetTerrainEditMode(int) override { }
    void SetVorazoBridgeEditMode(int) override { }
    void SetElevationEditMode(int) override { }
    void SetLosEditMode(int) override { }
    void SetRoofEditMode(int) override { }
    int SelectedTerrain() const override { return -1; }
    int SelectedElevation() const override { return 0; }
    void SetSelectedElevation(int) override { }
    int SelectedPenSize() const override { return 1; }
    void SetSelectedPenSize(int) override { }
    void ShowSelectedValuesInWindowLayers() override { }
    bool HasLosTable() const override { return false; }
    void SetLosWritingStyle(int) override { }
    void MsgNoLOSfileLoaded() override { }
    std::vector<TreePatchMenuEntry> TreePatchChain() const override { return {}; }
    void SetTreePatchActual(TreePatchChoice) override { }
    void ShowTerrainTable() override { }
    void ShowSelectedTerrain(int) override { }
    void MoveTerrainTable(int, int) override { }
    void HideTerrainTable() override { }
    void ShowPreferences(int) override { }
    bool ShowToolHelp(int) override { return false; }
    void LayersFollowParentWindow(int) override { }
    bool HasMap() const override { return false; }
    std::optional<EditorScrollBar> ScrollBar(Qt::Orientation) const override { return std::nullopt; }
    void SetScrollBarValue(Qt::Orientation, int) override { }
    QRect MiniMapOutline() const override { return {}; }
    void SetCoordinatesOn(bool) override { }
    void SetFocus() override { }
    void PickTerrain(int) override { }
    void RefreshTerrainColouring() override { }
    QAction* MenuItem(const QString&) const override { return nullptr; }
    void BindMenuItem(QWidget*, const QString&, std::function<bool()>) override { }
};

template <class Host> Host& StandInHost();
template <> EditorHost& StandInHost<EditorHost>();
