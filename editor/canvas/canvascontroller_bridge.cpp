// The Vorazo bridge data tools of the canvas: the repaired-bridge terrain of VE2 bridge tiles.
#include "editor/canvas/canvascontroller.h"
#include "editor/windoweditorstate.h"
#include "model/mapclass.h"

// Works on one element per step and ignores a drag step that stays within it. The highlight moves
// before the checks, so a step that only beeps still moves it. Tools 3, 4 and 6 need bridge data
// already on the tile; tool 2 creates it.
void CanvasController::VorazoBridgeBlock(const ClickGeometry& at, int x, int y, bool first)
{
    const int element = at.ElementAt(x, y);
    if (!first && at.pointerTile == state_.thisTileHighlighted && element == state_.thisElementHighlighted)
        return;
    state_.thisTileHighlighted = at.pointerTile;
    state_.thisElementHighlighted = element;
    MapClass& map = Map();
    // Only VE2 maps keep this data; on any other map it would be lost on saving.
    if (!map.IsVE2()) {
        host_.Beep();
        return;
    }
    const int tile = at.pointerTile;
    ElevationTileClass* bridge = map.MapBridgeData.Find(tile);

    switch (state_.thisMode - kModeVorazoBridge) {
    case 2:
        if (!bridge) {
            TakeUndoSnapshot(first);
            if (map.VorazoBridgeTileInit(tile))
                host_.MarkChanged(3);
        }
        host_.Repaint(false);
        break;
    case 3: {
        if (!ValueRuleAllows() || !bridge) {
            host_.Beep();
            return;
        }
        TakeUndoSnapshot(first);
        state_.thisCanvas1DirectDrawAction = true;
        // A reference into the bridge tile: the assignment below writes the map data itself.
        std::int32_t& present = bridge->TerrainElements[std::size_t(element)];
        if (WriteRuleAllows(present)) {
            present = state_.thisSelectedTerrain;
            const MapElementPosition place { tile, element };
            // Draws just this element instead of the whole canvas; Canvas1_MouseUp clears the
            // direct drawing flag and repaints when the gesture ends.
            host_.DrawTerrainElements(true, std::span(&place, 1));
            host_.HighlightActualTerrainInWindowTerrain(state_.thisSelectedTerrain);
            host_.MarkChanged(3);
        }
        break;
    }
    case 4: {
        if (!bridge) {
            host_.Beep();
            return;
        }
        const int value = bridge->TerrainElements[std::size_t(element)];
        // Dragging over elements that hold the value already selected leaves nothing to update; a
        // press goes through regardless.
        if (!first && value == state_.thisSelectedTerrain)
            return;
        host_.SetSelectedTerrain(value);
        host_.HighlightActualTerrainInWindowTerrain(state_.thisSelectedTerrain);
        host_.ShowSelectedValuesInWindowLayers();
        host_.Repaint(false);
        break;
    }
    case 6:
        if (!ValueRuleAllows() || !bridge) {
            host_.Beep();
            return;
        }
        TakeUndoSnapshot(first);
        // Each element is judged by the value it holds now, so one that may not be overwritten
        // keeps its value while its neighbours change.
        for (std::int32_t& present : bridge->TerrainElements)
            if (WriteRuleAllows(present))
                present = state_.thisSelectedTerrain;
        host_.HighlightActualTerrainInWindowTerrain(state_.thisSelectedTerrain);
        host_.MarkChanged(3);
        host_.Repaint(false);
        break;
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
        host_.Beep();
        break;
    default:
        break;
    }
}
