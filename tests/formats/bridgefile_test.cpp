/*
 * Checks reading and writing of bridge files, a big-endian format of a 16-byte header, 16-byte
 * entries and 16-bit pixel words. The reader tests assemble files by hand with BridgeFile and pass
 * them through Read, so they do not depend on the writer. The writer tests save to a temporary
 * folder through Written and compare whole files byte for byte, then read one back to close the
 * circle. The last tests make saving fail and check that nothing is written or that the old file
 * survives.
 */
#include <gtest/gtest.h>

#include "formats/bridgefile.h"
#include "formats/chunkwriter_testing.h"
#include "formats/pictureio_testing.h"
#include "platform/userdialogs.h"
#include "support/ordinaryuser.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <optional>
#include <sys/resource.h>

using namespace picturetesting;

namespace {

// One table entry with its fields in file order: left and right come before top and bottom. The
// offset counts bytes from the first pixel word, not from the start of the file, and view is 1 for
// the blown and 2 for the repaired bridge.
struct EntrySpec {
    qint16 left, right, top, bottom;
    qint32 offset;
    qint32 view;
};

// The bridge file as the bridge writer lays it out: header, entry table, then the pixel words.
QByteArray BridgeFile(const std::vector<EntrySpec>& entries, const std::vector<quint16>& pixels,
    QByteArray signature = "BRDG", std::optional<qint32> count = {})
{
    // A given count replaces the true number of entries in the header alone, so a test can declare
    // 3 entries while the table holds one.
    QByteArray bytes
        = signature + BigEndian32(count.value_or(qint32(entries.size()))) + BigEndian32(0) + BigEndian32(0);
    for (const EntrySpec& e : entries)
        bytes += BigEndian16(e.left) + BigEndian16(e.right) + BigEndian16(e.top) + BigEndian16(e.bottom)
            + BigEndian32(e.offset) + BigEndian32(e.view);
    for (quint16 word : pixels)
        bytes += BigEndian16(qint16(word));
    return bytes;
}

// Reads from memory under the fixed name Bridg100, which the expected messages repeat.
FileResultOf<BridgeFileContents> Read(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadBridgFile(buffer, QStringLiteral("Bridg100"));
}

// Gives the raw 16-bit word, not a colour, so the tests compare exactly what stood in the file.
// The picture must have 16 bits per pixel and hold (x, y); nothing is checked here.
quint16 Word(const QImage& picture, int x, int y)
{
    return reinterpret_cast<const quint16*>(picture.constScanLine(y))[x];
}

// Sizes are differences of edges: 12 - 10 gives width 2 and 21 - 20 height 1. The first picture
// takes 2 words, so the second starts at byte 4 and its first word is 0x03E0.
TEST(BridgeFile, TwoViewsComeBackWithTheirRectanglesAndPixels)
{
    // Blown view 2 x 1 at (10, 20); repaired view 1 x 2 at (30, 40), its picture behind the first.
    const auto result
        = Read(BridgeFile({ { 10, 12, 20, 21, 0, 1 }, { 30, 31, 40, 42, 4, 2 } }, { 0x7C00, 0x001F, 0x03E0, 0x7FFF }));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    const BridgeFileContents& contents = result.value;
    EXPECT_EQ(contents.bridgeCount, 1);
    EXPECT_TRUE(contents.signatureWarning.isEmpty());
    const BridgeCoordinatesClass& blown = contents.bridges[0];
    EXPECT_EQ((std::array { blown.Left, blown.Top, blown.Width, blown.Height, blown.ImageCount }),
        (std::array { 10, 20, 2, 1, 1 }));
    EXPECT_EQ(Word(blown.ImageBridge, 0, 0), 0x7C00);
    EXPECT_EQ(Word(blown.ImageBridge, 1, 0), 0x001F);
    const BridgeCoordinatesClass& repaired = contents.bridges[1];
    EXPECT_EQ(
        (std::array { repaired.Left, repaired.Top, repaired.Width, repaired.Height }), (std::array { 30, 40, 1, 2 }));
    EXPECT_EQ(Word(repaired.ImageBridge, 0, 0), 0x03E0);
    EXPECT_EQ(Word(repaired.ImageBridge, 0, 1), 0x7FFF);
}

TEST(BridgeFile, OneViewLeavesTheRepairedSlotReset)
{
    // The lower-case signature is deliberate: it has to pass without a warning. With one entry in
    // the file, the second slot must still exist and be undefined.
    const auto result = Read(BridgeFile({ { 0, 1, 0, 1, 0, 1 } }, { 0x1234 }, "brdg"));
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.value.signatureWarning.isEmpty());
    EXPECT_EQ(result.value.bridgeCount, 1);
    EXPECT_TRUE(result.value.bridges[0].IsDefined());
    EXPECT_FALSE(result.value.bridges[1].IsDefined());
    EXPECT_TRUE(result.value.bridges[1].ImageBridge.isNull());
}

TEST(BridgeFile, UndefinedViewAndUnusualEntriesAsTheWriterAndOthersLeaveThem)
{
    // The writer's form of an undefined repaired view: edges -1, no pixels.
    auto result = Read(BridgeFile({ { 5, 7, 5, 6, 0, 1 }, { -1, -1, -1, -1, 4, 2 } }, { 1, 2 }));
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.value.bridges[1].IsDefined());
    EXPECT_EQ(result.value.bridges[1].ImageCount, 0);

    // Entries in reverse view order: rectangles by view number, pictures by position.
    result = Read(BridgeFile({ { 0, 1, 0, 1, 0, 2 }, { 0, 2, 0, 1, 2, 1 } }, { 0x0001, 0x0002, 0x0003 }));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.value.bridges[1].Width, 1);
    EXPECT_EQ(result.value.bridges[0].ImageBridge.width(), 2);
    EXPECT_EQ(Word(result.value.bridges[0].ImageBridge, 0, 0), 0x0001);

    // A view number other than 1 or 2 stores no rectangle; another signature only warns.
    result = Read(BridgeFile({ { 0, 1, 0, 1, 0, 3 } }, { 0x0001 }, "BRDX"));
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.value.bridges[0].IsDefined());
    EXPECT_EQ(result.value.signatureWarning, QStringLiteral("file format may be wrong, header found: BRDX"));
}

TEST(BridgeFile, BadFilesAreRefusedWithTheirMessages)
{
    const QString header = QStringLiteral("Load/import Brdg: unexpected end of file in header Bridg100");
    struct Case {
        QByteArray bytes;
        QString message;
    };
    // 40 bytes: 16 of header, 16 for one entry and 8 for a 2 x 2 picture. The cuts below end
    // inside the header, right behind it, or one byte before the last pixel is complete.
    const QByteArray good = BridgeFile({ { 0, 2, 0, 2, 0, 1 } }, { 1, 2, 3, 4 });
    // The cases go from the front of the file to its back: header, entry count, rectangle, offset,
    // pixels. The offset is tried past the end and before the start. The 30000 x 30000 rectangle
    // claims 1,800,000,000 bytes while the file has 2, and must end in the message about too few
    // pixels.
    for (const Case& c : {
             Case { QByteArray(), header },
             Case { "BRD", header },
             Case { good.left(8), header },
             Case { good.left(12), header },
             Case { good.left(16), QStringLiteral("unexpected end of file after header.") },
             Case { BridgeFile({ { 0, 1, 0, 1, 0, 1 } }, { 1 }, "BRDG", 0),
                 QStringLiteral("Load/import Brdg: the file holds 0 bridge entries, not 1 or 2: Bridg100") },
             Case { BridgeFile({ { 0, 1, 0, 1, 0, 1 } }, { 1 }, "BRDG", 3),
                 QStringLiteral("Load/import Brdg: the file holds 3 bridge entries, not 1 or 2: Bridg100") },
             Case { BridgeFile({ { 0, 1, 0, 1, 0, 1 } }, { 1 }, "BRDG", -2),
                 QStringLiteral("Load/import Brdg: the file holds -2 bridge entries, not 1 or 2: Bridg100") },
             Case { BridgeFile({ { 5, 3, 0, 1, 0, 1 } }, { 1 }),
                 QStringLiteral("Load/import Brdg: bridge entry #0 has a negative width or height: Bridg100") },
             Case { BridgeFile({ { 0, 1, 0, 1, 1000, 1 } }, { 1 }),
                 QStringLiteral("Load/import Brdg: bridge file graphics #0 lies outside the file: Bridg100") },
             Case { BridgeFile({ { 0, 1, 0, 1, -4, 1 } }, { 1 }),
                 QStringLiteral("Load/import Brdg: bridge file graphics #0 lies outside the file: Bridg100") },
             Case { good.chopped(1), QStringLiteral("ReadRGBsurface16: too few pixel datas in file") },
             Case { BridgeFile({ { 0, 30000, 0, 30000, 0, 1 } }, { 1 }),
                 QStringLiteral("ReadRGBsurface16: too few pixel datas in file") },
         }) {
        const auto result = Read(c.bytes);
        // The file's bytes in hex tell which case failed, as the cases carry no name.
        EXPECT_FALSE(result.ok) << c.bytes.toHex().constData();
        EXPECT_EQ(result.message, c.message) << c.bytes.toHex().constData();
    }
}

} // namespace

namespace {

// Found by fuzzing: two entries may point at the same pixels; each picture is read within the file.
TEST(BridgeFile, FuzzedFileWithSharedPixelsReadsEachPictureInsideTheFile)
{
    // The fixture folder comes from the build as the macro Q7V_FIXTURES, a string literal that
    // joins with the file name.
    QFile file(QStringLiteral(Q7V_FIXTURES "/bridgefile_fuzz_sharedpixels.brdg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto result = ReadBridgFile(file, QStringLiteral("fuzz"));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    for (const BridgeCoordinatesClass& slot : result.value.bridges) {
        if (!slot.ImageBridge.isNull()) {
            // Two bytes per pixel: no single picture may claim more than the whole file has. The
            // sum over both pictures could exceed it, because they may share pixels, so each is
            // checked alone. The product is formed in 64 bits to keep large sizes from
            // overflowing.
            EXPECT_LE(2 * qint64(slot.Width) * slot.Height, file.size());
        }
    }
}

} // namespace

// ---------------------------------------------------------------- the writer

namespace {

// A bridge entry at (left, top) whose picture holds the 16-bit words given, row by row.
BridgeCoordinatesClass Entry(int left, int top, int width, int height, std::vector<quint16> words = {})
{
    BridgeCoordinatesClass entry;
    entry.Left = left;
    entry.Top = top;
    entry.Width = width;
    entry.Height = height;
    if (!words.empty()) {
        entry.ImageBridge = QImage(width, height, QImage::Format_RGB555);
        // Goes through scanLine for each row because QImage pads rows to 4 bytes: three 16-bit
        // pixels take 6 bytes but the next row starts at 8. One copy of the whole block would
        // shift the second row.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                reinterpret_cast<quint16*>(entry.ImageBridge.scanLine(y))[x] = words[std::size_t(y * width + x)];
    }
    return entry;
}

// Saves into a folder of its own and returns the file's bytes; the folder disappears on return. A
// failed save is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value, and the caller then compares with an empty array.
QByteArray Written(std::span<const BridgeCoordinatesClass> bridges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bridg100"));
    const FileResult result = SaveBridgFile(path, bridges);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Blanks only group the digits by field, so the expected files can be read as a table.
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

TEST(BridgeFileWriter, FilesByteForByte)
{
    struct Case {
        const char* what;
        std::vector<BridgeCoordinatesClass> bridges;
        QByteArray bytes;
    };
    // As left by its constructor, without rectangle or picture. The writer gives it edges of -1
    // (FFFF), yet it keeps its place in the table with its view number and the offset reached so
    // far.
    const BridgeCoordinatesClass undefined;
    // Offsets add up the pixel bytes of the entries before. In the first case 3 x 2 pixels of 2
    // bytes make 12, hence 0000000C for the second entry; edges 000A 000D 0014 0016 are left 10,
    // right 13, top 20 and bottom 22. The case in black shows that a rectangle without a picture
    // still takes its 2 x 1 pixels, so the next offset is 4.
    const Case cases[] = {
        { "both pictures", { Entry(10, 20, 3, 2, { 0x7C00, 1, 2, 3, 4, 0x7FFF }), Entry(5, 6, 4, 1, { 5, 6, 7, 8 }) },
            Hex("42524447 00000002 00000000 00000000"
                "000A000D00140016 00000000 00000001"
                "0005000900060007 0000000C 00000002"
                "7C00 0001 0002 0003 0004 7FFF  0005 0006 0007 0008") },
        { "only the blown picture", { Entry(10, 20, 1, 1, { 0x1234 }), undefined },
            Hex("42524447 00000002 00000000 00000000"
                "000A000B00140015 00000000 00000001"
                "FFFFFFFFFFFFFFFF 00000002 00000002  1234") },
        { "no picture at all", { undefined, undefined },
            Hex("42524447 00000002 00000000 00000000"
                "FFFFFFFFFFFFFFFF 00000000 00000001"
                "FFFFFFFFFFFFFFFF 00000000 00000002") },
        { "a rectangle without picture stands in black", { Entry(0, 0, 2, 1), Entry(1, 1, 1, 1, { 0x0042 }) },
            Hex("42524447 00000002 00000000 00000000"
                "0000000200000001 00000000 00000001"
                "0001000200010002 00000004 00000002  0000 0000 0042") },
        { "a list without the repaired bridge", { Entry(3, 4, 1, 1, { 0x0001 }) },
            Hex("42524447 00000001 00000000 00000000"
                "0003000400040005 00000000 00000001  0001") },
    };
    // With pieces of any size: every word of the pictures crosses a piece's end.
    for (const qsizetype piece : kTestPieceSizes) {
        // Needs a name: an unnamed temporary would be gone before the first case is written.
        const ChunkWriter::PieceBytesForTests pieces(piece);
        for (const Case& c : cases) {
            EXPECT_EQ(Written(c.bridges).toHex(' '), c.bytes.toHex(' ')) << c.what << " piece " << piece;
            // BridgFileBytes yields the header and the table without pixels: 16 + 2 x 16 = 48
            // bytes for two entries, 32 for one.
            EXPECT_TRUE(BridgFileBytes(c.bridges) == c.bytes.left(16 + 16 * qsizetype(c.bridges.size()))) << c.what;
        }
    }
    // The 68-byte file of two pictures reads back as it was written.
    const std::vector<BridgeCoordinatesClass> two = cases[0].bridges;
    // The file is 16 + 32 + 12 + 8 bytes long. Pixel (2, 1) is the last of the 3 x 2 picture, so a
    // wrong row length would show there.
    const auto read = Read(Written(two));
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    EXPECT_EQ(read.value.bridges[1].Left, 5);
    EXPECT_EQ(Word(read.value.bridges[0].ImageBridge, 2, 1), 0x7FFF);
}

// The offsets count Width x Height pixels, so each picture is cut or padded to exactly that, whatever
// size it has (an imported bridge's picture need not match its rectangle).
TEST(BridgeFileWriter, EveryEntryTakesExactlyItsRectanglesPixels)
{
    // Entry makes rectangle and picture agree; changing the size afterwards makes them differ.
    // Here a 3 x 2 picture stands in a 2 x 1 rectangle, so only words 1 and 2 may be written.
    BridgeCoordinatesClass larger = Entry(0, 0, 3, 2, { 1, 2, 3, 4, 5, 6 });
    larger.Width = 2;
    larger.Height = 1;
    // The reverse case: one pixel in a 2 x 2 rectangle gives 0009 and three words of zero.
    BridgeCoordinatesClass smaller = Entry(0, 0, 1, 1, { 9 });
    smaller.Width = 2;
    smaller.Height = 2;
    // A width of -3 must count as no pixels rather than move the next offset backwards. Only the 2
    // x 2 picture behind it adds to the size, 8 bytes after the table.
    BridgeCoordinatesClass negative = Entry(0, 0, 1, 1, { 7 });
    negative.Width = -3;
    const std::vector<BridgeCoordinatesClass> bridges = { larger, smaller };
    const QByteArray bytes = Written(bridges);
    EXPECT_EQ(bytes.mid(48).toHex(' '), Hex("0001 0002  0009 0000 0000 0000").toHex(' '));
    // Byte 40 is 16 of header, 16 of the first entry and 8 of the second entry's edges.
    EXPECT_EQ(bytes.mid(40, 4), Hex("00000004")); // the repaired entry's offset: 2 x 1 pixels
    const std::vector<BridgeCoordinatesClass> withNegative = { negative, smaller };
    EXPECT_EQ(Written(withNegative).size(), 48 + 8);
}

TEST(BridgeFileWriter, RectanglesBeyondSixteenBitsAreRefusedAndNothingIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bridg100"));
    // The sums are tested as well as the corners: left 32767 fits into 16 bits, but with width 1
    // the right edge is 32768 and does not. 40000 is too large as a top edge and -32769 too small
    // as a left one.
    for (const BridgeCoordinatesClass& entry :
        { Entry(32767, 0, 1, 1, { 1 }), Entry(0, 40000, 1, 1, { 1 }), Entry(-32769, 0, 1, 1, { 1 }) }) {
        const std::vector<BridgeCoordinatesClass> bridges = { entry, BridgeCoordinatesClass {} };
        const FileResult result = SaveBridgFile(path, bridges);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message,
            QStringLiteral("Save Bridg-file: the rectangle of bridge entry #0 does not fit into a Bridg-file. "
                           "Nothing saved."));
        EXPECT_FALSE(QFile::exists(path));
    }
    // The edge values themselves are written.
    const std::vector<BridgeCoordinatesClass> edge = { Entry(32766, 0, 1, 1, { 1 }) };
    EXPECT_TRUE(SaveBridgFile(path, edge).ok);
}

TEST(BridgeFileWriter, AReadOnlyFolderOrAFullDiskKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bridg100"));
    const QByteArray old = "the old bridge file";
    {
        // The inner block closes the file, so the old text is on disk before the first save.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // 65536 pixels make 131072 bytes of picture, far above the limit of 4096 set below, so the
    // writing must break off partway.
    const std::vector<BridgeCoordinatesClass> bridges = { Entry(0, 0, 256, 256, std::vector<quint16>(65536, 1)) };
    // Besides the old content, the folder may hold no second file: a failed save has to remove
    // whatever it wrote on the way.
    auto unchanged = [&path, &old] {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList { QStringLiteral("Bridg100") });
    };

    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the file size limit raises SIGXFSZ, which would end the whole test program. Ignored,
    // it lets the write call fail with an error, which is how the full disk is imitated.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const FileResult full = SaveBridgFile(path, bridges);
    // Limit and handler are put back before anything is checked, so that test output written to a
    // file does not run into the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.message,
        QStringLiteral("Save Bridg-file: Bridg-file could not be created: Bridg100  -  last error code=103 "
                       "Out of memory / Disk full."));
    unchanged();

    // Skipping only here keeps the full disk checks above in force where the second half cannot
    // run.
    if (const std::string why = NoOrdinaryRightsFor(dir.path()); !why.empty())
        GTEST_SKIP() << why;
    // Permission bits do not hold back root, so the folder is handed to an ordinary user and the
    // save runs with that user's rights. The folder can then be read and entered, but no file can
    // be created in it.
    GiveToOrdinaryUser(dir.path());
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    RunWithOrdinaryRights([&] {
        const FileResult result = SaveBridgFile(path, bridges);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message,
            QStringLiteral("Save Bridg-file: Bridg-file could not be created: Bridg100  -  last error code=102 "
                           "Access denied."));
        unchanged();
    });
    // Without the write permission the owner could not delete the file inside, and QTemporaryDir
    // could not clear the folder away.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
