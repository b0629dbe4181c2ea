#pragma once

// The pixel maps of a PICT file and the unpacking of their rows into colours.

#include "formats/pict_format.h"

#include <QRect>
#include <QRgb>

#include <vector>

namespace pict {

struct PixMap {
    bool direct = false; // 16 or 32 bits a pixel, else indexes into the palette
    bool packed = true; // false for the operations whose rows are never packed
    int rowBytes = 0;
    QRect bounds;
    int packType = 0;
    int pixelSize = 0;
    int cmpCount = 0;
    bool hasResolution = true;
    std::vector<QRgb> palette; // one colour for every index the pixel size allows
    QRect source;
    QRect destination;
};

// One row as it is after unpacking.
struct RowLayout {
    enum Kind { Indexes, Rgb555, PaddedRgb, Rgb, Planes };
    Kind kind = Indexes;
    qint64 size = 0; // bytes
    int unit = 1; // bytes that packing repeats as one
};

RowLayout RowLayoutOf(const PixMap& map, RowStorage storage);

// Unpacks PackBits data of `unit` bytes an element into exactly `out.size()` bytes. Gives the bytes
// of `in` it used, or -1 when the data runs out first or overflows the row.
qint64 UnpackBits(const uchar* in, qint64 inSize, std::vector<uchar>& out, int unit);

// The colours of the first `colours.size()` pixels of an unpacked row.
void DecodeRow(const PixMap& map, const RowLayout& layout, const std::vector<uchar>& row, std::vector<QRgb>& colours);

} // namespace pict
