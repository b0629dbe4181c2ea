/*
 * Decides whether a table cell holds a decimal or a marked hexadecimal number, reads its value and
 * compares two such cells. The comparison first runs the strict tests, which accept or refuse a
 * whole text, and only then converts. HexToInt can also be called on its own and is more lenient,
 * reading as many digits as it finds.
 */
#include "platform/texttests.h"

#include <limits>

namespace {

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

bool StartsWith(QStringView text, const char* marker)
{
    return text.startsWith(QLatin1StringView(marker), Qt::CaseInsensitive);
}

bool EndsWith(QStringView text, const char* marker)
{
    return text.endsWith(QLatin1StringView(marker), Qt::CaseInsensitive);
}

// The decimal value of a text of digits only; a value beyond 63 bits stays at the largest one, which
// still sorts after every smaller number.
std::int64_t DecimalValue(QStringView digits)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (QChar c : digits) {
        const int digit = c.unicode() - u'0';
        // Checked before multiplying, because signed overflow is undefined. At 922337203685477580
        // a further 7 still fits and gives the largest value exactly, while an 8 returns early.
        if (value > (largest - digit) / 10)
            return largest;
        value = value * 10 + digit;
    }
    return value;
}

// Hexadecimal values arrive in the signed 32-bit range and are widened here, so that they compare
// directly with decimal ones.
std::optional<std::int64_t> CellValue(QStringView cell)
{
    if (gmIsHexCoded(cell))
        return HexToInt(cell);
    if (gmIsNumerical(cell))
        return DecimalValue(cell);
    return std::nullopt;
}

} // namespace

bool gmIsHexNumerical(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (HexDigitValue(c) < 0)
            return false;
    }
    return true;
}

bool gmIsNumerical(QStringView text)
{
    if (text.isEmpty())
        return false;
    // Compares code units rather than asking QChar::isDigit, so digits of other scripts fail.
    // DecimalValue relies on this when it subtracts '0'.
    for (QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    }
    return true;
}

bool gmIsHexCoded(QStringView text)
{
    const qsizetype n = text.size();
    // The minimum lengths here and below leave at least one character beside the marker.
    if (n >= 3 && (StartsWith(text, "0X") || StartsWith(text, "&H")))
        return gmIsHexNumerical(text.sliced(2));
    if (n >= 2 && EndsWith(text, "H"))
        return gmIsHexNumerical(text.first(n - 1));
    if (n >= 4 && EndsWith(text, "HEX"))
        return gmIsHexNumerical(text.first(n - 3));
    return false;
}

std::int32_t HexToInt(QStringView text)
{
    if (text.isEmpty())
        return 0;
    // Ends before starts, and the longer of two markers that end or start alike first.
    struct Marker {
        const char* text;
        qsizetype length;
        bool atStart;
        qsizetype minimumTextLength;
    };
    // Only the first marker that fits is taken off. "&H1F" loses its first two characters and
    // gives 31; "0X1H" is settled by its start, and reading then stops at the H, giving 1.
    static constexpr Marker markers[] = { { "0X", 2, true, 3 }, { "HEX", 3, false, 0 }, { "&XH", 3, false, 0 },
        { "XH", 2, false, 0 }, { "H", 1, false, 0 }, { "HEX", 3, true, 0 }, { "&H", 2, true, 0 }, { "XH", 2, true, 0 },
        { "HX", 2, true, 0 }, { "H", 1, true, 0 } };
    QStringView digits = text;
    for (const Marker& marker : markers) {
        if (text.size() < marker.minimumTextLength)
            continue;
        if (marker.atStart ? StartsWith(text, marker.text) : EndsWith(text, marker.text)) {
            digits = marker.atStart ? text.sliced(marker.length) : text.first(text.size() - marker.length);
            break;
        }
    }
    std::uint32_t value = 0;
    for (QChar c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            break;
        // Being unsigned, the value sheds its top digit without overflow when a ninth one comes:
        // 123456789 leaves 0x23456789.
        value = (value << 4) | std::uint32_t(digit);
    }
    return static_cast<std::int32_t>(value);
}

std::optional<int> gmCompareNumericCells(QStringView first, QStringView second)
{
    const std::optional<std::int64_t> a = CellValue(first);
    if (!a)
        return std::nullopt;
    const std::optional<std::int64_t> b = CellValue(second);
    if (!b)
        return std::nullopt;
    return *a > *b ? 1 : -1;
}
