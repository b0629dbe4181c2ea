#include "editor/paint/paintpictures.h"

#include <QtEndian>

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

// A 15-bit pixel as 0xFFRRGGBB, each 5-bit channel widened by repeating its top bits (31 -> 255). Plain
// arithmetic, so that loops over a row vectorise.
inline std::uint32_t Widen555(std::uint32_t v)
{
    const std::uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
    return kOpaque | (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
}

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

// Eight 15-bit pixels as 0xFFRRGGBB, four in `low` and four in `high`: each 5-bit channel widened in
// 16-bit lanes, then blue and green, red and alpha interleaved into whole pixels.
inline void Widen555Eight(__m128i v, __m128i& low, __m128i& high)
{
    const __m128i five = _mm_set1_epi16(31);
    auto widen = [](__m128i c) { return _mm_or_si128(_mm_slli_epi16(c, 3), _mm_srli_epi16(c, 2)); };
    const __m128i red = widen(_mm_and_si128(_mm_srli_epi16(v, 10), five));
    const __m128i green = widen(_mm_and_si128(_mm_srli_epi16(v, 5), five));
    const __m128i blue = widen(_mm_and_si128(v, five));
    const __m128i blueGreen = _mm_or_si128(blue, _mm_slli_epi16(green, 8));
    const __m128i redAlpha = _mm_or_si128(red, _mm_set1_epi16(short(0xFF00)));
    low = _mm_unpacklo_epi16(blueGreen, redAlpha);
    high = _mm_unpackhi_epi16(blueGreen, redAlpha);
}
#endif

template <RowMode mode> void Row555(const std::uint16_t* in, std::uint32_t* out, int count)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i white555 = _mm_set1_epi16(0x7FFF);
    for (; i + 8 <= count; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        __m128i low, high;
        Widen555Eight(v, low, high);
        const __m128i white = _mm_cmpeq_epi16(_mm_and_si128(v, white555), white555);
        StoreFour<mode>(out + i, low, _mm_unpacklo_epi16(white, white));
        StoreFour<mode>(out + i + 4, high, _mm_unpackhi_epi16(white, white));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t v = in[i] & 0x7FFFu;
        StoreScalar<mode>(out, i, Widen555(v), v == 0x7FFFu);
    }
}

// Row555<Convert> of `below` with each pixel taken from `above` where that is not pure white: the choice
// is made on the 15-bit pixels, so each pixel is widened once.
void Row555Over(const std::uint16_t* below, const std::uint16_t* above, std::uint32_t* out, int count)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i white555 = _mm_set1_epi16(0x7FFF);
    for (; i + 8 <= count; i += 8) {
        const __m128i top = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + i));
        const __m128i bottom = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + i));
        const __m128i white = _mm_cmpeq_epi16(_mm_and_si128(top, white555), white555);
        __m128i low, high;
        Widen555Eight(_mm_or_si128(_mm_and_si128(white, bottom), _mm_andnot_si128(white, top)), low, high);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), high);
    }
#endif
    for (; i < count; ++i) {
        const bool white = (above[i] & 0x7FFFu) == 0x7FFFu;
        out[i] = Widen555(white ? below[i] : above[i]);
    }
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

bool Row888VectorAvailable()
{
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return available;
}
#endif

template <RowMode mode> void Row888(const uchar* in, std::uint32_t* out, int count)
{
    int i = 0;
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
    if (Row888VectorAvailable())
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
