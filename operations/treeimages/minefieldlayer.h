#pragma once

#include <QImage>
#include <QRgb>

class MapClass;
class TerrainElementListClass;

// The minefield layer: a picture of width x height, transparent everywhere but a filled circle of
// `diameter` pixels in `colour` at the centre of every tile that holds an element whose terrain element
// is explosive, the tile centres of the map scaled to the picture. The circle of a tile at centre (x, y)
// covers the square from (x - diameter / 2, y - diameter / 2), diameter across. A mark colour of pure
// white draws nothing, as the white of such a picture is left out. Null without a map of at least one
// tile, or when the picture cannot be had; without a table no tile is marked.
QImage CreateMinefieldLayer(const MapClass* map, const TerrainElementListClass* table, int width, int height,
    int diameter, QRgb colour);
