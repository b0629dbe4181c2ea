#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QWidget;

// The menu bar of the roof inspector: File, Edit, "Roof actions" (with the submenu "Update this roof graphic")
// and Visibility, built once from one table and kept for the whole run. Each opening of the inspector gives its
// window a QMenuBar holding these same menus, so reopening never adds an item twice. Items are QActions named as
// the program names them; their shortcuts act only while the inspector is the active window, so Ctrl+8 here
// re-cuts the inspector's roof while the main bar's Ctrl+8 stays with the editor.
//
// Automatic enabling: an item is enabled while the bound window or the application has a handler for its name;
// the window's rules then decide the items they cover. A chosen item (from its menu or its shortcut) first runs
// that pass (a disabled item does nothing), then the window's handler, then the application's.
class MenuBar2RoofInspector : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool()>;

    static MenuBar2RoofInspector& Instance();

    QAction* Item(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    QList<QMenu*> TopLevelMenus() const { return menus_; }
    // Every item in menu order, menu titles, separators and the submenu title included.
    const std::vector<QAction*>& AllItems() const { return items_; }

    // A QMenuBar of the window showing the four menus.
    void InstallOn(QMainWindow* window);
    // The window whose handlers and rules serve the bar; a new window replaces the old one's bindings.
    void BindWindow(QWidget* window, std::function<void(MenuBar2RoofInspector&)> enableRules);
    // Forgets the bindings of `window` (a window going away), not those of a window opened since.
    void UnbindWindow(const QWidget* window);
    void AddWindowHandler(const QString& name, Handler handler);
    void AddApplicationHandler(const QString& name, Handler handler);
    void RemoveApplicationHandlers() { applicationHandlers_.clear(); }
    void SetEnabled(const QString& name, bool enabled);
    void SetChecked(const QString& name, bool checked);
    bool IsEnabled(const QString& name) const;
    bool IsChecked(const QString& name) const;
    void RefreshEnabling();
    // What choosing the item does; true when a handler took the command.
    bool Choose(const QString& name);

    // For tests: a bar of its own.
    MenuBar2RoofInspector();
    ~MenuBar2RoofInspector() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    bool Bound(const QString& name) const;

    std::vector<QAction*> items_;
    QHash<QString, QAction*> byName_;
    QHash<QString, QMenu*> menuByName_;
    QList<QMenu*> menus_;
    QPointer<QWidget> window_;
    QHash<QString, Handler> windowHandlers_;
    QHash<QString, Handler> applicationHandlers_;
    std::function<void(MenuBar2RoofInspector&)> rules_;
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
