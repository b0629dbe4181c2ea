#pragma once

#include "model/terrainelementlist.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <vector>

// What the map-wide terrain operations ask the terrain element table about one terrain value: whether
// it has an entry, whether that entry may be overwritten and whether it belongs to a category. Category
// names compare as the terrain table window groups them, ASCII letters without regard to case.
//
// The answers are worked out once, when the lookup is made, for every class number from the lowest to
// the highest one in use, so that a pass over millions of elements asks a small array: the table must
// not change while the lookup lives. A table whose class numbers spread too far for an array is asked
// value by value, keeping the answer for the last value (maps hold long runs of one value).
class TerrainValueLookup {
public:
    struct Answer {
        bool hasEntry = false;
        bool overwriteable = false;
        bool inCategory = false;
    };

    // `table` may be null: no value then has an entry. `category` matters only to InCategory.
    TerrainValueLookup(const TerrainElementListClass* table, QByteArrayView category = {});

    Answer Of(std::int32_t value)
    {
        if (!dense_.empty()) {
            const std::uint64_t index = std::uint64_t(std::int64_t(value) - first_);
            if (index >= dense_.size())
                return {};
            return FromBits(dense_[std::size_t(index)]);
        }
        if (!known_ || value != lastValue_) {
            lastValue_ = value;
            known_ = true;
            last_ = Look(value);
        }
        return last_;
    }

    // The answer as the table gives it, without the array or the kept answer.
    Answer Look(std::int32_t value) const;

private:
    static Answer FromBits(std::uint8_t bits)
    {
        return { (bits & kHasEntry) != 0, (bits & kOverwriteable) != 0, (bits & kInCategory) != 0 };
    }

    static constexpr std::uint8_t kHasEntry = 1;
    static constexpr std::uint8_t kOverwriteable = 2;
    static constexpr std::uint8_t kInCategory = 4;
    // The widest spread of class numbers answered from an array (one byte each).
    static constexpr std::int64_t kMostDenseValues = std::int64_t(1) << 20;

    const TerrainElementListClass* table_;
    QByteArray category_;
    std::int64_t first_ = 0;
    std::vector<std::uint8_t> dense_;
    bool known_ = false;
    std::int32_t lastValue_ = 0;
    Answer last_;
};

// Whether category names `a` and `b` name the same category.
bool SameTerrainCategory(QByteArrayView a, QByteArrayView b);
