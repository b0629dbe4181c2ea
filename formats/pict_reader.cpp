#include "formats/pict.h"
#include "formats/pict_format.h"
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

private:
    const QByteArray& data_;
    qint64 start_;
    qint64 pos_;
};

// Unpacks PackBits data of `unit` bytes an element (1, or 2 for 16-bit pixels) into exactly
// `out.size()` bytes; false when the data runs out first or overflows the row.
bool UnpackBits(const uchar* in, qint64 inSize, std::vector<uchar>& out, int unit)
{
    size_t written = 0;
    qint64 i = 0;
    while (written < out.size()) {
        if (i >= inSize)
            return false;
        const int flag = qint8(in[i++]);
        if (flag >= 0) {
            const qint64 count = qint64(flag + 1) * unit;
            if (i + count > inSize || written + size_t(count) > out.size())
                return false;
            std::copy(in + i, in + i + count, out.begin() + qint64(written));
            i += count;
            written += size_t(count);
        }
        else if (flag != -128) {
            const int repeats = 1 - flag;
            if (i + unit > inSize || written + size_t(repeats * unit) > out.size())
                return false;
            for (int r = 0; r < repeats; ++r)
                for (int b = 0; b < unit; ++b)
                    out[written++] = in[i + b];
            i += unit;
        }
    }
    return true;
}

struct PixMap {
    int rowBytes = 0;
    QRect bounds;
    int packType = 0;
    int pixelSize = 0;
    int cmpCount = 0;
    QRect source;
    QRect destination;
};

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
            if (op == kOpDirectBitsRect || op == kOpDirectBitsRgn) {
                if (const QString failure = DirectBits(op == kOpDirectBitsRgn); !failure.isEmpty())
                    return Fail(failure);
                continue;
            }
            const qint64 length = OpcodeLength(op);
            if (length < 0 || !in_.Skip(length))
                return Fail(length == -2 ? "unsupported picture operation" : "unexpected end of file");
        }
        if (picture_.isNull())
            return Fail("no direct pixels");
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

    QString DirectBits(bool withRegion)
    {
        PixMap map;
        quint32 skip32 = 0;
        quint16 word = 0;
        quint16 packType = 0;
        quint16 pixelSize = 0;
        quint16 cmpCount = 0;
        quint16 mode = 0;
        if (!in_.U32(skip32) || !in_.U16(word) || !in_.Rect(map.bounds) || !in_.Skip(2) || !in_.U16(packType)
            || !in_.Skip(12) || !in_.Skip(2) || !in_.U16(pixelSize) || !in_.U16(cmpCount) || !in_.Skip(2)
            || !in_.Skip(12) || !in_.Rect(map.source) || !in_.Rect(map.destination) || !in_.U16(mode))
            return QStringLiteral("unexpected end of file");
        if (withRegion) {
            if (!in_.U16(word) || !in_.Skip(qint64(word) - 2))
                return QStringLiteral("unexpected end of file");
        }
        map.rowBytes = word & 0x3FFF;
        // The pixel map's rowBytes was read first; a region's size word must not replace it.
        map.packType = packType;
        map.pixelSize = pixelSize;
        map.cmpCount = cmpCount;
        return DirectBitsRows(map);
    }

    QString DirectBitsRows(PixMap& map)
    {
        const int width = map.bounds.width();
        const int height = map.bounds.height();
        if (width < 1 || height < 1)
            return QStringLiteral("empty pixel map");
        if (map.pixelSize != 16 && map.pixelSize != 32)
            return QStringLiteral("pixels of ") + QString::number(map.pixelSize) + QStringLiteral(" bits");
        if (map.pixelSize == 32 && map.cmpCount != 3 && map.cmpCount != 4)
            return QStringLiteral("pixels of ") + QString::number(map.cmpCount) + QStringLiteral(" components");
        if (map.rowBytes < width * map.pixelSize / 8)
            return QStringLiteral("pixel rows shorter than the pixel map");
        if (picture_.isNull()) {
            picture_ = QImage(
                frame_.width(), frame_.height(), map.pixelSize == 16 ? QImage::Format_RGB555 : QImage::Format_RGB888);
            if (picture_.isNull())
                return QStringLiteral("not enough memory for the picture");
            picture_.fill(Qt::white);
        }

        // Unpacked row sizes: 16-bit rows as the pixel map holds them; 32-bit rows packed by component
        // are planes of one byte a pixel; type 2 drops the pad byte.
        const bool planar = map.pixelSize == 32 && map.packType != 1 && map.packType != 2;
        const bool raw = map.rowBytes < 8 || map.packType == 1 || map.packType == 2;
        qint64 rowSize = map.rowBytes;
        if (planar)
            rowSize = qint64(map.cmpCount) * width;
        else if (map.pixelSize == 32 && map.packType == 2)
            rowSize = 3 * qint64(width);
        // Rows under 8 bytes are stored as they are after unpacking: planes too, padded to rowBytes.
        if (raw && planar)
            rowSize = map.rowBytes;
        std::vector<uchar> row(static_cast<size_t>(rowSize));
        std::vector<QRgb> colours(static_cast<size_t>(width));
        const QPoint shift = map.destination.topLeft() - map.source.topLeft() - frame_.topLeft();
        for (int i = 0; i < height; ++i) {
            if (raw) {
                if (!in_.Need(rowSize))
                    return QStringLiteral("unexpected end of file");
                std::copy(in_.Here(), in_.Here() + rowSize, row.begin());
                in_.Skip(rowSize);
            }
            else {
                quint16 count = 0;
                quint8 shortCount = 0;
                if (map.rowBytes > 250 ? !in_.U16(count) : !in_.U8(shortCount))
                    return QStringLiteral("unexpected end of file");
                if (map.rowBytes <= 250)
                    count = shortCount;
                if (!in_.Need(count)
                    || !UnpackBits(in_.Here(), count, row, map.pixelSize == 16 && map.packType != 4 ? 2 : 1))
                    return QStringLiteral("damaged pixel row");
                in_.Skip(count);
            }
            DecodeRow(map, row, colours, width);
            Place(map, i, colours, shift);
        }
        return {};
    }

    static void DecodeRow(const PixMap& map, const std::vector<uchar>& row, std::vector<QRgb>& colours, int width)
    {
        const uchar* p = row.data();
        if (map.pixelSize == 16) {
            for (int x = 0; x < width; ++x)
                colours[size_t(x)] = Rgb555ToRgb(quint16(qFromBigEndian<quint16>(p + 2 * x) & 0x7FFF));
        }
        else if (map.packType == 2) {
            for (int x = 0; x < width; ++x)
                colours[size_t(x)] = qRgb(p[3 * x], p[3 * x + 1], p[3 * x + 2]);
        }
        else if (map.packType == 1) {
            for (int x = 0; x < width; ++x)
                colours[size_t(x)] = qRgb(p[4 * x + 1], p[4 * x + 2], p[4 * x + 3]);
        }
        else {
            // Planes of red, green and blue, behind an alpha plane when there are four components.
            const uchar* red = p + (map.cmpCount == 4 ? width : 0);
            for (int x = 0; x < width; ++x)
                colours[size_t(x)] = qRgb(red[x], red[x + width], red[x + 2 * width]);
        }
    }

    void Place(const PixMap& map, int row, const std::vector<QRgb>& colours, QPoint shift)
    {
        const int y = map.bounds.top() + row;
        if (y < map.source.top() || y > map.source.bottom())
            return;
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
