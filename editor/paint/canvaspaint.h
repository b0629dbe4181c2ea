#pragma once

#include "editor/paint/drawingsurface.h"
#include "editor/paint/paintbasecache.h"
#include "editor/paint/paintpatterns.h"
#include "editor/paint/paintpictures.h"
#include "windows/common/hooklist.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <span>

class TerrainElementListClass;
class VHSpriteClass;
class WindowEditorState;
struct AppSettings;

// What the map view reads beyond the editor and the settings: the lists the application holds.
struct CanvasPaintSources {
    TerrainElementListClass* terrainTable = nullptr; // null: no false colours and no trees
    std::span<const VHSpriteClass> sprites; // the game's sprites; their count is gSpriteCount at most
    // Whether the terrain table window shows a category expanded; the Vorazo bridge data mode refreshes the
    // table's flags from it while false colours are on. Unset: the flags stay as they are.
    std::function<bool(const QByteArray& category)> categoryIsExpanded;
    // The version of those answers (see TerrainElementListClass::ReScanCategoryExpansionStates); unset or 0:
    // they are asked for before every paint.
    std::function<std::uint64_t()> categoryExpansionVersion;
};

// Every hook of CanvasPaintSources, for the check that the application installs them all.
inline constexpr std::tuple kCanvasPaintSourcesHooks {
    Hook { "terrainTable", &CanvasPaintSources::terrainTable },
    DataMember { "sprites", &CanvasPaintSources::sprites },
    Hook { "categoryIsExpanded", &CanvasPaintSources::categoryIsExpanded },
    Hook { "categoryExpansionVersion", &CanvasPaintSources::categoryExpansionVersion },
};
static_assert(ListsEveryMember<CanvasPaintSources>(kCanvasPaintSourcesHooks),
    "a hook of CanvasPaintSources is missing from its list");

// Composes the map view of the editor: the background layers at the scroll offset, bridge and girder
// pictures, roofs, tree sprites, roof outlines, the overlay of the edit mode (terrain, Vorazo bridge data,
// LOS or elevations), the grid with its numbers, darkness and bridge tiles, and the cut-out, in that
// order. Only what the drawing area shows is visited. Converted pictures and patterns are kept between
// paints, so one painter serves one editor window.
class CanvasPaint {
public:
    struct Input {
        const WindowEditorState& state;
        const AppSettings& settings;
        CanvasPaintSources sources;
        // The canvas control's size: the LOS lines and the elevation grid run its width and height.
        // Empty: the drawing area's size.
        QSize canvasSize;
        bool shiftDown = false; // the polygon cut-out shows its outline while Shift is held
    };

    // Draws the view into `g` over what it holds, the drawing area being width x height from its top-left
    // corner, at the editor's scroll offset.
    void Paint(DrawingSurface& g, int width, int height, const Input& input);
    // The screen image: `screen` becomes a width x height RGB32 picture holding the complete view (white
    // where no picture is drawn).
    void Compose(QImage& screen, int width, int height, const Input& input);
    // The whole map as the view shows it at scroll offset 0, painted into `picture` of the map's pixel
    // size (the "Screenshot" export makes it at the background's depth, and it keeps that format).
    void PaintWholeMap(QImage& picture, const Input& input);

    // The patterns at the element size of the editor's map: the editor's own when it has them at that
    // size, else made from the application's.
    const PaintPatterns& PatternsFor(const Input& input, int elementSize);

    bool IsPainting() const { return painting_; }

private:
    void PaintAt(DrawingSurface& g, int width, int height, DrawingSurface::Coord xOffset, DrawingSurface::Coord yOffset,
        QSize canvasSize, const Input& input, bool clearFirst, PaintBaseCache* baseCache = nullptr);

    PictureCache pictures_;
    PaintBaseCache baseCache_; // for the screen image only
    PaintPatterns madePatterns_;
    std::array<std::int64_t, 9> madePatternsKey_ {};
    bool painting_ = false;
};
