/*
 * Turns the stored rows of a pixel map into colours, one row at a time. RowLayoutOf works out how
 * many bytes an unpacked row takes and how its pixels lie in it; the caller sizes its row buffer
 * by that, fills it by plain copying or through UnpackBits, and passes it to DecodeRow with the
 * same layout. No state is kept between calls, so the same rows can be tried under another
 * storage.
 */
#include "formats/pict_rows.h"

#include "model/pictureutils_pixels.h"

#include <QtEndian>

#include <algorithm>

namespace pict {

RowLayout RowLayoutOf(const PixMap& map, RowStorage storage)
{
    RowLayout layout;
    const qint64 width = map.bounds.width();
    layout.size = map.rowBytes;
    if (!map.direct)
        return layout;
    if (map.pixelSize == 16) {
        layout.kind = RowLayout::Rgb555;
        layout.unit = map.packType == 4 ? 1 : 2;
    }
    else if (storage != RowStorage::Unpacked) {
        // Packed 32-bit rows are planes of one byte a pixel: red, green, blue, behind an alpha plane
        // when there are four components.
        layout.kind = RowLayout::Planes;
        // Taken from the width, as rowBytes counts four bytes a pixel: 10 pixels of three
        // components unpack to 30 bytes, not 40.
        layout.size = map.cmpCount * width;
    }
    else if (map.packType == 2) {
        layout.kind = RowLayout::Rgb;
        layout.size = 3 * width;
    }
    else {
        layout.kind = RowLayout::PaddedRgb;
    }
    return layout;
}

// Returns the input bytes used, or -1 when the input ends early or a run would overfill the row.
// It stops once the row is full, so a result below inSize tells the caller of leftover bytes.
qint64 UnpackBits(const uchar* in, qint64 inSize, std::vector<uchar>& out, int unit)
{
    size_t written = 0;
    qint64 i = 0;
    while (written < out.size()) {
        if (i >= inSize)
            return -1;
        const int flag = qint8(in[i++]);
        if (flag >= 0) {
            const qint64 count = qint64(flag + 1) * unit;
            if (i + count > inSize || written + size_t(count) > out.size())
                return -1;
            std::copy(in + i, in + i + count, out.begin() + qint64(written));
            i += count;
            written += size_t(count);
        }
        else if (flag != -128) {
            // With unit 2, flag -3 writes the next two bytes four times. Flag -128 writes nothing
            // and uses only its own byte.
            const int repeats = 1 - flag;
            if (i + unit > inSize || written + size_t(repeats * unit) > out.size())
                return -1;
            for (int r = 0; r < repeats; ++r)
                for (int b = 0; b < unit; ++b)
                    out[written++] = in[i + b];
            i += unit;
        }
    }
    return i;
}

void DecodeRow(const PixMap& map, const RowLayout& layout, const std::vector<uchar>& row, std::vector<QRgb>& colours)
{
    const uchar* p = row.data();
    const size_t width = colours.size();
    switch (layout.kind) {
    case RowLayout::Indexes: {
        // Indexes fill each byte from its high bits down.
        const int bits = map.pixelSize;
        const int mask = (1 << bits) - 1;
        for (size_t x = 0; x < width; ++x) {
            const size_t bit = x * size_t(bits);
            // At 4 bits, pixel 0 is shifted by 4 and pixel 1 by 0.
            const int index = (p[bit / 8] >> (8 - bits - int(bit % 8))) & mask;
            colours[x] = map.palette[size_t(index)];
        }
        break;
    }
    case RowLayout::Rgb555:
        for (size_t x = 0; x < width; ++x)
            colours[x] = Rgb555ToRgb(quint16(qFromBigEndian<quint16>(p + 2 * x) & 0x7FFF));
        break;
    case RowLayout::PaddedRgb:
        for (size_t x = 0; x < width; ++x)
            colours[x] = qRgb(p[4 * x + 1], p[4 * x + 2], p[4 * x + 3]);
        break;
    case RowLayout::Rgb:
        for (size_t x = 0; x < width; ++x)
            colours[x] = qRgb(p[3 * x], p[3 * x + 1], p[3 * x + 2]);
        break;
    case RowLayout::Planes: {
        const uchar* red = p + (map.cmpCount == 4 ? width : 0);
        for (size_t x = 0; x < width; ++x)
            colours[x] = qRgb(red[x], red[x + width], red[x + 2 * width]);
        break;
    }
    }
}

} // namespace pict
