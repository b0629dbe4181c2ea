/*
 * Keeps the width, height and percentage fields of a scaling consistent with the map's
 * proportions, and packs them with the chosen layers into one call. Fields go in and come back as
 * text, so each function reads them anew and holds no state. One function starts from a typed
 * size, the other from a typed percentage.
 */
#include "windows/dataactions/graphicactionsrules.h"

#include "windows/dataactions/fieldreadings.h"

#include <cmath>
#include <limits>

namespace {

// The whole part of `product` divided by 100 in whole numbers, kept within 32 bits.
std::int32_t PercentOf(double product)
{
    // The fraction goes before the division, which then truncates as well: 16650.7 becomes 16650
    // and then 166. The limit lies just below the 64-bit maximum of about 9.22e18, so the cast
    // stays defined.
    const double whole = std::trunc(product);
    constexpr double kLimit = 9.0e18;
    if (std::isnan(whole))
        return 0;
    if (whole >= kLimit || whole <= -kLimit)
        return FractionDropped(whole / 100);
    return Saturated(std::int64_t(whole) / 100);
}

} // namespace

ScalingFields CheckScalingFactor(const ScalingFields& fields, std::int64_t mapWidth, std::int64_t mapHeight)
{
    // Both sizes serve as divisors below; without a positive size the fields come back unchanged.
    if (mapWidth <= 0 || mapHeight <= 0)
        return fields;
    ScalingFields result = fields;
    const double width = PlainReading(fields.width);
    const double height = PlainReading(fields.height);
    if (width > 0)
        result.height = QString::number(Rounded(width * double(mapHeight) / double(mapWidth)));
    else if (height > 0)
        result.width = QString::number(Rounded(height * double(mapWidth) / double(mapHeight)));
    // Reads the width from the result, so a width just derived from the height counts too. On a
    // 640 × 480 map a height of 240 gives width 320 and factor 50.
    result.factor = QString::number(Rounded(PlainReading(result.width) * 100.0 / double(mapWidth)));
    return result;
}

std::optional<ScalingFields> ApplyScalingFactor(
    const ScalingFields& fields, std::int64_t mapWidth, std::int64_t mapHeight)
{
    if (fields.factor.isEmpty())
        return std::nullopt;
    const double factor = PlainReading(fields.factor);
    ScalingFields result = fields;
    result.width = QString::number(PercentOf(double(mapWidth) * factor));
    result.height = QString::number(PercentOf(double(mapHeight) * factor));
    return result;
}

int LayerMask(const ScaleParts& parts)
{
    int mask = 0;
    if (parts.bgm)
        mask += 1;
    // Value 2 has no switch of its own; it needs both parts. The default parts give 1 + 2 + 4 + 8
    // + 16 = 31.
    if (parts.bgm && parts.shadows)
        mask += 2;
    if (parts.shadows)
        mask += 4;
    if (parts.trunks)
        mask += 8;
    if (parts.roofs)
        mask += 16;
    if (parts.bridges)
        mask += 32;
    return mask;
}

int ScalingColourDepth(bool twentyFourBit)
{
    return twentyFourBit ? 32 : 16;
}

// The percentage field plays no part in the call. A width of "320.9" is passed as 320, and text
// without a leading number as 0.
ScaleCall GatherScale(const ScalingFields& fields, bool twentyFourBit, const ScaleParts& parts)
{
    return ScaleCall { FractionDropped(PlainReading(fields.width)), FractionDropped(PlainReading(fields.height)),
        ScalingColourDepth(twentyFourBit), LayerMask(parts) };
}
