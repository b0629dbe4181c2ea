#pragma once

#include "model/terrainelementlist.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// What the map-wide terrain operations ask the terrain element table about one terrain value: whether
// it has an entry, whether that entry may be overwritten and whether it belongs to a category. Category
// names compare as the terrain table window groups them, ASCII letters without regard to case. The
// answer for the last value is kept: maps hold long runs of one value.
class TerrainValueLookup {
public:
    struct Answer {
        bool hasEntry = false;
        bool overwriteable = false;
        bool inCategory = false;
    };

    // `table` may be null: no value then has an entry. `category` matters only to InCategory.
    TerrainValueLookup(const TerrainElementListClass* table, QByteArrayView category = {});

    const Answer& Of(std::int32_t value)
    {
        if (!known_ || value != lastValue_) {
            lastValue_ = value;
            known_ = true;
            last_ = Look(value);
        }
        return last_;
    }

private:
    Answer Look(std::int32_t value) const;

    const TerrainElementListClass* table_;
    QByteArray category_;
    bool known_ = false;
    std::int32_t lastValue_ = 0;
    Answer last_;
};

// Whether category names `a` and `b` name the same category.
bool SameTerrainCategory(QByteArrayView a, QByteArrayView b);
