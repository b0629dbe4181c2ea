#include "mapclass.h"

#include <cstdint>

using namespace Qt::StringLiterals;

#include "platform/userdialogs.h"

bool MapClass::ScanForNegativeValues(bool showAllClear) const
{
    bool negativeTerrain = false;
    bool negativeElevation = false;
    bool negativeBridgeTerrain = false;
    bool negativeBridgeElevation = false;

    auto anyNegative = [](const auto& values) {
        for (std::int32_t value : values)
            if (value < 0)
                return true;
        return false;
    };

    for (int i = std::min(MapMaxTile(), MapData.Size() - 1); i >= 0; --i) {
        const ElevationTileClass& tile = MapData.Data[i];
        negativeTerrain = negativeTerrain || anyNegative(tile.TerrainElements);
        if (IsVE2()) {
            // VE2 tiles carry one elevation, in entry 0; the rest is not the map's.
            negativeElevation = negativeElevation || tile.Elevations[0] < 0;
            if (const ElevationTileClass* bridge = MapBridgeData.Find(i)) {
                negativeBridgeTerrain = negativeBridgeTerrain || anyNegative(bridge->TerrainElements);
                negativeBridgeElevation = negativeBridgeElevation || bridge->Elevations[0] < 0;
            }
        }
        else {
            negativeElevation = negativeElevation || anyNegative(tile.Elevations);
        }
    }

    QString report;
    if (negativeTerrain)
        report += u"Negative terrain values found. "_s;
    if (negativeElevation)
        report += u"Negative elevation values found. "_s;
    if (negativeBridgeTerrain)
        report += u"Negative terrain values in repaired bridge data area found. "_s;
    if (negativeBridgeElevation)
        report += u"Negative elevation values in repaired bridge data area found. "_s;

    if (!report.isEmpty()) {
        Dialogs().AskUserOkay(u"Warning: "_s + report + u"You should correct this prior to use this map."_s);
        return false;
    }
    if (showAllClear)
        Dialogs().AskUserOkay(QStringLiteral("No negative values found in the map's terrain and elevation datas."));
    return true;
}

bool MapClass::ChangedMetaComments() const
{
    return metaComments_ && metaComments_->IsChanged();
}

int MapClass::GetBridgeImageCount() const
{
    return int(Bridge[0].IsDefined()) + int(Bridge[1].IsDefined());
}

// Only the first two girder entries count, as the game's girder pictures come in pairs.
int MapClass::GetGirderImageCount() const
{
    return int(Girder[0].IsDefined()) + int(Girder[1].IsDefined());
}

QString MapClass::GetBridgeStringReport() const
{
    QString text;
    if (Bridge[0].IsDefined())
        text = QStringLiteral("blown");
    if (Bridge[1].IsDefined())
        text = text.isEmpty() ? QStringLiteral("repaired") : text + u" && repaired"_s;
    if (text.isEmpty())
        text = QStringLiteral("no");
    return text + u" bridge"_s;
}

int MapClass::CalibrateCutoutTileNumber(int tile, int width) const
{
    // Integer division cuts toward zero, so a negative tile gives a negative result on purpose:
    // the data file reader keeps only results from 0 to MapMaxTile. The numbers come from files, so
    // the arithmetic is 64-bit (the smallest tile divided by -1 does not fit 32 bits).
    const std::int64_t n = tile;
    const std::int64_t row = width == 0 ? 0 : n / width;
    const std::int64_t column = width == 0 ? n : n % width;
    if (row >= MapYTiles || column >= MapXTiles)
        return -1;
    const std::int64_t placed = column + row * MapXTiles;
    return placed < INT32_MIN ? -1 : static_cast<int>(placed);
}
