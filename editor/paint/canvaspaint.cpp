#include "editor/paint/canvaspaint.h"

#include "editor/paint/canvaspaint_frame.h"
#include "editor/paint/drawcutout.h"
#include "editor/windoweditorstate.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "platform/largepages.h"

#include <algorithm>

namespace {

using Coord = DrawingSurface::Coord;

// Division rounding toward minus infinity, so that a drawing area left of or above the map starts at
// column (row) -1 and is then clipped.
Coord FloorDiv(Coord a, Coord b)
{
    Coord q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Marks a paint in progress for as long as it runs.
class PaintingMark {
public:
    explicit PaintingMark(bool& flag)
        : flag_(flag)
    {
        flag_ = true;
    }
    ~PaintingMark() { flag_ = false; }
    PaintingMark(const PaintingMark&) = delete;
    PaintingMark& operator=(const PaintingMark&) = delete;

private:
    bool& flag_;
};

// Whether the terrain overlay will cover every pixel of the drawing area with its false colours: the
// surface is the drawing area, the tiles it walks cover it, and every element of them is filled. The
// layers below it are then never seen, and are not drawn.
bool TerrainOverlayCoversView(const PaintFrame& frame)
{
    const int mode = frame.state.thisMode;
    if (mode < 100 || mode >= 200 || frame.g.Width() != frame.width || frame.g.Height() != frame.height)
        return false;
    const MapClass& map = frame.map;
    const Coord side = frame.tileSize;
    if (side <= 0 || map.GetMapHeightOfTile() != side || frame.tiles.ElementWidth() * 4 != side
        || frame.tiles.ElementHeight() * 4 != side)
        return false;
    const TileRange range = frame.Visible(frame.tileSize);
    if (range.Empty() || Coord(range.firstColumn) * side > frame.xOffset
        || Coord(range.lastColumn + 1) * side < frame.xOffset + frame.width
        || Coord(range.firstRow) * side > frame.yOffset
        || Coord(range.lastRow + 1) * side < frame.yOffset + frame.height)
        return false;
    const TileSource data(map.MapData);
    for (int row = range.firstRow; row <= range.lastRow; ++row)
        for (int column = range.firstColumn; column <= range.lastColumn; ++column)
            if (!frame.tiles.TerrainFillsTile(data, row * range.perRow + column))
                return false;
    return true;
}

} // namespace

TileRange VisibleTileRange(const MapClass& map, Coord xOffset, Coord yOffset, int width, int height, int unit)
{
    TileRange range;
    if (unit <= 0 || width <= 0 || height <= 0)
        return range;
    range.perRow = map.MapPixelWidth() / unit;
    range.rows = map.MapPixelHeight() / unit;
    if (range.perRow <= 0 || range.rows <= 0)
        return range;
    // The column at the area's right edge counts, unless it is the one past the map's last column; a
    // column count that comes out as a whole number of rows steps back by one, so an area narrower than
    // a tile at the map's left edge visits none. Beyond that the range is clipped to the map: an area
    // wider or taller than the map must not run on into the next row or past the last tile.
    Coord lastColumn = FloorDiv(xOffset + width, unit);
    if (lastColumn % range.perRow == 0)
        --lastColumn;
    range.firstColumn = int(std::clamp<Coord>(FloorDiv(xOffset, unit), 0, range.perRow));
    range.lastColumn = int(std::clamp<Coord>(lastColumn, -1, range.perRow - 1));
    range.firstRow = int(std::clamp<Coord>(FloorDiv(yOffset, unit), 0, range.rows));
    range.lastRow = int(std::clamp<Coord>(FloorDiv(yOffset + height, unit), -1, range.rows - 1));
    return range;
}

bool PaintFrame::RectVisible(Coord left, Coord top, Coord rectWidth, Coord rectHeight) const
{
    return !(
        yOffset + height < top || xOffset + width < left || top + rectHeight < yOffset || left + rectWidth < xOffset);
}

void PaintBackgroundLayers(PaintFrame& frame)
{
    const AppSettings& settings = frame.settings;
    const WindowEditorState& state = frame.state;
    const QImage& background = state.thisWindowLayer[0];
    const QImage& shadowed = state.thisWindowLayer[1];
    const QImage& shadows = state.thisWindowLayer[2];
    const QImage& trunks = state.thisWindowLayer[3];
    const QImage& interior = state.thisWindowInteriorBackPicture;

    const QImage* chosen = nullptr;
    bool seeThrough = false;
    if (settings.gLayerActiveBGM && !settings.gLayerActiveAddedInterior
        && (!settings.gLayerActiveShadows || shadowed.isNull()))
        chosen = &background;
    else if (!interior.isNull() && settings.gLayerActiveAddedInterior)
        chosen = &interior;
    else if (!shadowed.isNull() && settings.gLayerActiveBGM && settings.gLayerActiveShadows)
        chosen = &shadowed;
    else if (!shadows.isNull() && settings.gLayerActiveShadows) {
        chosen = &shadows;
        seeThrough = true; // the shadow layer's white shows what lies below
    }

    const QImage* trunksDrawn = !trunks.isNull() && settings.gLayerActiveTrunks ? &trunks : nullptr;
    const Coord xOffset = frame.xOffset, yOffset = frame.yOffset;
    const bool clearFirst = frame.clearFirst;
    auto draw = [&](DrawingSurface& g, const QRect& area, Coord mapX, Coord mapY) {
        if (clearFirst) {
            const bool covers = chosen && !seeThrough && mapX >= 0 && mapY >= 0
                && mapX + area.width() <= chosen->width() && mapY + area.height() <= chosen->height();
            if (!covers) {
                g.ForeColor = 0xFFFFFFu;
                g.FillRect(area.left(), area.top(), area.width(), area.height());
            }
        }
        // Trunks stand on whatever lies below them: their white is see-through as well.
        if (chosen && trunksDrawn && !seeThrough) {
            g.DrawPictureRegionOver(
                *chosen, *trunksDrawn, area.left(), area.top(), area.width(), area.height(), mapX, mapY);
            return;
        }
        if (chosen)
            g.DrawPictureRegion(*chosen, area.left(), area.top(), area.width(), area.height(), mapX, mapY, seeThrough);
        if (trunksDrawn)
            g.DrawPictureRegion(*trunksDrawn, area.left(), area.top(), area.width(), area.height(), mapX, mapY, true);
    };
    if (frame.baseCache && clearFirst) {
        const PaintBaseCache::Key key { chosen ? chosen->cacheKey() : 0, trunksDrawn ? trunksDrawn->cacheKey() : 0,
            seeThrough };
        frame.baseCache->Paint(frame.g, xOffset, yOffset, frame.width, frame.height, key, draw);
        return;
    }
    draw(frame.g, QRect(0, 0, frame.width, frame.height), xOffset, yOffset);
}

const PaintPatterns& CanvasPaint::PatternsFor(const Input& input, int elementSize)
{
    const PaintPatterns& own = input.state.thisWindowPattern;
    bool ownFit = true;
    for (std::size_t i = 0; i < own.size(); ++i) {
        const int side = i == 2 ? 4 * elementSize : elementSize;
        ownFit = ownFit && own[i].width() == side && own[i].height() == side;
    }
    if (ownFit)
        return own;
    const AppSettings& settings = input.settings;
    const std::array<std::int64_t, 9> key { elementSize, settings.gPattern[0].cacheKey(),
        settings.gPattern[1].cacheKey(), settings.gPattern[2].cacheKey(), settings.gPattern[3].cacheKey(),
        settings.gPattern[4].cacheKey(), settings.gColorTerrainPattern, settings.gColorOutOfArea,
        settings.gColorTerrainRect };
    if (key != madePatternsKey_ || madePatterns_[0].isNull()) {
        madePatterns_ = AdjustPatternToScale(ApplicationPatterns(settings), elementSize);
        madePatternsKey_ = key;
    }
    return madePatterns_;
}

void CanvasPaint::Paint(DrawingSurface& g, int width, int height, const Input& input)
{
    PaintAt(g, width, height, input.state.thisXOffset, input.state.thisYOffset, input.canvasSize, input, false);
}

void CanvasPaint::Compose(QImage& screen, int width, int height, const Input& input)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (screen.width() != width || screen.height() != height || screen.format() != QImage::Format_RGB32)
        screen = NewPagedPicture(width, height, QImage::Format_RGB32);
    if (screen.isNull())
        return;
    DrawingSurface g(screen, &pictures_);
    const bool drawn = input.state.thisWindowMap && !input.state.thisWindowLayer[0].isNull();
    if (!drawn) {
        g.ForeColor = 0xFFFFFFu;
        g.FillRect(0, 0, width, height);
        return;
    }
    PaintAt(g, width, height, input.state.thisXOffset, input.state.thisYOffset, input.canvasSize, input, true,
        &baseCache_);
}

void CanvasPaint::PaintWholeMap(QImage& picture, const Input& input)
{
    if (picture.isNull())
        return;
    const QImage::Format format = picture.format();
    {
        DrawingSurface g(picture, &pictures_);
        // The lines that run the canvas's length run the whole picture here.
        PaintAt(g, picture.width(), picture.height(), 0, 0, picture.size(), input, true);
    }
    if (picture.format() != format)
        picture.convertTo(format);
}

void CanvasPaint::PaintAt(DrawingSurface& g, int width, int height, Coord xOffset, Coord yOffset, QSize canvasSize,
    const Input& input, bool clearFirst, PaintBaseCache* baseCache)
{
    // Painting never lets other events run, so a paint cannot start inside another; should a callback
    // try, the inner call draws nothing rather than work on half-drawn state.
    if (painting_)
        return;
    const WindowEditorState& state = input.state;
    const MapClass* map = state.thisWindowMap.get();
    if (!map || state.thisWindowLayer[0].isNull())
        return;
    PaintingMark mark(painting_);

    const int elementSize = map->MapWidthOfElement;
    TileDrawing tiles(state, input.settings, input.sources.terrainTable, PatternsFor(input, elementSize));
    tiles.SetOffset(xOffset, yOffset);
    const QSize canvas = canvasSize.isEmpty() ? QSize(width, height) : canvasSize;
    PaintFrame frame { g, input, state, input.settings, *map, tiles, pictures_, xOffset, yOffset, width, height,
        canvas.width(), canvas.height(), clearFirst, baseCache };
    frame.spriteImage = (input.settings.gSpriteShadowStyle & 1) == 1;
    frame.spriteShadow = (input.settings.gSpriteShadowStyle & 2) == 2;
    frame.shadowFactor = 1.0 - input.settings.gSpriteShadowCover / 100.0;
    frame.elementWidth = map->MapWidthOfElement;
    frame.elementHeight = map->MapHeightOfElement;
    frame.elementSize = elementSize;
    frame.tileSize = map->GetMapWidthOfTile();
    frame.megaTileSize = map->GetMapWidthOfMegaTile();
    frame.closingGrid = true;

    const int mode = state.thisMode;
    if (!TerrainOverlayCoversView(frame)) {
        PaintBackgroundLayers(frame);
        PaintBridgeAndGirderLayers(frame);
        PaintRoofPictureLayer(frame);
        if (input.settings.gLayerActiveTreeImage && input.sources.terrainTable)
            PaintTreeSpriteOverlay(frame);
    }
    if (mode >= 500)
        PaintRoofOutlineLayer(frame);
    if (mode >= 100 && mode < 200)
        PaintTerrainOverlay(frame);
    if (mode >= 200 && mode < 300)
        PaintBridgeDataOverlay(frame);
    if (mode >= 400 && mode < 500)
        PaintLosOverlay(frame);
    if (mode >= 300 && mode < 400)
        PaintElevationOverlay(frame);
    if (state.thisGrid > 0 && frame.closingGrid)
        PaintClosingGrid(frame);
    if (mode >= 200 && mode < 300)
        PaintDarknessAndBridgeTiles(frame);
    CanvasDrawRoofCutOut(&g, state, input.settings, xOffset, yOffset, input.shiftDown);
    pictures_.EndPaint();
}
