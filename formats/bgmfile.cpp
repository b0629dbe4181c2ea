/*
 * Turns map pictures into files and back. Saving hands one atomic write a callback that puts out
 * the header and then the pixels in the map type's byte order. Loading takes two calls: a header
 * reader consumes 16 bytes and yields depth and size, then the caller passes these, with a byte
 * order, to the pixel reader, which seeks to the first pixel itself. Depth 24 selects the
 * three-byte path throughout, and another depth is handled as 16-bit. Problems on loading come
 * back as a message in the result.
 */
#include "formats/bgmfile.h"

#include "formats/savefile.h"
#include "platform/largepages.h"
#include "platform/macroman.h"
#include "platform/userdialogs.h"

#include <QIODevice>
#include <QtEndian>

namespace {

// Four bytes in each known case, so the copy into the header fills exactly the signature field.
// For 16-bit overviews and minimaps these are real zero bytes, not an empty array.
QByteArray Signature(MapPictureKind kind, int bitDepth)
{
    const bool deep = bitDepth == 24;
    switch (kind) {
    case MapPictureKind::BGM:
        return deep ? QByteArrayLiteral("MAPS") : QByteArrayLiteral("MAPI");
    case MapPictureKind::OVM:
        return deep ? QByteArrayLiteral("OVMS") : QByteArray(4, '\0');
    case MapPictureKind::MMM:
        return deep ? QByteArrayLiteral("MMMS") : QByteArray(4, '\0');
    }
    return {};
}

// The order is known only at run time, while Qt's converters fix it in their names, hence the
// branch. The target is a plain byte pointer and needs no alignment for T.
template <typename T> void Put(uchar* at, T value, QSysInfo::Endian order)
{
    if (order == QSysInfo::BigEndian)
        qToBigEndian<T>(value, at);
    else
        qToLittleEndian<T>(value, at);
}

template <typename T> T Get(const uchar* at, QSysInfo::Endian order)
{
    return order == QSysInfo::BigEndian ? qFromBigEndian<T>(at) : qFromLittleEndian<T>(at);
}

} // namespace

QString MapPictureKindName(MapPictureKind kind)
{
    switch (kind) {
    case MapPictureKind::BGM:
        return QStringLiteral("BGM");
    case MapPictureKind::OVM:
        return QStringLiteral("OVM");
    case MapPictureKind::MMM:
        return QStringLiteral("MMM");
    }
    return {};
}

QSysInfo::Endian MapPictureByteOrder(int mapType)
{
    return mapType == 2 ? QSysInfo::BigEndian : QSysInfo::LittleEndian;
}

QByteArray MapPictureHeaderBytes(MapPictureKind kind, int bitDepth, int mapType, int width, int height)
{
    const QSysInfo::Endian order = MapPictureByteOrder(mapType);
    // Zero-filled at full size first, so the fields below can be written in place by offset.
    QByteArray header(kMapPictureHeaderSize, '\0');
    auto* bytes = reinterpret_cast<uchar*>(header.data());
    const QByteArray signature = Signature(kind, bitDepth);
    std::copy(signature.begin(), signature.end(), header.begin());
    // These two words are what ReadBGMHeader later recognises: 2 and 0 in big-endian are the bytes
    // 00 02 00 00, which it reads as type 2.
    if (kind == MapPictureKind::BGM && mapType == 2) {
        Put<qint16>(bytes + 4, 2, order);
        Put<qint16>(bytes + 6, 0, order);
    }
    else {
        // The game reads a 32-bit size; larger pictures than it can describe are not ours to write.
        const qint64 size = qint64(width) * height * (bitDepth == 24 ? 3 : 2);
        // Widened before multiplying, so the product is formed in 64 bits. A 24-bit picture of 100
        // x 50 gives 15000.
        Put<qint32>(bytes + 4, qint32(size), order);
    }
    Put<qint32>(bytes + 8, width, order);
    Put<qint32>(bytes + 12, height, order);
    return header;
}

FileResult SaveMapPictureFile(
    const QString& path, const QImage& picture, MapPictureKind kind, int bitDepth, int mapType, int progressStepCount)
{
    const QString kindName = MapPictureKindName(kind);
    const QSysInfo::Endian order = MapPictureByteOrder(mapType);
    const QString prefix = QStringLiteral("Save ") + kindName + QStringLiteral(": ") + kindName
        + QStringLiteral("-file could not be created: ");
    return WriteFileAtomically(path, prefix, [&](QIODevice& device) {
        const QByteArray header = MapPictureHeaderBytes(kind, bitDepth, mapType, picture.width(), picture.height());
        // A short header write ends the save before the progress window is opened, so this exit
        // has nothing to close.
        if (device.write(header) != header.size())
            return false;
        Dialogs().ProgressStart(
            picture.height(), QStringLiteral("saving ") + kindName + QStringLiteral(" file..."), false);
        const CodecProgress progress { true, progressStepCount };
        const bool written = bitDepth == 24 ? WriteRGBSurface24(device, picture, order, true, progress)
                                            : WriteRGBSurface16(device, picture, order, true, progress);
        // Closed before the outcome is returned, so the window goes away whether or not the pixels
        // were written.
        Dialogs().ProgressClose();
        return written;
    });
}

QString SignatureWarning(const QByteArray& signature)
{
    // The bytes as the game's own (Mac Roman) text, like every text of the map's files.
    return QStringLiteral("file format may be wrong, header found: ") + MacRomanToString(signature);
}

FileResultOf<BGMHeader> ReadBGMHeader(QIODevice& device, const QString& name)
{
    FileResultOf<BGMHeader> result;
    BGMHeader& header = result.value;
    // May return fewer than 16 bytes. The signature is judged before the length, so a file of 10
    // bytes still yields its signature, and a warning if that is unknown, along with the failure.
    const QByteArray bytes = device.read(kMapPictureHeaderSize);
    if (bytes.isEmpty()) {
        result.message = QStringLiteral("Load/import BGM: empty BGM file: ") + name;
        return result;
    }
    header.signature = bytes.left(4);
    // Only the comparison ignores letter case; the header keeps the bytes as found. An unknown
    // signature is a warning, not a failure, and leaves the depth at 16.
    const QByteArray upper = header.signature.toUpper();
    if (upper == "MAPI")
        header.depth = 16;
    else if (upper == "MAPS")
        header.depth = 24;
    else
        header.signatureWarning = SignatureWarning(header.signature);
    if (bytes.size() < kMapPictureHeaderSize) {
        result.message = QStringLiteral("Load/import BGM: unexpected end of file in header of BGM file ") + name;
        return result;
    }
    const auto* raw = reinterpret_cast<const uchar*>(bytes.constData());
    // Read big-endian whatever the file's real order, since the order is what these words decide.
    // A little-endian size of 15000 is stored as 98 3A 00 00, so the first word is neither 1 nor 2
    // and the type becomes 3.
    const qint16 wordA = qFromBigEndian<qint16>(raw + 4);
    const qint16 wordB = qFromBigEndian<qint16>(raw + 6);
    header.foundType = (wordA == 1 || wordA == 2) && wordB == 0 ? 2 : 3;
    // The same bytes read both ways: 00 00 02 00 is 512 in big-endian and 131072 in little-endian.
    // No range check happens here; ReadMapPicturePixels refuses sizes below 1.
    header.widthBig = qFromBigEndian<qint32>(raw + 8);
    header.heightBig = qFromBigEndian<qint32>(raw + 12);
    header.widthLittle = qFromLittleEndian<qint32>(raw + 8);
    header.heightLittle = qFromLittleEndian<qint32>(raw + 12);
    result.ok = true;
    return result;
}

FileResultOf<OverviewHeader> ReadOverviewHeader(
    QIODevice& device, const QString& name, MapPictureKind kind, int mapType)
{
    const QString kindName = MapPictureKindName(kind);
    FileResultOf<OverviewHeader> result;
    OverviewHeader& header = result.value;
    const QByteArray bytes = device.read(kMapPictureHeaderSize);
    if (bytes.isEmpty()) {
        result.message = QStringLiteral("Load/import ") + kindName + QStringLiteral(": empty file: ") + name;
        return result;
    }
    header.signature = bytes.left(4);
    const QByteArray upper = header.signature.toUpper();
    // Compared with a four-byte array because a string literal of zeros would end at its first
    // zero and count as empty. Upper-casing leaves zero bytes unchanged.
    if (upper == QByteArray(4, '\0'))
        header.depth = 16;
    else if (upper == Signature(kind, 24))
        header.depth = 24;
    else
        header.signatureWarning = SignatureWarning(header.signature);
    if (bytes.size() < kMapPictureHeaderSize) {
        result.message
            = QStringLiteral("Load/import ") + kindName + QStringLiteral(": unexpected end of file in header ") + name;
        return result;
    }
    const auto* raw = reinterpret_cast<const uchar*>(bytes.constData());
    const QSysInfo::Endian order = mapType > 2 ? QSysInfo::LittleEndian : QSysInfo::BigEndian;
    header.width = Get<qint32>(raw + 8, order);
    header.height = Get<qint32>(raw + 12, order);
    result.ok = true;
    return result;
}

FileResultOf<QImage> ReadMapPicturePixels(QIODevice& device, qint32 width, qint32 height, int depth,
    QSysInfo::Endian order, const QString& memoryMessage, CodecProgress progress)
{
    FileResultOf<QImage> result;
    if (width < 1 || height < 1) {
        result.message = memoryMessage;
        return result;
    }
    // Compared as pixels, not bytes: width x height fits in 64 bits, three times it might not.
    const qint64 pixels = qint64(width) * height;
    // The division rounds down, so a partial last pixel does not count: a 2 x 2 picture at 24 bits
    // needs 12 bytes, and 11 give 3 pixels, fewer than 4. Extra bytes after the pixels are
    // accepted.
    if (!device.seek(kMapPictureHeaderSize)
        || pixels > (device.size() - kMapPictureHeaderSize) / (depth == 24 ? 3 : 2)) {
        result.message = depth == 24 ? QStringLiteral("ReadRGBSurface: too few pixel datas in file")
                                     : QStringLiteral("ReadRGBsurface16: too few pixel datas in file");
        return result;
    }
    // Every pixel is read over it: no need to paint the new picture white first.
    QImage picture = NewLargePicture(width, height, PictureFormatForDepth(depth));
    if (picture.isNull()) {
        result.message = memoryMessage;
        return result;
    }
    // The picture stays local until the read succeeds, so a failed read returns its message
    // without a half-filled picture.
    const FileResult read = depth == 24 ? ReadRGBsurface24(device, picture, order, true, progress)
                                        : ReadRGBsurface16(device, picture, order, true, progress);
    if (!read.ok) {
        result.message = read.message;
        return result;
    }
    result.ok = true;
    result.value = std::move(picture);
    return result;
}
