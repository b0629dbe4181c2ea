/*
 * Holds the values that the editor works with and answers which of its commands are possible at
 * the moment. Open sets up the state for a new session, partly from the settings; the cut-out,
 * polygon and undo methods later clear or derive single groups of it. The polygon's bounds are
 * worked out in one place and used both for reading and for storing the cut-out's corners. The
 * questions at the end change nothing and can be asked at any time.
 */
#include "editor/windoweditorstate.h"

#include "model/appsettings.h"
#include "model/roofundorecord.h"
#include "model/terrainpatchclass.h"
#include "model/treepatchundorecord.h"

#include <algorithm>
#include <span>

// Both are defined here, where the headers of the undo records are included, so that the members
// holding such records are created and destroyed with complete types.
WindowEditorState::WindowEditorState() = default;
WindowEditorState::~WindowEditorState() = default;

void WindowEditorState::Open(const AppSettings& settings)
{
    thisCanvas1DirectDrawAction = false;
    thisStrokeLastPoint.reset();
    thisGrid = 0;
    thisGridNumbering = false;
    thisCoordinatesOn = settings.gPreferedShowCoordinates;
    thisToolsOn = true;
    thisTerrainBorderOn = true;
    for (int i = 0; i < 4; ++i) {
        thisWindowLayer[i] = QImage();
        thisUndoGraphicsPatch[i].reset();
    }
    thisWindowInteriorBackPicture = QImage();
    thisWindowInteriorBackPictName.clear();
    thisWindowInteriorWhitePicture = QImage();
    thisWindowElevationGreyscalePicture = QImage();
    thisWindowMiniMapPicture = QImage();
    thisWindowOverviewPicture = QImage();
    thisXOffset = 0;
    thisYOffset = 0;
    thisMiniMapXOffset = 0;
    thisMiniMapYOffset = 0;
    thisMiniMapRectWidth = 0;
    thisMiniMapRectHeight = 0;
    // -1 means that none is chosen, as 0 would be a usable index; the element beside a tile simply
    // returns to 0.
    thisDeployHighlighted = -1;
    thisDeployLastVisited = -1;
    thisTileHighlighted = -1;
    thisElementHighlighted = 0;
    thisRectLeftTopTile = -1;
    thisRectLeftTopElement = 0;
    thisEditFieldText.clear();
    thisWindowMap.reset();
    // Counted up and not reset, so whoever remembers the number can tell that the map has been
    // replaced since.
    ++thisMapSerial;
    thisUndoDataPatch.reset();
    thisLOSView = 0;
    thisLOSWritingStyle = 0;
    thisMode = kModeTerrain;
    thisSelectedElevation = settings.gDefaultElevation;
    thisSelectedTerrain = settings.gDefaultTerrainElement;
    thisSelectedPenSize = 1;
    thisUndoTotalDataLoaded = false;
    thisFloodFillRedTolerance = settings.gFloodFillColorRedTolerance;
    thisFloodFillGreenTolerance = settings.gFloodFillColorGreenTolerance;
    thisFloodFillBlueTolerance = settings.gFloodFillColorBlueTolerance;
    thisFloodFillCancel = false;
    thisFloodFillObeyWriteProtection = settings.gFloodFillColorObeyProtection;
    thisFloodFillScanQuality = settings.gFloodFillColorScanQuality;
    thisFloodFillScanQualityAmount[1] = 100;
    thisFloodFillScanQualityAmount[2] = 25;
    thisFloodFillScanQualityAmount[3] = 16;
    thisFloodFillScanQualityAmount[4] = 9;
    thisFloodFillColours.Drop();
    thisWindowBridgeShow = { false, false };
    thisRoofMenuChecks.fill(false);
    thisWindowRoofsShow = false;
    thisWindowInteriorsShow = false;
    // Points to a roof of the map that was dropped above, so it must not outlive this call.
    thisRoofHighlighted = nullptr;
    thisUndoRoof.reset();
    // -1 and not 0, because 0 is a valid corner: EditDefineRoofMustBeEnabled accepts a cut-out
    // that starts at the picture's edge.
    thisCutOutX0 = -1;
    thisCutOutX1 = -1;
    thisCutOutY0 = -1;
    thisCutOutY1 = -1;
    thisCutOutPolygonDone = false;
    thisCutOutPolygonCount = 0;
    thisCutOutPolygonSelectedIdx = -1;
    thisDataPolygonCount = 0;
    thisCutOutPolygonX.fill(-1);
    thisCutOutPolygonY.fill(-1);
    thisDataPolygonElement.fill(-1);
    thisDataPolygonTile.fill(-1);
    thisCMMEditingRecentTerrain.fill(-1);
}

// Besides the undo records, the points of the data polygon are dropped by setting their count to
// 0. The roof methods call this before they refit all roofs at once.
void WindowEditorState::EraseAllUndoProperties()
{
    thisUndoDataPatch.reset();
    for (auto& patch : thisUndoGraphicsPatch)
        patch.reset();
    thisUndoRoof.reset();
    thisDataPolygonCount = 0;
    thisUndoTotalDataLoaded = false;
}

// The polygon's old points remain in the arrays; the count of 0 is what puts them out of use, so
// read them only up to the count.
void WindowEditorState::DefineCutOutAsEmpty()
{
    thisCutOutX0 = -1;
    thisCutOutY0 = -1;
    thisCutOutX1 = -1;
    thisCutOutY1 = -1;
    thisCutOutTop = 0;
    thisCutOutLeft = 0;
    thisCutOutPolygonCount = 0;
    thisCutOutPolygonDone = false;
    thisCutOutPolygonPict = QImage();
}

// Empty while the polygon is open or has fewer than three points. Nothing is stored, so callers
// can ask for the bounds without moving the cut-out.
std::optional<QRect> WindowEditorState::CutOutPolygonBounds() const
{
    const int count = std::clamp(thisCutOutPolygonCount, 0, int(thisCutOutPolygonX.size()));
    if (!thisCutOutPolygonDone || count < 3)
        return std::nullopt;
    const auto xs = std::span(thisCutOutPolygonX).first(std::size_t(count));
    const auto ys = std::span(thisCutOutPolygonY).first(std::size_t(count));
    // The iterators may be dereferenced because the test above leaves at least three points.
    const auto [left, right] = std::minmax_element(xs.begin(), xs.end());
    const auto [top, bottom] = std::minmax_element(ys.begin(), ys.end());
    // A QRect made from two points includes both, so right() and bottom() give back the largest
    // coordinates. The points (10,20), (50,20) and (30,60) give left 10, top 20, right 50 and
    // bottom 60, with a width() of 41.
    return QRect(QPoint(*left, *top), QPoint(*right, *bottom));
}

// Stores the bounds as the cut-out's corners. An open polygon, or one without points, leaves the
// corners as they are.
void WindowEditorState::PrepareCutOutPolygonBounds()
{
    const int count = std::clamp(thisCutOutPolygonCount, 0, int(thisCutOutPolygonX.size()));
    if (!thisCutOutPolygonDone || count < 1)
        return;
    const std::optional<QRect> bounds = CutOutPolygonBounds();
    // With one or two points there are no bounds, so the corners fall together on the first point
    // and the cut-out has no extent. Left and top keep their values here.
    if (!bounds) {
        thisCutOutX0 = thisCutOutX1 = thisCutOutPolygonX[0];
        thisCutOutY0 = thisCutOutY1 = thisCutOutPolygonY[0];
        return;
    }
    thisCutOutX0 = thisCutOutLeft = bounds->left();
    thisCutOutY0 = thisCutOutTop = bounds->top();
    thisCutOutX1 = bounds->right();
    thisCutOutY1 = bounds->bottom();
}

bool WindowEditorState::MapHasUnsavedChanges() const
{
    if (!thisWindowMap)
        return false;
    // Changed meta comments are asked for separately, so they count as unsaved even when no change
    // flag is set.
    return thisWindowMap->AnyChangeFlagSet() || thisWindowMap->ChangedMetaComments();
}

bool WindowEditorState::EditUndoMustBeEnabled() const
{
    return thisUndoDataPatch || thisUndoRoof || thisUndoTotalDataLoaded;
}

bool WindowEditorState::EditClearMustBeEnabled() const
{
    if (thisMode == kModeVorazoBridge + 2)
        return true;
    // A highlighted roof counts only while roofs or interiors are shown, so Clear is not offered
    // for one that is out of sight.
    if ((thisWindowRoofsShow || thisWindowInteriorsShow) && thisRoofHighlighted)
        return true;
    // Being shown is not enough: the map must hold a picture for that entry, else there is nothing
    // to clear.
    for (int n = 0; n < 2; ++n)
        if (thisWindowBridgeShow[n] && thisWindowMap && !thisWindowMap->Bridge[n].ImageBridge.isNull())
            return true;
    for (int n = 0; n < 2; ++n)
        if (thisWindowGirderShow[n] && thisWindowMap && !thisWindowMap->Girder[n].ImageBridge.isNull())
            return true;
    return false;
}

bool WindowEditorState::EditCopyMustBeEnabled() const
{
    // Unlike Clear, this asks only whether a bridge or girder is shown, not whether it has a
    // picture.
    return thisWindowGirderShow[0] || thisWindowGirderShow[1] || thisWindowBridgeShow[0] || thisWindowBridgeShow[1]
        || ((thisWindowRoofsShow || thisWindowInteriorsShow) && thisRoofHighlighted);
}

bool WindowEditorState::EditDefineRoofMustBeEnabled() const
{
    // A rectangle needs corners from 0 up and a real extent both ways: x0 = 5 with x1 = 5 fails,
    // x1 = 6 passes. For a polygon being closed is enough here; DefineCutOutAsRoof tests the
    // points themselves.
    const bool cutOutComplete = (thisMode == kModeRoof + 27 && thisCutOutX0 >= 0 && thisCutOutX0 < thisCutOutX1
                                    && thisCutOutY0 >= 0 && thisCutOutY0 < thisCutOutY1)
        || (thisMode == kModeRoof + 28 && thisCutOutPolygonDone);
    // The same views from which DefineCutOutAsRoof picks its target; with none of them shown it
    // would have nowhere to put the cut-out.
    const bool target = thisWindowRoofsShow || thisWindowInteriorsShow || thisWindowBridgeShow[0]
        || thisWindowBridgeShow[1] || thisWindowGirderShow[0] || thisWindowGirderShow[1];
    return cutOutComplete && target;
}
