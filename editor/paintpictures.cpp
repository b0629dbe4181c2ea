/*
 * Brings rows of QImage pixels into one 32-bit layout, draws such rows, and caches whole pictures
 * in it. ConvertPictureRow picks a loop by source format; PreparePicture runs it over a picture's
 * rows, and PreparedFromConverted then lists the stretches of visible pixels in each row.
 * PictureCache stores these results under source key, size and transparency, and EndPaint drops
 * the ones that have gone unused. CopyPictureRowSkippingWhite, DarkenRowUnderMask and
 * BlendCoverageRow change a destination row in place, so it must already hold pixels when they are
 * called.
 */
#include "editor/paintpictures.h"

#include <QtEndian>

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
// Alpha 0 with the colour still white: later steps recognise a see-through pixel by its top byte
// alone.
constexpr std::uint32_t kTransparentWhite = 0x00FFFFFFu;

// A 15-bit pixel as 0xFFRRGGBB, each 5-bit channel widened by repeating its top bits (31 -> 255). Plain
// arithmetic, so that loops over a row vectorise.
inline std::uint32_t Widen555(std::uint32_t v)
{
    const std::uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
    // Channel 16 becomes 128 | 4 = 132, and 30 becomes 240 | 7 = 247; only 31 reaches 255. A plain
    // shift by 3 would stop at 248 and turn white into light grey.
    return kOpaque | (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
}

// Runs step(i) for i from 0 to count - 1 in blocks of eight, a form the compiler turns into vector
// instructions at the optimisation level the program is built with.
template <typename Step> inline void InBlocks(int count, Step&& step)
{
    int i = 0;
    for (; i + 8 <= count; i += 8)
        for (int k = 0; k < 8; ++k)
            step(i + k);
    for (; i < count; ++i)
        step(i);
}

// Pixel i of a 24-bit row (red, green, blue bytes) as 0x00RRGGBB. Reads four bytes at once, so the
// caller reads the row's last pixel with Rgb888Last.
inline std::uint32_t Rgb888(const uchar* in, int i)
{
    std::uint32_t v;
    // Pixel offsets are multiples of 3 and so mostly unaligned, which memcpy allows. The bytes R G
    // B X read as big-endian give 0xRRGGBBXX, and the shift drops X, the first byte of the next
    // pixel.
    std::memcpy(&v, in + std::size_t(i) * 3, 4);
    return qFromBigEndian(v) >> 8;
}
inline std::uint32_t Rgb888Last(const uchar* in, int i)
{
    const uchar* p = in + std::size_t(i) * 3;
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

// The buffers must not overlap, as __restrict promises. The transparency choice is made once,
// outside the loops, to keep it out of the work per pixel.
void ConvertRow555(const std::uint16_t* __restrict in, std::uint32_t* __restrict out, int count, bool transparent)
{
    if (transparent)
        InBlocks(count, [&](int i) {
            // Bit 15 carries no colour, so 0xFFFF counts as white just like 0x7FFF. The near-white
            // 0x7FFE, with blue at 30, stays opaque.
            const std::uint32_t v = in[i] & 0x7FFFu;
            out[i] = v == 0x7FFFu ? kTransparentWhite : Widen555(v);
        });
    else
        InBlocks(count, [&](int i) { out[i] = Widen555(in[i]); });
}

void ConvertRow32(const std::uint32_t* __restrict in, std::uint32_t* __restrict out, int count, bool transparent)
{
    if (transparent)
        InBlocks(count, [&](int i) {
            // The top byte of the source is masked off before the comparison, so its value cannot
            // hide a white pixel.
            const std::uint32_t v = in[i] & 0x00FFFFFFu;
            out[i] = v == 0xFFFFFFu ? kTransparentWhite : (kOpaque | v);
        });
    else
        InBlocks(count, [&](int i) { out[i] = kOpaque | in[i]; });
}

void SkipWhite555(const std::uint16_t* __restrict in, std::uint32_t* __restrict out, int count)
{
    InBlocks(count, [&](int i) {
        const std::uint32_t v = in[i] & 0x7FFFu;
        // A white pixel writes the old destination value back instead of skipping the store. Every
        // step then does the same work, which suits the block loop.
        out[i] = v == 0x7FFFu ? out[i] : Widen555(v);
    });
}

void SkipWhite32(const std::uint32_t* __restrict in, std::uint32_t* __restrict out, int count)
{
    InBlocks(count, [&](int i) {
        const std::uint32_t v = in[i] & 0x00FFFFFFu;
        out[i] = v == 0xFFFFFFu ? out[i] : (kOpaque | v);
    });
}

} // namespace

// The span from x to x + count must lie inside the row and `out` must have room for count pixels;
// neither is checked here. A count of zero or less returns before the row is touched.
void ConvertPictureRow(const QImage& source, int y, int x, int count, std::uint32_t* out, bool whiteTransparent)
{
    if (count <= 0)
        return;
    const uchar* row = source.constScanLine(y);
    switch (source.format()) {
    case QImage::Format_RGB555:
        ConvertRow555(reinterpret_cast<const std::uint16_t*>(row) + x, out, count, whiteTransparent);
        return;
    case QImage::Format_RGB888: {
        const uchar* in = row + std::size_t(x) * 3;
        for (int i = 0; i < count; ++i) {
            // The four-byte read borrows one byte from the following pixel, which exists for all
            // but the last pixel of the span. At the end of the picture's last row that byte could
            // lie outside the image.
            const std::uint32_t v = i + 1 < count ? Rgb888(in, i) : Rgb888Last(in, i);
            out[i] = whiteTransparent && v == 0xFFFFFFu ? kTransparentWhite : (kOpaque | v);
        }
        return;
    }
    case QImage::Format_RGB32:
        ConvertRow32(reinterpret_cast<const std::uint32_t*>(row) + x, out, count, whiteTransparent);
        return;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: {
        // The program's transparent resource pictures carry alpha 0 on their white; any other pixel is
        // taken as opaque, since pictures here are either see-through at white or not at all.
        const auto* in = reinterpret_cast<const std::uint32_t*>(row) + x;
        for (int i = 0; i < count; ++i) {
            const std::uint32_t v = in[i];
            // Alpha 0 counts as white whatever the colour: 0x00123456 becomes 0x00FFFFFF with
            // whiteTransparent and 0xFF123456 without it. Partial alpha is dropped, so 0x80FF0000
            // becomes 0xFFFF0000.
            const bool white = (v & 0x00FFFFFFu) == 0xFFFFFFu || (v >> 24) == 0;
            out[i] = whiteTransparent && white ? kTransparentWhite : (kOpaque | (v & 0x00FFFFFFu));
        }
        return;
    }
    default: {
        // Only the wanted span is copied and converted, so the nested call starts at column 0 of
        // row 0 and takes the ARGB32 case above.
        const QImage part = source.copy(x, y, count, 1).convertToFormat(QImage::Format_ARGB32);
        ConvertPictureRow(part, 0, 0, count, out, whiteTransparent);
        return;
    }
    }
}

// Same span rules as ConvertPictureRow, but destination pixels under source white keep their
// value.
void CopyPictureRowSkippingWhite(const QImage& source, int y, int x, int count, std::uint32_t* out)
{
    if (count <= 0)
        return;
    const uchar* row = source.constScanLine(y);
    switch (source.format()) {
    case QImage::Format_RGB555:
        SkipWhite555(reinterpret_cast<const std::uint16_t*>(row) + x, out, count);
        return;
    case QImage::Format_RGB888: {
        const uchar* in = row + std::size_t(x) * 3;
        for (int i = 0; i < count; ++i) {
            const std::uint32_t v = i + 1 < count ? Rgb888(in, i) : Rgb888Last(in, i);
            if (v != 0xFFFFFFu)
                out[i] = kOpaque | v;
        }
        return;
    }
    case QImage::Format_RGB32:
        SkipWhite32(reinterpret_cast<const std::uint32_t*>(row) + x, out, count);
        return;
    default: {
        // Other depths through a converted copy of the row.
        std::vector<std::uint32_t> converted(static_cast<std::size_t>(count));
        // Converting straight into `out` would overwrite the pixels that have to survive, hence
        // the buffer. ARGB sources come this way too, so their alpha 0 pixels are skipped along
        // with the white ones.
        ConvertPictureRow(source, y, x, count, converted.data(), true);
        for (int i = 0; i < count; ++i)
            if (converted[std::size_t(i)] >> 24)
                out[i] = converted[std::size_t(i)];
        return;
    }
    }
}

// Darkens the pixels whose mask is exactly opaque black; any other mask value leaves its pixel as
// it is. The factor counts in 256ths, from 0 to 256: channel 200 with factor 128 gives 25600 >> 8
// = 100.
void DarkenRowUnderMask(const std::uint32_t* mask, std::uint32_t* out, int count, std::uint32_t factor)
{
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: each channel times the factor in 16 bits, then the top byte.
    const __m128i zero = _mm_setzero_si128();
    const __m128i black = _mm_set1_epi32(int(kOpaque));
    // The products must fit 16 bits: 255 * 256 = 65280 does, while a factor above 257 would wrap
    // here but not in the scalar loop below.
    const __m128i scale = _mm_set1_epi16(short(factor));
    for (; i + 4 <= count; i += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), scale), 8);
        const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), scale), 8);
        // The multiplication scaled the alpha byte as well; the OR with black sets it back to 255.
        const __m128i darkened = _mm_or_si128(_mm_packus_epi16(low, high), black);
        const __m128i shadow
            = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i)), black);
        // Selects per pixel without a branch: the comparison gave all ones or all zeros, so one of
        // the two sides drops out.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
            _mm_or_si128(_mm_and_si128(shadow, darkened), _mm_andnot_si128(shadow, pixels)));
    }
#endif
    // Finishes the last zero to three pixels, or does the whole row where SSE2 is not available.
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
    // Divides by 255 without a division. Colour 255 over 0 at alpha 128: 32640 + 128 = 32768, plus
    // 128 is 32896, and the shift gives 128.
    const std::uint32_t x = colour * alpha + background * (255 - alpha) + 128;
    return (x + (x >> 8)) >> 8;
}

} // namespace

// Blends one colour over a row: coverage 0 keeps the background colour, 255 replaces it. The top
// byte of `colour` is ignored.
void BlendCoverageRow(const std::uint8_t* coverage, std::uint32_t* out, int count, std::uint32_t colour)
{
    int i = 0;
    const std::uint32_t red = (colour >> 16) & 0xFF, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(int(kOpaque));
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    // The colour as 16-bit lanes for two pixels: blue, green, red, alpha (the order in memory).
    const __m128i colours = _mm_unpacklo_epi8(_mm_set1_epi32(int(kOpaque | colour)), zero);
    auto blend = [&](__m128i background, __m128i alpha) {
        // The scalar formula in 16-bit lanes. The largest sum is 65025 + 128 + 254 = 65407, so
        // nothing wraps.
        const __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(colours, alpha),
                                            _mm_mullo_epi16(background, _mm_sub_epi16(full, alpha))),
            half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        std::uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        // Four uncovered pixels need no load or store at all.
        if (four == 0)
            continue;
        // Each pixel's coverage in its four channel lanes.
        __m128i alpha = _mm_cvtsi32_si128(int(four));
        // Doubling twice turns the bytes a b c d into aabbccdd and then aaaabbbbccccdddd, one copy
        // per channel.
        alpha = _mm_unpacklo_epi8(alpha, alpha);
        alpha = _mm_unpacklo_epi16(alpha, alpha);
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i low = blend(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi8(alpha, zero));
        const __m128i high = blend(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi8(alpha, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t alpha = coverage[i];
        if (alpha == 0)
            continue;
        const std::uint32_t background = out[i];
        out[i] = kOpaque | (BlendChannel(red, (background >> 16) & 0xFF, alpha) << 16)
            | (BlendChannel(green, (background >> 8) & 0xFF, alpha) << 8) | BlendChannel(blue, background & 0xFF, alpha);
    }
}

// Expects 32-bit pixels with alpha in the top byte. `runs` holds pairs of begin and end columns,
// end excluded: visible columns 2 to 4 and 7 to 9 give 2, 5, 7, 10. A null picture, or one that is
// not SeeThrough, gets no runs.
PreparedPicture PreparedFromConverted(QImage converted)
{
    PreparedPicture prepared;
    prepared.image = std::move(converted);
    if (prepared.image.isNull() || !prepared.SeeThrough())
        return prepared;
    const int width = prepared.image.width(), height = prepared.image.height();
    prepared.rowRuns.reserve(std::size_t(height) + 1);
    for (int y = 0; y < height; ++y) {
        // Index of the row's first pair, hence the division by 2. A row without visible pixels
        // gets the same index as the row after it.
        prepared.rowRuns.push_back(std::int32_t(prepared.runs.size() / 2));
        const auto* in = reinterpret_cast<const std::uint32_t*>(prepared.image.constScanLine(y));
        for (int x = 0; x < width;) {
            while (x < width && !(in[x] >> 24))
                ++x;
            // The rest of the row is see-through; leaving here avoids an empty run.
            if (x == width)
                break;
            const int begin = x;
            while (x < width && (in[x] >> 24))
                ++x;
            prepared.runs.push_back(begin);
            prepared.runs.push_back(x);
        }
    }
    // One closing entry, so that the runs of row y lie between rowRuns[y] and rowRuns[y + 1] for
    // the last row too.
    prepared.rowRuns.push_back(std::int32_t(prepared.runs.size() / 2));
    return prepared;
}

PreparedPicture PreparePicture(const QImage& source, bool whiteTransparent)
{
    if (source.isNull())
        return {};
    QImage converted(source.size(), whiteTransparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A failed allocation leaves a null image, and the caller gets an empty picture.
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

// The returned reference survives later insertions, since an unordered_map does not move its
// elements; erasing in EndPaint ends it. Qt gives a modified image a new cacheKey, so a changed
// source misses its old entry.
const PreparedPicture& PictureCache::PreparedScaled(const QImage& source, bool whiteTransparent, int width, int height)
{
    static const PreparedPicture none;
    if (source.isNull() || width <= 0 || height <= 0)
        return none;
    const Key key { source.cacheKey(), width, height, whiteTransparent };
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        PreparedPicture prepared = PreparePicture(source, whiteTransparent);
        // Scaling comes after conversion and takes nearest pixels, so alpha stays 0 or 255. The
        // runs are rebuilt because their columns no longer fit.
        if (!prepared.isNull() && prepared.image.size() != QSize(width, height))
            prepared = PreparedFromConverted(
                prepared.image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        found = entries_.emplace(key, Entry { std::move(prepared), paintCount_ }).first;
    }
    // Hits renew the entry as well, so its age counts from the last use and not from its creation.
    found->second.lastUsed = paintCount_;
    return found->second.picture;
}

void PictureCache::EndPaint()
{
    // A picture unused for this many paints is gone or has changed; its entry only holds memory.
    constexpr std::uint64_t kPaintsKept = 30;
    ++paintCount_;
    // Sweeps on every 16th paint only. At paint 32 an entry last used at 1 is 31 paints old and
    // goes; one last used at 2 stays until the sweep at 48.
    if (paintCount_ % 16 != 0)
        return;
    for (auto it = entries_.begin(); it != entries_.end();)
        it = paintCount_ - it->second.lastUsed > kPaintsKept ? entries_.erase(it) : std::next(it);
}
