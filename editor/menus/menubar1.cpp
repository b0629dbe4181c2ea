/*
 * Holds one set of menu actions that several windows can share, and routes a chosen action to
 * whoever handles it. AddItem and AddArrayMember create the actions, and Register files each under
 * its name, or under name and index for arrays. Before a menu opens, a shortcut fires or a command
 * runs, RefreshEnabling recomputes the enabled states from the handlers and the rules of the front
 * window. A choice then passes through OnTriggered, Choose and Dispatch, where the front window's
 * handler is asked before the application's. Names are the link between items, handlers and rules,
 * so they must match exactly.
 */
#include "editor/menus/menubar1.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The index travels on the action itself as a dynamic property, which is how Item, Array and
// IndexOf get it back.
const char* const kIndexProperty = "menuItemIndex";

} // namespace

// Turns stored Mac key names into the ones QKeySequence parses: "Cmd+Option+S" becomes
// "Ctrl+Alt+S". In Qt's portable text Ctrl stands for the Command key on macOS, so the shortcut
// keeps its meaning there.
QString PortableShortcut(const QString& stored)
{
    QString text = stored;
    text.replace(QLatin1String("Cmd"), QLatin1String("Ctrl"));
    text.replace(QLatin1String("Option"), QLatin1String("Alt"));
    return text;
}

MenuBar1& MenuBar1::Instance()
{
    // Built once and kept for the whole run: the windows that show it come and go, the bar stays.
    static MenuBar1* const instance = new MenuBar1;
    return *instance;
}

MenuBar1::MenuBar1()
{
    setObjectName(QStringLiteral("MenuBar1"));
    Build();
    // Filtering on the application object lets eventFilter see key events for all widgets. The
    // application must exist before the first call of Instance(); otherwise no filter is installed
    // here.
    if (qApp)
        qApp->installEventFilter(this);
}

MenuBar1::~MenuBar1()
{
    // Top-level menus are created without a parent and a QMenuBar does not own the menus added to
    // it, so they are deleted here. Submenus and items are children of their menu and go with it.
    for (QMenu* menu : std::as_const(topLevel_))
        delete menu;
}

// Parents must be added before their children: an unknown parent name returns null and registers
// nothing. A top-level menu ignores parent, shortcut and checkable. The resulting order in items_,
// heads before their contents, is what RefreshEnabling relies on.
QAction* MenuBar1::AddItem(const QString& parent, const QString& name, int index, const QString& caption,
    const QString& shortcut, bool autoEnable, Kind kind, bool checkable)
{
    QAction* item = nullptr;
    if (kind == Kind::Menu) {
        auto* menu = new QMenu(caption);
        menu->setObjectName(name);
        // Keeps separators visible where Qt would otherwise merge neighbouring ones or hide them
        // at the edges of the menu.
        menu->setSeparatorsCollapsible(false);
        // Connected for top-level menus only; one pass covers the items of their submenus too.
        connect(menu, &QMenu::aboutToShow, this, [this] { RefreshEnabling(); });
        topLevel_.append(menu);
        menus_.insert(name, menu);
        item = menu->menuAction();
    }
    else {
        QMenu* parentMenu = menus_.value(parent);
        if (!parentMenu)
            return nullptr;
        if (kind == Kind::Submenu) {
            QMenu* menu = parentMenu->addMenu(caption);
            menu->setObjectName(name);
            menu->setSeparatorsCollapsible(false);
            menus_.insert(name, menu);
            item = menu->menuAction();
        }
        else {
            // A separator's "-" names it in the tables only; the menu draws a line and no text.
            item = new QAction(kind == Kind::Separator ? QString() : caption, parentMenu);
            if (kind == Kind::Separator) {
                item->setSeparator(true);
            }
            else {
                if (!shortcut.isEmpty())
                    item->setShortcut(QKeySequence(PortableShortcut(shortcut), QKeySequence::PortableText));
                item->setCheckable(checkable);
                // An explicit NoRole matters on macOS, where Qt otherwise guesses from the text
                // and may move an item into the application menu.
                item->setMenuRole(kind == Kind::Quit ? QAction::QuitRole
                        : kind == Kind::Preferences  ? QAction::PreferencesRole
                        : kind == Kind::About        ? QAction::AboutRole
                                                     : QAction::NoRole);
                connect(item, &QAction::triggered, this, [this, item] { OnTriggered(item); });
            }
            parentMenu->addAction(item);
        }
    }
    Register(item, name, index, kind, autoEnable);
    return item;
}

// An index of 0 or more files the item as an array member, a negative one as a single item, and
// the two lookups do not overlap. A repeated single name replaces the earlier entry in singles_,
// though both actions stay in items_.
void MenuBar1::Register(QAction* item, const QString& name, int index, Kind kind, bool autoEnable)
{
    item->setObjectName(name);
    item->setProperty(kIndexProperty, index);
    items_.push_back(item);
    kinds_.insert(item, kind);
    autoEnable_.insert(item, autoEnable);
    if (index >= 0)
        arrays_[name].append(item);
    else
        singles_.insert(name, item);
}

QAction* MenuBar1::Item(const QString& name) const
{
    return singles_.value(name);
}

QAction* MenuBar1::Item(const QString& name, int index) const
{
    const auto found = arrays_.constFind(name);
    if (found == arrays_.constEnd())
        return nullptr;
    // Compares the stored index, not the position in the list, so gaps and any order of
    // registration are fine.
    for (QAction* member : *found)
        if (member->property(kIndexProperty).toInt() == index)
            return member;
    return nullptr;
}

QMenu* MenuBar1::Menu(const QString& name) const
{
    return menus_.value(name);
}

QList<QAction*> MenuBar1::Array(const QString& name) const
{
    // Sorts a copy, leaving the registration order in arrays_ untouched; an unknown name gives an
    // empty list.
    QList<QAction*> members = arrays_.value(name);
    std::sort(members.begin(), members.end(), [](QAction* a, QAction* b) {
        return a->property(kIndexProperty).toInt() < b->property(kIndexProperty).toInt();
    });
    return members;
}

bool MenuBar1::IsArray(const QString& name) const
{
    return arrays_.contains(name);
}

MenuBar1::Kind MenuBar1::KindOf(const QAction* item) const
{
    // An action that was never registered counts as an ordinary command.
    return kinds_.value(item, Kind::Command);
}

bool MenuBar1::AutoEnable(const QAction* item) const
{
    return autoEnable_.value(item, true);
}

QString MenuBar1::NameOf(const QAction* item) const
{
    return item ? item->objectName() : QString();
}

int MenuBar1::IndexOf(const QAction* item) const
{
    // Null gives -1, the same sign as a single item: no array index.
    return item ? item->property(kIndexProperty).toInt() : -1;
}

QList<QMenu*> MenuBar1::TopLevelMenus() const
{
    return topLevel_;
}

void MenuBar1::SetEnabled(const QString& name, bool enabled)
{
    if (QAction* item = Item(name))
        item->setEnabled(enabled);
}

void MenuBar1::SetEnabled(const QString& name, int index, bool enabled)
{
    if (QAction* item = Item(name, index))
        item->setEnabled(enabled);
}

void MenuBar1::SetChecked(QAction* item, bool checked)
{
    if (!item)
        return;
    // An item becomes checkable the first time a mark is requested; clearing a mark never makes it
    // so.
    if (checked && !item->isCheckable())
        item->setCheckable(true);
    // Keeps toggled from being emitted for a mark set by code rather than by the user.
    QSignalBlocker blocker(item);
    item->setChecked(checked);
}

void MenuBar1::SetChecked(const QString& name, bool checked)
{
    SetChecked(Item(name), checked);
}

void MenuBar1::SetChecked(const QString& name, int index, bool checked)
{
    SetChecked(Item(name, index), checked);
}

void MenuBar1::SetCaption(const QString& name, const QString& caption)
{
    if (QAction* item = Item(name))
        item->setText(caption);
}

bool MenuBar1::IsEnabled(const QString& name) const
{
    const QAction* item = Item(name);
    return item && item->isEnabled();
}

bool MenuBar1::IsEnabled(const QString& name, int index) const
{
    const QAction* item = Item(name, index);
    return item && item->isEnabled();
}

bool MenuBar1::IsChecked(const QString& name) const
{
    const QAction* item = Item(name);
    return item && item->isChecked();
}

bool MenuBar1::IsChecked(const QString& name, int index) const
{
    const QAction* item = Item(name, index);
    return item && item->isChecked();
}

QString MenuBar1::Caption(const QString& name) const
{
    const QAction* item = Item(name);
    return item ? item->text() : QString();
}

QString MenuBar1::Caption(const QString& name, int index) const
{
    const QAction* item = Item(name, index);
    return item ? item->text() : QString();
}

// Extends an array that already has a member, since the existing ones supply the menu, the
// position and the checkable default. Returns null for an unknown or empty array.
QAction* MenuBar1::AddArrayMember(const QString& name, const QString& caption, bool checkable)
{
    const auto found = arrays_.constFind(name);
    if (found == arrays_.constEnd() || found->isEmpty())
        return nullptr;
    const QList<QAction*> members = *found;
    int nextIndex = 0;
    // Takes the highest index plus one and does not fill gaps: members 0, 1 and 4 give 5.
    for (QAction* member : members)
        nextIndex = std::max(nextIndex, member->property(kIndexProperty).toInt() + 1);

    // The new member goes right after the member that stands last in the menu, before whatever follows it.
    auto* menu = qobject_cast<QMenu*>(members.first()->parent());
    if (!menu)
        return nullptr;
    const QList<QAction*> inMenu = menu->actions();
    qsizetype lastPosition = -1;
    for (QAction* member : members)
        lastPosition = std::max(lastPosition, inMenu.indexOf(member));
    // A null "before" makes insertAction append. In a menu of five actions, a last member at
    // position 3 puts the new one before position 4, and one at position 4 appends it.
    QAction* before = lastPosition + 1 < inMenu.size() ? inMenu.at(lastPosition + 1) : nullptr;

    auto* item = new QAction(caption, menu);
    item->setCheckable(checkable || members.first()->isCheckable());
    item->setMenuRole(QAction::NoRole);
    connect(item, &QAction::triggered, this, [this, item] { OnTriggered(item); });
    menu->insertAction(before, item);
    Register(item, name, nextIndex, Kind::Command, true);
    return item;
}

void MenuBar1::InstallOn(QMainWindow* window)
{
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("MenuBar1"));
    // The same menu objects are added to each window's bar, so enabled states and marks are shared
    // by all of them.
    for (QMenu* menu : std::as_const(topLevel_))
        bar->addMenu(menu);
    window->setMenuBar(bar);
}

void MenuBar1::ShareShortcutsWith(QWidget* window)
{
    if (!window)
        return;
    // Adding the actions to the window makes their shortcuts work there without a menu bar of its
    // own. Only shortcuts set by the time of this call are included.
    for (QAction* item : items_)
        if (!item->shortcut().isEmpty())
            window->addAction(item);
}

void MenuBar1::AddApplicationHandler(const QString& name, Handler handler)
{
    applicationHandlers_.insert(name, std::move(handler));
}

MenuBar1::WindowBinding* MenuBar1::BindingOf(QWidget* window)
{
    if (!window)
        return nullptr;
    // The result points into windowBindings_, so it must not be kept while bindings are added or
    // removed. A destroyed window leaves a null pointer in its binding, which cannot match because
    // null is turned away above.
    for (WindowBinding& binding : windowBindings_)
        if (binding.window == window)
            return &binding;
    return nullptr;
}

const MenuBar1::WindowBinding* MenuBar1::BindingOf(QWidget* window) const
{
    return const_cast<MenuBar1*>(this)->BindingOf(window);
}

void MenuBar1::AddWindowHandler(QWidget* window, const QString& name, Handler handler)
{
    if (!window)
        return;
    // Bindings of windows that are gone are dropped here, so the list stays as long as the open windows.
    std::erase_if(windowBindings_, [](const WindowBinding& binding) { return binding.window.isNull(); });
    // Looked up after the clean-up, because erasing can move the bindings. A second handler for
    // the same name replaces the first.
    WindowBinding* binding = BindingOf(window);
    if (!binding) {
        windowBindings_.push_back(WindowBinding { window, {}, {} });
        binding = &windowBindings_.back();
    }
    binding->handlers.insert(name, std::move(handler));
}

void MenuBar1::SetWindowEnableRules(QWidget* window, EnableRules rules)
{
    if (!window)
        return;
    WindowBinding* binding = BindingOf(window);
    if (!binding) {
        windowBindings_.push_back(WindowBinding { window, {}, {} });
        binding = &windowBindings_.back();
    }
    binding->rules = std::move(rules);
}

bool MenuBar1::HasWindowHandler(QWidget* window, const QString& name) const
{
    const WindowBinding* binding = BindingOf(window);
    return binding && binding->handlers.contains(name);
}

QWidget* MenuBar1::FrontWindow() const
{
    // The active window may be a dialog, in which case its own handlers and rules count. The
    // result can be null, leaving only application handlers.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return mainWindow_.data();
}

bool MenuBar1::IsBound(QWidget* front, const QString& name) const
{
    return HasWindowHandler(front, name) || applicationHandlers_.contains(name);
}

// Separators and hidden or disabled children don't count, and a nested submenu counts only if its
// head is enabled and something inside can be chosen. An empty menu gives false.
bool MenuBar1::AnyChildEnabled(QMenu* menu)
{
    const QList<QAction*> children = menu->actions();
    return std::any_of(children.begin(), children.end(), [](const QAction* child) {
        if (child->isSeparator() || !child->isVisible() || !child->isEnabled())
            return false;
        return !child->menu() || AnyChildEnabled(child->menu());
    });
}

void MenuBar1::RefreshEnabling(QWidget* front)
{
    // A rule or signal that leads back here during a pass returns at once, which prevents endless
    // recursion.
    if (refreshing_)
        return;
    refreshing_ = true;
    if (!front)
        front = FrontWindow();

    // Automatic enabling: an item with the flag is enabled when someone handles it, every other item waits for a
    // rule to enable it.
    for (QAction* item : items_) {
        switch (KindOf(item)) {
        case Kind::Menu:
        case Kind::Separator:
            item->setEnabled(true);
            break;
        case Kind::Submenu:
            item->setEnabled(AutoEnable(item));
            break;
        default:
            item->setEnabled(AutoEnable(item) && IsBound(front, NameOf(item)));
            break;
        }
    }
    // The window's rules run after the application's and win where both set the same item.
    if (applicationRules_)
        applicationRules_(*this);
    if (const WindowBinding* binding = BindingOf(front); binding && binding->rules)
        binding->rules(*this);
    // Comes after the rules so that none of them can re-enable a command while busy; top-level
    // menus still open.
    if (busy_) {
        for (QAction* item : items_) {
            if (KindOf(item) != Kind::Menu && KindOf(item) != Kind::Separator)
                item->setEnabled(false);
        }
    }

    // A submenu head opens exactly when one of its commands can be chosen, also when no rule enables the head
    // itself; a head that a rule disabled stays closed. Deeper heads come later in the list, so walking it
    // backwards settles them before their parents.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        QAction* item = *it;
        if (KindOf(item) != Kind::Submenu || !item->menu())
            continue;
        // A head without the automatic flag was disabled at the start of the pass, so its disabled
        // state doesn't exclude it from this test.
        if (item->isEnabled() || !AutoEnable(item))
            item->setEnabled(AnyChildEnabled(item->menu()));
    }
    refreshing_ = false;
}

bool MenuBar1::Dispatch(const QString& name, int index, QWidget* front)
{
    if (busy_)
        return false;
    if (!front)
        front = FrontWindow();
    if (WindowBinding* binding = BindingOf(front)) {
        const auto handler = binding->handlers.constFind(name);
        // A window handler that returns false declines the command, and the application handler of
        // that name gets its turn.
        if (handler != binding->handlers.constEnd() && (*handler)(index))
            return true;
    }
    const auto handler = applicationHandlers_.constFind(name);
    if (handler != applicationHandlers_.constEnd())
        return (*handler)(index);
    return false;
}

bool MenuBar1::Choose(QAction* item)
{
    if (!item)
        return false;
    // The state may have changed since the item was last drawn, so it is recomputed before the
    // check, and a command that is no longer allowed is refused.
    RefreshEnabling();
    if (!item->isEnabled() || !item->isVisible())
        return false;
    return Dispatch(NameOf(item), IndexOf(item));
}

void MenuBar1::OnTriggered(QAction* item)
{
    // Check marks belong to the handlers and the enabling rules, not to the click: undo the framework's toggle.
    if (item->isCheckable()) {
        // Blocks signals so that restoring the mark doesn't emit toggled a second time.
        QSignalBlocker blocker(item);
        item->setChecked(!item->isChecked());
    }
    Choose(item);
}

bool MenuBar1::eventFilter(QObject* watched, QEvent* event)
{
    // Qt offers a key to the focus widget as a shortcut override before it looks for a shortcut; the rules run
    // then, so the shortcut finds every command enabled or disabled as the current state says.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Plain typing and Shift alone skip the pass, which would otherwise run on each keystroke.
        // The event is not consumed, so the focus widget still receives it.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            RefreshEnabling();
    }
    return QObject::eventFilter(watched, event);
}
