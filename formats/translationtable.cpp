/*
 * Converts translation tables between their tab-separated text form and the table struct. Loading
 * goes from the file's bytes through a line reader, which yields the title, then header lines,
 * then rows, with each line cut into cells by the field splitter. Saving first asks whether the
 * table would survive a round trip, then builds all bytes in memory and hands them to the atomic
 * file writer. Both directions depend on the same two line markers, "&" and "#", so a change to
 * one side must be matched in the other.
 */
#include "formats/translationtable.h"

#include "formats/readfile.h"
#include "formats/savefile.h"
#include "platform/textlines.h"

namespace {

const char* const kDefaultHeadings[4] = { "Input Element", "Input Value", "New Value", "Comment" };

QString CellOf(QByteArrayView line, int n)
{
    return QString::fromUtf8(Spalte(line, n));
}

// A text as one field of one line: the bytes that would split it are blanks.
QByteArray FieldBytes(const QString& text)
{
    // In UTF-8 these three control bytes never occur inside a multi-byte character, so replacing
    // single bytes cannot damage other text.
    QByteArray bytes = text.toUtf8();
    for (char& c : bytes)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return bytes;
}

} // namespace

QByteArrayView Spalte(QByteArrayView line, int n)
{
    qsizetype start = 0;
    // Each pass moves the start behind one more TAB: for "a TAB b TAB c" and n = 3 it goes from 0
    // to 2 to 4, giving "c".
    for (int field = 1; field < n; ++field) {
        const qsizetype tab = line.indexOf('\t', start);
        if (tab < 0)
            return {};
        start = tab + 1;
    }
    qsizetype end = line.indexOf('\t', start);
    if (end < 0)
        end = line.size();
    // The result is a view into the line, not a copy, and lives only as long as the line's bytes.
    return line.sliced(start, end - start);
}

FileResultOf<TranslationTable> ReadTranslationTable(QByteArrayView bytes)
{
    FileResultOf<TranslationTable> result;
    if (bytes.isEmpty()) {
        result.message = QStringLiteral("empty file for input.");
        return result;
    }
    TextLineReader lines(bytes, kLineEndCR);
    TranslationTable& table = result.value;
    table.title = QString::fromUtf8(lines.ReadLine());
    if (lines.AtEnd()) {
        result.message = QStringLiteral("no header informations found.");
        return result;
    }
    // A placeholder marks a column whose heading is still missing.
    const QString placeholders[4] = { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4") };
    for (int c = 0; c < 4; ++c)
        table.headings[std::size_t(c)] = placeholders[c];

    bool headerEnded = false;
    while (!lines.AtEnd()) {
        const QByteArrayView line = lines.ReadLine();
        if (line.startsWith('&')) {
            headerEnded = true;
            break;
        }
        for (int n = 1; n <= 4; ++n) {
            QString& heading = table.headings[std::size_t(n - 1)];
            // The first non-empty field for a column wins, even when it comes from a later header
            // line; empty fields leave the placeholder standing.
            if (heading == placeholders[n - 1] && !Spalte(line, n).isEmpty())
                heading = CellOf(line, n);
        }
    }
    // Without the "&" line this loop never runs. Every line before the "#" becomes a row, so an
    // empty one gives four empty cells and short lines are filled up with empty cells.
    while (headerEnded && !lines.AtEnd()) {
        const QByteArrayView line = lines.ReadLine();
        if (line.startsWith('#'))
            break;
        table.rows.push_back({ CellOf(line, 1), CellOf(line, 2), CellOf(line, 3), CellOf(line, 4) });
    }
    result.ok = true;
    return result;
}

FileResultOf<TranslationTable> ReadTranslationTableFile(const QString& path)
{
    const FileBytes bytes
        = ReadFileBytes(path, QStringLiteral("Load Translation Table"), { kLargestTranslationTableFile });
    // This case must come before the general failure below, which would pass on a message.
    if (bytes.failure == FileReadFailure::NotOpened)
        return {};
    if (!bytes.ok) {
        FileResultOf<TranslationTable> refused;
        refused.message = bytes.message;
        return refused;
    }
    return ReadTranslationTable(bytes.value);
}

std::array<QString, 4> TranslationTableWrittenHeadings(const std::array<QString, 4>& headings)
{
    // Works on a copy, so the caller's table keeps its own headings.
    std::array<QString, 4> written = headings;
    for (int c = 0; c < 4; ++c) {
        QString& heading = written[std::size_t(c)];
        if (heading.isEmpty() || heading == QString::number(c))
            heading = QString::fromLatin1(kDefaultHeadings[c]);
    }
    return written;
}

QByteArray TranslationTableBytes(const TranslationTable& table, const QString& version, const QString& date)
{
    QByteArray out;
    out += FieldBytes(table.title);
    out += '\r';
    // The headings go out as given; replacing empty ones is left to the caller.
    for (const QString& heading : table.headings) {
        out += FieldBytes(heading);
        out += '\t';
    }
    // The first CR ends the headings line and the second makes the empty line, which sets no
    // heading when read back.
    out += "\r\r&\r";
    for (const auto& row : table.rows) {
        for (int c = 0; c < 4; ++c) {
            out += FieldBytes(row[std::size_t(c)]);
            // The last cell is followed by CR instead of TAB, so a row always has exactly three
            // TABs.
            out += c < 3 ? '\t' : '\r';
        }
    }
    out += "#\r";
    out += "created with Tolp's Q7V v";
    out += FieldBytes(version);
    if (!date.isEmpty()) {
        out += " at: ";
        out += FieldBytes(date);
    }
    out += '\r';
    return out;
}

QString TranslationTableRefusal(const TranslationTable& table)
{
    // A title may begin with anything: line 1 is taken whole.
    if (table.headings[0].startsWith(u'&'))
        return QStringLiteral("The heading \"%1\" cannot be saved: a heading beginning with \"&\" would end the "
                              "table's header.")
            .arg(table.headings[0]);
    // Only the first cell can stand at the start of a line, so a "#" in the other cells does no
    // harm.
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const QString& first = table.rows[i][0];
        // The cell's text is inserted last, so a "%1" or "%2" inside it is not taken for a place
        // marker. Rows are counted from 1 in the message.
        if (first.startsWith(u'#'))
            return QStringLiteral("Row %1 (\"%2\") cannot be saved: a row beginning with \"#\" would end the table "
                                  "there.")
                .arg(i + 1)
                .arg(first);
    }
    return {};
}

FileResult WriteTranslationTable(
    const QString& path, const TranslationTable& table, const QString& version, const QString& date)
{
    // The check runs before anything touches the path.
    const QString refusal = TranslationTableRefusal(table);
    if (!refusal.isEmpty())
        return FileResult::Failure(refusal);
    return WriteFileAtomically(path, QStringLiteral("Save Translation Table: file could not be created: "),
        TranslationTableBytes(table, version, date));
}
