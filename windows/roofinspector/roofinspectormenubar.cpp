#include "windows/roofinspector/roofinspectormenubar.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace {

enum class Kind { Menu, Submenu, Command, Check, Separator, Preferences, Quit };

struct Row {
    const char* parent; // "" for a menu of the bar
    const char* name;
    const char* caption;
    const char* shortcut;
    Kind kind;
};

// clang-format off
const Row kRows[] = {
    {"", "FileMenu", "&File", "", Kind::Menu},
    {"FileMenu", "MenuFileClose", "Close Roof Informations", "Cmd+W", Kind::Command},
    {"FileMenu", "UntitledMenu5", "-", "", Kind::Separator},
    {"FileMenu", "FilePreferences", "Preferences...", "Cmd+,", Kind::Preferences},
    {"FileMenu", "FileQuit", "Quit", "Cmd+Q", Kind::Quit},
    {"", "EditMenu", "&Edit", "", Kind::Menu},
    {"EditMenu", "EditUndo", "&Undo", "Cmd+Z", Kind::Command},
    {"EditMenu", "UntitledMenu4", "-", "", Kind::Separator},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X", Kind::Command},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C", Kind::Command},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V", Kind::Command},
    {"EditMenu", "EditClear", "Clear", "", Kind::Command},
    {"EditMenu", "UntitledMenu3", "-", "", Kind::Separator},
    {"EditMenu", "EditKeepRoofGraphicsSize", "Keep old roof-rectangle's size when pasting-in new image", "", Kind::Check},
    {"EditMenu", "EditTakeRoofGraphicsSize", "Keep new graphic's size when pasting-in new image", "", Kind::Check},
    {"", "RoofMenu", "Roof actions", "", Kind::Menu},
    {"RoofMenu", "RoofActionAdjustVerticesToGraphics", "Adjust vertices to this exterior graphic's size", "", Kind::Command},
    {"RoofMenu", "UntitledMenu2", "-", "", Kind::Separator},
    {"RoofMenu", "RoofActionClearThisRoof", "Clear this roof", "", Kind::Command},
    {"RoofMenu", "RoofActionClearThisOutside", "Clear this roof outside of map", "", Kind::Command},
    {"RoofMenu", "UntitledMenu1", "-", "", Kind::Separator},
    {"RoofMenu", "RoofActionsUpdateRoofGraphics", "Update this roof graphic", "", Kind::Submenu},
    {"RoofActionsUpdateRoofGraphics", "UpdateUpdateRoofBoth", "from BGM and Interior-pict without changing it's coordinates", "Cmd+8", Kind::Command},
    {"RoofActionsUpdateRoofGraphics", "UpdateUpdateRoofBGMonly", "from BGM without changing it's coordinates", "", Kind::Command},
    {"RoofActionsUpdateRoofGraphics", "UpdateUpdateRoofInteriorOnly", "from Interior-pict without changing it's coordinates", "", Kind::Command},
    {"RoofMenu", "UntitledSeparator", "-", "", Kind::Separator},
    {"RoofMenu", "RoofGraphicsExchange", "Exchange this roof exterior <-> interior graphic", "", Kind::Command},
    {"RoofMenu", "RoofGraphicsCopyExt2Int", "Copy this roof exterior -> interior graphic", "", Kind::Command},
    {"RoofMenu", "RoofGraphicsCopyInt2Ext", "Copy this roof interior -> exterior graphic", "", Kind::Command},
    {"RoofMenu", "UntitledMenu0", "-", "", Kind::Separator},
    {"RoofMenu", "RoofGraphicsAdjustToPolygon", "Adjust this roof graphics to polygon shape", "", Kind::Command},
    {"RoofMenu", "RoofGraphicsAdjustToRectangle", "Adjust this roof graphics to rectangle size", "", Kind::Command},
    {"RoofMenu", "RoofGraphicsAdjustTo8byteFormatBlack", "Adjust this roof graphics to VH3/4/5's 8-byte format   (use black filling like VH3)", "", Kind::Command},
    {"RoofMenu", "RoofGraphicsAdjustTo8byteFormatWhite", "Adjust this roof graphics to VH3/4/5's 8-byte format   (use white filling)", "", Kind::Command},
    {"RoofMenu", "UntitledSeparator0", "-", "", Kind::Separator},
    {"RoofMenu", "RoofActionsCompensateGroofError", "Compensate Vozar2-error for this roof   (move all vertices one pixel left adjusting them to rectangle)", "", Kind::Command},
    {"RoofMenu", "RoofActionAdjustPolygonToRectangle", "Adjust this roof polygon to rectangle size", "", Kind::Command},
    {"RoofMenu", "RoofActionsMoveVertices1Left", "Move this roof polygon one pixel to the left", "", Kind::Command},
    {"RoofMenu", "RoofActionsMoveVertices1Right", "Move this roof polygon one pixel to the right", "", Kind::Command},
    {"RoofMenu", "RoofActionsMoveVertices1Top", "Move this roof polygon one pixel up", "", Kind::Command},
    {"RoofMenu", "RoofActionsMoveVertices1Bottom", "Move this roof polygon one pixel down", "", Kind::Command},
    {"", "VisibilityMenu", "Visibility", "", Kind::Menu},
    {"VisibilityMenu", "MenuVisibilityShowEditor", "Show map editor", "Cmd+M", Kind::Command},
    {"VisibilityMenu", "MenuVisibilityBridgeInfos", "Show bridge informations", "", Kind::Command},
};
// clang-format on

QString PortableShortcutText(const char* stored)
{
    QString text = QString::fromLatin1(stored);
    text.replace(QLatin1String("Cmd"), QLatin1String("Ctrl"));
    text.replace(QLatin1String("Option"), QLatin1String("Alt"));
    return text;
}

std::unique_ptr<MenuBar2RoofInspector>& SharedBar()
{
    static std::unique_ptr<MenuBar2RoofInspector> bar;
    return bar;
}

} // namespace

MenuBar2RoofInspector& MenuBar2RoofInspector::Instance()
{
    std::unique_ptr<MenuBar2RoofInspector>& bar = SharedBar();
    if (!bar) {
        bar = std::make_unique<MenuBar2RoofInspector>();
        // gone before the application, whose event loop its menus belong to
        qAddPostRoutine([] { SharedBar().reset(); });
    }
    return *bar;
}

MenuBar2RoofInspector::MenuBar2RoofInspector()
{
    Build();
    if (qApp)
        qApp->installEventFilter(this);
}

MenuBar2RoofInspector::~MenuBar2RoofInspector()
{
    if (qApp)
        qApp->removeEventFilter(this);
    qDeleteAll(menus_);
}

void MenuBar2RoofInspector::Build()
{
    for (const Row& row : kRows) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromLatin1(row.caption);
        if (row.kind == Kind::Menu || row.kind == Kind::Submenu) {
            QMenu* parent = menuByName_.value(QString::fromLatin1(row.parent));
            auto* menu = parent ? parent->addMenu(caption) : new QMenu(caption);
            menu->setObjectName(name);
            menu->setSeparatorsCollapsible(false);
            menu->menuAction()->setObjectName(name);
            connect(menu, &QMenu::aboutToShow, this, [this] { RefreshEnabling(); });
            if (!parent)
                menus_.append(menu);
            menuByName_.insert(name, menu);
            items_.push_back(menu->menuAction());
            byName_.insert(name, menu->menuAction());
            continue;
        }
        QMenu* menu = menuByName_.value(QString::fromLatin1(row.parent));
        QAction* item = row.kind == Kind::Separator ? menu->addSeparator() : menu->addAction(caption);
        item->setObjectName(name);
        item->setMenuRole(row.kind == Kind::Preferences ? QAction::PreferencesRole
                : row.kind == Kind::Quit                ? QAction::QuitRole
                                                        : QAction::NoRole);
        item->setCheckable(row.kind == Kind::Check);
        if (row.shortcut[0] != '\0') {
            item->setShortcut(QKeySequence(PortableShortcutText(row.shortcut), QKeySequence::PortableText));
            item->setShortcutContext(Qt::WindowShortcut);
        }
        if (row.kind != Kind::Separator)
            connect(item, &QAction::triggered, this, [this, name, item] {
                // a check item's own toggle is undone: its handler sets the marks of the pair
                if (item->isCheckable())
                    item->setChecked(!item->isChecked());
                Choose(name);
            });
        items_.push_back(item);
        byName_.insert(name, item);
    }
}

QAction* MenuBar2RoofInspector::Item(const QString& name) const
{
    return byName_.value(name);
}

QMenu* MenuBar2RoofInspector::Menu(const QString& name) const
{
    return menuByName_.value(name);
}

void MenuBar2RoofInspector::InstallOn(QMainWindow* window)
{
    auto* bar = new QMenuBar(window);
    bar->setNativeMenuBar(false);
    for (QMenu* menu : menus_)
        bar->addMenu(menu);
    window->setMenuBar(bar);
}

void MenuBar2RoofInspector::BindWindow(QWidget* window, std::function<void(MenuBar2RoofInspector&)> enableRules)
{
    window_ = window;
    windowHandlers_.clear();
    rules_ = std::move(enableRules);
}

void MenuBar2RoofInspector::UnbindWindow(const QWidget* window)
{
    if (window_ == window)
        BindWindow(nullptr, nullptr);
}

void MenuBar2RoofInspector::AddWindowHandler(const QString& name, Handler handler)
{
    windowHandlers_.insert(name, std::move(handler));
}

void MenuBar2RoofInspector::AddApplicationHandler(const QString& name, Handler handler)
{
    applicationHandlers_.insert(name, std::move(handler));
}

void MenuBar2RoofInspector::SetEnabled(const QString& name, bool enabled)
{
    if (QAction* item = Item(name))
        item->setEnabled(enabled);
}

void MenuBar2RoofInspector::SetChecked(const QString& name, bool checked)
{
    if (QAction* item = Item(name))
        item->setChecked(checked);
}

bool MenuBar2RoofInspector::IsEnabled(const QString& name) const
{
    const QAction* item = Item(name);
    return item && item->isEnabled();
}

bool MenuBar2RoofInspector::IsChecked(const QString& name) const
{
    const QAction* item = Item(name);
    return item && item->isChecked();
}

bool MenuBar2RoofInspector::Bound(const QString& name) const
{
    return (window_ && windowHandlers_.contains(name)) || applicationHandlers_.contains(name);
}

void MenuBar2RoofInspector::RefreshEnabling()
{
    for (QAction* item : items_)
        if (!item->menu())
            item->setEnabled(!item->isSeparator() && Bound(item->objectName()));
    if (window_ && rules_)
        rules_(*this);
    // the submenu gives access to its items whenever one of them can act
    if (QMenu* update = Menu(QStringLiteral("RoofActionsUpdateRoofGraphics"))) {
        bool any = false;
        for (const QAction* item : update->actions())
            any = any || item->isEnabled();
        update->menuAction()->setEnabled(any);
    }
}

bool MenuBar2RoofInspector::Choose(const QString& name)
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

bool MenuBar2RoofInspector::eventFilter(QObject* watched, QEvent* event)
{
    // Before Qt looks for a shortcut it offers the key to the focus widget; the rules run then, so a shortcut of
    // the inspector finds its item enabled or disabled as the state is now.
    if (event->type() == QEvent::ShortcutOverride && window_ && QApplication::activeWindow() == window_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            RefreshEnabling();
    }
    return QObject::eventFilter(watched, event);
}

std::vector<std::pair<QString, bool>> RoofInspectorMenuEnabling(const RoofInspectorMenuFacts& facts)
{
    const bool shown = facts.roofShown;
    const bool twoPictures = shown && facts.imageCount >= 2;
    const bool polygons = shown && facts.inspectorMapType > 2;
    const bool gate = facts.editorHasMap && facts.mapHasRoofs && shown;
    const bool bridges = facts.editorHasMap && (facts.editorMapType == 2 || facts.bridgeCount > 0);
    std::vector<std::pair<QString, bool>> states;
    const auto set
        = [&states](const char* name, bool enabled) { states.emplace_back(QString::fromLatin1(name), enabled); };
    for (const char* name : { "RoofGraphicsAdjustTo8byteFormatBlack", "RoofGraphicsAdjustTo8byteFormatWhite",
             "RoofGraphicsAdjustToPolygon", "RoofGraphicsAdjustToRectangle" })
        set(name, shown);
    for (const char* name : { "RoofGraphicsExchange", "RoofGraphicsCopyInt2Ext", "RoofGraphicsCopyExt2Int" })
        set(name, twoPictures);
    set("RoofActionAdjustVerticesToGraphics", shown);
    set("RoofActionClearThisRoof", shown && !facts.outsideMap);
    set("RoofActionClearThisOutside", shown && facts.outsideMap);
    set("UpdateUpdateRoofBoth", gate && facts.backgroundPicture && facts.interiorPicture);
    set("UpdateUpdateRoofBGMonly", gate && facts.backgroundPicture);
    set("UpdateUpdateRoofInteriorOnly", gate && facts.interiorPicture);
    set("MenuVisibilityBridgeInfos", bridges);
    for (const char* name :
        { "RoofActionsCompensateGroofError", "RoofActionAdjustPolygonToRectangle", "RoofActionsMoveVertices1Left",
            "RoofActionsMoveVertices1Right", "RoofActionsMoveVertices1Top", "RoofActionsMoveVertices1Bottom" })
        set(name, polygons);
    set("MenuVisibilityShowEditor", true);
    return states;
}
