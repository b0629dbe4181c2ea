#include "formats/pict.h"
#include "formats/pict_format.h"
#include "model/pictureutils_pixels.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <vector>

using namespace pict;

namespace {

class Out {
public:
    explicit Out(QIODevice& device)
        : device_(device)
    {
    }
    void U8(quint8 v) { buffer_.append(char(v)); }
    void U16(quint16 v)
    {
        char b[2];
        qToBigEndian(v, b);
        buffer_.append(b, 2);
    }
    void U32(quint32 v)
    {
        char b[4];
        qToBigEndian(v, b);
        buffer_.append(b, 4);
    }
    void Rect(int top, int left, int bottom, int right)
    {
        U16(quint16(top));
        U16(quint16(left));
        U16(quint16(bottom));
        U16(quint16(right));
    }
    void Bytes(const std::vector<uchar>& bytes)
    {
        buffer_.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    void Zeros(int count) { buffer_.append(count, '\0'); }
    // Hands what has gathered to the device, so that a large picture never sits in memory whole.
    bool Flush()
    {
        written_ += buffer_.size();
        const bool ok = device_.write(buffer_) == buffer_.size();
        buffer_.clear();
        return ok;
    }
    qint64 Written() const { return written_ + buffer_.size(); }

private:
    QIODevice& device_;
    QByteArray buffer_;
    qint64 written_ = 0;
};

// PackBits of elements of `unit` bytes: runs of two or more equal elements as one, others literally.
void PackBits(const uchar* data, int count, int unit, std::vector<uchar>& out)
{
    out.clear();
    const auto same = [&](int a, int b) { return std::equal(data + a * unit, data + (a + 1) * unit, data + b * unit); };
    int i = 0;
    while (i < count) {
        int run = 1;
        while (i + run < count && run < 128 && same(i, i + run))
            ++run;
        if (run >= 2) {
            out.push_back(uchar(1 - run));
            out.insert(out.end(), data + i * unit, data + (i + 1) * unit);
            i += run;
            continue;
        }
        const int start = i;
        while (i < count && i - start < 128 && !(i + 1 < count && same(i, i + 1)))
            ++i;
        out.push_back(uchar(i - start - 1));
        out.insert(out.end(), data + start * unit, data + i * unit);
    }
}

// ImageMagick's rule for direct pixels goes by the length of the row unpacked (two bytes a pixel, or
// three planes of a byte) and has the counts in words over 200 bytes.
RowStorage StorageByImageMagick(qint64 unpackedBytes)
{
    if (unpackedBytes < 8)
        return RowStorage::Unpacked;
    return unpackedBytes > 200 ? RowStorage::WordCounts : RowStorage::ByteCounts;
}

// Whether every reader stores the rows of a pixel map `width` pixels wide alike: the format and
// ImageMagick's reader disagree on some widths (32-bit 1, 2 and 63 to 66, 16-bit 101 to 125).
bool ReadersAgree(int width, bool sixteen)
{
    const RowStorage byFormat = StorageByFormat(qint64(width) * (sixteen ? 2 : 4));
    const RowStorage byImageMagick = StorageByImageMagick(qint64(width) * (sixteen ? 2 : 3));
    // Unpacked 32-bit rows are whole pixels to the format, planes to ImageMagick.
    return byFormat == byImageMagick && (sixteen || byFormat != RowStorage::Unpacked);
}

// A pixel map of the picture's columns from `left` on; it may be wider than the picture, its last
// column repeated, and then the picture takes only its own columns of it.
struct Strip {
    int left = 0;
    int width = 0;
    int mapWidth = 0;
};

// The picture's columns split into pixel maps of widths that every reader takes alike, as few as
// rowBytes (14 bits) allows and as even as can be.
std::vector<Strip> Strips(int width, bool sixteen)
{
    const int widest = sixteen ? 8000 : 4000;
    for (int count = (width + widest - 1) / widest; count <= width; ++count) {
        const int narrow = width / count;
        const int wider = width % count;
        if (!ReadersAgree(narrow, sixteen) || (wider > 0 && !ReadersAgree(narrow + 1, sixteen)))
            continue;
        std::vector<Strip> strips;
        for (int i = 0, left = 0; i < count; ++i) {
            const int strip = narrow + (i < wider ? 1 : 0);
            strips.push_back({ left, strip, strip });
            left += strip;
        }
        return strips;
    }
    // Only 32-bit pictures of one or two pixels a row come here.
    int mapWidth = width;
    while (!ReadersAgree(mapWidth, sixteen))
        ++mapWidth;
    return { { 0, width, mapWidth } };
}

} // namespace

bool WritePict(QIODevice& device, const QImage& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    if (picture.isNull() || width < 1 || height < 1 || width > kPictLargestSide || height > kPictLargestSide)
        return false;
    const bool sixteen = picture.format() == QImage::Format_RGB555;
    const qint64 startPos = device.pos();

    Out out(device);
    out.Zeros(kFileHeaderSize);
    out.U16(0); // the size, patched in below
    out.Rect(0, 0, height, width);
    out.U16(kOpVersion);
    out.U16(0x02FF);
    out.U16(kOpHeader);
    out.U16(0xFFFE);
    out.U16(0);
    out.U32(kSeventyTwoDpi);
    out.U32(kSeventyTwoDpi);
    out.Rect(0, 0, height, width);
    out.U32(0);
    out.U16(0x001E);
    out.U16(kOpClip);
    out.U16(10);
    out.Rect(0, 0, height, width);

    std::vector<QRgb> colours;
    std::vector<uchar> row;
    std::vector<uchar> packed;
    for (const Strip& strip : Strips(width, sixteen)) {
        const int mapWidth = strip.mapWidth;
        const int rowBytes = (sixteen ? 2 : 4) * mapWidth;
        const RowStorage storage = StorageByFormat(rowBytes);
        out.U16(kOpDirectBitsRect);
        out.U32(0x000000FF);
        out.U16(quint16(0x8000 | rowBytes));
        out.Rect(0, strip.left, height, strip.left + mapWidth);
        out.U16(0); // pmVersion
        out.U16(sixteen ? (storage == RowStorage::Unpacked ? 1 : 3) : 4);
        out.U32(0); // packSize
        out.U32(kSeventyTwoDpi);
        out.U32(kSeventyTwoDpi);
        out.U16(16); // RGBDirect
        out.U16(sixteen ? 16 : 32);
        out.U16(3);
        out.U16(sixteen ? 5 : 8);
        out.U32(0);
        out.U32(0);
        out.U32(0);
        out.Rect(0, strip.left, height, strip.left + strip.width);
        out.Rect(0, strip.left, height, strip.left + strip.width);
        out.U16(0); // srcCopy
        colours.resize(size_t(mapWidth));
        for (int y = 0; y < height; ++y) {
            ReadPixelRow(picture, y, strip.left, strip.width, colours.data());
            std::fill(colours.begin() + strip.width, colours.end(), colours[size_t(strip.width - 1)]);
            if (sixteen) {
                row.resize(size_t(2 * mapWidth));
                for (int x = 0; x < mapWidth; ++x)
                    qToBigEndian<quint16>(RgbToRgb555(colours[size_t(x)]), row.data() + 2 * x);
            }
            else {
                row.resize(size_t(3 * mapWidth));
                for (int x = 0; x < mapWidth; ++x) {
                    row[size_t(x)] = uchar(qRed(colours[size_t(x)]));
                    row[size_t(x + mapWidth)] = uchar(qGreen(colours[size_t(x)]));
                    row[size_t(x + 2 * mapWidth)] = uchar(qBlue(colours[size_t(x)]));
                }
            }
            if (storage == RowStorage::Unpacked) {
                out.Bytes(row);
            }
            else {
                PackBits(row.data(), int(row.size()) / (sixteen ? 2 : 1), sixteen ? 2 : 1, packed);
                if (storage == RowStorage::WordCounts)
                    out.U16(quint16(packed.size()));
                else
                    out.U8(quint8(packed.size()));
                out.Bytes(packed);
            }
            if (y % 64 == 63 && !out.Flush())
                return false;
        }
        if ((out.Written() - kFileHeaderSize) % 2 != 0)
            out.U8(0);
    }
    out.U16(kOpEnd);
    const qint64 pictureSize = out.Written() - kFileHeaderSize;
    if (!out.Flush())
        return false;
    // The size word holds the low 16 bits of the picture's length; readers of version 2 pictures go
    // by the end opcode.
    if (!device.isSequential()) {
        const qint64 end = device.pos();
        char size[2];
        qToBigEndian(quint16(pictureSize & 0xFFFF), size);
        if (!device.seek(startPos + kFileHeaderSize) || device.write(size, 2) != 2 || !device.seek(end))
            return false;
    }
    return true;
}
