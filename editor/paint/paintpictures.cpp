#include "editor/paint/paintpictures.h"

#include "model/pictureutils_pixels.h"
#include "platform/processor.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <tmmintrin.h>
#endif
#include <vector>

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kTransparentWhite = 0x00FFFFFFu;

// Pixel i of a 24-bit row (red, green, blue bytes) as 0x00RRGGBB. Reads four bytes at once, so the
// caller reads the row's last pixel with Rgb888Last.
inline std::uint32_t Rgb888(const uchar* in, int i)
{
    std::uint32_t v;
    std::memcpy(&v, in + std::size_t(i) * 3, 4);
    return qFromBigEndian(v) >> 8;
}
inline std::uint32_t Rgb888Last(const uchar* in, int i)
{
    const uchar* p = in + std::size_t(i) * 3;
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

// How a row of a picture reaches the 32-bit row: converted whole, converted with pure white made
// see-through (0x00FFFFFF), or drawn over it with pure white left out.
enum class RowMode { Convert, ConvertSeeThrough, SkipWhite };

template <RowMode mode> inline void StoreScalar(std::uint32_t* out, int i, std::uint32_t colour, bool white)
{
    if (mode == RowMode::Convert)
        out[i] = colour;
    else if (mode == RowMode::ConvertSeeThrough)
        out[i] = white ? kTransparentWhite : colour;
    else if (!white)
        out[i] = colour;
}

#if defined(__SSE2__)
// Four 32-bit pixels to `out`, following the mode; `white` is all ones on the pixels that are pure white.
template <RowMode mode> inline void StoreFour(std::uint32_t* out, __m128i colours, __m128i white)
{
    auto* at = reinterpret_cast<__m128i*>(out);
    if (mode == RowMode::Convert) {
        _mm_storeu_si128(at, colours);
        return;
    }
    const __m128i other
        = mode == RowMode::ConvertSeeThrough ? _mm_set1_epi32(int(kTransparentWhite)) : _mm_loadu_si128(at);
    _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(white, other), _mm_andnot_si128(white, colours)));
}
#endif

// 15-bit rows are widened by the model's conversion of a row, and pure white is chosen beside it a block of
// pixels at a time, while the block is still in the caches.
constexpr int kBlock555 = 256;

// Calls step(start, pixels) on each block of a row of `count` pixels. A whole block passes its length as a
// constant, so that the plain loops inside become vector code; the rest of the row takes them shortened.
template <typename Step> inline void InBlocks555(int count, Step step)
{
    int start = 0;
    for (; start + kBlock555 <= count; start += kBlock555)
        step(start, kBlock555);
    if (start < count)
        step(start, count - start);
}

inline bool IsWhite555(std::uint16_t pixel)
{
    return (pixel & 0x7FFFu) == 0x7FFFu;
}

template <RowMode mode> void Row555(const std::uint16_t* in, std::uint32_t* out, int count)
{
    if (mode != RowMode::SkipWhite) {
        Rgb555RowToRgb32AsQt(in, count, out);
        if (mode == RowMode::ConvertSeeThrough)
            InBlocks555(count, [&](int start, int pixels) {
                for (int i = start; i < start + pixels; ++i)
                    out[i] = IsWhite555(in[i]) ? kTransparentWhite : out[i];
            });
        return;
    }
    std::uint32_t widened[kBlock555];
    InBlocks555(count, [&](int start, int pixels) {
        Rgb555RowToRgb32AsQt(in + start, pixels, widened);
        // A blend by mask, where the choice would be a store of some pixels only, which is no vector code.
        for (int i = 0; i < pixels; ++i) {
            const std::uint32_t white = 0u - std::uint32_t(IsWhite555(in[start + i]));
            out[start + i] = (out[start + i] & white) | (widened[i] & ~white);
        }
    });
}

// Row555<Convert> of `below` with each pixel taken from `above` where that is not pure white: the choice
// is made on the 15-bit pixels, so each pixel is widened once.
void Row555Over(const std::uint16_t* below, const std::uint16_t* above, std::uint32_t* out, int count)
{
    std::uint16_t chosen[kBlock555];
    InBlocks555(count, [&](int start, int pixels) {
        // Both pixels read whichever is taken, so that the choice is a blend, which is vector code.
        for (int i = 0; i < pixels; ++i) {
            const std::uint16_t top = above[start + i], bottom = below[start + i];
            chosen[i] = IsWhite555(top) ? bottom : top;
        }
        Rgb555RowToRgb32AsQt(chosen, pixels, out + start);
    });
}

template <RowMode mode> void Row32(const std::uint32_t* in, std::uint32_t* out, int count)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(int(kOpaque));
    const __m128i colourBits = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= count; i += 4) {
        const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), colourBits);
        StoreFour<mode>(out + i, _mm_or_si128(v, opaque), _mm_cmpeq_epi32(v, colourBits));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t v = in[i] & 0x00FFFFFFu;
        StoreScalar<mode>(out, i, kOpaque | v, v == 0xFFFFFFu);
    }
}

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
// 24-bit rows need a byte shuffle, which SSE2 lacks: SSSE3 where the processor has it. Four pixels
// (twelve bytes) a step, reading sixteen: the steps stop where that would pass the row. Returns the
// pixels done.
template <RowMode mode>
__attribute__((target("ssse3"))) int Row888Vector(const uchar* in, std::uint32_t* out, int count)
{
    const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m128i opaque = _mm_set1_epi32(int(kOpaque));
    const __m128i colourBits = _mm_set1_epi32(0x00FFFFFF);
    int i = 0;
    for (; i + 6 <= count; i += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + std::size_t(i) * 3));
        const __m128i v = _mm_shuffle_epi8(bytes, order);
        StoreFour<mode>(out + i, _mm_or_si128(v, opaque), _mm_cmpeq_epi32(v, colourBits));
    }
    return i;
}
#endif

template <RowMode mode> void Row888(const uchar* in, std::uint32_t* out, int count)
{
    int i = 0;
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
    if (ProcessorHas(InstructionSet::Ssse3))
        i = Row888Vector<mode>(in, out, count);
#endif
    for (; i < count; ++i) {
        const std::uint32_t v = i + 1 < count ? Rgb888(in, i) : Rgb888Last(in, i);
        StoreScalar<mode>(out, i, kOpaque | v, v == 0xFFFFFFu);
    }
}

} // namespace

void ConvertPictureRow(const QImage& source, int y, int x, int count, std::uint32_t* out, bool whiteTransparent)
{
    if (count <= 0)
        return;
    const uchar* row = source.constScanLine(y);
    switch (source.format()) {
    case QImage::Format_RGB555: {
        const auto* in = reinterpret_cast<const std::uint16_t*>(row) + x;
        whiteTransparent ? Row555<RowMode::ConvertSeeThrough>(in, out, count)
                         : Row555<RowMode::Convert>(in, out, count);
        return;
    }
    case QImage::Format_RGB888: {
        const uchar* in = row + std::size_t(x) * 3;
        whiteTransparent ? Row888<RowMode::ConvertSeeThrough>(in, out, count)
                         : Row888<RowMode::Convert>(in, out, count);
        return;
    }
    case QImage::Format_RGB32: {
        const auto* in = reinterpret_cast<const std::uint32_t*>(row) + x;
        whiteTransparent ? Row32<RowMode::ConvertSeeThrough>(in, out, count) : Row32<RowMode::Convert>(in, out, count);
        return;
    }
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: {
        // The program's transparent resource pictures carry alpha 0 on their white; any other pixel is
        // taken as opaque, since pictures here are either see-through at white or not at all.
        const auto* in = reinterpret_cast<const std::uint32_t*>(row) + x;
        for (int i = 0; i < count; ++i) {
            const std::uint32_t v = in[i];
            const bool white = (v & 0x00FFFFFFu) == 0xFFFFFFu || (v >> 24) == 0;
            out[i] = whiteTransparent && white ? kTransparentWhite : (kOpaque | (v & 0x00FFFFFFu));
        }
        return;
    }
    default: {
        const QImage part = source.copy(x, y, count, 1).convertToFormat(QImage::Format_ARGB32);
        ConvertPictureRow(part, 0, 0, count, out, whiteTransparent);
        return;
    }
    }
}

void CopyPictureRowSkippingWhite(const QImage& source, int y, int x, int count, std::uint32_t* out)
{
    if (count <= 0)
        return;
    const uchar* row = source.constScanLine(y);
    switch (source.format()) {
    case QImage::Format_RGB555:
        Row555<RowMode::SkipWhite>(reinterpret_cast<const std::uint16_t*>(row) + x, out, count);
        return;
    case QImage::Format_RGB888:
        Row888<RowMode::SkipWhite>(row + std::size_t(x) * 3, out, count);
        return;
    case QImage::Format_RGB32:
        Row32<RowMode::SkipWhite>(reinterpret_cast<const std::uint32_t*>(row) + x, out, count);
        return;
    default: {
        // Other depths through a converted copy of the row.
        std::vector<std::uint32_t> converted(static_cast<std::size_t>(count));
        ConvertPictureRow(source, y, x, count, converted.data(), true);
        for (int i = 0; i < count; ++i)
            if (converted[std::size_t(i)] >> 24)
                out[i] = converted[std::size_t(i)];
        return;
    }
    }
}

void ConvertPictureRowOver(const QImage& below, const QImage& above, int y, int x, int count, std::uint32_t* out)
{
    if (count <= 0)
        return;
    if (below.format() == QImage::Format_RGB555 && above.format() == QImage::Format_RGB555) {
        Row555Over(reinterpret_cast<const std::uint16_t*>(below.constScanLine(y)) + x,
            reinterpret_cast<const std::uint16_t*>(above.constScanLine(y)) + x, out, count);
        return;
    }
    ConvertPictureRow(below, y, x, count, out, false);
    CopyPictureRowSkippingWhite(above, y, x, count, out);
}

void DarkenRowUnderMask(const std::uint32_t* mask, std::uint32_t* out, int count, std::uint32_t factor)
{
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: each channel times the factor in 16 bits, then the top byte.
    const __m128i zero = _mm_setzero_si128();
    const __m128i black = _mm_set1_epi32(int(kOpaque));
    const __m128i scale = _mm_set1_epi16(short(factor));
    for (; i + 4 <= count; i += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), scale), 8);
        const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), scale), 8);
        const __m128i darkened = _mm_or_si128(_mm_packus_epi16(low, high), black);
        const __m128i shadow
            = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i)), black);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
            _mm_or_si128(_mm_and_si128(shadow, darkened), _mm_andnot_si128(shadow, pixels)));
    }
#endif
    for (; i < count; ++i) {
        if (mask[i] != kOpaque)
            continue;
        const std::uint32_t pixel = out[i];
        const std::uint32_t red = (((pixel >> 16) & 0xFF) * factor) >> 8;
        const std::uint32_t green = (((pixel >> 8) & 0xFF) * factor) >> 8;
        const std::uint32_t blue = ((pixel & 0xFF) * factor) >> 8;
        out[i] = kOpaque | (red << 16) | (green << 8) | blue;
    }
}

namespace {

// colour x alpha + background x (255 - alpha), divided by 255 and rounded, for alpha and channels 0 to 255.
inline std::uint32_t BlendChannel(std::uint32_t colour, std::uint32_t background, std::uint32_t alpha)
{
    const std::uint32_t x = colour * alpha + background * (255 - alpha) + 128;
    return (x + (x >> 8)) >> 8;
}

} // namespace

namespace {

// Blends text coverage in one colour, row after row; the colour's vector forms are made once a text.
class CoverageBlender {
public:
    explicit CoverageBlender(std::uint32_t colour)
        : colour_(colour)
        , red_((colour >> 16) & 0xFF)
        , green_((colour >> 8) & 0xFF)
        , blue_(colour & 0xFF)
#if defined(__SSE2__)
        // The colour as 16-bit lanes for two pixels: blue, green, red, alpha (the order in memory).
        , colours_(_mm_unpacklo_epi8(_mm_set1_epi32(int(kOpaque | colour)), _mm_setzero_si128()))
#endif
    {
    }

    void Row(const std::uint8_t* coverage, std::uint32_t* out, int count) const
    {
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i full = _mm_set1_epi16(255);
        const __m128i half = _mm_set1_epi16(128);
        auto blend = [&](__m128i background, __m128i alpha) {
            const __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(colours_, alpha),
                                                _mm_mullo_epi16(background, _mm_sub_epi16(full, alpha))),
                half);
            return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
        };
        for (; i + 4 <= count; i += 4) {
            std::uint32_t four;
            std::memcpy(&four, coverage + i, 4);
            if (four == 0)
                continue;
            if (four == 0xFFFFFFFFu) {
                // Full coverage sets the colour.
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_set1_epi32(int(kOpaque | colour_)));
                continue;
            }
            // Each pixel's coverage in its four channel lanes.
            __m128i alpha = _mm_cvtsi32_si128(int(four));
            alpha = _mm_unpacklo_epi8(alpha, alpha);
            alpha = _mm_unpacklo_epi16(alpha, alpha);
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
            const __m128i low = blend(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi8(alpha, zero));
            const __m128i high = blend(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi8(alpha, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(int(kOpaque))));
        }
#endif
        for (; i < count; ++i) {
            const std::uint32_t alpha = coverage[i];
            if (alpha == 0)
                continue;
            const std::uint32_t background = out[i];
            out[i] = kOpaque | (BlendChannel(red_, (background >> 16) & 0xFF, alpha) << 16)
                | (BlendChannel(green_, (background >> 8) & 0xFF, alpha) << 8)
                | BlendChannel(blue_, background & 0xFF, alpha);
        }
    }

private:
    std::uint32_t colour_;
    std::uint32_t red_, green_, blue_;
#if defined(__SSE2__)
    __m128i colours_;
#endif
};

} // namespace

void BlendCoverageRow(const std::uint8_t* coverage, std::uint32_t* out, int count, std::uint32_t colour)
{
    CoverageBlender(colour).Row(coverage, out, count);
}

void BlendCoverageRows(const std::uint8_t* coverage, std::ptrdiff_t coverageStride, std::uint32_t* out,
    std::ptrdiff_t outStride, int count, int rows, std::uint32_t colour)
{
    const CoverageBlender blender(colour);
    for (int row = 0; row < rows; ++row)
        blender.Row(coverage + row * coverageStride, out + row * outStride, count);
}

PreparedPicture PreparedFromConverted(QImage converted)
{
    PreparedPicture prepared;
    prepared.image = std::move(converted);
    if (prepared.image.isNull() || !prepared.SeeThrough())
        return prepared;
    const int width = prepared.image.width(), height = prepared.image.height();
    prepared.rowRuns.reserve(std::size_t(height) + 1);
    for (int y = 0; y < height; ++y) {
        prepared.rowRuns.push_back(std::int32_t(prepared.runs.size() / 2));
        const auto* in = reinterpret_cast<const std::uint32_t*>(prepared.image.constScanLine(y));
        for (int x = 0; x < width;) {
            while (x < width && !(in[x] >> 24))
                ++x;
            if (x == width)
                break;
            const int begin = x;
            while (x < width && (in[x] >> 24))
                ++x;
            prepared.runs.push_back(begin);
            prepared.runs.push_back(x);
        }
    }
    prepared.rowRuns.push_back(std::int32_t(prepared.runs.size() / 2));
    return prepared;
}

PreparedPicture PreparePicture(const QImage& source, bool whiteTransparent)
{
    if (source.isNull())
        return {};
    QImage converted(source.size(), whiteTransparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (converted.isNull())
        return {};
    for (int y = 0; y < source.height(); ++y)
        ConvertPictureRow(
            source, y, 0, source.width(), reinterpret_cast<std::uint32_t*>(converted.scanLine(y)), whiteTransparent);
    return PreparedFromConverted(std::move(converted));
}

const PreparedPicture& PictureCache::Prepared(const QImage& source, bool whiteTransparent)
{
    return PreparedScaled(source, whiteTransparent, source.width(), source.height());
}

const PreparedPicture& PictureCache::PreparedScaled(const QImage& source, bool whiteTransparent, int width, int height)
{
    static const PreparedPicture none;
    if (source.isNull() || width <= 0 || height <= 0)
        return none;
    const Key key { source.cacheKey(), width, height, whiteTransparent };
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        PreparedPicture prepared = PreparePicture(source, whiteTransparent);
        if (!prepared.isNull() && prepared.image.size() != QSize(width, height))
            prepared = PreparedFromConverted(
                prepared.image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        found = entries_.emplace(key, Entry { std::move(prepared), paintCount_ }).first;
    }
    found->second.lastUsed = paintCount_;
    return found->second.picture;
}

void PictureCache::EndPaint()
{
    // A picture unused for this many paints is gone or has changed; its entry only holds memory.
    constexpr std::uint64_t kPaintsKept = 30;
    ++paintCount_;
    if (paintCount_ % 16 != 0)
        return;
    for (auto it = entries_.begin(); it != entries_.end();)
        it = paintCount_ - it->second.lastUsed > kPaintsKept ? entries_.erase(it) : std::next(it);
}
