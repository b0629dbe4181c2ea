#include "windows/elementsfileeditor/elementsfilemenubar.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace {

struct Row {
    const char* menu; // "" for a menu of the bar
    const char* name;
    const char* caption;
    const char* shortcut;
    QAction::MenuRole role;
};

// clang-format off
const Row kRows[] = {
    {"", "FileMenu", "&File", "", QAction::NoRole},
    {"FileMenu", "FileElementsNew", "New", "Cmd+N", QAction::NoRole},
    {"FileMenu", "FileElementsOpen", "Open...", "Cmd+O", QAction::NoRole},
    {"FileMenu", "FileElementsSave", "Save", "Cmd+S", QAction::NoRole},
    {"FileMenu", "FileElementsSaveAs", "Save as...", "", QAction::NoRole},
    {"FileMenu", "MenuFileClose", "Close editing Elements-File", "Cmd+W", QAction::NoRole},
    {"FileMenu", "UntitledMenu2", "-", "", QAction::NoRole},
    {"FileMenu", "FilePreferences", "Preferences...", "Cmd+,", QAction::PreferencesRole},
    {"FileMenu", "FileQuit", "Quit", "Cmd+Q", QAction::QuitRole},
    {"", "EditMenu", "&Edit", "", QAction::NoRole},
    {"EditMenu", "EditUndo", "&Undo", "Cmd+Z", QAction::NoRole},
    {"EditMenu", "UntitledMenu1", "-", "", QAction::NoRole},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X", QAction::NoRole},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C", QAction::NoRole},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V", QAction::NoRole},
    {"EditMenu", "EditClear", "Clear", "", QAction::NoRole},
    {"EditMenu", "UntitledMenu0", "-", "", QAction::NoRole},
    {"EditMenu", "EditSelectAll", "Select all", "Cmd+A", QAction::NoRole},
    {"EditMenu", "EditSelectAllWithHeader", "Select all with header", "", QAction::NoRole},
    {"", "VisibilityMenu", "Visibility", "", QAction::NoRole},
    {"VisibilityMenu", "MenuVisibilityShowEditor", "Show map editor", "Cmd+M", QAction::NoRole},
    {"", "HelpMenu", "Help", "", QAction::NoRole},
    {"HelpMenu", "HelpTerrainFileStructure", "Structure of terrain elements files", "", QAction::NoRole},
    {"HelpMenu", "HelpTerrainFileEditing", "Editing terrain elements files", "", QAction::NoRole},
};
// clang-format on

QString PortableShortcutText(const char* stored)
{
    QString text = QString::fromLatin1(stored);
    text.replace(QLatin1String("Cmd"), QLatin1String("Ctrl"));
    text.replace(QLatin1String("Option"), QLatin1String("Alt"));
    return text;
}

std::unique_ptr<MenuBar3EditElementsFile>& SharedBar()
{
    static std::unique_ptr<MenuBar3EditElementsFile> bar;
    return bar;
}

} // namespace

MenuBar3EditElementsFile& MenuBar3EditElementsFile::Instance()
{
    std::unique_ptr<MenuBar3EditElementsFile>& bar = SharedBar();
    if (!bar) {
        bar = std::make_unique<MenuBar3EditElementsFile>();
        // gone before the application, whose event loop its menus belong to
        qAddPostRoutine([] { SharedBar().reset(); });
    }
    return *bar;
}

MenuBar3EditElementsFile::MenuBar3EditElementsFile()
{
    Build();
}

MenuBar3EditElementsFile::~MenuBar3EditElementsFile()
{
    qDeleteAll(menus_);
}

void MenuBar3EditElementsFile::Build()
{
    for (const Row& row : kRows) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromLatin1(row.caption);
        if (row.menu[0] == '\0') {
            auto* menu = new QMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            connect(menu, &QMenu::aboutToShow, this, [this] { RefreshEnabling(); });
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
        if (row.shortcut[0] != '\0') {
            item->setShortcut(QKeySequence(PortableShortcutText(row.shortcut), QKeySequence::PortableText));
            item->setShortcutContext(Qt::WindowShortcut);
        }
        if (caption != QLatin1String("-"))
            connect(item, &QAction::triggered, this, [this, name] { Choose(name); });
        items_.push_back(item);
        byName_.insert(name, item);
    }
}

QAction* MenuBar3EditElementsFile::Item(const QString& name) const
{
    return byName_.value(name);
}

QMenu* MenuBar3EditElementsFile::Menu(const QString& name) const
{
    return menuByName_.value(name);
}

QString MenuBar3EditElementsFile::NameOf(const QAction* item) const
{
    return item ? item->objectName() : QString();
}

void MenuBar3EditElementsFile::InstallOn(QMainWindow* window)
{
    auto* bar = new QMenuBar(window);
    bar->setNativeMenuBar(false);
    for (QMenu* menu : menus_)
        bar->addMenu(menu);
    window->setMenuBar(bar);
}

void MenuBar3EditElementsFile::BindWindow(QWidget* window, std::function<void(MenuBar3EditElementsFile&)> enableRules)
{
    window_ = window;
    windowHandlers_.clear();
    rules_ = std::move(enableRules);
}

void MenuBar3EditElementsFile::UnbindWindow(const QWidget* window)
{
    if (window_ == window)
        BindWindow(nullptr, nullptr);
}

void MenuBar3EditElementsFile::AddWindowHandler(const QString& name, Handler handler)
{
    windowHandlers_.insert(name, std::move(handler));
}

void MenuBar3EditElementsFile::AddApplicationHandler(const QString& name, Handler handler)
{
    applicationHandlers_.insert(name, std::move(handler));
}

void MenuBar3EditElementsFile::RefreshEnabling()
{
    for (QAction* item : items_)
        item->setEnabled(true);
    if (window_ && rules_)
        rules_(*this);
}

bool MenuBar3EditElementsFile::Choose(const QString& name)
{
    RefreshEnabling();
    QAction* item = Item(name);
    if (!item || !item->isEnabled())
        return false;
    if (window_) {
        const auto handler = windowHandlers_.constFind(name);
        if (handler != windowHandlers_.constEnd() && (*handler)())
            return true;
    }
    const auto application = applicationHandlers_.constFind(name);
    return application != applicationHandlers_.constEnd() && (*application)();
}
