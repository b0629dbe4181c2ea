/*
 * Turns the choices and typed entries for a new map into types, sizes, slots and messages. The
 * functions keep no state, so they can be called in any order. Typed text becomes a number through
 * WholeNumberOf, whose cap keeps the later multiplications within 64 bits.
 */
#include "windows/newmap/newmapchoices.h"

#include <algorithm>

namespace {

constexpr std::int64_t kLargestEntry = 1'000'000'000'000;

} // namespace

NewMapTypeRow NewMapRow(int row, bool allowNewFeatures2012)
{
    switch (row) {
    case 0:
        return { 2, 0, 0, true };
    case 2:
        return { 3, 40, 40, false };
    case 3:
        return { 3, 160, 40, false };
    case 4:
        return { 3, 80, 80, false };
    case 5:
        return { 3, 120, 120, false };
    case 6:
        return { 3, 160, 160, false };
    case 7:
        return { 6, 0, 0, false };
    case 8:
        return { allowNewFeatures2012 ? 7 : 6, 0, 0, false };
    default:
        // Row 1 has no case of its own and shares this answer with unknown rows.
        return { 3, 0, 0, false };
    }
}

// Not a full inverse of NewMapRow: type 3 belongs to several rows and leads back to row 1, so row
// 4 does not return to itself.
int NewMapRowForType(int type)
{
    switch (type) {
    case 2:
        return kNewMapRowVE2;
    case 6:
        return kNewMapRowVHMT;
    case 7:
        return kNewMapRowGnab;
    default:
        return 1;
    }
}

// Reads leading digits and ignores the rest: "12abc" gives 12, " -5" gives -5, and empty text
// gives 0.
std::int64_t WholeNumberOf(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
        negative = text[at] == u'-';
        ++at;
    }
    std::int64_t value = 0;
    // Capped at every digit, so even a very long entry cannot overflow.
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        value = std::min(kLargestEntry, value * 10 + (text[at].unicode() - u'0'));
    return negative ? -value : value;
}

std::int64_t ArrowUp(std::int64_t value)
{
    // From -5 the step up goes straight to 1, and ArrowDown goes to 0.
    return value <= 0 ? 1 : std::min(kLargestEntry, value + 1);
}

std::int64_t ArrowDown(std::int64_t value)
{
    return value <= 1 ? 0 : value - 1;
}

QString MapSizeInPixelsLine(const QString& widthText, const QString& heightText, int type, bool allowNewFeatures2012)
{
    // Type 3 with 160 and 40 gives 19200x4800. Type 7 counts 192 only while the new features are
    // allowed.
    const std::int64_t factor = type >= 7 && allowNewFeatures2012 ? 192 : 120;
    return QStringLiteral("map size in pixels = %1x%2")
        .arg(WholeNumberOf(widthText) * factor)
        .arg(WholeNumberOf(heightText) * factor);
}

// Short entries are scaled up: "5" becomes "500" and "42" becomes "420". Text worth 100 to 999
// comes back exactly as typed.
QString NormalisedSlotText(const QString& text)
{
    const std::int64_t slot = WholeNumberOf(text);
    if (slot < 0)
        return QStringLiteral("100");
    if (slot <= 9)
        return QString::number(slot * 100);
    if (slot <= 99)
        return QString::number(slot * 10);
    if (slot > 999)
        return QStringLiteral("999");
    return text;
}

int StoredVE2Slot(const QString& text)
{
    // Limits without scaling, so "5" gives 100 here; the clamp precedes the narrowing to int.
    return int(std::clamp<std::int64_t>(WholeNumberOf(text), 100, 999));
}

std::optional<QString> NewMapSizeRefusal(std::int64_t width, std::int64_t height, bool ignoreMapSizeLimits)
{
    // A side below 1 makes no map, whatever the product of the sides.
    if (width < 1 || height < 1)
        return QStringLiteral("empty map cannot be created");
    // 9 x width x height above the limit, tested without forming a product that could wrap round.
    constexpr std::int64_t largestProduct = kNewMapTileLimit / 9;
    // The height is at least 1 here, so the division is valid. With a largest product of 25600 and
    // a height of 150, a width of 170 passes and 171 is refused.
    if (!ignoreMapSizeLimits && width > largestProduct / height)
        return QStringLiteral("sorry, out of internal bounds, tile limit is %1 (= 160x160 megatiles)")
            .arg(largestProduct);
    return std::nullopt;
}

int TemplateTileSide(int type)
{
    return type == 7 ? 192 : 120;
}

// Empty when both sides fit. For 240x300 and a side of 120 only the height is named; the side must
// not be 0.
QString TemplateMultiplesMessage(const QString& words, std::int64_t width, std::int64_t height, int side)
{
    const bool wide = width % side != 0;
    const bool high = height % side != 0;
    QString text;
    if (wide && high)
        text = QStringLiteral("the selected %1 width and height are not multiples of ").arg(words);
    else if (wide)
        text = QStringLiteral("the selected %1 width is not a multiple of ").arg(words);
    else if (high)
        text = QStringLiteral("the selected %1 height is not a multiple of ").arg(words);
    else
        return {};
    return text + QString::number(side) + QStringLiteral(" pixels.");
}
