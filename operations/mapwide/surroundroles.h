#pragma once

// The roles the terrain surround gives the elements of a tile (source, target or neither), found through the
// terrain lookup value by value or through a byte table of the class numbers in use.

#include "model/mapclass.h"
#include "operations/mapwide/terraintable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace terrainsurround {

// What an element's value makes it: a source (until its mark is asked), a target, or neither.
constexpr std::uint32_t kSource = 1;
constexpr std::uint32_t kTarget = 2;

// The roles of one tile's elements, one bit per element.
struct Roles {
    std::uint32_t sources = 0; // by value alone: the marks are asked apart
    std::uint32_t targets = 0;
};

// Whether all of a tile's elements hold its first value.
inline bool OneValue(const ElevationTileClass& tile)
{
    for (std::int32_t value : tile.TerrainElements)
        if (value != tile.TerrainElements[0])
            return false;
    return true;
}

// The roles of a tile's elements through `roleOf(value)`, element by element (once for a tile of one value).
template <typename RoleOf> class RolesByValue {
public:
    explicit RolesByValue(RoleOf roleOf)
        : roleOf_(roleOf)
    {
    }

    Roles Of(const ElevationTileClass& tile)
    {
        Roles roles;
        if (OneValue(tile)) {
            const std::uint32_t role = roleOf_(tile.TerrainElements[0]);
            roles.sources = (role & kSource) != 0 ? 0xFFFFU : 0U;
            roles.targets = (role & kTarget) != 0 ? 0xFFFFU : 0U;
            return roles;
        }
        for (int e = 0; e < kElementsPerTile; ++e) {
            const std::uint32_t role = roleOf_(tile.TerrainElements[std::size_t(e)]);
            roles.sources |= (role & kSource) << e;
            roles.targets |= ((role >> 1) & 1U) << e;
        }
        return roles;
    }

private:
    RoleOf roleOf_;
};

// The roles of the values from `low` on, a byte each, made once per operation from the terrain lookup; the
// values beyond have no entry.
struct RoleTable {
    std::int64_t low = 0;
    std::size_t count = 0;
    std::vector<std::uint8_t> roles;

    std::uint32_t Of(std::int32_t value) const
    {
        const std::uint64_t index = std::uint64_t(std::int64_t(value) - low);
        return index < count ? roles[std::size_t(index)] : 0U;
    }
};

// The table for every class number the terrain table uses, or none (false) where they spread too far.
template <typename Role> bool MakeRoleTable(const TerrainElementListClass* table, RoleTable& made, Role role)
{
    if (!table || table->ListAllCount() <= 0)
        return true;
    std::int64_t low = table->At(0).ClassNumber;
    std::int64_t high = low;
    for (int place = 1; place < table->ListAllCount(); ++place) {
        low = std::min<std::int64_t>(low, table->At(place).ClassNumber);
        high = std::max<std::int64_t>(high, table->At(place).ClassNumber);
    }
    if (high - low >= (std::int64_t(1) << 20))
        return false;
    made.low = low;
    made.count = std::size_t(high - low + 1);
    made.roles.assign(made.count, 0);
    for (std::int64_t value = low; value <= high; ++value)
        made.roles[std::size_t(value - low)] = std::uint8_t(role(std::int32_t(value)));
    return true;
}

} // namespace terrainsurround
