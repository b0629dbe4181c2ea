#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class MapClass;
class TerrainElementListClass;

// One row of a translation table as the replacement run reads it.
struct TerrainTranslation {
    std::int32_t oldValue = 0;
    std::int32_t newValue = 0;
};

// The value of a cell for the replacement run: the decimal number, with an optional sign, that the text
// begins with (leading blanks skipped); 0 for a text that does not begin with one. Saturates at 32 bits.
std::int32_t TranslationCellValue(const QString& text);

// Applies the rows to every element of the map in one pass. An element changes at most once, by the first
// row whose old value equals the value it held before the run, whose old value is not protected in `table`
// and whose two values differ: chains (5 -> 7, 7 -> 9) do not carry on and swaps exchange. Rows with equal
// values do nothing. The written marks are left clear. Returns the new values of the rows that apply (old
// and new differ), in row order, for the caller to mark used in the terrain table. `table` may be null.
std::vector<std::int32_t> MapTranslateTerrain(
    MapClass& map, const TerrainElementListClass* table, std::span<const TerrainTranslation> rows);
