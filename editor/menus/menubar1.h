#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMainWindow;

// The one main menu bar shared by the application and the editor window. Every item is a QAction created once
// when the bar is built, named as the program names it (objectName) and found by that name, or by name and
// index for the members of an item array. The QMenus are shared: each window that shows the bar gets a QMenuBar
// of its own that holds the same menus, so captions, check marks and enabled states are the same everywhere.
//
// Commands are dispatched by item name: the front window's handler first, then the application's when the window
// has none or its handler returns false. Before a menu opens and before a shortcut fires, the enabling rules run
// (automatic enabling, the application's rules, the front window's rules), so a command that the rules disable
// can never run from its shortcut.
class MenuBar1 : public QObject {
    Q_OBJECT
public:
    // The handler of a plain item ignores the index; the handler of an item array receives the member's index.
    using Handler = std::function<bool(int index)>;
    using EnableRules = std::function<void(MenuBar1&)>;

    enum class Kind { Menu, Submenu, Command, Separator, About, Preferences, Quit };

    // The shared instance, built on first use.
    static MenuBar1& Instance();

    // Lookups. A name or index the bar does not hold yields nullptr; nothing here ever throws or crashes.
    QAction* Item(const QString& name) const;
    QAction* Item(const QString& name, int index) const;
    // The menu of a menu title or submenu head, nullptr for any other name.
    QMenu* Menu(const QString& name) const;
    // All members of an item array in index order (holes skipped).
    QList<QAction*> Array(const QString& name) const;
    bool IsArray(const QString& name) const;
    Kind KindOf(const QAction* item) const;
    bool AutoEnable(const QAction* item) const;
    QString NameOf(const QAction* item) const;
    int IndexOf(const QAction* item) const; // -1 for items outside an array
    // Every item in menu order, menus and separators included.
    const std::vector<QAction*>& AllItems() const { return items_; }
    // The eight menus, left to right.
    QList<QMenu*> TopLevelMenus() const;

    // Tolerant setters for the enabling rules and handlers: an unknown name changes nothing.
    void SetEnabled(const QString& name, bool enabled);
    void SetEnabled(const QString& name, int index, bool enabled);
    void SetChecked(const QString& name, bool checked);
    void SetChecked(const QString& name, int index, bool checked);
    void SetCaption(const QString& name, const QString& caption);
    bool IsEnabled(const QString& name) const;
    bool IsEnabled(const QString& name, int index) const;
    bool IsChecked(const QString& name) const;
    bool IsChecked(const QString& name, int index) const;
    QString Caption(const QString& name) const;
    QString Caption(const QString& name, int index) const;
    static void SetChecked(QAction* item, bool checked);

    // Adds a further member to an item array: it goes after the array's last member in the same menu and gets the
    // next free index (one more than the highest present). Returns nullptr when `name` is no item array.
    QAction* AddArrayMember(const QString& name, const QString& caption, bool checkable = false);

    // Gives `window` a QMenuBar showing the shared menus.
    void InstallOn(QMainWindow* window);
    // The items' shortcuts also act while `window`, a window without a menu bar of its own (a palette), is the
    // active window; the command then goes to that window's handlers first.
    void ShareShortcutsWith(QWidget* window);

    // Handler bindings. The application's hold for the whole run; a window's last as long as the window.
    void AddApplicationHandler(const QString& name, Handler handler);
    void AddWindowHandler(QWidget* window, const QString& name, Handler handler);
    void SetApplicationEnableRules(EnableRules rules) { applicationRules_ = std::move(rules); }
    void SetWindowEnableRules(QWidget* window, EnableRules rules);
    bool HasApplicationHandler(const QString& name) const { return applicationHandlers_.contains(name); }
    // Drops the application's handlers and enabling rules, which work on an application object that is going.
    void RemoveApplicationBindings()
    {
        applicationHandlers_.clear();
        applicationRules_ = {};
    }
    bool HasWindowHandler(QWidget* window, const QString& name) const;
    // The window that receives menu commands when no window of the program is active (the main editor window).
    void SetMainWindow(QWidget* window) { mainWindow_ = window; }

    // The window whose handlers and rules come first: the active window, or the main window when none is active.
    QWidget* FrontWindow() const;
    // Runs the enabling pass for `front` (default: the front window).
    void RefreshEnabling(QWidget* front = nullptr);
    // Offers a command to `front` (default: the front window), then to the application. True when handled.
    bool Dispatch(const QString& name, int index = -1, QWidget* front = nullptr);
    // What choosing the item does: the enabling pass, then the dispatch, unless the item is disabled now.
    bool Choose(QAction* item);
    // While the program is busy with a long operation every command is disabled and none is dispatched.
    void SetBusy(bool busy) { busy_ = busy; }
    bool IsBusy() const { return busy_; }

    // For tests: a fresh bar, not the shared instance, so each test starts from the built state.
    MenuBar1();
    ~MenuBar1() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct WindowBinding {
        QPointer<QWidget> window;
        QHash<QString, Handler> handlers;
        EnableRules rules;
    };

    void Build();
    QAction* AddItem(const QString& parent, const QString& name, int index, const QString& caption,
        const QString& shortcut, bool autoEnable, Kind kind, bool checkable);
    void Register(QAction* item, const QString& name, int index, Kind kind, bool autoEnable);
    void OnTriggered(QAction* item);
    WindowBinding* BindingOf(QWidget* window);
    const WindowBinding* BindingOf(QWidget* window) const;
    bool IsBound(QWidget* front, const QString& name) const;
    static bool AnyChildEnabled(QMenu* menu);

    std::vector<QAction*> items_;
    QHash<QString, QAction*> singles_;
    QHash<QString, QList<QAction*>> arrays_;
    QHash<QString, QMenu*> menus_;
    QList<QMenu*> topLevel_;
    QHash<const QAction*, Kind> kinds_;
    QHash<const QAction*, bool> autoEnable_;
    QHash<QString, Handler> applicationHandlers_;
    std::vector<WindowBinding> windowBindings_;
    EnableRules applicationRules_;
    QPointer<QWidget> mainWindow_;
    bool refreshing_ = false;
    bool busy_ = false;
};

// Turns a stored shortcut ("Cmd+Shift+S", "Cmd+,") into Qt's portable text ("Ctrl+Shift+S"): Cmd is Ctrl and
// Option is Alt on this platform.
QString PortableShortcut(const QString& stored);
