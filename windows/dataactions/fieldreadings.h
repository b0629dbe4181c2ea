#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// How the data actions and graphic actions windows read the numbers typed into their fields. Text that does
// not begin with a number reads as 0 and is not refused; nothing is skipped before the number.

// The plain reading: an optional "-", digits and a fraction after ".".
double PlainReading(QStringView text);

// The reading in the user's number format: an optional "-" (or "+"), digits that a grouping separator may
// split, and a fraction after the decimal separator. A grouping separator counts only between digits before
// the fraction.
double UserFormatReading(QStringView text, QStringView decimalSeparator, QStringView groupSeparator);
// The same with the separators of the system's locale.
double UserFormatReading(QStringView text);
// The system locale's decimal separator ("." or ",").
QString UserDecimalSeparator();

// A number made a 32-bit integer: numbers beyond the range stop at its ends and NaN gives 0.
std::int32_t RoundedDown(double number); // toward minus infinity: -2.5 gives -3
std::int32_t FractionDropped(double number); // toward zero: -2.5 gives -2
std::int32_t Rounded(double number); // to the nearest, halves away from zero
std::int32_t Saturated(std::int64_t number);
