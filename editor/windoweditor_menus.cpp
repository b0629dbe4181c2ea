// The editor window's own menu commands and the state operations they share.
#include "editor/canvas/canvas1.h"
#include "editor/menus/editcaptions.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "model/appsettings.h"
#include "platform/fileerror.h"
#include "platform/userdialogs.h"
#include "windows/layers/windowlayers.h"

#include <QAction>
#include <QFileInfo>
#include <QPainter>
#include <QScrollBar>

namespace {

const char* const kLayerItems[6] = { "LayersBGMShow", "LayersAddedIntShow", "LayersShadowShow", "LayersTrunksShow",
    "LayersTreeImageShow", "LayersColorShow" };

bool& LayerSetting(AppSettings& settings, int layer)
{
    switch (layer) {
    case 0:
        return settings.gLayerActiveBGM;
    case 1:
        return settings.gLayerActiveAddedInterior;
    case 2:
        return settings.gLayerActiveShadows;
    case 3:
        return settings.gLayerActiveTrunks;
    case 4:
        return settings.gLayerActiveTreeImage;
    default:
        return settings.gLayerActiveFalschfarben;
    }
}

QString Name(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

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

bool WindowEditor::RunMenuHandler(const QString& name, int index)
{
    if (!menus_.HasWindowHandler(this, name))
        return false;
    return menus_.Dispatch(name, index, this);
}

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
    auto bind = [this](const char* name, std::function<void()> work) {
        menus_.AddWindowHandler(this, Name(name), [work = std::move(work)](int) {
            work();
            return true;
        });
    };
    bind("MenuVisibilityGridNone", [this] { SetGrid(0, "MenuVisibilityGridNone"); });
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
        if (services.showCoordinates)
            services.showCoordinates();
        CreateNewMinimapOnCoordinatesWindow(*this); // the frame of the part the canvas shows
        state.thisCoordinatesOn = true;
    });
    bind("MenuVisibilityTools", [this] {
        if (services.showTools)
            services.showTools();
        state.thisToolsOn = true;
    });
    bind("MenuVisibilityTerrain", [this] {
        if (services.showTerrainTable)
            services.showTerrainTable();
    });
    bind("MenuVisibilityLayers", [this] {
        if (state.thisWindowMap && services.showLayers)
            services.showLayers();
    });
    bind("MenuVisibilityShowProperties", [this] {
        if (services.showMapProperties)
            services.showMapProperties();
    });
    // The cut-out being drawn goes when an inspector comes up, not while there is none to show.
    bind("MenuVisibilityRoofInfos", [this] {
        if (!services.showRoofInspector)
            return;
        state.DefineCutOutAsEmpty();
        services.showRoofInspector(true);
    });
    bind("MenuVisibilityBridgeInfos", [this] {
        if (!services.showBridgeInspector)
            return;
        state.DefineCutOutAsEmpty();
        services.showBridgeInspector(true);
    });
}

// ---------------------------------------------------------------- Roof menu

void WindowEditor::UncheckAllRoofMenuEntries()
{
    for (const char* item : { "RoofRoofs", "RoofInteriors", "RoofBridgeBlown", "RoofBridgeRepaired",
             "RoofRoofsOverInteriors", "RoofGirderBlown", "RoofGirderUntouched" })
        menus_.SetChecked(Name(item), false);
}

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

void WindowEditor::SetMenubarItemEditCaptions(int mode)
{
    const auto& bridge = state.thisWindowBridgeShow;
    const auto& girder = state.thisWindowGirderShow;
    ::SetMenubarItemEditCaptions(menus_, mode, bridge[0] || girder[0], bridge[1] || girder[1], girder[0] || girder[1]);
}

void WindowEditor::SetRoofEditMode(int tool)
{
    if (tool == 29) {
        if (services.defineCutOutAsRoof)
            services.defineCutOutAsRoof();
        Repaint();
        SetModeEditCursor();
        return;
    }
    state.thisMode = kModeRoof + tool;
    auto& s = state;
    switch (tool) {
    case 25:
        s.DefineCutOutAsEmpty();
        UncheckAllRoofMenuEntries();
        s.thisWindowBridgeShow = { false, false };
        s.thisWindowGirderShow = { false, false };
        if (!s.thisWindowInteriorsShow)
            s.thisWindowRoofsShow = true;
        menus_.SetChecked(QStringLiteral("RoofRoofs"), s.thisWindowRoofsShow);
        menus_.SetChecked(QStringLiteral("RoofInteriors"), s.thisWindowInteriorsShow);
        SetMenubarItemEditCaptions(25);
        break;
    case 26:
        s.DefineCutOutAsEmpty();
        UncheckAllRoofMenuEntries();
        s.thisWindowRoofsShow = false;
        s.thisWindowInteriorsShow = false;
        s.thisWindowGirderShow = { false, false };
        if (!s.thisWindowBridgeShow[1])
            s.thisWindowBridgeShow[0] = true;
        menus_.SetChecked(QStringLiteral("RoofBridgeBlown"), s.thisWindowBridgeShow[0]);
        menus_.SetChecked(QStringLiteral("RoofBridgeRepaired"), s.thisWindowBridgeShow[1]);
        SetMenubarItemEditCaptions(26);
        break;
    case 27:
    case 28:
    case 30:
        if (!s.thisWindowBridgeShow[0] && !s.thisWindowBridgeShow[1] && !s.thisWindowInteriorsShow)
            s.thisWindowRoofsShow = true;
        if (tool == 27 && s.thisCutOutPolygonDone && s.thisCutOutPolygonCount > 1) {
            const int count = s.thisCutOutPolygonCount;
            const auto xs = std::span(s.thisCutOutPolygonX).first(count);
            const auto ys = std::span(s.thisCutOutPolygonY).first(count);
            s.thisCutOutX0 = *std::min_element(xs.begin(), xs.end());
            s.thisCutOutX1 = *std::max_element(xs.begin(), xs.end());
            s.thisCutOutY0 = *std::min_element(ys.begin(), ys.end());
            s.thisCutOutY1 = *std::max_element(ys.begin(), ys.end());
            s.thisCutOutLeft = s.thisCutOutX0;
            s.thisCutOutTop = s.thisCutOutY0;
            s.thisCutOutPolygonCount = 0;
            s.thisCutOutPolygonDone = false;
            s.thisCutOutPolygonPict = QImage();
        }
        else if (tool == 28 && !s.thisCutOutPolygonDone && s.thisCutOutX0 >= 0 && s.thisCutOutY0 >= 0
            && s.thisCutOutX1 >= 0 && s.thisCutOutY1 >= 0) {
            s.thisCutOutPolygonX[0] = s.thisCutOutX0;
            s.thisCutOutPolygonY[0] = s.thisCutOutY0;
            s.thisCutOutPolygonX[1] = s.thisCutOutX1;
            s.thisCutOutPolygonY[1] = s.thisCutOutY0;
            s.thisCutOutPolygonX[2] = s.thisCutOutX1;
            s.thisCutOutPolygonY[2] = s.thisCutOutY1;
            s.thisCutOutPolygonX[3] = s.thisCutOutX0;
            s.thisCutOutPolygonY[3] = s.thisCutOutY1;
            s.thisCutOutPolygonCount = 4;
            s.thisCutOutPolygonDone = true;
        }
        else if (tool == 30) {
            s.DefineCutOutAsEmpty();
        }
        break;
    default:
        break;
    }
    SetModeEditCursor();
    if (settings_.gWindowTerrainHideToggle && services.hideTerrainTable)
        services.hideTerrainTable();
    Repaint();
    ShowSelectedValuesInWindowLayers();
}

void WindowEditor::JumpToMapPosition(int left, int top)
{
    scrollBarHorizontal_->setValue(std::clamp(left, 0, scrollBarHorizontal_->maximum()));
    scrollBarVertical_->setValue(std::clamp(top, 0, scrollBarVertical_->maximum()));
    AdjustControlsOnThisWindow(true, true, false);
}

void WindowEditor::JumpToBridge(int index)
{
    const MapClass* map = state.thisWindowMap.get();
    if (!map || index < 0 || index > 1 || !map->Bridge[index].IsDefined())
        return;
    JumpToMapPosition(map->Bridge[index].Left, map->Bridge[index].Top);
}

void WindowEditor::BindRoofHandlers()
{
    auto bind = [this](const char* name, std::function<void(int)> work) {
        menus_.AddWindowHandler(this, Name(name), [work = std::move(work)](int index) {
            work(index);
            return true;
        });
    };
    // After showing roofs or interiors in a roof mode the mode passes through roof selection, then returns to
    // the tool the user had, unless that was bridge editing.
    auto reselect = [this](int previousTool, bool shown) {
        if (!shown || !state.InRoofMode())
            return;
        SetRoofEditMode(25);
        if (previousTool != 26)
            SetRoofEditMode(previousTool);
    };
    auto roofsOrInteriors = [this, reselect](bool roofs) {
        auto& s = state;
        const int previousTool = s.thisMode - kModeRoof;
        bool& mine = roofs ? s.thisWindowRoofsShow : s.thisWindowInteriorsShow;
        bool& other = roofs ? s.thisWindowInteriorsShow : s.thisWindowRoofsShow;
        mine = !mine || other;
        other = false;
        if (s.InRoofMode()) {
            UncheckAllRoofMenuEntries();
            s.thisWindowBridgeShow = { false, false };
            s.thisWindowGirderShow = { false, false };
        }
        menus_.SetChecked(QStringLiteral("RoofRoofs"), s.thisWindowRoofsShow);
        menus_.SetChecked(QStringLiteral("RoofInteriors"), s.thisWindowInteriorsShow);
        reselect(previousTool, mine);
        Repaint();
    };
    bind("RoofRoofs", [roofsOrInteriors](int) { roofsOrInteriors(true); });
    bind("RoofInteriors", [roofsOrInteriors](int) { roofsOrInteriors(false); });
    bind("RoofRoofsOverInteriors", [this, reselect](int) {
        auto& s = state;
        const int previousTool = s.thisMode - kModeRoof;
        UncheckAllRoofMenuEntries();
        s.thisWindowBridgeShow = { false, false };
        const bool both = !(s.thisWindowRoofsShow && s.thisWindowInteriorsShow);
        s.thisWindowRoofsShow = both;
        s.thisWindowInteriorsShow = both;
        if (both)
            menus_.SetChecked(QStringLiteral("RoofRoofsOverInteriors"), true);
        reselect(previousTool, both);
        Repaint();
    });
    auto bridge = [this](int i) {
        auto& s = state;
        const int previousTool = s.thisMode - kModeRoof;
        s.thisWindowBridgeShow[i] = !s.thisWindowBridgeShow[i];
        s.thisWindowBridgeShow[1 - i] = false;
        if (s.InRoofMode()) {
            UncheckAllRoofMenuEntries();
            s.thisWindowGirderShow = { false, false };
            s.thisWindowRoofsShow = false;
            s.thisWindowInteriorsShow = false;
        }
        menus_.SetChecked(QStringLiteral("RoofBridgeBlown"), s.thisWindowBridgeShow[0]);
        menus_.SetChecked(QStringLiteral("RoofBridgeRepaired"), s.thisWindowBridgeShow[1]);
        if (s.thisWindowBridgeShow[i] && s.InRoofMode()) {
            SetRoofEditMode(26);
            // Bridge pictures have no polygon cut-out.
            if (previousTool != 25 && previousTool != 28)
                SetRoofEditMode(previousTool);
        }
        Repaint();
    };
    bind("RoofBridgeBlown", [bridge](int) { bridge(0); });
    bind("RoofBridgeRepaired", [bridge](int) { bridge(1); });
    auto girder = [this](int i) {
        auto& s = state;
        s.thisWindowGirderShow[i] = !s.thisWindowGirderShow[i];
        s.thisWindowGirderShow[1 - i] = false;
        if (s.InRoofMode()) {
            UncheckAllRoofMenuEntries();
            s.thisWindowBridgeShow = { false, false };
            s.thisWindowRoofsShow = false;
            s.thisWindowInteriorsShow = false;
        }
        menus_.SetChecked(QStringLiteral("RoofGirderBlown"), s.thisWindowGirderShow[0]);
        menus_.SetChecked(QStringLiteral("RoofGirderUntouched"), s.thisWindowGirderShow[1]);
        SetMenubarItemEditCaptions(-1);
        Repaint();
    };
    bind("RoofGirderBlown", [girder](int) { girder(0); });
    bind("RoofGirderUntouched", [girder](int) { girder(1); });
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
    bind("RoofGotoRoof0", [this](int index) {
        if (services.jumpToRoof)
            services.jumpToRoof(index, true);
        else
            JumpToRoof(index, true);
    });
    bind("RoofGotoBridgeBlownRepaired", [this](int index) { JumpToBridge(index); });
}

void WindowEditor::LoadRoofFile(const QString& path, bool add)
{
    if (!services.loadRoofFile)
        return;
    // An undo step of the former roofs must not meet the roofs read.
    state.EraseAllUndoProperties();
    services.loadRoofFile(path, add);
}

void WindowEditor::AdjustGotoRoofMenuItems()
{
    const MapClass* map = state.thisWindowMap.get();
    if (!map)
        return;
    const QString name = QStringLiteral("RoofGotoRoof0");
    const int count = map->RoofCount;
    if (QAction* first = menus_.Item(name, 0))
        first->setText(count > 0 ? QStringLiteral("Roof  #0") : QStringLiteral("no roofs defined"));
    const int listed = std::min(count, settings_.gMaxMenuItemCount);
    for (int index = 1; index < listed; ++index) {
        QAction* item = menus_.Item(name, index);
        if (!item)
            item = menus_.AddArrayMember(name, QStringLiteral("Roof  #%1").arg(index));
        if (item)
            item->setVisible(true);
    }
    for (QAction* item : menus_.Array(name))
        if (menus_.IndexOf(item) >= std::max(count, 1))
            item->setVisible(false);
}

// ---------------------------------------------------------------- Roof actions

bool WindowEditor::RoofWalkPossible() const
{
    // Until the roof operations are installed nothing may be asked, dropped or marked for them.
    return state.thisWindowMap && state.thisWindowMap->RoofCount >= 1 && state.thisWindowMap->Roof.First()
        && services.roofOperation;
}

void WindowEditor::RoofWalk(const char* operation, const QString& question, bool onlyDefectives)
{
    if (!RoofWalkPossible())
        return;
    if (!question.isEmpty() && !Dialogs().AskUser(question))
        return;
    state.EraseAllUndoProperties();
    const bool changed = services.roofOperation(Name(operation));
    if (!onlyDefectives || changed)
        MarkChanged(7);
    Repaint();
}

void WindowEditor::ClearRoofsByMap(const char* operation, const QString& question)
{
    if (!state.thisWindowMap || state.thisWindowMap->RoofCount <= 0 || !services.roofOperation)
        return;
    // The earlier undo step is given up only once the user has agreed: answering No leaves it to undo.
    if (!Dialogs().AskUser(question))
        return;
    state.EraseAllUndoProperties();
    state.thisUndoRoof.reset();
    services.roofOperation(Name(operation));
    MarkChanged(7);
    Repaint();
}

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
    auto forward = [this](const char* operation, bool dropUndo) {
        if (!services.roofOperation)
            return;
        if (dropUndo)
            state.EraseAllUndoProperties();
        if (RoofWalkPossible())
            services.roofOperation(Name(operation));
    };
    bind("UpdateUpdateRoofBoth", [forward] { forward("UpdateAllRoofsToBGMGraphics:both", true); });
    bind("UpdateUpdateRoofBGMOnly", [forward] { forward("UpdateAllRoofsToBGMGraphics:exterior", true); });
    bind("UpdateUpdateRoofInteriorOnly", [forward] { forward("UpdateAllRoofsToBGMGraphics:interior", true); });
    bind("RoofGraphicsAdjustToPolygon", [forward] { forward("UpdateAllRoofsToPolygon", false); });
    bind("RoofGraphicsAdjustToRectangle", [forward] { forward("UpdateAllRoofsToRectangle", false); });
    bind("RoofGraphicsAdjustTo8byteFormatBlack", [forward] { forward("UpdateAllRoofsTo8byteFormat:black", false); });
    bind("RoofGraphicsAdjustTo8byteFormatWhite", [forward] { forward("UpdateAllRoofsTo8byteFormat:white", false); });
    bind("RoofActionsCheckLogicalIntegrity", [this] {
        if (!state.thisWindowMap)
            Dialogs().AskUserOkay(QStringLiteral("No map loaded yet."));
        else if (state.thisWindowMap->RoofCount == 0)
            Dialogs().AskUserOkay(QStringLiteral("No roofs defined yet."));
        else if (services.checkRoofIntegrity)
            services.checkRoofIntegrity();
    });
}

// ---------------------------------------------------------------- Edit, Layers, Actions and File

void WindowEditor::LayerMenuItemAction(int layer, bool on)
{
    if (layer >= 0 && layer <= 5) {
        LayerSetting(settings_, layer) = on;
        menus_.SetChecked(Name(kLayerItems[layer]), on);
        WindowLayers::Instance().SetButtonValue(layer, on);
        // The background and the added interior picture stand in for each other: one shown hides the other.
        if (layer == 0 && on)
            LayerMenuItemAction(1, false);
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
    LayerMenuItemAction(1, settings_.gLayerActiveAddedInterior);
    palette.update();
}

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
        // Scaling the pictures and roofs is work of its own; until it is installed the scale stays as it is
        // rather than cutting the pictures off as the data-only commands do.
        if (withGraphics && !services.scaleGraphics && !state.thisWindowLayer[0].isNull()
            && ElementSizeForScale(scale) != map->MapWidthOfElement)
            return;
        const int oldWidth = map->MapBGMWidth;
        const int oldHeight = map->MapBGMHeight;
        const int gridInElements = map->MapWidthOfElement > 0 ? state.thisGrid / map->MapWidthOfElement : 0;
        if (map->SetScale(scale)) {
            map->SetMapColorDepth(scale == 8 ? 24 : 16);
            if (!state.thisWindowLayer[0].isNull()) {
                const bool sizeChanged = oldWidth != map->MapBGMWidth || oldHeight != map->MapBGMHeight;
                if (withGraphics && sizeChanged && services.scaleGraphics) {
                    services.scaleGraphics(oldWidth, oldHeight, map->MapBGMWidth, map->MapBGMHeight,
                        scale == 8 ? 32 : settings_.gInternalColorDepth);
                }
                else {
                    // The pictures keep their pixels at the top left; the new size cuts them off or leaves room.
                    for (QImage& layer : state.thisWindowLayer) {
                        if (layer.isNull())
                            continue;
                        QImage resized(
                            map->MapBGMWidth, map->MapBGMHeight, InternalImageFormat(settings_.gInternalColorDepth));
                        resized.fill(Qt::black);
                        QPainter painter(&resized);
                        painter.drawImage(0, 0, layer);
                        painter.end();
                        layer = resized;
                    }
                }
            }
            state.thisGrid = gridInElements * map->MapWidthOfElement;
            AdjustControlsOnThisWindow(true, true, true);
        }
    }
    AdjustGridMenuItems(2 * scale, 2 * scale);
}

void WindowEditor::BindEditLayersActionsFileHandlers()
{
    auto bind = [this](const char* name, std::function<void()> work) {
        menus_.AddWindowHandler(this, Name(name), [work = std::move(work)](int) {
            work();
            return true;
        });
    };
    auto call = [](const std::function<void()>& service) {
        if (service)
            service();
    };

    bind("EditUndo", [this] { EditUndoAction(); });
    bind("EditCopy", [this] { EditCopyAction(); });
    bind("EditCut", [this] { EditCutAction(); });
    bind("EditPaste", [this] { EditPasteAction(); });
    bind("EditClear", [this] { EditClearAction(); });
    bind("EditDefineRoof", [this] { EditDefineRoofAction(); });
    for (int layer = 0; layer < 6; ++layer)
        bind(kLayerItems[layer], [this, layer] { LayerMenuItemAction(layer, !LayerSetting(settings_, layer)); });

    bind("ActionsLOS", [this, call] { call(services.showLosActions); });
    bind("ActionsData", [this, call] { call(services.showDataActions); });
    bind("ActionsBulkData", [this, call] { call(services.showBulkActions); });
    bind("ActionsSetScaleFreeGraphics", [this, call] { call(services.showGraphicActions); });
    bind("ActionsSetScale5DataOnly", [this] { SetScaleAction(5, false); });
    bind("ActionsSetScale8DataOnly", [this] { SetScaleAction(8, false); });
    bind("ActionsSetScale5WithBGMRoofs", [this] { SetScaleAction(5, true); });
    bind("ActionsSetScale8WithBGMRoofs", [this] { SetScaleAction(8, true); });

    auto roofFile = [this](bool add) {
        // Without the roof file reader there is nothing to choose a file for.
        if (!state.thisWindowMap || !services.chooseGraphicsFile || !services.loadRoofFile)
            return;
        const QString path = services.chooseGraphicsFile(QStringLiteral("RFM"));
        if (path.isEmpty())
            return;
        if (add) {
            const QFileInfo file(path);
            if (!IsReadableFile(file))
                return;
        }
        LoadRoofFile(path, add);
        MarkChanged(7);
        Repaint();
    };
    bind("ImportImportRoofFile", [roofFile] { roofFile(false); });
    bind("AddAddRoofFile", [roofFile] { roofFile(true); });
    bind("MenuFileClose", [this] { close(); });
    bind("GenerateInteriorFromBGM", [this] { CreateInteriorBackFromBackgroundAndRoofs(false); });
    bind("MenuFileScanNegatives", [this] {
        if (state.thisWindowMap)
            state.thisWindowMap->ScanForNegativeValues(true);
    });
    bind("ImportImportBridgesAZP", [this, call] { call(services.showBridgeImport); });

    for (const char* name : { "ImportImportMMMFile", "ImportImportBGMFile", "ImportImportBridgFile",
             "AddAddInteriorPicture", "AddAddInteriorTARGA", "AddAddElevationGreyscalePicture",
             "AddAddElevationGreyscaleTARGA", "BGMactionsClearBGM", "BGMactionsClearShadow", "BGMactionsClearTrunk",
             "AddAddShadowPicture", "AddAddTrunksPicture", "AddAddShadowTarga", "AddAddTrunksTarga",
             "BGMactionsAdjustSize", "GenerateExteriorFromBGM", "MenuFileGenerateLOS" }) {
        bind(name, [this, name] {
            if (services.fileCommand)
                services.fileCommand(Name(name));
        });
    }
}
