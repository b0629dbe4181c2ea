#pragma once

#include "windows/common/windowmenubar.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

// The menu bar of the roof inspector: File, Edit, "Roof actions" (with the submenu "Update this roof graphic")
// and Visibility, built once from one table and kept for the whole run. Each opening of the inspector gives its
// window a QMenuBar holding these same menus, so reopening never adds an item twice. Items are QActions named as
// the program names them; their shortcuts act only while the inspector is the active window, so Ctrl+8 here
// re-cuts the inspector's roof while the main bar's Ctrl+8 stays with the editor.
//
// Automatic enabling: an item is enabled while the bound window or the application has a handler for its name;
// the window's rules then decide the items they cover. A chosen item (from its menu or its shortcut) first runs
// that pass (a disabled item does nothing), then the window's handler, then the application's.
class MenuBar2RoofInspector : public WindowMenuBar {
    Q_OBJECT
public:
    static MenuBar2RoofInspector& Instance();

    // The window whose handlers and rules serve the bar; a new window replaces the old one's bindings.
    void BindWindow(QWidget* window, std::function<void(MenuBar2RoofInspector&)> enableRules);
    void SetEnabled(const QString& name, bool enabled);
    void SetChecked(const QString& name, bool checked);
    bool IsEnabled(const QString& name) const;
    bool IsChecked(const QString& name) const;

    // For tests: a bar of its own.
    MenuBar2RoofInspector();
    ~MenuBar2RoofInspector() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// What the inspector's enabling rules look at.
struct RoofInspectorMenuFacts {
    bool roofShown = false; // the inspector holds a working copy
    int imageCount = 0; // of the working copy
    bool outsideMap = false;
    int inspectorMapType = 2;
    bool editorHasMap = false;
    int editorMapType = 0;
    int bridgeCount = 0;
    bool mapHasRoofs = false;
    bool backgroundPicture = false; // the editor's layer 0
    bool interiorPicture = false; // the editor's interior background
};

// The enabled state of each item that a rule covers, by item name.
std::vector<std::pair<QString, bool>> RoofInspectorMenuEnabling(const RoofInspectorMenuFacts& facts);
