#include "operations/autocoding/autocoding.h"

#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "operations/fills/elementrowcolors.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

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

// QColor's HSV hue of a colour as a fraction of the circle, -1 for a grey, worked out the way QColor does
// (from 16-bit channels, in single precision, the hue kept in hundredths of a degree) without building one.
float HsvHueFraction(QRgb colour)
{
    const float red = float(qRed(colour) * 257) / 65535.0f;
    const float green = float(qGreen(colour) * 257) / 65535.0f;
    const float blue = float(qBlue(colour) * 257) / 65535.0f;
    const float max = std::max(std::max(red, green), blue);
    const float min = std::min(std::min(red, green), blue);
    const float delta = max - min;
    if (qFuzzyIsNull(delta))
        return -1.0f;
    float hue = 0;
    if (qFuzzyCompare(red, max))
        hue = (green - blue) / delta;
    else if (qFuzzyCompare(green, max))
        hue = 2.0f + (blue - red) / delta;
    else
        hue = 4.0f + (red - green) / delta;
    hue *= 60.0f;
    if (hue < 0.0f)
        hue += 360.0f;
    return float(std::uint16_t(qRound(hue * 100.0f))) / 36000.0f;
}

std::int32_t CodedValue(QRgb colour, const AutoCodingParameters& parameters)
{
    std::int64_t value = 0;
    if (parameters.useHueModel) {
        const double hue = std::max(HsvHueFraction(colour), 0.0f);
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

// The values of the colours met so far in one run of the hue model, whose conversion costs several times a
// look-up: neighbouring elements mostly share a mean colour. Each place keeps the last colour
// that fell on it.
class HueValueCache {
public:
    explicit HueValueCache(const AutoCodingParameters& parameters)
        : parameters_(parameters)
    {
        places_.fill({ kEmpty, 0 });
    }

    std::int32_t Of(int red, int green, int blue)
    {
        const std::uint32_t key = std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | std::uint32_t(blue);
        Place& place = places_[(key * 0x9E3779B1u) >> (32 - kPlaceBits)];
        if (place.key != key) {
            place.key = key;
            place.value = CodedValue(qRgb(red, green, blue), parameters_);
        }
        return place.value;
    }

private:
    struct Place {
        std::uint32_t key;
        std::int32_t value;
    };
    static constexpr int kPlaceBits = 12;
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu; // no colour of 24 bits
    const AutoCodingParameters& parameters_;
    std::array<Place, std::size_t(1) << kPlaceBits> places_;
};

bool IsProtected(std::int32_t value, const TerrainElementListClass* table)
{
    if (!table)
        return false;
    const int place = table->GetClassNumber(value);
    return place >= 0 && place < table->ListAllCount() && !table->At(place).Overwriteable;
}

// The RGB model as three tables of 256 values, one per channel, negated with generateNegatives.
class RgbValues {
public:
    explicit RgbValues(const AutoCodingParameters& parameters)
    {
        const std::int64_t sign = parameters.generateNegatives ? -1 : 1;
        for (std::int64_t c = 0; c < 256; ++c) {
            red_[std::size_t(c)] = sign * (c * parameters.redWeight / 255);
            green_[std::size_t(c)] = sign * (c * parameters.greenWeight / 255);
            blue_[std::size_t(c)] = sign * (c * parameters.blueWeight / 255);
        }
    }

    std::int32_t Of(int red, int green, int blue) const
    {
        const std::int64_t value = red_[std::size_t(red)] + green_[std::size_t(green)] + blue_[std::size_t(blue)];
        return std::int32_t(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    }

private:
    std::array<std::int64_t, 256> red_ {};
    std::array<std::int64_t, 256> green_ {};
    std::array<std::int64_t, 256> blue_ {};
};

// RgbValues for weights whose three values add up within 32 bits whatever the colour, as they mostly do:
// the sum needs no clamping. On the largest map the clamp costs a tenth of a coding that samples every fifth
// pixel, enough to take it past twice the time of reading those pixels, so the weights that fit go without it.
class NarrowRgbValues {
public:
    static bool Fits(const AutoCodingParameters& parameters)
    {
        return std::int64_t(parameters.redWeight) + parameters.greenWeight + parameters.blueWeight <= INT32_MAX;
    }

    explicit NarrowRgbValues(const AutoCodingParameters& parameters)
    {
        const RgbValues wide(parameters);
        for (int c = 0; c < 256; ++c) {
            red_[std::size_t(c)] = wide.Of(c, 0, 0);
            green_[std::size_t(c)] = wide.Of(0, c, 0);
            blue_[std::size_t(c)] = wide.Of(0, 0, c);
        }
    }

    std::int32_t Of(int red, int green, int blue) const
    {
        return red_[std::size_t(red)] + green_[std::size_t(green)] + blue_[std::size_t(blue)];
    }

private:
    std::array<std::int32_t, 256> red_ {};
    std::array<std::int32_t, 256> green_ {};
    std::array<std::int32_t, 256> blue_ {};
};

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
    const int tiles = map.MapData.Size();
    const int xTiles = map.MapXTiles;
    const int columns = xTiles * kElementsPerTileSide;
    ElementRowColors colours;
    colours.Use(background, map.MapWidthOfElement, map.MapHeightOfElement, columns, parameters.scanQuality);
    std::vector<QRgb> rowColours(static_cast<std::size_t>(columns));
    HueValueCache hues(parameters);
    const RgbValues rgb(parameters);
    const NarrowRgbValues narrowRgb(parameters);
    const bool narrow = NarrowRgbValues::Fits(parameters);
    std::vector<std::int32_t> values(std::size_t(columns) * kElementsPerTileSide);
    for (int rowStart = 0; rowStart < tiles; rowStart += xTiles) {
        const int rowTiles = std::min(xTiles, tiles - rowStart);
        const int rowColumns = rowTiles * kElementsPerTileSide;
        const int tileRow = rowStart / xTiles;
        for (int r = 0; r < kElementsPerTileSide; ++r) {
            std::int32_t* rowValues = values.data() + std::size_t(r) * std::size_t(columns);
            colours.Measure(tileRow * kElementsPerTileSide + r, rowColours.data());
            const auto code = [&](auto& value) {
                for (int c = 0; c < rowColumns; ++c) {
                    const QRgb colour = rowColours[std::size_t(c)];
                    rowValues[c] = value.Of(qRed(colour), qGreen(colour), qBlue(colour));
                }
            };
            if (parameters.useHueModel)
                code(hues);
            else if (narrow)
                code(narrowRgb);
            else
                code(rgb);
        }
        for (int t = 0; t < rowTiles; ++t) {
            const int i = rowStart + t;
            if (eachTile)
                eachTile(i);
            ElevationTileClass& tile = map.MapData.Data[std::size_t(i)];
            if (!parameters.obeyProtection) {
                for (int r = 0; r < kElementsPerTileSide; ++r)
                    std::copy_n(
                        values.data() + std::size_t(r) * std::size_t(columns) + std::size_t(t) * kElementsPerTileSide,
                        kElementsPerTileSide, tile.TerrainElements.data() + std::size_t(r) * kElementsPerTileSide);
                continue;
            }
            for (int j = 0; j < kElementsPerTile; ++j) {
                std::int32_t& terrain = tile.TerrainElements[std::size_t(j)];
                if (IsProtected(terrain, table))
                    continue;
                terrain = values[std::size_t(ElementRowInTile(j)) * std::size_t(columns)
                    + std::size_t(t * kElementsPerTileSide + ElementColumnInTile(j))];
            }
        }
    }
}
