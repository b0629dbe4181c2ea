// The map view a user waits for: a 1920 x 1080 canvas repainted in place in the terrain, elevation and LOS
// modes, scrolled, jumping far and painted for the first time, with every layer and overlay on (and the
// terrain view once without false colours, the pictures showing), over the largest map at scale 5 (600 x 400
// tiles) and at scale 8 (300 x 200 tiles, 24-bit pictures). The floor is a plain copy of a screen image's
// bytes.

#include <benchmark/benchmark.h>

#include "bench/support/benchmain.h"
#include "bench/support/besidefloor.h"
#include "bench/support/largestmap.h"
#include "bench/support/screencopy.h"
#include "editor/paint/canvaspaint.h"
#include "editor/windoweditorstate.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "model/vhspriteclass.h"

#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct SceneKey {
    int xTiles, yTiles, scale;
    bool operator==(const SceneKey&) const = default;
};

// One map with everything on: background, shadowed background and trunks, false colours, trees with
// sprites and shadows, roofs, a bridge, a LOS table, grid with numbers.
struct Scene {
    SceneKey key;
    AppSettings settings;
    WindowEditorState state;
    TerrainElementListClass table;
    std::vector<VHSpriteClass> sprites;
    CanvasPaint painter;
    QImage screen;

    explicit Scene(SceneKey k)
        : key(k)
    {
        settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("bench"));
        state.Open(settings);
        std::unique_ptr<MapClass> map = NewLargestMap({ .type = k.scale == 8 ? kMapTypeGnab : kMapTypeVH3,
            .scale = k.scale,
            .tilesAcross = k.xTiles,
            .tilesDown = k.yTiles });
        const int width = map->MapPixelWidth(), height = map->MapPixelHeight();

        // The background: rows of a few colours, written a row at a time.
        QImage background(width, height, k.scale == 8 ? QImage::Format_RGB888 : QImage::Format_RGB555);
        for (int y = 0; y < height; ++y) {
            uchar* row = background.scanLine(y);
            std::memset(row, 0x40 + (y % 64), std::size_t(background.bytesPerLine()));
        }
        state.thisWindowLayer[0] = background;
        state.thisWindowLayer[1] = background; // the shadowed background starts as a copy
        state.thisWindowLayer[3] = background; // trunks: every pixel drawn, the worst case

        for (int i = 0; i < 12; ++i) {
            TerrainElementClass entry;
            entry.ClassNumber = i;
            entry.Couleur = qRgb(20 * i, 255 - 20 * i, 128);
            entry.CategoryIsExpanded = true;
            entry.IsTree = i == 3 || i == 5;
            entry.TerrainSpriteIdx = i == 3 ? 0 : -1;
            table.AppendRegular(entry);
        }
        VHSpriteClass sprite;
        sprite.OffsetX = sprite.OffsetY = 12;
        sprite.Image = QImage(24, 24, QImage::Format_RGB555);
        sprite.Image.fill(Qt::darkGreen);
        sprite.Shadow = QImage(24, 24, QImage::Format_RGB555);
        sprite.Shadow.fill(Qt::black);
        sprites.push_back(sprite);
        settings.gSpriteCount = 1;
        settings.gSpriteShadowStyle = 3;
        QImage tree(35, 35, QImage::Format_RGB555);
        tree.fill(Qt::green);
        settings.gTreeImageActualPict = tree;

        // Terrain in patches and elevations in terraces, so that borders and contours run everywhere.
        const int columns = k.xTiles;
        for (int t = 0; t < int(map->MapData.Data.size()); ++t) {
            ElevationTileClass& tile = map->MapData.Data[std::size_t(t)];
            for (int e = 0; e < kElementsPerTile; ++e) {
                const int ex = (t % columns) * 4 + e % 4, ey = (t / columns) * 4 + e / 4;
                tile.TerrainElements[std::size_t(e)] = (ex / 7 + ey / 5) % 12;
                tile.Elevations[std::size_t(e)] = (ex / 9 + ey / 6) % 20;
            }
        }
        // A roof on every third tile of every third row.
        const int tilePixels = map->GetMapWidthOfTile();
        QImage roofPicture(tilePixels, tilePixels, background.format());
        roofPicture.fill(Qt::red);
        for (int ty = 0; ty < k.yTiles; ty += 3)
            for (int tx = 0; tx < k.xTiles; tx += 3) {
                RoofCoordinatesClass roof;
                roof.Left = tx * tilePixels + 5;
                roof.Top = ty * tilePixels + 5;
                roof.Width = roof.Height = tilePixels;
                roof.ExteriorPic = roofPicture;
                roof.VertexCount = 4;
                roof.XVertex = { roof.Left, roof.Left + tilePixels, roof.Left + tilePixels, roof.Left };
                roof.YVertex = { roof.Top, roof.Top, roof.Top + tilePixels, roof.Top + tilePixels };
                map->Roof.Append(roof);
            }
        map->RoofCount = map->Roof.Size();
        map->BridgeCount = 1;
        map->Bridge[1] = BridgeCoordinatesClass { 2 * tilePixels, 2 * tilePixels, 100, 60, 1, roofPicture };

        auto los = std::make_unique<LosDataClass>();
        if (los->Build(k.xTiles, k.yTiles) == LosDataClass::BuildResult::Built) {
            const int viewer = los->MegaTilesCount() / 2 + los->MegaTilesX() / 2;
            for (int target = 0; target < los->MegaTilesCount(); target += 2)
                los->SetFlag(viewer, target, SoldierViewingSoldier, true);
            state.thisDeployHighlighted = viewer;
            state.thisWindowLOS = std::move(los);
        }
        state.thisWindowMap = std::move(map);

        settings.gLayerActiveBGM = settings.gLayerActiveShadows = settings.gLayerActiveTrunks = true;
        settings.gLayerActiveTreeImage = settings.gLayerActiveFalschfarben = true;
        state.thisWindowRoofsShow = state.thisWindowInteriorsShow = true;
        state.thisWindowBridgeShow = { true, true };
        state.thisRoofNumbering = true;
        state.thisGrid = tilePixels;
        state.thisGridNumbering = true;
        state.thisSelectedTerrain = 4;
        state.thisTileHighlighted = k.xTiles * 10 + 10;
        state.thisElementHighlighted = 5;
    }
};

Scene& SceneFor(SceneKey key)
{
    // One scene at a time: the large backgrounds take most of a gigabyte each.
    static std::unique_ptr<Scene> scene;
    if (!scene || !(scene->key == key)) {
        scene.reset();
        scene = std::make_unique<Scene>(key);
    }
    return *scene;
}

// Where the terrain view with false colours, painted at `at`, fails to show plainly what the map holds: the
// middle pixel of every element in view must be its terrain's colour, save where something is drawn over it
// (a tree's pictures, the selected terrain's pattern, a roof, the bridge, the highlighted tile) or near it.
// Empty when it shows them all; checked once on the view every timed round is compared with.
std::string FalseColourDifference(const Scene& scene, const QImage& view, QPoint at)
{
    const MapClass& map = *scene.state.thisWindowMap;
    const int w = map.MapWidthOfElement, h = map.MapHeightOfElement;
    const int tilePixels = map.GetMapWidthOfTile();
    const int columns = map.MapXTiles * 4, rows = map.MapYTiles * 4;
    const auto terrain = [&](int ex, int ey) {
        return map.MapData.Data[std::size_t(ey / 4 * map.MapXTiles + ex / 4)]
            .TerrainElements[std::size_t(ey % 4 * 4 + ex % 4)];
    };
    // The trees' pictures (35 pixels) and the roofs' numbers reach this far from where they are drawn.
    const int reachX = 48 / w + 1, reachY = 48 / h + 1;
    int checked = 0;
    for (int ey = at.y() / h + reachY; ey < std::min(rows, (at.y() + view.height()) / h - reachY); ++ey)
        for (int ex = at.x() / w + reachX; ex < std::min(columns, (at.x() + view.width()) / w - reachX); ++ex) {
            const int tx = ex * w / tilePixels, ty = ey * h / tilePixels;
            if ((tx % 3 != 2 && ty % 3 != 2) || tx % 3 == 0 || ty % 3 == 0 || (tx < 8 && ty < 8))
                continue; // a roof reaches from each third tile into the next one
            bool covered = false;
            for (int ny = ey - reachY; ny <= ey + reachY && !covered; ++ny)
                for (int nx = ex - reachX; nx <= ex + reachX && !covered; ++nx) {
                    const int value = terrain(nx, ny);
                    covered = value == 3 || value == 5 || value == scene.state.thisSelectedTerrain;
                }
            if (covered)
                continue;
            // The grid's numbers cover part of every tile; a quarter of an element's inside and more shows its fill.
            const int left = ex * w - at.x(), top = ey * h - at.y();
            const QRgb want = scene.table.At(scene.table.GetClassNumber(terrain(ex, ey))).Couleur & 0xFFFFFFu;
            int shown = 0;
            for (int y = top + 1; y < top + h - 1; ++y)
                for (int x = left + 1; x < left + w - 1; ++x)
                    shown += (view.pixel(x, y) & 0xFFFFFFu) == want;
            if (4 * shown < (w - 2) * (h - 2))
                return "element " + std::to_string(ex) + ", " + std::to_string(ey) + " (at pixel "
                    + std::to_string(left) + ", " + std::to_string(top) + ") does not show the colour of terrain "
                    + std::to_string(terrain(ex, ey));
            ++checked;
        }
    if (checked < 1000)
        return "too few elements of the view were checked against the map: " + std::to_string(checked);
    return {};
}

// How the view moves between two paints.
enum class Motion {
    Still, // a repaint of the same view (a tool's edit, a switch)
    Scroll, // 16 pixels right and down, back and forth: scrolling with the arrows or the wheel
    Jump, // between two distant places: every paint draws the whole view from the pictures
};

void Compose(benchmark::State& run, SceneKey key, int mode, int width, int height, Motion motion = Motion::Still)
{
    Scene& scene = SceneFor(key);
    scene.state.thisMode = mode;
    const MapClass& map = *scene.state.thisWindowMap;
    // The middle of the map, or its top-left corner when the view is as large as the map.
    const int middleX = std::max(0, (map.MapPixelWidth() - width) / 2);
    const int middleY = std::max(0, (map.MapPixelHeight() - height) / 2);
    const CanvasPaint::Input input { scene.state, scene.settings,
        CanvasPaintSources { &scene.table, scene.sprites, {}, {} }, QSize(width, height) };
    // The view the user edits, scrolls or leaves has been painted before: its first paint (the program's
    // first text, the labels' first glyphs, the painter's kept pictures made) is not one of the timed rounds.
    scene.state.thisXOffset = middleX;
    scene.state.thisYOffset = middleY;
    scene.painter.Compose(scene.screen, width, height, input);
    ScreenCopy copy(QSize(width, height));
    // Where the view is at each step, kept inside the map.
    const auto offsetAt = [&](int step) {
        int x = middleX, y = middleY;
        if (motion == Motion::Scroll) {
            const int phase = step % 32; // 16 steps forward, 16 back
            x += 16 * (phase < 16 ? phase : 32 - phase);
            y += 16 * (phase < 16 ? phase : 32 - phase);
        }
        else if (motion == Motion::Jump && step % 2 == 1) {
            x /= 2;
            y /= 2;
        }
        return QPoint(std::min(x, std::max(0, map.MapPixelWidth() - width)),
            std::min(y, std::max(0, map.MapPixelHeight() - height)));
    };
    // What each view must look like, painted before timing by a painter of its own that keeps nothing from an
    // earlier paint: every layer drawn from the pictures, where the timed repaint, scroll or jump starts from
    // what the scene's painter kept.
    std::vector<std::pair<QPoint, QImage>> expected;
    for (int step = 0; step < 32; ++step) {
        const QPoint at = offsetAt(step);
        if (std::any_of(expected.begin(), expected.end(), [&](const auto& view) { return view.first == at; }))
            continue;
        scene.state.thisXOffset = at.x();
        scene.state.thisYOffset = at.y();
        CanvasPaint fresh;
        QImage view;
        fresh.Compose(view, width, height, input);
        if (mode == 101 && scene.settings.gLayerActiveFalschfarben) {
            const std::string difference = FalseColourDifference(scene, view, at);
            if (!difference.empty()) {
                run.SkipWithError(difference.c_str());
                return;
            }
        }
        expected.emplace_back(at, std::move(view));
    }
    int step = 0;
    const auto paint = [&] {
        const QPoint at = offsetAt(step++);
        scene.state.thisXOffset = at.x();
        scene.state.thisYOffset = at.y();
        const double seconds = Seconds([&] {
            scene.painter.Compose(scene.screen, width, height, input);
            benchmark::DoNotOptimize(scene.screen.constBits());
        });
        const auto view
            = std::find_if(expected.begin(), expected.end(), [&](const auto& painted) { return painted.first == at; });
        const std::string difference = FirstPixelDifference(scene.screen, view->second, "the view painted afresh");
        if (!difference.empty())
            run.SkipWithError(difference.c_str());
        return seconds;
    };
    BesideFloor(run, paint, [&] { return copy.Seconds(); });
    run.SetItemsProcessed(run.iterations() * std::int64_t(width) * height);
    run.SetLabel("16 ms");
}

// The first paint of a view of a new size (the editor opened, its window resized): a new painter and a new
// screen image each round, the program's fonts and the labels' glyphs made before (they last the program's
// life). The floor writes the screen image's pixels once into new memory of its own, taken as the painter
// takes its screen image (see MappedPicture).
void FirstPaint(benchmark::State& run, SceneKey key, int mode, int width, int height)
{
    Scene& scene = SceneFor(key);
    scene.state.thisMode = mode;
    const MapClass& map = *scene.state.thisWindowMap;
    scene.state.thisXOffset = std::max(0, (map.MapPixelWidth() - width) / 2);
    scene.state.thisYOffset = std::max(0, (map.MapPixelHeight() - height) / 2);
    const CanvasPaint::Input input { scene.state, scene.settings,
        CanvasPaintSources { &scene.table, scene.sprites, {}, {} }, QSize(width, height) };
    // What the view must look like: repainted by the scene's painter, which keeps its pictures from the paint
    // before, where each timed first paint makes them all anew.
    scene.painter.Compose(scene.screen, width, height, input);
    scene.painter.Compose(scene.screen, width, height, input);
    const QImage expected = scene.screen.copy();
    QImage from(width, height, QImage::Format_RGB32);
    from.fill(Qt::gray);
    const auto paint = [&] {
        auto painter = std::make_unique<CanvasPaint>();
        QImage screen;
        WarmMemory(2 * std::size_t(from.sizeInBytes())); // the screen image and the painter's kept copy
        const double seconds = Seconds([&] {
            painter->Compose(screen, width, height, input);
            benchmark::DoNotOptimize(screen.constBits());
        });
        const std::string difference = FirstPixelDifference(screen, expected, "the view repainted");
        if (!difference.empty())
            run.SkipWithError(difference.c_str());
        return seconds;
    };
    const auto floor = [&] {
        WarmMemory(std::size_t(from.sizeInBytes()));
        QImage to;
        return Seconds([&] {
            to = MappedPicture(width, height, QImage::Format_RGB32);
            std::memcpy(to.bits(), from.constBits(), std::size_t(from.sizeInBytes()));
            benchmark::DoNotOptimize(to.constBits());
        });
    };
    BesideFloor(run, paint, floor);
    run.SetItemsProcessed(run.iterations() * std::int64_t(width) * height);
    run.SetLabel("16 ms");
}

constexpr SceneKey kScale5 { 600, 400, 5 };
constexpr SceneKey kScale8 { 300, 200, 8 };

void RepaintTerrainView(benchmark::State& s, SceneKey key)
{
    Compose(s, key, 101, 1920, 1080);
}
void RepaintElevationView(benchmark::State& s, SceneKey key)
{
    Compose(s, key, 301, 1920, 1080);
}
void RepaintLOSView(benchmark::State& s, SceneKey key)
{
    Compose(s, key, 470, 1920, 1080);
}
// The terrain view without false colours: the pictures show below the terrain borders.
void RepaintTerrainViewOverPictures(benchmark::State& s, SceneKey key)
{
    Scene& scene = SceneFor(key);
    scene.settings.gLayerActiveFalschfarben = false;
    Compose(s, key, 101, 1920, 1080);
    scene.settings.gLayerActiveFalschfarben = true;
}
void ScrollTerrainView(benchmark::State& s, SceneKey key)
{
    Compose(s, key, 101, 1920, 1080, Motion::Scroll);
}
void JumpFarTerrainView(benchmark::State& s, SceneKey key)
{
    Compose(s, key, 101, 1920, 1080, Motion::Jump);
}
// Without false colours, so that the pictures are drawn and kept, the most a first paint does.
void FirstPaintOfTerrainView(benchmark::State& s, SceneKey key)
{
    Scene& scene = SceneFor(key);
    scene.settings.gLayerActiveFalschfarben = false;
    FirstPaint(s, key, 101, 1920, 1080);
    scene.settings.gLayerActiveFalschfarben = true;
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const SceneKey key : { kScale5, kScale8 }) {
        const std::string where = key.scale == 8 ? ", 300 x 200 tiles at scale 8" : ", 600 x 400 tiles";
        const auto view = [&](const char* name, void (*paint)(benchmark::State&, SceneKey)) {
            Case((name + where).c_str(), paint, key);
        };
        view("repaint terrain view", RepaintTerrainView);
        view("repaint terrain view over the pictures", RepaintTerrainViewOverPictures);
        view("repaint elevation view", RepaintElevationView);
        view("repaint LOS view", RepaintLOSView);
        view("scroll terrain view", ScrollTerrainView);
        view("jump far in terrain view", JumpFarTerrainView);
        if (key.scale == 5)
            view("first paint of terrain view", FirstPaintOfTerrainView);
    }
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    // Text needs the font system of a GUI application; no window is shown.
    return RunBenchmarksOffscreen<QGuiApplication>(argc, argv);
}
