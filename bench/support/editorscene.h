// The editor scene the canvas benchmarks share: a made (never shown) editor window holding a 600 x 400-tile
// map at scale 5, its terrain in patches of twelve terrains so that borders run through what is drawn, its
// view at offset 4000, 3000. What differs between the benchmarks is asked for in the options.

#pragma once

#include "bench/support/largestmap.h"
#include "editor/canvas/canvas1.h"
#include "editor/menus/menubar1.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"

#include <QDir>

#include <memory>
#include <string>
#include <vector>

struct EditorSceneOptions {
    bool falseColours = true;
    bool undo = false;
    int protectedTerrain = -1; // the terrain painting may not replace; -1: every terrain may be replaced
};

struct EditorScene {
    static constexpr int kTilesAcross = kLargestMapWidth;
    static constexpr int kTerrains = 12;

    AppSettings settings;
    TerrainElementListClass table;
    std::unique_ptr<MenuBar1> menus;
    std::unique_ptr<WindowEditor> editor;

    explicit EditorScene(const EditorSceneOptions& options)
    {
        settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("bench"));
        settings.gWeAreLoadingOnStart = false;
        settings.gLayerActiveFalschfarben = options.falseColours;
        settings.gUndoEnabled = options.undo;
        menus = std::make_unique<MenuBar1>();
        editor = std::make_unique<WindowEditor>(settings, *menus, EditorServices {});
        std::unique_ptr<MapClass> map = NewLargestMap();
        for (int t = 0; t < map->MapData.Size(); ++t)
            for (int e = 0; e < kElementsPerTile; ++e) {
                const int ex = (t % kTilesAcross) * 4 + e % 4, ey = (t / kTilesAcross) * 4 + e / 4;
                map->MapData.Data[std::size_t(t)].TerrainElements[std::size_t(e)] = (ex / 7 + ey / 5) % kTerrains;
            }
        for (int i = 0; i < kTerrains; ++i) {
            TerrainElementClass entry;
            entry.ClassNumber = i;
            entry.Couleur = qRgb(20 * i, 255 - 20 * i, 128);
            entry.CategoryIsExpanded = true;
            entry.Overwriteable = i != options.protectedTerrain;
            table.AppendRegular(entry);
        }
        SetCanvasPaintSources(CanvasPaintSources { &table, {}, {}, {} });
        editor->state.thisWindowMap = std::move(map);
        // As the editor puts a map in place: the undo copy's room made now, not at the first press of a stroke.
        editor->state.EraseAllUndoProperties();
        editor->state.thisWindowMap->PrepareUndoCopy();
        editor->state.thisXOffset = 4000;
        editor->state.thisYOffset = 3000;
    }

    MapClass& Map() { return *editor->state.thisWindowMap; }

    // The terrain value of element (ex, ey), counted across the whole map.
    static std::int32_t& TerrainAt(std::vector<ElevationTileClass>& tiles, int ex, int ey)
    {
        return tiles[std::size_t(ey / 4 * kTilesAcross + ex / 4)].TerrainElements[std::size_t(ey % 4 * 4 + ex % 4)];
    }

    // The first element whose terrain differs from `expected`, as the error a round reports; empty when
    // every terrain value is the expected one. The check of a round, not timed.
    std::string FirstTerrainDifference(const std::vector<ElevationTileClass>& expected)
    {
        const std::vector<ElevationTileClass>& tiles = Map().MapData.Data;
        if (tiles.size() != expected.size())
            return "the map has " + std::to_string(tiles.size()) + " tiles";
        for (std::size_t t = 0; t < tiles.size(); ++t)
            for (int e = 0; e < kElementsPerTile && tiles[t].TerrainElements != expected[t].TerrainElements; ++e)
                if (tiles[t].TerrainElements[std::size_t(e)] != expected[t].TerrainElements[std::size_t(e)])
                    return "element " + std::to_string(int(t) % kTilesAcross * 4 + e % 4) + ", "
                        + std::to_string(int(t) / kTilesAcross * 4 + e / 4) + " holds "
                        + std::to_string(tiles[t].TerrainElements[std::size_t(e)]) + " where "
                        + std::to_string(expected[t].TerrainElements[std::size_t(e)]) + " belongs";
        return {};
    }

    // The first element of the columns [fromX, toX) and rows [fromY, toY) of the map, each wholly in the
    // view, whose inside does not show its terrain's colour on the editor's screen image, as the error a
    // round reports; empty when all do. Only a quarter of the inside and more is asked for: the selected
    // terrain's pattern and the last drawn element's frame cover the rest.
    std::string FirstElementNotShown(int fromX, int toX, int fromY, int toY)
    {
        return FirstElementNotShown(editor->state.thisCanvas1Contents, fromX, toX, fromY, toY);
    }
    // The same on `screen`, a view at the editor's offsets.
    std::string FirstElementNotShown(const QImage& screen, int fromX, int toX, int fromY, int toY)
    {
        if (screen.format() != QImage::Format_RGB32)
            return "the screen image is not in the screen's format";
        const MapClass& map = Map();
        const int w = map.MapWidthOfElement, h = map.MapHeightOfElement;
        const int x0 = int(editor->state.thisXOffset), y0 = int(editor->state.thisYOffset);
        for (int ey = fromY; ey < toY; ++ey)
            for (int ex = fromX; ex < toX; ++ex) {
                const int left = ex * w - x0, top = ey * h - y0;
                if (left < 0 || top < 0 || left + w > screen.width() || top + h > screen.height())
                    continue;
                const std::int32_t value = map.MapData.Data[std::size_t(ey / 4 * kTilesAcross + ex / 4)]
                                               .TerrainElements[std::size_t(ey % 4 * 4 + ex % 4)];
                const QRgb want = table.At(table.GetClassNumber(value)).Couleur & 0xFFFFFFu;
                int shown = 0;
                for (int y = top + 1; y < top + h - 1; ++y) {
                    const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
                    for (int x = left + 1; x < left + w - 1; ++x)
                        shown += (row[x] & 0xFFFFFFu) == want;
                }
                if (4 * shown < (w - 2) * (h - 2))
                    return "element " + std::to_string(ex) + ", " + std::to_string(ey)
                        + " does not show the colour of terrain " + std::to_string(value) + " on the screen";
            }
        return {};
    }

    // Gives the canvas the size and composes the view into it.
    void SizeCanvas(QSize size)
    {
        editor->Canvas()->setGeometry(QRect(QPoint(0, 0), size));
        editor->Canvas1Refresh();
    }
};
