#pragma once

#include <QImage>

#include <algorithm>
#include <cstdint>

// The truncated mean of the pixels of `source` within q of (sx, sy), the box clipped at the source's edges, read
// plainly through QImage::pixel: what a box mean's pixel must hold.
inline QRgb PlainBoxMeanPixel(const QImage& source, int sx, int sy, int q)
{
    std::uint64_t r = 0, g = 0, b = 0, n = 0;
    for (int v = std::max(0, sy - q); v <= std::min(sy + q, source.height() - 1); ++v)
        for (int u = std::max(0, sx - q); u <= std::min(sx + q, source.width() - 1); ++u) {
            const QRgb colour = source.pixel(u, v);
            r += std::uint64_t(qRed(colour));
            g += std::uint64_t(qGreen(colour));
            b += std::uint64_t(qBlue(colour));
            ++n;
        }
    return n == 0 ? qRgb(0, 0, 0) : qRgb(int(r / n), int(g / n), int(b / n));
}
