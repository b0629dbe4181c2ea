/*
 * Checks the reading and writing of lines under a line end mode, and the detection of that mode in
 * a text. Mode 0 stands for a line feed, 2 for a carriage return and 3 for the two together;
 * detection answers -1 when it cannot tell. Reading and writing run the same cases on a device and
 * in memory, and detection runs them on bytes and on a file, so that each pair of functions keeps
 * to one behaviour.
 */
#include <gtest/gtest.h>

#include "platform/textlines.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

// The loop ends only because gmReadLine moves the position on with each call, also for an empty
// line.
std::vector<QByteArray> ReadAllFromDevice(const QByteArray& bytes, int mode)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    std::vector<QByteArray> lines;
    while (!buffer.atEnd())
        lines.push_back(gmReadLine(buffer, mode));
    return lines;
}

std::vector<QByteArray> ReadAllFromMemory(const QByteArray& bytes, int mode)
{
    TextLineReader reader(bytes, mode);
    std::vector<QByteArray> lines;
    while (!reader.AtEnd())
        lines.push_back(reader.ReadLine().toByteArray());
    return lines;
}

} // namespace

TEST(TextLines, ReadingAgreesOnDevicesAndInMemory)
{
    struct Case {
        QByteArray bytes;
        int mode;
        std::vector<QByteArray> lines;
    };
    // Modes 0 and 3 end a line at the line feed, mode 2 at the carriage return, and modes -1 and 1
    // nowhere; the line end characters that do not end a line are dropped. So "a\rb\n" is the one
    // line "ab" in mode 3. In mode 2, "ab\r\ncd\r\n" has a third, empty line, because the last
    // line feed is still unread after "cd".
    const Case cases[] = {
        { "ab\r\ncd", 3, { "ab", "cd" } },
        { "ab\r\ncd", 0, { "ab", "cd" } },
        { "ab\r\ncd", 2, { "ab", "cd" } },
        { "ab\r\ncd", -1, { "abcd" } },
        { "ab\r\ncd", 1, { "abcd" } },
        { "a\rb\n", 3, { "ab" } },
        { "a\rb\r\nc\r\r\n", 3, { "ab", "c" } },
        { "a\nb\r", 2, { "ab" } },
        { "\n\na", 0, { "", "", "a" } },
        { "ab\r\ncd\r\n", 2, { "ab", "cd", "" } },
        { "ab\ncd\n", 3, { "ab", "cd" } },
        { QByteArray("\x00\x80\xFF\n", 4), 0, { QByteArray("\x00\x80\xFF", 3) } },
        { "", 3, {} },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAllFromDevice(c.bytes, c.mode), c.lines) << c.bytes.toHex().data() << " mode " << c.mode;
        EXPECT_EQ(ReadAllFromMemory(c.bytes, c.mode), c.lines) << c.bytes.toHex().data() << " mode " << c.mode;
    }
}

TEST(TextLines, ReadLineConsumesOnlyItsLineAndNothingAtTheEnd)
{
    QByteArray longLine(10000, 'x');
    QBuffer buffer;
    buffer.setData(longLine + "\nrest");
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(gmReadLine(buffer, 0), longLine);
    // 10000 letters and one line feed: a reader that fetches whole blocks must still leave the
    // device right behind the line end.
    EXPECT_EQ(buffer.pos(), 10001);
    EXPECT_EQ(buffer.readAll(), "rest");
    // At the end the result is an empty line too, so callers have to ask atEnd() to tell the two
    // apart.
    EXPECT_EQ(gmReadLine(buffer, 0), "");
    EXPECT_EQ(buffer.pos(), 10005);
}

TEST(TextLines, WriteLineEnds)
{
    struct Case {
        int mode;
        QByteArray text;
        QByteArray written;
    };
    // Modes other than 0 and 2 write the pair, even -1 and 1, under which reading would not split
    // the text again.
    for (const Case& c :
        { Case { 2, "abc", "abc\r" }, { 0, "abc", "abc\n" }, { 3, "abc", "abc\r\n" }, { 1, "abc", "abc\r\n" },
            { -1, "abc", "abc\r\n" }, { 6, "abc", "abc\r\n" }, { 7, "abc", "abc\r\n" }, { 3, "", "\r\n" } }) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        gmWriteLine(buffer, c.mode, c.text);
        EXPECT_EQ(buffer.data(), c.written) << c.mode;
        QByteArray out;
        AppendLine(out, c.mode, c.text);
        EXPECT_EQ(out, c.written) << c.mode;
    }
}

TEST(TextLines, LineEndDetection)
{
    struct Case {
        QByteArray bytes;
        int mode;
    };
    // The first run of line end characters decides, and only if other text follows it: "a\r\n"
    // gives -1. A run with both characters gives 3 in either order. In "a\rb\r\nc" the first run
    // is a lone carriage return, so the later pair does not count and the answer is 2.
    const Case cases[] = {
        { "a\r\nb", 3 },
        { "a\n\rb", 3 },
        { "a\rb", 2 },
        { "a\nb", 0 },
        { "a\r\rb", 2 },
        { "\r\na", 3 },
        { "a\rb\r\nc", 2 },
        { "a\r\n", -1 },
        { "\r\n\r\n", -1 },
        { "ab", -1 },
        { "", -1 },
        { "a\n\nb", 0 },
        { "a\r\n\nb", 3 },
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    for (const Case& c : cases) {
        EXPECT_EQ(DetermineLineEnd(c.bytes), c.mode) << c.bytes.toHex().data();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        // Closing writes the buffered bytes out before the detection opens the file by its path.
        file.close();
        EXPECT_EQ(gmDetermineEOL_Delimiter(path), c.mode) << c.bytes.toHex().data();
    }
    // A run of line ends that straddles the file's read blocks still counts as one run.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The carriage return lands at offset 16383 and the line feed at 16384, the first byte of a
    // second 16 KiB block. Judging the first block alone would give 2.
    file.write(QByteArray(16383, 'a') + "\r\nb");
    file.close();
    EXPECT_EQ(gmDetermineEOL_Delimiter(path), 3);

    EXPECT_EQ(gmDetermineEOL_Delimiter(QString()), -1);
    EXPECT_EQ(gmDetermineEOL_Delimiter(dir.path()), -1);
    EXPECT_EQ(gmDetermineEOL_Delimiter(dir.filePath(QStringLiteral("missing.txt"))), -1);
}
