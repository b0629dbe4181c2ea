/*
 * Converts between QImage and uncompressed 16-bit true-color TGA, one row at a time. Loading
 * checks the header and the file size before it creates the picture, then passes each row through
 * a byte buffer and a buffer of host-order 16-bit words to StoreRow; saving takes the reverse path
 * from LoadRow. Both directions have a short cut for RGB555 pictures and go through a row of QRgb
 * colours for other formats. Saving runs inside WriteFileAtomically, so a failed write leaves the
 * old file in place.
 */
#include "formats/targa16.h"

#include "formats/savefile.h"
#include "model/pictureutils.h"
#include "model/pictureutils_pixels.h"
#include "platform/fileerror.h"
#include "platform/textutils.h"
#include "platform/userdialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <vector>

namespace {

constexpr int kHeaderSize = 18;
constexpr int kLargestSide = 65535;

// Closes the progress window on every way out of a read or write that opened it.
class ProgressWindow {
public:
    // With `show` false the object does nothing in its whole life, so callers need no branches of
    // their own.
    ProgressWindow(bool show, int steps, const QString& text)
        : show_(show)
    {
        if (show_)
            Dialogs().ProgressStart(steps, text, false);
    }
    ~ProgressWindow()
    {
        if (show_)
            Dialogs().ProgressClose();
    }
    // A copy would close the same progress window a second time.
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void Go(int step) const
    {
        if (show_)
            Dialogs().ProgressGo(step);
    }

private:
    bool show_;
};

FileResultOf<QImage> Refuse(const QString& message)
{
    FileResultOf<QImage> result;
    result.message = message;
    return result;
}

QString LoadMessage(const char* text, const QString& name)
{
    return QLatin1StringView(text) + name;
}

// Moves one row of file pixels into the picture; bit 15 (the attribute) never counts.
void StoreRow(QImage& picture, int y, const quint16* words, std::vector<QRgb>& colours)
{
    const int width = picture.width();
    // The words already have the picture's own pixel layout here, so `colours` is not touched and
    // may be empty. For other formats it must hold at least `width` entries.
    if (picture.format() == QImage::Format_RGB555) {
        auto* line = reinterpret_cast<quint16*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = words[x] & 0x7FFF;
        return;
    }
    for (int x = 0; x < width; ++x)
        colours[size_t(x)] = Rgb555ToRgb(words[x]);
    WritePixelRow(picture, y, 0, width, colours.data());
}

// One row of the picture as file pixels.
void LoadRow(const QImage& picture, int y, quint16* words, std::vector<QRgb>& colours)
{
    const int width = picture.width();
    if (picture.format() == QImage::Format_RGB555) {
        const auto* line = reinterpret_cast<const quint16*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x)
            words[x] = line[x] & 0x7FFF;
        return;
    }
    ReadPixelRow(picture, y, 0, width, colours.data());
    for (int x = 0; x < width; ++x)
        words[x] = RgbToRgb555(colours[size_t(x)]);
}

} // namespace

QString TargaImageTypeToText(int imageType)
{
    switch (imageType) {
    case 0:
        return QStringLiteral("No Image Data Included");
    case 1:
        return QStringLiteral("Uncompressed, Color-mapped Image");
    case 2:
        return QStringLiteral("Uncompressed, True-color Image");
    case 3:
        return QStringLiteral("Uncompressed, Black-and-white Image");
    case 9:
        return QStringLiteral("RLE-compressed, Color-mapped Image");
    case 10:
        return QStringLiteral("RLE-compressed, True-color Image");
    case 11:
        return QStringLiteral("RLE-compressed, Black-and-white Image");
    default:
        return QStringLiteral("unknown Image Type");
    }
}

FileResultOf<QImage> gmLoad16bitTARGA(QIODevice& device, const QString& name, bool showMessages, QImage::Format format)
{
    uchar header[kHeaderSize];
    if (device.read(reinterpret_cast<char*>(header), kHeaderSize) != kHeaderSize)
        return Refuse(LoadMessage("Load TGA: unexpected end of file in header of ", name));

    const int imageType = header[2];
    // header[0] is the length of the image ID field that follows the header; it is skipped.
    qint64 dataStart = kHeaderSize + header[0];
    // A true-color file may still carry a color map, which lies before the pixels and must be
    // skipped too. With 256 entries of 24 bits and no image ID, the pixels start at 18 + 256 * 3 =
    // 786.
    if (header[1] != 0) {
        // Entries are whole bytes each: 15-bit entries take two, 24-bit ones three.
        const qint64 entries = qFromLittleEndian<quint16>(header + 5);
        dataStart += entries * ((header[7] + 7) / 8);
    }
    const int width = qFromLittleEndian<quint16>(header + 12);
    const int height = qFromLittleEndian<quint16>(header + 14);
    const int depth = header[16];
    // Bit 5 of the descriptor tells that the first row in the file is the top one; without it the
    // rows run from the bottom up.
    const bool topDown = header[17] & 0x20;

    // Depths 15 and 16 both store two bytes per pixel, so one row reader serves both.
    if (imageType != 2 || (depth != 15 && depth != 16))
        return Refuse(QStringLiteral("Load TGA: image is not 16-bit encoded: file ") + name + QStringLiteral(" is a ")
            + QString::number(depth) + QStringLiteral("-bit ") + TargaImageTypeToText(imageType)
            + QStringLiteral(". Operation stopped."));
    const qint64 fileSize = device.size();
    if (dataStart >= fileSize || !device.seek(dataStart))
        return Refuse(LoadMessage("Load TGA: unexpected end of file after header in ", name));
    if (width == 0 || height == 0)
        return Refuse(LoadMessage("Load TGA: picture has no pixels (width or height 0) in file ", name));
    // The size needs 64 bits: 65535 x 65535 pixels take 8589672450 bytes. Comparing it with the
    // file size before the picture is created keeps a short file with large header dimensions from
    // causing a huge allocation.
    const qint64 rowBytes = 2 * qint64(width);
    if (fileSize - dataStart < rowBytes * height)
        return Refuse(LoadMessage("Load TGA: too few pixel datas in file ", name));

    QImage picture(width, height, format);
    if (picture.isNull())
        return Refuse(LoadMessage("Load TGA: not enough memory to create picture for ", name));

    // Opened only after the header checks, so a file refused by them never shows a window. The
    // destructor closes it on the early return in the loop as well.
    const ProgressWindow progress(
        showMessages, height, QStringLiteral("loading ") + name + QStringLiteral(" picture file..."));
    QByteArray bytes(rowBytes, Qt::Uninitialized);
    std::vector<quint16> words(static_cast<size_t>(width));
    // Left empty for RGB555 because StoreRow returns before using it.
    std::vector<QRgb> colours(format == QImage::Format_RGB555 ? 0 : size_t(width));
    for (int i = 0; i < height; ++i) {
        // In a bottom-up file of height 100, row i = 0 goes to y = 99. The progress value still
        // rises: y = 90 is reached at i = 9 and reported as 10.
        const int y = topDown ? i : height - 1 - i;
        if (y % 30 == 0)
            progress.Go(topDown ? y : height - y);
        if (device.read(bytes.data(), rowBytes) != rowBytes)
            return Refuse(LoadMessage("Load TGA: too few pixel datas in file ", name));
        qFromLittleEndian<quint16>(bytes.constData(), width, words.data());
        StoreRow(picture, y, words.data(), colours);
    }
    FileResultOf<QImage> result;
    result.ok = true;
    result.value = std::move(picture);
    return result;
}

FileResultOf<QImage> gmLoad16bitTARGA(const QString& path, bool showMessages, QImage::Format format)
{
    const QFileInfo info(path);
    // An empty path, an unreadable file or a failed open gives a default result without a message,
    // unlike the refusals of the device overload.
    if (path.isEmpty() || !IsReadableFile(info))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return gmLoad16bitTARGA(file, info.fileName(), showMessages, format);
}

FileResult gmWrite16bitTargaFile(const QString& path, const QImage& picture, const QString& what, int progressStepCount)
{
    if (path.isEmpty() || picture.isNull() || picture.width() < 1 || picture.height() < 1)
        return FileResult::Failure({});
    const int width = picture.width();
    const int height = picture.height();
    // The header stores width and height in 16 bits each, so a larger side would be cut by the
    // casts below.
    if (width > kLargestSide || height > kLargestSide)
        return FileResult::Failure(
            QStringLiteral("Save 16bit-TARGA-file: picture is too large for a TARGA file (at most 65535 pixels "
                           "wide and high): ")
            + gmGetFileNameFromPath(path));

    return WriteFileAtomically(
        path, QStringLiteral("Save 16bit-TARGA-file: TARGA-file could not be created: "), [&](QIODevice& device) {
            // The bytes not set stay 0, which means no image ID, no color map and an origin of 0;
            // the 2 is the uncompressed true-color type that the loader accepts.
            uchar header[kHeaderSize] = { 0, 0, 2 };
            qToLittleEndian<quint16>(quint16(width), header + 12);
            qToLittleEndian<quint16>(quint16(height), header + 14);
            header[16] = 16;
            // 0x20 marks the rows as top-down, matching the loop from y = 0 below and the flag the
            // loader tests; the low bits declare one attribute bit per pixel.
            header[17] = 0x21;
            if (device.write(reinterpret_cast<const char*>(header), kHeaderSize) != kHeaderSize)
                return false;

            // Local to the callback, so the window closes before WriteFileAtomically flushes and
            // commits the file.
            const ProgressWindow progress(
                true, height, QStringLiteral("saving ") + what + QStringLiteral(" TARGA file..."));
            const int stepWidth = gmCalculateProgressBarStepWidthForImages(height, progressStepCount);
            const qint64 rowBytes = 2 * qint64(width);
            std::vector<quint16> words(static_cast<size_t>(width));
            std::vector<QRgb> colours(static_cast<size_t>(width));
            QByteArray bytes(rowBytes, Qt::Uninitialized);
            for (int y = 0; y < height; ++y) {
                if (y % stepWidth == 0)
                    progress.Go(y);
                LoadRow(picture, y, words.data(), colours);
                qToLittleEndian<quint16>(words.data(), width, bytes.data());
                // Returning false makes WriteFileAtomically drop the temporary file and report the
                // error.
                if (device.write(bytes.constData(), rowBytes) != rowBytes)
                    return false;
            }
            return true;
        });
}
