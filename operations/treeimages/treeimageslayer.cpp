#include "operations/treeimages/treeimageslayer.h"

#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "model/vhspriteclass.h"
#include "operations/treeimages/treeplacement.h"
#include "platform/largepages.h"

#include <QColorSpace>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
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
    // The darkened pixel of every 15-bit value at once, from the channels' table: one look-up a pixel.
    // The unused top bit is dropped, as the channels drop it.
    class Darkening {
    public:
        explicit Darkening(const std::array<std::uint8_t, kLevels>& shade)
            : pixels_(std::size_t(1) << 15)
        {
            for (std::size_t p = 0; p < pixels_.size(); ++p)
                pixels_[p] = Type((shade[(p >> 10) & 31] << 10) | (shade[(p >> 5) & 31] << 5) | shade[p & 31]);
        }
        void operator()(Type* run, int count) const
        {
            for (int i = 0; i < count; ++i)
                run[i] = pixels_[run[i] & 0x7FFF];
        }

    private:
        std::vector<Type> pixels_;
    };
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
    class Darkening {
    public:
        explicit Darkening(const std::array<std::uint8_t, kLevels>& shade)
            : shade_(shade)
        {
        }
        void operator()(Type* run, int count) const
        {
            for (int i = 0; i < count; ++i)
                run[i] = { shade_[run[i].red], shade_[run[i].green], shade_[run[i].blue] };
        }

    private:
        std::array<std::uint8_t, kLevels> shade_;
    };
};
static_assert(sizeof(Pixel888::Type) == 3);

struct Pixel32 {
    using Type = std::uint32_t;
    static constexpr int kLevels = 256;
    static Type FromRgb(QRgb rgb) { return 0xFF000000u | rgb; }
    static std::array<std::uint8_t, kLevels> Shade(double factor) { return Pixel888::Shade(factor); }
    class Darkening {
    public:
        explicit Darkening(const std::array<std::uint8_t, kLevels>& shade)
            : shade_(shade)
        {
        }
        void operator()(Type* run, int count) const
        {
            for (int i = 0; i < count; ++i) {
                const Type p = run[i];
                run[i] = 0xFF000000u | (Type(shade_[(p >> 16) & 0xFF]) << 16) | (Type(shade_[(p >> 8) & 0xFF]) << 8)
                    | shade_[p & 0xFF];
            }
        }

    private:
        std::array<std::uint8_t, kLevels> shade_;
    };
};

// A run of pixels of one row of a stamp: the columns [from, from + count).
struct Run {
    int row;
    int from;
    int count;
    int pixels; // where its pixels start in `pixels` (images only)
};

// A picture prepared once per layer for stamping: the runs of its drawn pixels, row by row, and their
// colours in the layer's layout. A shadow mask keeps the runs of its exactly black pixels only. The runs
// of row r are runs[rowRuns[r]] up to runs[rowRuns[r + 1]]; `left` and `right` bound their columns.
template <typename Layout> struct Stamp {
    std::vector<Run> runs;
    std::vector<typename Layout::Type> pixels;
    std::vector<int> rowRuns;
    int left = 0;
    int right = 0;
    bool shade = false;

    void IndexRows(int rows)
    {
        rowRuns.assign(std::size_t(rows) + 1, 0);
        std::size_t next = 0;
        for (int r = 0; r <= rows; ++r) {
            while (next < runs.size() && runs[next].row < r)
                ++next;
            rowRuns[std::size_t(r)] = int(next);
        }
        if (!runs.empty()) {
            left = runs.front().from;
            right = 0;
            for (const Run& run : runs) {
                left = std::min(left, run.from);
                right = std::max(right, run.from + run.count);
            }
        }
    }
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
    stamp.IndexRows(rgb.height());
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
    stamp.IndexRows(rgb.height());
    stamp.shade = true;
    return stamp;
}

// Where the layer's rows start from before any tree is drawn on them: `rows` with `stride` bytes between
// them, or with a stride of 0 one row for all. Null `rows`: the layer holds its base already.
struct LayerBase {
    const std::uint8_t* rows = nullptr;
    std::size_t stride = 0;
    std::size_t rowBytes = 0;
};

// One stamping of a prepared picture with its top-left corner at (x, y), of which the layer rows [begin,
// end) hold runs; only those that reach into the layer are kept, so their places fit in 32 bits.
struct Stamping {
    std::uint32_t stamp;
    std::int32_t x;
    std::int32_t y;
    std::int32_t begin;
    std::int32_t end;
};

// The layer's drawing. The trees are gathered first, in their order, and then drawn a band of rows at a
// time from the top, each band's base laid right before: the band is still in the cache when its trees
// reach it, where drawing tree after tree down the whole picture would wait on memory at every row. Each
// pixel meets the stampings that cover it in the trees' order, so the layer comes out the same.
template <typename Layout> class LayerDrawing {
public:
    LayerDrawing(QImage& layer, LayerBase base, const typename Layout::Darkening& darken)
        : bits_(layer.bits())
        , stride_(std::size_t(layer.bytesPerLine()))
        , width_(layer.width())
        , height_(layer.height())
        , base_(base)
        , darken_(darken)
    {
    }

    // The id of a prepared picture, to stamp with; it stays in place until the drawing ends.
    std::uint32_t Keep(Stamp<Layout>&& stamp)
    {
        stamps_.push_back(std::make_unique<Stamp<Layout>>(std::move(stamp)));
        return std::uint32_t(stamps_.size() - 1);
    }

    void Add(std::uint32_t id, std::int64_t x, std::int64_t y)
    {
        const Stamp<Layout>& stamp = *stamps_[id];
        if (stamp.runs.empty() || x + stamp.right <= 0 || x + stamp.left >= width_)
            return;
        const std::int64_t begin = std::max<std::int64_t>(y + stamp.runs.front().row, 0);
        const std::int64_t end = std::min<std::int64_t>(y + stamp.runs.back().row + 1, height_);
        if (begin >= end)
            return;
        stampings_.push_back({ id, std::int32_t(x), std::int32_t(y), std::int32_t(begin), std::int32_t(end) });
    }

    void Draw()
    {
        // Bands of about half a megabyte, which the cache of a core holds beside the pictures.
        const std::int64_t bandRows
            = std::max<std::int64_t>(1, std::int64_t(512 * 1024 / std::max<std::size_t>(stride_, 1)));
        const std::int64_t bands = (height_ + bandRows - 1) / bandRows;
        // The stampings by the band of their first row, in the trees' order within each.
        std::vector<std::uint32_t> firstOf(std::size_t(bands) + 1, 0);
        for (const Stamping& s : stampings_)
            ++firstOf[std::size_t(s.begin / bandRows) + 1];
        for (std::size_t b = 1; b < firstOf.size(); ++b)
            firstOf[b] += firstOf[b - 1];
        std::vector<std::uint32_t> byBand(stampings_.size());
        {
            std::vector<std::uint32_t> next(firstOf.begin(), firstOf.end() - 1);
            for (std::uint32_t i = 0; i < stampings_.size(); ++i)
                byBand[next[std::size_t(stampings_[i].begin / bandRows)]++] = i;
        }
        std::vector<std::uint32_t> active, merged;
        for (std::int64_t band = 0; band < bands; ++band) {
            const std::int64_t top = band * bandRows;
            const std::int64_t bottom = std::min(top + bandRows, height_);
            LayBase(top, bottom);
            // Those still reaching into the band, merged in the trees' order with those starting in it.
            merged.clear();
            auto from = byBand.begin() + firstOf[std::size_t(band)];
            const auto to = byBand.begin() + firstOf[std::size_t(band) + 1];
            for (std::uint32_t i : active) {
                if (stampings_[i].end <= top)
                    continue;
                for (; from != to && *from < i; ++from)
                    merged.push_back(*from);
                merged.push_back(i);
            }
            merged.insert(merged.end(), from, to);
            for (std::uint32_t i : merged)
                Apply(stampings_[i], top, bottom);
            std::swap(active, merged);
        }
    }

private:
    void LayBase(std::int64_t top, std::int64_t bottom)
    {
        if (!base_.rows)
            return;
        // Row by row: a copy of a band at once would bypass the cache that the band is wanted in.
        for (std::int64_t y = top; y < bottom; ++y)
            std::memcpy(bits_ + stride_ * std::size_t(y), base_.rows + base_.stride * std::size_t(y), base_.rowBytes);
    }

    // The stamping's runs in the layer rows [top, bottom), clipped to the layer's columns.
    void Apply(const Stamping& s, std::int64_t top, std::int64_t bottom)
    {
        const Stamp<Layout>& stamp = *stamps_[s.stamp];
        const std::int64_t first = std::max<std::int64_t>(s.begin, top);
        const std::int64_t last = std::min<std::int64_t>(s.end, bottom);
        for (std::int64_t row = first; row < last; ++row) {
            const std::size_t r = std::size_t(row - s.y);
            auto* line = reinterpret_cast<typename Layout::Type*>(bits_ + stride_ * std::size_t(row));
            for (int k = stamp.rowRuns[r]; k < stamp.rowRuns[r + 1]; ++k) {
                const Run& run = stamp.runs[std::size_t(k)];
                const std::int64_t start = std::int64_t(s.x) + run.from;
                const std::int64_t from = std::max<std::int64_t>(start, 0);
                const std::int64_t to = std::min<std::int64_t>(start + run.count, width_);
                if (from >= to)
                    continue;
                if (stamp.shade)
                    darken_(line + from, int(to - from));
                else
                    std::memcpy(line + from, stamp.pixels.data() + run.pixels + (from - start),
                        std::size_t(to - from) * sizeof(typename Layout::Type));
            }
        }
    }

    std::uint8_t* bits_;
    std::size_t stride_;
    std::int64_t width_;
    std::int64_t height_;
    LayerBase base_;
    const typename Layout::Darkening& darken_;
    std::vector<std::unique_ptr<Stamp<Layout>>> stamps_;
    std::vector<Stamping> stampings_;
};

constexpr std::uint32_t kNone = ~std::uint32_t(0); // no picture prepared

template <typename Layout>
void GatherTrees(LayerDrawing<Layout>& drawing, const MapClass& map, const AppSettings& settings,
    const TreePlacementSources& sources)
{
    const bool drawImages = (settings.gSpriteShadowStyle & 1) == 1;
    const bool drawShadows = (settings.gSpriteShadowStyle & 2) == 2;

    // Each picture prepared when a tree first needs it.
    struct Prepared {
        std::uint32_t image = kNone;
        std::uint32_t shadow = kNone;
    };
    std::vector<Prepared> prepared(std::size_t(sources.spriteCount));
    std::uint32_t treeImage = kNone;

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
                if (treeImage == kNone)
                    treeImage = drawing.Keep(PrepareImage<Layout>(settings.gTreeImageActualPict));
                drawing.Add(treeImage, stamp.x, stamp.y);
                continue;
            }
            Prepared& sprite = prepared[std::size_t(stamp.spriteIndex)];
            if (drawShadows && !stamp.sprite->Shadow.isNull()) {
                if (sprite.shadow == kNone)
                    sprite.shadow = drawing.Keep(PrepareMask<Layout>(stamp.sprite->Shadow));
                drawing.Add(sprite.shadow, stamp.x, stamp.y);
            }
            if (drawImages && !stamp.sprite->Image.isNull()) {
                if (sprite.image == kNone)
                    sprite.image = drawing.Keep(PrepareImage<Layout>(stamp.sprite->Image));
                drawing.Add(sprite.image, stamp.x, stamp.y);
            }
        }
    }
}

template <typename Layout>
void DrawLayer(QImage& layer, LayerBase base, const MapClass* map, const AppSettings& settings,
    const TerrainElementListClass* table, std::span<const VHSpriteClass> sprites)
{
    const double factor = 1.0 - std::clamp(settings.gSpriteShadowCover, 0, 100) / 100.0;
    const typename Layout::Darkening darken(Layout::Shade(factor));
    LayerDrawing<Layout> drawing(layer, base, darken);
    if (map && table)
        GatherTrees<Layout>(drawing, *map, settings, TreePlacementSources::From(settings, table, sprites));
    drawing.Draw();
}

// What a copy of the background carries over besides its pixels.
void TakeMetadata(QImage& layer, const QImage& background)
{
    layer.setDotsPerMeterX(background.dotsPerMeterX());
    layer.setDotsPerMeterY(background.dotsPerMeterY());
    layer.setDevicePixelRatio(background.devicePixelRatio());
    layer.setOffset(background.offset());
    layer.setColorSpace(background.colorSpace());
    for (const QString& key : background.textKeys())
        layer.setText(key, background.text(key));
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
    // Hundreds of megabytes on the largest maps, written whole: large pages spare most of the system's page
    // handling. The base goes in row by row as the drawing reaches it (see LayerRows).
    QImage layer;
    QImage whiteRow;
    LayerBase base;
    if (white || ownLayout) {
        layer = NewLargePicture(background.width(), background.height(), working);
        if (layer.isNull())
            return {};
        base.rowBytes = std::size_t(layer.bytesPerLine());
        if (white) {
            whiteRow = QImage(background.width(), 1, working);
            if (whiteRow.isNull())
                return {};
            whiteRow.fill(Qt::white);
            base.rows = whiteRow.constBits();
        }
        else {
            TakeMetadata(layer, background);
            base.rows = background.constBits();
            base.stride = std::size_t(background.bytesPerLine());
            base.rowBytes = std::min(base.rowBytes, base.stride);
        }
    }
    else {
        layer = background.convertToFormat(working);
        if (layer.isNull())
            return {};
    }
    if (working == QImage::Format_RGB555)
        DrawLayer<Pixel555>(layer, base, map, settings, table, sprites);
    else if (working == QImage::Format_RGB888)
        DrawLayer<Pixel888>(layer, base, map, settings, table, sprites);
    else
        DrawLayer<Pixel32>(layer, base, map, settings, table, sprites);
    return ownLayout ? layer : layer.convertToFormat(format);
}
