#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QString>
#include <QStringView>

// Words, file names and colours as the program's text files hold them. Lines of the game's files and
// of the preferences file are bytes (QByteArray); paths are QString.

// The n-th word (counted from 1) of a line. Only the blank and the TAB separate words, and a run of
// them is one gap; CR and LF belong to words, so a line that still carries its line end has it in its
// last word. n below 1 or beyond the last word gives the empty text.
QByteArray gmWort(QByteArrayView line, int n);
// The same without a copy: the view points into `line`.
QByteArrayView gmWortView(QByteArrayView line, int n);
// The word at or after `position` in `line`, with `position` moved past it, for reading a line's words
// in one pass; the empty text once no word is left.
QByteArrayView gmNextWordView(QByteArrayView line, qsizetype& position);

// The file's own name: the text after the last "/", or the whole path when it has none.
QString gmGetFileNameFromPath(const QString& path);

// The decimal number a text begins with: an optional "-", digits, and a fraction after "."; 0 when the
// text does not begin with a digit (or "-" and a digit). Nothing is skipped before the number.
double gmLeadingNumber(QByteArrayView text);
double gmLeadingNumber(QStringView text);
// The same number as a 32-bit integer: the fraction dropped, numbers beyond the range stopped at its ends.
int gmLeadingInteger(QByteArrayView text);
int gmLeadingInteger(QStringView text);
// A number as a 32-bit integer, the fraction dropped and the range's ends kept.
int gmSaturatedInteger(double number);

// Six upper-case hexadecimal digits red, green, blue, without prefix: FF08A0.
QByteArray gmColorToHexString(const QColor& colour);
// The same six digits of a colour value (its alpha left out) into `digits`, for a writer of many.
void gmColorHexDigits(QRgb rgb, char (&digits)[6]);

// Reads the red, green and blue pairs of six hexadecimal digits in either case; characters after the
// sixth are ignored. A pair is read up to its first non-digit (a lone digit gives 0 to 15, a leading
// non-digit 0) and a pair missing because the text ends before it counts as FF, so the empty text is
// white. A prefix such as "#" is not skipped: it is the first character of the red pair.
QColor gmHexStringToColor(QByteArrayView text);
QColor gmHexStringToColor(QStringView text);
