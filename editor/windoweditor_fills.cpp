// The flood fills that the fill tools of the canvas call, over the values the tools set on the state first:
// the old and the new value, and for the colour fill the reference colour, tolerances, protection switch
// and scan quality. The fills themselves are operations on the map.
#include "editor/paint/canvaspaint_editor.h"
#include "editor/windoweditor.h"
#include "operations/fills/bordering.h"
#include "operations/fills/elementmeancolor.h"
#include "operations/fills/floodfills.h"

namespace {

// The table is looked up afresh on each call from the application-wide paint sources, not from
// this window's state.
const TerrainElementListClass* TerrainTable()
{
    return ApplicationCanvasPaintSources().terrainTable;
}

// Gathers the colour tool's values by copy at the moment of the call, so the tool must have set
// them on the state beforehand. The new terrain value is not among them and travels as a separate
// argument.
ColorFillSettings ColorSettings(const WindowEditorState& state)
{
    ColorFillSettings settings;
    settings.oldColor = state.thisFloodFillOldColor;
    settings.redTolerance = state.thisFloodFillRedTolerance;
    settings.greenTolerance = state.thisFloodFillGreenTolerance;
    settings.blueTolerance = state.thisFloodFillBlueTolerance;
    settings.obeyProtection = state.thisFloodFillObeyWriteProtection;
    settings.scanQuality = state.thisFloodFillScanQuality;
    return settings;
}

// Folds the outcome into a bool: any outcome other than Done becomes false, so callers cannot tell
// one such outcome from another.
bool Done(FillOutcome outcome)
{
    return outcome == FillOutcome::Done;
}

} // namespace

// Without a map the result is true, the same as for a completed fill, so true alone does not prove
// that a tile was written.
bool WindowEditor::FloodFillTerrain_linear(int tile, int element)
{
    if (!state.HasMap())
        return true;
    return Done(FloodFillTerrain(
        *state.thisWindowMap, tile, element, state.thisFloodFillOldValue, state.thisFloodFillNewValue));
}

// White stands in when there is no map; otherwise the colour is measured on the background layer
// at the state's scan quality.
QRgb WindowEditor::GetTerrainTileMediumColor(int tile, int element)
{
    if (!state.HasMap())
        return qRgb(255, 255, 255);
    return ElementMeanColor(
        state.thisWindowLayer[0], *state.thisWindowMap, tile, element, state.thisFloodFillScanQuality);
}

bool WindowEditor::IsInFloodFillColorDataRange(int tile, int element)
{
    // These bounds must hold before the casts below: a tile or element of -1 would turn into a
    // huge index.
    if (!state.HasMap() || !state.thisWindowMap->MapData.Contains(tile) || element < 0 || element >= kElementsPerTile)
        return false;
    const std::int32_t value
        = state.thisWindowMap->MapData.Data[std::size_t(tile)].TerrainElements[std::size_t(element)];
    // The leading :: is needed because the member of the same name hides the free function.
    return ::IsInFloodFillColorDataRange(
        value, state.thisFloodFillNewValue, state.thisFloodFillObeyWriteProtection, TerrainTable());
}

// Without a map it is white that gets compared with the reference colour, whereas the data range
// test answers false outright.
bool WindowEditor::IsInFloodFillColorRange(int tile, int element)
{
    return ::IsInFloodFillColorRange(GetTerrainTileMediumColor(tile, element), ColorSettings(state));
}

bool WindowEditor::FloodFillTerrain_ColorBased_linear(int tile, int element)
{
    if (!state.HasMap())
        return true;
    return Done(FloodFillTerrainColorBased(*state.thisWindowMap, state.thisWindowLayer[0], TerrainTable(), tile,
        element, state.thisFloodFillNewValue, ColorSettings(state), state.thisFloodFillColours));
}

// No old value is passed here; the selected pen size goes in instead.
bool WindowEditor::FloodFillTerrain_Bordering_linear(int tile, int element)
{
    if (!state.HasMap())
        return true;
    return Done(FloodFillBordering(
        *state.thisWindowMap, TerrainTable(), tile, element, state.thisFloodFillNewValue, state.thisSelectedPenSize));
}

bool WindowEditor::FloodFillElevation_linear(int tile, int element)
{
    if (!state.HasMap())
        return true;
    return Done(FloodFillElevation(
        *state.thisWindowMap, tile, element, state.thisFloodFillOldValue, state.thisFloodFillNewValue));
}

// Works on whole tiles, hence no element argument.
bool WindowEditor::FloodFillVE2Elevation_linear(int tile)
{
    if (!state.HasMap())
        return true;
    return Done(FloodFillVE2Elevation(*state.thisWindowMap, tile, state.thisFloodFillOldValue, state.thisFloodFillNewValue));
}
