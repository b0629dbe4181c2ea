// The map's own names for the map-wide elevation operations.
#include "model/mapclass.h"
#include "operations/elevation/elevationoperations.h"
#include "operations/elevation/elevationsurround.h"

// The leading :: selects the free function; the plain name would find this member, which takes no
// map, and the call would not compile. Bounds and mode fill one braced argument by position: low,
// high, mode.
void MapClass::MapFillElevation(
    std::int32_t value, std::int32_t lowBound, std::int32_t highBound, std::int32_t selectMode)
{
    ::MapFillElevation(*this, value, { lowBound, highBound, selectMode });
}

void MapClass::MapAddElevation(std::int32_t delta, std::int32_t lowBound, std::int32_t highBound, std::int32_t selectMode)
{
    ::MapAddElevation(*this, delta, { lowBound, highBound, selectMode });
}

void MapClass::MapMultiplyElevation(double factor, std::int32_t lowBound, std::int32_t highBound, std::int32_t selectMode)
{
    ::MapMultiplyElevation(*this, factor, { lowBound, highBound, selectMode });
}

// No bounds or mode here: the old range comes first, then the new one.
void MapClass::MapRecalcRangeElevation(
    std::int32_t oldLow, std::int32_t oldHigh, std::int32_t newLow, std::int32_t newHigh)
{
    ::MapRecalcRangeElevation(*this, oldLow, oldHigh, newLow, newHigh);
}

std::int32_t MapClass::GetLowestElevation() const
{
    // *this is const here, so the free function must accept a const map.
    return ::GetLowestElevation(*this);
}

std::int32_t MapClass::GetHighestElevation() const
{
    return ::GetHighestElevation(*this);
}

// The braced limits sit between the border's value and its size and slope.
void MapClass::MapSurroundElevation(std::int32_t borderValue, std::int32_t lowBound, std::int32_t highBound,
    std::int32_t selectMode, std::int32_t borderSize, std::int32_t borderSlope)
{
    ::MapSurroundElevation(*this, borderValue, { lowBound, highBound, selectMode }, borderSize, borderSlope);
}
