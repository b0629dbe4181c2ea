#pragma once

#include <QAction>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

class QMainWindow;
class QMenu;
class QWidget;

// What a row of a menu bar makes besides a plain item: an item with a check mark, or a submenu of the named menu.
enum class WindowMenuKind { Item, Check, Submenu };

// One line of a window's menu bar: a menu of the bar (`menu` empty) or an item of the named menu; a caption
// "-" is a separator. Shortcuts are stored as the program names them ("Cmd+N").
struct WindowMenuRow {
    const char* menu;
    const char* name;
    const char* caption;
    const char* shortcut;
    QAction::MenuRole role = QAction::NoRole;
    WindowMenuKind kind = WindowMenuKind::Item;
};

// How a window's menu bar behaves where windows differ.
struct WindowMenuBarStyle {
    // Items are enabled only while the bound window or the application has a handler for them, before the
    // window's rules run; otherwise every item is, and the rules alone disable.
    bool enableHandledOnly = false;
    // Separators next to one another or at a menu's ends stay shown.
    bool keepSeparators = false;
};

// The menu bar of a window that has its own (the elements file editor, the bulk replacement, the roof
// inspector), built once from its rows and kept for the whole run. Each window gets a QMenuBar holding these
// same menus, so reopening never adds an item twice. Items are QActions named as the program names them;
// their shortcuts act only while that window is the active one.
//
// A chosen item first runs the window's enabling rules (a disabled item does nothing, also from its
// shortcut), then the handler the window bound to its name, then, when there is none or it answers false,
// the application's handler of that name (Preferences, Quit, ...). A submenu is enabled whenever one of its
// items is. Choosing a check item leaves its mark to the handler.
class WindowMenuBar : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool()>;

    explicit WindowMenuBar(std::span<const WindowMenuRow> rows, WindowMenuBarStyle style = {});
    ~WindowMenuBar() override;

    QAction* Item(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    QList<QMenu*> TopLevelMenus() const { return menus_; }
    // Every menu, item and separator in the order of the rows.
    const std::vector<QAction*>& AllItems() const { return items_; }
    QString NameOf(const QAction* item) const;
    // The caption of the named item, empty when the bar has none.
    QString CaptionOf(const QString& name) const;
    // Enables every named item (not the separators) by `enabled`, asked with its name.
    void EnableItems(const std::function<bool(const QString& name)>& enabled);

    // A QMenuBar of the window showing the menus.
    void InstallOn(QMainWindow* window);
    // The window whose handlers and rules serve the bar; a new window replaces the old one's bindings.
    void BindWindow(QWidget* window, std::function<void()> enableRules);
    // Forgets the bindings of `window` (a window going away), not those of a window opened since.
    void UnbindWindow(const QWidget* window);
    void AddWindowHandler(const QString& name, Handler handler);
    // Binds each named item to a handler of `window`.
    template <class Window>
    void AddWindowHandlers(
        Window* window, std::initializer_list<std::pair<const char*, bool (Window::*)()>> handlers)
    {
        for (const auto& entry : handlers) {
            const auto handler = entry.second;
            AddWindowHandler(QString::fromLatin1(entry.first), [window, handler] { return (window->*handler)(); });
        }
    }
    void AddApplicationHandler(const QString& name, Handler handler);
    // Binds the Edit commands (undo, select all with and without the heading, clear, copy, cut, paste) to
    // `run`, which gets the item's caption, as a context menu entry names the same command.
    void AddEditCommandHandlers(const std::function<void(const QString& caption)>& run);
    void RemoveApplicationHandlers() { applicationHandlers_.clear(); }
    void RefreshEnabling();
    // What choosing the item does; true when a handler took the command.
    bool Choose(const QString& name);

protected:
    QWidget* BoundWindow() const;

private:
    bool Handled(const QString& name) const;

    WindowMenuBarStyle style_;
    std::vector<QAction*> items_;
    QHash<QString, QAction*> byName_;
    QHash<QString, QMenu*> menuByName_;
    QList<QMenu*> menus_;
    QPointer<QWidget> window_;
    QHash<QString, Handler> windowHandlers_;
    QHash<QString, Handler> applicationHandlers_;
    std::function<void()> rules_;
};
