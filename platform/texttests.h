#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

// Tests that let table windows sort a column by number instead of by text. The cells are the texts
// shown in the tables (QString). Markers are recognised in any letter case (ASCII only).

// Only the digits 0-9 and the letters A-F in either case; the empty text is no number.
bool gmIsHexNumerical(QStringView text);

// Only the digits 0-9: no sign, point or blank; the empty text is no number.
bool gmIsNumerical(QStringView text);

// A hexadecimal number with a marker: "0x1F" or "&H1F", "1FH", "1FHEX". The first marker that fits
// decides, even when its digits then fail the test ("0X1H" is no number).
bool gmIsHexCoded(QStringView text);

// The value of hexadecimal digits with or without one of the markers 0x, &H, H, Hex, XH, HX, &XH.
// The digits are read up to the first character that is none; no digits give 0, and a value beyond
// 32 bits keeps its low 32 bits (FFFFFFFF gives -1).
std::int32_t HexToInt(QStringView text);

// How the table windows compare two cells of a sort column: both numbers (hexadecimal with marker or
// decimal) give 1 when the first is greater and -1 otherwise (also when equal); no value when either
// cell is no number, and the caller then sorts by text.
std::optional<int> gmCompareNumericCells(QStringView first, QStringView second);
