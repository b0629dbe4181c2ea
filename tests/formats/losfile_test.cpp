/*
 * Checks that LOS tables are written to and read from disk bit for bit, and that refused or
 * failing input gives the right message and no table. The round-trip tests compare the writer's
 * output with bytes that ExpectedBits and Trailer build independently, then read the file back and
 * write it again. The other tests feed hand-made files, odd map sizes, bad paths and failing
 * devices to WriteLosFile and ReadLosFile. Most use a temporary folder of their own, so no file
 * passes from one test to another. LosFileMap carries the map's size in tiles, from which the
 * number of mega-tiles follows.
 */
#include <gtest/gtest.h>

#include "formats/chunkwriter_testing.h"
#include "formats/losfile.h"
#include "model/mapclass.h"
#include "support/memoryrefused.h"
#include "support/ordinaryuser.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

const QByteArray kVersion("v1.23b4");

// A file that cannot be opened gives an empty array. The comparison with expected bytes then
// fails, because these end in the trailer text.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper; the calling test goes on and fails at its own checks.
void WriteRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A scattered pattern that differs per layer, so that a swapped plane or a shifted row shows.
bool Pattern(int viewer, int target, int view)
{
    // Modulo 5 this is viewer + 2 * target + 3 * view, so for one pair of different mega-tiles at
    // most one of the four layers is set. Viewer 1 and target 0 give 31, 44, 57 and 70, and only
    // view 3 is set. A mega-tile sees itself in each layer.
    return ((viewer * 31 + target * 7 + view * 13) % 5) == 0 || target == viewer;
}

LosDataClass PatternTable(int xTiles, int yTiles)
{
    LosDataClass table;
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_EQ(table.Build(xTiles, yTiles), LosDataClass::BuildResult::Built);
    for (int viewer = 0; viewer < table.MegaTilesCount(); ++viewer)
        for (int target = 0; target < table.MegaTilesCount(); ++target)
            for (int view = 0; view < 4; ++view)
                table.SetFlag(viewer, target, view, Pattern(viewer, target, view));
    return table;
}

// The bit part of a LOS file built straight from the format's rule, one bit at a time, for `count`
// mega-tiles with the flag given by `flag`.
template <typename Flag> QByteArray ExpectedBits(int count, Flag flag)
{
    // Rounded up to whole bytes: 6 mega-tiles take 1 byte a row, 858 take 108.
    const int rowBytes = (count + 7) / 8;
    // The zero fill matters: bits are only ever added below, so the unused high bits of each row's
    // last byte stay 0. A count of 0 gives no bytes at all.
    QByteArray bytes(4 * count * rowBytes, '\0');
    // Rows go by viewer, then by view, with target 0 in the lowest bit of a row's first byte. With
    // 858 mega-tiles, viewer 5, view 2 and target 857 fall in byte 22 * 108 + 107 = 2483, bit 1.
    for (int viewer = 0; viewer < count; ++viewer)
        for (int view = 0; view < 4; ++view)
            for (int target = 0; target < count; ++target)
                if (flag(viewer, target, view))
                    bytes[(4 * viewer + view) * rowBytes + target / 8] |= char(1 << (target % 8));
    return bytes;
}

// No line end follows the version, so the file stops at its last character.
QByteArray Trailer()
{
    return QByteArray("//created by Tolp's Q7V ") + kVersion;
}

} // namespace

// With pieces of any size: every row crosses a piece's end, and the largest file a piece of 256 KB.
TEST(LosFile, WritesTheFormatAndReadsItBackByteForByte)
{
    // The count is (xTiles / 3) * (yTiles / 3) in whole numbers: 100 x 80 tiles give 33 * 26 =
    // 858.
    struct Case {
        int xTiles, yTiles, count;
    };
    // Sides that are and are not multiples of 3; rows with and without a partly used last byte.
    for (auto [xTiles, yTiles, count] :
        { Case { 2, 10, 0 }, { 3, 3, 1 }, { 5, 5, 1 }, { 10, 7, 6 }, { 24, 24, 64 }, { 100, 80, 858 }, { 31, 17, 50 } })
        for (const qsizetype piece : kTestPieceSizes) {
            SCOPED_TRACE(std::to_string(xTiles) + " x " + std::to_string(yTiles) + " piece " + std::to_string(piece));
            // A named object, so that it lives through both writes of this round; a temporary
            // would be gone at the end of its own statement.
            const ChunkWriter::PieceBytesForTests pieces(piece);
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("map.los"));
            const LosFileMap map { xTiles, yTiles };
            const LosDataClass table = PatternTable(xTiles, yTiles);
            // Stops here on a wrong count, since ExpectedBits below is sized by it.
            ASSERT_EQ(table.MegaTilesCount(), count);

            const FileResult written = WriteLosFile(path, &map, &table, true, kVersion);
            ASSERT_TRUE(written.ok) << written.message.toStdString();
            const QByteArray file = ReadAll(path);
            // Compared by position, -1 meaning no difference, which keeps a failure readable: the
            // 100 x 80 map has 370656 bytes of bits.
            EXPECT_EQ(FirstDifference(file, ExpectedBits(count, Pattern) + Trailer()), -1);

            const FileResultOf<LosDataClass> read = ReadLosFile(path, &map);
            ASSERT_TRUE(read.ok) << read.message.toStdString();
            EXPECT_TRUE(read.message.isEmpty()) << read.message.toStdString();
            ASSERT_EQ(read.value.MegaTilesCount(), count);
            // Compares the raw bytes, so the unused bits at the row ends must agree as well.
            EXPECT_TRUE(std::ranges::equal(read.value.Bits(), table.Bits()));

            const QString again = dir.filePath(QStringLiteral("again.los"));
            // Writes the table that was read, not the one built, to show that reading lost nothing
            // the file holds.
            ASSERT_TRUE(WriteLosFile(again, &map, &read.value, true, kVersion).ok);
            EXPECT_EQ(ReadAll(again), file);
        }
}

// Expected contents are spelled out here, so these checks do not lean on ExpectedBits or Trailer.
TEST(LosFile, SmallestFilesAreExact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.los"));

    // Less than 3 tiles wide: no mega-tile, the trailer alone, no line end and no zero byte.
    const LosFileMap narrow { 2, 10 };
    LosDataClass none;
    ASSERT_EQ(none.Build(2, 10), LosDataClass::BuildResult::Built);
    ASSERT_TRUE(WriteLosFile(path, &narrow, &none, true, kVersion).ok);
    EXPECT_EQ(ReadAll(path), QByteArray("//created by Tolp's Q7V v1.23b4"));
    const FileResultOf<LosDataClass> readNone = ReadLosFile(path, &narrow);
    EXPECT_TRUE(readNone.ok);
    EXPECT_TRUE(readNone.message.isEmpty());
    EXPECT_EQ(readNone.value.MegaTilesCount(), 0);
    // The count is 0 because 2 / 3 is 0, yet the other side keeps its own 10 / 3 = 3.
    EXPECT_EQ(readNone.value.MegaTilesY(), 3);

    // One mega-tile: four bytes, bit 0 its view of itself in the layers in turn.
    const LosFileMap single { 3, 3 };
    LosDataClass one;
    ASSERT_EQ(one.Build(3, 3), LosDataClass::BuildResult::Built);
    one.SetFlag(0, 0, SoldierViewingSoldier, true);
    one.SetFlag(0, 0, VehicleViewingSoldier, true);
    ASSERT_TRUE(WriteLosFile(path, &single, &one, true, QByteArray()).ok);
    // The length has to be given because the literal holds zero bytes: 4 bytes of bits and 24 of
    // trailer. With an empty version the trailer ends in its space.
    EXPECT_EQ(ReadAll(path), QByteArray("\x01\x00\x01\x00//created by Tolp's Q7V ", 28));
}

TEST(LosFile, UnusedHighBitsOfAFileAreDropped)
{
    // 858 mega-tiles: byte 107 of a row holds targets 856 and 857 in bits 0 and 1 only.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("noise.los"));
    const LosFileMap map { 100, 80 };
    // Exactly the bytes the map needs, with every bit set and no trailer, so the file counts as
    // complete.
    WriteRaw(path, QByteArray(4 * 858 * 108, '\xFF'));

    const FileResultOf<LosDataClass> read = ReadLosFile(path, &map);
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.value.Flag(857, 857, 3));
    EXPECT_TRUE(read.value.Flag(0, 856, 0));
    // 0xFF must come back as 0x03: targets 856 and 857 stay and the six bits above them are
    // cleared.
    for (int view = 0; view < 4; ++view)
        EXPECT_EQ(read.value.Row(5, view)[107], 0x03) << view;

    ASSERT_TRUE(WriteLosFile(path, &map, &read.value, true, kVersion).ok);
    EXPECT_EQ(ReadAll(path), ExpectedBits(858, [](int, int, int) { return true; }) + Trailer());
}

TEST(LosFile, ShortAndLongFilesAreRead)
{
    // Only the file's name is told, not its folder. The two numbers are the bytes present and the
    // bytes needed.
    const QString warning = QStringLiteral(
        "Load/import LOS-file: the LOS-file is shorter than this map needs (%1 of %2 bytes); the missing views are "
        "set to not visible: cut.los");
    struct Case {
        const char* what;
        int xTiles;
        QByteArray content;
        int viewer, target, view;
        bool expected;
        QString message;
    };
    // The first four bytes are viewer 0 in views 0 to 3, the last four viewer 1. The second byte,
    // 0x02, says that viewer 0 sees target 1 but not itself in view 1.
    const QByteArray twoTiles("\x03\x02\x01\x00\x01\x01\x01\x03", 8); // 6 × 3 tiles: N = 2, R = 1
    // A map 6 tiles wide needs 8 bytes, 3 wide needs 4 and 2 wide none, which is why the last
    // empty file brings no warning. The flags expected false after a cut are set in the whole
    // content, so a true there would mean the missing bytes were not zeroed.
    const Case cases[] = {
        { "first viewer only", 6, twoTiles.left(4), 0, 0, 0, true, warning.arg(4).arg(8) },
        { "first viewer, other layer", 6, twoTiles.left(4), 0, 1, 1, true, warning.arg(4).arg(8) },
        { "second viewer not reached", 6, twoTiles.left(4), 1, 0, 3, false, warning.arg(4).arg(8) },
        { "cut inside a viewer", 6, twoTiles.left(5), 1, 0, 0, true, warning.arg(5).arg(8) },
        { "cut inside a viewer, rest false", 6, twoTiles.left(5), 1, 0, 1, false, warning.arg(5).arg(8) },
        { "empty file", 6, QByteArray(), 0, 0, 0, false, warning.arg(0).arg(8) },
        { "exact", 6, twoTiles, 1, 1, 3, true, QString() },
        { "longer: the rest is ignored", 6, twoTiles + "trailer and more", 1, 1, 3, true, QString() },
        { "written for more mega-tiles: bits as they fall", 3, twoTiles, 0, 0, 1, false, QString() },
        { "written for more mega-tiles, bit 0", 3, twoTiles, 0, 0, 0, true, QString() },
        { "empty file, no mega-tile", 2, QByteArray(), 0, 0, 0, false, QString() },
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cut.los"));
        WriteRaw(path, c.content);
        const LosFileMap map { c.xTiles, 3 };
        const FileResultOf<LosDataClass> read = ReadLosFile(path, &map);
        EXPECT_TRUE(read.ok) << c.what;
        // The last case asks for a flag of a table without mega-tiles, which must answer false.
        EXPECT_EQ(read.value.Flag(c.viewer, c.target, c.view), c.expected) << c.what;
        EXPECT_EQ(read.message, c.message) << c.what;
    }
}

TEST(LosFile, TableOfAnotherMapSizeWritesZeroForWhatItLacks)
{
    // The table was made for 2 × 2 mega-tiles, every flag set; the map has since grown or shrunk.
    LosDataClass table;
    ASSERT_EQ(table.Build(6, 6), LosDataClass::BuildResult::Built);
    // These are the table's four mega-tiles, numbered 0 to 3.
    for (int viewer = 0; viewer < 4; ++viewer)
        for (int target = 0; target < 4; ++target)
            table.SetVision(viewer, target, { true, true, true, true });

    struct Case {
        int xTiles, yTiles, count;
    };
    // Flags are matched by mega-tile number, not by place on the map. For 9 x 6 tiles, viewers 0
    // to 3 get 0x0F in each of their rows and viewers 4 and 5 get 0x00; for 3 x 6 the rows are cut
    // to 0x03.
    for (auto [xTiles, yTiles, count] :
        { Case { 9, 6, 6 }, { 27, 9, 27 }, { 3, 6, 2 }, { 3, 3, 1 }, { 2, 2, 0 }, { 99, 81, 891 } })
        for (const qsizetype piece : kTestPieceSizes) {
            const ChunkWriter::PieceBytesForTests pieces(piece);
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("map.los"));
            const LosFileMap map { xTiles, yTiles };
            const FileResult written = WriteLosFile(path, &map, &table, true, kVersion);
            ASSERT_TRUE(written.ok) << written.message.toStdString();
            EXPECT_EQ(ReadAll(path),
                ExpectedBits(count, [](int viewer, int target, int) { return viewer < 4 && target < 4; }) + Trailer())
                << xTiles << " x " << yTiles << " piece " << piece;
        }
}

TEST(LosFile, WriterMessages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.los"));
    LosDataClass table;
    ASSERT_EQ(table.Build(6, 6), LosDataClass::BuildResult::Built);
    const LosFileMap map { 6, 6 };
    const LosFileMap noData { 6, 6, false };
    // 65537 * 1 mega-tiles, one more than the limit. The table stays small, so the refusal must
    // come from the map's size.
    const LosFileMap huge { 3 * 65537, 3 };

    struct Case {
        const char* what;
        const LosFileMap* map;
        const LosDataClass* table;
        bool elements;
        QString path;
        QString message;
    };
    // A missing map or an empty path is refused without a message. Where a path is quoted, only
    // its last part appears.
    const Case cases[] = {
        { "no map", nullptr, &table, true, path, QString() },
        { "no tile data", &noData, &table, true, path,
            QStringLiteral(
                "Save LOS-file: no valid internal map data in RAM. Nothing saved. Probably no map loaded!") },
        { "no table, elements loaded", &map, nullptr, true, path,
            QStringLiteral(
                "Save LOS-file: no valid internal LOS-table in RAM. Nothing saved. Probably no LOS-file loaded "
                "or LOS was not generated!") },
        { "no table, no elements", &map, nullptr, false, path,
            QStringLiteral("Save LOS-file: no valid internal LOS-table in RAM. Nothing saved. Probably no terrain "
                           "element file loaded and LOS was not generated!") },
        { "no file", &map, &table, true, QString(), QString() },
        { "too many mega-tiles", &huge, &table, true, path,
            QStringLiteral(
                "Save LOS-file: map too large for a LOS table (more than 65536 mega-tiles). Nothing saved.") },
        { "folder in place of the file", &map, &table, true, dir.path(),
            QStringLiteral("Save LOS-file: LOS-file could not be created: ") + QDir(dir.path()).dirName()
                + QStringLiteral("  -  last error code=105 Invalid name.") },
        { "missing folder", &map, &table, true, dir.filePath(QStringLiteral("gone/map.los")),
            QStringLiteral("Save LOS-file: LOS-file could not be created: map.los  -  last error code=100 Destination "
                           "does not exist.") },
    };
    for (const Case& c : cases) {
        const FileResult result = WriteLosFile(c.path, c.map, c.table, c.elements, kVersion);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
        // The cases share one folder, so a file written by one of them would make the later ones
        // fail here too.
        EXPECT_FALSE(QFile::exists(path)) << c.what << ": nothing written";
    }
}

TEST(LosFile, ReaderRefusalsLeaveNoTable)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("map.los"));
    // A complete file for the 3 x 3 map, so each refusal below comes from the path or the map and
    // not from the content.
    WriteRaw(file, QByteArray(4, '\x01'));
    const LosFileMap map { 3, 3 };
    const LosFileMap noData { 3, 3, false };
    const LosFileMap huge { 3 * 65537, 3 };

    struct Case {
        const char* what;
        QString path;
        const LosFileMap* map;
        QString message;
    };
    // Only the size limit has a message; the other refusals are told by ok alone.
    const Case cases[] = {
        { "no map", file, nullptr, QString() },
        { "no tile data", file, &noData, QString() },
        { "no file", QString(), &map, QString() },
        { "missing file", dir.filePath(QStringLiteral("none.los")), &map, QString() },
        { "folder in place of the file", dir.path(), &map, QString() },
        { "too many mega-tiles", file, &huge,
            QStringLiteral("Load/import LOS-file: map too large for a LOS table (more than 65536 mega-tiles).") },
    };
    for (const Case& c : cases) {
        const FileResultOf<LosDataClass> read = ReadLosFile(c.path, c.map);
        EXPECT_FALSE(read.ok) << c.what;
        EXPECT_EQ(read.message, c.message) << c.what;
        EXPECT_EQ(read.value.MegaTilesCount(), 0) << c.what;
    }
}

TEST(LosFile, UnreadableFileIsRefused)
{
    QTemporaryDir dir;
    // Skips with the reason when the test cannot run with ordinary rights in this folder.
    if (const std::string why = NoOrdinaryRightsFor(dir.path()); !why.empty())
        GTEST_SKIP() << why;
    const QString path = dir.filePath(QStringLiteral("locked.los"));
    WriteRaw(path, QByteArray(4, '\x01'));
    GiveToOrdinaryUser(dir.path());
    // Done after the content is written and handed over; from here the owner may write but not
    // read.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    // Permission bits do not stop a superuser, so the read has to run with ordinary rights.
    RunWithOrdinaryRights([&path] {
        // Checks the setup first; otherwise a readable file would look like a fault of the reader.
        ASSERT_FALSE(QFile(path).open(QIODevice::ReadOnly)) << "the file must be unreadable to its owner";
        const LosFileMap map { 3, 3 };
        const FileResultOf<LosDataClass> read = ReadLosFile(path, &map);
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.message.isEmpty());
    });
}

TEST(LosFile, DeviceThatFailsToReadIsReported)
{
    QBuffer closed; // never opened: every read fails
    // The path only supplies the name for the message; nothing is opened there.
    const FileResultOf<LosDataClass> read = ReadLosFile(closed, 6, 6, QStringLiteral("/x/map.los"));
    EXPECT_FALSE(read.ok);
    // Only the start is compared, as the device's own error text follows the dash.
    EXPECT_TRUE(
        read.message.startsWith(QStringLiteral("Load/import LOS-file: LOS-file could not be read: map.los  -  ")))
        << read.message.toStdString();
    EXPECT_EQ(read.value.MegaTilesCount(), 0);
}

#if !defined(Q7V_UNDER_ASAN)
// A table that memory cannot hold is told in the system's words, and the old table is not needed
// for that: the reader only ever hands back a new one.
TEST(LosFile, OutOfMemoryIsReported)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.los"));
    // Far shorter than the map needs, yet the message expected below is the one about memory, not
    // the one about a short file.
    WriteRaw(path, QByteArray(16, '\x01'));
    // 200 * 133 = 26600 mega-tiles with rows of 3325 bytes, four rows for each.
    const LosFileMap map { 600, 400 }; // about 354 MB of bits

    // Declared outside the block so that the result outlives the refusal, which ends before the
    // checks need memory for their own strings.
    FileResultOf<LosDataClass> read;
    {
        const MemoryRefused refused;
        ASSERT_TRUE(refused.Refusing());
        read = ReadLosFile(path, &map);
    }

    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.message, QStringLiteral("Load/import LOS-file: out of memory when allocating internal LOS table."));
    EXPECT_EQ(read.value.MegaTilesCount(), 0);
}
#endif

TEST(LosFile, OpenMapGivesItsSizeAndWhetherItHasTiles)
{
    MapClass map;
    // Taken before MapInit, to show that a map without tiles is told apart from one with them.
    const LosFileMap none = LosFileMapOf(map);
    EXPECT_FALSE(none.hasTileData);
    ASSERT_TRUE(map.MapInit(kMapTypeVH3, 10, 7, MapInitSettings {}));
    const LosFileMap sized = LosFileMapOf(map);
    EXPECT_EQ(sized.xTiles, 10);
    EXPECT_EQ(sized.yTiles, 7);
    EXPECT_TRUE(sized.hasTileData);
}
