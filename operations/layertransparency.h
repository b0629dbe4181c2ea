#pragma once

#include <QImage>

// The shadow and trunk layers, bridge and roof pictures are drawn with their white left out. Turning
// white into transparency at every paint would convert the whole visible part each time; instead the
// drawable picture is made once per layer picture and kept until that picture changes.

// The picture with every pure white pixel transparent (a 16-bit picture's 0x7FFF counts as pure
// white), as Format_ARGB32_Premultiplied, which QPainter draws fastest.
QImage WhiteTransparent(const QImage& picture);

// Holds the drawable form of one layer. Drawable() rebuilds it only when given a picture other than
// the one it was built from (QImage::cacheKey changes with every change of the pixels).
class WhiteTransparentCache {
public:
    const QImage& Drawable(const QImage& layer);
    void Clear();

private:
    qint64 key_ = 0;
    QImage drawable_;
};
