#include "operations/treeimages/treeimageslayer.h"

#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "model/vhspriteclass.h"
#include "operations/treeimages/treeplacement.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The pixel layouts the layer is worked in: the 16-bit, 24-bit and 32-bit pictures of the program.
struct Pixel555 {
    using Type = std::uint16_t;
    static constexpr int kLevels = 32;
    static Type FromRgb(QRgb rgb)
    {
        return Type(((qRed(rgb) >> 3) << 10) | ((qGreen(rgb) >> 3) << 5) | (qBlue(rgb) >> 3));
    }
    // Each 5-bit channel as Qt widens it, times the factor, rounded, and back to 5 bits.
    static std::array<std::uint8_t, kLevels> Shade(double factor)
    {
        std::array<std::uint8_t, kLevels> table {};
        for (int c = 0; c < kLevels; ++c)
            table[std::size_t(c)] = std::uint8_t(int(std::lround(((c << 3) | (c >> 2)) * factor)) >> 3);
        return table;
    }
    static void Darken(Type* row, const std::array<std::uint8_t, kLevels>& shade)
    {
        const Type p = *row;
        *row = Type((shade[(p >> 10) & 31] << 10) | (shade[(p >> 5) & 31] << 5) | shade[p & 31]);
    }
};

struct Pixel888 {
    struct Type {
        std::uint8_t red, green, blue;
    };
    static constexpr int kLevels = 256;
    static Type FromRgb(QRgb rgb) { return { std::uint8_t(qRed(rgb)), std::uint8_t(qGreen(rgb)), std::uint8_t(qBlue(rgb)) }; }
    static std::array<std::uint8_t, kLevels> Shade(double factor)
    {
        std::array<std::uint8_t, kLevels> table {};
        for (int c = 0; c < kLevels; ++c)
            table[std::size_t(c)] = std::uint8_t(std::lround(c * factor));
        return table;
    }
    static void Darken(Type* row, const std::array<std::uint8_t, kLevels>& shade)
    {
        *row = { shade[row->red], shade[row->green], shade[row->blue] };
    }
};
static_assert(sizeof(Pixel888::Type) == 3);

struct Pixel32 {
    using Type = std::uint32_t;
    static constexpr int kLevels = 256;
    static Type FromRgb(QRgb rgb) { return 0xFF000000u | rgb; }
    static std::array<std::uint8_t, kLevels> Shade(double factor) { return Pixel888::Shade(factor); }
    static void Darken(Type* row, const std::array<std::uint8_t, kLevels>& shade)
    {
        const Type p = *row;
        *row = 0xFF000000u | (Type(shade[(p >> 16) & 0xFF]) << 16) | (Type(shade[(p >> 8) & 0xFF]) << 8)
            | shade[p & 0xFF];
    }
};

// A run of pixels of one row of a stamp: the columns [from, from + count).
struct Run {
    int row;
    int from;
    int count;
    int pixels; // where its pixels start in `pixels` (images only)
};

// A picture prepared once per layer for stamping: the runs of its drawn pixels, row by row, and their
// colours in the layer's layout. A shadow mask keeps the runs of its exactly black pixels only.
template <typename Layout> struct Stamp {
    std::vector<Run> runs;
    std::vector<typename Layout::Type> pixels;
};

template <typename Layout> Stamp<Layout> PrepareImage(const QImage& picture)
{
    Stamp<Layout> stamp;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width();) {
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF) {
                ++x;
                continue;
            }
            Run run { y, x, 0, int(stamp.pixels.size()) };
            for (; x < rgb.width() && (row[x] & 0xFFFFFF) != 0xFFFFFF; ++x, ++run.count)
                stamp.pixels.push_back(Layout::FromRgb(row[x] & 0xFFFFFF));
            stamp.runs.push_back(run);
        }
    }
    return stamp;
}

template <typename Layout> Stamp<Layout> PrepareMask(const QImage& mask)
{
    Stamp<Layout> stamp;
    const QImage rgb = mask.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width();) {
            if ((row[x] & 0xFFFFFF) != 0) {
                ++x;
                continue;
            }
            Run run { y, x, 0, 0 };
            for (; x < rgb.width() && (row[x] & 0xFFFFFF) == 0; ++x)
                ++run.count;
            stamp.runs.push_back(run);
        }
    }
    return stamp;
}

// The layer being drawn: its rows in the layout, and the stamping of prepared pictures, clipped.
template <typename Layout> class LayerRows {
public:
    explicit LayerRows(QImage& layer)
        : layer_(layer)
        , width_(layer.width())
        , height_(layer.height())
    {
    }

    // Calls work(row pointer at the first column, first stamp column, count) for the part of every run
    // that lies inside the layer.
    template <typename Work> void Clip(const std::vector<Run>& runs, std::int64_t x, std::int64_t y, Work&& work)
    {
        for (const Run& run : runs) {
            const std::int64_t row = y + run.row;
            if (row < 0 || row >= height_)
                continue;
            const std::int64_t from = std::max<std::int64_t>(x + run.from, 0);
            const std::int64_t to = std::min<std::int64_t>(x + run.from + run.count, width_);
            if (from >= to)
                continue;
            auto* out = reinterpret_cast<typename Layout::Type*>(layer_.scanLine(int(row))) + from;
            work(run, out, int(from - (x + run.from)), int(to - from));
        }
    }

    void Draw(const Stamp<Layout>& stamp, std::int64_t x, std::int64_t y)
    {
        Clip(stamp.runs, x, y, [&stamp](const Run& run, typename Layout::Type* out, int skip, int count) {
            std::memcpy(out, stamp.pixels.data() + run.pixels + skip, std::size_t(count) * sizeof(*out));
        });
    }

    void Shade(const Stamp<Layout>& mask, std::int64_t x, std::int64_t y,
        const std::array<std::uint8_t, Layout::kLevels>& shade)
    {
        Clip(mask.runs, x, y, [&shade](const Run&, typename Layout::Type* out, int, int count) {
            for (int i = 0; i < count; ++i)
                Layout::Darken(out + i, shade);
        });
    }

private:
    QImage& layer_;
    std::int64_t width_;
    std::int64_t height_;
};

template <typename Layout>
void DrawTrees(QImage& layer, const MapClass& map, const AppSettings& settings, const TreePlacementSources& sources)
{
    const bool drawImages = (settings.gSpriteShadowStyle & 1) == 1;
    const bool drawShadows = (settings.gSpriteShadowStyle & 2) == 2;
    const double factor = 1.0 - std::clamp(settings.gSpriteShadowCover, 0, 100) / 100.0;
    const std::array<std::uint8_t, Layout::kLevels> shade = Layout::Shade(factor);

    struct Prepared {
        std::optional<Stamp<Layout>> image;
        std::optional<Stamp<Layout>> shadow;
    };
    std::vector<Prepared> prepared(std::size_t(sources.spriteCount));
    std::optional<Stamp<Layout>> treeImage;
    LayerRows<Layout> rows(layer);

    const int elementWidth = map.MapWidthOfElement, elementHeight = map.MapHeightOfElement;
    const int tileSide = map.GetMapWidthOfTile();
    if (tileSide <= 0 || map.MapXTiles <= 0)
        return;
    const std::vector<ElevationTileClass>& tiles = map.MapData.Data;
    const int last = std::min(map.MapMaxTile(), int(tiles.size()) - 1);
    for (int tile = 0; tile <= last; ++tile) {
        const std::int64_t left = std::int64_t(tile % map.MapXTiles) * tileSide;
        const std::int64_t top = std::int64_t(tile / map.MapXTiles) * map.GetMapHeightOfTile();
        const ElevationTileClass& data = tiles[std::size_t(tile)];
        for (int j = 0; j < kElementsPerTile; ++j) {
            const TreeStamp stamp = PlaceTree(sources, data.TerrainElements[std::size_t(j)],
                left + (j % 4) * elementWidth, top + (j / 4) * elementHeight);
            if (stamp.kind == TreeStamp::Kind::None)
                continue;
            if (stamp.kind == TreeStamp::Kind::TreeImage) {
                if (!treeImage)
                    treeImage = PrepareImage<Layout>(settings.gTreeImageActualPict);
                rows.Draw(*treeImage, stamp.x, stamp.y);
                continue;
            }
            Prepared& sprite = prepared[std::size_t(stamp.spriteIndex)];
            if (drawShadows && !stamp.sprite->Shadow.isNull()) {
                if (!sprite.shadow)
                    sprite.shadow = PrepareMask<Layout>(stamp.sprite->Shadow);
                rows.Shade(*sprite.shadow, stamp.x, stamp.y, shade);
            }
            if (drawImages && !stamp.sprite->Image.isNull()) {
                if (!sprite.image)
                    sprite.image = PrepareImage<Layout>(stamp.sprite->Image);
                rows.Draw(*sprite.image, stamp.x, stamp.y);
            }
        }
    }
}

} // namespace

QImage CreateTreeImagesLayerFromBackground(const QImage& background, bool white, const MapClass* map,
    const AppSettings& settings, const TerrainElementListClass* table, std::span<const VHSpriteClass> sprites)
{
    if (background.isNull())
        return {};
    const QImage::Format format = background.format();
    const bool ownLayout
        = format == QImage::Format_RGB555 || format == QImage::Format_RGB888 || format == QImage::Format_RGB32;
    // Other formats are worked in 32 bits and given back in their own.
    const QImage::Format working = ownLayout ? format : QImage::Format_RGB32;
    QImage layer;
    if (white) {
        layer = QImage(background.size(), working);
        if (layer.isNull())
            return {};
        layer.fill(Qt::white);
    }
    else {
        layer = ownLayout ? background.copy() : background.convertToFormat(working);
        if (layer.isNull())
            return {};
    }
    if (map && table) {
        const TreePlacementSources sources = TreePlacementSources::From(settings, table, sprites);
        if (working == QImage::Format_RGB555)
            DrawTrees<Pixel555>(layer, *map, settings, sources);
        else if (working == QImage::Format_RGB888)
            DrawTrees<Pixel888>(layer, *map, settings, sources);
        else
            DrawTrees<Pixel32>(layer, *map, settings, sources);
    }
    return ownLayout ? layer : layer.convertToFormat(format);
}
