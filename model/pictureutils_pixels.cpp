#include "model/pictureutils_pixels.h"

#include <cstring>

void ReadPixelRow(const QImage& picture, int y, int x, int count, QRgb* out)
{
    const uchar* line = picture.constScanLine(y);
    switch (picture.format()) {
    case QImage::Format_RGB555: {
        const auto* pixels = reinterpret_cast<const quint16*>(line) + x;
        for (int i = 0; i < count; ++i)
            out[i] = Rgb555ToRgb(pixels[i]);
        return;
    }
    case QImage::Format_RGB888: {
        const uchar* p = line + 3 * x;
        for (int i = 0; i < count; ++i, p += 3)
            out[i] = qRgb(p[0], p[1], p[2]);
        return;
    }
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: {
        const auto* pixels = reinterpret_cast<const QRgb*>(line) + x;
        if (picture.format() == QImage::Format_ARGB32_Premultiplied) {
            for (int i = 0; i < count; ++i)
                out[i] = qUnpremultiply(pixels[i]) | 0xFF000000u;
        }
        else {
            for (int i = 0; i < count; ++i)
                out[i] = pixels[i] | 0xFF000000u;
        }
        return;
    }
    default: {
        const QImage row = picture.copy(x, y, count, 1).convertToFormat(QImage::Format_RGB32);
        std::memcpy(out, row.constScanLine(0), size_t(count) * sizeof(QRgb));
        return;
    }
    }
}

void WritePixelRow(QImage& picture, int y, int x, int count, const QRgb* in)
{
    uchar* line = picture.scanLine(y);
    switch (picture.format()) {
    case QImage::Format_RGB555: {
        auto* pixels = reinterpret_cast<quint16*>(line) + x;
        for (int i = 0; i < count; ++i)
            pixels[i] = RgbToRgb555(in[i]);
        return;
    }
    case QImage::Format_RGB888: {
        uchar* p = line + 3 * x;
        for (int i = 0; i < count; ++i, p += 3) {
            p[0] = uchar(qRed(in[i]));
            p[1] = uchar(qGreen(in[i]));
            p[2] = uchar(qBlue(in[i]));
        }
        return;
    }
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: {
        auto* pixels = reinterpret_cast<QRgb*>(line) + x;
        for (int i = 0; i < count; ++i)
            pixels[i] = in[i] | 0xFF000000u;
        return;
    }
    default: {
        QImage row(count, 1, QImage::Format_RGB32);
        std::memcpy(row.scanLine(0), in, size_t(count) * sizeof(QRgb));
        row = row.convertToFormat(picture.format(), picture.colorTable());
        const int bitsPerPixel = picture.depth();
        if (bitsPerPixel % 8 == 0) {
            const int bytes = bitsPerPixel / 8;
            std::memcpy(line + bytes * x, row.constScanLine(0), size_t(count) * size_t(bytes));
        }
        return;
    }
    }
}
