// The floor of a repaint of the view: a plain copy of a screen image's bytes into a screen image of the same
// size that the last round wrote, as the view's paint writes the one it painted before. Both pictures are held
// by the case, as the view holds its screen image.

#pragma once

#include "bench/support/besidefloor.h"

#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstring>
#include <string>

struct ScreenCopy {
    QImage from, to;

    explicit ScreenCopy(QSize size)
        : from(size, QImage::Format_RGB32)
        , to(size, QImage::Format_RGB32)
    {
        from.fill(Qt::gray);
        to.fill(Qt::white);
    }
    double Seconds()
    {
        return ::Seconds([&] {
            std::memcpy(to.bits(), from.constBits(), std::size_t(from.sizeInBytes()));
            benchmark::DoNotOptimize(to.constBits());
        });
    }
};

// Where `got` first differs from `want` (size, format or a pixel), as the error a round reports, `want` named
// as `wanted`; empty when they are the same. The check of a round, not timed.
inline std::string FirstPixelDifference(const QImage& got, const QImage& want, const std::string& wanted)
{
    if (got.size() != want.size() || got.format() != want.format())
        return "the screen image is " + std::to_string(got.width()) + " x " + std::to_string(got.height()) + " where "
            + wanted + " is " + std::to_string(want.width()) + " x " + std::to_string(want.height());
    const std::size_t rowBytes = std::size_t(want.width()) * std::size_t(want.depth() / 8);
    for (int y = 0; y < want.height(); ++y) {
        if (std::memcmp(got.constScanLine(y), want.constScanLine(y), rowBytes) == 0)
            continue;
        for (int x = 0; x < want.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return "pixel " + std::to_string(x) + ", " + std::to_string(y) + " differs from " + wanted;
        return "row " + std::to_string(y) + " differs from " + wanted;
    }
    return {};
}
