#include "formats/pixelcodec.h"

#include "formats/chunkwriter.h"
#include "model/pictureutils.h"
#include "model/pictureutils_pixels.h"
#include "platform/userdialogs.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr quint16 kWhite555 = 0x7FFF;

class RowProgress {
public:
    RowProgress(CodecProgress progress, int rows, bool topDown)
        : show_(progress.show)
        , rows_(rows)
        , topDown_(topDown)
        , step_(gmCalculateProgressBarStepWidthForImages(rows, progress.stepCount))
    {
    }
    void BeforeRow(int y) const
    {
        if (show_ && y % step_ == 0)
            Dialogs().ProgressGo(topDown_ ? y : rows_ - y);
    }

private:
    bool show_;
    int rows_;
    bool topDown_;
    int step_;
};

bool HostIs(QSysInfo::Endian order)
{
    return order == QSysInfo::ByteOrder;
}

// A row of pixels on its way into the stream and out of it, converted on the copy between the stream's
// bytes and the picture (or in place, `from` == `to`): bit 15 cleared, and the two bytes of each word
// exchanged when the stream's byte order is not the host's. The stream's words need not start on an even
// address: a piece of the file may end inside a word.
void WordsToStream(const quint16* pixels, char* stream, qint64 count, QSysInfo::Endian order)
{
    const bool swap = !HostIs(order);
    for (qint64 i = 0; i < count; ++i) {
        const quint16 word = pixels[i] & 0x7FFF;
        const quint16 stored = swap ? qbswap(word) : word;
        std::memcpy(stream + 2 * i, &stored, sizeof stored);
    }
}

void WordsFromStream(const quint16* stream, quint16* pixels, qint64 count, QSysInfo::Endian order)
{
    const bool swap = !HostIs(order);
    for (qint64 i = 0; i < count; ++i)
        pixels[i] = (swap ? qbswap(stream[i]) : stream[i]) & 0x7FFF;
}

// The first and third byte of every 3-byte pixel exchanged (blue, green, red and back). The plain loop stays
// scalar on the processors without a byte shuffle, and a 24-bit background then opens and saves far beyond
// the time of its read or write: sixteen pixels are three vectors of 16 bytes, taken as one number of 48 bytes. Where
// byte j is a pixel's first, d holds it XOR byte j + 2 (zero elsewhere), and XORing d at j and at j + 2
// exchanges the two; moving d two bytes on is a shift of each vector and of the bytes that cross into the next.
typedef uchar SixteenBytes __attribute__((vector_size(16)));

// The bytes of vector `part` (0, 1, 2) of the 48 that are a pixel's first.
SixteenBytes PixelStarts(int part)
{
    SixteenBytes mask {};
    for (int j = 0; j < 16; ++j)
        mask[j] = (16 * part + j) % 3 == 0 ? 0xFF : 0;
    return mask;
}

// Each byte j takes byte j + n (toward the vector's start), zeros moving in.
template <int n> SixteenBytes Down(SixteenBytes v)
{
    const SixteenBytes zero {};
    return __builtin_shufflevector(v, zero, n, n + 1, n + 2, n + 3, n + 4, n + 5, n + 6, n + 7, n + 8, n + 9, n + 10,
        n + 11, n + 12, n + 13, n + 14, n + 15);
}

// Each byte j takes byte j - n, zeros moving in.
template <int n> SixteenBytes Up(SixteenBytes v)
{
    const SixteenBytes zero {};
    return __builtin_shufflevector(zero, v, 16 - n, 17 - n, 18 - n, 19 - n, 20 - n, 21 - n, 22 - n, 23 - n, 24 - n,
        25 - n, 26 - n, 27 - n, 28 - n, 29 - n, 30 - n, 31 - n);
}

// From `from` to `to`, which is either the same place or one that does not overlap it: the pixels of a run
// read, or of a row read on its own, in place; those of a row on their way into a piece of the file.
void SwapRedBlue(const uchar* from, uchar* to, qint64 count)
{
    const SixteenBytes starts[3] = { PixelStarts(0), PixelStarts(1), PixelStarts(2) };
    qint64 i = 0;
    // The bytes two on are read as they lie: the 16 pixels' last loads reach two bytes into the next pixel.
    for (; i + 16 < count; i += 16, from += 48, to += 48) {
        SixteenBytes a, b, c, aOn, bOn, cOn;
        std::memcpy(&a, from, 16);
        std::memcpy(&b, from + 16, 16);
        std::memcpy(&c, from + 32, 16);
        std::memcpy(&aOn, from + 2, 16);
        std::memcpy(&bOn, from + 18, 16);
        std::memcpy(&cOn, from + 34, 16);
        const SixteenBytes da = (a ^ aOn) & starts[0];
        const SixteenBytes db = (b ^ bOn) & starts[1];
        const SixteenBytes dc = (c ^ cOn) & starts[2];
        a ^= da | Up<2>(da);
        b ^= db | Up<2>(db) | Down<14>(da);
        c ^= dc | Up<2>(dc) | Down<14>(db);
        std::memcpy(to, &a, 16);
        std::memcpy(to + 16, &b, 16);
        std::memcpy(to + 32, &c, 16);
    }
    for (; i < count; ++i, from += 3, to += 3) {
        const uchar red = from[0];
        to[0] = from[2];
        to[1] = from[1];
        to[2] = red;
    }
}

enum class Decode { Plain, WhiteRespecting };

QRgb DecodeWord(quint16 value, Decode decode)
{
    if (decode == Decode::WhiteRespecting && value == kWhite555)
        return qRgb(255, 255, 255);
    return Rgb555ToRgb(value);
}

bool EnoughBytes(const QIODevice& stream, qint64 bytesPerPixel, const QImage& picture)
{
    // Pixel counts up to 2^62 fit; the bytes they need might not, so the test divides instead.
    const qint64 pixels = qint64(picture.width()) * qint64(picture.height());
    return pixels <= (stream.size() - stream.pos()) / bytesPerPixel;
}

// A top-down picture in the stream's own pixel format (RGB555 for 16-bit pixels, RGB888 for 24-bit ones)
// whose rows follow each other without padding holds the stream's bytes in the stream's layout: runs of
// rows are read straight into the picture and converted in place (`convert` of the run's first byte and
// its pixel count) while they are still in the processor's cache. A run is one large page: each read then
// fills whole pages, and the reads are few enough that handing each to the converter costs nothing.
constexpr qint64 kRunBytes = 2 * 1024 * 1024;

bool RowsFollowEachOther(const QImage& picture, int bytesPerPixel, bool topDown)
{
    return topDown && picture.bytesPerLine() == qint64(bytesPerPixel) * picture.width();
}

// A picture of more than one run is converted on a thread of its own, a run behind the reads: in turn
// with them, the exchange of red and blue added a third to the time a 24-bit background takes to read,
// and even the clearing of bit 15 in 16-bit words a fifth. When a read fails, the converter still
// converts every run read before it, however far behind it was, and nothing from the failed read on:
// the picture left is the same whatever the timing of the two threads.
template <typename Conversion>
bool ReadRowRuns(QIODevice& stream, QImage& picture, int bytesPerPixel, const RowProgress& rows, Conversion convert)
{
    const int width = picture.width();
    const int height = picture.height();
    const qint64 rowBytes = bytesPerPixel * qint64(width);
    const int runRows = int(std::clamp<qint64>(kRunBytes / rowBytes, 1, height));
    uchar* const pixels = picture.bits();
    const auto convertRows
        = [&](int first, int end) { convert(pixels + first * rowBytes, qint64(width) * (end - first)); };
    // The rows read so far; once a read failed, -1 minus the rows read before it.
    std::atomic<int> readRows { 0 };
    std::thread converter;
    if (runRows < height) {
        converter = std::thread([&] {
            for (int done = 0;;) {
                const int ready = readRows.load(std::memory_order_acquire);
                const int end = ready < 0 ? -1 - ready : ready;
                if (end > done) {
                    convertRows(done, end);
                    done = end;
                }
                if (ready < 0 || done == height)
                    return;
                readRows.wait(ready, std::memory_order_acquire);
            }
        });
    }
    bool read = true;
    for (int y = 0; y < height && read; y += runRows) {
        const int count = std::min(runRows, height - y);
        for (int i = y; i < y + count; ++i)
            rows.BeforeRow(i);
        const qint64 bytes = rowBytes * count;
        read = stream.read(reinterpret_cast<char*>(pixels + y * rowBytes), bytes) == bytes;
        if (!converter.joinable()) {
            if (read)
                convertRows(y, y + count);
            continue;
        }
        readRows.store(read ? y + count : -1 - y, std::memory_order_release);
        readRows.notify_one();
    }
    if (converter.joinable())
        converter.join();
    return read;
}

FileResult Read16(QIODevice& stream, QImage& picture, QSysInfo::Endian order, bool topDown, CodecProgress progress,
    Decode decode, const char* message)
{
    if (!EnoughBytes(stream, 2, picture))
        return FileResult::Failure(QLatin1StringView(message));
    if (picture.isNull()) {
        // The white-respecting reader passes over a picture without pixels; the plain one warns.
        if (decode == Decode::WhiteRespecting)
            return FileResult::Failure({});
        return FileResult::Failure(NilRGBSurfaceText(QStringLiteral("ReadRGBsurface16")));
    }
    const int width = picture.width();
    const int height = picture.height();
    const qint64 rowBytes = 2 * qint64(width);
    const RowProgress rows(progress, height, topDown);
    const bool direct = picture.format() == QImage::Format_RGB555;
    if (direct && RowsFollowEachOther(picture, 2, topDown)) {
        const auto convert = [order](uchar* run, qint64 pixels) {
            auto* words = reinterpret_cast<quint16*>(run);
            WordsFromStream(words, words, pixels, order);
        };
        if (!ReadRowRuns(stream, picture, 2, rows, convert))
            return FileResult::Failure(QLatin1StringView(message));
        return FileResult::Success();
    }
    std::vector<quint16> words(static_cast<size_t>(width));
    std::vector<QRgb> colours(direct ? 0 : size_t(width));
    for (int i = 0; i < height; ++i) {
        const int y = topDown ? i : height - 1 - i;
        rows.BeforeRow(y);
        if (stream.read(reinterpret_cast<char*>(words.data()), rowBytes) != rowBytes)
            return FileResult::Failure(QLatin1StringView(message));
        if (direct) {
            WordsFromStream(words.data(), reinterpret_cast<quint16*>(picture.scanLine(y)), width, order);
            continue;
        }
        // Bit 15 stays until the white test: only 0x7FFF is white, not 0xFFFF.
        for (int x = 0; x < width; ++x) {
            const quint16 word
                = order == QSysInfo::BigEndian ? qFromBigEndian(words[size_t(x)]) : qFromLittleEndian(words[size_t(x)]);
            colours[size_t(x)] = DecodeWord(word, decode);
        }
        WritePixelRow(picture, y, 0, width, colours.data());
    }
    return FileResult::Success();
}

} // namespace

QImage::Format PictureFormatForDepth(int depth)
{
    return depth == 24 ? QImage::Format_RGB888 : QImage::Format_RGB555;
}

QImage NewWhitePicture(int width, int height, QImage::Format format)
{
    if (width < 1 || height < 1)
        return {};
    QImage picture(width, height, format);
    if (!picture.isNull())
        picture.fill(Qt::white);
    return picture;
}

FileResult ReadRGBsurface16(
    QIODevice& stream, QImage& picture, QSysInfo::Endian order, bool topDown, CodecProgress progress)
{
    return Read16(
        stream, picture, order, topDown, progress, Decode::Plain, "ReadRGBsurface16: too few pixel datas in file");
}

FileResult ReadRGBSurfaceWhiteRespecting16(
    QIODevice& stream, QImage& picture, QSysInfo::Endian order, bool topDown, CodecProgress progress)
{
    return Read16(stream, picture, order, topDown, progress, Decode::WhiteRespecting,
        "ReadRGBSurfaceWhiteRespecting16: too few pixel datas in file");
}

FileResult ReadRGBsurface24(
    QIODevice& stream, QImage& picture, QSysInfo::Endian order, bool topDown, CodecProgress progress)
{
    const auto failure
        = [] { return FileResult::Failure(QStringLiteral("ReadRGBSurface: too few pixel datas in file")); };
    if (!EnoughBytes(stream, 3, picture))
        return failure();
    if (picture.isNull())
        return FileResult::Failure(NilRGBSurfaceText(QStringLiteral("ReadRGBSurface")));
    const int width = picture.width();
    const int height = picture.height();
    const qint64 rowBytes = 3 * qint64(width);
    const RowProgress rows(progress, height, topDown);
    const bool direct = picture.format() == QImage::Format_RGB888;
    // A big-endian stream holds red, green, blue: the order of Format_RGB888.
    const bool swap = order == QSysInfo::LittleEndian;
    if (direct && RowsFollowEachOther(picture, 3, topDown)) {
        const auto convert = [swap](uchar* run, qint64 pixels) {
            if (swap)
                SwapRedBlue(run, run, pixels);
        };
        if (!ReadRowRuns(stream, picture, 3, rows, convert))
            return failure();
        return FileResult::Success();
    }
    std::vector<uchar> bytes(direct ? 0 : size_t(rowBytes));
    std::vector<QRgb> colours(direct ? 0 : size_t(width));
    for (int i = 0; i < height; ++i) {
        const int y = topDown ? i : height - 1 - i;
        rows.BeforeRow(y);
        uchar* row = direct ? picture.scanLine(y) : bytes.data();
        if (stream.read(reinterpret_cast<char*>(row), rowBytes) != rowBytes)
            return failure();
        if (swap)
            SwapRedBlue(row, row, width);
        if (!direct) {
            for (int x = 0; x < width; ++x)
                colours[size_t(x)] = qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
            WritePixelRow(picture, y, 0, width, colours.data());
        }
    }
    return FileResult::Success();
}

bool WriteRGBSurface16(
    QIODevice& stream, const QImage& picture, QSysInfo::Endian order, bool topDown, CodecProgress progress)
{
    const int width = picture.width();
    const int height = picture.height();
    const RowProgress rows(progress, height, topDown);
    const bool direct = picture.format() == QImage::Format_RGB555;
    std::vector<QRgb> colours(direct ? 0 : size_t(width));
    std::vector<quint16> narrowed(direct ? 0 : size_t(width));
    ChunkWriter out(stream);
    for (int i = 0; i < height; ++i) {
        const int y = topDown ? i : height - 1 - i;
        rows.BeforeRow(y);
        if (direct) {
            const auto* words = reinterpret_cast<const quint16*>(picture.constScanLine(y));
            out.Items(width, 2, [&](qint64 x, qint64 count, char* to) {
                WordsToStream(words + x, to, int(count), order);
            });
            continue;
        }
        ReadPixelRow(picture, y, 0, width, colours.data());
        for (int x = 0; x < width; ++x)
            narrowed[size_t(x)] = RgbToRgb555(colours[size_t(x)]);
        out.Items(width, 2, [&](qint64 x, qint64 count, char* to) {
            WordsToStream(narrowed.data() + x, to, int(count), order);
        });
    }
    return out.Finish();
}

bool WriteRGBSurface24(
    QIODevice& stream, const QImage& picture, QSysInfo::Endian order, bool topDown, CodecProgress progress)
{
    const int width = picture.width();
    const int height = picture.height();
    const qint64 rowBytes = 3 * qint64(width);
    const RowProgress rows(progress, height, topDown);
    const bool direct = picture.format() == QImage::Format_RGB888;
    const bool swap = order == QSysInfo::LittleEndian;
    ChunkWriter out(stream);
    // A big-endian stream holds red, green, blue, as Format_RGB888 does: rows that follow each other
    // without padding go out from where they lie.
    if (direct && !swap && topDown && picture.bytesPerLine() == rowBytes) {
        const qint64 size = rowBytes * height;
        int y = 0;
        for (qint64 at = 0; at < size;) {
            const qint64 count = std::min<qint64>(out.PieceLeft(), size - at);
            for (; y < height && y * rowBytes < at + count; ++y)
                rows.BeforeRow(y);
            out.Write(picture.constBits() + at, count);
            at += count;
        }
        return out.Finish();
    }
    std::vector<QRgb> colours(direct ? 0 : size_t(width));
    for (int i = 0; i < height; ++i) {
        const int y = topDown ? i : height - 1 - i;
        rows.BeforeRow(y);
        const uchar* row = picture.constScanLine(y);
        if (!direct)
            ReadPixelRow(picture, y, 0, width, colours.data());
        out.Items(width, 3, [&](qint64 x, qint64 count, char* at) {
            auto* to = reinterpret_cast<uchar*>(at);
            if (direct && swap) {
                SwapRedBlue(row + 3 * x, to, count);
                return;
            }
            if (direct) {
                std::memcpy(to, row + 3 * x, size_t(3 * count));
                return;
            }
            const int first = swap ? 2 : 0;
            for (qint64 k = 0; k < count; ++k, to += 3) {
                const QRgb colour = colours[size_t(x + k)];
                to[first] = uchar(qRed(colour));
                to[1] = uchar(qGreen(colour));
                to[2 - first] = uchar(qBlue(colour));
            }
        });
    }
    return out.Finish();
}

void ReadPixelRowWhiteRespecting(const QImage& picture, int y, int x, int count, QRgb* out)
{
    if (picture.format() != QImage::Format_RGB555) {
        ReadPixelRow(picture, y, x, count, out);
        return;
    }
    const auto* words = reinterpret_cast<const quint16*>(picture.constScanLine(y)) + x;
    for (int i = 0; i < count; ++i)
        out[i] = DecodeWord(quint16(words[i] & 0x7FFF), Decode::WhiteRespecting);
}
