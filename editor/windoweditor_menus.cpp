// The editor window's own menu commands and the state operations they share.
#include "editor/canvas/canvas1.h"
#include "editor/menus/editcaptions.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "model/appsettings.h"
#include "model/layersettings.h"
#include "model/ownfilename.h"
#include "operations/overview/overviewpictures.h"
#include "platform/fileerror.h"
#include "platform/userdialogs.h"
#include "windows/layers/windowlayers.h"

#include <QAction>
#include <QFileInfo>
#include <QPainter>
#include <QScrollBar>

namespace {

// Indexed by layer number, the same number that LayerActiveSetting and the layer palette are
// addressed with; LayerMenuItemAction and the binding loop further down both rely on this order.
// Position 1, the added interior picture, is the partner of position 0, the background.
const char* const kLayerItems[6] = { "LayersBGMShow", "LayersAddedIntShow", "LayersShadowShow", "LayersTrunksShow",
    "LayersTreeImageShow", "LayersColorShow" };

QString Name(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

// The list is built on the first call and shared by all windows afterwards. It is kept by hand
// beside the Bind functions further down, and nothing here compares the two, so a command that is
// bound or dropped there has to be changed here as well.
const QStringList& WindowEditor::BoundItemNames()
{
    static const QStringList names = { // Edit and Layers
        "EditClear", "EditCopy", "EditPaste", "EditDefineRoof", "EditUndo", "EditCut", "LayersBGMShow",
        "LayersShadowShow", "LayersTrunksShow", "LayersColorShow", "LayersTreeImageShow", "LayersAddedIntShow",
        // Visibility
        "MenuVisibilityGridNone", "MenuVisibilityGrid40", "MenuVisibilityGrid120", "MenuVisibilityGrid10",
        "MenuVisibilityCoords", "MenuVisibilityTools", "MenuVisibilityRoofInfos", "MenuVisibilityShowProperties",
        "MenuVisibilityTerrain", "MenuVisibilityLayers", "MenuVisibilityBordersOn", "MenuVisibilityBordersOff",
        "MenuVisibilityNumbersOn", "MenuVisibilityNumbersOff", "MenuVisibilityBridgeInfos",
        // Roof
        "RoofBridgeBlown", "RoofBridgeRepaired", "RoofRoofs", "RoofInteriors", "ShowRectanglesOnly", "ShowPolygonsOnly",
        "ShowRectanglesAndPolygons", "RoofGotoBridgeBlownRepaired", "RoofGotoRoof0", "RoofIndexShow", "RoofIndexHide",
        "RoofRoofsOverInteriors", "RoofGirderBlown", "RoofGirderUntouched",
        // Roof actions
        "UpdateUpdateRoofBoth", "UpdateUpdateRoofBGMOnly", "UpdateUpdateRoofInteriorOnly", "RoofActionsClearAllRoofs",
        "RoofActionsClearAllOutside", "RoofActionsCompensateGroofErrorAll", "RoofGraphicsAdjustToRectangle",
        "RoofGraphicsAdjustTo8byteFormatBlack", "RoofGraphicsExchange", "RoofGraphicsCopyExt2Int",
        "RoofGraphicsCopyInt2Ext", "RoofGraphicsAdjustToPolygon", "RoofGraphicsAdjustTo8byteFormatWhite",
        "RoofActionsCheckLogicalIntegrity", "RoofActionsMoveVertices1Left", "RoofActionsMoveVertices1Right",
        "RoofActionsMoveVertices1Top", "RoofActionsMoveVertices1Bottom", "RoofActionAdjustPolygonToRectangle",
        "RoofActionsCompensateGroofErrorDefectives", "RoofActionsClipOverBorderAndClearAllOutside",
        // Actions
        "ActionsLOS", "ActionsData", "ActionsSetScale5DataOnly", "ActionsSetScale8DataOnly",
        "ActionsSetScale5WithBGMRoofs", "ActionsSetScale8WithBGMRoofs", "ActionsSetScaleFreeGraphics",
        "ActionsBulkData",
        // File
        "ImportImportRoofFile", "AddAddRoofFile", "MenuFileClose", "GenerateInteriorFromBGM", "MenuFileScanNegatives",
        "ImportImportBridgesAZP",
        // Map graphics files and LOS generation
        "ImportImportMMMFile", "ImportImportBGMFile", "ImportImportBridgFile", "AddAddInteriorPicture",
        "AddAddInteriorTARGA", "AddAddElevationGreyscalePicture", "AddAddElevationGreyscaleTARGA", "BGMactionsClearBGM",
        "BGMactionsClearShadow", "BGMactionsClearTrunk", "AddAddShadowPicture", "AddAddTrunksPicture",
        "AddAddShadowTarga", "AddAddTrunksTarga", "BGMactionsAdjustSize", "GenerateExteriorFromBGM",
        "MenuFileGenerateLOS"
    };
    return names;
}

// Asks first whether this window has a handler for the name, so an unbound command gives False
// without being dispatched. `index` reaches the handler as the member of a menu array, such as a
// roof number.
bool WindowEditor::RunMenuHandler(const QString& name, int index)
{
    if (!menus_.HasWindowHandler(this, name))
        return false;
    return menus_.Dispatch(name, index, this);
}

// The handlers registered here capture `this` as a plain pointer, so they must not be run once the
// window is destroyed.
void WindowEditor::AddMenuHandlers()
{
    BindVisibilityHandlers();
    BindRoofHandlers();
    BindRoofActionHandlers();
    BindEditLayersActionsFileHandlers();
}

// ---------------------------------------------------------------- Visibility

void WindowEditor::SetGrid(int value, const char* checkedItem)
{
    // The value, not the menu item, decides whether anything is done: choosing the grid width
    // already shown neither repaints nor touches the ticks. A width of 0 stands for no grid.
    if (value == state.thisGrid)
        return;
    state.thisGrid = value;
    Repaint();
    for (const char* item :
        { "MenuVisibilityGridNone", "MenuVisibilityGrid10", "MenuVisibilityGrid40", "MenuVisibilityGrid120" })
        menus_.SetChecked(Name(item), qstrcmp(item, checkedItem) == 0);
}

void WindowEditor::BindVisibilityHandlers()
{
    // Drops the member index, which these commands do not use, and returns true whatever the work
    // did: a command that stops for want of a map still returns true.
    auto bind = [this](const char* name, std::function<void()> work) {
        menus_.AddWindowHandler(this, Name(name), [work = std::move(work)](int) {
            work();
            return true;
        });
    };
    bind("MenuVisibilityGridNone", [this] { SetGrid(0, "MenuVisibilityGridNone"); });
    // The grid width comes from the open map's own element, tile and mega tile sizes, so these
    // three commands need a map; the 10, 40 and 120 in the item names are not used as widths.
    bind("MenuVisibilityGrid10", [this] {
        if (state.thisWindowMap)
            SetGrid(state.thisWindowMap->MapWidthOfElement, "MenuVisibilityGrid10");
    });
    bind("MenuVisibilityGrid40", [this] {
        if (state.thisWindowMap)
            SetGrid(state.thisWindowMap->GetMapWidthOfTile(), "MenuVisibilityGrid40");
    });
    bind("MenuVisibilityGrid120", [this] {
        if (state.thisWindowMap)
            SetGrid(state.thisWindowMap->GetMapWidthOfMegaTile(), "MenuVisibilityGrid120");
    });
    // Keeps the On and Off items as a pair, one ticked and the other not. Unlike the borders
    // below, an unchanged choice returns before the repaint.
    auto numbering = [this](bool on) {
        if (state.thisGridNumbering == on)
            return;
        state.thisGridNumbering = on;
        Repaint();
        menus_.SetChecked(QStringLiteral("MenuVisibilityNumbersOff"), !on);
        menus_.SetChecked(QStringLiteral("MenuVisibilityNumbersOn"), on);
    };
    bind("MenuVisibilityNumbersOn", [numbering] { numbering(true); });
    bind("MenuVisibilityNumbersOff", [numbering] { numbering(false); });
    auto borders = [this](bool on) {
        state.thisTerrainBorderOn = on;
        Repaint();
        menus_.SetChecked(QStringLiteral("MenuVisibilityBordersOff"), !on);
        menus_.SetChecked(QStringLiteral("MenuVisibilityBordersOn"), on);
    };
    bind("MenuVisibilityBordersOn", [borders] { borders(true); });
    bind("MenuVisibilityBordersOff", [borders] { borders(false); });
    bind("MenuVisibilityCoords", [this] {
        if (!state.thisWindowMap)
            return;
        // The window has to be up before the frame is drawn for it. The flag set last is what the
        // loading of a background looks at when it decides whether to refresh this window.
        services.showCoordinates();
        CreateNewMinimapOnCoordinatesWindow(*this); // the frame of the part the canvas shows
        state.thisCoordinatesOn = true;
    });
    bind("MenuVisibilityTools", [this] {
        services.showTools();
        state.thisToolsOn = true;
    });
    bind("MenuVisibilityTerrain", [this] { services.showTerrainTable(); });
    bind("MenuVisibilityLayers", [this] {
        if (state.thisWindowMap)
            services.showLayers();
    });
    bind("MenuVisibilityShowProperties", [this] { services.showMapProperties(); });
    // The cut-out being drawn goes when an inspector comes up.
    bind("MenuVisibilityRoofInfos", [this] {
        state.DefineCutOutAsEmpty();
        services.showRoofInspector(true);
    });
    bind("MenuVisibilityBridgeInfos", [this] {
        state.DefineCutOutAsEmpty();
        services.showBridgeInspector(true);
    });
}

// ---------------------------------------------------------------- Roof menu

void WindowEditor::UncheckAllRoofMenuEntries()
{
    state.UncheckAllRoofMenuEntries();
    ShowRoofMenuChecks();
}

void WindowEditor::ShowRoofMenuChecks()
{
    // Copies the stored checks to the menu by position: thisRoofMenuChecks needs an entry for
    // every name in the list, in the same order.
    const auto& names = WindowEditorState::RoofViewItemNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        menus_.SetChecked(Name(names[i]), state.thisRoofMenuChecks[i]);
}

// Takes away the ticks only; gShowRectsOrPolygons keeps its value, so the caller has to tick the
// matching item afterwards.
void WindowEditor::UncheckAllRectPolyMenuEntries()
{
    for (const char* item : { "ShowPolygonsOnly", "ShowRectanglesOnly", "ShowRectanglesAndPolygons" })
        menus_.SetChecked(Name(item), false);
}

void WindowEditor::SetRoofIndexNumberShow(bool show)
{
    state.thisRoofNumbering = show;
    menus_.SetChecked(QStringLiteral("RoofIndexShow"), show);
    menus_.SetChecked(QStringLiteral("RoofIndexHide"), !show);
    // The preferences keep the choice through these two settings.
    settings_.RoofIndexShowChecked = show;
    settings_.RoofIndexHideChecked = !show;
    if (state.InRoofMode())
        AdjustControlsOnThisWindow(true, true, false);
}

// Reduces what is shown to three flags for the captions: index 0 (the blown state) in bridge or
// girder, index 1 (the other state) in either, and any girder at all. The leading :: is required,
// as inside the class the plain name finds this method and not the free function.
void WindowEditor::SetMenubarItemEditCaptions(int mode)
{
    const auto& bridge = state.thisWindowBridgeShow;
    const auto& girder = state.thisWindowGirderShow;
    ::SetMenubarItemEditCaptions(menus_, mode, bridge[0] || girder[0], bridge[1] || girder[1], girder[0] || girder[1]);
}

// Tools 25 and 26 choose roof and bridge editing, while 29 acts at once instead of becoming a
// mode. Whatever the tool, the cursor, the canvas and the layer values are brought up to date at
// the end.
void WindowEditor::SetRoofEditMode(int tool)
{
    if (tool == 29) {
        // The define tool is no mode: it defines the cut-out and leaves the mode as it was.
        DefineCutOutAsRoof();
    }
    else {
        WindowEditorState& s = state;
        // The state switches first, since the checks, captions and button text below are read from
        // it. Its result is kept and acted on last, so that the controls are adjusted with the
        // menu already right.
        const bool converted = s.SetRoofEditMode(tool);
        if (tool == 25 || tool == 26) {
            ShowRoofMenuChecks();
            SetMenubarItemEditCaptions(tool);
            const bool bridge = tool == 26;
            services.setRoofToolButtons(bridge,
                !bridge ? QStringLiteral("define selected area as roof")
                        : (s.thisWindowBridgeShow[0] ? QStringLiteral("define selected area as blown bridge")
                                                     : QStringLiteral("define selected area as repaired bridge")));
        }
        if (converted)
            AdjustControlsOnThisWindow(false, false, false);
    }
    SetModeEditCursor();
    if (settings_.gWindowTerrainHideToggle)
        services.hideTerrainTable();
    Repaint();
    ShowSelectedValuesInWindowLayers();
}

void WindowEditor::JumpToMapPosition(int left, int top)
{
    // Positions beyond the scroll range are pulled to its ends: with a maximum of 500, -20 becomes
    // 0 and 800 becomes 500. The maxima must not be negative, as std::clamp needs its lower bound
    // at or below its upper one.
    scrollBarHorizontal_->setValue(std::clamp(left, 0, scrollBarHorizontal_->maximum()));
    scrollBarVertical_->setValue(std::clamp(top, 0, scrollBarVertical_->maximum()));
    AdjustControlsOnThisWindow(true, true, false);
}

void WindowEditor::JumpToBridge(int index)
{
    const MapClass* map = state.thisWindowMap.get();
    if (!map || index < 0 || index > 1 || !map->Bridge[index].IsDefined())
        return;
    JumpToRoofOrBridge(map->Bridge[index].Left, map->Bridge[index].Top);
}

void WindowEditor::BindRoofHandlers()
{
    auto bind = [this](const char* name, std::function<void(int)> work) {
        menus_.AddWindowHandler(this, Name(name), [work = std::move(work)](int index) {
            work(index);
            return true;
        });
    };
    // The view commands choose the target; in a roof mode the editor then passes through the target's tool
    // back to the tool the user had, where that tool fits the target.
    auto view = [this](WindowEditorState::RoofViewItem item) {
        // Changes the target in the state and returns the tools to pass through, in order, the
        // last one staying active. The checks and the repaint are done here as well, because with
        // an empty list SetRoofEditMode does not run at all.
        const std::vector<int> tools = state.ChooseRoofView(item);
        ShowRoofMenuChecks();
        for (int tool : tools)
            SetRoofEditMode(tool);
        // Has to follow the loop: SetRoofEditMode sets the captions for tools 25 and 26 and would
        // otherwise overwrite these.
        if (item == WindowEditorState::RoofGirderBlown || item == WindowEditorState::RoofGirderUntouched)
            SetMenubarItemEditCaptions(-1);
        Repaint();
    };
    bind("RoofRoofs", [view](int) { view(WindowEditorState::RoofRoofs); });
    bind("RoofInteriors", [view](int) { view(WindowEditorState::RoofInteriors); });
    bind("RoofRoofsOverInteriors", [view](int) { view(WindowEditorState::RoofRoofsOverInteriors); });
    bind("RoofBridgeBlown", [view](int) { view(WindowEditorState::RoofBridgeBlown); });
    bind("RoofBridgeRepaired", [view](int) { view(WindowEditorState::RoofBridgeRepaired); });
    bind("RoofGirderBlown", [view](int) { view(WindowEditorState::RoofGirderBlown); });
    bind("RoofGirderUntouched", [view](int) { view(WindowEditorState::RoofGirderUntouched); });
    auto outline = [this](int value, const char* item) {
        settings_.gShowRectsOrPolygons = value;
        UncheckAllRectPolyMenuEntries();
        menus_.SetChecked(Name(item), true);
        Repaint();
    };
    bind("ShowRectanglesOnly", [outline](int) { outline(0, "ShowRectanglesOnly"); });
    bind("ShowPolygonsOnly", [outline](int) { outline(1, "ShowPolygonsOnly"); });
    bind("ShowRectanglesAndPolygons", [outline](int) { outline(2, "ShowRectanglesAndPolygons"); });
    bind("RoofIndexShow", [this](int) { SetRoofIndexNumberShow(true); });
    bind("RoofIndexHide", [this](int) { SetRoofIndexNumberShow(false); });
    // The member index is the roof number, an agreement AdjustGotoRoofMenuItems keeps when it adds
    // items.
    bind("RoofGotoRoof0", [this](int index) { JumpToRoof(index, true); });
    bind("RoofGotoBridgeBlownRepaired", [this](int index) { JumpToBridge(index); });
}

bool WindowEditor::LoadRoofFile(const QString& path, bool add)
{
    // An undo step of the former roofs must not meet the roofs read.
    state.EraseAllUndoProperties();
    return services.loadRoofFile(path, add);
}

void WindowEditor::AdjustGotoRoofMenuItems()
{
    const MapClass* map = state.thisWindowMap.get();
    if (!map)
        return;
    const QString name = QStringLiteral("RoofGotoRoof0");
    const int count = map->RoofCount;
    // Member 0 always stays and doubles as the notice for a map without roofs. Later members are
    // created when first needed and afterwards only shown or hidden.
    if (QAction* first = menus_.Item(name, 0))
        first->setText(count > 0 ? QStringLiteral("Roof  #0") : QStringLiteral("no roofs defined"));
    // The menu stops at the configured count: 120 roofs with a limit of 50 list #0 to #49. With
    // one roof or none the loop does not run.
    const int listed = std::min(count, settings_.gMaxMenuItemCount);
    for (int index = 1; index < listed; ++index) {
        QAction* item = menus_.Item(name, index);
        if (!item)
            item = menus_.AddArrayMember(name, QStringLiteral("Roof  #%1").arg(index));
        if (item)
            item->setVisible(true);
    }
    // Hides members left over from a larger roof count: falling from 5 roofs to 2 hides #2, #3 and
    // #4. The lower bound of 1 keeps member 0 visible with its notice.
    for (QAction* item : menus_.Array(name))
        if (menus_.IndexOf(item) >= std::max(count, 1))
            item->setVisible(false);
}

// ---------------------------------------------------------------- Roof actions

bool WindowEditor::RoofWalkPossible() const
{
    // The map is tested before its members are reached. A count alone is not enough: there has to
    // be a first roof as well.
    return state.thisWindowMap && state.thisWindowMap->RoofCount >= 1 && state.thisWindowMap->Roof.First();
}

// Runs a named operation over the roofs. An empty question means no asking; a refusal returns
// before the undo steps are dropped, so answering No changes nothing.
void WindowEditor::RoofWalk(const char* operation, const QString& question, bool onlyDefectives)
{
    if (!RoofWalkPossible())
        return;
    if (!question.isEmpty() && !Dialogs().AskUser(question))
        return;
    state.EraseAllUndoProperties();
    const bool changed = services.roofOperation(Name(operation));
    // With `onlyDefectives` the operation's answer decides, so a run that reports no change leaves
    // the roofs unmarked; every other operation marks them whatever it returns.
    if (!onlyDefectives || changed)
        MarkChanged(7);
    Repaint();
}

void WindowEditor::ClearRoofsByMap(const char* operation, const QString& question)
{
    if (!state.thisWindowMap || state.thisWindowMap->RoofCount <= 0)
        return;
    // The earlier undo step is given up only once the user has agreed: answering No leaves it to undo.
    if (!Dialogs().AskUser(question))
        return;
    state.EraseAllUndoProperties();
    // thisUndoRoof is let go on top of the undo steps erased above, in keeping with the questions
    // passed in, which announce that no undo is possible.
    state.thisUndoRoof.reset();
    services.roofOperation(Name(operation));
    MarkChanged(7);
    Repaint();
}

// Operations are passed on by name as plain text, so the compiler cannot catch a misspelling: a
// name given here has to match the one services.roofOperation knows.
void WindowEditor::BindRoofActionHandlers()
{
    auto bind = [this](const char* name, std::function<void()> work) {
        menus_.AddWindowHandler(this, Name(name), [work = std::move(work)](int) {
            work();
            return true;
        });
    };
    bind("RoofGraphicsExchange", [this] { RoofWalk("ExchangeExtIntPict", {}); });
    bind("RoofGraphicsCopyExt2Int", [this] {
        RoofWalk("CopyExt2IntPict",
            QStringLiteral("This will erase all existing interior graphics and overwrite "
                           "them with the exterior graphics. Do you want to continue ?"));
    });
    bind("RoofGraphicsCopyInt2Ext", [this] {
        RoofWalk("CopyInt2ExtPict",
            QStringLiteral("This will erase all existing exterior graphics and overwrite "
                           "them with the interior graphics. Do you want to continue ?"));
    });
    bind("RoofActionsCompensateGroofErrorAll", [this] { RoofWalk("CompensateGroofError", {}); });
    bind("RoofActionsCompensateGroofErrorDefectives", [this] { RoofWalk("CompensateGroofErrorDefectives", {}, true); });
    bind("RoofActionAdjustPolygonToRectangle", [this] { RoofWalk("AdjustPolygonToSurroundingRectangle", {}); });
    bind("RoofActionsMoveVertices1Left", [this] { RoofWalk("MoveAllVerticesOnePixelToTheLeft", {}); });
    bind("RoofActionsMoveVertices1Right", [this] { RoofWalk("MoveAllVerticesOnePixelToTheRight", {}); });
    bind("RoofActionsMoveVertices1Top", [this] { RoofWalk("MoveAllVerticesOnePixelToTheTop", {}); });
    bind("RoofActionsMoveVertices1Bottom", [this] { RoofWalk("MoveAllVerticesOnePixelToTheBottom", {}); });
    bind("RoofActionsClearAllOutside", [this] {
        ClearRoofsByMap("DeleteAllRoofsOutsideMap",
            QStringLiteral("Are you sure to delete all roof entries which are outside the map (no "
                           "undo possible)?"));
    });
    bind("RoofActionsClipOverBorderAndClearAllOutside", [this] {
        ClearRoofsByMap("ClipAllRoofsHangingOverBorderOfMap",
            QStringLiteral("Are you sure to clip all roofs to map size and delete all roof entries "
                           "which are outside the map (no undo possible)?"));
    });
    bind("RoofActionsClearAllRoofs", [this] { EraseRoofOrBridgeGraphics(true); });
    auto update = [this](bool exterior, bool interior) {
        state.EraseAllUndoProperties();
        UpdateAllRoofsToBGMGraphics(exterior, interior);
    };
    bind("UpdateUpdateRoofBoth", [update] { update(true, true); });
    bind("UpdateUpdateRoofBGMOnly", [update] { update(true, false); });
    bind("UpdateUpdateRoofInteriorOnly", [update] { update(false, true); });
    bind("RoofGraphicsAdjustToPolygon", [this] { UpdateAllRoofsToPolygon(); });
    // The first flag asks for the 8 byte format and the second picks black over white; the plain
    // rectangle passes False for both.
    bind("RoofGraphicsAdjustToRectangle", [this] { UpdateAllRoofsToRectangle(false, false); });
    bind("RoofGraphicsAdjustTo8byteFormatBlack", [this] { UpdateAllRoofsToRectangle(true, true); });
    bind("RoofGraphicsAdjustTo8byteFormatWhite", [this] { UpdateAllRoofsToRectangle(true, false); });
    bind("RoofActionsCheckLogicalIntegrity", [this] { RoofCheckLogicalIntegrityAction(); });
}

// ---------------------------------------------------------------- Edit, Layers, Actions and File

void WindowEditor::LayerMenuItemAction(int layer, bool on)
{
    // Keeps the setting, the menu tick and the palette button in step. A layer outside 0 to 5
    // changes none of them, but an open map still has its view adjusted.
    if (layer >= 0 && layer <= 5) {
        LayerActiveSetting(settings_, layer) = on;
        menus_.SetChecked(Name(kLayerItems[layer]), on);
        WindowLayers::Instance().SetButtonValue(layer, on);
        // The background and the added interior picture stand in for each other: one shown hides the other.
        if (layer == 0 && on)
            LayerMenuItemAction(1, false);
        // The nested call passes False and so cannot call back: showing layer 1 clears layer 0 and
        // ends there. Hiding one of the two does not bring the other back.
        if (layer == 1 && on)
            LayerMenuItemAction(0, false);
    }
    if (state.thisWindowMap)
        AdjustControlsOnThisWindow(true, true, false);
}

void WindowEditor::LayerMenuItemEnable(int layer, bool enable)
{
    if (layer != 1)
        return;
    WindowLayers& palette = WindowLayers::Instance();
    palette.SetButtonEnabled(1, enable);
    // Passing the stored setting again brings tick and button back in line after the enabling and,
    // when the setting is on, also hides the background.
    LayerMenuItemAction(1, settings_.gLayerActiveAddedInterior);
    palette.update();
}

// The captions give cell sizes worked out from the element size: 10 by 10 reads Elements 10x10,
// Tiles 40x40 and Deployment 120x120.
void WindowEditor::AdjustGridMenuItems(int width, int height)
{
    menus_.SetCaption(
        QStringLiteral("MenuVisibilityGrid120"), QStringLiteral("Deployment %1x%2").arg(12 * width).arg(12 * height));
    menus_.SetCaption(
        QStringLiteral("MenuVisibilityGrid40"), QStringLiteral("Tiles %1x%2").arg(4 * width).arg(4 * height));
    menus_.SetCaption(QStringLiteral("MenuVisibilityGrid10"), QStringLiteral("Elements %1x%2").arg(width).arg(height));
}

void WindowEditor::SetScaleAction(int scale, bool withGraphics)
{
    if (MapClass* map = state.thisWindowMap.get()) {
        // Taken before SetScale, which can give the map a new background size and element size;
        // the old values are needed for scaling the pictures and for going back.
        const int oldWidth = map->MapBGMWidth;
        const int oldHeight = map->MapBGMHeight;
        const int oldScale = map->GetScale();
        const int oldDepth = map->GetMapColorDepth();
        // The grid is remembered as a number of elements so that it keeps its kind: a grid of 40
        // with elements 10 wide is 4 elements, and with elements 16 wide it becomes 64. An element
        // width of 0 gives 0 here instead of a division by zero.
        const int gridInElements = map->MapWidthOfElement > 0 ? state.thisGrid / map->MapWidthOfElement : 0;
        if (map->SetScale(scale)) {
            map->SetMapColorDepth(scale == 8 ? 24 : 16);
            bool done = true;
            // Without a background no picture is touched and only the map's own values change
            // scale.
            if (!state.thisWindowLayer[0].isNull()) {
                const bool sizeChanged = oldWidth != map->MapBGMWidth || oldHeight != map->MapBGMHeight;
                // The pictures are rescaled only when that was asked for and the size really
                // changed; otherwise the layers are cropped or padded, with their pixels unscaled.
                if (withGraphics && sizeChanged)
                    done = services.scaleGraphics(oldWidth, oldHeight, map->MapBGMWidth, map->MapBGMHeight,
                        scale == 8 ? 32 : settings_.gInternalColorDepth);
                else
                    done = ResizeLayersToBackgroundSize();
            }
            if (!done) {
                // Nothing was rescaled: the map keeps the scale its pictures have.
                map->SetScale(oldScale);
                map->SetMapColorDepth(oldDepth);
            }
            else {
                // The data file records the element size.
                MarkChanged(3);
                state.thisGrid = gridInElements * map->MapWidthOfElement;
                AdjustControlsOnThisWindow(true, true, true);
            }
        }
    }
    // Fetched again because the captions are set without a map too: an element then counts as
    // twice the scale, 10 for scale 5 and 16 for scale 8.
    const MapClass* map = state.thisWindowMap.get();
    AdjustGridMenuItems(map ? map->MapWidthOfElement : 2 * scale, map ? map->MapHeightOfElement : 2 * scale);
}

// Works in two passes so that all layers change or none: the first builds every new picture aside
// and the second puts them in place. A map must be open, as the pointer is not tested.
bool WindowEditor::ResizeLayersToBackgroundSize()
{
    MapClass* map = state.thisWindowMap.get();
    // The pictures keep their pixels at the top left; the new size cuts them off or leaves white room.
    std::array<QImage, 4> resized;
    for (std::size_t i = 0; i < resized.size(); ++i) {
        const QImage& layer = state.thisWindowLayer[i];
        if (layer.isNull())
            continue;
        // The differences apply to the right and bottom edges and may be negative: for a
        // background 1600 wide, a layer of 1000 gains 600 and one of 2000 loses 400. The cast
        // makes the subtraction run in 64 bits.
        resized[i] = ExpandedPicture(layer, 0, 0, std::int64_t(map->MapBGMWidth) - layer.width(),
            std::int64_t(map->MapBGMHeight) - layer.height());
        if (resized[i].isNull()) {
            Dialogs().AskUserOkay(QStringLiteral(
                "Set scale: not enough memory to create the pictures of the new size. Nothing was changed."));
            return false;
        }
    }
    for (std::size_t i = 0; i < resized.size(); ++i) {
        if (resized[i].isNull())
            continue;
        state.thisWindowLayer[i] = std::move(resized[i]);
        if (i == 0)
            MarkChanged(1);
        else if (i == 2)
            MarkChanged(8);
        else if (i == 3)
            MarkChanged(9);
    }
    return true;
}

void WindowEditor::BindEditLayersActionsFileHandlers()
{
    auto bind = [this](const char* name, std::function<void()> work) {
        menus_.AddWindowHandler(this, Name(name), [work = std::move(work)](int) {
            work();
            return true;
        });
    };

    bind("EditUndo", [this] { EditUndoAction(); });
    bind("EditCopy", [this] { EditCopyAction(); });
    bind("EditCut", [this] { EditCutAction(); });
    bind("EditPaste", [this] { EditPasteAction(); });
    bind("EditClear", [this] { EditClearAction(); });
    bind("EditDefineRoof", [this] { EditDefineRoofAction(); });
    // `layer` is captured by value so that each item keeps its own number. The setting is read
    // when the command runs and not at binding, which makes the item a toggle.
    for (int layer = 0; layer < 6; ++layer)
        bind(kLayerItems[layer], [this, layer] { LayerMenuItemAction(layer, !LayerActiveSetting(settings_, layer)); });

    bind("ActionsLOS", [this] { services.showLosActions(); });
    bind("ActionsData", [this] { services.showDataActions(); });
    bind("ActionsBulkData", [this] { services.showBulkActions(); });
    bind("ActionsSetScaleFreeGraphics", [this] { services.showGraphicActions(); });
    bind("ActionsSetScale5DataOnly", [this] { SetScaleAction(5, false); });
    bind("ActionsSetScale8DataOnly", [this] { SetScaleAction(8, false); });
    bind("ActionsSetScale5WithBGMRoofs", [this] { SetScaleAction(5, true); });
    bind("ActionsSetScale8WithBGMRoofs", [this] { SetScaleAction(8, true); });

    // Serves both import and add. The roofs are marked changed and the canvas repainted only after
    // a successful read; an empty path from the chooser ends the command silently.
    auto roofFile = [this](bool add) {
        if (!state.thisWindowMap)
            return;
        const QString path = services.chooseGraphicsFile(QStringLiteral("RFM"));
        if (path.isEmpty())
            return;
        if (add) {
            const QFileInfo file(path);
            if (!IsReadableFile(file))
                return;
        }
        // A file that could not be read whole leaves the roofs as they were, and unmarked.
        if (!ReadKeepingOwnFileName(state.thisWindowMap->MapRoofFileName, [&] { return LoadRoofFile(path, add); }))
            return;
        MarkChanged(7);
        Repaint();
    };
    bind("ImportImportRoofFile", [roofFile] { roofFile(false); });
    bind("AddAddRoofFile", [roofFile] { roofFile(true); });
    bind("MenuFileClose", [this] { _MenuFileClose_Action(); });
    bind("GenerateInteriorFromBGM", [this] { CreateInteriorBackFromBackgroundAndRoofs(false); });
    bind("MenuFileScanNegatives", [this] {
        if (state.thisWindowMap)
            state.thisWindowMap->ScanForNegativeValues(true);
    });
    bind("ImportImportBridgesAZP", [this] { services.showBridgeImport(); });

    for (const char* name : { "ImportImportMMMFile", "ImportImportBGMFile", "ImportImportBridgFile",
             "AddAddInteriorPicture", "AddAddInteriorTARGA", "AddAddElevationGreyscalePicture",
             "AddAddElevationGreyscaleTARGA", "BGMactionsClearBGM", "BGMactionsClearShadow", "BGMactionsClearTrunk",
             "AddAddShadowPicture", "AddAddTrunksPicture", "AddAddShadowTarga", "AddAddTrunksTarga",
             "BGMactionsAdjustSize", "GenerateExteriorFromBGM", "MenuFileGenerateLOS" }) {
        // `name` is a pointer captured by value. It points to a string literal, which lives as
        // long as the program, so it is still valid when the command runs.
        bind(name, [this, name] { services.fileCommand(Name(name)); });
    }
}
