// The canvas's contextual menu and the selection it changes: building the menu for the mode in force, carrying
// out a chosen entry, and keeping the selected terrain with the terrain table and the layers palette.
#include "editor/canvas/canvas1.h"
#include "editor/canvas/canvascontroller.h"
#include "editor/menus/canvascontextmenu.h"
#include "editor/menus/menubar1.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/selection/selectedvalues.h"
#include "editor/windoweditor.h"
#include "formats/datafileterrain.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

// The action an entry of our own carries in its QAction; the menu bar's items carry none.
QVariant ActionData(const CanvasMenuAction& action)
{
    // The kind travels as x and the value as y, so GotoBridge with value 1 becomes the point
    // (GotoBridge, 1). ActionOf must unpack them in the same order.
    return QPoint(int(action.kind), action.value);
}

std::optional<CanvasMenuAction> ActionOf(const QAction* item)
{
    // An item without data holds an empty variant, which does not convert to a point. That is how
    // the menu bar's own items come out as no action.
    if (!item || !item->data().canConvert<QPoint>())
        return std::nullopt;
    const QPoint data = item->data().toPoint();
    return CanvasMenuAction { CanvasMenuAction::Kind(data.x()), data.y() };
}

} // namespace

CanvasContextMenu WindowEditor::CanvasContextMenuAt(int x, int y)
{
    CanvasContextMenuInput input { state, settings_, ApplicationCanvasPaintSources().terrainTable, {}, {} };
    input.toolButton = [this](int index) { return services.toolButton(index); };
    input.caption = [this](const QString& itemName) {
        const QAction* item = menus_.Item(itemName);
        // An item name the menu bar does not know serves as its own caption, so the entry still
        // has a text.
        return item ? item->text() : itemName;
    };
    return BuildCanvasContextMenu(input, x, y);
}

// Fills the given menu and tells whether there is anything to pop up. A false result does not mean
// nothing happened: the beep and a directly picked action come before that test.
bool WindowEditor::MouseDownConstructCMM(QMenu& base, int x, int y)
{
    // The roof under the pointer is the one the roof commands of the menu act on, also beside the map.
    if (state.thisMode >= kModeRoof + 25 && state.thisMode <= kModeRoof + 30) {
        canvasController_->MouseDownRoofPointingAction(x, y);
        AdjustGotoRoofMenuItems();
    }
    // The shared items show the states of this moment.
    menus_.RefreshEnabling(this);
    // Built only after the roof pointing and the enabling above, because the entries are worked
    // out from the state those steps leave behind.
    const CanvasContextMenu menu = CanvasContextMenuAt(x, y);
    if (menu.beep)
        QApplication::beep();
    if (menu.picked)
        ContextualMenuEditingDoMenuAction(*menu.picked);
    if (!menu.Shows())
        return false;
    for (const CanvasMenuEntry& entry : menu.entries) {
        if (entry.IsSeparator()) {
            base.addSeparator();
        }
        else if (QAction* shared = entry.menuBarItem.isEmpty() ? nullptr : menus_.Item(entry.menuBarItem)) {
            // The menu bar's own item: choosing it runs the menu bar's command.
            base.addAction(shared);
        }
        else {
            QAction* item = base.addAction(entry.text);
            // An entry naming a menu bar item that cannot be found also lands here and carries its
            // own action instead.
            item->setData(ActionData(entry.action));
        }
    }
    return true;
}

void WindowEditor::Canvas1_ContextualMenu(QPoint point)
{
    QMenu& menu = *contextualMenuEditing_;
    menu.close();
    // Clearing deletes the entries this menu created for itself. The shared menu bar actions
    // belong elsewhere and are merely taken out, so they survive each rebuild.
    menu.clear();
    if (!MouseDownConstructCMM(menu, point.x(), point.y()) || menu.isEmpty())
        return;
    // popup returns at once; the choice arrives later through the menu's triggered signal, which
    // ConnectCanvas ties to ContextualMenuEditingChosen.
    menu.popup(canvas_->mapToGlobal(point));
}

void WindowEditor::ContextualMenuEditingChosen(QAction* item)
{
    // The menu bar's items have run their command already.
    if (const std::optional<CanvasMenuAction> action = ActionOf(item))
        ContextualMenuEditingDoMenuAction(*action);
}

// Carries out actions from both the popup and a direct pick. The result is true for every kind,
// also when a value out of range or missing map data meant that nothing was done.
bool WindowEditor::ContextualMenuEditingDoMenuAction(const CanvasMenuAction& action)
{
    using Kind = CanvasMenuAction::Kind;
    // The action's value is the index into this list, so the order matters: 3 runs EditPaste. A
    // new entry also needs the bound of 6 in the EditCommand case raised.
    static const char* const kEditItems[6]
        = { "EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditDefineRoof" };
    const bool haveMapData = state.thisWindowMap && state.thisWindowMap->MapData.Exists();
    switch (action.kind) {
    case Kind::Separator:
        break;
    case Kind::EditCommand:
        if (action.value >= 0 && action.value < 6)
            RunMenuHandler(QString::fromLatin1(kEditItems[action.value]));
        break;
    case Kind::RoofInformations:
        RunMenuHandler(QStringLiteral("MenuVisibilityRoofInfos"));
        break;
    case Kind::GotoRoof:
        // One handler name serves all roofs; the roof's index goes along as the argument.
        if (action.value >= 0)
            RunMenuHandler(QStringLiteral("RoofGotoRoof0"), action.value);
        break;
    case Kind::GotoBridge:
        if (action.value == 0 || action.value == 1)
            RunMenuHandler(QStringLiteral("RoofGotoBridgeBlownRepaired"), action.value);
        break;
    case Kind::LosTool:
        // With the tools showing, the mode is chosen by pressing the button there, after which
        // this window takes back activation and the keys. Otherwise the mode is set directly.
        if (services.toolsVisible()) {
            services.pressTool(action.value);
            activateWindow();
            canvas_->setFocus(Qt::OtherFocusReason);
        }
        else {
            SetLosEditMode(action.value);
        }
        break;
    case Kind::Elevation:
        if (!haveMapData)
            break;
        // Stored first, since the layers text below is worked out from the state.
        state.thisSelectedElevation = action.value;
        services.showSelectedElevation(state.thisSelectedElevation);
        ShowSelectedValuesInWindowLayers();
        Repaint();
        break;
    case Kind::ToolButton:
        ChooseTerrainTool(action.value);
        break;
    case Kind::Terrain:
        if (!haveMapData)
            break;
        SetSelectedTerrain(action.value);
        // Reads the selection back from the state instead of using the action's value, because
        // SelectTerrain is also given a default element and decides what is stored.
        HighlightActualTerrainInWindowTerrain(state.thisSelectedTerrain);
        ShowSelectedValuesInWindowLayers();
        Repaint();
        break;
    }
    return true;
}

void WindowEditor::ChooseTerrainTool(int tool)
{
    // Tools 1 to 10 are accepted; 0 or 11 leaves the current tool as it is.
    if (tool < 1 || tool > 10)
        return;
    services.pressTool(tool);
}

void WindowEditor::SetSelectedTerrain(int value)
{
    SelectTerrain(state, value, settings_.gDefaultTerrainElement);
    if (settings_.gTerrainSearchActualAutomatic)
        services.writeFocussedTerrainField(QString::number(state.thisSelectedTerrain));
}

void WindowEditor::HighlightActualTerrainInWindowTerrain(int value)
{
    TerrainElementListClass* table = ApplicationCanvasPaintSources().terrainTable;
    if (!table)
        return;
    // Marked before the table window is told to show the selection, so a value new to the table
    // has its entry by then.
    table->MarkUsedOrAddAsUnknown(value, TerrainElementSettingsFrom(settings_));
    // The table window shows the editor's selection, which may differ from the value just marked.
    services.showSelectedTerrainInTable(state.thisSelectedTerrain);
    activateWindow();
    canvas_->setFocus(Qt::OtherFocusReason);
}

void WindowEditor::HighlightUsedTerrainsInWindowTerrain()
{
    if (TerrainElementListClass* table = ApplicationCanvasPaintSources().terrainTable)
        HighlightUsedTerrainsInWindowTerrain(*table, TerrainElementSettingsFrom(settings_));
}

void WindowEditor::HighlightUsedTerrainsInWindowTerrain(
    TerrainElementListClass& table, const TerrainElementSettings& elementSettings)
{
    MapClass* map = state.thisWindowMap.get();
    if (!map || !map->MapData.Exists())
        return;
    // The marks must be in the table before the refill, which would otherwise show the old ones.
    MarkMapTerrainValuesUsed(*map, table, elementSettings);
    services.refillTerrainTable();
    activateWindow();
    canvas_->setFocus(Qt::OtherFocusReason);
}

void WindowEditor::ShowSelectedValuesInWindowLayers()
{
    // Stays without a value when no patch is current, which keeps that case apart from a patch
    // whose name is empty.
    std::optional<QString> patchName;
    if (const std::shared_ptr<TerrainPatchClass>& patch = settings_.gTerrainPatchActual)
        patchName = patch->Name;
    // When no text results, the palette keeps what it showed before.
    if (const std::optional<QString> text
        = LayersStatusText(state, ApplicationCanvasPaintSources().terrainTable, patchName))
        services.showLayersSelectedText(*text);
}
