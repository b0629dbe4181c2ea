/*
 * Builds a set of menus from a table of rows and routes chosen items to handlers looked up by item
 * name. The constructor makes the menus and actions once; InstallOn then hangs them in a window's
 * bar, and BindWindow decides which window answers. Opening a menu recomputes the enabling, and
 * choosing an item does so again before a handler runs. Window handlers have to be added after
 * BindWindow, because binding clears them.
 */
#include "windows/common/windowmenubar.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace {

// Qt's portable text writes the main modifier as Ctrl, which it maps to the Command key on macOS.
// "Cmd+Option+N" becomes "Ctrl+Alt+N".
QString PortableShortcutText(const char* stored)
{
    QString text = QString::fromLatin1(stored);
    text.replace(QLatin1String("Cmd"), QLatin1String("Ctrl"));
    text.replace(QLatin1String("Option"), QLatin1String("Alt"));
    return text;
}

} // namespace

WindowMenuBar::WindowMenuBar(std::span<const WindowMenuRow> rows, WindowMenuBarStyle style)
    : style_(style)
{
    for (const WindowMenuRow& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromLatin1(row.caption);
        // Rows are read in order, so a menu's row has to come before the rows that name it. A
        // submenu whose parent is not yet known becomes a menu of the bar instead.
        if (row.menu[0] == '\0' || row.kind == WindowMenuKind::Submenu) {
            QMenu* parent = menuByName_.value(QString::fromLatin1(row.menu));
            auto* menu = parent ? parent->addMenu(caption) : new QMenu(caption);
            menu->setObjectName(name);
            if (style_.keepSeparators)
                menu->setSeparatorsCollapsible(false);
            menu->menuAction()->setObjectName(name);
            connect(menu, &QMenu::aboutToShow, this, [this] { RefreshEnabling(); });
            // These menus have no parent object, so the destructor deletes them; a submenu belongs
            // to the menu that made it.
            if (!parent)
                menus_.append(menu);
            menuByName_.insert(name, menu);
            items_.push_back(menu->menuAction());
            byName_.insert(name, menu->menuAction());
            continue;
        }
        QMenu* menu = menuByName_.value(QString::fromLatin1(row.menu));
        QAction* item = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
        item->setObjectName(name);
        item->setMenuRole(row.role);
        item->setCheckable(row.kind == WindowMenuKind::Check);
        if (row.shortcut[0] != '\0') {
            item->setShortcut(QKeySequence(PortableShortcutText(row.shortcut), QKeySequence::PortableText));
            item->setShortcutContext(Qt::WindowShortcut);
        }
        // The name is captured rather than a handler, so bindings changed later take effect
        // without reconnecting.
        if (caption != QLatin1String("-"))
            connect(item, &QAction::triggered, this, [this, name, item] {
                // a check item's own toggle is undone: its handler sets the marks
                if (item->isCheckable())
                    item->setChecked(!item->isChecked());
                Choose(name);
            });
        items_.push_back(item);
        byName_.insert(name, item);
    }
}

WindowMenuBar::~WindowMenuBar()
{
    qDeleteAll(menus_);
}

QAction* WindowMenuBar::Item(const QString& name) const
{
    return byName_.value(name);
}

QMenu* WindowMenuBar::Menu(const QString& name) const
{
    return menuByName_.value(name);
}

QString WindowMenuBar::NameOf(const QAction* item) const
{
    return item ? item->objectName() : QString();
}

QString WindowMenuBar::CaptionOf(const QString& name) const
{
    const QAction* item = Item(name);
    return item ? item->text() : QString();
}

void WindowMenuBar::EnableItems(const std::function<bool(const QString& name)>& enabled)
{
    for (QAction* item : items_) {
        const QString name = NameOf(item);
        // Menus count as items here too, so `enabled` is also asked about their names.
        if (!item->isSeparator() && !name.isEmpty())
            item->setEnabled(enabled(name));
    }
}

void WindowMenuBar::AddEditCommandHandlers(const std::function<void(const QString& caption)>& run)
{
    for (const char* name :
        { "EditUndo", "EditSelectAll", "EditSelectAllWithHeader", "EditClear", "EditCopy", "EditCut", "EditPaste" }) {
        const QString item = QString::fromLatin1(name);
        // The caption is looked up when the item is chosen, so a caption changed at run time
        // reaches `run` as it then reads. Answering true keeps the application's handler from
        // running as well.
        AddWindowHandler(item, [this, item, run] {
            run(CaptionOf(item));
            return true;
        });
    }
}

void WindowMenuBar::InstallOn(QMainWindow* window)
{
    // The window owns the bar, but adding a menu to it does not pass on ownership, so the menus
    // outlive the window.
    auto* bar = new QMenuBar(window);
    bar->setNativeMenuBar(false);
    for (QMenu* menu : menus_)
        bar->addMenu(menu);
    window->setMenuBar(bar);
}

void WindowMenuBar::BindWindow(QWidget* window, std::function<void()> enableRules)
{
    window_ = window;
    windowHandlers_.clear();
    rules_ = std::move(enableRules);
}

void WindowMenuBar::UnbindWindow(const QWidget* window)
{
    // If another window has been bound meanwhile, its handlers and rules stay untouched.
    if (window_ == window)
        BindWindow(nullptr, nullptr);
}

void WindowMenuBar::AddWindowHandler(const QString& name, Handler handler)
{
    windowHandlers_.insert(name, std::move(handler));
}

void WindowMenuBar::AddApplicationHandler(const QString& name, Handler handler)
{
    applicationHandlers_.insert(name, std::move(handler));
}

QWidget* WindowMenuBar::BoundWindow() const
{
    return window_;
}

bool WindowMenuBar::Handled(const QString& name) const
{
    // window_ turns null by itself when the window is destroyed; the handlers left behind are then
    // ignored.
    return (window_ && windowHandlers_.contains(name)) || applicationHandlers_.contains(name);
}

void WindowMenuBar::RefreshEnabling()
{
    for (QAction* item : items_) {
        if (!style_.enableHandledOnly)
            item->setEnabled(true);
        else if (!item->menu())
            item->setEnabled(!item->isSeparator() && Handled(item->objectName()));
    }
    // The rules run after the basic state is set, so they can override it, and before the
    // submenus, which depend on the final state of their items.
    if (window_ && rules_)
        rules_();
    // a submenu gives access to its items whenever one of them can act
    for (QMenu* menu : std::as_const(menuByName_)) {
        if (menus_.contains(menu))
            continue;
        bool any = false;
        for (const QAction* item : menu->actions())
            any = any || item->isEnabled();
        menu->menuAction()->setEnabled(any);
    }
}

bool WindowMenuBar::Choose(const QString& name)
{
    // A shortcut arrives without a menu being opened, so the state from the last opening may be
    // out of date.
    RefreshEnabling();
    QAction* item = Item(name);
    if (!item || !item->isEnabled())
        return false;
    if (window_) {
        const auto handler = windowHandlers_.constFind(name);
        // A window handler can decline by answering false, which passes the command on to the
        // application's handler.
        if (handler != windowHandlers_.constEnd() && (*handler)())
            return true;
    }
    const auto application = applicationHandlers_.constFind(name);
    return application != applicationHandlers_.constEnd() && (*application)();
}
