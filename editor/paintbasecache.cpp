#include "editor/paintbasecache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

void PaintBaseCache::Clear()
{
    image_ = QImage();
    spare_ = QImage();
    valid_ = false;
}

void PaintBaseCache::Paint(
    DrawingSurface& g, Coord xOffset, Coord yOffset, int width, int height, const Key& key, const DrawArea& draw)
{
    if (width <= 0 || height <= 0)
        return;
    const Coord dx = xOffset - xOffset_, dy = yOffset - yOffset_;
    const bool sameSize = image_.width() == width && image_.height() == height;
    if (!valid_ || !sameSize || !(key == key_) || std::abs(dx) >= width || std::abs(dy) >= height) {
        if (!sameSize)
            image_ = QImage(width, height, QImage::Format_RGB32);
        valid_ = false;
        if (image_.isNull())
            return;
        DrawingSurface into(image_);
        draw(into, QRect(0, 0, width, height));
    }
    else if (dx != 0 || dy != 0) {
        // What stays in view moves by (-dx, -dy); the strips along the edges it leaves are drawn anew.
        if (spare_.size() != image_.size())
            spare_ = QImage(width, height, QImage::Format_RGB32);
        if (spare_.isNull())
            return;
        const int rowFrom = int(std::max<Coord>(0, -dy)), rowTo = int(std::min<Coord>(height, height - dy));
        const int columnFrom = int(std::max<Coord>(0, -dx)), columnTo = int(std::min<Coord>(width, width - dx));
        for (int row = rowFrom; row < rowTo; ++row)
            std::memcpy(reinterpret_cast<std::uint32_t*>(spare_.scanLine(row)) + columnFrom,
                reinterpret_cast<const std::uint32_t*>(image_.constScanLine(int(row + dy))) + (columnFrom + dx),
                std::size_t(columnTo - columnFrom) * 4);
        std::swap(image_, spare_);
        DrawingSurface into(image_);
        if (rowFrom > 0)
            draw(into, QRect(0, 0, width, rowFrom));
        if (rowTo < height)
            draw(into, QRect(0, rowTo, width, height - rowTo));
        if (columnFrom > 0)
            draw(into, QRect(0, rowFrom, columnFrom, rowTo - rowFrom));
        if (columnTo < width)
            draw(into, QRect(columnTo, rowFrom, width - columnTo, rowTo - rowFrom));
    }
    key_ = key;
    xOffset_ = xOffset;
    yOffset_ = yOffset;
    valid_ = true;

    const int rows = std::min(height, g.Height()), columns = std::min(width, g.Width());
    for (int row = 0; row < rows; ++row)
        std::memcpy(g.Row(row), image_.constScanLine(row), std::size_t(columns) * 4);
}
