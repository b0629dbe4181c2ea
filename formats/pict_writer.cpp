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

} // namespace

bool WritePict(QIODevice& device, const QImage& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    if (picture.isNull() || width < 1 || height < 1 || width > kPictLargestSide || height > kPictLargestSide)
        return false;
    const bool sixteen = picture.format() == QImage::Format_RGB555;
    // rowBytes has 14 bits; wider pictures go out in strips side by side.
    const int stripWidth = sixteen ? 8000 : 4000;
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

    std::vector<QRgb> colours(size_t(std::min(width, stripWidth)));
    std::vector<uchar> row;
    std::vector<uchar> packed;
    for (int left = 0; left < width; left += stripWidth) {
        const int strip = std::min(stripWidth, width - left);
        // Rows under 8 bytes would be stored unpacked, and readers disagree on how 32-bit ones are laid
        // out; a 32-bit row is given room for two pixels instead, which keeps it packed.
        const int rowBytes = sixteen ? 2 * strip : std::max(8, 4 * strip);
        const bool raw = rowBytes < 8;
        out.U16(kOpDirectBitsRect);
        out.U32(0x000000FF);
        out.U16(quint16(0x8000 | rowBytes));
        out.Rect(0, left, height, left + strip);
        out.U16(0); // pmVersion
        out.U16(sixteen ? (raw ? 1 : 3) : 4);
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
        out.Rect(0, left, height, left + strip);
        out.Rect(0, left, height, left + strip);
        out.U16(0); // srcCopy
        for (int y = 0; y < height; ++y) {
            ReadPixelRow(picture, y, left, strip, colours.data());
            if (sixteen) {
                row.resize(size_t(2 * strip));
                for (int x = 0; x < strip; ++x)
                    qToBigEndian<quint16>(RgbToRgb555(colours[size_t(x)]), row.data() + 2 * x);
            }
            else {
                row.resize(size_t(3 * strip));
                for (int x = 0; x < strip; ++x) {
                    row[size_t(x)] = uchar(qRed(colours[size_t(x)]));
                    row[size_t(x + strip)] = uchar(qGreen(colours[size_t(x)]));
                    row[size_t(x + 2 * strip)] = uchar(qBlue(colours[size_t(x)]));
                }
            }
            if (raw) {
                out.Bytes(row);
            }
            else {
                PackBits(row.data(), int(row.size()) / (sixteen ? 2 : 1), sixteen ? 2 : 1, packed);
                if (rowBytes > 250)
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
