#pragma once

// A small map built in code for the map view's pixel tests: a background whose every pixel tells
// its own map position, known patterns and a small terrain table.

#include "editor/paint/canvaspaint.h"
#include "editor/paint/drawtiles.h"
#include "editor/windoweditorstate.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "model/vhspriteclass.h"

#include <QDir>

#include <memory>
#include <vector>

namespace painttest {

inline constexpr QRgb kWhite = 0xFFFFFF;
inline constexpr QRgb kMark0 = 0xFF00FF; // pattern 0: the selected terrain
inline constexpr QRgb kMark1 = 0x00FFFF; // pattern 1: a painted element
inline constexpr QRgb kDark = 0x404040; // pattern 2: darkness
inline constexpr QRgb kBorderH = 0x00C000; // pattern 3
inline constexpr QRgb kBorderV = 0x0000C0; // pattern 4

// The background pixel of map position (x, y): red and green from the position, so a test can tell
// which part of the picture was copied. 15-bit channels widen to 8 bits by repeating their top bits.
inline std::uint16_t Background555(int x, int y)
{
    return std::uint16_t(((x % 32) << 10) | ((y % 32) << 5) | 4);
}
inline QRgb BackgroundAt(int x, int y)
{
    auto widen = [](int v) { return (v << 3) | (v >> 2); };
    return QRgb(widen(x % 32) << 16 | widen(y % 32) << 8 | widen(4));
}

inline QImage Filled(int width, int height, QRgb colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    image.fill(QColor::fromRgb(colour));
    return image;
}

// An element-square pattern, white except for its top-left pixel; or for the darkness a tile square
// all in one colour but for its pixel (1, 0), which stays white.
inline PaintPatterns TestPatterns(int element)
{
    PaintPatterns patterns;
    const QRgb corners[] = { kMark0, kMark1, kDark, kBorderH, kBorderV };
    for (int i = 0; i < 5; ++i) {
        const int side = i == 2 ? 4 * element : element;
        patterns[std::size_t(i)] = Filled(side, side, kWhite);
        patterns[std::size_t(i)].setPixel(0, 0, 0xFF000000u | corners[i]);
    }
    patterns[2].fill(QColor::fromRgb(kDark));
    patterns[2].setPixel(1, 0, 0xFFFFFFFFu);
    return patterns;
}

struct PaintFixture {
    AppSettings settings;
    WindowEditorState state;
    TerrainElementListClass table;
    std::vector<VHSpriteClass> sprites;
    CanvasPaint painter;
    QImage screen;

    explicit PaintFixture(int xTiles = 6, int yTiles = 6, int mapType = kMapTypeVH3, int scale = 5)
    {
        settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("test"));
        state.Open(settings);
        state.thisMode = 0;
        auto map = std::make_unique<MapClass>();
        (void)map->MapInit(mapType, xTiles, yTiles, MapInitSettings {});
        map->SetScale(scale);
        state.thisWindowMap = std::move(map);
        QImage background(Map().MapPixelWidth(), Map().MapPixelHeight(), QImage::Format_RGB555);
        for (int y = 0; y < background.height(); ++y) {
            auto* row = reinterpret_cast<std::uint16_t*>(background.scanLine(y));
            for (int x = 0; x < background.width(); ++x)
                row[x] = Background555(x, y);
        }
        state.thisWindowLayer[0] = background;
        state.thisWindowPattern = TestPatterns(Map().MapWidthOfElement);
    }

    MapClass& Map() { return *state.thisWindowMap; }
    ElevationTileClass& Tile(int tile) { return Map().MapData.Data[std::size_t(tile)]; }

    // Adds terrain `number` to the table with its false colour, its category expanded.
    void AddTerrain(int number, QRgb colour, bool tree = false, int sprite = -1)
    {
        TerrainElementClass entry;
        entry.ClassNumber = number;
        entry.Couleur = colour;
        entry.CategoryIsExpanded = true;
        entry.IsTree = tree;
        entry.TerrainSpriteIdx = sprite;
        table.AppendRegular(entry);
    }

    CanvasPaint::Input Input(QSize canvas = {})
    {
        return CanvasPaint::Input { state, settings, CanvasPaintSources { &table, sprites, {}, {} }, canvas };
    }
    TileDrawing Tiles() { return TileDrawing(state, settings, &table, state.thisWindowPattern); }

    QImage& Compose(int width, int height)
    {
        painter.Compose(screen, width, height, Input());
        return screen;
    }
    QRgb At(int x, int y) const { return screen.pixel(x, y) & 0xFFFFFF; }
};

// Every pixel of the picture in `colour`, within the rectangle (x, y, width, height).
inline int CountColour(const QImage& image, QRgb colour, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    area &= image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == colour;
    return count;
}

} // namespace painttest
