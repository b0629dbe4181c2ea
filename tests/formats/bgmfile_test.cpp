/*
 * Checks how background, overview and minimap pictures are written to and read from files with a
 * 16-byte header. The tests compare header bytes, save and reload pictures, and feed short or
 * impossible files to the readers. Reading takes two steps: a header reader gives width, height,
 * depth and any signature warning, then ReadMapPicturePixels takes these values and the byte order
 * for the map type. A strange signature only warns, while a short header or too few pixel bytes
 * refuses the file with an exact message.
 */
#include <gtest/gtest.h>

#include "formats/bgmfile.h"
#include "formats/chunkwriter_testing.h"
#include "formats/pictureio_testing.h"
#include "platform/userdialogs.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

using namespace picturetesting;

namespace {

// Pins the header bytes by themselves, because the round trip below builds its expected files with
// the same MapPictureHeaderBytes and could not notice a wrong header.
TEST(MapPictureFile, HeaderBytesByKindDepthAndMapType)
{
    struct Case {
        MapPictureKind kind;
        int depth;
        int mapType;
        int width;
        int height;
        const char* hex;
    };
    // Map type 2 stores numbers with the high byte first, the later types with the low byte first:
    // width 800 is 0x320 and gives 00000320, width 1600 is 0x640 and gives 40060000. The second
    // group is the count of pixel bytes, as in 200 x 150 x 2 = 60000 = 0xEA60, except in a BGM of
    // map type 2, where it is 00020000 at both depths and sizes play no part.
    for (const Case& c : {
             Case { MapPictureKind::BGM, 16, 3, 1600, 1200,
                 "4D415049"
                 "00983A00"
                 "40060000"
                 "B0040000" },
             Case { MapPictureKind::BGM, 24, 3, 1600, 1200,
                 "4D415053"
                 "00E45700"
                 "40060000"
                 "B0040000" },
             Case { MapPictureKind::BGM, 16, 2, 800, 600,
                 "4D415049"
                 "00020000"
                 "00000320"
                 "00000258" },
             Case { MapPictureKind::BGM, 24, 2, 800, 600,
                 "4D415053"
                 "00020000"
                 "00000320"
                 "00000258" },
             Case { MapPictureKind::OVM, 16, 2, 200, 150,
                 "00000000"
                 "0000EA60"
                 "000000C8"
                 "00000096" },
             Case { MapPictureKind::OVM, 24, 7, 2, 1,
                 "4F564D53"
                 "06000000"
                 "02000000"
                 "01000000" },
             Case { MapPictureKind::MMM, 24, 2, 2, 1,
                 "4D4D4D53"
                 "00000006"
                 "00000002"
                 "00000001" },
             Case { MapPictureKind::MMM, 16, 6, 2, 1,
                 "00000000"
                 "04000000"
                 "02000000"
                 "01000000" },
         }) {
        // toHex gives lower-case digits, so the table's upper-case text is lowered before the
        // comparison.
        EXPECT_EQ(
            MapPictureHeaderBytes(c.kind, c.depth, c.mapType, c.width, c.height).toHex(), QByteArray(c.hex).toLower());
    }
}

// Written, read back and written again, every kind gives the same bytes in both orders and depths.
// With pieces of any size, and pieces of 256 KB across a large picture, every byte of a background,
// overview or minimap file is the header's and the pixel's, and it reads back to the same picture.
TEST(MapPictureFile, RoundTripIsByteExact)
{
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    for (MapPictureKind kind : { MapPictureKind::BGM, MapPictureKind::OVM, MapPictureKind::MMM }) {
        for (int depth : { 16, 24 }) {
            for (int mapType : { 2, 3, 7 }) {
                // The second format makes the saver convert a picture that is not already in the
                // layout of the file's depth.
                for (QImage::Format format : { PictureFormatForDepth(depth), QImage::Format_RGB32 }) {
                    // 371 x 367 is 136157 pixels, or 272314 bytes at 16 bits and 408471 at 24, so
                    // both depths pass the 262144 bytes of one piece. A 16-bit row of 371 pixels
                    // has 742 bytes, which QImage pads to a multiple of four; the padding must not
                    // reach the file.
                    for (QSize size : { QSize(50, 7), QSize(371, 367) }) {
                        const QImage original = Pattern(size.width(), size.height(), format);
                        const QByteArray expected
                            = MapPictureHeaderBytes(kind, depth, mapType, size.width(), size.height())
                            + PlainSurfaceBytes(original, depth, MapPictureByteOrder(mapType), true);
                        for (const qsizetype piece : kTestPieceSizes) {
                            // The large picture is there to cross pieces of 256 KB.
                            if (size.height() > 7 && piece != ChunkWriter::kPieceBytes)
                                continue;
                            SCOPED_TRACE(testing::Message()
                                << MapPictureKindName(kind).toStdString() << depth << " " << mapType << " " << format
                                << " " << size.width() << " piece " << piece);
                            // This has to be a named object that lives until the end of the round;
                            // a temporary would be gone before the save.
                            const ChunkWriter::PieceBytesForTests pieces(piece);
                            // Each round writes to the same name, so a save that left the tail of
                            // an earlier, longer file would fail the comparison.
                            const QString first = folder.filePath(QStringLiteral("first"));
                            ASSERT_TRUE(SaveMapPictureFile(first, original, kind, depth, mapType).ok);
                            const QByteArray bytes = ReadAll(first);
                            // -1 stands for no difference.
                            EXPECT_EQ(FirstDifference(bytes, expected), -1);

                            // The data is set before the buffer is opened, since QBuffer ignores
                            // setData while it is open.
                            QBuffer buffer;
                            buffer.setData(bytes);
                            buffer.open(QIODevice::ReadOnly);
                            qint32 width = 0;
                            qint32 height = 0;
                            int readDepth = 0;
                            if (kind == MapPictureKind::BGM) {
                                const FileResultOf<BGMHeader> header = ReadBGMHeader(buffer, QStringLiteral("first"));
                                ASSERT_TRUE(header.ok);
                                // The background reader works out the layout from the bytes and
                                // tells only 2 from 3, so a file of map type 7 comes back as 3.
                                // The overview reader below has to be told the map type.
                                EXPECT_EQ(header.value.foundType, mapType == 2 ? 2 : 3);
                                width = header.value.Width(header.value.foundType);
                                height = header.value.Height(header.value.foundType);
                                readDepth = header.value.depth;
                            }
                            else {
                                const FileResultOf<OverviewHeader> header
                                    = ReadOverviewHeader(buffer, QStringLiteral("first"), kind, mapType);
                                ASSERT_TRUE(header.ok);
                                EXPECT_TRUE(header.value.signatureWarning.isEmpty());
                                width = header.value.width;
                                height = header.value.height;
                                readDepth = header.value.depth;
                            }
                            ASSERT_EQ(readDepth, depth);
                            const FileResultOf<QImage> pixels
                                = ReadMapPicturePixels(buffer, width, height, depth, MapPictureByteOrder(mapType), {});
                            ASSERT_TRUE(pixels.ok) << pixels.message.toStdString();
                            // The picture read back takes its format from the file's depth, not
                            // from the picture that was saved, so an RGB32 original at depth 16
                            // returns in the 16-bit format.
                            EXPECT_EQ(pixels.value.format(), PictureFormatForDepth(depth));
                            EXPECT_TRUE(SamePixels(pixels.value, original));
                            const QString second = folder.filePath(QStringLiteral("second"));
                            ASSERT_TRUE(SaveMapPictureFile(second, pixels.value, kind, depth, mapType).ok);
                            EXPECT_EQ(ReadAll(second), bytes);
                        }
                    }
                }
            }
        }
    }
}

TEST(MapPictureFile, BackgroundHeaderTellsDepthAndLayout)
{
    struct Case {
        QByteArray bytes;
        int depth;
        int type;
        bool warns;
    };
    // Width and height stay zero, which shows that depth and layout are settled by the first eight
    // bytes alone.
    const QByteArray size = QByteArray(8, '\0');
    // The signature gives the depth in any mix of cases, and an unknown one counts as 16 bits with
    // a warning. The layout is VE2 when the next two 16-bit numbers, high byte first, are 1 or 2
    // and then 0. So 00010000 is type 2, while 00983A00 and the pair 2, 1 are type 3.
    for (const Case& c : {
             Case { "MAPI" + BigEndian16(2) + BigEndian16(0) + size, 16, 2, false },
             Case { "MAPS" + BigEndian16(1) + BigEndian16(0) + size, 24, 2, false },
             // A little-endian size field of 256 or 512 meets the VE2 rule.
             Case { "mapi" + QByteArray::fromHex("00010000") + size, 16, 2, false },
             Case { "maPs" + QByteArray::fromHex("00983A00") + size, 24, 3, false },
             Case { "ABCD" + BigEndian16(2) + BigEndian16(1) + size, 16, 3, true },
         }) {
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        const FileResultOf<BGMHeader> header = ReadBGMHeader(buffer, QStringLiteral("BGMap100.bgm"));
        ASSERT_TRUE(header.ok);
        EXPECT_EQ(header.value.depth, c.depth) << c.bytes.toHex().constData();
        EXPECT_EQ(header.value.foundType, c.type) << c.bytes.toHex().constData();
        EXPECT_EQ(!header.value.signatureWarning.isEmpty(), c.warns);
    }
}

TEST(MapPictureFile, ShortHeadersAreRefusedWithTheReadersMessages)
{
    struct Case {
        QByteArray bytes;
        const char* bgm;
        const char* ovm;
    };
    // The inputs are 0, 3, 8 and 15 bytes long, the last just one short of a full header. An empty
    // file has a message of its own.
    for (const Case& c : {
             Case { "", "Load/import BGM: empty BGM file: f", "Load/import OVM: empty file: f" },
             Case { "MAP", "Load/import BGM: unexpected end of file in header of BGM file f",
                 "Load/import OVM: unexpected end of file in header f" },
             Case { "MAPS" + QByteArray(4, '\0'), "Load/import BGM: unexpected end of file in header of BGM file f",
                 "Load/import OVM: unexpected end of file in header f" },
             Case { "MAPI" + QByteArray(11, '\0'), "Load/import BGM: unexpected end of file in header of BGM file f",
                 "Load/import OVM: unexpected end of file in header f" },
         }) {
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(ReadBGMHeader(buffer, QStringLiteral("f")).message, QLatin1StringView(c.bgm));
        // The first reader may have moved the position, so the second one starts again from the
        // front.
        buffer.seek(0);
        EXPECT_EQ(
            ReadOverviewHeader(buffer, QStringLiteral("f"), MapPictureKind::OVM, 3).message, QLatin1StringView(c.ovm));
    }
    // A signature cut short is still named in the warning.
    QBuffer buffer;
    // Two bytes cannot fill a header, so the test takes the warning from the value without asking
    // for ok.
    buffer.setData("xy");
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(ReadOverviewHeader(buffer, QStringLiteral("f"), MapPictureKind::MMM, 3).value.signatureWarning,
        QStringLiteral("file format may be wrong, header found: xy"));
    // Byte 0x80 must appear as the letter it stands for in Mac Roman. The literal is split because
    // the A of API is a hex digit and would otherwise become part of the escape.
    EXPECT_EQ(SignatureWarning(QByteArray("\x80") + "API"),
        QStringLiteral("file format may be wrong, header found: \u00C4API"));
}

TEST(MapPictureFile, OverviewSignaturesAndByteOrderComeFromKindAndMapType)
{
    struct Case {
        QByteArray signature;
        MapPictureKind kind;
        int depth;
        bool warns;
    };
    // A signature counts only for its own kind: MMMS is 24 bits for a minimap, but read as an
    // overview it gives 16 bits and a warning. Lower case is accepted here too.
    for (const Case& c : { Case { QByteArray(4, '\0'), MapPictureKind::OVM, 16, false },
             Case { "ovms", MapPictureKind::OVM, 24, false }, Case { "MMMS", MapPictureKind::OVM, 16, true },
             Case { "OVMS", MapPictureKind::MMM, 16, true }, Case { "MMMS", MapPictureKind::MMM, 24, false } }) {
        QBuffer buffer;
        // The size field is zero although 200 x 150 pixels are announced, and the header is still
        // accepted.
        buffer.setData(c.signature + BigEndian32(0) + BigEndian32(200) + BigEndian32(150));
        buffer.open(QIODevice::ReadOnly);
        const FileResultOf<OverviewHeader> ve2 = ReadOverviewHeader(buffer, {}, c.kind, 2);
        ASSERT_TRUE(ve2.ok);
        EXPECT_EQ(ve2.value.depth, c.depth);
        EXPECT_EQ(!ve2.value.signatureWarning.isEmpty(), c.warns);
        EXPECT_EQ(ve2.value.width, 200);
        // The bytes 00 00 00 C8 are 200 with the high byte first and 0xC8000000 with the low byte
        // first.
        buffer.seek(0);
        // The map type alone decides the byte order: read for a later map the sizes come out swapped.
        EXPECT_EQ(ReadOverviewHeader(buffer, {}, c.kind, 3).value.width, 200 << 24);
    }
}

TEST(MapPictureFile, PixelsAreRefusedBeforeAnyPictureIsMadeForImpossibleSizes)
{
    struct Case {
        qint32 width;
        qint32 height;
        int depth;
        int pixelBytes;
        const char* message;
    };
    // A side of zero or less is refused with the caller's own text; 0 x 5 needs no bytes, so a
    // length test alone would let it through. 3 x 2 needs 12 bytes at 16 bits and 18 at 24, and
    // each case offers one less. For two sides of 0x7FFFFFFF the product still fits in 64 bits,
    // but three times the product does not.
    for (const Case& c : {
             Case { 0, 5, 16, 100, "memory" },
             Case { 4, -1, 16, 100, "memory" },
             Case { 3, 2, 16, 11, "ReadRGBsurface16: too few pixel datas in file" },
             Case { 3, 2, 24, 17, "ReadRGBSurface: too few pixel datas in file" },
             // width x height overflows 32 bits: the test must be made in 64 bits.
             Case { 65536, 65537, 16, 100, "ReadRGBsurface16: too few pixel datas in file" },
             Case { 0x7FFFFFFF, 0x7FFFFFFF, 24, 100, "ReadRGBSurface: too few pixel datas in file" },
         }) {
        QBuffer buffer;
        // The 16 bytes in front take the place of the header and must not count as pixels; with
        // them, 11 pixel bytes would look like 27 and pass for the 12 needed.
        buffer.setData(QByteArray(16 + c.pixelBytes, '\0'));
        buffer.open(QIODevice::ReadOnly);
        const FileResultOf<QImage> result = ReadMapPicturePixels(
            buffer, c.width, c.height, c.depth, QSysInfo::LittleEndian, QStringLiteral("memory"));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, QLatin1StringView(c.message)) << c.width << "x" << c.height;
        EXPECT_TRUE(result.value.isNull());
    }
}

TEST(MapPictureFile, WriteFailureNamesTheFileTried)
{
    ScriptedDialogs dialogs;
    const QImage picture = Pattern(2, 2, QImage::Format_RGB555);
    const FileResult result
        = SaveMapPictureFile(QStringLiteral("/nonexistent-folder/OVMap100.ovm"), picture, MapPictureKind::OVM, 16, 2);
    EXPECT_FALSE(result.ok);
    // Only the start is compared because the error code after it depends on the system. The
    // message gives the file name without its folder.
    EXPECT_TRUE(result.message.startsWith(
        QStringLiteral("Save OVM: OVM-file could not be created: OVMap100.ovm  -  last error code=")))
        << result.message.toStdString();
}

} // namespace

namespace {

// Found by fuzzing: sides whose product times three overflows 64 bits must not pass the length test.
TEST(MapPictureFile, FuzzedHeaderWithHugeSidesIsRefused)
{
    // Q7V_FIXTURES must be a string literal, since it is joined to the file name at compile time.
    QFile file(QStringLiteral(Q7V_FIXTURES "/bgmfile_fuzz_sizeoverflow.bgm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const FileResultOf<BGMHeader> header = ReadBGMHeader(file, QStringLiteral("fuzz"));
    // The header itself is accepted, so the refusal has to come from the pixel reader.
    ASSERT_TRUE(header.ok);
    // The header's sizes are taken in both layouts, as each byte order turns the same bytes into
    // different sides.
    for (int type : { 2, 3 }) {
        const FileResultOf<QImage> pixels = ReadMapPicturePixels(file, header.value.Width(type),
            header.value.Height(type), header.value.depth, MapPictureByteOrder(type), QStringLiteral("memory"));
        EXPECT_FALSE(pixels.ok) << type;
        EXPECT_TRUE(pixels.value.isNull());
    }
}

} // namespace
