#include "formats/pixelcodec.h"

#include "model/pictureutils.h"
#include "model/pictureutils_pixels.h"
#include "platform/userdialogs.h"

#include <QIODevice>
#include <QtEndian>

#include <cstring>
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

// In place: picture words (RGB555 in the host's order) to stream words, bit 15 cleared.
void WordsToStream(quint16* words, int count, QSysInfo::Endian order)
{
    if (HostIs(order)) {
        for (int i = 0; i < count; ++i)
            words[i] &= 0x7FFF;
    }
    else {
        for (int i = 0; i < count; ++i)
            words[i] = qbswap(quint16(words[i] & 0x7FFF));
    }
}

// In place: stream words to the picture's native RGB555, bit 15 cleared.
void WordsFromStream(quint16* words, int count, QSysInfo::Endian order)
{
    if (HostIs(order)) {
        for (int i = 0; i < count; ++i)
            words[i] &= 0x7FFF;
    }
    else {
        for (int i = 0; i < count; ++i)
            words[i] = quint16(qbswap(words[i]) & 0x7FFF);
    }
}

void SwapRedBlue(uchar* bytes, int count)
{
    for (int i = 0; i < count; ++i, bytes += 3)
        std::swap(bytes[0], bytes[2]);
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

FileResult Read16(QIODevice& stream, QImage& picture, QSysInfo::Endian order, bool topDown, CodecProgress progress,
    Decode decode, const char* message)
{
    if (!EnoughBytes(stream, 2, picture))
        return FileResult::Failure(QLatin1StringView(message));
    const int width = picture.width();
    const int height = picture.height();
    const qint64 rowBytes = 2 * qint64(width);
    const RowProgress rows(progress, height, topDown);
    const bool direct = picture.format() == QImage::Format_RGB555;
    std::vector<quint16> words(direct ? 0 : size_t(width));
    std::vector<QRgb> colours(direct ? 0 : size_t(width));
    for (int i = 0; i < height; ++i) {
        const int y = topDown ? i : height - 1 - i;
        rows.BeforeRow(y);
        if (direct) {
            auto* line = reinterpret_cast<quint16*>(picture.scanLine(y));
            if (stream.read(reinterpret_cast<char*>(line), rowBytes) != rowBytes)
                return FileResult::Failure(QLatin1StringView(message));
            WordsFromStream(line, width, order);
            continue;
        }
        if (stream.read(reinterpret_cast<char*>(words.data()), rowBytes) != rowBytes)
            return FileResult::Failure(QLatin1StringView(message));
        WordsFromStream(words.data(), width, order);
        for (int x = 0; x < width; ++x)
            colours[size_t(x)] = DecodeWord(words[size_t(x)], decode);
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
    const int width = picture.width();
    const int height = picture.height();
    const qint64 rowBytes = 3 * qint64(width);
    const RowProgress rows(progress, height, topDown);
    const bool direct = picture.format() == QImage::Format_RGB888;
    std::vector<uchar> bytes(direct ? 0 : size_t(rowBytes));
    std::vector<QRgb> colours(direct ? 0 : size_t(width));
    for (int i = 0; i < height; ++i) {
        const int y = topDown ? i : height - 1 - i;
        rows.BeforeRow(y);
        uchar* row = direct ? picture.scanLine(y) : bytes.data();
        if (stream.read(reinterpret_cast<char*>(row), rowBytes) != rowBytes)
            return failure();
        // A big-endian stream holds red, green, blue: the order of Format_RGB888.
        if (order == QSysInfo::LittleEndian)
            SwapRedBlue(row, width);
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
    const qint64 rowBytes = 2 * qint64(width);
    const RowProgress rows(progress, height, topDown);
    const bool direct = picture.format() == QImage::Format_RGB555;
    std::vector<quint16> words(static_cast<size_t>(width));
    std::vector<QRgb> colours(direct ? 0 : size_t(width));
    for (int i = 0; i < height; ++i) {
        const int y = topDown ? i : height - 1 - i;
        rows.BeforeRow(y);
        if (direct) {
            std::memcpy(words.data(), picture.constScanLine(y), size_t(rowBytes));
        }
        else {
            ReadPixelRow(picture, y, 0, width, colours.data());
            for (int x = 0; x < width; ++x)
                words[size_t(x)] = RgbToRgb555(colours[size_t(x)]);
        }
        WordsToStream(words.data(), width, order);
        if (stream.write(reinterpret_cast<const char*>(words.data()), rowBytes) != rowBytes)
            return false;
    }
    return true;
}

bool WriteRGBSurface24(
    QIODevice& stream, const QImage& picture, QSysInfo::Endian order, bool topDown, CodecProgress progress)
{
    const int width = picture.width();
    const int height = picture.height();
    const qint64 rowBytes = 3 * qint64(width);
    const RowProgress rows(progress, height, topDown);
    const bool direct = picture.format() == QImage::Format_RGB888;
    std::vector<uchar> bytes(static_cast<size_t>(rowBytes));
    std::vector<QRgb> colours(direct ? 0 : size_t(width));
    for (int i = 0; i < height; ++i) {
        const int y = topDown ? i : height - 1 - i;
        rows.BeforeRow(y);
        const uchar* row = nullptr;
        if (direct && order == QSysInfo::BigEndian) {
            row = picture.constScanLine(y);
        }
        else {
            if (direct) {
                std::memcpy(bytes.data(), picture.constScanLine(y), size_t(rowBytes));
            }
            else {
                ReadPixelRow(picture, y, 0, width, colours.data());
                for (int x = 0; x < width; ++x) {
                    bytes[size_t(3 * x)] = uchar(qRed(colours[size_t(x)]));
                    bytes[size_t(3 * x + 1)] = uchar(qGreen(colours[size_t(x)]));
                    bytes[size_t(3 * x + 2)] = uchar(qBlue(colours[size_t(x)]));
                }
            }
            if (order == QSysInfo::LittleEndian)
                SwapRedBlue(bytes.data(), width);
            row = bytes.data();
        }
        if (stream.write(reinterpret_cast<const char*>(row), rowBytes) != rowBytes)
            return false;
    }
    return true;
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
