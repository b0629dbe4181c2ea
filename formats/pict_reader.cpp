#include "formats/pict.h"
#include "formats/pict_format.h"
#include "formats/pict_rows.h"
#include "model/pictureutils_pixels.h"

#include <QIODevice>
#include <QRect>
#include <QtEndian>

#include <algorithm>
#include <vector>

using namespace pict;

namespace {

class Bytes {
public:
    Bytes(const QByteArray& data, qint64 start)
        : data_(data)
        , start_(start)
        , pos_(start)
    {
    }
    bool Need(qint64 count) const { return count >= 0 && pos_ + count <= data_.size(); }
    bool Skip(qint64 count)
    {
        if (!Need(count))
            return false;
        pos_ += count;
        return true;
    }
    bool U8(quint8& value)
    {
        if (!Need(1))
            return false;
        value = quint8(data_[pos_++]);
        return true;
    }
    bool U16(quint16& value)
    {
        if (!Need(2))
            return false;
        value = qFromBigEndian<quint16>(data_.constData() + pos_);
        pos_ += 2;
        return true;
    }
    bool U32(quint32& value)
    {
        if (!Need(4))
            return false;
        value = qFromBigEndian<quint32>(data_.constData() + pos_);
        pos_ += 4;
        return true;
    }
    bool Rect(QRect& rect)
    {
        quint16 v[4];
        for (quint16& part : v) {
            if (!U16(part))
                return false;
        }
        // top, left, bottom, right
        rect = QRect(QPoint(qint16(v[1]), qint16(v[0])), QPoint(qint16(v[3]) - 1, qint16(v[2]) - 1));
        return true;
    }
    const uchar* Here() const { return reinterpret_cast<const uchar*>(data_.constData()) + pos_; }
    // Opcodes of a version 2 picture start on even offsets from the picture's start.
    void Align()
    {
        if ((pos_ - start_) % 2 != 0)
            ++pos_;
    }
    qint64 Size() const { return data_.size(); }
    qint64 Pos() const { return pos_; }
    void Seek(qint64 pos) { pos_ = pos; }

private:
    const QByteArray& data_;
    qint64 start_;
    qint64 pos_;
};

bool IsPixelOperation(quint16 op)
{
    switch (op) {
    case kOpBitsRect:
    case kOpBitsRgn:
    case kOpPackBitsRect:
    case kOpPackBitsRgn:
    case kOpDirectBitsRect:
    case kOpDirectBitsRgn:
        return true;
    default:
        return false;
    }
}

class PictReader {
public:
    PictReader(const QByteArray& data, qint64 start, const QString& name)
        : in_(data, start)
        , name_(name)
    {
    }

    FileResultOf<QImage> Read()
    {
        quint16 size = 0;
        quint16 op = 0;
        quint16 version = 0;
        if (!in_.U16(size) || !in_.Rect(frame_) || !in_.U16(op) || !in_.U16(version) || op != kOpVersion
            || version != 0x02FF)
            return Fail("no version 2 picture header");
        if (frame_.width() < 1 || frame_.height() < 1 || frame_.width() > kPictLargestSide
            || frame_.height() > kPictLargestSide)
            return Fail("no picture frame");
        // A packed row of even a white picture needs a byte: a frame far larger than the file can be.
        if (qint64(frame_.width()) * frame_.height() > 8192 * in_.Size())
            return Fail("picture frame larger than its data");
        for (;;) {
            in_.Align();
            if (!in_.U16(op))
                return Fail("unexpected end of file");
            if (op == kOpEnd)
                break;
            if (IsPixelOperation(op)) {
                if (const QString failure = PixelOperation(op); !failure.isEmpty())
                    return Fail(failure);
                continue;
            }
            const qint64 length = OpcodeLength(op);
            if (length < 0 || !in_.Skip(length))
                return Fail(length == -2 ? "unsupported picture operation" : "unexpected end of file");
        }
        if (picture_.isNull())
            return Fail("no pixels");
        FileResultOf<QImage> result;
        result.ok = true;
        result.value = std::move(picture_);
        return result;
    }

private:
    FileResultOf<QImage> Fail(const QString& what)
    {
        FileResultOf<QImage> result;
        result.message = QStringLiteral("Load PICT: ") + what + QStringLiteral(" in file ") + name_;
        return result;
    }
    FileResultOf<QImage> Fail(const char* what) { return Fail(QLatin1StringView(what)); }

    // Bytes of data behind an opcode that carries no pixels; -1 at the end of the file, -2 for an
    // operation that the reader does not know how to pass over.
    qint64 OpcodeLength(quint16 op)
    {
        quint16 word = 0;
        quint32 dword = 0;
        switch (op) {
        case kOpNop:
        case 0x001E: // DefHilite
        case 0x001C: // HiliteMode
            return 0;
        case kOpClip:
            if (!in_.U16(word))
                return -1;
            return qint64(word) - 2;
        case kOpHeader:
            return 24;
        case 0x0004: // TxFace
            return 1;
        case 0x0003:
        case 0x0005:
        case 0x0008:
        case 0x000D:
        case 0x0015:
        case 0x0016:
        case 0x00A0:
            return 2;
        case 0x0006:
        case 0x0007:
        case 0x000B:
        case 0x000C:
        case 0x000E:
        case 0x000F:
            return 4;
        case 0x001A:
        case 0x001B:
        case 0x001D:
        case 0x001F:
            return 6;
        case 0x0002:
        case 0x0009:
        case 0x000A:
        case 0x0010:
            return 8;
        case 0x00A1: // LongComment: kind, then a counted block
            if (!in_.Skip(2) || !in_.U16(word))
                return -1;
            return word;
        default:
            break;
        }
        if ((op >= 0x0024 && op <= 0x0027) || (op >= 0x002C && op <= 0x002F) || (op >= 0x0092 && op <= 0x0097)
            || (op >= 0x009C && op <= 0x009F) || (op >= 0x00A2 && op <= 0x00AF)) {
            if (!in_.U16(word))
                return -1;
            return word;
        }
        if ((op >= 0x00B0 && op <= 0x00CF) || (op >= 0x8000 && op <= 0x80FF))
            return 0;
        if ((op >= 0x00D0 && op <= 0x00FE) || op >= 0x8100) {
            if (!in_.U32(dword))
                return -1;
            return dword;
        }
        if (op >= 0x0100 && op <= 0x7FFF)
            return qint64(op >> 8) * 2;
        return -2;
    }

    // Whether an operation the reader knows starts where the pixel rows that were just read end;
    // the position is left as it was.
    bool OperationFollows()
    {
        const qint64 here = in_.Pos();
        in_.Align();
        quint16 op = 0;
        bool known = in_.U16(op);
        if (known && op != kOpEnd && !IsPixelOperation(op)) {
            const qint64 length = OpcodeLength(op);
            known = length >= 0 && in_.Need(length);
        }
        in_.Seek(here);
        return known;
    }

    // BitsRect and PackBitsRect carry a colour table with their pixel map, or a bitmap of one bit a
    // pixel; DirectBitsRect a pixel map of 16 or 32 bits a pixel. The region operations add a mask
    // region behind the transfer mode, which the reader passes over.
    QString PixelOperation(quint16 op)
    {
        const QString endOfFile = QStringLiteral("unexpected end of file");
        PixMap map;
        map.direct = op == kOpDirectBitsRect || op == kOpDirectBitsRgn;
        map.packed = op != kOpBitsRect && op != kOpBitsRgn;
        quint16 rowBytes = 0;
        if ((map.direct && !in_.Skip(4)) || !in_.U16(rowBytes) || !in_.Rect(map.bounds))
            return endOfFile;
        if (map.direct || (rowBytes & 0x8000) != 0) {
            quint16 packType = 0;
            quint32 resolution = 0;
            quint16 pixelSize = 0;
            quint16 cmpCount = 0;
            if (!in_.Skip(2) || !in_.U16(packType) || !in_.Skip(4) || !in_.U32(resolution) || !in_.Skip(4)
                || !in_.Skip(2) || !in_.U16(pixelSize) || !in_.U16(cmpCount) || !in_.Skip(2 + 12))
                return endOfFile;
            map.rowBytes = rowBytes & 0x3FFF;
            map.packType = packType;
            map.hasResolution = resolution != 0;
            map.pixelSize = pixelSize;
            map.cmpCount = cmpCount;
            if (map.direct ? pixelSize != 16 && pixelSize != 32
                           : pixelSize != 1 && pixelSize != 2 && pixelSize != 4 && pixelSize != 8)
                return QStringLiteral("pixels of ") + QString::number(pixelSize) + QStringLiteral(" bits");
            if (!map.direct && !ColourTable(map))
                return endOfFile;
        }
        else {
            map.rowBytes = rowBytes;
            map.pixelSize = 1;
            map.cmpCount = 1;
            map.palette = { qRgb(255, 255, 255), qRgb(0, 0, 0) };
        }
        quint16 regionSize = 0;
        if (!in_.Rect(map.source) || !in_.Rect(map.destination) || !in_.Skip(2))
            return endOfFile;
        if (op == kOpBitsRgn || op == kOpPackBitsRgn || op == kOpDirectBitsRgn) {
            if (!in_.U16(regionSize) || !in_.Skip(qint64(regionSize) - 2))
                return endOfFile;
        }
        return Rows(map);
    }

    // The colour table behind an indexed pixel map: entries of an index and three 16-bit channels.
    // Indexes the table leaves out are black.
    bool ColourTable(PixMap& map)
    {
        quint16 flags = 0;
        quint16 last = 0;
        if (!in_.Skip(4) || !in_.U16(flags) || !in_.U16(last))
            return false;
        const qint64 entries = qint64(last) + 1;
        if (!in_.Need(8 * entries))
            return false;
        map.palette.assign(size_t(1) << map.pixelSize, qRgb(0, 0, 0));
        for (qint64 i = 0; i < entries; ++i) {
            quint16 value[4];
            for (quint16& part : value)
                in_.U16(part);
            // A device's table numbers its entries by their place, whatever their index says.
            const qint64 index = (flags & 0x8000) != 0 ? i : value[0];
            if (index < qint64(map.palette.size()))
                map.palette[size_t(index)] = qRgb(value[1] >> 8, value[2] >> 8, value[3] >> 8);
        }
        return true;
    }

    QString Rows(const PixMap& map)
    {
        const int width = map.bounds.width();
        const int height = map.bounds.height();
        if (width < 1 || height < 1)
            return QStringLiteral("empty pixel map");
        if (map.direct && map.pixelSize == 32 && map.cmpCount != 3 && map.cmpCount != 4)
            return QStringLiteral("pixels of ") + QString::number(map.cmpCount) + QStringLiteral(" components");
        if (map.rowBytes < (qint64(width) * map.pixelSize + 7) / 8)
            return QStringLiteral("pixel rows shorter than the pixel map");
        if (picture_.isNull()) {
            const bool sixteen = map.direct && map.pixelSize == 16;
            picture_ = QImage(frame_.width(), frame_.height(), sixteen ? QImage::Format_RGB555 : QImage::Format_RGB888);
            if (picture_.isNull())
                return QStringLiteral("not enough memory for the picture");
            picture_.fill(Qt::white);
        }
        // Writers disagree with the format, and with each other, on when rows are packed and when
        // their counts are words. Each way a pixel map may have been stored is tried in turn; one
        // fits when every row unpacks exactly from its count and an operation follows the rows.
        const qint64 start = in_.Pos();
        for (RowStorage storage : StoragesToTry(map)) {
            in_.Seek(start);
            if (RowsStoredAs(map, storage, true).isEmpty() && OperationFollows())
                return {};
        }
        in_.Seek(start);
        return RowsStoredAs(map, StandardStorage(map), false);
    }

    static RowStorage StandardStorage(const PixMap& map)
    {
        if (!map.packed || map.packType == 1 || map.packType == 2)
            return RowStorage::Unpacked;
        return StorageByFormat(map.rowBytes);
    }

    static std::vector<RowStorage> StoragesToTry(const PixMap& map)
    {
        const RowStorage standard = StandardStorage(map);
        if (standard == RowStorage::Unpacked) {
            // ImageMagick packs rows under 8 bytes as well; its pixel maps are the ones without a
            // resolution.
            if (map.packed && map.rowBytes < 8 && map.packType != 1 && map.packType != 2 && !map.hasResolution)
                return { RowStorage::ByteCounts, RowStorage::Unpacked };
            return { RowStorage::Unpacked };
        }
        return { standard, standard == RowStorage::ByteCounts ? RowStorage::WordCounts : RowStorage::ByteCounts };
    }

    // Reads the pixel map's rows and places them into the picture. Strict reading asks of every
    // packed row that its count holds exactly the row, not more.
    QString RowsStoredAs(const PixMap& map, RowStorage storage, bool strict)
    {
        const RowLayout layout = RowLayoutOf(map, storage);
        std::vector<uchar> row(static_cast<size_t>(layout.size));
        std::vector<QRgb> colours(static_cast<size_t>(map.bounds.width()));
        const QPoint shift = map.destination.topLeft() - map.source.topLeft() - frame_.topLeft();
        for (int i = 0; i < map.bounds.height(); ++i) {
            if (storage == RowStorage::Unpacked) {
                if (!in_.Need(layout.size))
                    return QStringLiteral("unexpected end of file");
                std::copy(in_.Here(), in_.Here() + layout.size, row.begin());
                in_.Skip(layout.size);
            }
            else {
                quint16 count = 0;
                quint8 shortCount = 0;
                if (storage == RowStorage::WordCounts ? !in_.U16(count) : !in_.U8(shortCount))
                    return QStringLiteral("unexpected end of file");
                if (storage == RowStorage::ByteCounts)
                    count = shortCount;
                if (!in_.Need(count))
                    return QStringLiteral("damaged pixel row");
                const qint64 used = UnpackBits(in_.Here(), count, row, layout.unit);
                if (used < 0 || (strict && used != count))
                    return QStringLiteral("damaged pixel row");
                in_.Skip(count);
            }
            const int y = map.bounds.top() + i;
            if (y < map.source.top() || y > map.source.bottom())
                continue;
            DecodeRow(map, layout, row, colours);
            Place(map, y, colours, shift);
        }
        return {};
    }

    void Place(const PixMap& map, int y, const std::vector<QRgb>& colours, QPoint shift)
    {
        const int targetY = y + shift.y();
        if (targetY < 0 || targetY >= picture_.height())
            return;
        const int first = std::max({ map.bounds.left(), map.source.left(), -shift.x() });
        const int last = std::min({ map.bounds.right(), map.source.right(), picture_.width() - 1 - shift.x() });
        if (last < first)
            return;
        WritePixelRow(
            picture_, targetY, first + shift.x(), last - first + 1, colours.data() + (first - map.bounds.left()));
    }

    Bytes in_;
    QString name_;
    QRect frame_;
    QImage picture_;
};

// Where the picture starts: behind the 512-byte header of the application's own that precedes a
// picture on disk, or at once for pictures that came through the clipboard; -1 for no picture.
qint64 PictureStart(const QByteArray& start)
{
    for (int base : { kFileHeaderSize, 0 }) {
        if (start.size() >= base + 14 && start.mid(base + 10, 4) == QByteArray::fromHex("001102FF"))
            return base;
    }
    return -1;
}

} // namespace

bool LooksLikePict(const QByteArray& start)
{
    return PictureStart(start) >= 0;
}

FileResultOf<QImage> ReadPictFile(QIODevice& device, const QString& name)
{
    const QByteArray data = device.readAll();
    const qint64 start = PictureStart(data.left(kFileHeaderSize + 14));
    return PictReader(data, start < 0 ? std::min<qint64>(kFileHeaderSize, data.size()) : start, name).Read();
}
