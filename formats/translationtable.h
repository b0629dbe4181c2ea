#pragma once

#include "formats/fileresult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

// A translation table of the bulk replacement: a title, four column headings and rows of four cells.
// Column 1 holds the terrain value to replace, column 2 the value that replaces it; columns 0 and 3
// are free text.
//
// The file: lines ended by CR (LF bytes are dropped wherever they stand), fields split at TAB. Line 1
// is the title; header lines follow up to the first line beginning with "&"; then one line per row up
// to a line beginning with "#" (the rest is a trailer nobody reads). Text is UTF-8.
struct TranslationTable {
    QString title;
    std::array<QString, 4> headings;
    std::vector<std::array<QString, 4>> rows;

    friend bool operator==(const TranslationTable&, const TranslationTable&) = default;
};

// Field n (from 1) of a TAB-separated line; empty when the line has fewer fields. n below 1 is 1.
QByteArrayView Spalte(QByteArrayView line, int n);

// Reads a table out of a file's bytes into a fresh table. Refused with "empty file for input." for
// no bytes and "no header informations found." for a title alone. Headings no header line gives stay
// "1" to "4"; a file without an "&" line has no rows.
FileResultOf<TranslationTable> ReadTranslationTable(QByteArrayView bytes);
// A table has a row per terrain value: far less than this. A larger file is not read.
inline constexpr qint64 kLargestTranslationTableFile = 16 * 1024 * 1024;
// The same for a file on disk, read whole through ReadFileBytes, never a string of it: a missing or
// unreadable file, a folder or anything but a regular file fails with an empty message; one larger than
// kLargestTranslationTableFile with "Load Translation Table: file too large (more than 16 MB): <name>".
FileResultOf<TranslationTable> ReadTranslationTableFile(const QString& path);

// The headings as the writer stores them: one that is empty or the digit of its own column ("0" to
// "3") becomes "Input Element", "Input Value", "New Value" or "Comment".
std::array<QString, 4> TranslationTableWrittenHeadings(const std::array<QString, 4>& headings);

// The file's bytes: title, headings (each followed by TAB), an empty line, "&", the rows, "#" and the
// trailer "created with Tolp's Q7V v<version> at: <date>" (" at: <date>" left out for no date). TAB,
// CR and LF inside a text become blanks, so every line reads back as it was written.
QByteArray TranslationTableBytes(const TranslationTable& table, const QString& version, const QString& date);

// Why a table cannot be written so that it reads back the same, naming the offending text; empty when
// it can. A row whose first cell begins with "#" would end the rows there; a first heading beginning
// with "&" would end the header on the headings line.
QString TranslationTableRefusal(const TranslationTable& table);

// Writes the table through WriteFileAtomically; a refused table or a failed write leaves the old file
// and gives the message.
FileResult WriteTranslationTable(
    const QString& path, const TranslationTable& table, const QString& version, const QString& date);
