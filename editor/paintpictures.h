#pragma once

#include <QImage>

#include <cstdint>
#include <unordered_map>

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
    const QImage& Prepared(const QImage& source, bool whiteTransparent);
    // The prepared form scaled (nearest pixel) to width x height.
    const QImage& PreparedScaled(const QImage& source, bool whiteTransparent, int width, int height);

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
        QImage image;
        std::uint64_t lastUsed = 0;
    };

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t paintCount_ = 0;
};

// Converts `count` pixels of row `y` of `source`, from column `x`, to 0xFFRRGGBB. With
// whiteTransparent, pure white pixels (in the source's own depth) become 0x00FFFFFF. Channels of
// 5 bits are widened by repeating their top bits (31 -> 255), as Qt's own conversion does.
void ConvertPictureRow(const QImage& source, int y, int x, int count, std::uint32_t* out, bool whiteTransparent);

// The whole picture in the prepared form.
QImage PreparePicture(const QImage& source, bool whiteTransparent);
