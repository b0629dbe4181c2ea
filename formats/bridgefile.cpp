#include "formats/bridgefile.h"

#include "formats/bgmfile.h"
#include "formats/pixelcodec.h"

#include <QBuffer>
#include <QtEndian>

namespace {

constexpr int kHeaderSize = 16;
constexpr int kEntrySize = 16;

struct Entry {
    qint32 left = -1;
    qint32 right = -1;
    qint32 top = -1;
    qint32 bottom = -1;
    qint32 offset = 0;
    qint32 view = -1;
};

// A field that the end of the file cuts off, even partly, keeps its default.
template <typename T> void Field(const QByteArray& bytes, qint64 at, qint32& field)
{
    if (at + qint64(sizeof(T)) <= bytes.size())
        field = qFromBigEndian<T>(bytes.constData() + at);
}

FileResultOf<BridgeFileContents> Refuse(FileResultOf<BridgeFileContents> result, QString message)
{
    result.ok = false;
    result.message = std::move(message);
    return result;
}

} // namespace

FileResultOf<BridgeFileContents> ReadBridgFile(QIODevice& device, const QString& name)
{
    FileResultOf<BridgeFileContents> result;
    BridgeFileContents& contents = result.value;
    const QByteArray bytes = device.readAll();
    const QString headerMessage = QStringLiteral("Load/import Brdg: unexpected end of file in header ") + name;
    if (bytes.isEmpty())
        return Refuse(std::move(result), headerMessage);
    const QByteArray signature = bytes.left(4);
    if (signature.toUpper() != "BRDG")
        contents.signatureWarning = SignatureWarning(signature);
    if (bytes.size() < kHeaderSize)
        return Refuse(std::move(result), headerMessage);
    contents.entryCount = qFromBigEndian<qint32>(bytes.constData() + 4);
    if (bytes.size() == kHeaderSize)
        return Refuse(std::move(result), QStringLiteral("unexpected end of file after header."));
    const qint32 count = contents.entryCount;
    // The map has exactly two bridge slots, and the game knows no more than two views.
    if (count != 1 && count != 2)
        return Refuse(std::move(result),
            QStringLiteral("Load/import Brdg: the file holds ") + QString::number(count)
                + QStringLiteral(" bridge entries, not 1 or 2: ") + name);
    contents.bridgeCount = count / 2 + count % 2;

    std::array<Entry, 2> entries;
    for (int i = 0; i < count; ++i) {
        const qint64 at = kHeaderSize + qint64(kEntrySize) * i;
        Entry& entry = entries[size_t(i)];
        Field<qint16>(bytes, at, entry.left);
        Field<qint16>(bytes, at + 2, entry.right);
        Field<qint16>(bytes, at + 4, entry.top);
        Field<qint16>(bytes, at + 6, entry.bottom);
        Field<qint32>(bytes, at + 8, entry.offset);
        Field<qint32>(bytes, at + 12, entry.view);
        if (entry.right < entry.left || entry.bottom < entry.top)
            return Refuse(std::move(result),
                QStringLiteral("Load/import Brdg: bridge entry #") + QString::number(i)
                    + QStringLiteral(" has a negative width or height: ") + name);
        if (entry.view == 1 || entry.view == 2) {
            BridgeCoordinatesClass& slot = contents.bridges[size_t(entry.view - 1)];
            slot.Top = entry.top;
            slot.Left = entry.left;
            slot.Width = entry.right - entry.left;
            slot.Height = entry.bottom - entry.top;
        }
    }

    const qint64 pictureArea = kHeaderSize + qint64(kEntrySize) * count;
    QBuffer stream;
    stream.setData(bytes);
    stream.open(QIODevice::ReadOnly);
    for (int i = 0; i < count; ++i) {
        BridgeCoordinatesClass& slot = contents.bridges[size_t(i)];
        if (slot.Width < 1 || slot.Height < 1)
            continue;
        const qint64 start = pictureArea + entries[size_t(i)].offset;
        if (entries[size_t(i)].offset < 0 || start > bytes.size())
            return Refuse(std::move(result),
                QStringLiteral("Load/import Brdg: bridge file graphics #") + QString::number(i)
                    + QStringLiteral(" lies outside the file: ") + name);
        // Tested before the picture is made, so that a damaged size never asks for gigabytes.
        if (qint64(slot.Width) * slot.Height > (bytes.size() - start) / 2)
            return Refuse(std::move(result), QStringLiteral("ReadRGBsurface16: too few pixel datas in file"));
        stream.seek(start);
        QImage picture(slot.Width, slot.Height, QImage::Format_RGB555);
        if (picture.isNull())
            return Refuse(std::move(result),
                QStringLiteral("Load/import Brdg: bridge file graphics #") + QString::number(i)
                    + QStringLiteral(" cannot be allocated in RAM."));
        const FileResult read = ReadRGBsurface16(stream, picture, QSysInfo::BigEndian, true);
        if (!read.ok)
            return Refuse(std::move(result), read.message);
        slot.ImageBridge = std::move(picture);
        slot.ImageCount = 1;
    }
    result.ok = true;
    return result;
}
