/*
 * Turns the pace of the rows done so far into the remaining-time line shown during the calculation
 * phase.
 */
#include "operations/los/losprogress.h"

QString LosEstimateText(std::int64_t elapsedTicks, int rowsDone, int rows)
{
    // Dividing first drops fractions: 1000 ticks for 3 of 10 rows give 333 a row, 2331 for the
    // other 7, shown as 00:00:38.
    const std::int64_t perRow = rowsDone > 0 ? elapsedTicks / rowsDone : 0;
    std::int64_t ticks = perRow * (std::int64_t(rows) - rowsDone);
    const std::int64_t hours = ticks / 216000;
    ticks -= hours * 216000;
    const std::int64_t minutes = ticks / 3600;
    ticks -= minutes * 3600;
    const std::int64_t seconds = ticks / 60;
    const auto twoDigits = [](std::int64_t value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return QString::fromUtf16(kLosTextCalculation) + QStringLiteral("  expected time: ") + twoDigits(hours)
        + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}
