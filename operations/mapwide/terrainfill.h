#pragma once

#include <QByteArrayView>

#include <cstdint>

class MapClass;
class PercentDraw;
class TerrainElementListClass;

// The map-wide terrain operations that walk the tiles in order and look at each element alone. They
// change only terrain values and written marks: they ask nothing, take no undo copy, mark nothing as
// changed, add nothing to `table` and draw nothing. `percent` is the rate: exactly 100 takes every
// candidate without a draw; any other value takes a candidate when its draw from `draw` is below it
// (so 0 or less takes none, above 100 all). `table` null: no value has an entry.

// Writes `value` into every element whose terrain may be overwritten (no table entry, or an entry that
// is Overwriteable). Below or above rate 100 every element draws first. Neither reads nor sets marks.
void MapFillTerrain(
    MapClass& map, const TerrainElementListClass* table, std::int32_t value, std::int32_t percent, PercentDraw& draw);

// Replaces `oldValue` by `newValue` in every element not yet written in this pass; nothing when
// `oldValue` has a protected entry. Sets the mark of each element it writes.
void MapReplaceTerrain(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    std::int32_t oldValue, std::int32_t percent, PercentDraw& draw);

// Replaces by `newValue` every element not yet written in this pass whose value has an Overwriteable
// entry of `category`. Nothing without a table holding entries. Sets the mark of each element it writes.
void MapReplaceTerrainByCategory(MapClass& map, const TerrainElementListClass* table, std::int32_t newValue,
    QByteArrayView category, std::int32_t percent, PercentDraw& draw);
