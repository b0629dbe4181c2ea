// The editor window's roof pictures: a cut-out made into a roof, a bridge or a girder picture, every roof
// picture cut anew or fitted to its width at once, and the composites of the roof pictures over the
// background.
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "operations/roofs/roofcomposites.h"
#include "operations/roofs/roofcutouts.h"
#include "platform/userdialogs.h"

#include <algorithm>

namespace {

// In the polygon mode, a closed polygon's bounds as its drawing sets them, whether or not it has been drawn
// since; the cut-out itself is left as it is.
RoofCutOut CutOutOf(const WindowEditorState& s)
{
    // The two spans start empty and are set below, once the point count is known to fit the
    // arrays.
    RoofCutOut cutOut { s.thisCutOutX0, s.thisCutOutY0, s.thisCutOutX1, s.thisCutOutY1, s.thisCutOutLeft,
        s.thisCutOutTop, {}, {} };
    if (s.thisMode == kModeRoof + 28)
        if (const std::optional<QRect> bounds = s.CutOutPolygonBounds()) {
            // left and top take the same values as x0 and y0, so the position of the picture
            // agrees with the corner it is cut from.
            cutOut.x0 = cutOut.left = bounds->left();
            cutOut.y0 = cutOut.top = bounds->top();
            cutOut.x1 = bounds->right();
            cutOut.y1 = bounds->bottom();
        }
    // A negative count becomes 0 and one beyond the array becomes its size, since first(count)
    // must not reach past the end. The spans look into the state's own arrays and copy nothing, so
    // the cut-out may not outlive the state and should be used before the points change.
    const auto count = std::size_t(std::clamp(s.thisCutOutPolygonCount, 0, int(s.thisCutOutPolygonX.size())));
    cutOut.polygonX = std::span(s.thisCutOutPolygonX).first(count);
    cutOut.polygonY = std::span(s.thisCutOutPolygonY).first(count);
    return cutOut;
}

// The second half of a message: the callers put the name of the picture in front. It may say that
// the former picture was kept because they return before assigning the composite.
QString CompositeMemoryMessage(const QImage& background)
{
    return QStringLiteral("not enough memory to create a picture of %1 x %2 pixels, the former picture was kept.")
        .arg(background.width())
        .arg(background.height());
}

} // namespace

// ---------------------------------------------------------------- Define as Roof

void WindowEditor::DefineCutOutAsRoof()
{
    MapClass* map = state.thisWindowMap.get();
    if (!map)
        return;
    WindowEditorState& s = state;
    // What is shown decides what the cut-out becomes: a bridge first, then a girder, then a roof.
    // With roofs and a bridge both shown, the cut-out goes to the bridge.
    if (s.thisWindowBridgeShow[0] || s.thisWindowBridgeShow[1]) {
        DefineCutOutAsBridgeOrGirder(false);
        return;
    }
    if (s.thisWindowGirderShow[0] || s.thisWindowGirderShow[1]) {
        DefineCutOutAsBridgeOrGirder(true);
        return;
    }
    if (!s.thisWindowRoofsShow && !s.thisWindowInteriorsShow)
        return;
    const RoofCutOut cutOut = CutOutOf(s);
    bool polygon = false;
    // On a VE2 map the polygon mode takes this branch too, with `polygon` left false, so the
    // bounds that CutOutOf worked out are used as a plain rectangle.
    if (s.thisMode == kModeRoof + 27 || (s.thisMode == kModeRoof + 28 && map->IsVE2())) {
        // VE2 roofs are rectangles only: a polygon gives the rectangle around it.
        if (!cutOut.IsRectangle())
            return;
    }
    else if (s.thisMode == kModeRoof + 28) {
        // On the other maps the outline itself is kept, so it needs three points or more, must be
        // closed and must span a rectangle. Two points, or three on one vertical line, enclose no
        // area.
        if (s.thisCutOutPolygonCount < 3 || !s.thisCutOutPolygonDone || !cutOut.IsRectangle())
            return;
        polygon = true;
    }
    else {
        return;
    }

    // The mode and the cut-out are tested before this call, so a refused cut-out adds no entry to
    // the list. The new roof is then picked up through RoofPointer.
    map->AddRoof();
    RoofCoordinatesClass* roof = map->RoofPointer;
    if (!roof)
        return;
    FillRoofFromCutOut(
        *roof, cutOut, polygon, s.thisWindowLayer[0], s.thisWindowInteriorBackPicture, settings_.gInternalColorDepth);
    // The roof was filled through a bare pointer, so the list is touched by hand, as after the
    // other changes to roofs in place.
    map->Roof.Touch();
    s.thisRoofHighlighted = roof;
    // For painting the interior over the exterior elsewhere and pasting it back.
    if (!roof->ExteriorPic.isNull())
        PutOnClipboard(roof->ExteriorPic);
    // Comes after the filling, which still reads the polygon's points out of the state through the
    // spans.
    FinishCutOutDefinition();
    // New and refitted roofs are marked with 7, bridges and girders with 2.
    MarkChanged(7);
}

// Needs a loaded map, as the pointer is dereferenced without a test; DefineCutOutAsRoof has made
// that test before it calls.
void WindowEditor::DefineCutOutAsBridgeOrGirder(bool girder)
{
    MapClass& map = *state.thisWindowMap;
    WindowEditorState& s = state;
    // Bridge and girder pictures are cut by rectangle only.
    const RoofCutOut cutOut = CutOutOf(s);
    if (s.thisMode != kModeRoof + 27 || !cutOut.IsRectangle())
        return;
    const auto& shown = girder ? s.thisWindowGirderShow : s.thisWindowBridgeShow;
    // The two entries are two conditions of one bridge or girder: index 0 is the blown one, index
    // 1 the repaired or undamaged one. That is why the count below becomes 1 whichever of them is
    // defined.
    BridgeCoordinatesClass* pair[2]
        = { girder ? &map.Girder[0] : &map.Bridge[0], girder ? &map.Girder[1] : &map.Bridge[1] };
    // When both are shown, the blown one is the target.
    const int target = shown[0] ? 0 : 1;
    const QString name
        = target == 0 ? QStringLiteral("blown") : (girder ? QStringLiteral("undamaged") : QStringLiteral("repaired"));
    const QString kind = girder ? QStringLiteral("girder") : QStringLiteral("bridge");
    BridgeCoordinatesClass& entry = *pair[target];
    // Asked before anything is changed, so a "no" leaves the picture, the count and the cut-out as
    // they were.
    if (entry.IsDefined()
        && !Dialogs().AskUser(
            QStringLiteral("Are you sure to overwrite already existing %1 %2 graphics?").arg(name, kind)))
        return;
    (girder ? map.GirderCount : map.BridgeCount) = 1;
    const QImage& background = s.thisWindowLayer[0];
    FillBridgeFromCutOut(entry, cutOut, background, settings_.gInternalColorDepth);
    // The second entry is offered only while it is still undefined, so this copy never overwrites
    // a picture. The blown picture goes on the clipboard whichever way the question is answered;
    // defining the other entry puts nothing there.
    if (target == 0 && !pair[1]->IsDefined()) {
        if (Dialogs().AskUser(QStringLiteral("Do you whish to use the same coordinates of 'blown %1' area for the "
                                             "'%2 %1' area ?")
                                  .arg(kind, girder ? QStringLiteral("undamaged") : QStringLiteral("repaired"))))
            FillBridgeFromCutOut(*pair[1], cutOut, background, settings_.gInternalColorDepth);
        if (!entry.ImageBridge.isNull())
            PutOnClipboard(entry.ImageBridge);
    }
    FinishCutOutDefinition();
    if (services.bridgeInspectorVisible())
        services.showBridgeInspector(false);
    MarkChanged(2);
}

// The common end of defining and of refitting. The cut-out is emptied first, so that the readout
// and the controls that follow are set from the empty state and no longer from the area just used.
void WindowEditor::FinishCutOutDefinition()
{
    state.DefineCutOutAsEmpty();
    if (state.thisCoordinatesOn) {
        CoordinatesReadout readout;
        readout.cutOutVisible = false;
        services.showCoordinatesReadout(readout);
    }
    AdjustControlsOnThisWindow(true, false, false);
}

// ---------------------------------------------------------------- every roof at once

void WindowEditor::UpdateAllRoofsToBGMGraphics(bool exterior, bool interior)
{
    MapClass* map = state.thisWindowMap.get();
    if (!map || !map->Roof.First() || map->RoofCount <= 0)
        return;
    // At least one wanted side must have its source picture, else nothing is cut, emptied or
    // marked as changed. With both sides wanted and only the background loaded, the loop still
    // runs and cuts the exteriors alone.
    if (!(exterior && !state.thisWindowLayer[0].isNull())
        && !(interior && !state.thisWindowInteriorBackPicture.isNull()))
        return;
    // clearCutOut is false here, so the finishing work is done once after the loop instead of once
    // for each roof.
    for (RoofCoordinatesClass* roof = map->Roof.First(); roof; roof = roof->Successor)
        UpdateThisRoofToBGMGraphics(roof, exterior, interior, false, settings_.gInternalColorDepth);
    FinishAllRoofsUpdate();
}

// Recuts one roof from the pictures that are loaded. With clearCutOut false the cut-out stays and
// the map is not marked as changed: both are then left to the caller.
void WindowEditor::UpdateThisRoofToBGMGraphics(
    RoofCoordinatesClass* roof, bool exterior, bool interior, bool clearCutOut, int depth)
{
    MapClass* map = state.thisWindowMap.get();
    if (!roof || !map)
        return;
    const QImage& background = state.thisWindowLayer[0];
    const QImage& interiorBack = state.thisWindowInteriorBackPicture;
    exterior = exterior && !background.isNull();
    interior = interior && !interiorBack.isNull();
    if (!exterior && !interior)
        return;
    // A null pointer tells the cutter to leave that side out.
    RecutRoofPictures(*roof, exterior ? &background : nullptr, interior ? &interiorBack : nullptr, map->MapType, depth);
    map->Roof.Touch();
    if (clearCutOut)
        FinishAllRoofsUpdate();
}

void WindowEditor::UpdateAllRoofsToPolygon()
{
    MapClass* map = state.thisWindowMap.get();
    if (!map || !map->Roof.First() || map->RoofCount <= 0)
        return;
    // The undo records date from before the pictures are refitted and would no longer match them.
    // They are dropped only after the test for roofs, so a call on a map without any keeps them.
    state.EraseAllUndoProperties();
    for (RoofCoordinatesClass* roof = map->Roof.First(); roof; roof = roof->Successor) {
        roof->AdjustExteriorPicToVertices(settings_.gInternalColorDepth);
        roof->AdjustInteriorPicToVertices(settings_.gInternalColorDepth);
    }
    FinishAllRoofsUpdate();
}

// `black` matters only together with to8Byte; the fitting to the visible width does not use it.
void WindowEditor::UpdateAllRoofsToRectangle(bool to8Byte, bool black)
{
    MapClass* map = state.thisWindowMap.get();
    if (!map || !map->Roof.First() || map->RoofCount <= 0)
        return;
    state.EraseAllUndoProperties();
    for (RoofCoordinatesClass* roof = map->Roof.First(); roof; roof = roof->Successor) {
        if (to8Byte)
            roof->AdjustExAndInPicTo8ByteRect(black, settings_.gInternalColorDepth);
        else
            roof->AdjustExAndInPicToVisibleWidth(settings_.gInternalColorDepth);
    }
    FinishAllRoofsUpdate();
}

// Dereferences the map without a test, so it may be called only after the caller has found one.
void WindowEditor::FinishAllRoofsUpdate()
{
    state.thisWindowMap->Roof.Touch();
    FinishCutOutDefinition();
    MarkChanged(7);
}

// ---------------------------------------------------------------- composites

bool WindowEditor::CreateInteriorBackFromBackgroundAndRoofs(bool overWhite)
{
    const QImage& background = state.thisWindowLayer[0];
    if (background.isNull())
        return false;
    // Without a map an empty list takes its place, and the composite is made with no roofs. Both
    // choices are existing objects, so `roofs` refers to the map's list and copies nothing.
    static const RoofListClass noRoofs;
    const RoofListClass& roofs = state.thisWindowMap ? state.thisWindowMap->Roof : noRoofs;
    QImage composite = ComposeRoofsOverBackground(background, roofs, true, overWhite);
    // An empty result is taken as a lack of memory. Leaving here, before the assignments, is what
    // keeps the former picture.
    if (composite.isNull()) {
        TellUser(QStringLiteral("Interior background picture: ") + CompositeMemoryMessage(background));
        return false;
    }
    // The variant over white has its own picture; the interior background, its name and its menu
    // item stay as they are.
    if (overWhite) {
        state.thisWindowInteriorWhitePicture = std::move(composite);
        return true;
    }
    state.thisWindowInteriorBackPicture = std::move(composite);
    // The picture was composed here, so the name that belonged to the former one no longer
    // applies.
    state.thisWindowInteriorBackPictName.clear();
    LayerMenuItemEnable(1, true);
    return true;
}

// Over white or not, the result goes to thisWindowInteriorWhitePicture, the place that the
// interior composite over white uses too, so the later of them replaces the earlier. The interior
// background and the layer menu are not touched.
bool WindowEditor::CreateExteriorBackFromBackgroundAndRoofs(bool overWhite)
{
    const QImage& background = state.thisWindowLayer[0];
    if (background.isNull())
        return false;
    static const RoofListClass noRoofs;
    const RoofListClass& roofs = state.thisWindowMap ? state.thisWindowMap->Roof : noRoofs;
    QImage composite = ComposeRoofsOverBackground(background, roofs, false, overWhite);
    if (composite.isNull()) {
        TellUser(QStringLiteral("Exterior background picture: ") + CompositeMemoryMessage(background));
        return false;
    }
    state.thisWindowInteriorWhitePicture = std::move(composite);
    return true;
}
