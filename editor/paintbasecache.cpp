/*
 * Keeps the view's background in a picture that wraps round at its edges: the pixel at scroll
 * coordinates (x, y) sits at x modulo the width and y modulo the height. Kept pixels therefore
 * stay put during a scroll, and the strips coming into view overwrite those that left. Paint has
 * the missing areas drawn through DrawWrapped, which splits them at the wrap, and copies the rows
 * out to the surface in view order.
 */
#include "editor/paintbasecache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace {

using Coord = PaintBaseCache::Coord;

// The size must be positive. A C++ remainder takes the sign of the dividend, so -30 with size 800
// gives -30 first and then 770.
Coord Wrap(Coord value, Coord size)
{
    const Coord rest = value % size;
    return rest < 0 ? rest + size : rest;
}

} // namespace

void PaintBaseCache::Clear()
{
    image_ = QImage();
    valid_ = false;
}

void PaintBaseCache::DrawWrapped(
    DrawingSurface& into, Coord x, Coord y, Coord width, Coord height, const DrawArea& draw) const
{
    if (width <= 0 || height <= 0)
        return;
    const Coord w = image_.width(), h = image_.height();
    // Split where the picture wraps: at most two pieces across and two down.
    const Coord left = Wrap(x, w), top = Wrap(y, h);
    // In a picture 800 wide, x 750 and width 100 give 50 pixels at column 750 and 50 more at
    // column 0. Two pieces suffice only while the area is no larger than the picture.
    const Coord firstWidth = std::min(width, w - left), firstHeight = std::min(height, h - top);
    for (const auto& [pieceX, pieceWidth, atX] :
        { std::tuple { x, firstWidth, left }, std::tuple { x + firstWidth, width - firstWidth, Coord(0) } })
        for (const auto& [pieceY, pieceHeight, atY] :
            { std::tuple { y, firstHeight, top }, std::tuple { y + firstHeight, height - firstHeight, Coord(0) } })
            if (pieceWidth > 0 && pieceHeight > 0)
                draw(into, QRect(int(atX), int(atY), int(pieceWidth), int(pieceHeight)), pieceX, pieceY);
}

void PaintBaseCache::Paint(
    DrawingSurface& g, Coord xOffset, Coord yOffset, int width, int height, const Key& key, const DrawArea& draw)
{
    if (width <= 0 || height <= 0)
        return;
    const Coord dx = xOffset - xOffset_, dy = yOffset - yOffset_;
    const bool sameSize = image_.width() == width && image_.height() == height;
    if (!sameSize) {
        // A new QImage has undefined pixels, so clearing valid_ forces a full drawing. If the
        // allocation fails, the null picture's size makes the next Paint try again.
        image_ = QImage(width, height, QImage::Format_RGB32);
        valid_ = false;
        if (image_.isNull())
            return;
    }
    // Only the copy is clipped to the surface; the picture is filled whole, since a later scroll
    // relies on all of it.
    const int rows = std::min(height, g.Height()), columns = std::min(width, g.Width());
    const int left = int(Wrap(xOffset, width)), top = int(Wrap(yOffset, height));
    const int firstColumns = std::min(columns, width - left);
    // Out to the surface, unwrapped: each row in two pieces.
    auto copyOut = [&](int from, int to) {
        for (int row = from; row < std::min(to, rows); ++row) {
            const auto* in = reinterpret_cast<const std::uint32_t*>(image_.constScanLine((top + row) % height));
            std::uint32_t* out = g.Row(row);
            std::memcpy(out, in + left, std::size_t(firstColumns) * 4);
            if (columns > firstColumns)
                std::memcpy(out + firstColumns, in, std::size_t(columns - firstColumns) * 4);
        }
    };
    DrawingSurface into(image_);
    // A scroll by the full width or height or more leaves no pixel in common with the last view.
    if (!valid_ || !(key == key_) || std::abs(dx) >= width || std::abs(dy) >= height) {
        // Drawn from scratch a band of rows at a time, each copied out while it is still in the cache.
        constexpr int kBandRows = 16;
        for (int band = 0; band < height; band += kBandRows) {
            const int bandRows = std::min(kBandRows, height - band);
            DrawWrapped(into, xOffset, yOffset + band, width, bandRows, draw);
            copyOut(band, band + bandRows);
        }
    }
    else {
        // The rows that came into view across the whole width, then the columns beside the rows kept.
        const Coord keptTop = std::max(yOffset, yOffset_), keptBottom = std::min(yOffset, yOffset_) + height;
        // With height 600, a scroll from 100 to 130 keeps rows 130 to 699; the strip 700 to 729
        // lands on picture rows 100 to 129, which have just left the view.
        if (dy > 0)
            DrawWrapped(into, xOffset, keptBottom, width, yOffset + height - keptBottom, draw);
        else if (dy < 0)
            DrawWrapped(into, xOffset, yOffset, width, keptTop - yOffset, draw);
        if (dx > 0)
            DrawWrapped(into, xOffset_ + width, keptTop, dx, keptBottom - keptTop, draw);
        else if (dx < 0)
            DrawWrapped(into, xOffset, keptTop, -dx, keptBottom - keptTop, draw);
        copyOut(0, rows);
    }
    // The next Paint measures its scroll from these offsets, so they change only once the picture
    // matches them.
    key_ = key;
    xOffset_ = xOffset;
    yOffset_ = yOffset;
    valid_ = true;
}
