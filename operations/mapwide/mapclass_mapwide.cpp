// The map's own names for the map-wide terrain operations: each call gets a new random source.
#include "model/mapclass.h"
#include "operations/mapwide/percentdraw.h"
#include "operations/mapwide/terrainfill.h"
#include "operations/mapwide/terrainneighbour.h"
#include "operations/mapwide/terrainsurround.h"

// Hands this map to the free function of the same name; the leading :: is needed, as inside the
// class the plain name finds this member instead.
void MapClass::MapFillTerrain(std::int32_t value, std::int32_t percent, const TerrainElementListClass* table)
{
    // Seeded even at percent 100, where Takes() answers without drawing; below that, two calls
    // with equal arguments can pick different elements.
    PercentDraw draw = PercentDraw::System();
    ::MapFillTerrain(*this, table, value, percent, draw);
}

// Both values are plain integers, so swapping newValue and oldValue would still compile but
// replace the wrong way round.
void MapClass::MapReplaceTerrain(
    std::int32_t newValue, std::int32_t oldValue, std::int32_t percent, const TerrainElementListClass* table)
{
    PercentDraw draw = PercentDraw::System();
    ::MapReplaceTerrain(*this, table, newValue, oldValue, percent, draw);
}

void MapClass::MapReplaceTerrainByCategory(
    std::int32_t newValue, const QByteArray& category, std::int32_t percent, const TerrainElementListClass* table)
{
    PercentDraw draw = PercentDraw::System();
    ::MapReplaceTerrainByCategory(*this, table, newValue, category, percent, draw);
}

// Below 100 percent each covering source gets a draw until one succeeds: at 50, an element covered
// by three is taken with chance 1 - 0.5^3 = 87.5%.
void MapClass::MapSurroundTerrain(std::int32_t newValue, std::int32_t sourceValue, std::int32_t percent,
    std::int32_t width, const TerrainElementListClass* table)
{
    PercentDraw draw = PercentDraw::System();
    ::MapSurroundTerrain(*this, table, newValue, sourceValue, percent, width, draw);
}

void MapClass::MapSurroundTerrainByCategory(std::int32_t newValue, const QByteArray& category, std::int32_t percent,
    std::int32_t width, const TerrainElementListClass* table)
{
    PercentDraw draw = PercentDraw::System();
    ::MapSurroundTerrainByCategory(*this, table, newValue, category, percent, width, draw);
}

// The two flags are adjacent bools, so a swapped order would go unnoticed by the compiler.
void MapClass::MapReplaceTerrainByNeighbour(std::int32_t newValue, std::int32_t neighbourValue, std::int32_t percent,
    bool diagonal, bool orthogonal, const TerrainElementListClass* table)
{
    PercentDraw draw = PercentDraw::System();
    ::MapReplaceTerrainByNeighbour(*this, table, newValue, neighbourValue, percent, diagonal, orthogonal, draw);
}
