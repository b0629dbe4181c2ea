// The floor of a repaint of the view: a plain copy of a screen image's bytes into a screen image of the same
// size that the last round wrote, as the view's paint writes the one it painted before. Both pictures are held
// by the case, as the view holds its screen image.

#pragma once

#include "bench/support/besidefloor.h"

#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstring>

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
