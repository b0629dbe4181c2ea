/*
 * Paints the bridge, roof, tree, terrain, visibility, elevation, grid and darkness layers of one
 * map view onto the surface held by the PaintFrame. Layers that need a pen, colour or font set it
 * themselves on that shared surface, so nothing should rely on what an earlier layer left there.
 * Tile layers walk the visible tile range, while the two roof layers share one walk over an index
 * that outlives the paint. Order matters, because a later layer covers an earlier one. The
 * elevation layer also clears the frame's closingGrid flag once it has drawn the selected grid
 * itself.
 */
#include "editor/paint/canvaspaint_frame.h"
#include "editor/paint/roofviewindex.h"
#include "editor/windoweditorstate.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "model/vhspriteclass.h"
#include "operations/treeimages/treeplacement.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

using Coord = DrawingSurface::Coord;

constexpr QRgb kBlack = 0xFF000000u;

// One of the two picture layers of bridges or girders: state 0 first, then state 1.
void PaintBridgeStates(PaintFrame& frame, const std::array<bool, 2>& show, int count,
    const std::vector<BridgeCoordinatesClass>& entries, const QString& labelBlown, const QString& labelWhole)
{
    DrawingSurface& g = frame.g;
    g.ForeColor = frame.settings.gColorBridgeRectHighlight;
    g.PenWidth = 3;
    g.PenHeight = 3;
    // The states form the outer loop, so the pictures of state 1 lie over those of state 0 where
    // they overlap.
    for (int state = 0; state < 2; ++state) {
        if (!show[std::size_t(state)])
            continue;
        for (int n = 0; n < count; ++n) {
            // The two states of one bridge or girder lie side by side in the list: for n = 3,
            // state 0 is entry 6 and state 1 is entry 7. The sum is 64-bit, so a large count
            // cannot overflow before the bounds check below.
            const std::int64_t place = std::int64_t(state) + 2 * std::int64_t(n);
            if (place >= std::int64_t(entries.size()))
                break; // the map holds no entry there
            const BridgeCoordinatesClass& entry = entries[std::size_t(place)];
            if (!entry.IsDefined() || entry.ImageBridge.isNull())
                continue;
            if (!frame.RectVisible(entry.Left, entry.Top, entry.Width, entry.Height))
                continue;
            const Coord x = entry.Left - frame.xOffset, y = entry.Top - frame.yOffset;
            // Bridge and girder pictures, like roof pictures, leave their white out.
            g.DrawPictureScaled(entry.ImageBridge, x, y, entry.Width, entry.Height, true);
            // Below mode 500 the bare pictures are drawn, without frame or label, even when
            // numbering is on.
            if (frame.state.thisMode >= 500) {
                // The frame starts one pixel left of and above the picture and is two pixels
                // larger each way, so it surrounds the picture instead of covering its edge.
                g.DrawRect(x - 1, y - 1, Coord(entry.Width) + 2, Coord(entry.Height) + 2);
                if (frame.state.thisRoofNumbering) {
                    g.TextFont = QStringLiteral("Helvetica");
                    g.TextSize = 10;
                    g.Bold = true;
                    g.DrawString(state == 0 ? labelBlown : labelWhole, x + 5, y + 15);
                }
            }
        }
    }
}

// Where the roofs lie, kept from paint to paint while the roof list stays as it was.
RoofViewIndex gRoofViewIndex;

// Walks the first RoofCount roofs of the list, calling `visit(roof, index)` for each drawable one:
// defined, with an exterior picture and reaching the drawing area. Only the roofs that the index finds near
// the drawing area are looked at, in list order.
template <typename Visit> void WalkDrawableRoofs(const PaintFrame& frame, Visit&& visit)
{
    const MapClass& map = frame.map;
    // The index gives candidates near the area, so the exact test against the drawing area is
    // still needed for each of them.
    for (int i : gRoofViewIndex.Candidates(map, frame.xOffset, frame.yOffset, frame.width, frame.height)) {
        const RoofCoordinatesClass* roof = map.Roof.At(i);
        if (!roof->IsDefined() || !frame.RectVisible(roof->Left, roof->Top, roof->Width, roof->Height))
            continue;
        // This applies to both roof layers: a roof without an exterior picture gets no outline or
        // number from the walk either, and its interior is not drawn even when only interiors are
        // shown.
        if (roof->ExteriorPic.isNull())
            continue;
        visit(*roof, i);
    }
}

// Joins consecutive vertices and then the last one to the first. Vertices are map pixels, as are
// the offsets taken from them. A single vertex gives one line from the point to itself.
void PaintPolygon(DrawingSurface& g, const RoofCoordinatesClass& roof, Coord xOffset, Coord yOffset)
{
    // The stored count is held to the size of the vertex arrays, so a wrong count cannot index
    // past them.
    const int count = std::clamp(roof.VertexCount, 0, RoofCoordinatesClass::kMaxVertices);
    auto x = [&](int k) { return Coord(roof.XVertex[std::size_t(k)]) - xOffset; };
    auto y = [&](int k) { return Coord(roof.YVertex[std::size_t(k)]) - yOffset; };
    // A roof without vertices has no polygon to show.
    if (count == 0)
        return;
    for (int k = 1; k < count; ++k)
        g.DrawLine(x(k - 1), y(k - 1), x(k), y(k));
    g.DrawLine(x(count - 1), y(count - 1), x(0), y(0));
}

// The value that an elevation being typed begins with; 0 when it begins with no number.
int TypedValue(const QString& text)
{
    // Reads an optional minus and the digits after it and stops at the first other character:
    // "-12a" gives -12, and a lone "-" gives 0.
    long long value = 0;
    int i = 0;
    const bool negative = !text.isEmpty() && text[0] == QLatin1Char('-');
    if (negative)
        i = 1;
    for (; i < text.size() && text[i].isDigit() && value < 1'000'000'000; ++i)
        value = value * 10 + text[i].digitValue();
    return int(negative ? -value : value);
}

// Where the grid's lines and cells end: at the scroll offset plus the drawing area, a bound in map
// pixels, so with the view scrolled the last lines fall beyond the area; lines and texts starting past
// the surface would not show, so the walk ends there and costs no more than the view.
Coord GridEndX(const PaintFrame& frame)
{
    // With an area 300 wide on a surface 800 wide, an offset of 100 gives 400; from an offset of
    // 500 on, the surface's 800 is the limit.
    return std::min<Coord>(frame.xOffset + frame.width, frame.g.Width());
}
Coord GridEndY(const PaintFrame& frame)
{
    return std::min<Coord>(frame.yOffset + frame.height, frame.g.Height());
}

// Lines across the drawing area on every multiple of `spacing` strictly right of (below) its top-left
// corner, `length` long.
void GridLines(PaintFrame& frame, int spacing, int verticalLength, int horizontalLength)
{
    // A spacing of 0 would divide by zero in the remainder below, and the loops would never
    // advance.
    if (spacing <= 0)
        return;
    DrawingSurface& g = frame.g;
    const Coord endX = GridEndX(frame), endY = GridEndY(frame);
    // The loop runs in surface pixels. With spacing 40 and offset 100 the first line is at 40 - 20
    // = 20, which is map pixel 120. At offset 80 the remainder is 0 and the first line is at 40,
    // so none falls on the area's own edge.
    for (Coord x = spacing - frame.xOffset % spacing; x <= endX; x += spacing)
        g.DrawLine(x, 0, x, verticalLength);
    for (Coord y = spacing - frame.yOffset % spacing; y <= endY; y += spacing)
        g.DrawLine(0, y, horizontalLength, y);
}

} // namespace

// Draws bridges first and girders second, so girders lie on top. Each kind has its own pair of
// show flags, and the label of state 1 differs between them.
void PaintBridgeAndGirderLayers(PaintFrame& frame)
{
    const MapClass& map = frame.map;
    const QString blown = QStringLiteral("Blown");
    PaintBridgeStates(
        frame, frame.state.thisWindowBridgeShow, map.BridgeCount, map.Bridge, blown, QStringLiteral("Repaired"));
    PaintBridgeStates(
        frame, frame.state.thisWindowGirderShow, map.GirderCount, map.Girder, blown, QStringLiteral("Undamaged"));
}

// Draws the exterior, the interior or both for each drawable roof, depending on the two show
// flags. The frames and numbers come from PaintRoofOutlineLayer, which can thus run after other
// layers have been drawn over the pictures.
void PaintRoofPictureLayer(PaintFrame& frame)
{
    DrawingSurface& g = frame.g;
    const QRgb rectColour = frame.settings.gColorRoofRect;
    g.ForeColor = rectColour;
    g.PenWidth = 1;
    g.PenHeight = 1;
    const bool roofs = frame.state.thisWindowRoofsShow;
    const bool interiors = frame.state.thisWindowInteriorsShow;
    if (!roofs && !interiors)
        return;
    WalkDrawableRoofs(frame, [&](const RoofCoordinatesClass& roof, int) {
        const Coord x = roof.Left - frame.xOffset, y = roof.Top - frame.yOffset;
        // White is a roof picture's transparent colour: outside a roof's polygon the background (or the
        // interior below the exterior) shows.
        if (roofs) {
            // The interior has to go first, since the exterior's white parts let it show through.
            if (interiors && !roof.InteriorPic.isNull())
                g.DrawPictureScaled(roof.InteriorPic, x, y, roof.Width, roof.Height, true);
            g.DrawPictureScaled(roof.ExteriorPic, x, y, roof.Width, roof.Height, true);
        }
        else if (!roof.InteriorPic.isNull()) {
            g.DrawPictureScaled(roof.InteriorPic, x, y, roof.Width, roof.Height, true);
        }
        else {
            // With only interiors shown, a roof that has no interior picture becomes a black box
            // of the roof's size. The fore colour is put back afterwards, so the next roof starts
            // with the same one.
            g.ForeColor = kBlack;
            g.FillRect(x, y, roof.Width, roof.Height);
            g.ForeColor = rectColour;
        }
    });
}

// Draws frames, polygons and numbers over the roofs found by the walk, then the highlighted roof
// once more on top. Nothing appears, the highlight included, while both roof pictures are switched
// off.
void PaintRoofOutlineLayer(PaintFrame& frame)
{
    DrawingSurface& g = frame.g;
    const AppSettings& settings = frame.settings;
    const WindowEditorState& state = frame.state;
    g.PenWidth = 1;
    g.PenHeight = 1;
    g.ForeColor = settings.gColorRoofRect;
    if (!state.thisWindowRoofsShow && !state.thisWindowInteriorsShow)
        return;
    const bool numbers = state.thisRoofNumbering;
    if (numbers) {
        g.TextFont = QStringLiteral("Helvetica");
        g.TextSize = 10;
        g.Bold = false;
    }
    const int kind = settings.gShowRectsOrPolygons;
    WalkDrawableRoofs(frame, [&](const RoofCoordinatesClass& roof, int index) {
        const Coord x = roof.Left - frame.xOffset, y = roof.Top - frame.yOffset;
        // Kind 0 draws rectangles, 1 polygons and 2 both.
        if (kind == 0 || kind == 2) {
            // The colour is set again for each roof, because for kind 2 the polygon of the
            // previous roof left its own colour on the surface.
            g.ForeColor = settings.gColorRoofRect;
            g.DrawRect(x - 1, y - 1, Coord(roof.Width) + 2, Coord(roof.Height) + 2);
        }
        if (kind == 1 || kind == 2) {
            g.ForeColor = settings.gColorRoofPolygon;
            PaintPolygon(g, roof, frame.xOffset, frame.yOffset);
        }
        if (numbers) {
            // The highlighted roof is recognised by its address, so the state must point at the
            // map's own roof object and not at a copy.
            g.Bold = &roof == state.thisRoofHighlighted;
            g.DrawString(QString::number(index), x + 5, y + 15);
        }
    });
    // Drawn after the walk so that no neighbouring outline covers the thicker frame. It also
    // bypasses the walk's conditions, so a highlighted roof without an exterior picture is still
    // framed.
    if (const RoofCoordinatesClass* highlighted = state.thisRoofHighlighted) {
        const Coord hx = highlighted->Left - frame.xOffset, hy = highlighted->Top - frame.yOffset;
        g.PenWidth = 3;
        g.PenHeight = 3;
        g.ForeColor = settings.gColorRoofRectHighlight;
        g.DrawRect(hx - 1, hy - 1, Coord(highlighted->Width) + 2, Coord(highlighted->Height) + 2);
        if (numbers) {
            g.Bold = true;
            g.DrawString(QString::number(frame.map.GetRoofIndex(highlighted)), hx + 5, hy + 15);
        }
    }
}

// Stamps a tree picture or sprite on the elements of the visible tiles, as PlaceTree decides for
// each. Pictures are prepared once a paint and then reused for each tree. The shadow factor is
// clamped to 0..1 and scaled to 256, so 0.5 becomes 128 and 1.0 becomes 256. Without a terrain
// table nothing is drawn.
void PaintTreeSpriteOverlay(PaintFrame& frame)
{
    const TerrainElementListClass* table = frame.input.sources.terrainTable;
    if (!table)
        return;
    DrawingSurface& g = frame.g;
    const AppSettings& settings = frame.settings;
    const std::span<const VHSpriteClass> sprites = frame.input.sources.sprites;
    const TreePlacementSources placement = TreePlacementSources::From(settings, table, sprites);
    const int spriteCount = placement.spriteCount;
    // The shadow multiplies each channel by the factor, on a scale of 256.
    const std::uint32_t factor = std::uint32_t(std::lround(std::clamp(frame.shadowFactor, 0.0, 1.0) * 256.0));
    const QImage& templatePicture = settings.gTreeImageActualPict;
    const std::vector<ElevationTileClass>& tilesData = frame.map.MapData.Data;

    // The prepared form of each picture is looked up once a paint, not once a tree; a picture too large
    // for the cache (null here) is drawn through the surface.
    auto prepare = [&](const QImage& picture) -> const PreparedPicture* {
        if (picture.isNull() || std::int64_t(picture.width()) * picture.height() > PictureCache::kLargestCachedPixels)
            return nullptr;
        // The address is kept until the paint ends, so the cache must keep this entry alive and in
        // place while later pictures are prepared.
        return &frame.pictures.Prepared(picture, true);
    };
    auto drawSeeThrough = [&](const QImage& picture, const PreparedPicture* prepared, Coord x, Coord y) {
        if (prepared)
            g.DrawPreparedPicture(*prepared, x, y);
        else
            g.DrawPicture(picture, x, y, true);
    };
    const PreparedPicture* preparedTemplate = prepare(templatePicture);
    struct SpritePictures {
        bool made = false;
        const PreparedPicture* image = nullptr;
        const PreparedPicture* shadow = nullptr;
    };
    // Sized once and never grown, so the references handed out by picturesOf stay valid. A
    // negative count is raised to 0, because as a size it would become huge.
    std::vector<SpritePictures> spritePictures(std::size_t(std::max(spriteCount, 0)));
    auto picturesOf = [&](int index) -> const SpritePictures& {
        SpritePictures& made = spritePictures[std::size_t(index)];
        // A flag of its own is needed because null is a valid result: a picture that is switched
        // off, empty or too large would otherwise be tried again for each tree.
        if (!made.made) {
            const VHSpriteClass& sprite = sprites[std::size_t(index)];
            made.image = frame.spriteImage ? prepare(sprite.Image) : nullptr;
            // Shadows skip the size limit of prepare, since the darkening below reads the rows of
            // the prepared form and has no other way to draw them.
            if (frame.spriteShadow && !sprite.Shadow.isNull())
                made.shadow = &frame.pictures.Prepared(sprite.Shadow, true);
            made.made = true;
        }
        return made;
    };

    frame.Visible(frame.tileSize).ForEach([&](int tile) {
        // The range follows the map's dimensions, while the list may hold fewer tiles.
        if (tile < 0 || std::size_t(tile) >= tilesData.size())
            return;
        const ElevationTileClass& data = tilesData[std::size_t(tile)];
        const Coord left = frame.tiles.GetTileLeft(tile) - frame.xOffset;
        const Coord top = frame.tiles.GetTileTop(tile) - frame.yOffset;
        // A tile holds 4 x 4 elements, numbered row by row. Element 6 is column 2 of row 1, so
        // with elements of 10 pixels its corner is 20 right of and 10 below the tile's.
        for (int j = 0; j < kElementsPerTile; ++j) {
            const TreeStamp stamp = PlaceTree(placement, data.TerrainElements[std::size_t(j)],
                left + Coord(j % 4) * frame.elementWidth, top + Coord(j / 4) * frame.elementHeight);
            if (stamp.kind == TreeStamp::Kind::None)
                continue;
            if (stamp.kind == TreeStamp::Kind::TreeImage) {
                drawSeeThrough(templatePicture, preparedTemplate, stamp.x, stamp.y);
                continue;
            }
            const VHSpriteClass* sprite = stamp.sprite;
            const int index = stamp.spriteIndex;
            const Coord sx = stamp.x, sy = stamp.y;
            const SpritePictures& prepared = picturesOf(index);
            if (prepared.shadow) {
                // Each shadow darkens what lies below it right now, earlier sprites and shadows included.
                const QImage& mask = prepared.shadow->image;
                // The rows and columns are cut to the part of the mask that lies on the surface,
                // as the rows are written directly without further clipping. A mask 30 high at sy
                // = -5 uses its rows 5 to 29.
                const Coord rowFrom = std::max<Coord>(0, -sy), rowTo = std::min<Coord>(mask.height(), g.Height() - sy);
                const Coord columnFrom = std::max<Coord>(0, -sx);
                const Coord columnTo = std::min<Coord>(mask.width(), g.Width() - sx);
                // The column test keeps a mask lying wholly beside the surface from passing a zero
                // or negative pixel count.
                for (Coord r = rowFrom; r < rowTo && columnFrom < columnTo; ++r) {
                    const auto* in = reinterpret_cast<const std::uint32_t*>(mask.constScanLine(int(r)));
                    DarkenRowUnderMask(
                        in + columnFrom, g.Row(int(sy + r)) + (sx + columnFrom), int(columnTo - columnFrom), factor);
                }
            }
            // The picture follows its own shadow, so a sprite is not darkened by the shadow it
            // casts but can be by that of a later sprite.
            if (frame.spriteImage && !sprite->Image.isNull())
                drawSeeThrough(sprite->Image, prepared.image, sx, sy);
        }
    });
}

void PaintTerrainOverlay(PaintFrame& frame)
{
    // TileSource wraps the tile data, so that DrawTerrain serves both the ground here and the
    // bridge tiles in PaintBridgeDataOverlay.
    const TileSource data(frame.map.MapData);
    const int selected = frame.state.thisSelectedTerrain;
    frame.Visible(frame.tileSize).ForEach([&](int tile) { frame.tiles.DrawTerrain(&frame.g, data, tile, selected); });
}

void PaintBridgeDataOverlay(PaintFrame& frame)
{
    // The table's expansion states are refreshed before any tile is drawn and even when the map
    // has no bridge tiles. Without a version callback, 0 is passed as the version.
    TerrainElementListClass* table = frame.input.sources.terrainTable;
    if (frame.settings.gLayerActiveFalschfarben && table && frame.input.sources.categoryIsExpanded)
        table->ReScanCategoryExpansionStates(frame.input.sources.categoryIsExpanded,
            frame.input.sources.categoryExpansionVersion ? frame.input.sources.categoryExpansionVersion() : 0);
    const MapBridgeDataClass& bridges = frame.map.MapBridgeData;
    if (bridges.TileCount() == 0)
        return;
    const TileSource data(bridges);
    const int selected = frame.state.thisSelectedTerrain;
    frame.Visible(frame.tileSize).ForEach([&](int tile) {
        // Tiles without bridge data are skipped, so what lies below them stays in view.
        if (bridges.Has(tile))
            frame.tiles.DrawTerrain(&frame.g, data, tile, selected);
    });
}

// Draws the mega-tile grid in any case, then marks the mega-tiles in view with the flag they have
// for the highlighted viewer and the chosen view. A missing viewer, view or record leaves just the
// grid.
void PaintLosOverlay(PaintFrame& frame)
{
    DrawingSurface& g = frame.g;
    const WindowEditorState& state = frame.state;
    g.ForeColor = frame.settings.gColorLOSHighlight;
    g.PenWidth = 3;
    g.PenHeight = 3;
    const int m = frame.megaTileSize;
    GridLines(frame, m, frame.canvasHeight, frame.canvasWidth);

    const LosDataClass* los = state.thisWindowLOS.get();
    const int viewer = state.thisDeployHighlighted;
    // A mega-tile is 3 x 3 tiles, hence the 9: a map of 5400 tiles has mega-tiles 0 to 599. The
    // null test on the data must come before Contains.
    if (viewer < 0 || viewer >= (frame.map.MapMaxTile() + 1) / 9 || !los || !los->Contains(viewer))
        return;
    const int view = state.thisLOSView;
    if (view < 0 || view >= LosDataClass::ViewCount)
        return;
    frame.Visible(m).ForEach([&](int megaTile) {
        if (!los->Contains(megaTile))
            return; // no visibility record for it
        frame.tiles.DrawLOS(&g, megaTile, los->Flag(viewer, megaTile, view), megaTile == viewer);
    });
}

// Writes heights and draws edges where neighbouring heights differ. Maps of type 3 and up are
// compared element by element, 16 to a tile; for lower types element 0 stands for the whole tile.
void PaintElevationOverlay(PaintFrame& frame)
{
    DrawingSurface& g = frame.g;
    const WindowEditorState& state = frame.state;
    const MapClass& map = frame.map;
    const TileDrawing& tiles = frame.tiles;
    const std::vector<ElevationTileClass>& data = map.MapData.Data;
    const int count = int(data.size());
    // Does no range check, so callers must test the tile number first.
    auto v = [&](int tile, int element) { return data[std::size_t(tile)].Elevations[std::size_t(element)]; };
    const int highlightedTile = state.thisTileHighlighted;
    const int highlightedElement = state.thisElementHighlighted;
    g.ForeColor = frame.settings.gColorElevationHighlight;

    if (map.MapType >= 3) {
        g.PenWidth = 1;
        g.PenHeight = 1;
        // When the selected grid has the element size it is drawn here, below the numbers, and the
        // flag is cleared to record that.
        if (state.thisGrid == frame.elementSize) {
            GridLines(frame, frame.elementSize, frame.canvasHeight, frame.canvasWidth);
            frame.closingGrid = false;
        }
        const int columns = map.MapXTiles;
        const int maxTile = map.MapMaxTile();
        frame.Visible(frame.tileSize).ForEach([&](int t) {
            if (t < 0 || t >= count)
                return;
            for (int e = 0; e < kElementsPerTile; ++e) {
                const std::int32_t own = v(t, e);
                // A side stays false where the map ends, so its border alone does not count as a
                // height difference.
                bool top = false, bottom = false, left = false, right = false;
                // The top row of a tile borders on the bottom row of the tile above. With 60
                // columns, element 2 of tile 65 is compared with element 14 of tile 5.
                if (e < 4) {
                    if (t >= columns && t - columns < count)
                        top = v(t - columns, e + 12) != own;
                }
                else
                    top = v(t, e - 4) != own;
                // The bottom row borders on the top row of the tile below, so element 13 meets
                // element 1 there.
                if (e >= 12) {
                    if (t <= maxTile - columns && t + columns < count)
                        bottom = v(t + columns, e - 12) != own;
                }
                else
                    bottom = v(t, e + 4) != own;
                // Element 4 meets element 7 of the tile to the left. The remainder test matters
                // because tile t - 1 of a row's first tile is the last tile of the row above.
                if (e % 4 == 0) {
                    if (columns > 0 && t % columns > 0)
                        left = v(t - 1, e + 3) != own;
                }
                else
                    left = v(t, e - 1) != own;
                // Likewise to the right: element 7 meets element 4 of the next tile, unless this
                // tile ends its row.
                if (e % 4 == 3) {
                    if (columns > 0 && t % columns < columns - 1 && t + 1 < count)
                        right = v(t + 1, e - 3) != own;
                }
                else
                    right = v(t, e + 1) != own;
                const bool highlight = t == highlightedTile && e == highlightedElement;
                // An element level with its neighbours is drawn only if highlighted, so a flat
                // area carries numbers just along its rim.
                if (top || bottom || left || right)
                    tiles.DrawSingleElevationElement(&g, t, e, own, highlight, false, top, bottom, left, right);
                else if (highlight)
                    tiles.DrawSingleElevationElement(&g, t, e, own, true, false, false, false, false, false);
            }
        });
        // The height being typed is drawn after the walk, so it lies over the stored value.
        if (!state.thisEditFieldText.isEmpty())
            tiles.DrawSingleElevationElement(&g, highlightedTile, highlightedElement,
                TypedValue(state.thisEditFieldText), true, true, false, false, false, false);
        return;
    }

    g.PenWidth = 2;
    g.PenHeight = 2;
    if (state.thisGrid == frame.tileSize) {
        GridLines(frame, frame.tileSize, frame.canvasHeight, frame.canvasWidth);
        frame.closingGrid = false;
    }
    // The range is kept because its perRow and rows, which cover the whole map, are needed to find
    // the neighbours.
    const TileRange range = frame.Visible(frame.tileSize);
    const int perRow = range.perRow, rows = range.rows;
    range.ForEach([&](int t) {
        if (t < 0 || t >= count)
            return;
        const std::int32_t own = v(t, 0);
        // The map's outer sides are tested before the neighbour is read. With 60 tiles a row, tile
        // 65 looks up to tile 5, left to 64, right to 66 and down to 125.
        const bool top = t >= perRow && v(t - perRow, 0) != own;
        const bool left = perRow > 0 && t % perRow > 0 && v(t - 1, 0) != own;
        const bool right = perRow > 0 && t % perRow < perRow - 1 && t + 1 < count && v(t + 1, 0) != own;
        const bool bottom = t < perRow * (rows - 1) && t + perRow < count && v(t + perRow, 0) != own;
        const bool highlight = t == highlightedTile;
        if (top || bottom || left || right)
            tiles.DrawElevation(&g, t, own, highlight, false, top, bottom, left, right);
        else if (highlight)
            tiles.DrawElevation(&g, t, own, true, false, false, false, false, false);
    });
    if (!state.thisEditFieldText.isEmpty())
        tiles.DrawElevation(
            &g, highlightedTile, TypedValue(state.thisEditFieldText), true, true, false, false, false, false);
}

// Draws the selected grid and, if numbering is on, labels its cells with column and row.
void PaintClosingGrid(PaintFrame& frame)
{
    DrawingSurface& g = frame.g;
    const WindowEditorState& state = frame.state;
    const int spacing = state.thisGrid;
    if (spacing <= 0)
        return;
    g.ForeColor = frame.settings.gColorGrids;
    g.PenWidth = g.PenHeight = spacing == frame.elementSize ? 1 : 2;
    GridLines(frame, spacing, frame.height, frame.width);

    // Cells smaller than a tile get no labels.
    if (!state.thisGridNumbering || frame.tileSize > spacing)
        return;
    g.TextFont = QStringLiteral("Helvetica");
    // Tile numbers of four digits or more in cells below mega-tile size get the smaller, lighter
    // text.
    const bool small = frame.map.MapMaxTile() > 999 && spacing < frame.megaTileSize;
    g.TextSize = small ? 9 : 10;
    g.Bold = !small;
    const bool tileCells = spacing == frame.tileSize;
    const std::int64_t columnsOfMap = frame.map.MapXTiles;
    // The labels are written into a buffer of characters: a few thousand a paint.
    constexpr std::ptrdiff_t kDigits = 20; // of a 64-bit number with its sign
    // Room for two numbers of up to 20 characters, the x between them and one spare. No terminator
    // is written; the length comes from the end pointer.
    char label[2 * kDigits + 2];
    auto write = [&](char* at, Coord value) { return std::to_chars(at, at + kDigits, value).ptr; };
    const Coord endX = GridEndX(frame), endY = GridEndY(frame);
    // Unlike GridLines, this starts at the cell cut by the area's edge, so that cell is labelled
    // too. With offset 100 and spacing 40, x starts at -20 and the column is (-20 + 100) / 40 = 2.
    for (Coord y = -(frame.yOffset % spacing); y <= endY; y += spacing) {
        const Coord row = (y + frame.yOffset) / spacing;
        for (Coord x = -(frame.xOffset % spacing); x <= endX; x += spacing) {
            const Coord column = (x + frame.xOffset) / spacing;
            char* end = write(label, column);
            *end++ = 'x';
            end = write(end, row);
            g.DrawLatin1(std::string_view(label, std::size_t(end - label)), x + 5, y + 14);
            if (tileCells) {
                label[0] = '#';
                // Tiles are numbered row by row: on a map of 60 columns, column 5 of row 2 is
                // #125.
                end = write(label + 1, column + row * columnsOfMap);
                g.DrawLatin1(std::string_view(label, std::size_t(end - label)), x + 5, y + 30);
            }
        }
    }
}

// Each visible tile gets one of two treatments: darkness where it has no bridge data, else the
// bridge tile drawing. The highlight is passed on only in mode 202.
void PaintDarknessAndBridgeTiles(PaintFrame& frame)
{
    const MapBridgeDataClass& bridges = frame.map.MapBridgeData;
    const bool toolHighlights = frame.state.thisMode == 202;
    const int highlighted = frame.state.thisTileHighlighted;
    frame.Visible(frame.tileSize).ForEach([&](int tile) {
        if (!bridges.Has(tile))
            frame.tiles.DrawDarkness(&frame.g, tile);
        else
            frame.tiles.DrawBridgeTile(&frame.g, tile, toolHighlights && tile == highlighted);
    });
}
