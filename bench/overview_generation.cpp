// The commands that remake a large map's pictures, each beside a plain pass over the same pixels in the same
// run (the floor): generating the OVM and the MMM from the background of a 600 x 400-tile map, plain and at
// each quality, and with the undamaged girders; expanding the map by one deployment tile a side (and back);
// setting scale 8 with the background and roofs from scale 5 on 300 x 200 tiles, where the resampling
// threads show their gain; and clipping the roofs that hang over the border. Scale 8 is 38,400 x 25,600
// pixels at 24 bits (about a billion pixels, 3 GB), scale 5 24,000 x 16,000 at 16 bits. The scale-8 cases
// and the larger scale change run only with Q7V_BENCH_LARGE=1 in the environment, so that nobody starts a
// case of several gigabytes by accident.
//
// Memory: peak_MB is the process's peak resident size, extra_MB that peak less the resident size before the
// first timed run, i.e. what the benchmark's work added on top of its scene (see ProcessPeak).

#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/freshmemory.h"
#include "bench/support/largestmap.h"
#include "bench/support/peakmemory.h"
#include "bench/support/plainboxmean.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/mapexpand.h"
#include "operations/overview/overviewpictures.h"
#include "platform/largepages.h"
#include "platform/processor.h"
#include "platform/userdialogs.h"

#include <QApplication>
#include <QDir>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

bool LargeCasesWanted()
{
    const char* wanted = std::getenv("Q7V_BENCH_LARGE");
    return wanted && std::strcmp(wanted, "1") == 0;
}

struct ScaleScene {
    int scale;
    QImage background;
    MapClass map;
    QSize overview;
    QSize minimap;
};

ScaleScene& SceneOf(int scale)
{
    static std::unique_ptr<ScaleScene> scenes[2];
    std::unique_ptr<ScaleScene>& scene = scenes[scale == 8 ? 1 : 0];
    if (!scene) {
        // Only one scene lives at a time: the two backgrounds together would not fit beside the work.
        scenes[0].reset();
        scenes[1].reset();
        scene = std::make_unique<ScaleScene>();
        scene->scale = scale;
        scene->map = std::move(*NewLargestMap({ .type = scale == 8 ? kMapTypeGnab : kMapTypeVH3, .scale = scale }));
        const int width = scene->map.MapPixelWidth();
        const int height = scene->map.MapPixelHeight();
        scene->background = QImage(width, height, scale == 8 ? QImage::Format_RGB888 : QImage::Format_RGB555);
        const qsizetype rowBytes = scene->background.bytesPerLine();
        for (int y = 0; y < height; ++y) {
            uchar* row = scene->background.scanLine(y);
            for (qsizetype i = 0; i < rowBytes; ++i)
                row[i] = uchar((i * 7 + y * 3) & 0x7F);
        }
        scene->map.MapOVMSizeCalculation({});
        scene->map.MapMMMSizeCalculation({});
        scene->overview = QSize(scene->map.MapOVMWidth, scene->map.MapOVMHeight);
        scene->minimap = QSize(scene->map.MapMMMWidth, scene->map.MapMMMHeight);
        // Two girders of 400 x 200 pixels.
        scene->map.GirderCount = 2;
        for (int k = 0; k < 2; ++k) {
            BridgeCoordinatesClass& girder = scene->map.Girder[std::size_t(2 * k + 1)];
            girder.Left = 1000 + 5000 * k;
            girder.Top = 1000;
            girder.Width = 400;
            girder.Height = 200;
            girder.ImageBridge = QImage(400, 200, QImage::Format_RGB32);
            girder.ImageBridge.fill(qRgb(90, 60, 30));
        }
    }
    return *scene;
}

// The threads of a floor's pass over a picture of `pixels`, as many as the drawings take for such a picture:
// one for every 4 Mi pixels, up to 8, and no more than the processors the process may run on.
int FloorThreadsFor(std::int64_t pixels)
{
    static const int usable = UsableProcessors();
    return int(std::clamp<std::int64_t>(pixels / (std::int64_t(4) << 20), 1, std::min(usable, 8)));
}

// `band(top, bottom)` over the rows `first` to `end` - 1 of a picture of `pixels`, cut into as many bands as
// FloorThreadsFor gives, each band on a plain thread of its own but the first.
template <typename Band> void InBandsOf(int first, int end, std::int64_t pixels, Band&& band)
{
    const int rows = end - first;
    const int threads = std::clamp(FloorThreadsFor(pixels), 1, std::max(rows, 1));
    const auto top = [&](int k) { return first + int(std::int64_t(rows) * k / threads); };
    std::vector<std::thread> workers;
    for (int k = 1; k < threads; ++k)
        workers.emplace_back([&, k] { band(top(k), top(k + 1)); });
    band(top(0), top(1));
    for (std::thread& worker : workers)
        worker.join();
}

// The part of a picture a pass reads: rows `top` to `bottom` - 1, from byte `from` on `bytes` of each.
struct PicturePart {
    int top = 0, bottom = 0;
    std::size_t from = 0, bytes = 0;
};

PicturePart WholeOf(const QImage& picture)
{
    return { 0, picture.height(), 0, std::size_t(picture.bytesPerLine()) };
}

// How a pass takes the rows of its band: one after another, as enlarging does, or side by side, as reducing
// does (see SumOfRowsSideBySide).
enum class RowOrder { OneAfterAnother, SideBySide };

// One pass over every byte of the part of the picture, in bands of its rows (see InBandsOf).
std::uint64_t SumOfRowsInBands(const QImage& picture, const PicturePart& part, RowOrder order)
{
    std::atomic<std::uint64_t> total { 0 };
    const std::int64_t pixels = std::int64_t(part.bytes) * (part.bottom - part.top) * 8 / std::max(picture.depth(), 8);
    InBandsOf(part.top, part.bottom, pixels, [&](int top, int bottom) {
        total += order == RowOrder::SideBySide ? SumOfRowsSideBySide(picture, top, bottom, part.from, part.bytes)
                                               : SumOfRows(picture, top, bottom, part.from, part.bytes);
    });
    return total;
}

// Every byte of the picture's rows written with `value`, in bands of its rows (see InBandsOf): the drawings
// write their new pictures so.
void WriteInBands(QImage& picture, int value)
{
    const std::size_t stride = std::size_t(picture.bytesPerLine());
    std::uint8_t* to = picture.bits();
    InBandsOf(0, picture.height(), std::int64_t(picture.width()) * picture.height(), [&](int top, int bottom) {
        std::memset(to + stride * std::size_t(top), value, stride * std::size_t(bottom - top));
    });
    benchmark::DoNotOptimize(picture.constBits());
}

// The source pixels [first, end) along a side of `sourceLength` whose centres fall inside a side of
// `length`, the source scaled by `scale` and its centre put at (length div 2), as the drawings place it.
std::pair<int, int> CentresInside(int sourceLength, int length, double scale)
{
    const double offset = (length / 2) - sourceLength * scale / 2.0;
    int first = sourceLength, end = 0;
    for (int i = 0; i < sourceLength; ++i) {
        const double at = std::floor(offset + (i + 0.5) * scale);
        if (at >= 0 && at < length) {
            first = std::min(first, i);
            end = i + 1;
        }
    }
    return { first, std::max(first, end) };
}

// The part of the background a scaled drawing into `size` reads: the pixels whose centres fall inside it,
// the background scaled by one factor (that of the widths for a picture wider than tall, else that of the
// heights) and centred.
PicturePart DrawnPartOf(const QImage& background, QSize size)
{
    const double scale = size.height() < size.width() ? double(size.width()) / background.width()
                                                      : double(size.height()) / background.height();
    const auto [left, right] = CentresInside(background.width(), size.width(), scale);
    const auto [top, bottom] = CentresInside(background.height(), size.height(), scale);
    const std::size_t bytes = std::size_t(background.depth() / 8);
    return { top, bottom, std::size_t(left) * bytes, std::size_t(right - left) * bytes };
}

// The floor of a scaled drawing from the background: one pass over every byte of the background it reads,
// eight rows side by side as the reduction reads them, and the new picture written once, both in bands on
// as many plain threads as the drawing takes.
double ReadTheBackgroundWriteAPicture(const QImage& background, QSize size)
{
    const PicturePart part = DrawnPartOf(background, size);
    return Seconds([&] {
        const std::uint64_t sum = SumOfRowsInBands(background, part, RowOrder::SideBySide);
        QImage written = FreshPicture(size.width(), size.height(), QImage::Format_RGB32);
        WriteInBands(written, int(sum & 0xFF));
    });
}

// ---- the pictures worked out plainly, a pixel at a time through QImage::pixel, for some rows

// The undamaged girders of a map as the source's rows hold them once drawn over: each picture in the
// source's format.
struct PlainGirder {
    QRect rect;
    QImage picture;
};

std::vector<PlainGirder> GirdersIn(const QImage& source, const MapClass* map)
{
    std::vector<PlainGirder> girders;
    for (int k = 0; map && k < map->GirderCount; ++k) {
        const BridgeCoordinatesClass& girder = map->Girder[std::size_t(2 * k + 1)];
        girders.push_back({ QRect(girder.Left, girder.Top, girder.Width, girder.Height),
            girder.ImageBridge.convertToFormat(source.format()) });
    }
    return girders;
}

// The source's colour at (x, y), with the girders (each a picture of its rectangle's size) over it.
QRgb SourceColour(const QImage& source, const std::vector<PlainGirder>& girders, int x, int y)
{
    for (const PlainGirder& girder : girders)
        if (girder.rect.contains(x, y))
            return girder.picture.pixel(x - girder.rect.left(), y - girder.rect.top());
    return source.pixel(x, y);
}

// The rows of a picture of `height` compared with the plain pixels: every 37th, and those given.
std::vector<int> SampledRows(int height, std::vector<int> also = {})
{
    for (int y = 0; y < height; y += 37)
        also.push_back(y);
    std::erase_if(also, [height](int y) { return y < 0 || y >= height; });
    std::sort(also.begin(), also.end());
    also.erase(std::unique(also.begin(), also.end()), also.end());
    return also;
}

struct PlainRows {
    std::vector<int> rows;
    std::vector<std::vector<QRgb>> pixels;

    // The first pixel of `picture` that differs, as a message; empty when none does.
    std::string FirstDifference(const QImage& picture) const
    {
        for (std::size_t k = 0; k < rows.size(); ++k)
            for (int x = 0; x < picture.width(); ++x)
                if ((picture.pixel(x, rows[k]) & 0xFFFFFFu) != (pixels[k][std::size_t(x)] & 0xFFFFFFu))
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(rows[k])
                        + ") is not the one worked out plainly";
        return {};
    }
};

// The scaled drawing's rows: each destination pixel the rounded mean of the source pixels whose centres
// fall in it, the source scaled by one factor and centred; white where none falls.
PlainRows PlainScaledDrawing(const QImage& source, const MapClass* girders, QSize size, std::vector<int> rows)
{
    const double scale = size.height() < size.width() ? double(size.width()) / source.width()
                                                      : double(size.height()) / source.height();
    const auto cellOf = [scale](int i, int sourceLength, int length) {
        const double at = std::floor((length / 2) - sourceLength * scale / 2.0 + (i + 0.5) * scale);
        return at >= 0 && at < length ? int(at) : -1;
    };
    const std::vector<PlainGirder> over = GirdersIn(source, girders);
    PlainRows plain { std::move(rows), {} };
    for (const int y : plain.rows) {
        std::vector<std::array<std::uint64_t, 4>> sums(std::size_t(size.width()));
        for (int v = 0; v < source.height(); ++v) {
            if (cellOf(v, source.height(), size.height()) != y)
                continue;
            for (int u = 0; u < source.width(); ++u) {
                const int x = cellOf(u, source.width(), size.width());
                if (x < 0)
                    continue;
                const QRgb colour = SourceColour(source, over, u, v);
                auto& sum = sums[std::size_t(x)];
                sum[0] += std::uint64_t(qRed(colour));
                sum[1] += std::uint64_t(qGreen(colour));
                sum[2] += std::uint64_t(qBlue(colour));
                ++sum[3];
            }
        }
        std::vector<QRgb> line;
        for (const auto& sum : sums) {
            const std::uint64_t n = sum[3];
            line.push_back(n == 0 ? qRgb(255, 255, 255)
                                  : qRgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n)));
        }
        plain.pixels.push_back(std::move(line));
    }
    return plain;
}

// The box mean's rows: each destination pixel the truncated mean of the source pixels within q of its
// place in the basis, the box clipped at the source's edges.
PlainRows PlainBoxMean(const QImage& source, QSize size, QSize basis, int q, std::vector<int> rows)
{
    PlainRows plain { std::move(rows), {} };
    for (const int y : plain.rows) {
        const int sy = int(std::int64_t(y) * basis.height() / size.height());
        std::vector<QRgb> line;
        for (int x = 0; x < size.width(); ++x) {
            const int sx = int(std::int64_t(x) * basis.width() / size.width());
            line.push_back(PlainBoxMeanPixel(source, sx, sy, q));
        }
        plain.pixels.push_back(std::move(line));
    }
    return plain;
}

// A checksum of every pixel of a picture, to tell one drawing from another without holding a copy.
std::uint64_t Checksum(const QImage& picture)
{
    std::uint64_t sum = 0x9E3779B97F4A7C15ull;
    const std::size_t bytes = std::size_t(picture.width()) * std::size_t(picture.depth() / 8);
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* row = picture.constScanLine(y);
        std::size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, row + i, 8);
            sum = (sum ^ word) * 0x100000001B3ull + (sum >> 29);
        }
        for (; i < bytes; ++i)
            sum = (sum ^ row[i]) * 0x100000001B3ull;
    }
    return sum;
}

// Checks a drawing against its plain rows and against the first drawing's checksum (kept in `first`),
// untimed.
void CheckDrawing(
    benchmark::State& run, const QImage& picture, QSize size, const PlainRows& plain, std::optional<std::uint64_t>& first)
{
    if (picture.size() != size) {
        run.SkipWithError("the drawing made no picture of its size");
        return;
    }
    if (const std::string difference = plain.FirstDifference(picture); !difference.empty())
        run.SkipWithError(difference.c_str());
    const std::uint64_t sum = Checksum(picture);
    if (!first)
        first = sum;
    else if (sum != *first)
        run.SkipWithError("a drawing differs from the first one");
}

// A scaled drawing of the background into a picture of `size` as the command makes it, checked (see
// CheckDrawing).
double DrawScaled(benchmark::State& run, const QImage& background, QSize size, const PlainRows& plain,
    std::optional<std::uint64_t>& first)
{
    QImage picture;
    const double seconds = Seconds([&] { picture = ScaledDrawing(background, size, QImage::Format_RGB32); });
    CheckDrawing(run, picture, size, plain, first);
    return seconds;
}

// File > Generate > OVM from BGM at quality 0, a scaled drawing.
void BM_GenerateOVMFromBGM(benchmark::State& run)
{
    ScaleScene& scene = SceneOf(int(run.range(0)));
    const PlainRows plain
        = PlainScaledDrawing(scene.background, nullptr, scene.overview, SampledRows(scene.overview.height()));
    std::optional<std::uint64_t> first;
    const ProcessPeak memory;
    BesideFloor(
        run, [&] { return DrawScaled(run, scene.background, scene.overview, plain, first); },
        [&] { return ReadTheBackgroundWriteAPicture(scene.background, scene.overview); });
    memory.Report(run);
    run.SetLabel("2x");
}

// File > Generate > MMM from BGM, always a scaled drawing.
void BM_GenerateMMMFromBGM(benchmark::State& run)
{
    ScaleScene& scene = SceneOf(int(run.range(0)));
    const PlainRows plain
        = PlainScaledDrawing(scene.background, nullptr, scene.minimap, SampledRows(scene.minimap.height()));
    std::optional<std::uint64_t> first;
    const ProcessPeak memory;
    BesideFloor(
        run, [&] { return DrawScaled(run, scene.background, scene.minimap, plain, first); },
        [&] { return ReadTheBackgroundWriteAPicture(scene.background, scene.minimap); });
    memory.Report(run);
    run.SetLabel("2x");
}

// An editor holding a copy of the scene's map and the scene's background (shared, not copied).
struct SceneEditor {
    ScriptedDialogs dialogs;
    AppSettings settings;
    MenuBar1 menus;
    std::unique_ptr<WindowEditor> editor;

    explicit SceneEditor(const ScaleScene& scene)
    {
        dialogs.defaultAnswer = true;
        settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("bench"));
        settings.gIgnoreMapSizeLimits = true;
        editor = std::make_unique<WindowEditor>(settings, menus, EditorServices {});
        editor->state.thisWindowMap = std::make_unique<MapClass>(scene.map);
        editor->state.thisWindowLayer[0] = scene.background;
    }
};

// File > Generate > "OVM from BGM and Girder undamaged" as the editor runs it. The floor reads the girders'
// pictures besides the background.
void BM_GenerateOVMFromBGMAndGirders(benchmark::State& run)
{
    ScaleScene& scene = SceneOf(int(run.range(0)));
    SceneEditor on(scene);
    // The rows compared include those the girders cross.
    std::vector<int> girderRows;
    for (int k = 0; k < scene.map.GirderCount; ++k) {
        const BridgeCoordinatesClass& girder = scene.map.Girder[std::size_t(2 * k + 1)];
        for (const int y : { girder.Top, girder.Top + girder.Height / 2, girder.Top + girder.Height - 1 })
            girderRows.push_back(int(std::int64_t(y) * scene.overview.height() / scene.background.height()));
    }
    const PlainRows plain = PlainScaledDrawing(
        scene.background, &scene.map, scene.overview, SampledRows(scene.overview.height(), girderRows));
    std::optional<std::uint64_t> first;
    const ProcessPeak memory;
    const auto generate = [&] {
        on.editor->state.thisWindowOverviewPicture = QImage();
        const double seconds = Seconds([&] { on.editor->CreateOverviewFromBackground(false, true); });
        CheckDrawing(run, on.editor->state.thisWindowOverviewPicture, scene.overview, plain, first);
        return seconds;
    };
    const auto floor = [&] {
        double seconds = ReadTheBackgroundWriteAPicture(scene.background, scene.overview);
        for (int k = 0; k < scene.map.GirderCount; ++k)
            seconds += Seconds(
                [&] { benchmark::DoNotOptimize(SumOfRows(scene.map.Girder[std::size_t(2 * k + 1)].ImageBridge)); });
        return seconds;
    };
    BesideFloor(run, generate, floor);
    memory.Report(run);
    run.SetLabel("2x");
}

// The floor of the box mean at quality q: every pixel of every box read once, a whole pixel at a time (the
// 16-bit pixels of the scale-5 background as 16-bit words), the columns of the boxes worked out before, and
// the overview written once.
double ReadTheBoxes(const QImage& background, QSize size, QSize basis, int q)
{
    const std::int64_t w = background.width();
    const std::int64_t h = background.height();
    const std::size_t ow = std::size_t(size.width());
    std::vector<std::int64_t> from(ow), to(ow);
    for (std::size_t x = 0; x < ow; ++x) {
        const std::int64_t sx = std::int64_t(x) * basis.width() / std::int64_t(ow);
        from[x] = std::max<std::int64_t>(0, sx - q);
        to[x] = std::min<std::int64_t>(sx + q, w - 1) + 1;
    }
    return Seconds([&] {
        const int oh = size.height();
        const std::uint8_t* bits = background.constBits();
        const std::size_t stride = std::size_t(background.bytesPerLine());
        std::uint64_t sum = 0;
        for (std::int64_t y = 0; y < oh; ++y) {
            const std::int64_t sy = y * basis.height() / oh;
            const std::int64_t y1 = std::min<std::int64_t>(sy + q, h - 1);
            for (std::int64_t v = std::max<std::int64_t>(0, sy - q); v <= y1; ++v) {
                const auto* row = reinterpret_cast<const std::uint16_t*>(bits + stride * std::size_t(v));
                for (std::size_t x = 0; x < ow; ++x)
                    for (std::int64_t u = from[x]; u < to[x]; ++u)
                        sum += row[u];
            }
        }
        QImage written = FreshPicture(size.width(), size.height(), QImage::Format_RGB32);
        written.fill(uint(sum));
        benchmark::DoNotOptimize(written.constBits());
    });
}

// The OVM at quality 1 to 4, the mean of boxes of the background.
void BM_GenerateOVMFromBGMAtQuality(benchmark::State& run)
{
    ScaleScene& scene = SceneOf(5);
    if (scene.background.depth() != 16)
        run.SkipWithError("the floor reads 16-bit pixels");
    const QSize basis(scene.map.MapPixelWidth(), scene.map.MapPixelHeight());
    const int q = int(run.range(0));
    const PlainRows plain = PlainBoxMean(scene.background, scene.overview, basis, q, SampledRows(scene.overview.height()));
    std::optional<std::uint64_t> first;
    const ProcessPeak memory;
    const auto generate = [&] {
        QImage overview;
        const double seconds
            = Seconds([&] { overview = BoxMean(scene.background, scene.overview, basis, q, QImage::Format_RGB32); });
        CheckDrawing(run, overview, scene.overview, plain, first);
        return seconds;
    };
    BesideFloor(run, generate, [&] { return ReadTheBoxes(scene.background, scene.overview, basis, q); });
    memory.Report(run);
    run.SetLabel("2x");
}

// ---- expand by one deployment tile a side, and back

// The floor of expanding by `margin` pixels a side: each layer's rows copied once into a fresh picture of the
// new size, the margins written white once, and the tiles copied into a fresh array of the new size.
double CopyTheLayersAndTiles(const WindowEditor& editor, int margin, int marginTiles)
{
    return Seconds([&] {
        for (int layer = 0; layer < 4; ++layer) {
            const QImage& picture = editor.state.thisWindowLayer[std::size_t(layer)];
            QImage expanded
                = FreshPicture(picture.width() + 2 * margin, picture.height() + 2 * margin, picture.format());
            const int bytes = picture.depth() / 8;
            const std::size_t side = std::size_t(margin) * std::size_t(bytes);
            const std::size_t inside = std::size_t(picture.width()) * std::size_t(bytes);
            const std::size_t newStride = std::size_t(expanded.bytesPerLine());
            const std::size_t oldStride = std::size_t(picture.bytesPerLine());
            const int height = picture.height();
            std::uint8_t* to = expanded.bits();
            const std::uint8_t* from = picture.constBits();
            std::memset(to, 0xFF, newStride * std::size_t(margin));
            for (int y = 0; y < height; ++y) {
                std::uint8_t* row = to + newStride * std::size_t(y + margin);
                std::memset(row, 0xFF, side);
                std::memcpy(row + side, from + oldStride * std::size_t(y), inside);
                std::memset(row + side + inside, 0xFF, newStride - side - inside);
            }
            std::memset(to + newStride * std::size_t(height + margin), 0xFF, newStride * std::size_t(margin));
            benchmark::DoNotOptimize(expanded.constBits());
        }
        const MapClass& map = *editor.state.thisWindowMap;
        const std::size_t across = std::size_t(map.MapXTiles + 2 * marginTiles);
        const std::size_t down = std::size_t(map.MapYTiles + 2 * marginTiles);
        FreshBlock tiles = FreshPageAlignedBlock(across * down * sizeof(ElevationTileClass));
        auto* to = reinterpret_cast<ElevationTileClass*>(tiles.get());
        const ElevationTileClass* from = map.MapData.Data.data();
        for (int y = 0; y < map.MapYTiles; ++y)
            std::memcpy(static_cast<void*>(to + (std::size_t(y + marginTiles) * across + std::size_t(marginTiles))),
                from + std::size_t(y) * std::size_t(map.MapXTiles), std::size_t(map.MapXTiles) * sizeof(*from));
        benchmark::DoNotOptimize(tiles.get());
    });
}

// The whole command on the editor at scale 5: data, four layers, 1,000 roofs, bridges, OVM and MMM, out and
// back in turn.
void BM_ExpandShrinkMap(benchmark::State& run)
{
    ScriptedDialogs dialogs;
    dialogs.defaultAnswer = true;
    AppSettings settings;
    settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("bench"));
    settings.gIgnoreMapSizeLimits = true;
    MenuBar1 menus;
    WindowEditor editor(settings, menus, EditorServices {});
    {
        ScaleScene& scene = SceneOf(5);
        std::unique_ptr<MapClass> map = NewLargestMap();
        for (int i = 0; i < 1000; ++i) {
            RoofCoordinatesClass roof;
            roof.Left = (i % 40) * 600 + 17;
            roof.Top = (i / 40) * 640 + 23;
            roof.Width = roof.VisibleWidth = 120;
            roof.Height = 80;
            roof.ImageCount = 1;
            roof.ExteriorPic = QImage(120, 80, QImage::Format_RGB32);
            roof.ExteriorPic.fill(qRgb(i % 256, 0, 0));
            map->Roof.Append(std::move(roof));
        }
        map->RoofCount = map->Roof.Size();
        // Every tile different, so that a tile out of place shows.
        for (int i = 0; i < map->MapData.Size(); ++i)
            for (int j = 0; j < kElementsPerTile; ++j) {
                map->MapData.Data[i].TerrainElements[std::size_t(j)] = (i * 7 + j) % 40;
                map->MapData.Data[i].Elevations[std::size_t(j)] = i % 997 + j;
            }
        editor.state.thisWindowMap = std::move(map);
        // The layers in memory advised for large pages, as the readers give them.
        for (int layer = 0; layer < 4; ++layer) {
            QImage copy = NewLargePicture(scene.background.width(), scene.background.height(), scene.background.format());
            std::memcpy(copy.bits(), scene.background.constBits(), std::size_t(scene.background.sizeInBytes()));
            editor.state.thisWindowLayer[std::size_t(layer)] = std::move(copy);
        }
    }
    constexpr int kMarginElements = 12; // one deployment tile
    const int marginPixels = kMarginElements * editor.state.thisWindowMap->MapWidthOfElement;
    const QImage& background = SceneOf(5).background;
    const MapClass original = *editor.state.thisWindowMap;
    // Untimed, worked out plainly: the new size the margins give, completed to whole deployment tiles (of 12
    // elements) on the right and at the bottom; every layer the background moved by the margin, white beyond
    // it in the background layer; every tile the one it was, moved by the margin's tiles. Checked are every
    // 97th row of each layer and every old tile.
    const auto check = [&](int margin, int xTilesBefore, int yTilesBefore) -> std::string {
        const auto completed = [](int elements) { return (elements + 11) / 12 * 12; };
        const bool expanded = margin > 0;
        const int m = expanded ? marginPixels : 0, mt = expanded ? kMarginElements / 4 : 0;
        const MapClass& map = *editor.state.thisWindowMap;
        if (map.MapXTiles != completed(4 * xTilesBefore + 2 * margin) / 4
            || map.MapYTiles != completed(4 * yTilesBefore + 2 * margin) / 4)
            return "the map is not of its new size";
        for (int y = 0; y < original.MapYTiles; ++y)
            for (int x = 0; x < original.MapXTiles; ++x) {
                const ElevationTileClass& got = map.MapData.Data[std::size_t(x + mt + (y + mt) * map.MapXTiles)];
                const ElevationTileClass& wanted = original.MapData.Data[std::size_t(x + y * original.MapXTiles)];
                if (got.TerrainElements != wanted.TerrainElements || got.Elevations != wanted.Elevations)
                    return "tile (" + std::to_string(x) + ", " + std::to_string(y) + ") did not move with the map";
            }
        for (int layer = 0; layer < 4; ++layer) {
            const QImage& picture = editor.state.thisWindowLayer[std::size_t(layer)];
            if (picture.width() != 4 * map.MapXTiles * map.MapWidthOfElement
                || picture.height() != 4 * map.MapYTiles * map.MapHeightOfElement)
                return "layer " + std::to_string(layer) + " is not of its new size";
            for (int y = 0; y < picture.height(); y += 97)
                for (int x = 0; x < picture.width(); ++x) {
                    const bool inside = x >= m && x < m + background.width() && y >= m && y < m + background.height();
                    const QRgb got = picture.pixel(x, y);
                    if (inside ? got != background.pixel(x - m, y - m) : layer == 0 && (got & 0xFFFFFFu) != 0xFFFFFFu)
                        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") of layer "
                            + std::to_string(layer) + " is not the background's moved by the margin";
                }
        }
        return "";
    };
    int sign = 1;
    const ProcessPeak memory;
    const auto expand = [&] {
        const int margin = kMarginElements * sign;
        const int xTiles = editor.state.thisWindowMap->MapXTiles, yTiles = editor.state.thisWindowMap->MapYTiles;
        const double seconds = Seconds([&] {
            editor.ExpandShrinkMap(margin, margin, margin, margin, true, true, true, true, true, true, true, true, false);
        });
        if (const std::string fault = check(margin, xTiles, yTiles); !fault.empty())
            run.SkipWithError(fault.c_str());
        sign = -sign;
        return seconds;
    };
    BesideFloor(run, expand, [&] { return CopyTheLayersAndTiles(editor, marginPixels, kMarginElements / 4); });
    memory.Report(run);
    run.SetLabel("2x");
}

// ---- scale 5 to 8 with graphics

// A scale-5 background of the given tiles: the scene's own at 600 x 400, else one made for the size.
const QImage& BackgroundOf(int across, int down)
{
    if (across == 600 && down == 400)
        return SceneOf(5).background;
    static QImage made;
    if (made.width() != across * 40 || made.height() != down * 40) {
        made = QImage();
        made = QImage(across * 40, down * 40, QImage::Format_RGB555);
        const qsizetype rowBytes = made.bytesPerLine();
        for (int y = 0; y < made.height(); ++y) {
            uchar* row = made.scanLine(y);
            for (qsizetype i = 0; i < rowBytes; ++i)
                row[i] = uchar((i * 7 + y * 3) & 0x7F);
        }
    }
    return made;
}

// The floor of a scale change with the roofs: the old background read once; written once each, into fresh
// memory, what the command must make: the two new 32-bit pictures of the new size (the background and the
// interior background cut from the scaled interior composite), the exterior composite at the old size (kept
// for the exports) and the two new pictures of every roof at its new size, held as the command holds them.
// The background is read and the two new pictures written on the command's threads, as it draws them.
double ReadTheOldWriteTheNew(const QImage& background, const RoofListClass& roofs)
{
    const int width = background.width() * 8 / 5;
    const int height = background.height() * 8 / 5;
    const auto write = [](QImage& picture, int value) {
        const std::size_t stride = std::size_t(picture.bytesPerLine());
        std::uint8_t* to = picture.bits();
        for (int y = 0; y < picture.height(); ++y)
            std::memset(to + stride * std::size_t(y), value, stride);
        benchmark::DoNotOptimize(picture.constBits());
    };
    // Every picture made is held to the end, as the command keeps its own past the command: the new pictures,
    // the composite and the roofs' new pictures are given back after the timing, each taking memory of its own.
    std::vector<QImage> made;
    made.reserve(3 + 2 * std::size_t(roofs.Size()));
    return Seconds([&] {
        const std::uint64_t sum = SumOfRowsInBands(background, WholeOf(background), RowOrder::OneAfterAnother);
        for (int layer = 0; layer < 2; ++layer) {
            made.push_back(FreshPicture(width, height, QImage::Format_RGB32));
            WriteInBands(made.back(), int(sum & 0xFF));
        }
        made.push_back(FreshPicture(background.width(), background.height(), background.format()));
        write(made.back(), int(sum & 0xFF));
        for (const RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor) {
            for (int picture = 0; picture < 2; ++picture) {
                made.push_back(QImage(roof->Width * 8 / 5, roof->Height * 8 / 5, QImage::Format_RGB32));
                write(made.back(), int(sum & 0xFF));
            }
        }
    });
}

// Set scale 8 "with BGM and Roofs" from scale 5 as the editor runs it: the background and 1,000 roofs with
// both pictures, every layer chosen, 32-bit pictures. Each run starts again from the scale-5 state (not timed).
void BM_SetScale8WithBGMAndRoofs(benchmark::State& run)
{
    const int across = int(run.range(0));
    const int down = int(run.range(1));
    const QImage& background = BackgroundOf(across, down);
    ScriptedDialogs dialogs;
    dialogs.defaultAnswer = true;
    AppSettings settings;
    settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("bench"));
    MenuBar1 menus;
    WindowEditor editor(settings, menus, EditorServices {});
    std::unique_ptr<MapClass> made = NewLargestMap({ .tilesAcross = across, .tilesDown = down });
    made->MapBGMWidth = background.width();
    made->MapBGMHeight = background.height();
    RoofListClass roofs;
    for (int i = 0; i < 1000; ++i) {
        RoofCoordinatesClass roof;
        roof.Left = (i % 40) * (background.width() / 40) + 7;
        roof.Top = (i / 40) * (background.height() / 25) + 9;
        roof.Width = roof.VisibleWidth = 120;
        roof.Height = 80;
        roof.ImageCount = 2;
        roof.ExteriorPic = QImage(120, 80, QImage::Format_RGB32);
        roof.ExteriorPic.fill(qRgb(i % 256, 0, 0));
        roof.InteriorPic = QImage(120, 80, QImage::Format_RGB32);
        roof.InteriorPic.fill(qRgb(0, i % 256, 0));
        roofs.Append(std::move(roof));
    }
    editor.state.thisWindowMap = std::move(made);
    MapClass& map = *editor.state.thisWindowMap;
    const int oldWidth = background.width();
    const int oldHeight = background.height();
    // Both take memory freed just now (see WarmMemory), as much as the command asks for: the two new pictures
    // and the two composites at the old size.
    const std::size_t held = 2 * std::size_t(oldWidth * 8 / 5) * std::size_t(oldHeight * 8 / 5) * 4
        + 2 * std::size_t(background.sizeInBytes());
    // Untimed, worked out plainly: enlarged, each new pixel of the background is the old one nearest its
    // centre (checked in every 389th row, few enough to leave the
    // memory as the round left it), and every roof keeps both pictures at its new size.
    const auto nearest = [](int at) { return int(std::floor((at + 0.5) * 5 / 8)); };
    const auto check = [&]() -> std::string {
        const QImage& scaled = editor.state.thisWindowLayer[0];
        for (int y = 0; y < scaled.height(); y += 389)
            for (int x = 0; x < scaled.width(); ++x)
                if ((scaled.pixel(x, y) & 0xFFFFFFu) != (background.pixel(nearest(x), nearest(y)) & 0xFFFFFFu))
                    return "background pixel (" + std::to_string(x) + ", " + std::to_string(y)
                        + ") is not the old one nearest it";
        if (map.Roof.Size() != roofs.Size())
            return "the roofs are not all kept";
        const RoofCoordinatesClass* before = roofs.First();
        for (const RoofCoordinatesClass* roof = map.Roof.First(); roof && before;
            roof = roof->Successor, before = before->Successor)
            for (const auto& [now, was] : { std::pair { &roof->ExteriorPic, &before->ExteriorPic },
                     std::pair { &roof->InteriorPic, &before->InteriorPic } }) {
                if (now->size() != QSize(was->width() * 8 / 5, was->height() * 8 / 5))
                    return "a roof's picture is not of its new size";
            }
        return "";
    };
    const ProcessPeak memory;
    const auto scale = [&] {
        editor.state.thisWindowLayer[0] = background;
        editor.state.thisWindowInteriorBackPicture = QImage();
        editor.state.thisWindowInteriorWhitePicture = QImage();
        map.Roof = roofs;
        map.RoofCount = map.Roof.Size();
        map.MapBGMWidth = oldWidth;
        map.MapBGMHeight = oldHeight;
        bool done = false;
        WarmMemory(held);
        const double seconds = Seconds(
            [&] { done = editor.ScalingGraphics(oldWidth, oldHeight, oldWidth * 8 / 5, oldHeight * 8 / 5, 32, 255); });
        if (!done || editor.state.thisWindowLayer[0].size() != QSize(oldWidth * 8 / 5, oldHeight * 8 / 5))
            run.SkipWithError("the graphics were not scaled");
        else if (const std::string fault = check(); !fault.empty())
            run.SkipWithError(fault.c_str());
        return seconds;
    };
    BesideFloor(run, scale, [&] {
        WarmMemory(held);
        return ReadTheOldWriteTheNew(background, roofs);
    });
    // The scale is a read of the old pixels that widens each into its new places, once per new picture, beside
    // the composite's copy: the writing of fresh memory that its floor does is nearly all of its time.
    MarkOwnFloor(run);
    memory.Report(run);
    run.SetLabel("2x");
}

// ---- Roofs > Clip all roofs hanging over the border of the map: 26,667 roofs, half of them across the border

void BM_ClipRoofsOverTheBorder(benchmark::State& run)
{
    MapClass map = std::move(*NewLargestMap());
    RoofListClass roofs;
    const int count = 26667;
    // Every column of a roof's picture a colour of its own, so that a crop at the wrong place shows.
    QImage pattern(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < pattern.height(); ++y)
        for (int x = 0; x < pattern.width(); ++x)
            pattern.setPixel(x, y, qRgb(4 * x, 6 * y, 128));
    for (int i = 0; i < count; ++i) {
        RoofCoordinatesClass roof;
        roof.Left = i % 2 ? (i % 300) * 80 : -20 - (i % 3) * 50;
        roof.Top = (i / 300) * 100;
        roof.Width = roof.VisibleWidth = 60;
        roof.Height = 40;
        roof.ImageCount = 1;
        roof.ExteriorPic = pattern.copy();
        roofs.Append(std::move(roof));
    }
    // Worked out plainly: a roof wholly left of the border goes, one across it keeps its columns from the
    // border on, and the others stay as they are.
    struct Kept {
        int left, top, width, from;
    };
    std::vector<Kept> kept;
    for (const RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor)
        if (roof->Left + roof->Width > 0)
            kept.push_back({ std::max(roof->Left, 0), roof->Top, roof->Width + std::min(roof->Left, 0),
                std::max(-roof->Left, 0) });
    const auto check = [&] {
        if (map.RoofCount != int(kept.size()) || map.Roof.Size() != int(kept.size()))
            return "the roofs kept are not those that reach into the map";
        std::size_t k = 0;
        for (const RoofCoordinatesClass* roof = map.Roof.First(); roof; roof = roof->Successor, ++k) {
            const Kept& want = kept[k];
            if (roof->Left != want.left || roof->Top != want.top || roof->Width != want.width
                || roof->VisibleWidth != want.width || roof->Height != 40)
                return "a roof's place or size is not its part inside the map";
            const QImage& picture = roof->ExteriorPic;
            if (picture.width() != want.width || picture.height() != 40 || picture.format() != QImage::Format_RGB32)
                return "a roof's picture is not of its new size";
            for (int y = 0; y < 40; ++y)
                if (std::memcmp(picture.constScanLine(y), pattern.constScanLine(y) + 4 * std::size_t(want.from),
                        4 * std::size_t(want.width))
                    != 0)
                    return "a roof's picture is not its columns inside the map";
        }
        return "";
    };
    const ProcessPeak memory;
    const auto clip = [&] {
        map.Roof = roofs;
        map.RoofCount = map.Roof.Size();
        const double seconds = Seconds([&] { ClipAllRoofsHangingOverBorderOfMap(map, QImage::Format_RGB32); });
        if (const char* fault = check(); *fault)
            run.SkipWithError(fault);
        return seconds;
    };
    // The floor: the kept columns of every roof across the left border copied into a picture of their own.
    const auto floor = [&] {
        return Seconds([&] {
            for (const RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor) {
                if (roof->Left >= 0 || roof->Left + roof->Width <= 0)
                    continue;
                const int kept = roof->Width + roof->Left;
                QImage cropped(kept, roof->Height, QImage::Format_RGB32);
                const QImage& from = roof->ExteriorPic;
                for (int y = 0; y < roof->Height; ++y)
                    std::memcpy(cropped.scanLine(y), from.constScanLine(y) + 4 * std::size_t(-roof->Left),
                        4 * std::size_t(kept));
                benchmark::DoNotOptimize(cropped.constBits());
            }
        });
    };
    BesideFloor(run, clip, floor);
    memory.Report(run);
    run.SetLabel("100 ms");
}

// Scale 5 always, scale 8 (and the larger scale change) on request.
[[maybe_unused]] const bool kRegistered = [] {
    std::vector<int> scales { 5 };
    if (LargeCasesWanted())
        scales.push_back(8);
    for (const int scale : scales) {
        const std::string at = scale == 8 ? ", scale 8" : "";
        Case(("generate OVM from BGM" + at).c_str(), BM_GenerateOVMFromBGM)->Arg(scale);
        if (scale == 5)
            for (const int quality : { 1, 2, 3, 4 })
                Case(("generate OVM from BGM, quality " + std::to_string(quality)).c_str(),
                    BM_GenerateOVMFromBGMAtQuality)
                    ->Arg(quality);
        Case(("generate MMM from BGM" + at).c_str(), BM_GenerateMMMFromBGM)->Arg(scale);
        Case(("generate OVM from BGM and undamaged girders" + at).c_str(), BM_GenerateOVMFromBGMAndGirders)->Arg(scale);
    }
    Case("expand the map by a deployment tile a side, and back", BM_ExpandShrinkMap);
    Case("set scale 8 with BGM and roofs, 300 x 200 tiles", BM_SetScale8WithBGMAndRoofs)->Args({ 300, 200 });
    if (LargeCasesWanted())
        Case("set scale 8 with BGM and roofs, 480 x 320 tiles", BM_SetScale8WithBGMAndRoofs)->Args({ 480, 320 });
    Case("clip the roofs over the border", BM_ClipRoofsOverTheBorder);
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
