/*
 * Turns the bytes of a bridge picture container into a table of images and a mark per bridge.
 * ReadBridgesAzp first reads the whole directory, giving each entry a slot through SlotByName or
 * by its position, and only then decodes slot by slot with DecodePicture. Problems of the
 * container end the reading with `completed` still false, while those of a single entry cost at
 * most that entry's picture. Slots count from 1, but the picture table from 0, so slot s is stored
 * at index s - 1.
 */
#include "formats/bridgesazp.h"

#include "formats/littleendiancursor.h"
#include "formats/pixelcodec.h"
#include "formats/targa16.h"
#include "platform/textutils.h"

#include <QtEndian>

#include <optional>

namespace {

constexpr qint64 kHeaderBytes = 4;
constexpr qint64 kEntryBytes = 264;
constexpr qint64 kNameBytes = 256;
constexpr qint64 kTargaHeaderBytes = 18;
constexpr int kWhiteWord = 0x7FFF;

struct DirectoryEntry {
    bool filled = false;
    QString name;
    qint64 offset = 0;
};

// The slot that a name gives, none when the name is of neither kind.
std::optional<qint64> SlotByName(const QString& name)
{
    const QString kind = name.left(6).toUpper();
    // Characters 7 and 8 give the bridge number and 10 to 12 the image; the one between them is
    // not checked.
    const qint64 number = gmLeadingInteger(QStringView(name).mid(6, 2));
    const qint64 image = gmLeadingInteger(QStringView(name).mid(9, 3));
    // The last + 1 turns an index into a slot: BRIDGE05_001 gives 5 x 4 + 1 + 1 = 22. Girders
    // follow the two bridge images, so GIRDER05_001 gives 24.
    if (kind == QLatin1String("BRIDGE"))
        return number * 4 + image + 1;
    if (kind == QLatin1String("GIRDER"))
        return number * 4 + image + 3;
    return std::nullopt;
}

// Does no bounds test of its own: DecodePicture calls it only once the 18 header bytes are known
// to be there.
quint16 Word(QByteArrayView bytes, qint64 at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

// Decodes the TARGA at `offset`; a null picture, with the message for it added when asked, where it has none.
QImage DecodePicture(
    QByteArrayView bytes, qint64 offset, const QString& name, const BridgesAzpOptions& options, QStringList& messages)
{
    auto tell = [&](const QString& message) {
        if (options.showMessages)
            messages << message;
        return QImage();
    };
    const qint64 size = bytes.size();
    const QString endOfFile = QStringLiteral("Load TGA: unexpected end of file after header in ") + name;
    if (offset < 0 || offset + kTargaHeaderBytes > size)
        return tell(endOfFile);
    const auto byte = [&](qint64 at) { return int(quint8(bytes[offset + at])); };
    // The pixels follow the header, an id field whose length is in byte 0, and the colour map if
    // there is one.
    qint64 pixelStart = kTargaHeaderBytes + byte(0);
    const int imageType = byte(2);
    // Even a true-colour picture may carry a colour map, which must be skipped to find the pixels.
    // Entries of 9 to 16 bits take two whole bytes, so 256 entries of 15 bits take 256 x 16 / 8 =
    // 512 bytes.
    if (byte(1) != 0) {
        const qint64 length = Word(bytes, offset + 5);
        qint64 entryBits = byte(7);
        if (entryBits >= 9 && entryBits <= 16)
            entryBits = 16;
        pixelStart += length * entryBits / 8;
    }
    const qint64 width = Word(bytes, offset + 12);
    const qint64 height = Word(bytes, offset + 14);
    const int depth = byte(16);
    // Bit 0x20 of the descriptor byte marks rows stored from the top; the option overrides a
    // header without it.
    const bool topDown = (byte(17) & 0x20) != 0 || options.alwaysTopDown;
    if (imageType != 2 || (depth != 15 && depth != 16))
        return tell(QStringLiteral("Load TGA: image is not 16-bit encoded: file ") + name + QStringLiteral(" is a ")
            + QString::number(depth) + QStringLiteral("-bit ") + TargaImageTypeToText(imageType)
            + QStringLiteral(". Operation stopped."));
    const qint64 pixels = offset + pixelStart;
    if (pixels >= size)
        return tell(endOfFile);
    // The sides are 16-bit values, so the product cannot overflow 64 bits. Bytes beyond the pixels
    // are fine, as other pictures may follow.
    if (size < pixels + width * height * 2)
        return tell(QStringLiteral("Load TGA: too few pixel datas in file ") + name);
    if (width == 0 || height == 0)
        return {}; // nothing to show: the slot stays empty
    const QString noMemory = QStringLiteral("Load TGA: not enough memory to create picture for ") + name;
    QImage picture = NewWhitePicture(int(width), int(height), QImage::Format_RGB32);
    if (picture.isNull())
        return tell(noMemory);
    const char* word = bytes.data() + pixels;
    for (qint64 row = 0; row < height; ++row) {
        // With rows stored from the bottom, the first row of a picture 3 high goes to y = 2.
        const int y = int(topDown ? row : height - 1 - row);
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (qint64 x = 0; x < width; ++x, word += 2) {
            // The top bit plays no part: the colour is in the low 15 bits, white among them transparent.
            const int w = qFromLittleEndian<quint16>(word) & kWhiteWord;
            // White words are skipped and keep the fill from NewWhitePicture. Five bits times 8
            // reach at most 248, so no pixel drawn here becomes the pure white of 255 that counts
            // as transparent.
            if (w != kWhiteWord)
                line[x] = qRgb(((w >> 10) & 31) * 8, ((w >> 5) & 31) * 8, (w & 31) * 8);
        }
    }
    if (options.format != QImage::Format_RGB32) {
        // The picture in the program's depth is the one the slot keeps, and it needs memory of its own.
        QImage converted = picture.convertToFormat(options.format);
        return converted.isNull() ? tell(noMemory) : converted;
    }
    return picture;
}

// Needs `slot` to be a positive multiple of 4: slot 8 covers indices 4 to 7. A null picture adds
// no character, so the marker can be shorter than four.
QString Marker(const std::vector<QImage>& pictures, qint64 slot)
{
    QString marker;
    for (qint64 index = slot - 4; index < slot; ++index) {
        const QImage& picture = pictures[std::size_t(index)];
        if (picture.width() > 0 && picture.height() > 0)
            marker += picture.width() <= 1 && picture.height() <= 1 ? QLatin1Char('.') : QLatin1Char('*');
    }
    return marker;
}

} // namespace

BridgesAzpContents ReadBridgesAzp(QByteArrayView bytes, const QString& fileName, const BridgesAzpOptions& options)
{
    BridgesAzpContents contents;
    const qint64 size = bytes.size();
    if (size == 0) {
        contents.messages << QStringLiteral("empty file: ") + fileName;
        return contents;
    }
    LittleEndianCursor cursor(bytes);
    const qint64 count = cursor.ReadLong();
    // The whole entries that the file has bytes for: 532 bytes give (532 - 4) / 264 = 2.
    const qint64 room = std::max<qint64>(size - kHeaderBytes, 0) / kEntryBytes;
    if (count < 0 || count > room) {
        contents.messages << QStringLiteral("More than ") + QString::number(room)
                + QStringLiteral(" entries defined, maybe that it is no AZP file at all. Operation stopped.");
        return contents;
    }

    // Indexed by slot, so element 0 stays unused.
    std::vector<DirectoryEntry> directory(std::size_t(count) + 1);
    for (qint64 k = 1; k <= count; ++k) {
        const QByteArrayView field = cursor.ReadBytes(kNameBytes);
        const qsizetype zero = field.indexOf('\0');
        const QString name = QString::fromLatin1(zero < 0 ? field : field.first(zero));
        const qint64 entryOffset = cursor.ReadLong();
        cursor.ReadLong(); // the picture's size: the TARGA header tells
        qint64 slot = k;
        if (options.byName) {
            const std::optional<qint64> named = SlotByName(name);
            if (!named || *named < 1 || *named > count) {
                if (options.showMessages)
                    contents.messages << QStringLiteral("Load TGA out of 'Bridges.azp': unexpected file name ") + name
                            + QStringLiteral(".");
                // A name of neither kind goes to its place; one that names a slot beyond the table is left out.
                if (named)
                    continue;
            }
            else
                slot = *named;
        }
        // A later entry for the same slot replaces the earlier one, whether it came there by name
        // or by place.
        directory[std::size_t(slot)] = DirectoryEntry { true, name, entryOffset };
    }
    if (cursor.AtEnd()) {
        contents.messages << QStringLiteral("unexpected end of file after header");
        return contents;
    }

    contents.pictures.resize(std::size_t(4 * count + 1));
    // No return lies between this call and progressClose, so a window opened here is also closed.
    if (options.progressStart)
        options.progressStart(int(count));
    for (qint64 slot = 1; slot <= count; ++slot) {
        if (options.progressGo)
            options.progressGo(int(slot));
        const DirectoryEntry& entry = directory[std::size_t(slot)];
        if (!entry.filled)
            continue; // no entry names this slot: it keeps no picture
        QImage picture = DecodePicture(bytes, entry.offset, entry.name, options, contents.messages);
        if (picture.isNull())
            continue;
        contents.pictures[std::size_t(slot - 1)] = std::move(picture);
        // Slots are visited upwards, so at every fourth one the bridge's other three places are
        // already settled. Slot 8 gives bridge 8 / 4 - 1 = 1.
        if (slot % 4 == 0)
            contents.marks.push_back(BridgesAzpMark { int(slot / 4 - 1), Marker(contents.pictures, slot) });
    }
    if (options.progressClose)
        options.progressClose();
    contents.completed = true;
    return contents;
}
