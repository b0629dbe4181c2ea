#include "operations/autocoding/autocoding.h"

#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "operations/fills/elementmeancolor.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The parameters as the coding uses them: weights at least 0, the hue resolution at least 1.
AutoCodingParameters Clamped(AutoCodingParameters parameters)
{
    parameters.redWeight = std::max(parameters.redWeight, 0);
    parameters.greenWeight = std::max(parameters.greenWeight, 0);
    parameters.blueWeight = std::max(parameters.blueWeight, 0);
    if (parameters.useHueModel && parameters.redWeight < 1)
        parameters.redWeight = 255;
    // A damaged setting below 1 would give a sampling step of 0.
    parameters.scanQuality = std::clamp(parameters.scanQuality, 1, 5);
    return parameters;
}

std::int32_t CodedValue(QRgb colour, const AutoCodingParameters& parameters)
{
    std::int64_t value = 0;
    if (parameters.useHueModel) {
        const double hue = std::max(QColor::fromRgb(colour).hsvHueF(), 0.0f);
        value = std::llround(hue * parameters.redWeight);
    }
    else {
        value = std::int64_t(qRed(colour)) * parameters.redWeight / 255
            + std::int64_t(qGreen(colour)) * parameters.greenWeight / 255
            + std::int64_t(qBlue(colour)) * parameters.blueWeight / 255;
    }
    if (parameters.generateNegatives)
        value = -value;
    return std::int32_t(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The values of the colours met so far in one run of the hue model, whose conversion is the costly part of
// coding an element: neighbouring elements mostly share a mean colour. Each place keeps the last colour
// that fell on it.
class HueValueCache {
public:
    explicit HueValueCache(const AutoCodingParameters& parameters)
        : parameters_(parameters)
    {
        keys_.fill(kEmpty);
    }

    std::int32_t Of(QRgb colour)
    {
        const std::uint32_t key = colour & 0xFFFFFFu;
        const std::size_t place = (key ^ (key >> 11) ^ (key >> 19)) & (kPlaces - 1);
        if (keys_[place] != key) {
            keys_[place] = key;
            values_[place] = CodedValue(colour, parameters_);
        }
        return values_[place];
    }

private:
    static constexpr std::size_t kPlaces = 4096;
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu; // no colour of 24 bits
    const AutoCodingParameters& parameters_;
    std::array<std::uint32_t, kPlaces> keys_;
    std::array<std::int32_t, kPlaces> values_ {};
};

bool IsProtected(std::int32_t value, const TerrainElementListClass* table)
{
    if (!table)
        return false;
    const int place = table->GetClassNumber(value);
    return place >= 0 && place < table->ListAllCount() && !table->At(place).Overwriteable;
}

} // namespace

std::int32_t AutoCodedValue(QRgb colour, const AutoCodingParameters& parameters)
{
    return CodedValue(colour, Clamped(parameters));
}

void AutoCodeTerrainFromBackground(MapClass& map, const QImage& background, const TerrainElementListClass* table,
    const AutoCodingParameters& given, const std::function<void(int tile)>& eachTile)
{
    if (background.isNull() || !map.MapData.Exists() || map.MapXTiles < 1)
        return;
    const AutoCodingParameters parameters = Clamped(given);
    const ElementMeanColorSampler sampler(background, map.MapWidthOfElement, parameters.scanQuality);
    HueValueCache hues(parameters);
    const int tiles = map.MapData.Size();
    for (int i = 0; i < tiles; ++i) {
        if (eachTile)
            eachTile(i);
        ElevationTileClass& tile = map.MapData.Data[std::size_t(i)];
        for (int j = 0; j < kElementsPerTile; ++j) {
            std::int32_t& terrain = tile.TerrainElements[std::size_t(j)];
            if (parameters.obeyProtection && IsProtected(terrain, table))
                continue;
            const QPoint origin = ElementPixelOrigin(map, i, j);
            const QRgb colour = sampler.At(origin.x(), origin.y());
            terrain = parameters.useHueModel ? hues.Of(colour) : CodedValue(colour, parameters);
        }
    }
}
