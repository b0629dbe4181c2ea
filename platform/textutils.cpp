/*
 * Splits lines into words at blanks and tabs, reads leading numbers, and turns colours into six
 * hexadecimal digits and back. The number and colour readers are templates that reach each
 * character through Unit, so bytes and UTF-16 text follow the same rules. Malformed input raises
 * no error: it gives an empty word, a 0 or a fallback colour channel.
 */
#include "platform/textutils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

bool IsWordSeparator(char c)
{
    return c == ' ' || c == '\t';
}

// One comparison per digit instead of six: the preferences file holds thousands of colours.
int HexDigitValue(char16_t c)
{
    static constexpr auto values = [] {
        std::array<signed char, 128> table {};
        for (int i = 0; i < 128; ++i)
            table[size_t(i)] = static_cast<signed char>(i >= '0' && i <= '9' ? i - '0'
                    : i >= 'A' && i <= 'F'                                  ? i - 'A' + 10
                    : i >= 'a' && i <= 'f'                                  ? i - 'a' + 10
                                                                            : -1);
        return table;
    }();
    // The table covers ASCII only, so the bound must be tested before indexing.
    return c < values.size() ? values[c] : -1;
}

// Passing through unsigned char keeps bytes from 0x80 up at 128 to 255 where char is signed,
// instead of extending the sign.
char16_t Unit(char c)
{
    return static_cast<unsigned char>(c);
}

char16_t Unit(QChar c)
{
    return c.unicode();
}

// Takes an optional minus, digits and an optional fraction, and ignores what follows: "-12.5px"
// gives -12.5. A digit must come first or right after the minus, so ".5", "+3" and " 7" all give
// 0.
template <typename Text> double LeadingNumber(Text text)
{
    // Walked by pointer: every key and value of the preferences file passes here.
    auto isDigit = [](char16_t c) { return unsigned(c - '0') <= 9u; };
    auto i = text.begin();
    const auto end = text.end();
    const bool negative = i != end && Unit(*i) == '-';
    if (negative)
        ++i;
    if (i == end || !isDigit(Unit(*i)))
        return 0;
    double value = 0;
    for (; i != end && isDigit(Unit(*i)); ++i)
        value = value * 10 + (Unit(*i) - '0');
    if (i != end && Unit(*i) == '.') {
        double scale = 0.1;
        for (++i; i != end && isDigit(Unit(*i)); ++i, scale /= 10)
            value += (Unit(*i) - '0') * scale;
    }
    return negative ? -value : value;
}

// One colour pair starting at `start`; bytes and text read alike.
template <typename Text> int HexPair(Text text, qsizetype start)
{
    // A channel that the text does not reach is full: "FF80" gives red 255, green 128 and blue
    // 255.
    if (start >= text.size())
        return 255;
    // A pair cut short keeps what was read, so "7" gives 7, and one that starts with no digit
    // gives 0.
    int value = 0;
    for (qsizetype i = start; i < start + 2 && i < text.size(); ++i) {
        const int digit = HexDigitValue(Unit(text[i]));
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

template <typename Text> QColor HexToColor(Text text)
{
    return QColor(HexPair(text, 0), HexPair(text, 2), HexPair(text, 4));
}

} // namespace

// Leaves `position` just behind the word, ready for the next call: from 0, "  ab cd" gives "ab"
// and position 4. An empty view means that no word is left. The view points into the line's own
// bytes and must not outlive them.
QByteArrayView gmNextWordView(QByteArrayView line, qsizetype& position)
{
    const qsizetype size = line.size();
    qsizetype pos = std::max<qsizetype>(position, 0);
    while (pos < size && IsWordSeparator(line[pos]))
        ++pos;
    const qsizetype start = pos;
    while (pos < size && !IsWordSeparator(line[pos]))
        ++pos;
    position = pos;
    return start < size ? line.sliced(start, pos - start) : QByteArrayView();
}

// Words count from 1. Each call walks the line from its start, so going through many words is
// cheaper with gmNextWordView.
QByteArrayView gmWortView(QByteArrayView line, int n)
{
    if (n < 1)
        return {};
    qsizetype position = 0;
    QByteArrayView word;
    for (int i = 0; i < n; ++i) {
        word = gmNextWordView(line, position);
        if (word.isEmpty())
            return {};
    }
    return word;
}

QByteArray gmWort(QByteArrayView line, int n)
{
    return gmWortView(line, n).toByteArray();
}

// A path that ends in a slash gives an empty name.
QString gmGetFileNameFromPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

// Fills all six places, high digit first, and adds no closing zero, so callers must pass the
// length along. Alpha is left out.
void gmColorHexDigits(QRgb rgb, char (&digits)[6])
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const int channels[3] = { qRed(rgb), qGreen(rgb), qBlue(rgb) };
    for (int i = 0; i < 3; ++i) {
        digits[2 * i] = hex[channels[i] >> 4];
        digits[2 * i + 1] = hex[channels[i] & 0xF];
    }
}

QByteArray gmColorToHexString(const QColor& colour)
{
    char digits[6];
    gmColorHexDigits(colour.rgb(), digits);
    return QByteArray(digits, 6);
}

QColor gmHexStringToColor(QByteArrayView text)
{
    return HexToColor(text);
}

QColor gmHexStringToColor(QStringView text)
{
    return HexToColor(text);
}

double gmLeadingNumber(QByteArrayView text)
{
    return LeadingNumber(text);
}

double gmLeadingNumber(QStringView text)
{
    return LeadingNumber(text);
}

int gmSaturatedInteger(double number)
{
    // Converting a double outside the range of int is undefined, so both limits are settled before
    // the cast, which also covers an infinite value from a very long row of digits.
    if (number >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (number <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // Cuts toward zero: -1.9 becomes -1.
    return int(std::trunc(number));
}

int gmLeadingInteger(QByteArrayView text)
{
    return gmSaturatedInteger(gmLeadingNumber(text));
}

int gmLeadingInteger(QStringView text)
{
    return gmSaturatedInteger(gmLeadingNumber(text));
}
