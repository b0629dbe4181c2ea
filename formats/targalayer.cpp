/*
 * Parses a TARGA header into a struct and then loads the pixels that the header describes. A
 * caller reads the header first, tests its kind, and passes the same header on to the pixel step
 * or to the refusal text. The device is the only shared state, and both reading steps seek for
 * themselves, so its position between the calls does not matter.
 */
#include "formats/targalayer.h"

#include "formats/targa16.h"

#include <QIODevice>
#include <QtEndian>

std::optional<TargaLayerHeader> ReadTargaLayerHeader(QIODevice& device)
{
    if (!device.seek(0))
        return std::nullopt;
    const QByteArray bytes = device.read(18);
    if (bytes.size() < 18)
        return std::nullopt;
    const auto* raw = reinterpret_cast<const uchar*>(bytes.constData());
    TargaLayerHeader header;
    header.imageType = raw[2];
    header.pixelOffset = 18 + raw[0];
    if (raw[1] != 0) {
        // The map's entry count is a 16-bit field at byte 5 and the bits per entry stand at byte
        // 7.
        const qint64 entries = qFromLittleEndian<quint16>(raw + 5);
        int entryBits = raw[7];
        if (entryBits >= 9 && entryBits <= 16)
            entryBits = 16;
        // 256 entries of 15 bits count as 16 bits each and add 512 bytes; 256 of 24 bits add 768.
        header.pixelOffset += (entries * entryBits + 7) / 8;
    }
    header.width = qFromLittleEndian<quint16>(raw + 12);
    header.height = qFromLittleEndian<quint16>(raw + 14);
    header.depth = raw[16];
    header.topDown = (raw[17] & 0x20) != 0;
    return header;
}

QString TargaNotSixteenBitText(const TargaLayerHeader& header, const QString& name)
{
    return QStringLiteral("image is not 16-bit encoded: file ") + name + QStringLiteral(" is a ")
        + QString::number(header.depth) + QStringLiteral("-bit ") + TargaImageTypeToText(header.imageType)
        + QStringLiteral(". Operation stopped.");
}

FileResultOf<QImage> ReadTargaLayerPixels(
    QIODevice& device, const TargaLayerHeader& header, const QString& memoryMessage, CodecProgress progress)
{
    FileResultOf<QImage> result;
    if (header.width < 1 || header.height < 1) {
        result.message = memoryMessage;
        return result;
    }
    // The 64-bit product holds even 65,535 x 65,535 pixels. Checking it against the bytes present
    // comes before the allocation, so a short file cannot demand a huge picture.
    if (!device.seek(header.pixelOffset)
        || qint64(header.width) * header.height > (device.size() - header.pixelOffset) / 2) {
        result.message = QStringLiteral("ReadRGBsurface16: too few pixel datas in file");
        return result;
    }
    QImage picture(header.width, header.height, QImage::Format_RGB555);
    if (picture.isNull()) {
        result.message = memoryMessage;
        return result;
    }
    const FileResult read = ReadRGBsurface16(device, picture, QSysInfo::LittleEndian, header.topDown, progress);
    if (!read.ok) {
        result.message = read.message;
        return result;
    }
    result.ok = true;
    result.value = std::move(picture);
    return result;
}
