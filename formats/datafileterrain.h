#pragma once

class MapClass;
class TerrainElementListClass;
struct TerrainElementSettings;

// After a data file has been read or imported, every terrain value of the open map is marked used in
// the terrain element table, and values the table lacks are added as unknown entries. Sets the map's
// TreeCount to the number of its elements whose entry is a tree. A map without tiles is left alone.
void MarkMapTerrainValuesUsed(MapClass& map, TerrainElementListClass& table, const TerrainElementSettings& settings);
