#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class TerrainElementListClass;

// The questions of the map-wide commands, worded from their arguments alone. A value is named by the
// regular entry (one read from the elements file) that carries it as its class number: " = " and the
// entry's name; a value without such an entry is named by its digits alone. `table` may be null.

// " = <name>" for the regular entry carrying `value`, else empty.
QString TerrainNameSuffix(const TerrainElementListClass* table, std::int32_t value);

// Lowest bound at or below this, or a terrain source value at or below it: no value given.
inline constexpr std::int32_t kValueNotGiven = -2147483647;
inline constexpr std::int32_t kUpperBoundNotGiven = 2147483647;

QString NeighbouringTerrainQuestion(
    const TerrainElementListClass* table, std::int32_t newValue, std::int32_t neighbourValue, std::int32_t percent);
// By category when `category` is not empty (with the warning when the new value's regular entry belongs
// to that category), else by source value, else over the entire map.
QString BorderingTerrainQuestion(const TerrainElementListClass* table, std::int32_t newValue,
    std::int32_t sourceValue, const QByteArray& category, std::int32_t percent);
QString BorderElevationQuestion(std::int32_t value, std::int32_t lowest, std::int32_t highest, std::int32_t mode);
QString RecalcElevationRangeQuestion();
