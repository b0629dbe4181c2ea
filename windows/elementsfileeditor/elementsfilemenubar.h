#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QWidget;

// The menu bar of the elements file editor: File, Edit, Visibility and Help, built once and kept for the
// whole run. Each opening of the editor gives its window a QMenuBar holding these same menus, so reopening
// never adds an item twice. Items are QActions named as the program names them; their shortcuts act only
// while the editor is the active window.
//
// A chosen item first runs the editor's enabling rules (a disabled item does nothing, also from its
// shortcut), then the handler the window bound to its name, then, when there is none or it answers false,
// the application's handler of that name (Preferences, Quit, the help on editing elements files).
class MenuBar3EditElementsFile : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool()>;

    static MenuBar3EditElementsFile& Instance();

    QAction* Item(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    QList<QMenu*> TopLevelMenus() const { return menus_; }
    const std::vector<QAction*>& AllItems() const { return items_; }
    QString NameOf(const QAction* item) const;

    // A QMenuBar of the window showing the four menus.
    void InstallOn(QMainWindow* window);
    // The window whose handlers and rules serve the bar; a new window replaces the old one's bindings.
    void BindWindow(QWidget* window, std::function<void(MenuBar3EditElementsFile&)> enableRules);
    // Forgets the bindings of `window` (a window going away), not those of a window opened since.
    void UnbindWindow(const QWidget* window);
    void AddWindowHandler(const QString& name, Handler handler);
    void AddApplicationHandler(const QString& name, Handler handler);
    void RefreshEnabling();
    // What choosing the item does; true when a handler took the command.
    bool Choose(const QString& name);

    // For tests: a bar of its own.
    MenuBar3EditElementsFile();
    ~MenuBar3EditElementsFile() override;

private:
    void Build();

    std::vector<QAction*> items_;
    QHash<QString, QAction*> byName_;
    QHash<QString, QMenu*> menuByName_;
    QList<QMenu*> menus_;
    QPointer<QWidget> window_;
    QHash<QString, Handler> windowHandlers_;
    QHash<QString, Handler> applicationHandlers_;
    std::function<void(MenuBar3EditElementsFile&)> rules_;
};
