#pragma once

#include "model/terrainelementlist.h"

#include <cstdint>

// The overwrite protection of terrain values: a value is protected when the terrain element table holds
// it (at a place below ListAllCount) in an entry that is not Overwriteable. A value the table lacks, and
// every value while no table is loaded, may be overwritten. The last answer is kept, since fills, pens and
// tree patches ask about runs of equal values.
class TerrainWriteProtection {
public:
    explicit TerrainWriteProtection(const TerrainElementListClass* table)
        : table_(table)
    {
    }

    bool Protects(std::int32_t value) const
    {
        if (!table_)
            return false;
        if (!known_ || value != lastValue_) {
            const int place = table_->GetClassNumber(value);
            lastAnswer_ = place >= 0 && place < table_->ListAllCount() && !table_->At(place).Overwriteable;
            lastValue_ = value;
            known_ = true;
        }
        return lastAnswer_;
    }

private:
    const TerrainElementListClass* table_;
    mutable bool known_ = false;
    mutable std::int32_t lastValue_ = 0;
    mutable bool lastAnswer_ = false;
};
