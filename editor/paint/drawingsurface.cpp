#include "editor/paint/drawingsurface.h"

#include "editor/paint/paintglyphs.h"
#include "editor/paint/paintpictures.h"

#include <algorithm>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Coord = DrawingSurface::Coord;

// Nearest whole number of a / n for n > 0, halves rounded up, exact for any 64-bit inputs.
Coord RoundDiv(__int128 a, Coord n)
{
    const __int128 numerator = 2 * a + n;
    const __int128 denominator = 2 * static_cast<__int128>(n);
    __int128 quotient = numerator / denominator;
    if (numerator % denominator != 0 && numerator < 0)
        --quotient;
    return static_cast<Coord>(quotient);
}

// Pixels from one picture to another. Sprites, patterns and marks copy runs of a few dozen pixels
// thousands of times a paint, where a call to memcpy costs more than the copy.
inline void CopyPixels(std::uint32_t* out, const std::uint32_t* in, Coord count)
{
    if (count >= 64) {
        std::memcpy(out, in, std::size_t(count) * 4);
        return;
    }
    Coord i = 0;
#if defined(__SSE2__)
    auto copyFour = [&](Coord at) {
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out + at), _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at)));
    };
    if (count >= 4) {
        for (; i + 4 <= count; i += 4)
            copyFour(i);
        // The last few pixels as the last four, copying some again.
        if (i < count)
            copyFour(count - 4);
        return;
    }
#endif
    for (; i < count; ++i)
        out[i] = in[i];
}

// The pixels of a prepared see-through row that show (alpha 255; the others have alpha 0), over `out`.
// For rows of many short runs, such as the dithered darkness, where a copy per run costs more.
inline void CopyShowingPixels(std::uint32_t* out, const std::uint32_t* in, Coord count)
{
    Coord i = 0;
#if defined(__SSE2__)
    auto four = [&](Coord at) {
        auto* to = reinterpret_cast<__m128i*>(out + at);
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        const __m128i shows = _mm_srai_epi32(pixels, 24); // all ones where the alpha is 255
        _mm_storeu_si128(to, _mm_or_si128(_mm_and_si128(shows, pixels), _mm_andnot_si128(shows, _mm_loadu_si128(to))));
    };
    if (count >= 4) {
        for (; i + 4 <= count; i += 4)
            four(i);
        // The last few pixels as the last four: copying a pixel again changes nothing.
        if (i < count)
            four(count - 4);
        return;
    }
#endif
    for (; i < count; ++i)
        if (in[i] >> 24)
            out[i] = in[i];
}

} // namespace

DrawingSurface::DrawingSurface(QImage& image, PictureCache* pictures)
    : image_(image)
    , pictures_(pictures)
{
    if (!image_.isNull() && image_.format() != QImage::Format_RGB32)
        image_.convertTo(QImage::Format_RGB32);
    width_ = image_.width();
    height_ = image_.height();
    if (!image_.isNull()) {
        bits_ = image_.bits();
        stride_ = image_.bytesPerLine();
    }
}

void DrawingSurface::FillClipped(Coord left, Coord top, Coord right, Coord bottom)
{
    left = std::max<Coord>(left, 0);
    top = std::max<Coord>(top, 0);
    right = std::min<Coord>(right, width_);
    bottom = std::min<Coord>(bottom, height_);
    if (left >= right || top >= bottom)
        return;
    const std::uint32_t colour = 0xFF000000u | ForeColor;
    const Coord count = right - left;
#if defined(__SSE2__)
    // The view fills thousands of element squares ten or sixteen pixels wide: four pixels a store.
    const __m128i four = _mm_set1_epi32(int(colour));
    for (Coord y = top; y < bottom; ++y) {
        std::uint32_t* out = Row(int(y)) + left;
        Coord i = 0;
        for (; i + 4 <= count; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
        if (i < count && count >= 4) {
            // The last few pixels as the last four, filling some again.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + count - 4), four);
            continue;
        }
        for (; i < count; ++i)
            out[i] = colour;
    }
#else
    for (Coord y = top; y < bottom; ++y)
        std::fill(Row(int(y)) + left, Row(int(y)) + left + count, colour);
#endif
}

void DrawingSurface::FillRect(Coord x, Coord y, Coord width, Coord height)
{
    if (width <= 0 || height <= 0)
        return;
    FillClipped(x, y, x + width, y + height);
}

void DrawingSurface::DrawLine(Coord x1, Coord y1, Coord x2, Coord y2)
{
    const Coord pw = PenWidth, ph = PenHeight;
    if (pw <= 0 || ph <= 0)
        return;
    if (y1 == y2) {
        FillClipped(std::min(x1, x2), y1, std::max(x1, x2) + pw, y1 + ph);
        return;
    }
    if (x1 == x2) {
        FillClipped(x1, std::min(y1, y2), x1 + pw, std::max(y1, y2) + ph);
        return;
    }
    // A slanted line: one pen stamp per step along the longer axis, the other coordinate rounded from
    // the exact line. Only the steps that can reach the picture are walked.
    const Coord dx = x2 - x1, dy = y2 - y1;
    const bool alongX = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const Coord n = alongX ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
    const Coord step = alongX ? (dx < 0 ? -1 : 1) : (dy < 0 ? -1 : 1);
    const Coord start = alongX ? x1 : y1;
    const Coord low = alongX ? -pw + 1 : -ph + 1;
    const Coord high = alongX ? width_ - 1 : height_ - 1;
    Coord first = step > 0 ? low - start : start - high;
    Coord last = step > 0 ? high - start : start - low;
    first = std::max<Coord>(first, 0);
    last = std::min<Coord>(last, n);
    for (Coord i = first; i <= last; ++i) {
        const Coord major = start + i * step;
        const Coord minor = (alongX ? y1 : x1) + RoundDiv(static_cast<__int128>(i) * (alongX ? dy : dx), n);
        const Coord x = alongX ? major : minor, y = alongX ? minor : major;
        FillClipped(x, y, x + pw, y + ph);
    }
}

void DrawingSurface::DrawRect(Coord x, Coord y, Coord width, Coord height)
{
    const Coord pw = PenWidth, ph = PenHeight;
    if (width <= 0 || height <= 0 || pw <= 0 || ph <= 0)
        return;
    if (2 * pw >= width || 2 * ph >= height) {
        FillClipped(x, y, x + width, y + height);
        return;
    }
    FillClipped(x, y, x + width, y + ph);
    FillClipped(x, y + height - ph, x + width, y + height);
    FillClipped(x, y + ph, x + pw, y + height - ph);
    FillClipped(x + width - pw, y + ph, x + width, y + height - ph);
}

void DrawingSurface::DrawCoverage(std::span<const std::uint8_t> coverage, int width, int height, Coord x, Coord y)
{
    const Coord left = std::max<Coord>(x, 0), right = std::min<Coord>(x + width, width_);
    const Coord top = std::max<Coord>(y, 0), bottom = std::min<Coord>(y + height, height_);
    if (left >= right || top >= bottom)
        return;
    BlendCoverageRows(coverage.data() + (top - y) * width + (left - x), width, Row(int(top)) + left, stride_ / 4,
        int(right - left), int(bottom - top), ForeColor & 0xFFFFFFu);
}

void DrawingSurface::DrawString(const QString& text, Coord x, Coord y)
{
    if (text.isEmpty() || y - 4 * TextSize > height_ || y + 4 * TextSize < 0 || x > width_)
        return;
    const PaintGlyph& drawn = PaintFont::Get(TextFont, TextSize, Bold).Text(text);
    if (drawn.width > 0)
        DrawCoverage(drawn.coverage, drawn.width, drawn.height, x + drawn.left, y + drawn.top);
}

void DrawingSurface::DrawLatin1(std::string_view text, Coord x, Coord y)
{
    if (text.empty() || y - 4 * TextSize > height_ || y + 4 * TextSize < 0 || x > width_)
        return;
    const PaintGlyph& drawn = PaintFont::Get(TextFont, TextSize, Bold).Text(text);
    if (drawn.width > 0)
        DrawCoverage(drawn.coverage, drawn.width, drawn.height, x + drawn.left, y + drawn.top);
}

void DrawingSurface::DrawNumber(int value, QString (*format)(int), Coord x, Coord y)
{
    if (y - 4 * TextSize > height_ || y + 4 * TextSize < 0 || x > width_)
        return;
    const PaintGlyph& drawn = PaintFont::Get(TextFont, TextSize, Bold).Number(value, format);
    if (drawn.width > 0)
        DrawCoverage(drawn.coverage, drawn.width, drawn.height, x + drawn.left, y + drawn.top);
}

QRgb DrawingSurface::Pixel(Coord x, Coord y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return reinterpret_cast<const QRgb*>(bits_ + std::ptrdiff_t(y) * stride_)[x];
}

template <typename CopyRow>
void DrawingSurface::CopyRegionRows(std::span<const QImage* const> pictures, Coord x, Coord y, Coord width,
    Coord height, Coord sourceX, Coord sourceY, CopyRow&& copyRow)
{
    if (width <= 0 || height <= 0)
        return;
    // The pictures share one size. Clip the source rectangle to it, then the destination to this surface,
    // moving both alike.
    const QImage& first = *pictures.front();
    Coord sx0 = std::max<Coord>(sourceX, 0), sy0 = std::max<Coord>(sourceY, 0);
    Coord sx1 = std::min<Coord>(sourceX + width, first.width());
    Coord sy1 = std::min<Coord>(sourceY + height, first.height());
    const Coord shiftX = x - sourceX, shiftY = y - sourceY; // destination = source + shift
    sx0 = std::max<Coord>(sx0, -shiftX);
    sy0 = std::max<Coord>(sy0, -shiftY);
    sx1 = std::min<Coord>(sx1, width_ - shiftX);
    sy1 = std::min<Coord>(sy1, height_ - shiftY);
    if (sx0 >= sx1 || sy0 >= sy1)
        return;
    const int count = int(sx1 - sx0);
    // The rows of a large picture lie far apart in memory, each beyond the processor's own prefetching:
    // the next rows are asked for while this one is converted.
    constexpr Coord kRowsAhead = 8;
    auto prefetchRow = [&](Coord sy) {
        for (const QImage* picture : pictures) {
            const std::size_t bytesPerPixel = std::size_t(std::max(picture->depth() / 8, 1));
            const std::size_t spanBytes = std::size_t(count) * bytesPerPixel;
            const uchar* from = picture->constScanLine(int(sy)) + std::size_t(sx0) * bytesPerPixel;
            for (std::size_t offset = 0; offset < spanBytes; offset += 64)
                __builtin_prefetch(from + offset);
        }
    };
    // Rows just past the region too: the view draws its background in bands, the next one starting there.
    const Coord prefetchEnd = std::min<Coord>(sy1 + kRowsAhead, first.height());
    for (Coord sy = sy0; sy < std::min(sy0 + kRowsAhead, prefetchEnd); ++sy)
        prefetchRow(sy);
    for (Coord sy = sy0; sy < sy1; ++sy) {
        if (sy + kRowsAhead < prefetchEnd)
            prefetchRow(sy + kRowsAhead);
        copyRow(int(sy), int(sx0), count, Row(int(sy + shiftY)) + (sx0 + shiftX));
    }
}

void DrawingSurface::DrawPictureRegion(const QImage& picture, Coord x, Coord y, Coord width, Coord height,
    Coord sourceX, Coord sourceY, bool whiteTransparent)
{
    if (picture.isNull())
        return;
    const QImage* pictures[] = { &picture };
    CopyRegionRows(
        pictures, x, y, width, height, sourceX, sourceY, [&](int row, int column, int count, std::uint32_t* out) {
            if (whiteTransparent)
                CopyPictureRowSkippingWhite(picture, row, column, count, out);
            else
                ConvertPictureRow(picture, row, column, count, out, false);
        });
}

void DrawingSurface::DrawPictureRegionOver(const QImage& picture, const QImage& above, Coord x, Coord y, Coord width,
    Coord height, Coord sourceX, Coord sourceY)
{
    if (picture.isNull() || above.isNull() || picture.size() != above.size()) {
        DrawPictureRegion(picture, x, y, width, height, sourceX, sourceY, false);
        DrawPictureRegion(above, x, y, width, height, sourceX, sourceY, true);
        return;
    }
    const QImage* pictures[] = { &picture, &above };
    CopyRegionRows(
        pictures, x, y, width, height, sourceX, sourceY, [&](int row, int column, int count, std::uint32_t* out) {
            ConvertPictureRowOver(picture, above, row, column, count, out);
        });
}

void DrawingSurface::DrawPreparedPicture(const PreparedPicture& prepared, Coord x, Coord y)
{
    if (prepared.isNull())
        return;
    const Coord left = std::max<Coord>(x, 0), right = std::min<Coord>(x + prepared.width(), width_);
    const Coord top = std::max<Coord>(y, 0), bottom = std::min<Coord>(y + prepared.height(), height_);
    if (left >= right || top >= bottom)
        return;
    const bool seeThrough = prepared.SeeThrough();
    const uchar* sourceBits = prepared.image.constBits();
    const std::ptrdiff_t sourceStride = prepared.image.bytesPerLine();
    const Coord skip = left - x;
    for (Coord row = top; row < bottom; ++row) {
        const int sourceRow = int(row - y);
        const auto* in = reinterpret_cast<const std::uint32_t*>(sourceBits + sourceRow * sourceStride);
        std::uint32_t* out = Row(int(row)) + left; // out[c - (left - x)] takes source column c
        if (!seeThrough) {
            CopyPixels(out, in + skip, right - left);
            continue;
        }
        // Only the runs of pixels that show, clipped to the surface; a row of many short runs is taken whole.
        const std::int32_t* run = prepared.runs.data() + 2 * std::ptrdiff_t(prepared.rowRuns[std::size_t(sourceRow)]);
        const std::int32_t* end
            = prepared.runs.data() + 2 * std::ptrdiff_t(prepared.rowRuns[std::size_t(sourceRow) + 1]);
        if ((end - run) * 4 > right - left) {
            CopyShowingPixels(out, in + skip, right - left);
            continue;
        }
        for (; run != end; run += 2) {
            const Coord from = std::max<Coord>(run[0], skip), to = std::min<Coord>(run[1], right - x);
            if (from < to)
                CopyPixels(out + (from - skip), in + from, to - from);
        }
    }
}

void DrawingSurface::DrawPicture(const QImage& picture, Coord x, Coord y, bool whiteTransparent)
{
    if (picture.isNull())
        return;
    if (x >= width_ || y >= height_ || x + picture.width() <= 0 || y + picture.height() <= 0)
        return;
    if (pictures_ && std::int64_t(picture.width()) * picture.height() <= PictureCache::kLargestCachedPixels) {
        DrawPreparedPicture(pictures_->Prepared(picture, whiteTransparent), x, y);
        return;
    }
    DrawPictureRegion(picture, x, y, picture.width(), picture.height(), 0, 0, whiteTransparent);
}

void DrawingSurface::DrawPictureScaled(
    const QImage& picture, Coord x, Coord y, Coord width, Coord height, bool whiteTransparent)
{
    if (picture.isNull() || width <= 0 || height <= 0)
        return;
    if (width == picture.width() && height == picture.height()) {
        DrawPicture(picture, x, y, whiteTransparent);
        return;
    }
    const Coord left = std::max<Coord>(x, 0), right = std::min<Coord>(x + width, width_);
    const Coord top = std::max<Coord>(y, 0), bottom = std::min<Coord>(y + height, height_);
    if (left >= right || top >= bottom)
        return;
    // Nearest source pixel for each destination pixel, converting each source row once per use.
    std::vector<std::uint32_t> source(std::size_t(picture.width()));
    Coord sourceRowDone = -1;
    for (Coord row = top; row < bottom; ++row) {
        const Coord sourceRow = (row - y) * picture.height() / height;
        if (sourceRow != sourceRowDone) {
            ConvertPictureRow(picture, int(sourceRow), 0, picture.width(), source.data(), whiteTransparent);
            sourceRowDone = sourceRow;
        }
        std::uint32_t* out = Row(int(row));
        for (Coord column = left; column < right; ++column) {
            const std::uint32_t pixel = source[std::size_t((column - x) * picture.width() / width)];
            if (pixel >> 24)
                out[column] = pixel;
        }
    }
}
