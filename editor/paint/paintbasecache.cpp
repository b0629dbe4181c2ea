/*
 * Paints the map view's background from a kept picture in which each map pixel lies at its
 * coordinates modulo the picture's size. Paint compares size, offset and key with those of its
 * last run, then draws either the whole view or just the strips that scrolled in, and copies the
 * result to the surface. The callback has to fill the whole area it is given, because that area
 * can still hold pixels of an earlier position.
 */
#include "editor/paint/paintbasecache.h"

#include "platform/largepages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tuple>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Coord = PaintBaseCache::Coord;

// The % of C++ takes the dividend's sign, so a negative remainder is moved up by one size: -3 with
// size 100 gives 97.
Coord Wrap(Coord value, Coord size)
{
    const Coord rest = value % size;
    return rest < 0 ? rest + size : rest;
}

// Copies pixels with stores that pass the processor's cache, for a picture that is not read again soon.
void StreamPixels(std::uint32_t* out, const std::uint32_t* in, int count)
{
    int i = 0;
#if defined(__SSE2__)
    // The streaming store needs a 16-byte aligned target, so single pixels are copied until `out`
    // reaches one.
    for (; i < count && (reinterpret_cast<std::uintptr_t>(out + i) & 15) != 0; ++i)
        out[i] = in[i];
    for (; i + 4 <= count; i += 4)
        _mm_stream_si128(
            reinterpret_cast<__m128i*>(out + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
#endif
    for (; i < count; ++i)
        out[i] = in[i];
}

void FinishStreaming()
{
#if defined(__SSE2__)
    // Streamed stores are weakly ordered; the fence puts them before any store that follows.
    _mm_sfence();
#endif
}

} // namespace

void PaintBaseCache::Clear()
{
    // With no image the next Paint finds a different size, allocates again and draws everything.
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
    // In a picture 100 wide, x = 250 and width 80 give left = 50: 50 pixels go to column 50, and
    // the other 30, from map pixel 300, to column 0. A rectangle larger than the picture would not
    // fit in two pieces.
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
    // If the allocation fails, the image stays null and nothing is drawn; the next call tries
    // again.
    if (!sameSize) {
        image_ = NewPagedPicture(width, height, QImage::Format_RGB32);
        valid_ = false;
        if (image_.isNull())
            return;
    }
    // The surface may be smaller than the view. The copy is cut to it, while the kept picture
    // still gets the full view.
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
    // After a scroll by a full width or height no pixel of the old view is still in sight.
    const bool fromScratch = !valid_ || !(key == key_) || std::abs(dx) >= width || std::abs(dy) >= height;
    constexpr int kBandRows = 16;
    if (fromScratch && (band_.width() != width || band_.height() != kBandRows))
        band_ = QImage(width, kBandRows, QImage::Format_RGB32);
    if (fromScratch && !band_.isNull()) {
        // Drawn a band of rows at a time into a small picture that stays in the processor's cache, then
        // copied to the surface and streamed into the kept picture past the cache: the next paint is the
        // first to read it again.
        DrawingSurface bandSurface(band_);
        uchar* keptBits = image_.bits();
        const std::ptrdiff_t keptStride = image_.bytesPerLine();
        for (int band = 0; band < height; band += kBandRows) {
            // The last band may be shorter: a height of 100 makes six bands of 16 rows and one of
            // 4.
            const int bandRows = std::min(kBandRows, height - band);
            draw(bandSurface, QRect(0, 0, width, bandRows), xOffset, yOffset + band);
            for (int row = 0; row < bandRows; ++row) {
                const auto* in = reinterpret_cast<const std::uint32_t*>(band_.constScanLine(row));
                // The row wraps before it is multiplied by the stride: with height 100 and top 90,
                // view row 15 is kept in row 5.
                auto* kept = reinterpret_cast<std::uint32_t*>(keptBits + (top + band + row) % height * keptStride);
                StreamPixels(kept + left, in, width - left);
                StreamPixels(kept, in + (width - left), left);
                if (band + row < rows)
                    std::memcpy(g.Row(band + row), in, std::size_t(columns) * 4);
            }
        }
        FinishStreaming();
    }
    else if (fromScratch) {
        // Without memory for the band, the view is drawn straight into the kept picture.
        DrawingSurface into(image_);
        DrawWrapped(into, xOffset, yOffset, width, height, draw);
        copyOut(0, rows);
    }
    else {
        DrawingSurface into(image_);
        // The rows that came into view across the whole width, then the columns beside the rows kept.
        const Coord keptTop = std::max(yOffset, yOffset_), keptBottom = std::min(yOffset, yOffset_) + height;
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
    key_ = key;
    xOffset_ = xOffset;
    yOffset_ = yOffset;
    valid_ = true;
}
