#pragma once

#include "operations/fills/spanfill.h"

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <cstdlib>

class ElementColorTable;
class MapClass;
class TerrainElementListClass;

// The flood fills of the fill tools. Each fills the area of places joined to the seed through edge
// neighbours (above, below, left, right, across tile edges, never diagonally and never around the map's
// sides) and changes only the values it is about: terrain or elevations of MapData. They neither draw, mark
// changes nor keep undo data; the tools do those. A seed outside the map, a map without tile data and equal
// old and new values leave the map as it is. A fill that cannot have its working memory reports it and
// writes nothing.

// Terrain: every element of the area holding `oldValue` takes `newValue`. No write protection is tested.
FillOutcome FloodFillTerrain(MapClass& map, int tile, int element, std::int32_t oldValue, std::int32_t newValue);

// Elevations, one per element: every element of the area holding `oldValue` takes `newValue`.
FillOutcome FloodFillElevation(MapClass& map, int tile, int element, std::int32_t oldValue, std::int32_t newValue);

// VE2 maps, one elevation per tile (entry 0): every tile of the area of tiles holding `oldValue` takes
// `newValue`; entries 1 to 15 stay as they are.
FillOutcome FloodFillVE2Elevation(MapClass& map, int tile, std::int32_t oldValue, std::int32_t newValue);

// The settings of the colour-based fill, as its settings window hands them over.
struct ColorFillSettings {
    QRgb oldColor = 0; // the reference colour: the clicked element's mean colour
    int redTolerance = 0;
    int greenTolerance = 0;
    int blueTolerance = 0;
    bool obeyProtection = false;
    int scanQuality = 1; // 1 (every pixel) to 5 (the four centre pixels)
};

// The data test of the colour fill: the element does not hold `newValue` already, and, when protection
// is obeyed, its terrain is not protected by `table`.
bool IsInFloodFillColorDataRange(std::int32_t value, std::int32_t newValue, bool obeyProtection,
    const TerrainElementListClass* table);
// The colour test: each channel of `colour` differs from the reference by at most its tolerance.
inline bool IsInFloodFillColorRange(QRgb colour, const ColorFillSettings& settings)
{
    return std::abs(qRed(colour) - qRed(settings.oldColor)) <= settings.redTolerance
        && std::abs(qGreen(colour) - qGreen(settings.oldColor)) <= settings.greenTolerance
        && std::abs(qBlue(colour) - qBlue(settings.oldColor)) <= settings.blueTolerance;
}

// Terrain by background colour: every element of the area whose terrain passes the data test and whose
// mean colour in `background` (ElementMeanColor at the settings' scan quality) passes the colour test
// takes `newValue`. The mean colours come from `colours`, which keeps them for the next fill on the same
// background; the form without it measures them for this fill alone.
FillOutcome FloodFillTerrainColorBased(MapClass& map, const QImage& background, const TerrainElementListClass* table,
    int tile, int element, std::int32_t newValue, const ColorFillSettings& settings, ElementColorTable& colours);
FillOutcome FloodFillTerrainColorBased(MapClass& map, const QImage& background, const TerrainElementListClass* table,
    int tile, int element, std::int32_t newValue, const ColorFillSettings& settings);
