// The tree images layer of a 600 x 400-tile map at scale 5 (24,000 x 16,000 pixels, 16-bit), wood on a
// sixth of the elements, three 40 x 40 sprites with shadows, style 3; beside it the floor: a plain copy of
// the background, each shadow's pixels darkened and a copy of each sprite's pixels at the places the layer
// gives its trees. The minefield layer
// of a 1,024-pixel-wide overview of the same map, which the overview window remakes at every repaint.
// Each reports the peak resident memory of the process so far.

#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/freshmemory.h"
#include "bench/support/largestmap.h"
#include "bench/support/peakmemory.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "model/vhspriteclass.h"
#include "operations/treeimages/minefieldlayer.h"
#include "operations/treeimages/treeimageslayer.h"
#include "operations/treeimages/treeplacement.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>


#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGrass = 1;
constexpr int kFirstTree = 10;
constexpr int kMine = 20;

struct Wood {
    AppSettings settings;
    MapClass map;
    TerrainElementListClass table;
    std::vector<VHSpriteClass> sprites;
    QImage background;
    // The floor's pictures: the sprites and their shadows ready for QPainter (see-through where not drawn).
    std::vector<QImage> paintImages;
    std::vector<QImage> paintShadows;

    Wood()
    {
        settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("bench"));
        settings.gSpriteShadowStyle = 3;
        settings.gSpriteShadowCover = 50;
        settings.gSpriteOffsetCorrX = 5;
        settings.gSpriteOffsetCorrY = 5;
        MapInitSettings init;
        init.defaultTerrainElement = kGrass;
        map = std::move(*NewLargestMap({ .init = WithoutSizeLimits(init) }));
        for (int number : { kGrass, kFirstTree, kFirstTree + 1, kFirstTree + 2, kMine }) {
            TerrainElementClass entry;
            entry.ClassNumber = number;
            entry.IsTree = number >= kFirstTree && number < kMine;
            entry.IsExplosive = number == kMine;
            entry.TerrainSpriteIdx = entry.IsTree ? number - kFirstTree : -1;
            table.AppendRegular(entry);
        }
        int element = 0;
        for (ElevationTileClass& tile : map.MapData.Data) {
            for (std::int32_t& terrain : tile.TerrainElements) {
                if (element % 6 == 0)
                    terrain = kFirstTree + (element / 6) % 3;
                ++element;
            }
            if (element % 800 == 0)
                tile.TerrainElements[5] = kMine;
        }
        background = QImage(map.MapPixelWidth(), map.MapPixelHeight(), QImage::Format_RGB555);
        for (int y = 0; y < background.height(); ++y)
            std::memset(background.scanLine(y), 0x40 + (y % 64), std::size_t(background.bytesPerLine()));

        // Three round crowns with a shadow falling to the lower right.
        for (int s = 0; s < 3; ++s) {
            QImage image(40, 40, QImage::Format_RGB32);
            image.fill(Qt::white);
            QImage shadow(40, 40, QImage::Format_RGB32);
            shadow.fill(Qt::white);
            QPainter paint(&image);
            paint.setPen(Qt::NoPen);
            paint.setBrush(QColor(30 + 20 * s, 110, 40));
            paint.drawEllipse(4, 4, 26 - 2 * s, 26 - 2 * s);
            paint.end();
            QPainter cast(&shadow);
            cast.setPen(Qt::NoPen);
            cast.setBrush(Qt::black);
            cast.drawEllipse(12, 12, 26, 26);
            cast.end();
            VHSpriteClass sprite;
            sprite.SetSprite(17, 17, image, shadow);
            sprites.push_back(sprite);

            QImage see(40, 40, QImage::Format_ARGB32_Premultiplied);
            QImage dark(40, 40, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    const QRgb colour = image.pixel(x, y);
                    see.setPixel(x, y, (colour & 0xFFFFFF) == 0xFFFFFF ? 0u : colour);
                    dark.setPixel(x, y, (shadow.pixel(x, y) & 0xFFFFFF) == 0 ? qRgba(0, 0, 0, 128) : 0u);
                }
            paintImages.push_back(see);
            paintShadows.push_back(dark);
        }
        settings.gSpriteCount = int(sprites.size());
    }
};

Wood& TheWood()
{
    static Wood wood;
    return wood;
}

// A picture's drawn (not see-through) pixels: the runs [from, from + count) of each row, the runs of row
// r from firstOfRow[r] to firstOfRow[r + 1].
struct DrawnRuns {
    struct Run {
        int from;
        int count;
    };
    std::vector<Run> runs;
    std::vector<std::size_t> firstOfRow;
};

DrawnRuns RunsOf(const QImage& picture)
{
    DrawnRuns drawn;
    for (int y = 0; y < picture.height(); ++y) {
        drawn.firstOfRow.push_back(drawn.runs.size());
        for (int x = 0; x < picture.width();) {
            if (qAlpha(picture.pixel(x, y)) == 0) {
                ++x;
                continue;
            }
            DrawnRuns::Run run { x, 0 };
            for (; x < picture.width() && qAlpha(picture.pixel(x, y)) != 0; ++x)
                ++run.count;
            drawn.runs.push_back(run);
        }
    }
    drawn.firstOfRow.push_back(drawn.runs.size());
    return drawn;
}

// Where the 16-bit layer `got` first differs from `want` by more than one step of a 5-bit channel, as the
// error a round reports; empty when no pixel does. The floor halves each channel under a shadow, where the
// layer darkens each 8-bit channel by the shadow's cover and rounds: the two may differ by one step there.
std::string FirstPixelDifference(const QImage& got, const QImage& want)
{
    if (got.size() != want.size() || got.format() != want.format() || want.depth() != 16)
        return "the layer is " + std::to_string(got.width()) + " x " + std::to_string(got.height()) + " in format "
            + std::to_string(int(got.format()));
    const auto apart = [](std::uint16_t a, std::uint16_t b, int shift) {
        return std::abs(((a >> shift) & 31) - ((b >> shift) & 31)) > 1;
    };
    for (int y = 0; y < want.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint16_t*>(got.constScanLine(y));
        const auto* wanted = reinterpret_cast<const std::uint16_t*>(want.constScanLine(y));
        if (std::memcmp(row, wanted, std::size_t(want.width()) * 2) == 0)
            continue;
        for (int x = 0; x < want.width(); ++x)
            if (apart(row[x], wanted[x], 0) || apart(row[x], wanted[x], 5) || apart(row[x], wanted[x], 10))
                return "pixel " + std::to_string(x) + ", " + std::to_string(y) + " of the layer is "
                    + std::to_string(row[x]) + " where " + std::to_string(wanted[x]) + " belongs";
    }
    return {};
}

// The floor: every terrain value read once, the background copied into fresh memory; at the place the layer
// gives each tree (worked out before the timed part), the pixels under its shadow read and written darker
// once (each 5-bit channel halved) and then its sprite's drawn pixels (in the background's format) copied.
// As the layer must, it works a band of rows at a time, the band copied right before its trees, so that
// they find it in the cache.
double CopyAndStampSprites(const Wood& wood, const std::vector<QImage>& stamps, const std::vector<DrawnRuns>& images,
    const std::vector<DrawnRuns>& shadows, QImage* made = nullptr)
{
    const TreePlacementSources sources = TreePlacementSources::From(wood.settings, &wood.table, wood.sprites);
    const QImage& background = wood.background;
    const std::size_t stride = std::size_t(background.bytesPerLine());
    const std::int64_t width = background.width();
    const std::int64_t height = background.height();
    const MapClass& map = wood.map;
    const int tileSide = map.GetMapWidthOfTile();
    const int tiles = int(map.MapData.Data.size());
    constexpr int kSide = 40; // of every sprite
    // The trees by the band of their first row.
    const std::int64_t bandRows = std::max<std::int64_t>(1, std::int64_t(512 * 1024 / stride));
    const std::int64_t bands = (height + bandRows - 1) / bandRows;
    struct Place {
        std::int64_t x, y;
        int sprite;
    };
    std::vector<std::vector<Place>> byBand { std::size_t(bands) };
    for (int tile = 0; tile < tiles; ++tile) {
        const std::int64_t left = std::int64_t(tile % map.MapXTiles) * tileSide;
        const std::int64_t top = std::int64_t(tile / map.MapXTiles) * tileSide;
        for (int j = 0; j < 16; ++j) {
            const TreeStamp stamp = PlaceTree(sources, map.MapData.Data[std::size_t(tile)].TerrainElements[std::size_t(j)],
                left + (j % 4) * map.MapWidthOfElement, top + (j / 4) * map.MapHeightOfElement);
            if (stamp.kind != TreeStamp::Kind::Sprite || stamp.y + kSide <= 0 || stamp.y >= height
                || stamp.x + kSide <= 0 || stamp.x >= width)
                continue;
            byBand[std::size_t(std::max<std::int64_t>(stamp.y, 0) / bandRows)].push_back(
                { stamp.x, stamp.y, stamp.spriteIndex });
        }
    }
    return Seconds([&] {
        std::int64_t terrains = 0;
        for (const ElevationTileClass& tile : map.MapData.Data)
            for (const std::int32_t terrain : tile.TerrainElements)
                terrains += terrain;
        benchmark::DoNotOptimize(terrains);
        QImage layer = FreshPicture(background.width(), background.height(), background.format());
        std::uint8_t* to = layer.bits();
        const std::uint8_t* from = background.constBits();
        const std::int64_t reach = (kSide + bandRows - 1) / bandRows;
        for (std::int64_t band = 0; band < bands; ++band) {
            const std::int64_t top = band * bandRows;
            const std::int64_t bottom = std::min(top + bandRows, height);
            for (std::int64_t y = top; y < bottom; ++y)
                std::memcpy(to + stride * std::size_t(y), from + stride * std::size_t(y), stride);
            for (std::int64_t b = std::max<std::int64_t>(0, band - reach); b <= band; ++b)
                for (const Place& place : byBand[std::size_t(b)]) {
                    const DrawnRuns& shadow = shadows[std::size_t(place.sprite)];
                    const DrawnRuns& image = images[std::size_t(place.sprite)];
                    const QImage& sprite = stamps[std::size_t(place.sprite)];
                    for (std::int64_t y = std::max(place.y, top); y < std::min(place.y + kSide, bottom); ++y) {
                        const std::size_t r = std::size_t(y - place.y);
                        auto* row = reinterpret_cast<std::uint16_t*>(to + stride * std::size_t(y));
                        for (std::size_t k = shadow.firstOfRow[r]; k < shadow.firstOfRow[r + 1]; ++k) {
                            const std::int64_t x0 = std::max<std::int64_t>(place.x + shadow.runs[k].from, 0);
                            const std::int64_t x1
                                = std::min<std::int64_t>(place.x + shadow.runs[k].from + shadow.runs[k].count, width);
                            for (std::int64_t x = x0; x < x1; ++x)
                                row[x] = std::uint16_t((row[x] >> 1) & 0x3DEF);
                        }
                        const auto* pixels = reinterpret_cast<const std::uint16_t*>(sprite.constScanLine(int(r)));
                        for (std::size_t k = image.firstOfRow[r]; k < image.firstOfRow[r + 1]; ++k) {
                            const std::int64_t x0 = std::max<std::int64_t>(place.x + image.runs[k].from, 0);
                            const std::int64_t x1
                                = std::min<std::int64_t>(place.x + image.runs[k].from + image.runs[k].count, width);
                            if (x0 < x1)
                                std::memcpy(row + x0, pixels + (x0 - place.x), std::size_t(x1 - x0) * 2);
                        }
                    }
                }
        }
        benchmark::DoNotOptimize(layer.constBits());
        if (made)
            *made = layer;
    });
}

void TreeImagesLayer(benchmark::State& state)
{
    Wood& wood = TheWood();
    std::vector<QImage> stamps;
    for (const QImage& image : wood.paintImages)
        stamps.push_back(image.convertToFormat(wood.background.format()));
    std::vector<DrawnRuns> images, shadows;
    for (const QImage& image : wood.paintImages)
        images.push_back(RunsOf(image));
    for (const QImage& shadow : wood.paintShadows)
        shadows.push_back(RunsOf(shadow));
    // Each side takes memory freed just now (see WarmMemory), as much as the layer asks for.
    const std::size_t held = std::size_t(wood.background.sizeInBytes());
    // What the layer must hold: the floor's picture, made plainly from the background, the places of the trees
    // and the sprites' and shadows' drawn pixels.
    QImage expected;
    CopyAndStampSprites(wood, stamps, images, shadows, &expected);
    const auto make = [&] {
        QImage layer;
        WarmMemory(held);
        const double seconds = Seconds([&] {
            layer = CreateTreeImagesLayerFromBackground(
                wood.background, false, &wood.map, wood.settings, &wood.table, wood.sprites);
        });
        const std::string difference = FirstPixelDifference(layer, expected);
        if (!difference.empty())
            state.SkipWithError(difference.c_str());
        return seconds;
    };
    BesideFloor(state, make, [&] {
        WarmMemory(held);
        return CopyAndStampSprites(wood, stamps, images, shadows);
    });
    state.counters["peak_MB"] = ProcessPeakMB();
    state.SetLabel("2x");
}

// The floor of the minefield layer: every terrain value read and a plain fill of a picture of its size.
double ReadTerrainsFillLayer(const Wood& wood, int height)
{
    return Seconds([&] {
        std::int64_t sum = 0;
        for (const ElevationTileClass& tile : wood.map.MapData.Data)
            for (std::int32_t terrain : tile.TerrainElements)
                sum += terrain;
        QImage layer(1024, height, QImage::Format_ARGB32_Premultiplied);
        layer.fill(uint(sum) & 0);
        benchmark::DoNotOptimize(layer.constBits());
    });
}

// The minefield layer as it must be, worked out plainly from the tiles: on a see-through picture, a disc of
// `diameter` in the mark's colour in the square around the middle of each tile that holds a mine, the middle
// scaled to the picture. Null when the map holds no mine.
QImage MinefieldOfTheMap(const Wood& wood, int height, int diameter = 10)
{
    const MapClass& map = wood.map;
    const int side = map.GetMapWidthOfTile();
    QImage expected(1024, height, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    int mines = 0;
    for (int t = 0; t < int(map.MapData.Data.size()); ++t) {
        const auto& terrain = map.MapData.Data[std::size_t(t)].TerrainElements;
        if (std::find(terrain.begin(), terrain.end(), kMine) == terrain.end())
            continue;
        ++mines;
        const int x = int(double((t % map.MapXTiles) * side + side / 2) * 1024 / map.MapPixelWidth());
        const int y = int(double((t / map.MapXTiles) * side + side / 2) * height / map.MapPixelHeight());
        painter.drawEllipse(x - diameter / 2, y - diameter / 2, diameter, diameter);
    }
    painter.end();
    return mines > 0 ? expected : QImage();
}

void MinefieldLayer1024(benchmark::State& state)
{
    Wood& wood = TheWood();
    const int height = 1024 * wood.map.MapPixelHeight() / wood.map.MapPixelWidth();
    const QImage expected = MinefieldOfTheMap(wood, height);
    if (expected.isNull()) {
        state.SkipWithError("the map holds no mine");
        return;
    }
    const auto make = [&] {
        QImage layer;
        const double seconds = Seconds(
            [&] { layer = CreateMinefieldLayer(&wood.map, &wood.table, 1024, height, 10, qRgb(255, 0, 0)); });
        if (layer.size() != expected.size() || layer.convertToFormat(expected.format()) != expected)
            state.SkipWithError("the layer does not show the map's mines");
        return seconds;
    };
    BesideFloor(state, make, [&] { return ReadTerrainsFillLayer(wood, height); });
    state.counters["peak_MB"] = ProcessPeakMB();
    state.SetLabel("16 ms");
}
[[maybe_unused]] const bool kRegistered = [] {
    Case("make the tree images layer", TreeImagesLayer);
    Case("make the minefield layer, 1024 pixels wide", MinefieldLayer1024);
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
