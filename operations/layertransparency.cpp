/*
 * Makes a copy of a layer picture in which pure white pixels are fully transparent, and keeps that
 * copy together with the source's cache key, so a repaint with unchanged pixels converts nothing.
 */
#include "operations/layertransparency.h"

#include "formats/pixelcodec.h"

QImage WhiteTransparent(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QImage drawable(picture.size(), QImage::Format_ARGB32_Premultiplied);
    if (drawable.isNull())
        return {};
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(drawable.scanLine(y));
        ReadPixelRowWhiteRespecting(picture, y, 0, picture.width(), row);
        for (int x = 0; x < picture.width(); ++x) {
            // The mask drops the alpha byte: 0xFFFFFFFF becomes 0, while 0xFFFEFFFF stays as it
            // is.
            if ((row[x] & 0xFFFFFFu) == 0xFFFFFFu)
                row[x] = 0;
        }
    }
    return drawable;
}

const QImage& WhiteTransparentCache::Drawable(const QImage& layer)
{
    if (layer.isNull()) {
        Clear();
        return drawable_;
    }
    if (layer.cacheKey() != key_ || drawable_.isNull()) {
        drawable_ = WhiteTransparent(layer);
        key_ = layer.cacheKey();
    }
    return drawable_;
}

void WhiteTransparentCache::Clear()
{
    key_ = 0;
    drawable_ = QImage();
}
