#pragma once

#include <QImage>

#include <cstdint>
#include <unordered_map>
#include <vector>

// A picture converted for drawing: its pixels as 0xFFRRGGBB (0x00FFFFFF where it is see-through) and,
// for a see-through picture, the runs of pixels to copy on each row, so that mostly white pictures (the
// border and mark patterns, sprites) cost what they show.
struct PreparedPicture {
    QImage image; // Format_RGB32, or Format_ARGB32 for a see-through picture
    std::vector<std::int32_t> runs; // begin and end column of each run, row after row
    std::vector<std::int32_t> rowRuns; // for row y, its runs are runs[2 * rowRuns[y]] to runs[2 * rowRuns[y + 1]]

    bool isNull() const { return image.isNull(); }
    int width() const { return image.width(); }
    int height() const { return image.height(); }
    bool SeeThrough() const { return image.format() == QImage::Format_ARGB32; }
};

// Pictures in the form the map view copies fastest: 32-bit pixels; for a picture whose pure white is
// transparent, alpha 0 on its white pixels and 255 on every other. Each picture is converted once and
// kept, keyed by the picture's cache key, for as long as paints keep using it.
//
// Pictures larger than kLargestCachedPixels (the background and layer pictures) are not converted
// whole: the drawing surface converts just the rows it copies.
class PictureCache {
public:
    static constexpr std::int64_t kLargestCachedPixels = 4'000'000;

    // The prepared form of `source` (null stays null). Its reference stays valid until the next EndPaint.
    const PreparedPicture& Prepared(const QImage& source, bool whiteTransparent);
    // The prepared form scaled (nearest pixel) to width x height.
    const PreparedPicture& PreparedScaled(const QImage& source, bool whiteTransparent, int width, int height);

    // Forgets the pictures no paint has used for a while (their sources are gone or changed).
    void EndPaint();
    int Size() const { return static_cast<int>(entries_.size()); }

private:
    struct Key {
        std::int64_t cacheKey;
        int width;
        int height;
        bool transparent;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const
        {
            return std::hash<std::int64_t>()(key.cacheKey) ^ (std::size_t(key.width) << 1)
                ^ (std::size_t(key.height) << 17) ^ std::size_t(key.transparent);
        }
    };
    struct Entry {
        PreparedPicture picture;
        std::uint64_t lastUsed = 0;
    };

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t paintCount_ = 0;
};

// Converts `count` pixels of row `y` of `source`, from column `x`, to 0xFFRRGGBB. With
// whiteTransparent, pure white pixels (in the source's own depth) become 0x00FFFFFF. Channels of
// 5 bits are widened by repeating their top bits (31 -> 255), as Qt's own conversion does.
void ConvertPictureRow(const QImage& source, int y, int x, int count, std::uint32_t* out, bool whiteTransparent);

// With whiteTransparent, copies the pixels of that row that are not pure white into `out` (converted as
// above) and leaves the others.
void CopyPictureRowSkippingWhite(const QImage& source, int y, int x, int count, std::uint32_t* out);

// ConvertPictureRow of `below` (opaque) and then CopyPictureRowSkippingWhite of `above` over it, for the
// same row and columns of two pictures of one size, in one pass where both are 15-bit.
void ConvertPictureRowOver(const QImage& below, const QImage& above, int y, int x, int count, std::uint32_t* out);

// The shadow of a sprite on one row: where the prepared mask is exactly black, `out`'s red, green and
// blue are multiplied by factor / 256 (factor 0 to 256).
void DarkenRowUnderMask(const std::uint32_t* mask, std::uint32_t* out, int count, std::uint32_t factor);

// Text pixels on one row: `coverage` (0 to 255 each) blends `colour` over `out`, rounded to the nearest
// value; coverage 255 sets the colour and 0 leaves the pixel.
void BlendCoverageRow(const std::uint8_t* coverage, std::uint32_t* out, int count, std::uint32_t colour);
// BlendCoverageRow on `rows` rows, the coverage rows coverageStride values apart and the picture rows
// outStride pixels apart.
void BlendCoverageRows(const std::uint8_t* coverage, std::ptrdiff_t coverageStride, std::uint32_t* out,
    std::ptrdiff_t outStride, int count, int rows, std::uint32_t colour);

// The whole picture in the prepared form.
PreparedPicture PreparePicture(const QImage& source, bool whiteTransparent);
// A picture already converted (RGB32, or ARGB32 with alpha 0 where see-through) with its runs.
PreparedPicture PreparedFromConverted(QImage converted);
