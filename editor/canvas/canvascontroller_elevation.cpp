// The elevation tools of the canvas. VE2 maps keep one elevation per tile and get the tile forms of the
// writing tools; every other map keeps one per element.
#include "editor/canvas/canvascontroller.h"
#include "editor/windoweditorstate.h"
#include "model/mapclass.h"
#include "operations/pens/pens.h"

void CanvasController::ElevationBlock(const ClickGeometry& at, int x, int y, bool first)
{
    MapClass& map = Map();
    const bool ve2 = map.MapType < kMapTypeVH3;
    const int tool = state_.thisMode - kModeElevation;
    // A drag step that has not left the element (on VE2 maps the tile) handled last does nothing; the pen
    // takes the whole way. The relative tools act once per step: each step raises or lowers by one.
    EnterElements(at, ve2 ? 0 : at.ElementAt(x, y), first, ve2);
    if (entered_.empty())
        return;
    const int tile = entered_.back().tile;
    const int element = entered_.back().element;
    state_.thisTileHighlighted = tile;
    state_.thisElementHighlighted = element;
    if (!map.MapData.Contains(tile))
        return;
    const int under = map.MapData.Data[std::size_t(tile)].Elevations[std::size_t(element)];
    const int selected = state_.thisSelectedElevation;
    const int pen = state_.thisSelectedPenSize;

    switch (tool) {
    case 12:
        state_.thisSelectedElevation = under;
        host_.ShowSelectedElevation(state_.thisSelectedElevation);
        host_.ShowSelectedValuesInWindowLayers();
        break;
    case 13:
        if (selected < 0)
            break;
        TakeUndoSnapshot(first);
        for (const MapElementPosition& place : entered_) {
            if (ve2)
                SetVE2ElevationPencil(map, place.tile, pen, selected);
            else
                SetElevationPencil(map, place.tile, place.element, pen, selected);
        }
        host_.MarkChanged(3);
        break;
    case 14:
        if (selected < 0)
            break;
        TakeUndoSnapshot(first);
        SetElevationBrush(map, tile, selected);
        host_.MarkChanged(3);
        break;
    case 15:
    case 16: {
        const int delta = state_.thisMode - kModeElevation == 15 ? 1 : -1;
        // Lowering stops at 0, judged by the element under the pointer alone.
        if (delta < 0 && under < 1)
            break;
        TakeUndoSnapshot(first);
        if (ve2)
            SetVE2ElevationRelative(map, tile, pen, delta);
        else
            SetElevationRelative(map, tile, element, pen, delta);
        host_.MarkChanged(3);
        break;
    }
    case 17:
        ElevationLine(first);
        break;
    case 18:
        if (selected < 0 || under == selected)
            break;
        TakeUndoSnapshot(first);
        state_.thisFloodFillOldValue = under;
        state_.thisFloodFillNewValue = selected;
        if (ve2 ? host_.FloodFillVE2Elevation_linear(tile) : host_.FloodFillElevation_linear(tile, element))
            host_.MarkChanged(3);
        else
            host_.Message(FillFailedText());
        break;
    default:
        break; // tool 11 and any other: the click only moves the highlight
    }
    host_.Repaint(false);
}

void CanvasController::ElevationLine(bool first)
{
    if (!first || state_.thisSelectedElevation < 0)
        return;
    MapClass& map = Map();
    const int tile = state_.thisTileHighlighted;
    const int element = state_.thisElementHighlighted;
    const int pen = state_.thisSelectedPenSize;
    const int value = state_.thisSelectedElevation;
    if (state_.thisDataPolygonCount < 1) {
        TakeUndoSnapshot(first);
        state_.thisDataPolygonTile[0] = tile;
        state_.thisDataPolygonElement[0] = element;
        state_.thisDataPolygonCount = 1;
        if (map.MapType == kMapTypeVE2)
            SetVE2ElevationPencil(map, tile, pen, value);
        else
            SetElevationPencil(map, tile, element, pen, value);
    }
    else {
        state_.thisDataPolygonTile[1] = tile;
        state_.thisDataPolygonElement[1] = element;
        SetElevationLine(
            map, state_.thisDataPolygonTile[0], state_.thisDataPolygonElement[0], tile, element, pen, value);
        state_.thisDataPolygonCount = 0;
    }
    host_.MarkChanged(3);
}
