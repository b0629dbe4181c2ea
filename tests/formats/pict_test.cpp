#include <gtest/gtest.h>

#include "formats/pict.h"
#include "formats/pictureio.h"
#include "formats/pictureio_testing.h"

#include <QBuffer>
#include <QFile>

#include <functional>
#include <vector>

using namespace picturetesting;

namespace {

// Runs and flat areas both, so that the rows pack into runs and literal stretches.
QImage Mixed(int width, int height, QImage::Format format)
{
    QImage picture = Pattern(width, height, format);
    std::vector<QRgb> row(static_cast<size_t>(width), qRgb(0x40, 0x80, 0xC0));
    for (int y = 0; y < height; y += 2)
        WritePixelRow(picture, y, 0, width / 2, row.data());
    return picture;
}

QByteArray Pict(const QImage& picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WritePict(buffer, picture));
    return buffer.data();
}

FileResultOf<QImage> ReadPict(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadPictFile(buffer, QStringLiteral("p.pict"));
}

// One pixel map in a picture of its size, laid out as the format lays it out. The rows are given
// unpacked; packed ones go out as literal stretches behind their counts.
struct PixMapPicture {
    quint16 op = 0x0098;
    int width = 1;
    int height = 1;
    int pixelSize = 8;
    int rowBytes = 0; // 0: the least the pixels need, made even
    int packType = 0;
    bool bitmap = false; // an old-style bitmap of one bit a pixel, without a colour table
    bool deviceTable = false; // the colour table's entries numbered by their place
    bool resolution = true;
    int tableSize = -1; // entries the colour table claims; -1: those of the palette
    std::vector<QRgb> palette;
    enum { Unpacked, ByteCounts, WordCounts } storage = ByteCounts;

    int RowBytes() const { return rowBytes > 0 ? rowBytes : (width * pixelSize + 15) / 16 * 2; }

    QByteArray Bytes(const std::vector<QByteArray>& rows) const
    {
        QByteArray b(512, '\0');
        const auto u16 = [&b](int v) { b += BigEndian16(qint16(v)); };
        const auto u32 = [&b](qint32 v) { b += BigEndian32(v); };
        const auto rect = [&](int bottom, int right) {
            u16(0);
            u16(0);
            u16(bottom);
            u16(right);
        };
        u16(0);
        rect(height, width);
        u16(0x0011);
        u16(0x02FF);
        u16(0x0C00);
        u16(0xFFFE);
        u16(0);
        u32(0x00480000);
        u32(0x00480000);
        rect(height, width);
        u32(0);
        u16(op);
        const bool direct = op == 0x009A || op == 0x009B;
        if (direct)
            u32(0xFF);
        u16(RowBytes() | (bitmap ? 0 : 0x8000));
        rect(height, width);
        if (!bitmap) {
            u16(0);
            u16(packType);
            u32(0);
            u32(resolution ? 0x00480000 : 0);
            u32(resolution ? 0x00480000 : 0);
            u16(direct ? 16 : 0);
            u16(pixelSize);
            u16(direct ? 3 : 1);
            u16(direct ? 8 : pixelSize);
            u32(0);
            u32(0);
            u32(0);
        }
        if (!bitmap && !direct) {
            u32(0);
            u16(deviceTable ? 0x8000 : 0);
            u16((tableSize >= 0 ? tableSize : int(palette.size())) - 1);
            // Listed backwards: the index of an entry is its value, not its place.
            for (int i = int(palette.size()) - 1; i >= 0; --i) {
                const int at = deviceTable ? int(palette.size()) - 1 - i : i;
                const QRgb colour = palette[size_t(at)];
                u16(deviceTable ? 0 : i);
                u16(qRed(colour) * 257);
                u16(qGreen(colour) * 257);
                u16(qBlue(colour) * 257);
            }
        }
        rect(height, width);
        rect(height, width);
        u16(0);
        if (op & 1) {
            u16(10);
            rect(height, width);
        }
        for (const QByteArray& row : rows) {
            if (storage == Unpacked) {
                b += row;
                continue;
            }
            QByteArray packed;
            for (qsizetype at = 0; at < row.size(); at += 128) {
                const QByteArray stretch = row.mid(at, 128);
                packed += char(stretch.size() - 1);
                packed += stretch;
            }
            if (storage == WordCounts)
                u16(int(packed.size()));
            else
                b += char(packed.size());
            b += packed;
        }
        if (b.size() % 2 != 0)
            b += '\0';
        u16(0x00FF);
        return b;
    }
};

// Indexes of `bits` bits into rows of `rowBytes`, from the high bits of each byte down.
std::vector<QByteArray> IndexRows(
    int width, int height, int bits, int rowBytes, const std::function<int(int, int)>& index)
{
    std::vector<QByteArray> rows;
    for (int y = 0; y < height; ++y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const int bit = x * bits;
            row[bit / 8] = char(row[bit / 8] | (index(x, y) << (8 - bits - bit % 8)));
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(Pict, OwnPicturesReadBackExactlyIn16And32BitPixels)
{
    for (QImage::Format format : { QImage::Format_RGB555, QImage::Format_RGB888, QImage::Format_RGB32 }) {
        for (int width : { 1, 2, 3, 5, 63, 64, 66, 101, 125, 130, 300, 4100, 8100 }) {
            SCOPED_TRACE(testing::Message() << format << " " << width);
            const QImage original = Mixed(width, 3, format);
            const QByteArray bytes = Pict(original);
            ASSERT_TRUE(LooksLikePict(bytes.left(600)));
            const FileResultOf<QImage> back = ReadPict(bytes);
            ASSERT_TRUE(back.ok) << back.message.toStdString();
            EXPECT_EQ(
                back.value.format(), format == QImage::Format_RGB555 ? QImage::Format_RGB555 : QImage::Format_RGB888);
            EXPECT_TRUE(SamePixels(original, back.value));
            // Without the 512-byte file header, as pictures come through the clipboard.
            EXPECT_TRUE(SamePixels(original, ReadPict(bytes.mid(512)).value));
        }
    }
}

TEST(Pict, IndexedPixelMapsOfEveryDepthAreRead)
{
    struct Case {
        quint16 op;
        int bits;
        int width;
        bool bitmap;
        bool deviceTable;
    };
    // Widths whose rows are under 8 bytes (stored as they are), packed with byte counts, and over
    // 250 bytes (word counts); BitsRect rows are never packed.
    const Case cases[] = { { 0x0098, 8, 3, false, false }, { 0x0098, 8, 37, false, false },
        { 0x0098, 8, 300, false, false }, { 0x0098, 4, 9, false, false }, { 0x0098, 4, 37, false, true },
        { 0x0098, 4, 700, false, false }, { 0x0098, 2, 29, false, false }, { 0x0098, 2, 1100, false, false },
        { 0x0098, 1, 63, false, false }, { 0x0098, 1, 2100, false, false }, { 0x0099, 8, 37, false, false },
        { 0x0099, 2, 5, false, true }, { 0x0090, 8, 37, false, false }, { 0x0091, 4, 300, false, false },
        { 0x0098, 1, 100, true, false }, { 0x0090, 1, 20, true, false } };
    for (const auto& [op, bits, width, bitmap, deviceTable] : cases) {
        SCOPED_TRACE(testing::Message() << op << " " << bits << " bits " << width << (bitmap ? " bitmap" : ""));
        PixMapPicture map;
        map.op = op;
        map.width = width;
        map.height = 3;
        map.pixelSize = bits;
        map.bitmap = bitmap;
        map.deviceTable = deviceTable;
        if (bitmap) {
            map.palette = { qRgb(255, 255, 255), qRgb(0, 0, 0) };
        }
        else {
            for (int i = 0; i < std::min(1 << bits, 200); ++i)
                map.palette.push_back(qRgb((i * 37) & 0xFF, (i * 91 + 7) & 0xFF, 255 - i));
        }
        const int colours = int(map.palette.size());
        const auto index = [colours](int x, int y) { return (x * 5 + y * 3 + x / 3) % colours; };
        if (op == 0x0090 || op == 0x0091 || map.RowBytes() < 8)
            map.storage = PixMapPicture::Unpacked;
        else if (map.RowBytes() > 250)
            map.storage = PixMapPicture::WordCounts;
        const FileResultOf<QImage> read = ReadPict(map.Bytes(IndexRows(width, 3, bits, map.RowBytes(), index)));
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        EXPECT_EQ(read.value.format(), QImage::Format_RGB888);
        QImage expected(width, 3, QImage::Format_RGB888);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x)
                expected.setPixel(x, y, map.palette[size_t(index(x, y))]);
        EXPECT_TRUE(SamePixels(expected, read.value));
    }
}

TEST(Pict, ImageMagicksPicturesReadAsTheirSource)
{
    // Written by ImageMagick 6.9 from RunsAndSingles (convert +dither -colors 256 for the indexed
    // ones, -type TrueColor for the direct ones): it packs rows under 8 bytes as well, puts word
    // counts on indexed rows of 201 bytes and more, and byte counts on 32-bit rows of 264 bytes.
    struct Case {
        const char* file;
        int width;
        int height;
        bool fewColours;
    };
    for (const auto& [file, width, height, fewColours] : { Case { "pict_imagemagick_indexed_5x2.pict", 5, 2, true },
             Case { "pict_imagemagick_indexed_40x3.pict", 40, 3, true },
             Case { "pict_imagemagick_indexed_230x2.pict", 230, 2, true },
             Case { "pict_imagemagick_direct_1x2.pict", 1, 2, false },
             Case { "pict_imagemagick_direct_64x2.pict", 64, 2, false } }) {
        SCOPED_TRACE(file);
        QFile input(QStringLiteral(Q7V_FIXTURES "/") + QLatin1StringView(file));
        ASSERT_TRUE(input.open(QIODevice::ReadOnly));
        const FileResultOf<QImage> read = ReadPictFile(input, QLatin1StringView(file));
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        EXPECT_TRUE(SamePixels(RunsAndSingles(width, height, fewColours), read.value));
    }
}

TEST(Pict, UnpackedRowsAreTakenAsTheFormatStoresThem)
{
    // A 32-bit row under 8 bytes holds its pixel as the pixel map does: a pad byte, red, green, blue.
    PixMapPicture direct;
    direct.op = 0x009A;
    direct.pixelSize = 32;
    direct.packType = 4;
    direct.height = 2;
    direct.storage = PixMapPicture::Unpacked;
    FileResultOf<QImage> read
        = ReadPict(direct.Bytes({ QByteArray::fromHex("00102030"), QByteArray::fromHex("00405060") }));
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    EXPECT_EQ(Pixel(read.value, 0, 0), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(Pixel(read.value, 0, 1), qRgb(0x40, 0x50, 0x60));

    // A short row whose bytes also unpack as a packed row: 05, then 01 0A 0B FD 0C for 0A 0B and four
    // times 0C. ImageMagick packs such rows, and its pixel maps are those without a resolution.
    PixMapPicture indexed;
    indexed.width = 6;
    for (int i = 0; i < 256; ++i)
        indexed.palette.push_back(qRgb(i, 255 - i, 7));
    indexed.storage = PixMapPicture::Unpacked;
    const QByteArray row = QByteArray::fromHex("05010A0BFD0C");
    for (bool resolution : { true, false }) {
        indexed.resolution = resolution;
        read = ReadPict(indexed.Bytes({ row }));
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        const QByteArray indexes = resolution ? row : QByteArray::fromHex("0A0B0C0C0C0C");
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(Pixel(read.value, x, 0), indexed.palette[uchar(indexes[x])]) << resolution << " " << x;
    }
}

TEST(Pict, WrittenRowsUnder8BytesAreNotPacked)
{
    const QImage picture = RunsAndSingles(3, 2, false, QImage::Format_RGB555);
    QByteArray rows;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            rows += BigEndian16(qint16(RgbToRgb555(Pixel(picture, x, y))));
    EXPECT_EQ(Pict(picture).right(14).toHex(), (rows + QByteArray::fromHex("00FF")).toHex());
}

TEST(Pict, DamagedPicturesAreRefusedWithAMessage)
{
    const QByteArray good = Pict(Mixed(40, 4, QImage::Format_RGB888));
    struct Case {
        QByteArray bytes;
        const char* message;
    };
    QByteArray wrongDepth = good;
    wrongDepth[512 + 2 + 8 + 4 + 2 + 24 + 2 + 2 + 10 + 2 + 4 + 2 + 8 + 2 + 2 + 4 + 8 + 2 + 1] = 8;

    PixMapPicture indexed;
    indexed.width = 37;
    indexed.height = 3;
    indexed.palette = { qRgb(1, 2, 3), qRgb(4, 5, 6) };
    const std::vector<QByteArray> rows
        = IndexRows(37, 3, 8, indexed.RowBytes(), [](int x, int y) { return (x + y) % 2; });
    const QByteArray goodIndexed = indexed.Bytes(rows);
    PixMapPicture oddDepth = indexed;
    oddDepth.pixelSize = 3;
    PixMapPicture hugeTable = indexed;
    hugeTable.tableSize = 65536;
    PixMapPicture narrowRows = indexed;
    narrowRows.rowBytes = 36;
    for (const auto& [bytes, message] :
        { Case { QByteArray(600, '\0'), "Load PICT: no version 2 picture header in file p.pict" },
            Case { good.left(good.size() - 2), "Load PICT: unexpected end of file in file p.pict" },
            Case { good.left(700), "Load PICT: damaged pixel row in file p.pict" },
            Case { wrongDepth, "Load PICT: pixels of 8 bits in file p.pict" },
            Case { oddDepth.Bytes(rows), "Load PICT: pixels of 3 bits in file p.pict" },
            Case { hugeTable.Bytes(rows), "Load PICT: unexpected end of file in file p.pict" },
            Case { goodIndexed.left(512 + 100), "Load PICT: unexpected end of file in file p.pict" },
            Case { narrowRows.Bytes(rows), "Load PICT: pixel rows shorter than the pixel map in file p.pict" },
            Case { goodIndexed.left(goodIndexed.size() - 20), "Load PICT: damaged pixel row in file p.pict" } }) {
        const FileResultOf<QImage> result = ReadPict(bytes);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, QLatin1StringView(message));
    }
    // Every cut of a good file is refused or read, never read out of bounds.
    for (const QByteArray& whole :
        { good, goodIndexed, ReadAll(QStringLiteral(Q7V_FIXTURES "/pict_imagemagick_indexed_5x2.pict")) })
        for (qsizetype size = 0; size < whole.size(); size += 3)
            ReadPict(whole.left(size));
}

} // namespace
