/*
 * Stands in for the editor behind the EditorHost interface, so that windows can be tested without
 * a real one. A test sets the public fields to choose what the queries answer, lets the window
 * act, and then compares `calls` with the expected texts. Some setters also write back to the
 * fields, so a later query agrees with what the window has just set. Take() hands over the log and
 * empties it, which lets one test check several steps in turn.
 */
#pragma once

#include "windows/common/editorhost.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

#include <ostream>

// Texts in test failures as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// An editor as the palette and the coordinates window see it: its values are plain fields, and every
// call that changes something is written down in `calls` ("SetTerrainEditMode(3)").
class FakeEditorHost : public EditorHost {
public:
    bool editorExists = true;
    // 100 is also what SetTerrainEditMode(0) leaves here, because terrain tools add 100.
    int mode = 100;
    int selectedTerrain = -1;
    int selectedElevation = 0;
    int selectedPenSize = 1;
    bool losTable = false;
    bool toolHelp = true;
    std::vector<TreePatchMenuEntry> chain;
    bool map = true;
    // Optional, so a test can clear the value and act out an editor that has no such bar.
    std::optional<EditorScrollBar> horizontal = EditorScrollBar { 0, 2000 };
    std::optional<EditorScrollBar> vertical = EditorScrollBar { 0, 1000 };
    QRect outline { 10, 20, 30, 15 };
    QStringList calls;
    QMap<QString, std::function<bool()>> menuHandlers;

    // The calls since the last Take(), and none kept.
    QStringList Take() { return std::exchange(calls, {}); }

    bool EditorExists() const override { return editorExists; }
    // No widget stands behind the fake, so this is null even while editorExists is true.
    QWidget* EditorWindow() const override { return nullptr; }
    int Mode() const override { return mode; }
    // The five groups of tools start at 100, 200, 300, 400 and 500, so `mode` tells both group and
    // tool: roof tool 3 gives 503.
    void SetTerrainEditMode(int tool) override { Call("SetTerrainEditMode", tool, 100 + tool); }
    void SetVorazoBridgeEditMode(int tool) override { Call("SetVorazoBridgeEditMode", tool, 200 + tool); }
    void SetElevationEditMode(int tool) override { Call("SetElevationEditMode", tool, 300 + tool); }
    // Tools from 70 upwards are logged but leave the mode as it was; 69 still gives 469.
    void SetLosEditMode(int tool) override { Call("SetLosEditMode", tool, tool >= 70 ? mode : 400 + tool); }
    // Tool 29 is the one roof tool that is logged without a change of mode.
    void SetRoofEditMode(int tool) override { Call("SetRoofEditMode", tool, tool == 29 ? mode : 500 + tool); }
    int SelectedTerrain() const override { return selectedTerrain; }
    int SelectedElevation() const override { return selectedElevation; }
    void SetSelectedElevation(int elevation) override
    {
        selectedElevation = elevation;
        calls << QStringLiteral("SetSelectedElevation(%1)").arg(elevation);
    }
    int SelectedPenSize() const override { return selectedPenSize; }
    void SetSelectedPenSize(int size) override
    {
        selectedPenSize = size;
        calls << QStringLiteral("SetSelectedPenSize(%1)").arg(size);
    }
    // A call without arguments is logged by its bare name, so the expected text has no
    // parentheses.
    void ShowSelectedValuesInWindowLayers() override { calls << QStringLiteral("ShowSelectedValuesInWindowLayers"); }
    bool HasLosTable() const override { return losTable; }
    void SetLosWritingStyle(int style) override { calls << QStringLiteral("SetLosWritingStyle(%1)").arg(style); }
    void MsgNoLOSfileLoaded() override { calls << QStringLiteral("MsgNoLOSfileLoaded"); }
    std::vector<TreePatchMenuEntry> TreePatchChain() const override { return chain; }
    void SetTreePatchActual(TreePatchChoice choice) override
    {
        calls << QStringLiteral("SetTreePatchActual(%1,%2)").arg(choice.entry).arg(choice.member);
    }
    void ShowTerrainTable() override { calls << QStringLiteral("ShowTerrainTable"); }
    void ShowSelectedTerrain(int terrain) override { calls << QStringLiteral("ShowSelectedTerrain(%1)").arg(terrain); }
    void MoveTerrainTable(int top, int left) override
    {
        calls << QStringLiteral("MoveTerrainTable(%1,%2)").arg(top).arg(left);
    }
    void HideTerrainTable() override { calls << QStringLiteral("HideTerrainTable"); }
    void ShowPreferences(int tab) override { calls << QStringLiteral("ShowPreferences(%1)").arg(tab); }
    // The request is logged whatever the answer is; set toolHelp to false to act out a refusal.
    bool ShowToolHelp(int tool) override
    {
        calls << QStringLiteral("ShowToolHelp(%1)").arg(tool);
        return toolHelp;
    }
    void LayersFollowParentWindow(int window) override
    {
        calls << QStringLiteral("LayersFollowParentWindow(%1)").arg(window);
    }
    bool HasMap() const override { return map; }
    std::optional<EditorScrollBar> ScrollBar(Qt::Orientation orientation) const override
    {
        return orientation == Qt::Horizontal ? horizontal : vertical;
    }
    void SetScrollBarValue(Qt::Orientation orientation, int value) override
    {
        // Logs "SetScrollBarValue(h,40)" for 40 on the horizontal bar. The fields `horizontal` and
        // `vertical` stay as the test set them.
        calls << QStringLiteral("SetScrollBarValue(%1,%2)").arg(orientation == Qt::Horizontal ? "h" : "v").arg(value);
    }
    QRect MiniMapOutline() const override { return outline; }
    void SetCoordinatesOn(bool on) override { calls << QStringLiteral("SetCoordinatesOn(%1)").arg(on); }
    void SetFocus() override { calls << QStringLiteral("SetFocus"); }
    // Unlike ShowSelectedTerrain, which is just logged, this changes what SelectedTerrain()
    // answers next.
    void PickTerrain(int terrain) override
    {
        selectedTerrain = terrain;
        calls << QStringLiteral("PickTerrain(%1)").arg(terrain);
    }
    void RefreshTerrainColouring() override { calls << QStringLiteral("RefreshTerrainColouring"); }
    // Null for a name that the test has not put into menuItems.
    QAction* MenuItem(const QString& name) const override { return menuItems.value(name); }
    QMap<QString, QAction*> menuItems;
    // Leaves no entry in `calls`. The handler is kept under its name, so a test can run it from
    // menuHandlers; binding a name again replaces the earlier handler. The widget is ignored.
    void BindMenuItem(QWidget*, const QString& name, std::function<bool()> handler) override
    {
        menuHandlers.insert(name, std::move(handler));
    }

private:
    // The caller works out newMode before this runs, so passing `mode` itself keeps the mode while
    // the call is still logged.
    void Call(const char* name, int tool, int newMode)
    {
        calls << QStringLiteral("%1(%2)").arg(QLatin1StringView(name)).arg(tool);
        mode = newMode;
    }
};
