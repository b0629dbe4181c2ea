/*
 * Lays out the roof inspector's menus as a table, keeps one shared bar built from it, and works
 * out which items may be used. The base class makes the items and holds the bound window and its
 * rules; this class adds access by item name and an application-wide event filter that refreshes
 * the enabling before a shortcut is matched. RoofInspectorMenuEnabling turns plain facts into
 * pairs of name and state and touches no menu itself. Item names are the link between table, rules
 * and callers, so a renamed row must be renamed everywhere.
 */
#include "windows/roofinspector/roofinspectormenubar.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>

#include <memory>

namespace {

// NoRole keeps Qt from moving an item into the macOS application menu because of its caption. The
// table rows that set a kind have to spell the role out, since it comes before the kind in a row.
constexpr QAction::MenuRole kNoRole = QAction::NoRole;
constexpr WindowMenuKind kCheck = WindowMenuKind::Check;
// Marks a row that is a menu inside another menu: its children name it as their parent in their
// first field, just as FileQuit names FileMenu.
constexpr WindowMenuKind kSubmenu = WindowMenuKind::Submenu;

// clang-format off
const WindowMenuRow kRows[] = {
    {"", "FileMenu", "&File", ""},
    {"FileMenu", "MenuFileClose", "Close Roof Informations", "Cmd+W"},
    {"FileMenu", "UntitledMenu5", "-", ""},
    {"FileMenu", "FilePreferences", "Preferences...", "Cmd+,", QAction::PreferencesRole},
    {"FileMenu", "FileQuit", "Quit", "Cmd+Q", QAction::QuitRole},
    {"", "EditMenu", "&Edit", ""},
    {"EditMenu", "EditUndo", "&Undo", "Cmd+Z"},
    {"EditMenu", "UntitledMenu4", "-", ""},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X"},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C"},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V"},
    {"EditMenu", "EditClear", "Clear", ""},
    {"EditMenu", "UntitledMenu3", "-", ""},
    {"EditMenu", "EditKeepRoofGraphicsSize", "Keep old roof-rectangle's size when pasting-in new image", "", kNoRole, kCheck},
    {"EditMenu", "EditTakeRoofGraphicsSize", "Keep new graphic's size when pasting-in new image", "", kNoRole, kCheck},
    {"", "RoofMenu", "Roof actions", ""},
    {"RoofMenu", "RoofActionAdjustVerticesToGraphics", "Adjust vertices to this exterior graphic's size", ""},
    {"RoofMenu", "UntitledMenu2", "-", ""},
    {"RoofMenu", "RoofActionClearThisRoof", "Clear this roof", ""},
    {"RoofMenu", "RoofActionClearThisOutside", "Clear this roof outside of map", ""},
    {"RoofMenu", "UntitledMenu1", "-", ""},
    {"RoofMenu", "RoofActionsUpdateRoofGraphics", "Update this roof graphic", "", kNoRole, kSubmenu},
    {"RoofActionsUpdateRoofGraphics", "UpdateUpdateRoofBoth", "from BGM and Interior-pict without changing it's coordinates", "Cmd+8"},
    {"RoofActionsUpdateRoofGraphics", "UpdateUpdateRoofBGMonly", "from BGM without changing it's coordinates", ""},
    {"RoofActionsUpdateRoofGraphics", "UpdateUpdateRoofInteriorOnly", "from Interior-pict without changing it's coordinates", ""},
    {"RoofMenu", "UntitledSeparator", "-", ""},
    {"RoofMenu", "RoofGraphicsExchange", "Exchange this roof exterior <-> interior graphic", ""},
    {"RoofMenu", "RoofGraphicsCopyExt2Int", "Copy this roof exterior -> interior graphic", ""},
    {"RoofMenu", "RoofGraphicsCopyInt2Ext", "Copy this roof interior -> exterior graphic", ""},
    {"RoofMenu", "UntitledMenu0", "-", ""},
    {"RoofMenu", "RoofGraphicsAdjustToPolygon", "Adjust this roof graphics to polygon shape", ""},
    {"RoofMenu", "RoofGraphicsAdjustToRectangle", "Adjust this roof graphics to rectangle size", ""},
    {"RoofMenu", "RoofGraphicsAdjustTo8byteFormatBlack", "Adjust this roof graphics to VH3/4/5's 8-byte format   (use black filling like VH3)", ""},
    {"RoofMenu", "RoofGraphicsAdjustTo8byteFormatWhite", "Adjust this roof graphics to VH3/4/5's 8-byte format   (use white filling)", ""},
    {"RoofMenu", "UntitledSeparator0", "-", ""},
    {"RoofMenu", "RoofActionsCompensateGroofError", "Compensate Vozar2-error for this roof   (move all vertices one pixel left adjusting them to rectangle)", ""},
    {"RoofMenu", "RoofActionAdjustPolygonToRectangle", "Adjust this roof polygon to rectangle size", ""},
    {"RoofMenu", "RoofActionsMoveVertices1Left", "Move this roof polygon one pixel to the left", ""},
    {"RoofMenu", "RoofActionsMoveVertices1Right", "Move this roof polygon one pixel to the right", ""},
    {"RoofMenu", "RoofActionsMoveVertices1Top", "Move this roof polygon one pixel up", ""},
    {"RoofMenu", "RoofActionsMoveVertices1Bottom", "Move this roof polygon one pixel down", ""},
    {"", "VisibilityMenu", "Visibility", ""},
    {"VisibilityMenu", "MenuVisibilityShowEditor", "Show map editor", "Cmd+M"},
    {"VisibilityMenu", "MenuVisibilityBridgeInfos", "Show bridge informations", ""},
};
// clang-format on

std::unique_ptr<MenuBar2RoofInspector>& SharedBar()
{
    // Held in a function so that it is created on first use, and so that the cleanup routine, a
    // plain function pointer that can capture nothing, is able to reach it.
    static std::unique_ptr<MenuBar2RoofInspector> bar;
    return bar;
}

} // namespace

// The reference is good until the application shuts down, when the bar is destroyed. The cleanup
// is registered in the same branch that builds the bar, so each bar built gets its own.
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
    : WindowMenuBar(kRows, { .enableHandledOnly = true, .keepSeparators = true })
{
    // A filter on the application object sees events before the widgets they are meant for. A bar
    // made before the application exists gets no filter, and then shortcuts are not preceded by a
    // refresh.
    if (qApp)
        qApp->installEventFilter(this);
}

MenuBar2RoofInspector::~MenuBar2RoofInspector()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

// Adapts rules that take the bar to the base class's form without arguments. The wrapper holds
// `this`, so it must not be called after the bar is gone.
void MenuBar2RoofInspector::BindWindow(QWidget* window, std::function<void(MenuBar2RoofInspector&)> enableRules)
{
    std::function<void()> rules;
    // Empty rules stay empty. Wrapping them regardless would give the base a function that looks
    // callable but throws when run.
    if (enableRules)
        rules = [this, enableRules = std::move(enableRules)] { enableRules(*this); };
    WindowMenuBar::BindWindow(window, std::move(rules));
}

// A name that matches no item is passed over silently, here and in SetChecked, so a misspelt name
// shows only as an item that never changes.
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

// False means either disabled or not found; the two cannot be told apart from the result.
// IsChecked answers in the same way.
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

// BoundWindow() is tested on its own because, with no window bound and none active, both sides of
// the comparison would be null and count as equal. The event is never swallowed here; it goes on
// to the base class in each case.
bool MenuBar2RoofInspector::eventFilter(QObject* watched, QEvent* event)
{
    // Before Qt looks for a shortcut it offers the key to the focus widget; the rules run then, so a shortcut of
    // the inspector finds its item enabled or disabled as the state is now.
    if (event->type() == QEvent::ShortcutOverride && BoundWindow() && QApplication::activeWindow() == BoundWindow()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The table's shortcuts all contain Cmd, which Qt reports as ControlModifier on macOS.
        // Cmd+8 therefore runs the rules, while a plain 8 typed into a field does not.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            RefreshEnabling();
    }
    return WindowMenuBar::eventFilter(watched, event);
}

std::vector<std::pair<QString, bool>> RoofInspectorMenuEnabling(const RoofInspectorMenuFacts& facts)
{
    const bool shown = facts.roofShown;
    // Exchanging or copying between exterior and interior needs both pictures: a count of 1 is too
    // few, 2 is enough.
    const bool twoPictures = shown && facts.imageCount >= 2;
    const bool polygons = shown && facts.inspectorMapType > 2;
    // Updating a roof from the map needs all three facts. Each update item then asks for its own
    // source picture as well, and the "both" item for the two together.
    const bool gate = facts.editorHasMap && facts.mapHasRoofs && shown;
    // Does not depend on a roof being shown. With a map loaded, type 2 is enough even when there
    // are no bridges; other types need at least one.
    const bool bridges = facts.editorHasMap && (facts.editorMapType == 2 || facts.bridgeCount > 0);
    // The two clear items exclude each other. A shown roof outside the map enables
    // RoofActionClearThisOutside and disables RoofActionClearThisRoof, inside the map it is the
    // reverse, and with no roof shown both are disabled.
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
    // These items act on the roof's vertices and need a map type above 2: type 3 enables them,
    // type 2 does not.
    for (const char* name :
        { "RoofActionsCompensateGroofError", "RoofActionAdjustPolygonToRectangle", "RoofActionsMoveVertices1Left",
            "RoofActionsMoveVertices1Right", "RoofActionsMoveVertices1Top", "RoofActionsMoveVertices1Bottom" })
        set(name, polygons);
    set("MenuVisibilityShowEditor", true);
    // Items not named above, such as FileQuit or EditUndo, get no state from this function, so the
    // caller has to settle them elsewhere.
    return states;
}
