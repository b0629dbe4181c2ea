// Translation table files: the bytes the writer produces, the reader's rules, and the texts that the
// writer blanks or refuses so that a written file always reads back the same.
#include <gtest/gtest.h>

#include "formats/translationtable.h"
#include "support/namedpipe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The table most tests start from. Its "é" makes the text encoding visible in the bytes, and its
// second row is empty in all four columns, so a reader that dropped empty rows would give back a
// different table.
TranslationTable Sample()
{
    TranslationTable table;
    table.title = QStringLiteral("VH3 to VE2");
    table.headings = { QStringLiteral("Text input"), QStringLiteral("Input type"), QStringLiteral("Output type"),
        QStringLiteral("Text output") };
    table.rows = { { QStringLiteral("Grass"), QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("Gras\u00e9") },
        { QString(), QString(), QString(), QString() } };
    return table;
}

// An unreadable file and an empty one both give an empty array, so the caller asserts that the
// write succeeded before it keeps the bytes for a later comparison.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(TranslationTableFile, WritesTheLinesAndReadsThemBackByteExact)
{
    const TranslationTable table = Sample();
    const QByteArray bytes = TranslationTableBytes(table, QStringLiteral("1.2"), QStringLiteral("17.12.26"));
    // The headings line has a TAB after each heading, the last one too, while a row has TABs only
    // between its cells: the empty second row is three TABs. The "é" is written as the two UTF-8
    // bytes c3 a9.
    EXPECT_EQ(bytes,
        QByteArray("VH3 to VE2\rText input\tInput type\tOutput type\tText output\t\r\r&\r"
                   "Grass\t5\t7\tGras\xc3\xa9\r\t\t\t\r#\rcreated with Tolp's Q7V v1.2 at: 17.12.26\r"));
    const FileResultOf<TranslationTable> read = ReadTranslationTable(bytes);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.value, table);
    EXPECT_EQ(TranslationTableBytes(read.value, QStringLiteral("1.2"), QStringLiteral("17.12.26")), bytes);

    TranslationTable empty;
    empty.headings = TranslationTableWrittenHeadings({});
    const QByteArray six = TranslationTableBytes(empty, QStringLiteral("1.2"), QString());
    EXPECT_EQ(six, QByteArray("\rInput Element\tInput Value\tNew Value\tComment\t\r\r&\r#\rcreated with Tolp's Q7V v1.2\r"))
        << "an empty list gives six lines; no date, no \" at: \"";
    // Title, headings, blank line, "&", "#" and the closing line: the title keeps its line even
    // when it is empty.
    EXPECT_EQ(six.count('\r'), 6);
}

TEST(TranslationTableFile, DefaultHeadingsReplaceOnlyEmptyOrOwnDigit)
{
    // A column's own digit is its index counted from 0. "1" in column 1 and "3" in column 3
    // therefore give way to the defaults, as the empty text in column 2 does.
    const std::array<QString, 4> written = TranslationTableWrittenHeadings(
        { QStringLiteral("1"), QStringLiteral("1"), QString(), QStringLiteral("3") });
    EXPECT_EQ(written[0], QStringLiteral("1")) << "column 0 headed \"1\" stays";
    EXPECT_EQ(written[1], QStringLiteral("Input Value"));
    EXPECT_EQ(written[2], QStringLiteral("New Value"));
    EXPECT_EQ(written[3], QStringLiteral("Comment"));
}

TEST(TranslationTableFile, ReadingCases)
{
    // A failing case has null pointers for headings; the loop goes on to the next case before it
    // would use them. The message is compared in both outcomes and is empty on success.
    struct Case {
        const char* what;
        QByteArray bytes;
        bool ok;
        const char* message;
        std::array<const char*, 4> headings;
        std::vector<std::array<QString, 4>> rows;
    };
    using Row = std::array<QString, 4>;
    // Headings are gathered column by column over the lines before "&": after "A, empty, C" and
    // "empty, B, X, D" the third column keeps C and X is ignored. A column that stays empty gets
    // its number, counted from 1.
    const Case cases[] = {
        { "empty file", "", false, "empty file for input.", {}, {} },
        { "title alone", "Only a title", false, "no header informations found.", {}, {} },
        { "LF line ends read as one line", "T\nh1\th2\n&\n1\t2\n", false, "no header informations found.", {}, {} },
        { "title and \"&\"", "T\r&", true, "", { "1", "2", "3", "4" }, {} },
        { "no \"&\": header only", "T\ra\tb\rc\td\r", true, "", { "a", "b", "3", "4" }, {} },
        { "first non-empty field wins", "T\rA\t\tC\r\tB\tX\tD\r&\r", true, "", { "A", "B", "C", "D" }, {} },
        { "CR LF reads as CR; extra fields dropped, missing empty, empty line a row",
            "T\r\nh\r\n&\r\na\tb\tc\td\te\tf\r\nx\ty\r\n\r\n#\r\nz\t1\t2\t3\r\n", true, "", { "h", "2", "3", "4" },
            { Row { "a", "b", "c", "d" }, Row { "x", "y", "", "" }, Row { "", "", "", "" } } },
        { "rows to the end without \"#\"; a row may begin with \"&\"", "T\r&\r&x\t1\r", true, "", { "1", "2", "3", "4" },
            { Row { "&x", "1", "", "" } } },
    };
    for (const Case& c : cases) {
        const FileResultOf<TranslationTable> read = ReadTranslationTable(c.bytes);
        EXPECT_EQ(read.ok, c.ok) << c.what;
        EXPECT_EQ(read.message, QString::fromLatin1(c.message)) << c.what;
        if (!c.ok)
            continue;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(read.value.headings[std::size_t(i)], QString::fromLatin1(c.headings[std::size_t(i)])) << c.what;
        EXPECT_EQ(read.value.rows, c.rows) << c.what;
    }
    EXPECT_EQ(ReadTranslationTable(QByteArrayView("T\rh")).value.title, QStringLiteral("T"));
    // Columns count from 1, and 0 gives the first one as well: of a, b, empty, c, column 3 is the
    // empty one and 4 is c. A column past the last gives an empty text.
    EXPECT_EQ(Spalte("a\tb\t\tc", 0), QByteArrayView("a"));
    EXPECT_EQ(Spalte("a\tb\t\tc", 3), QByteArrayView(""));
    EXPECT_EQ(Spalte("a\tb\t\tc", 4), QByteArrayView("c"));
    EXPECT_EQ(Spalte("a\tb\t\tc", 5), QByteArrayView(""));
}

TEST(TranslationTableFile, TextsThatWouldNotReadBackAreBlankedOrRefused)
{
    TranslationTable table = Sample();
    table.title = QStringLiteral("a\tb");
    // Each TAB, CR or LF becomes one space. Left in, the TAB would start a new column and the CR a
    // new row, and the row count below would be wrong.
    table.rows[0][3] = QStringLiteral("one\ttwo\rthree\nfour");
    const FileResultOf<TranslationTable> read
        = ReadTranslationTable(TranslationTableBytes(table, QStringLiteral("1"), QString()));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.value.title, QStringLiteral("a b"));
    ASSERT_EQ(read.value.rows.size(), 2u) << "a cell's TAB, CR and LF split no row";
    EXPECT_EQ(read.value.rows[0][3], QStringLiteral("one two three four"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table"));
    ASSERT_TRUE(WriteTranslationTable(path, Sample(), QStringLiteral("1"), QString()).ok);
    const QByteArray kept = Read(path);

    TranslationTable hash = Sample();
    // A "#" line ends the rows for the reader, so a first cell that begins with "#" is refused
    // rather than written. The message counts rows from 1: rows[1] is "Row 2".
    hash.rows[1][0] = QStringLiteral("#2");
    FileResult refused = WriteTranslationTable(path, hash, QStringLiteral("1"), QString());
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("Row 2 (\"#2\")"))) << refused.message.toStdString();
    TranslationTable amp = Sample();
    // "&" ends the headings, so it is the first heading that must not begin with it; a row may, as
    // the reading cases show.
    amp.headings[0] = QStringLiteral("&Name");
    refused = WriteTranslationTable(path, amp, QStringLiteral("1"), QString());
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("\"&Name\""))) << refused.message.toStdString();
    EXPECT_EQ(Read(path), kept) << "a refused table leaves the old file";

    // The folder "missing" does not exist, so the file cannot be created. Only the start of the
    // message is compared, not the reason that follows it.
    const FileResult failed = WriteTranslationTable(dir.filePath(QStringLiteral("missing/table")), Sample(),
        QStringLiteral("1"), QString());
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.message.startsWith(QStringLiteral("Save Translation Table: file could not be created: ")))
        << failed.message.toStdString();
}

TEST(TranslationTableFile, FilesThatAreNotReadFailWithoutMessage)
{
    QTemporaryDir dir;
    // a named pipe is refused before it is opened, which would wait for a writer for good
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_TRUE(MakeNamedPipe(pipe));
    for (const QString& path : { QString(), dir.path(), dir.filePath(QStringLiteral("none")), pipe }) {
        const FileResultOf<TranslationTable> read = ReadTranslationTableFile(path);
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.message.isEmpty());
    }
}

// A file larger than any table is refused by its size, before a byte of it is read.
TEST(TranslationTableFile, AFileLargerThanATableIsRefusedWithItsMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge table.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A valid beginning, so that the same file can be read with success once it is cut to the
    // limit.
    file.write("title\r1\t2\t3\t4\r&\r");
    ASSERT_TRUE(file.resize(kLargestTranslationTableFile + 1)); // sparse: no disk taken
    file.close();
    const FileResultOf<TranslationTable> read = ReadTranslationTableFile(path);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.message, QStringLiteral("Load Translation Table: file too large (more than 16 MB): huge table.txt"));

    // The limit itself is still allowed: one byte less than the refused size, and the file is
    // read. The bytes added by resizing are zeros and come after the "&" line, so the title is
    // unaffected.
    ASSERT_TRUE(file.resize(kLargestTranslationTableFile));
    const FileResultOf<TranslationTable> atTheLimit = ReadTranslationTableFile(path);
    EXPECT_TRUE(atTheLimit.ok) << atTheLimit.message.toStdString();
    EXPECT_EQ(atTheLimit.value.title, QStringLiteral("title"));
}
