#pragma once

// The terrain table of the map-wide tests, over the picture maps of the fill tests: values 0 to 9 with
// 5 protected; categories "Grass" (0 to 2), "Road" (3, 4), "Wall" (5, protected), "Water" (6 to 9).
// 77 ('U') has no entry.

#include "operations/fills/fillfixtures.h"

#include <random>

namespace mapwidetest {

using filltest::MapOf;
using filltest::PictureOf;
using filltest::Terrain;

inline TerrainElementListClass Table()
{
    TerrainElementListClass table;
    for (int number = 0; number < 10; ++number) {
        TerrainElementClass entry;
        entry.ClassNumber = number;
        entry.Name = "Terrain " + QByteArray::number(number);
        entry.Overwriteable = number != 5;
        entry.Category = number <= 2 ? "Grass" : number <= 4 ? "Road" : number == 5 ? "Wall" : "Water";
        table.AppendRegular(entry);
    }
    return table;
}

inline bool& Mark(MapClass& map, int x, int y)
{
    const MapElementPosition place = map.ElementPosition(x, y);
    return map.MapData.Data[std::size_t(place.tile)].NewlyWritten[std::size_t(place.element)];
}

inline int CountMarks(const MapClass& map)
{
    int count = 0;
    for (const ElevationTileClass& tile : map.MapData.Data)
        for (bool mark : tile.NewlyWritten)
            count += mark ? 1 : 0;
    return count;
}

// A map of tilesAcross x tilesDown tiles with values drawn from `values` ('0'..'9', 'U'), and about one
// element in `markEvery` marked (none for 0).
inline MapClass RandomMap(std::mt19937& random, int tilesAcross, int tilesDown, const std::string& values, int markEvery)
{
    std::vector<std::string> rows(std::size_t(tilesDown * 4), std::string(std::size_t(tilesAcross * 4), '0'));
    std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
    for (std::string& row : rows)
        for (char& c : row)
            c = values[pick(random)];
    MapClass map = MapOf(rows);
    if (markEvery > 0) {
        std::uniform_int_distribution<int> mark(0, markEvery - 1);
        for (ElevationTileClass& tile : map.MapData.Data)
            for (bool& m : tile.NewlyWritten)
                m = mark(random) == 0;
    }
    return map;
}

inline bool SameTilesAndMarks(const MapClass& a, const MapClass& b)
{
    for (std::size_t t = 0; t < a.MapData.Data.size(); ++t)
        if (!a.MapData.Data[t].HasSameValues(b.MapData.Data[t])
            || a.MapData.Data[t].NewlyWritten != b.MapData.Data[t].NewlyWritten)
            return false;
    return true;
}

} // namespace mapwidetest
