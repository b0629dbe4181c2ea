/*
 * Turns the text typed into a number field into a double, and doubles or 64-bit integers into
 * 32-bit integers that stop at the range ends instead of wrapping. The locale-aware reading first
 * rewrites its text with "." as decimal separator and no grouping, then hands it to the plain
 * reading. Rounding and clamping are separate steps, so a caller picks the rounding that suits its
 * field.
 */
#include "windows/dataactions/fieldreadings.h"

#include "platform/textutils.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// Accepts ASCII digits alone; a digit of another script ends the number.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Expects a number already rounded. The range is tested before the cast, because casting an
// out-of-range double or NaN to an integer is undefined in C++.
std::int32_t Clamped(double whole)
{
    if (std::isnan(whole))
        return 0;
    if (whole >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (whole <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(whole);
}

} // namespace

double PlainReading(QStringView text)
{
    return gmLeadingNumber(text);
}

// With "," as decimal and "." as grouping separator, "1.234,5" becomes "1234.5".
double UserFormatReading(QStringView text, QStringView decimalSeparator, QStringView groupSeparator)
{
    // the number is rewritten in the plain form and read from there, so both readings agree to the last digit
    QString plain;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            plain += u'-';
        ++i;
    }
    // A digit must follow the sign, so ",5" and a lone "-" give 0.
    if (i >= text.size() || !IsDigit(text[i]))
        return 0;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            plain += text[i++];
            continue;
        }
        // a grouping separator stands between digits
        if (!groupSeparator.isEmpty() && groupSeparator != decimalSeparator
            && text.sliced(i).startsWith(groupSeparator) && i + groupSeparator.size() < text.size()
            && IsDigit(text[i + groupSeparator.size()])) {
            i += groupSeparator.size();
            continue;
        }
        break;
    }
    // When both separators are the same text, the loop above leaves it alone and it counts as the
    // decimal separator here.
    if (!decimalSeparator.isEmpty() && text.sliced(i).startsWith(decimalSeparator)) {
        plain += u'.';
        for (i += decimalSeparator.size(); i < text.size() && IsDigit(text[i]); ++i)
            plain += text[i];
    }
    return PlainReading(plain);
}

double UserFormatReading(QStringView text)
{
    const QLocale locale = QLocale::system();
    return UserFormatReading(text, locale.decimalPoint(), locale.groupSeparator());
}

QString UserDecimalSeparator()
{
    return QLocale::system().decimalPoint();
}

std::int32_t RoundedDown(double number)
{
    return Clamped(std::floor(number));
}

std::int32_t FractionDropped(double number)
{
    return Clamped(std::trunc(number));
}

std::int32_t Rounded(double number)
{
    return Clamped(std::round(number));
}

std::int32_t Saturated(std::int64_t number)
{
    if (number > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (number < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(number);
}
