/*
 * Reads and writes a map's blown and repaired bridge views as one big-endian file. ReadBridgFile
 * takes the whole device into memory, fills a table of entries, copies each rectangle to the slot
 * of its view, then decodes the pictures in a second pass; a refused file leaves through Refuse.
 * Writing is split in two: BridgFileBytes settles the offsets from the rectangles alone, then
 * SaveBridgFile streams the pictures in the same order. Both must therefore count Width x Height x
 * 2 bytes per entry alike.
 */
#include "formats/bridgefile.h"

#include "formats/bgmfile.h"
#include "formats/pixelcodec.h"
#include "formats/savefile.h"
#include "platform/userdialogs.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>
#include <limits>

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
    // The value is widened with its sign, so an Int16 of 0xFFFF arrives as -1, the same as an edge
    // that was cut off.
    if (at + qint64(sizeof(T)) <= bytes.size())
        field = qFromBigEndian<T>(bytes.constData() + at);
}

// The result passes through with what was gathered so far, so an earlier signature warning travels
// with the refusal.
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
    // Judged before the length, so a file of 1 to 15 bytes with a wrong signature brings both the
    // warning and the refusal.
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
    // Two views make one bridge: a count of 1 gives 0 + 1 and a count of 2 gives 1 + 0.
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
        // Equal edges pass and give an empty view. An entry cut off after a left edge of 10 keeps
        // right at -1 and is refused here, while one cut off wholly has -1 on every side and so a
        // size of 0.
        if (entry.right < entry.left || entry.bottom < entry.top)
            return Refuse(std::move(result),
                QStringLiteral("Load/import Brdg: bridge entry #") + QString::number(i)
                    + QStringLiteral(" has a negative width or height: ") + name);
        // Any other view number, the default -1 included, changes neither slot. Of two entries
        // with the same number the later one wins.
        if (entry.view == 1 || entry.view == 2) {
            BridgeCoordinatesClass& slot = contents.bridges[size_t(entry.view - 1)];
            slot.Top = entry.top;
            slot.Left = entry.left;
            slot.Width = entry.right - entry.left;
            slot.Height = entry.bottom - entry.top;
        }
    }

    // Offsets count from the end of the entry table: with two entries the pictures begin at 16 + 2
    // x 16 = 48, so offset 0 means byte 48.
    const qint64 pictureArea = kHeaderSize + qint64(kEntrySize) * count;
    QBuffer stream;
    stream.setData(bytes);
    stream.open(QIODevice::ReadOnly);
    for (int i = 0; i < count; ++i) {
        BridgeCoordinatesClass& slot = contents.bridges[size_t(i)];
        // A view without area has no picture to look for, so its offset is not checked either.
        if (slot.Width < 1 || slot.Height < 1)
            continue;
        const qint64 start = pictureArea + entries[size_t(i)].offset;
        // A start equal to the file size passes here, but the pixel test below then refuses it,
        // since the slot has at least one pixel and no bytes are left.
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

namespace {

bool FitsInt16(qint64 value)
{
    return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
}

// The cast to T drops higher bits silently, so the caller must have checked the range first, as
// BridgFileBytes does for edges and offsets.
template <typename T> void Append(QByteArray& bytes, qint64 value)
{
    char field[sizeof(T)];
    qToBigEndian<T>(T(value), field);
    bytes.append(field, qsizetype(sizeof(T)));
}

// The pixels of one entry: exactly Width x Height values, the picture cut or padded with black (0).
QByteArray EntryPixels(const BridgeCoordinatesClass& entry, qint64 width, qint64 height)
{
    QByteArray pixels;
    // An entry without area rightly gives no bytes. A failure below comes back empty too;
    // SaveBridgFile tells them apart by the size it expects.
    if (width <= 0 || height <= 0)
        return pixels;
    QImage picture = entry.ImageBridge;
    if (picture.isNull() || picture.width() != width || picture.height() != height) {
        // QImage::copy fills what lies outside the picture with 0, which is black in every format.
        picture = picture.isNull() ? QImage(int(width), int(height), QImage::Format_RGB555)
                                   : picture.copy(0, 0, int(width), int(height));
        // A newly constructed QImage holds undefined pixels, unlike one made by copy, so it needs
        // the fill.
        if (entry.ImageBridge.isNull() && !picture.isNull())
            picture.fill(0);
    }
    if (picture.isNull())
        return {};
    QBuffer buffer(&pixels);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteRGBSurface16(buffer, picture, QSysInfo::BigEndian, true))
        return {};
    return pixels;
}

QString RangeRefusal(int entry)
{
    return QStringLiteral("Save Bridg-file: the rectangle of bridge entry #") + QString::number(entry)
        + QStringLiteral(" does not fit into a Bridg-file. Nothing saved.");
}

} // namespace

// Keeps a running offset: for two views of 200 x 100 the offsets are 0 and 200 x 100 x 2 = 40000.
// Bridges past the second are ignored, and an empty list gives the 16-byte header alone.
QByteArray BridgFileBytes(std::span<const BridgeCoordinatesClass> bridges, QString* refusal)
{
    const int count = int(std::min<std::size_t>(bridges.size(), 2));
    QByteArray bytes("BRDG");
    Append<qint32>(bytes, count);
    Append<qint32>(bytes, 0);
    Append<qint32>(bytes, 0);
    qint64 offset = 0;
    for (int i = 0; i < count; ++i) {
        const BridgeCoordinatesClass& entry = bridges[std::size_t(i)];
        // Added in 64 bits, so that the sum cannot wrap before the range test: Left 32000 with
        // Width 1000 gives 33000, which is past 32767 and refused.
        const qint64 right = qint64(entry.Left) + entry.Width;
        const qint64 bottom = qint64(entry.Top) + entry.Height;
        const qint64 pixels = qint64(std::max(entry.Width, 0)) * std::max(entry.Height, 0);
        // A rectangle cut to 16 bits would put the picture somewhere else; offsets past 32 bits nowhere.
        if (!FitsInt16(entry.Left) || !FitsInt16(right) || !FitsInt16(entry.Top) || !FitsInt16(bottom)
            || offset > std::numeric_limits<qint32>::max()) {
            if (refusal)
                *refusal = RangeRefusal(i);
            return {};
        }
        Append<qint16>(bytes, entry.Left);
        Append<qint16>(bytes, right);
        Append<qint16>(bytes, entry.Top);
        Append<qint16>(bytes, bottom);
        Append<qint32>(bytes, offset);
        Append<qint32>(bytes, i + 1);
        offset += pixels * 2;
    }
    // The loop tests only where each picture starts; this catches an end past 32 bits for the last
    // picture, which has no entry after it.
    if (offset > std::numeric_limits<qint32>::max()) {
        if (refusal)
            *refusal = RangeRefusal(count - 1);
        return {};
    }
    return bytes;
}

FileResult SaveBridgFile(const QString& path, std::span<const BridgeCoordinatesClass> bridges)
{
    QString refusal;
    const QByteArray head = BridgFileBytes(bridges, &refusal);
    // A successful layout holds at least the 16 header bytes, so an empty one can only be a
    // refusal.
    if (head.isEmpty())
        return FileResult::Failure(refusal);
    const int count = int(std::min<std::size_t>(bridges.size(), 2));
    return WriteFileAtomically(path, QString::fromLatin1(kBridgFileErrorPrefix), [&](QIODevice& device) {
        // This failure returns before the progress window opens; once it is open, the loop ends
        // early on an error instead of returning, so ProgressClose is reached.
        if (device.write(head) != head.size())
            return false;
        Dialogs().ProgressStart(count, QStringLiteral("saving bridge file..."), false);
        bool written = true;
        for (int i = 0; i < count && written; ++i) {
            Dialogs().ProgressGo(i);
            const BridgeCoordinatesClass& entry = bridges[std::size_t(i)];
            const QByteArray pixels = EntryPixels(entry, entry.Width, entry.Height);
            const qint64 expected = qint64(std::max(entry.Width, 0)) * std::max(entry.Height, 0) * 2;
            // A picture of any other length would shift the following one away from the offset
            // already written, so the save fails instead.
            written = pixels.size() == expected && device.write(pixels) == pixels.size();
        }
        Dialogs().ProgressClose();
        return written;
    });
}
