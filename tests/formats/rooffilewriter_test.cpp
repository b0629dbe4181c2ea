#include <gtest/gtest.h>

#include "formats/chunkwriter_testing.h"
#include "formats/rooffile.h"
#include "formats/rooffilewriter.h"
#include "model/pictureutils_pixels.h"
#include "platform/userdialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint32 Long(const QByteArray& bytes, qint64 at, bool big)
{
    const char* data = bytes.constData() + at;
    return big ? qFromBigEndian<qint32>(data) : qFromLittleEndian<qint32>(data);
}

QImage Filled(int width, int height, QRgb colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(width, height, format);
    picture.fill(colour);
    return picture;
}

RoofCoordinatesClass Roof(int left, int top, int width, int height, int images, bool pictures = true)
{
    RoofCoordinatesClass roof;
    roof.Left = left;
    roof.Top = top;
    roof.Width = width;
    roof.Height = height;
    roof.VisibleWidth = width;
    roof.ImageCount = images;
    roof.VertexCount = 4;
    const int xs[] = { left, left + width, left + width, left };
    const int ys[] = { top, top, top + height, top + height };
    for (int j = 0; j < 4; ++j) {
        roof.XVertex[std::size_t(j)] = xs[j];
        roof.YVertex[std::size_t(j)] = ys[j];
    }
    if (pictures && images >= 1)
        roof.ExteriorPic = Filled(width, height, qRgb(200, 40, 8));
    if (pictures && images >= 2)
        roof.InteriorPic = Filled(width, height, qRgb(16, 248, 120));
    return roof;
}

// A roof narrower where it shows than it is, without vertices.
RoofCoordinatesClass NarrowRoof()
{
    RoofCoordinatesClass roof = Roof(40, 5, 16, 3, 1);
    roof.VisibleWidth = 13;
    roof.VertexCount = 0;
    return roof;
}

// A roof of twelve vertices, as many as an entry holds.
RoofCoordinatesClass TwelveVertexRoof()
{
    RoofCoordinatesClass roof = Roof(60, 20, 8, 8, 2);
    roof.VertexCount = 12;
    for (int j = 0; j < 12; ++j) {
        roof.XVertex[std::size_t(j)] = 60 + j % 8;
        roof.YVertex[std::size_t(j)] = 20 + j / 2;
    }
    return roof;
}

struct Written {
    FileResult result;
    QByteArray bytes;
};

Written Write(RoofListClass& roofs, RoofFileLayout layout)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Roofs.rfm");
    ScriptedDialogs dialogs;
    Written written { SaveRoofFile(path, roofs, layout), {} };
    written.bytes = FileBytes(path);
    return written;
}

struct LayoutExample {
    RoofFileLayout layout;
    const char* signature;
    qint64 oneRoofSize;
    std::int32_t oneExterior, oneInterior;
    qint64 twoRoofsSize;
    std::array<std::int32_t, 4> twoOffsets;
};

// The file of `roofs` in `layout` written field by field: the header, an entry a roof, then each roof's
// exterior and interior blocks of Width x Height pixels, the picture's part in its top left, black elsewhere.
QByteArray PlainRoofFile(const RoofListClass& roofs, RoofFileLayout layout)
{
    const bool rectangles = layout == RoofFileLayout::Roof;
    const int bytesPerPixel = layout == RoofFileLayout::Polygon24 ? 3 : 2;
    QByteArray bytes;
    const auto put = [&](qint64 value, int size) {
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (rectangles ? size - 1 - i : i);
            bytes.append(char((value >> shift) & 0xFF));
        }
    };
    const auto interior
        = [](const RoofCoordinatesClass& roof) { return roof.ImageCount >= 2 && !roof.InteriorPic.isNull(); };
    bytes.append(rectangles      ? QByteArray("ROOF")
            : bytesPerPixel == 2 ? QByteArray("\xE0\x02\xF0\x01", 4)
                                 : QByteArray("RFMS"));
    put(roofs.Size(), 4);
    put(0, 4);
    put(0, 4);
    qint64 offset = rectangles ? 0 : 16 + 132 * qint64(roofs.Size());
    for (const RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor) {
        const qint64 block = qint64(roof->Width) * roof->Height * bytesPerPixel;
        const qint64 exterior = offset;
        offset += block;
        const qint64 inside = interior(*roof) ? offset : -1;
        if (interior(*roof))
            offset += block;
        if (rectangles) {
            for (qint64 value : { qint64(roof->Left), qint64(roof->Left) + roof->Width, qint64(roof->Top),
                     qint64(roof->Top) + roof->Height })
                put(value, 2);
        }
        else {
            put(interior(*roof) ? roof->ImageCount : std::min(roof->ImageCount, 1), 4);
            put(roof->UsedVertices(), 4);
            for (int j = 0; j < 12; ++j) {
                const bool used = j < roof->UsedVertices();
                put(used ? roof->XVertex[std::size_t(j)] : 0xCDCDCDCD, 4);
                put(used ? roof->YVertex[std::size_t(j)] : 0xCDCDCDCD, 4);
            }
            for (qint64 value : { qint64(roof->Width) * bytesPerPixel, qint64(roof->Left), qint64(roof->Top),
                     qint64(roof->Left) + roof->VisibleWidth, qint64(roof->Top) + roof->Height })
                put(value, 4);
        }
        put(exterior, 4);
        put(inside, 4);
    }
    for (const RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor) {
        for (const QImage* picture : { &roof->ExteriorPic, &roof->InteriorPic }) {
            if (picture == &roof->InteriorPic && !interior(*roof))
                continue;
            for (int y = 0; y < roof->Height; ++y) {
                for (int x = 0; x < roof->Width; ++x) {
                    QRgb c = qRgb(0, 0, 0);
                    if (!picture->isNull() && x < picture->width() && y < picture->height())
                        ReadPixelRow(*picture, y, x, 1, &c);
                    if (bytesPerPixel == 2)
                        put((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3, 2);
                    else
                        bytes.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
                }
            }
        }
    }
    return bytes;
}

// A picture of colours that differ from pixel to pixel and row to row.
QImage Striped(int width, int height, QImage::Format format)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb((x * 37 + y) & 0xFF, (y * 53 + x / 7) & 0xFF, (x * y + 11) & 0xFF));
    return picture.convertToFormat(format);
}

} // namespace

// With pieces of any size, every byte of each layout is the byte of the format, and it reads back to the
// same roofs: pictures of every format, cut or padded to their roofs, unused vertex slots, a roof without
// pictures, and a large roof whose blocks cross a piece of 256 KB.
TEST(RoofFileWriter, EveryByteAsTheLayoutWithPiecesOfAnySize)
{
    RoofListClass roofs;
    RoofCoordinatesClass exact = Roof(10, 10, 12, 6, 2);
    exact.ExteriorPic = Striped(12, 6, QImage::Format_RGB32);
    exact.InteriorPic = Striped(12, 6, QImage::Format_RGB888);
    roofs.Append(exact);
    RoofCoordinatesClass narrow = NarrowRoof();
    narrow.ExteriorPic = Striped(9, 2, QImage::Format_RGB555);
    roofs.Append(narrow);
    RoofCoordinatesClass twelve = TwelveVertexRoof();
    twelve.ExteriorPic = Striped(11, 10, QImage::Format_RGB888);
    twelve.InteriorPic = Striped(5, 3, QImage::Format_RGB555);
    roofs.Append(twelve);
    roofs.Append(Roof(90, 1, 4, 2, 0));
    RoofCoordinatesClass large = Roof(100, 100, 301, 299, 2);
    large.ExteriorPic = Striped(301, 299, QImage::Format_RGB32);
    large.InteriorPic = Striped(301, 299, QImage::Format_RGB555);
    roofs.Append(large);

    for (const RoofFileLayout layout : { RoofFileLayout::Roof, RoofFileLayout::Polygon16, RoofFileLayout::Polygon24 }) {
        const QByteArray expected = PlainRoofFile(roofs, layout);
        ASSERT_GT(expected.size(), ChunkWriter::kPieceBytes);
        for (const qsizetype piece : kTestPieceSizes) {
            SCOPED_TRACE(testing::Message() << int(layout) << " piece " << piece);
            const ChunkWriter::PieceBytesForTests pieces(piece);
            RoofListClass written = roofs;
            const Written file = Write(written, layout);
            ASSERT_TRUE(file.result.ok);
            EXPECT_EQ(FirstDifference(file.bytes, expected), -1);

            RoofFileReadOptions options;
            options.colorDepth = 32;
            const FileResultOf<RoofFileContents> read = ReadRoofFile(file.bytes, "Roofs.rfm", options);
            ASSERT_TRUE(read.ok) << read.message.toStdString();
            EXPECT_TRUE(read.value.messages.isEmpty());
            ASSERT_EQ(read.value.roofs.Size(), roofs.Size());
            EXPECT_EQ(FirstDifference(PlainRoofFile(read.value.roofs, layout), expected), -1);
        }
    }
}

// The file's own examples: one roof of 10 x 4 with both pictures, then that roof and one of 6 x 2 with
// its exterior picture only. The roofs hold their offsets afterwards.
TEST(RoofFileWriter, OffsetsAndLengthsOfEachLayout)
{
    const LayoutExample examples[] = {
        { RoofFileLayout::Roof, "ROOF", 192, 0, 80, 232, { 0, 80, 160, -1 } },
        { RoofFileLayout::Polygon16, "\xE0\x02\xF0\x01", 308, 148, 228, 464, { 280, 360, 440, -1 } },
        { RoofFileLayout::Polygon24, "RFMS", 388, 148, 268, 556, { 280, 400, 520, -1 } },
    };
    for (const LayoutExample& example : examples) {
        SCOPED_TRACE(example.signature);
        const bool big = example.layout == RoofFileLayout::Roof;
        RoofListClass one;
        one.Append(Roof(3, 5, 10, 4, 2));
        const Written first = Write(one, example.layout);
        ASSERT_TRUE(first.result.ok) << first.result.message.toStdString();
        EXPECT_EQ(first.bytes.size(), example.oneRoofSize);
        EXPECT_EQ(first.bytes.left(4), QByteArray(example.signature, 4));
        EXPECT_EQ(Long(first.bytes, 4, big), 1);
        EXPECT_EQ(one.First()->ExteriorOffset, example.oneExterior);
        EXPECT_EQ(one.First()->InteriorOffset, example.oneInterior);

        RoofListClass two;
        two.Append(Roof(3, 5, 10, 4, 2));
        RoofCoordinatesClass second = Roof(40, 7, 6, 2, 1);
        second.InteriorPic = Filled(6, 2, qRgb(1, 2, 3)); // not written: the roof counts one picture
        two.Append(std::move(second));
        const Written both = Write(two, example.layout);
        ASSERT_TRUE(both.result.ok);
        EXPECT_EQ(both.bytes.size(), example.twoRoofsSize);
        const std::array<std::int32_t, 4> offsets { two.At(0)->ExteriorOffset, two.At(0)->InteriorOffset,
            two.At(1)->ExteriorOffset, two.At(1)->InteriorOffset };
        EXPECT_EQ(offsets, example.twoOffsets);
        // the directory carries the same offsets
        const qint64 entry = big ? 16 + 16 : 16 + 132;
        EXPECT_EQ(Long(both.bytes, entry + (big ? 8 : 124), big), example.twoOffsets[2]);
        EXPECT_EQ(Long(both.bytes, entry + (big ? 12 : 128), big), -1);

        // A roof counting two pictures that has no interior picture is written as the roof of one it is, and
        // so reads back without one; the roof itself keeps its count.
        RoofListClass withoutInterior;
        withoutInterior.Append(Roof(3, 5, 10, 4, 2));
        withoutInterior.Append(Roof(40, 7, 6, 2, 2))->InteriorPic = QImage();
        const Written without = Write(withoutInterior, example.layout);
        ASSERT_TRUE(without.result.ok);
        EXPECT_EQ(without.bytes, both.bytes);
        EXPECT_EQ(withoutInterior.At(1)->ImageCount, 2);
        EXPECT_EQ(withoutInterior.At(1)->InteriorOffset, -1);
    }
}

// The fields of each entry, the filler words of unused vertex slots, and the pixels of both byte orders.
TEST(RoofFileWriter, EntryFieldsAndPixelBytes)
{
    RoofCoordinatesClass roof = Roof(100, 200, 16, 2, 1);
    roof.VisibleWidth = 13;
    roof.VertexCount = 0;
    roof.ExteriorPic = Filled(16, 2, qRgb(255, 255, 255));
    RoofListClass roofs;
    roofs.Append(roof);

    const Written polygon = Write(roofs, RoofFileLayout::Polygon16);
    ASSERT_TRUE(polygon.result.ok);
    EXPECT_EQ(Long(polygon.bytes, 16, false), 1); // image count
    EXPECT_EQ(Long(polygon.bytes, 20, false), 0); // vertex count
    EXPECT_EQ(polygon.bytes.mid(24, 96), QByteArray(96, char(0xCD)));
    EXPECT_EQ(Long(polygon.bytes, 16 + 104, false), 32); // row length: Width x 2
    EXPECT_EQ(Long(polygon.bytes, 16 + 108, false), 100);
    EXPECT_EQ(Long(polygon.bytes, 16 + 112, false), 200);
    EXPECT_EQ(Long(polygon.bytes, 16 + 116, false), 113); // right edge: Left + VisibleWidth
    EXPECT_EQ(Long(polygon.bytes, 16 + 120, false), 202);
    EXPECT_EQ(polygon.bytes.mid(148, 2), QByteArray("\xFF\x7F", 2)); // white, low byte first

    const Written rectangle = Write(roofs, RoofFileLayout::Roof);
    ASSERT_TRUE(rectangle.result.ok);
    const QByteArray entry = rectangle.bytes.mid(16, 8);
    EXPECT_EQ(entry, QByteArray("\x00\x64\x00\x74\x00\xC8\x00\xCA", 8)); // left, left + Width, top, bottom
    EXPECT_EQ(rectangle.bytes.mid(32, 2), QByteArray("\x7F\xFF", 2));

    const Written colour = Write(roofs, RoofFileLayout::Polygon24);
    ASSERT_TRUE(colour.result.ok);
    EXPECT_EQ(Long(colour.bytes, 16 + 104, false), 48);
    roofs.First()->ExteriorPic = Filled(16, 2, qRgb(10, 20, 30), QImage::Format_RGB888);
    EXPECT_EQ(Write(roofs, RoofFileLayout::Polygon24).bytes.mid(148, 3), QByteArray("\x1E\x14\x0A", 3));
}

// Each 32-bit picture format gives every colour channel's top five bits, in the layout's byte order.
TEST(RoofFileWriter, ThirtyTwoBitPicturesPackToTheSameWords)
{
    const QRgb colours[] = { qRgb(200, 40, 8), qRgb(7, 255, 129), qRgb(248, 8, 255), qRgb(0, 0, 0) };
    const char little[] = "\xA1\x64\xF0\x03\x3F\x7C\x00\x00";
    for (const QImage::Format format :
        { QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888 }) {
        SCOPED_TRACE(int(format));
        RoofCoordinatesClass roof = Roof(0, 0, 4, 1, 1);
        roof.ExteriorPic = QImage(4, 1, format);
        for (int x = 0; x < 4; ++x)
            roof.ExteriorPic.setPixel(x, 0, colours[x]);
        RoofListClass roofs;
        roofs.Append(roof);
        EXPECT_EQ(Write(roofs, RoofFileLayout::Polygon16).bytes.mid(148, 8), QByteArray(little, 8));
        QByteArray big(little, 8);
        for (int i = 0; i < 8; i += 2)
            std::swap(big[i], big[i + 1]);
        EXPECT_EQ(Write(roofs, RoofFileLayout::Roof).bytes.mid(32, 8), big);
    }
}

// Rows of 32-bit pictures as each layout packs them (24-bit pixels four at a time): compared with packing
// them one by one, on random colours (alpha bytes included, which no layout keeps) and widths on both sides
// of every step.
TEST(RoofFileWriter, RowsPackAsPixelByPixel)
{
    quint32 noise = 2024;
    const auto next = [&noise] {
        noise = noise * 1664525u + 1013904223u;
        return noise;
    };
    // 30,000 pixels across: blocks larger than the pieces the writer hands to the device.
    for (const int width : { 1, 3, 4, 5, 7, 8, 9, 16, 17, 33, 30000 }) {
        RoofListClass roofs;
        RoofCoordinatesClass roof = Roof(0, 0, width, 3, 2);
        roof.ExteriorPic = QImage(width, 3, QImage::Format_RGB32);
        roof.InteriorPic = QImage(width, 3, QImage::Format_ARGB32);
        for (QImage* picture : { &roof.ExteriorPic, &roof.InteriorPic }) {
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < width; ++x)
                    reinterpret_cast<QRgb*>(picture->scanLine(y))[x] = next();
            }
        }
        roofs.Append(roof);
        for (const RoofFileLayout layout :
            { RoofFileLayout::Roof, RoofFileLayout::Polygon16, RoofFileLayout::Polygon24 }) {
            QByteArray expected;
            for (const QImage* picture : { &roof.ExteriorPic, &roof.InteriorPic }) {
                for (int y = 0; y < 3; ++y) {
                    for (int x = 0; x < width; ++x) {
                        const QRgb colour = picture->pixel(x, y);
                        const int red = qRed(colour), green = qGreen(colour), blue = qBlue(colour);
                        if (layout == RoofFileLayout::Polygon24) {
                            expected.append(char(blue)).append(char(green)).append(char(red));
                            continue;
                        }
                        const quint16 word = quint16((red >> 3) << 10 | (green >> 3) << 5 | blue >> 3);
                        char bytes[2];
                        layout == RoofFileLayout::Roof ? qToBigEndian(word, bytes) : qToLittleEndian(word, bytes);
                        expected.append(bytes, 2);
                    }
                }
            }
            const QByteArray written = Write(roofs, layout).bytes;
            EXPECT_EQ(written.right(expected.size()), expected) << "width " << width << ", layout " << int(layout);
        }
    }
}

// Every block is Width x Height pixels: a smaller picture is padded with black on the right and at the
// bottom, a larger one cut, a missing one black; a roof of no width or height has an empty block.
TEST(RoofFileWriter, BlocksAreCutOrPaddedToTheRoof)
{
    RoofListClass roofs;
    RoofCoordinatesClass small = Roof(0, 0, 10, 4, 1);
    small.ExteriorPic = Filled(8, 3, qRgb(255, 255, 255), QImage::Format_RGB555);
    roofs.Append(small);
    RoofCoordinatesClass large = Roof(0, 0, 2, 1, 1);
    large.ExteriorPic = Filled(5, 5, qRgb(255, 255, 255));
    roofs.Append(large);
    RoofCoordinatesClass none = Roof(0, 0, 3, 1, 0);
    roofs.Append(none);
    RoofCoordinatesClass flat = Roof(0, 0, 7, 0, 2);
    roofs.Append(flat);
    RoofCoordinatesClass last = Roof(0, 0, 1, 1, 1);
    last.ExteriorPic = Filled(1, 1, qRgb(255, 255, 255));
    roofs.Append(last);

    const Written written = Write(roofs, RoofFileLayout::Polygon16);
    ASSERT_TRUE(written.result.ok);
    const qint64 area = 16 + 132 * 5;
    const QByteArray pixels = written.bytes.mid(area);
    const QByteArray white("\xFF\x7F", 2);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(pixels.mid(20 * y, 20), white.repeated(8) + QByteArray(4, '\0')) << "row " << y;
    EXPECT_EQ(pixels.mid(60, 20), QByteArray(20, '\0'));
    EXPECT_EQ(pixels.mid(80, 4), white.repeated(2));
    EXPECT_EQ(pixels.mid(84, 6), QByteArray(6, '\0')); // ImageCount 0 still has its exterior block
    EXPECT_EQ(pixels.mid(90), white);
    EXPECT_EQ(roofs.At(3)->ExteriorOffset, area + 90);
    EXPECT_EQ(roofs.At(3)->InteriorOffset, -1) << "a roof of no height has no interior picture";
    EXPECT_EQ(roofs.At(4)->ExteriorOffset, area + 90);
}

// Write, read and write again gives the same bytes in each layout, whatever the depth of the pictures
// read: no picture, one and two, a visible width below the width, no and twelve vertices, a picture
// smaller than its roof.
TEST(RoofFileWriter, WriteReadWriteGivesTheSameBytes)
{
    RoofListClass roofs;
    roofs.Append(Roof(10, 10, 12, 6, 2));
    RoofCoordinatesClass narrow = NarrowRoof();
    roofs.Append(narrow);
    RoofCoordinatesClass twelve = TwelveVertexRoof();
    twelve.InteriorPic = Filled(5, 3, qRgb(255, 255, 255), QImage::Format_RGB555);
    roofs.Append(twelve);
    roofs.Append(Roof(90, 1, 4, 2, 0));
    // stripes of several colours, white among them
    for (RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor)
        for (QImage* picture : { &roof->ExteriorPic, &roof->InteriorPic })
            for (int x = 0; x < picture->width(); x += 3)
                for (int y = 0; y < picture->height(); ++y)
                    picture->setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(8 * x, 248 - 8 * y, 64));

    struct Case {
        RoofFileLayout layout;
        int readDepth;
    };
    for (const Case c : { Case { RoofFileLayout::Roof, 16 }, Case { RoofFileLayout::Roof, 32 },
             Case { RoofFileLayout::Polygon16, 16 }, Case { RoofFileLayout::Polygon16, 32 },
             Case { RoofFileLayout::Polygon24, 24 }, Case { RoofFileLayout::Polygon24, 32 } }) {
        SCOPED_TRACE(testing::Message() << int(c.layout) << " read at " << c.readDepth);
        RoofListClass original = roofs;
        const Written first = Write(original, c.layout);
        ASSERT_TRUE(first.result.ok);
        RoofFileReadOptions options;
        options.colorDepth = c.readDepth;
        FileResultOf<RoofFileContents> read = ReadRoofFile(first.bytes, "Roofs.rfm", options);
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        EXPECT_TRUE(read.value.messages.isEmpty());
        ASSERT_EQ(read.value.roofs.Size(), 4);
        if (c.layout != RoofFileLayout::Roof) {
            EXPECT_EQ(read.value.roofs.At(1)->VisibleWidth, 13);
            EXPECT_EQ(read.value.roofs.At(1)->Width, 16);
            EXPECT_EQ(read.value.roofs.At(2)->VertexCount, 12);
        }
        const Written second = Write(read.value.roofs, c.layout);
        ASSERT_TRUE(second.result.ok);
        EXPECT_EQ(second.bytes, first.bytes);
    }
}

// What the file cannot hold is refused before anything is written, with the roof named: the old file,
// the roofs' offsets stay. Vertex counts are kept within the twelve slots of an entry.
TEST(RoofFileWriter, RefusalsAndFailuresKeepTheOldFileAndTheOffsets)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Roofs.rfm");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old roofs");
    old.close();
    ScriptedDialogs dialogs;

    struct Case {
        const char* what;
        RoofFileLayout layout;
        RoofCoordinatesClass roof;
        const char* message;
    };
    RoofCoordinatesClass wide = Roof(32760, 0, 10, 4, 1);
    RoofCoordinatesClass above = Roof(0, -32769, 10, 4, 1);
    const RoofCoordinatesClass huge = Roof(0, 0, 50000, 30000, 1, false);
    RoofCoordinatesClass twice = Roof(0, 0, 40000, 20000, 2, false);
    twice.InteriorPic = Filled(1, 1, qRgb(1, 2, 3)); // an interior block, padded to the roof's size
    const Case cases[] = {
        { "right edge", RoofFileLayout::Roof, wide,
            "Save ROOF-file: roof #1 lies outside the ROOF-file's coordinates (-32768 to 32767). Nothing saved." },
        { "top edge", RoofFileLayout::Roof, above,
            "Save ROOF-file: roof #1 lies outside the ROOF-file's coordinates (-32768 to 32767). Nothing saved." },
        { "pixel area", RoofFileLayout::Polygon24, huge,
            "Save ROOF-file: roof #2: the pictures do not fit into the roof file's 32-bit offsets. Nothing saved." },
        { "end of the pixel area", RoofFileLayout::Polygon16, twice,
            "Save ROOF-file: roof #1: the pictures do not fit into the roof file's 32-bit offsets. Nothing saved." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoofListClass roofs;
        roofs.Append(Roof(0, 0, 2, 2, 1))->ExteriorOffset = 77;
        roofs.Append(c.roof);
        if (c.layout == RoofFileLayout::Polygon24)
            roofs.Append(Roof(0, 0, 2, 2, 1));
        const FileResult result = SaveRoofFile(path, roofs, c.layout);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(roofs.First()->ExteriorOffset, 77);
        EXPECT_EQ(FileBytes(path), "old roofs");
    }

    // a folder that is a file: the file error, and the offsets of before
    RoofListClass roofs;
    roofs.Append(Roof(0, 0, 2, 2, 1))->ExteriorOffset = 77;
    const FileResult failed = SaveRoofFile(path + "/Roofs.rfm", roofs, RoofFileLayout::Polygon16);
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(
        failed.message.startsWith("Save ROOF-file: ROOF-file could not be created: Roofs.rfm  -  last error code="))
        << failed.message.toStdString();
    EXPECT_EQ(roofs.First()->ExteriorOffset, 77);

    // no roofs: nothing to write, no message, no file
    RoofListClass empty;
    const FileResult nothing = SaveRoofFile(dir.filePath("none.rfm"), empty, RoofFileLayout::Polygon16);
    EXPECT_FALSE(nothing.ok);
    EXPECT_TRUE(nothing.message.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("none.rfm")));

    // vertex counts past the slots or below 0 are written as 12 and 0: every entry stays 132 bytes
    RoofListClass counts;
    counts.Append(Roof(0, 0, 2, 2, 1))->VertexCount = 13;
    counts.Append(Roof(0, 0, 2, 2, 1))->VertexCount = -3;
    const Written written = Write(counts, RoofFileLayout::Polygon16);
    ASSERT_TRUE(written.result.ok);
    EXPECT_EQ(Long(written.bytes, 16 + 4, false), 12);
    EXPECT_EQ(Long(written.bytes, 16 + 132 + 4, false), 0);
    EXPECT_EQ(written.bytes.size(), 16 + 2 * 132 + 2 * 8);
}

// The progress window runs over two steps a roof, whatever pictures the roofs have.
TEST(RoofFileWriter, ProgressStepsTwiceARoof)
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RoofListClass roofs;
    roofs.Append(Roof(0, 0, 2, 2, 2));
    roofs.Append(Roof(0, 0, 2, 2, 1));
    roofs.Append(Roof(0, 0, 2, 2, 0));
    ASSERT_TRUE(SaveRoofFile(dir.filePath("a.rfm"), roofs, RoofFileLayout::Roof).ok);
    EXPECT_EQ(dialogs.progressSteps, 6);
    EXPECT_EQ(dialogs.lastProgressStep, 5);
    EXPECT_EQ(dialogs.progressTexts, std::vector<QString>({ "saving roof file..." }));
    EXPECT_FALSE(dialogs.progressOpen);
    ASSERT_TRUE(SaveRoofFile(dir.filePath("b.rfm"), roofs, RoofFileLayout::Polygon24).ok);
    EXPECT_EQ(dialogs.progressTexts.back(), "saving RFM file...");
}

// The empty roof file: the header without roofs and sixteen filler bytes, "ROOF" for VE2 maps only.
TEST(RoofFileWriter, EmptyRoofFile)
{
    const QByteArray zeros(12, '\0');
    const QByteArray filler(16, char(0xCD));
    EXPECT_EQ(EmptyRoofFileBytes(2), "ROOF" + zeros + filler);
    for (int type : { 0, 3, 6 })
        EXPECT_EQ(EmptyRoofFileBytes(type), QByteArray("\xE0\x02\xF0\x01", 4) + zeros + filler) << type;
    for (int type : { 2, 3 }) {
        const FileResultOf<RoofFileContents> read = ReadRoofFile(EmptyRoofFileBytes(type), "empty.rfm");
        EXPECT_TRUE(read.ok);
        EXPECT_EQ(read.value.roofs.Size(), 0);
        EXPECT_TRUE(read.value.messages.isEmpty());
    }
    QTemporaryDir dir;
    EXPECT_TRUE(SaveEmptyRoofFile(dir.filePath("empty.rfm"), 3).ok);
    EXPECT_EQ(FileBytes(dir.filePath("empty.rfm")), EmptyRoofFileBytes(3));
    const FileResult failed = SaveEmptyRoofFile(dir.filePath("empty.rfm/x.rfm"), 3);
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.message.startsWith("Save empty ROOF-file: ROOF-file could not be created: x.rfm"));
}

// A VE2 map is written in the ROOF layout at either colour depth: that layout's pixels are 16-bit.
TEST(RoofFileWriter, LayoutOfAMap)
{
    EXPECT_EQ(RoofFileLayoutFor(2, 16), RoofFileLayout::Roof);
    EXPECT_EQ(RoofFileLayoutFor(2, 24), RoofFileLayout::Roof);
    EXPECT_EQ(RoofFileLayoutFor(3, 16), RoofFileLayout::Polygon16);
    EXPECT_EQ(RoofFileLayoutFor(6, 24), RoofFileLayout::Polygon24);
    EXPECT_EQ(RoofFileBytesPerPixel(RoofFileLayout::Roof), 2);
    EXPECT_EQ(RoofFileBytesPerPixel(RoofFileLayout::Polygon24), 3);
}
