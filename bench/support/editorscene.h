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

    // Gives the canvas the size and composes the view into it.
    void SizeCanvas(QSize size)
    {
        editor->Canvas()->setGeometry(QRect(QPoint(0, 0), size));
        editor->Canvas1Refresh();
    }
};
