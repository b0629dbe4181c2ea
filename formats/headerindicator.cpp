/*
 * Maps the two leading bytes of a map data file's first line to an indicator; the length test must
 * precede first(2), which requires two bytes.
 */
#include "formats/headerindicator.h"

int DetermineHeaderIndicator(QByteArrayView firstLine)
{
    if (firstLine.size() < 2)
        return kHeaderIndicatorInvalid;
    const QByteArrayView start = firstLine.first(2);
    if (start == "41")
        return kHeaderIndicatorVE2;
    if (start == "10")
        return kHeaderIndicatorScale5;
    if (start == "16")
        return kHeaderIndicatorScale8;
    return kHeaderIndicatorInvalid;
}
