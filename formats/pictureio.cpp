/*
 * Moves pictures between files and the compact in-memory form, 16-bit RGB555 or 24-bit RGB888.
 * Reading looks at the first bytes to choose between the PICT reader and Qt's decoders, and what
 * Qt decodes then goes through the compaction, which lays alpha on white. Writing settles the
 * format name first, from the caller or the path's suffix, checks it against the export list, and
 * only then opens the atomic save that runs the matching encoder.
 */
#include "formats/pictureio.h"

#include "formats/pict.h"
#include "formats/savefile.h"
#include "platform/fileerror.h"
#include "platform/textutils.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

namespace {

// Megabytes: a background of 240,000 tiles at scale 8 is about a billion pixels of four bytes in the
// decoders' own formats.
constexpr int kAllocationLimitMegabytes = 8192;

// Blends each channel with white by its alpha, adding 127 so that the division by 255 rounds to
// nearest: channel 100 at alpha 128 gives (12800 + 32385 + 127) / 255 = 177.
QImage OnWhite(const QImage& picture)
{
    // ARGB32 is not premultiplied; premultiplied channels would have alpha applied twice below.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.width(), source.height(), QImage::Format_RGB888);
    if (source.isNull() || result.isNull())
        return {};
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = result.scanLine(y);
        for (int x = 0; x < source.width(); ++x, out += 3) {
            const int alpha = qAlpha(in[x]);
            const auto blend
                = [alpha](int channel) { return uchar((channel * alpha + 255 * (255 - alpha) + 127) / 255); };
            out[0] = blend(qRed(in[x]));
            out[1] = blend(qGreen(in[x]));
            out[2] = blend(qBlue(in[x]));
        }
    }
    return result;
}

} // namespace

QImage CompactPicture(QImage picture)
{
    if (picture.isNull())
        return picture;
    switch (picture.format()) {
    case QImage::Format_RGB555:
    case QImage::Format_RGB888:
        return picture;
    default:
        break;
    }
    if (picture.hasAlphaChannel())
        return OnWhite(picture);
    return picture.convertToFormat(QImage::Format_RGB888);
}

FileResultOf<QImage> ReadPictureFile(const QString& path)
{
    FileResultOf<QImage> result;
    const QFileInfo info(path);
    if (path.isEmpty() || !IsReadableFile(info))
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    // Peeking leaves the file position at the start, so whichever reader follows sees the whole
    // file.
    if (LooksLikePict(file.peek(512 + 14))) {
        result = ReadPictFile(file, info.fileName());
        return result;
    }
    QImageReader reader(&file);
    // The limit is a static setting of QImageReader, so it holds for every later reader in the
    // process too.
    reader.setAllocationLimit(kAllocationLimitMegabytes);
    // Pixels stay as stored; an orientation noted in the metadata is not applied.
    reader.setAutoTransform(false);
    QImage picture = reader.read();
    if (picture.isNull())
        return result;
    result.value = CompactPicture(std::move(picture));
    result.ok = !result.value.isNull();
    return result;
}

QList<QByteArray> PictureExportFormats()
{
    QList<QByteArray> formats = QImageWriter::supportedImageFormats();
    for (QByteArray& format : formats)
        format = format.toLower();
    formats.append(QByteArrayLiteral("pict"));
    // std::unique drops only neighbouring duplicates, so the sort must come first.
    std::sort(formats.begin(), formats.end());
    formats.erase(std::unique(formats.begin(), formats.end()), formats.end());
    return formats;
}

QByteArray PictureFormatForPath(const QString& path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix == "pict" || suffix == "pct" || suffix == "pic")
        return QByteArrayLiteral("pict");
    if (suffix == "jpg")
        return QByteArrayLiteral("jpeg");
    if (suffix == "tif")
        return QByteArrayLiteral("tiff");
    return suffix;
}

FileResult WritePictureFile(const QString& path, const QImage& picture, QByteArray format)
{
    // Only a format taken from the path gets the suffix aliases; a caller naming PICT itself must
    // pass "pict", in any case.
    if (format.isEmpty())
        format = PictureFormatForPath(path);
    format = format.toLower();
    if (picture.isNull() || format.isEmpty() || !PictureExportFormats().contains(format))
        return FileResult::Failure(
            QStringLiteral("Save picture: unknown picture format: ") + gmGetFileNameFromPath(path));
    // WritePict refuses such sizes as well, but only with a bare false; testing here gives the
    // user the reason before a save begins.
    if (format == "pict" && (picture.width() > kPictLargestSide || picture.height() > kPictLargestSide))
        return FileResult::Failure(QStringLiteral("Save picture: a PICT file holds at most 32767 x 32767 pixels: ")
            + gmGetFileNameFromPath(path));
    return WriteFileAtomically(
        path, QStringLiteral("Save picture: picture-file could not be created: "), [&](QIODevice& device) {
            if (format == "pict")
                return WritePict(device, picture);
            QImageWriter writer(&device, format);
            return writer.write(picture);
        });
}
