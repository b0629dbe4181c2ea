#include <gtest/gtest.h>

#include "formats/chunkwriter_testing.h"
#include "formats/pictureio_testing.h"
#include "formats/pixelcodec.h"
#include "platform/userdialogs.h"

#include <QBuffer>

#include <cstring>
#include <random>
#include <vector>

using namespace picturetesting;

namespace {

QByteArray Write(const QImage& picture, int depth, QSysInfo::Endian order, bool topDown)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const bool ok = depth == 24 ? WriteRGBSurface24(buffer, picture, order, topDown)
                                : WriteRGBSurface16(buffer, picture, order, topDown);
    EXPECT_TRUE(ok);
    return buffer.data();
}

FileResult Read(
    QIODevice& buffer, QImage& picture, int depth, QSysInfo::Endian order, bool topDown, CodecProgress progress = {})
{
    return depth == 24 ? ReadRGBsurface24(buffer, picture, order, topDown, progress)
                       : ReadRGBsurface16(buffer, picture, order, topDown, progress);
}

TEST(PixelCodec, RoundTripsEveryWidthOrderDepthAndRowDirection)
{
    for (int depth : { 16, 24 }) {
        for (QSysInfo::Endian order : { QSysInfo::BigEndian, QSysInfo::LittleEndian }) {
            for (bool topDown : { true, false }) {
                for (int width : { 1, 10, 24, 30, 48, 50 }) {
                    for (QImage::Format format :
                        { PictureFormatForDepth(depth), QImage::Format_RGB32, QImage::Format_RGB888 }) {
                        SCOPED_TRACE(testing::Message()
                            << depth << " " << order << " " << topDown << " " << width << " " << format);
                        const QImage original = Pattern(width, 3, format);
                        const QByteArray bytes = Write(original, depth, order, topDown);
                        ASSERT_EQ(bytes.size(), width * 3 * depth / 8);
                        QBuffer buffer;
                        buffer.setData(bytes + "tail");
                        buffer.open(QIODevice::ReadOnly);
                        QImage back(width, 3, format);
                        ASSERT_TRUE(Read(buffer, back, depth, order, topDown).ok);
                        EXPECT_EQ(buffer.pos(), bytes.size());
                        EXPECT_TRUE(SamePixels(original, back));
                        // Written again, the bytes are the same: the file round trip is exact.
                        EXPECT_EQ(Write(back, depth, order, topDown), bytes);
                    }
                }
            }
        }
    }
}

// Words of every bit pattern, bit 15 set in half of them, over widths on either side of the sizes the
// rows are converted in: read into a 16-bit picture each pixel is its word without bit 15, and written
// back each word is that again, in the stream's byte order.
TEST(PixelCodec, SixteenBitWordsLoseBit15AndTakeTheStreamsOrder)
{
    for (QSysInfo::Endian order : { QSysInfo::BigEndian, QSysInfo::LittleEndian }) {
        for (int width : { 1, 3, 4, 7, 8, 9, 15, 16, 17, 33 }) {
            SCOPED_TRACE(testing::Message() << order << " " << width);
            QByteArray stream;
            std::vector<quint16> expected;
            for (int x = 0; x < width; ++x) {
                const quint16 word = quint16(0x9E37 * (x + 1) + (x % 2 ? 0x8000 : 0));
                expected.push_back(word & 0x7FFF);
                const char high = char(word >> 8), low = char(word & 0xFF);
                stream.append(order == QSysInfo::BigEndian ? high : low)
                    .append(order == QSysInfo::BigEndian ? low : high);
            }
            QBuffer buffer;
            buffer.setData(stream);
            buffer.open(QIODevice::ReadOnly);
            QImage picture(width, 1, QImage::Format_RGB555);
            ASSERT_TRUE(ReadRGBsurface16(buffer, picture, order, true).ok);
            const auto* pixels = reinterpret_cast<const quint16*>(picture.constScanLine(0));
            EXPECT_EQ(std::vector<quint16>(pixels, pixels + width), expected);

            QByteArray cleared = stream;
            for (int x = 0; x < width; ++x)
                cleared[2 * x + (order == QSysInfo::BigEndian ? 0 : 1)] &= 0x7F;
            EXPECT_EQ(Write(picture, 16, order, true), cleared);
        }
    }
}

// A 16-bit picture of rows without padding, larger than the writer's pieces, whose words have bit 15
// clear except a few, scattered over some pieces and blocks and not others (the first word, one in the
// middle of a piece, the last): read and written in either byte order, every word loses bit 15, the clear
// ones as much as the rest.
TEST(PixelCodec, SixteenBitWordsLoseBit15WhereverAFewOfThemHaveIt)
{
    std::mt19937 random(5);
    const QSize size(3000, 200);
    const qsizetype count = qsizetype(size.width()) * size.height();
    std::vector<quint16> words(static_cast<std::size_t>(count));
    for (quint16& word : words)
        word = quint16(random() & 0x7FFF);
    for (qsizetype at : { qsizetype(0), qsizetype(300000), qsizetype(300001), count - 1 })
        words[std::size_t(at)] |= 0x8000;
    for (QSysInfo::Endian order : { QSysInfo::BigEndian, QSysInfo::LittleEndian }) {
        SCOPED_TRACE(order);
        const auto append = [order](QByteArray& bytes, quint16 word) {
            const char high = char(word >> 8), low = char(word & 0xFF);
            bytes.append(order == QSysInfo::BigEndian ? high : low).append(order == QSysInfo::BigEndian ? low : high);
        };
        QByteArray stream, cleared;
        for (quint16 word : words) {
            append(stream, word);
            append(cleared, quint16(word & 0x7FFF));
        }
        QBuffer buffer;
        buffer.setData(stream);
        buffer.open(QIODevice::ReadOnly);
        QImage picture(size, QImage::Format_RGB555);
        ASSERT_TRUE(Read(buffer, picture, 16, order, true).ok);
        ASSERT_EQ(picture.bytesPerLine(), 2 * size.width());
        const auto* pixels = reinterpret_cast<const quint16*>(picture.constBits());
        int wrong = 0;
        for (qsizetype i = 0; i < count; ++i)
            wrong += pixels[i] != (words[std::size_t(i)] & 0x7FFF);
        EXPECT_EQ(wrong, 0);
        EXPECT_TRUE(Write(picture, 16, order, true) == cleared);

        QImage unread(size, QImage::Format_RGB555);
        std::memcpy(unread.bits(), words.data(), std::size_t(2 * count));
        EXPECT_TRUE(Write(unread, 16, order, true) == cleared);
    }
}

// Pictures of many rows, whose rows the reader takes several at a time: random bytes land in every
// pixel as the pixel-by-pixel reading gives them, across the seams of those groups and of the blocks the
// pixels are converted in, in rows with and without padding at their ends.
TEST(PixelCodec, LargePicturesMatchThePixelByPixelReading)
{
    std::mt19937 random(11);
    for (int depth : { 16, 24 }) {
        for (QSysInfo::Endian order : { QSysInfo::BigEndian, QSysInfo::LittleEndian }) {
            for (QSize size :
                { QSize(2000, 150), QSize(2001, 70), QSize(200000, 3), QSize(4, 100000), QSize(17, 9000),
                    QSize(2003, 1200) }) {
                SCOPED_TRACE(
                    testing::Message() << depth << " " << order << " " << size.width() << "x" << size.height());
                const int bytesPerPixel = depth / 8;
                QByteArray stream(bytesPerPixel * size.width() * size.height(), Qt::Uninitialized);
                for (char& byte : stream)
                    byte = char(random());
                QBuffer buffer;
                buffer.setData(stream);
                buffer.open(QIODevice::ReadOnly);
                QImage picture(size, PictureFormatForDepth(depth));
                ASSERT_TRUE(Read(buffer, picture, depth, order, true).ok);
                EXPECT_EQ(buffer.pos(), stream.size());
                const auto* bytes = reinterpret_cast<const uchar*>(stream.constData());
                const bool big = order == QSysInfo::BigEndian;
                int wrong = 0;
                for (int y = 0; y < size.height(); ++y) {
                    const uchar* row = picture.constScanLine(y);
                    for (int x = 0; x < size.width(); ++x) {
                        const uchar* at = bytes + bytesPerPixel * (qsizetype(y) * size.width() + x);
                        if (depth == 16) {
                            const quint16 word = big ? quint16(at[0] << 8 | at[1]) : quint16(at[1] << 8 | at[0]);
                            wrong += reinterpret_cast<const quint16*>(row)[x] != (word & 0x7FFF);
                        }
                        else {
                            const uchar* pixel = row + 3 * x;
                            wrong += pixel[0] != at[big ? 0 : 2] || pixel[1] != at[1] || pixel[2] != at[big ? 2 : 0];
                        }
                    }
                }
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

// A device that tells its whole size but gives out after its first `good` bytes, as a file on a failing
// disk does: a read that would reach past them gives nothing. It notes where each read began.
class FailingAfter : public QBuffer {
public:
    FailingAfter(const QByteArray& content, qint64 good)
        : good_(good)
    {
        setData(content);
    }

    std::vector<qint64> starts;

protected:
    qint64 readData(char* data, qint64 most) override
    {
        starts.push_back(pos());
        if (pos() + most > good_)
            return -1;
        return QBuffer::readData(data, most);
    }

private:
    qint64 good_;
};

TEST(PixelCodec, AReadThatFailsInsideALargePictureFails)
{
    for (int depth : { 16, 24 }) {
        for (QSysInfo::Endian order : { QSysInfo::BigEndian, QSysInfo::LittleEndian }) {
            SCOPED_TRACE(testing::Message() << depth << " " << order);
            const QSize size(2000, 1400);
            const QByteArray stream(depth / 8 * size.width() * size.height(), '\x11');
            FailingAfter device(stream, stream.size() / 2);
            device.open(QIODevice::ReadOnly);
            QImage picture(size, PictureFormatForDepth(depth));
            EXPECT_FALSE(Read(device, picture, depth, order, true).ok);
        }
    }
}

// A read that fails part way through a picture the reader takes in several pieces, wherever among them
// the device gives out, leaves every pixel read before the failing read converted and every one from it
// on as the picture was made, on every try: the conversion runs beside the reads, and must neither lag
// behind the failure nor reach past it. (A big-endian 24-bit stream is kept unconverted: left out.)
TEST(PixelCodec, AReadThatFailsPartWayLeavesEveryPixelReadBeforeItConverted)
{
    struct Format {
        int depth;
        QSysInfo::Endian order;
        const char* message;
    };
    const Format formats[] = {
        { 16, QSysInfo::BigEndian, "ReadRGBsurface16: too few pixel datas in file" },
        { 16, QSysInfo::LittleEndian, "ReadRGBsurface16: too few pixel datas in file" },
        { 24, QSysInfo::LittleEndian, "ReadRGBSurface: too few pixel datas in file" },
    };
    const QSize size(1024, 3372);
    for (const Format& format : formats) {
        const qsizetype bytes = format.depth / 8 * qsizetype(size.width()) * size.height();
        // Every 16-bit word with bit 15 set and no 24-bit pixel's first and third byte alike, in the
        // stream and in the picture as made, so that a pixel converted or not shows which it was.
        QByteArray stream(bytes, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes; ++i)
            stream[i] = char(0x80 | (i * 11 + 5));
        QImage made(size, PictureFormatForDepth(format.depth));
        ASSERT_EQ(made.sizeInBytes(), bytes);
        for (qsizetype i = 0; i < bytes; ++i)
            made.bits()[i] = uchar(0x80 | (i * 7));
        FailingAfter whole(stream, bytes);
        whole.open(QIODevice::ReadOnly);
        QImage converted = made.copy();
        ASSERT_TRUE(Read(whole, converted, format.depth, format.order, true).ok);
        const std::vector<qint64> pieces = whole.starts;
        ASSERT_GE(pieces.size(), 4u);

        struct Cut {
            const char* where;
            qint64 at;
        };
        const Cut cuts[] = {
            { "inside the first piece", pieces[1] / 2 },
            { "inside a middle piece", (pieces[1] + pieces[2]) / 2 },
            { "at the end of a middle piece", pieces[2] },
            { "inside the last piece", bytes - 1 },
        };
        for (const Cut& cut : cuts) {
            SCOPED_TRACE(testing::Message() << format.depth << " " << format.order << " " << cut.where);
            for (int attempt = 0; attempt < 20; ++attempt) {
                FailingAfter device(stream, cut.at);
                device.open(QIODevice::ReadOnly);
                QImage picture = made.copy();
                const FileResult read = Read(device, picture, format.depth, format.order, true);
                ASSERT_FALSE(read.ok);
                EXPECT_EQ(read.message, QLatin1StringView(format.message));
                const qint64 failed = device.starts.back();
                ASSERT_LE(failed, cut.at);
                const uchar* left = picture.constBits();
                const bool before = std::memcmp(left, converted.constBits(), size_t(failed)) == 0;
                const bool after = std::memcmp(left + failed, made.constBits() + failed, size_t(bytes - failed)) == 0;
                EXPECT_TRUE(before) << "attempt " << attempt << ": not every pixel before the failing read converted";
                EXPECT_TRUE(after) << "attempt " << attempt << ": pixels from the failing read on changed";
                if (!before || !after)
                    break;
            }
        }
    }
}

// Pictures larger than the pieces the writers hand to the device, with rows that cross from one piece
// into the next and rows longer than a piece: every pixel stands in the stream as its own bytes give it,
// pixel by pixel.
// With pieces of any size, and pieces of 256 KB across large pictures, every byte of the stream is the
// pixel's, and the stream reads back to the same picture.
TEST(PixelCodec, PicturesAreWrittenPixelByPixelWithPiecesOfAnySize)
{
    std::mt19937 random(7);
    for (int depth : { 16, 24 }) {
        for (QImage::Format format : { PictureFormatForDepth(depth), QImage::Format_RGB32 }) {
            for (QSize size : { QSize(13, 5), QSize(2001, 70), QSize(100003, 2) }) {
                QImage picture(size, format);
                for (int y = 0; y < size.height(); ++y) {
                    uchar* row = picture.scanLine(y);
                    for (qsizetype i = 0; i < picture.bytesPerLine(); ++i)
                        row[i] = uchar(random());
                }
                for (QSysInfo::Endian order : { QSysInfo::BigEndian, QSysInfo::LittleEndian }) {
                    for (bool topDown : { true, false }) {
                        const QByteArray expected = PlainSurfaceBytes(picture, depth, order, topDown);
                        for (const qsizetype piece : kTestPieceSizes) {
                            SCOPED_TRACE(testing::Message() << depth << " " << format << " " << size.width() << " "
                                                            << order << " " << topDown << " piece " << piece);
                            const ChunkWriter::PieceBytesForTests pieces(piece);
                            const QByteArray written = Write(picture, depth, order, topDown);
                            EXPECT_EQ(FirstDifference(written, expected), -1);
                            QBuffer buffer;
                            buffer.setData(written);
                            buffer.open(QIODevice::ReadOnly);
                            QImage read(size, PictureFormatForDepth(depth));
                            ASSERT_TRUE(Read(buffer, read, depth, order, topDown).ok);
                            EXPECT_EQ(FirstDifference(PlainSurfaceBytes(read, depth, order, topDown), expected), -1);
                        }
                    }
                }
            }
        }
    }
}

TEST(PixelCodec, StoresPixelsInTheStreamsByteOrder)
{
    QImage red(1, 1, QImage::Format_RGB888);
    red.setPixel(0, 0, qRgb(0xFF, 0, 0));
    EXPECT_EQ(Write(red, 16, QSysInfo::LittleEndian, true), QByteArray::fromHex("007C"));
    EXPECT_EQ(Write(red, 16, QSysInfo::BigEndian, true), QByteArray::fromHex("7C00"));
    QImage colour(1, 1, QImage::Format_RGB888);
    colour.setPixel(0, 0, qRgb(0x11, 0x22, 0x33));
    EXPECT_EQ(Write(colour, 24, QSysInfo::LittleEndian, true), QByteArray::fromHex("332211"));
    EXPECT_EQ(Write(colour, 24, QSysInfo::BigEndian, true), QByteArray::fromHex("112233"));
    // Only the top five bits of each channel survive, bit 15 stays clear.
    colour.setPixel(0, 0, qRgb(255, 128, 7));
    EXPECT_EQ(Write(colour, 16, QSysInfo::BigEndian, true), QByteArray::fromHex("7E00"));
}

TEST(PixelCodec, FirstStreamRowIsTheBottomRowWhenRowsRunUpward)
{
    QBuffer buffer;
    buffer.setData(QByteArray::fromHex("7C00"
                                       "001F"));
    buffer.open(QIODevice::ReadOnly);
    QImage picture(1, 2, QImage::Format_RGB32);
    ASSERT_TRUE(ReadRGBsurface16(buffer, picture, QSysInfo::BigEndian, false).ok);
    EXPECT_EQ(Pixel(picture, 0, 1), qRgb(248, 0, 0));
    EXPECT_EQ(Pixel(picture, 0, 0), qRgb(0, 0, 248));
}

TEST(PixelCodec, WhiteRespectingReaderAloneReadsTheFull16BitValueAsPureWhite)
{
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_RGB888 }) {
        QBuffer buffer;
        buffer.setData(QByteArray::fromHex("7FFF"
                                           "7FFE"
                                           "FFFF"));
        buffer.open(QIODevice::ReadOnly);
        QImage plain(3, 1, format);
        ASSERT_TRUE(ReadRGBsurface16(buffer, plain, QSysInfo::BigEndian, true).ok);
        EXPECT_EQ(Pixel(plain, 0, 0), qRgb(248, 248, 248));
        buffer.seek(0);
        QImage white(3, 1, format);
        ASSERT_TRUE(ReadRGBSurfaceWhiteRespecting16(buffer, white, QSysInfo::BigEndian, true).ok);
        EXPECT_EQ(Pixel(white, 0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(Pixel(white, 1, 0), qRgb(248, 248, 240));
        EXPECT_EQ(Pixel(white, 2, 0), qRgb(248, 248, 248)); // bit 15 set: not the white value
    }
    // A 16-bit layer holds 0x7FFF as it is; read for drawing or composing it is pure white.
    QImage layer(1, 1, QImage::Format_RGB555);
    *reinterpret_cast<quint16*>(layer.scanLine(0)) = 0x7FFF;
    QRgb rgb = 0;
    ReadPixelRowWhiteRespecting(layer, 0, 0, 1, &rgb);
    EXPECT_EQ(rgb, qRgb(255, 255, 255));
}

TEST(PixelCodec, StreamOneByteShortIsRefusedBeforeAnythingIsRead)
{
    struct Case {
        int depth;
        bool whiteRespecting;
        const char* message;
    };
    for (auto [depth, whiteRespecting, message] : { Case { 16, false, "ReadRGBsurface16: too few pixel datas in file" },
             Case { 16, true, "ReadRGBSurfaceWhiteRespecting16: too few pixel datas in file" },
             Case { 24, false, "ReadRGBSurface: too few pixel datas in file" } }) {
        QBuffer buffer;
        buffer.setData(QByteArray("head") + QByteArray(4 * 2 * depth / 8 - 1, '\0'));
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(4);
        QImage picture(4, 2, QImage::Format_RGB32);
        picture.fill(qRgb(1, 2, 3));
        const FileResult result = whiteRespecting
            ? ReadRGBSurfaceWhiteRespecting16(buffer, picture, QSysInfo::LittleEndian, true)
            : Read(buffer, picture, depth, QSysInfo::LittleEndian, true);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, QLatin1StringView(message));
        EXPECT_EQ(buffer.pos(), 4);
        EXPECT_EQ(Pixel(picture, 3, 1), qRgb(1, 2, 3));
    }
}

// A picture whose memory the allocator refused has no pixels to read into: the plain readers warn, naming
// themselves, the white-respecting one fails without a word, and none of them takes a byte.
TEST(PixelCodec, APictureWhoseMemoryWasRefusedGetsTheWarningAndNothingIsRead)
{
    struct Case {
        int depth;
        bool whiteRespecting;
        const char* message;
    };
    for (auto [depth, whiteRespecting, message] :
        { Case { 16, false, "Warning (ReadRGBsurface16): RGBSurface is NIL, no graphics processed." },
            Case { 16, true, "" },
            Case { 24, false, "Warning (ReadRGBSurface): RGBSurface is NIL, no graphics processed." } }) {
        QImage picture(1 << 24, 1 << 24, PictureFormatForDepth(depth)); // more than the address space
        ASSERT_TRUE(picture.isNull());
        QBuffer buffer;
        buffer.setData(QByteArray(64, '\0'));
        buffer.open(QIODevice::ReadOnly);
        const FileResult result = whiteRespecting
            ? ReadRGBSurfaceWhiteRespecting16(buffer, picture, QSysInfo::LittleEndian, true)
            : Read(buffer, picture, depth, QSysInfo::LittleEndian, true);
        EXPECT_FALSE(result.ok) << depth;
        EXPECT_EQ(result.message, QLatin1StringView(message));
        EXPECT_EQ(buffer.pos(), 0);
    }
}

TEST(PixelCodec, ProgressStepsFollowTheRowDirection)
{
    std::vector<int> steps;
    struct Recorder : ScriptedDialogs {
        std::vector<int>* steps;
        void ProgressGo(int step) override { steps->push_back(step); }
    };
    for (bool topDown : { true, false }) {
        Recorder recorder;
        recorder.steps = &steps;
        steps.clear();
        QBuffer buffer;
        buffer.setData(QByteArray(2 * 100, '\0'));
        buffer.open(QIODevice::ReadOnly);
        QImage picture(1, 100, QImage::Format_RGB555);
        ASSERT_TRUE(ReadRGBsurface16(buffer, picture, QSysInfo::LittleEndian, topDown, { true, 20 }).ok);
        ASSERT_EQ(steps.size(), 20u);
        EXPECT_EQ(steps.front(), topDown ? 0 : 5);
        EXPECT_EQ(steps.back(), topDown ? 95 : 100);
    }
}

TEST(PixelCodec, NewPicturesStartWhite)
{
    for (int depth : { 16, 24 }) {
        const QImage picture = NewWhitePicture(3, 2, PictureFormatForDepth(depth));
        EXPECT_EQ(picture.format(), PictureFormatForDepth(depth));
        EXPECT_EQ(Pixel(picture, 2, 1) & 0xF8F8F8, 0xF8F8F8u);
    }
    EXPECT_TRUE(NewWhitePicture(0, 5, QImage::Format_RGB555).isNull());
}

} // namespace
