/*
 * Applies the editor's terrain and elevation tools to the open map. The methods pass the selected
 * pen size, terrain or elevation from the editor state to free functions of the same names, which
 * do the work on the map, and they do nothing without a map. SetTerrainPencil also draws what it
 * changed; the others leave drawing to their callers.
 */
#include "editor/paint/canvaspaint_editor.h"
#include "editor/paint/drawtiles.h"
#include "editor/windoweditor.h"
#include "operations/pens/pens.h"

#include <vector>

// Either surface may be null. With both null the map is still changed, but nothing is drawn.
void WindowEditor::SetTerrainPencil(DrawingSurface* g, int tile, int element, DrawingSurface* backBuffer)
{
    MapClass* map = state.thisWindowMap.get();
    if (!map)
        return;
    const CanvasPaintSources& sources = ApplicationCanvasPaintSources();
    // The whole footprint is written before any of it is drawn, so that no element shows a border toward a
    // neighbour that the same stroke is about to paint over.
    std::vector<MapElementPosition> written;
    ::SetTerrainPencil(*map, sources.terrainTable, tile, element, state.thisSelectedPenSize, state.thisSelectedTerrain,
        [&](int t, int e) {
            // Collects the places the pencil reports, so the drawing below covers those and no
            // others.
            written.push_back({ t, e });
        });
    if (written.empty() || (!g && !backBuffer))
        return;
    const CanvasPaint::Input input { state, Settings(), sources, {} };
    const TileDrawing tiles(
        state, Settings(), sources.terrainTable, EditorCanvasPaint(*this).PatternsFor(input, map->MapWidthOfElement));
    const TileSource data(map->MapData);
    // One surface is enough to get here, so the other can reach DrawSingleTerrainElement as null.
    for (DrawingSurface* surface : { g, backBuffer })
        for (const MapElementPosition& place : written)
            tiles.DrawSingleTerrainElement(surface, data, place.tile, place.element, state.thisSelectedTerrain);
}

void WindowEditor::SetTerrainLine(int tile0, int element0, int tile1, int element1)
{
    // The :: is needed here and below: an unqualified name would find the member itself, not the
    // free function.
    if (MapClass* map = state.thisWindowMap.get())
        ::SetTerrainLine(*map, ApplicationCanvasPaintSources().terrainTable, tile0, element0, tile1, element1,
            state.thisSelectedPenSize, state.thisSelectedTerrain);
}

void WindowEditor::SetElevationPencil(int tile, int element)
{
    if (MapClass* map = state.thisWindowMap.get())
        ::SetElevationPencil(*map, tile, element, state.thisSelectedPenSize, state.thisSelectedElevation);
}

// VE2 elevation is addressed by tile alone, so there is no element to pass.
void WindowEditor::SetVE2ElevationPencil(int tile)
{
    if (MapClass* map = state.thisWindowMap.get())
        ::SetVE2ElevationPencil(*map, tile, state.thisSelectedPenSize, state.thisSelectedElevation);
}

void WindowEditor::SetElevationLine(int tile0, int element0, int tile1, int element1)
{
    if (MapClass* map = state.thisWindowMap.get())
        ::SetElevationLine(
            *map, tile0, element0, tile1, element1, state.thisSelectedPenSize, state.thisSelectedElevation);
}

// Works from delta and the pen size; the selected elevation plays no part.
void WindowEditor::SetElevationRelative(int tile, int element, int delta)
{
    if (MapClass* map = state.thisWindowMap.get())
        ::SetElevationRelative(*map, tile, element, state.thisSelectedPenSize, delta);
}

void WindowEditor::SetVE2ElevationRelative(int tile, int delta)
{
    if (MapClass* map = state.thisWindowMap.get())
        ::SetVE2ElevationRelative(*map, tile, state.thisSelectedPenSize, delta);
}

// Unlike the elevation pencil, the brush takes neither an element nor the selected pen size.
void WindowEditor::SetElevationBrush(int tile)
{
    if (MapClass* map = state.thisWindowMap.get())
        ::SetElevationBrush(*map, tile, state.thisSelectedElevation);
}
