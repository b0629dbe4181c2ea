/*
 * Draws a map's tiles onto a DrawingSurface: terrain colours and the borders between them,
 * elevation boxes, line-of-sight darkness and bridge outlines. Tiles are numbered row by row, and
 * the tile position methods turn a number into map pixels, from which the view's offset is taken
 * to get surface coordinates. The elements of a tile are numbered the same way, four to a row. The
 * drawing methods set the surface's pen and colours as they go and do not put the old ones back.
 */
#include "editor/paint/drawtiles.h"

#include "editor/paint/paintpictures.h"
#include "editor/windoweditorstate.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"

namespace {

constexpr QRgb kBlack = 0xFF000000u;

} // namespace

// map_ is a plain pointer taken from the state's holder, so that map must stay alive while this
// object draws. It may be null, and the methods check for that.
TileDrawing::TileDrawing(const WindowEditorState& state, const AppSettings& settings,
    const TerrainElementListClass* table, const PaintPatterns& patterns)
    : state_(state)
    , settings_(settings)
    , map_(state.thisWindowMap.get())
    , table_(table)
    , xOffset_(state.thisXOffset)
    , yOffset_(state.thisYOffset)
{
    // Patterns are prepared once, so the drawing methods can hand them straight to
    // DrawPreparedPicture. By use, 0 marks the selected terrain, 1 the single element, 2 is the
    // darkness, 3 the border below an element and 4 the border to its right.
    for (std::size_t i = 0; i < prepared_.size(); ++i)
        prepared_[i] = PreparePicture(patterns[i], true);
}

// With 30 tiles to a row and tiles 40 pixels wide, tile 65 is in column 65 % 30 = 5, so its left
// is 200. A map with no columns would make the remainder divide by zero, so its tiles count as one
// long row, which GetTileTop matches with row 0.
TileDrawing::Coord TileDrawing::GetTileLeft(int tile) const
{
    if (!map_)
        return 0;
    const int columns = map_->MapXTiles;
    const int column = columns == 0 ? tile : tile % columns;
    return Coord(column) * map_->GetMapWidthOfTile();
}

TileDrawing::Coord TileDrawing::GetTileTop(int tile) const
{
    if (!map_)
        return 0;
    const int columns = map_->MapXTiles;
    const int row = columns == 0 ? 0 : tile / columns;
    return Coord(row) * map_->GetMapHeightOfTile();
}

int TileDrawing::ElementWidth() const
{
    return map_ ? map_->MapWidthOfElement : (settings_.gAllowNewFeatures2012 ? 16 : 10);
}

int TileDrawing::ElementHeight() const
{
    return map_ ? map_->MapHeightOfElement : (settings_.gAllowNewFeatures2012 ? 16 : 10);
}

// At least two digits, with the sign in front: 5 gives "05", -3 gives "-03" and -120 gives "-120".
// The value is widened before it is negated, because the smallest int has no positive counterpart
// in an int.
QString TileDrawing::FormatElevation(int value)
{
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    QString digits = QString::number(magnitude);
    if (digits.size() < 2)
        digits.prepend(QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// Returns false, leaving `colour` untouched, when nothing is to be filled. Colours are compared
// without their alpha byte, and one equal to the transparency key means no fill.
bool TileDrawing::FillColour(std::int32_t value, QRgb& colour) const
{
    if (!settings_.gLayerActiveFalschfarben || !table_)
        return false;
    const QRgb key = settings_.gColorTerrainColoringTransparency & 0xFFFFFFu;
    const int place = table_->GetClassNumber(value);
    if (place >= 0) {
        const TerrainElementClass& entry = table_->At(place);
        if ((entry.Couleur & 0xFFFFFFu) == key)
            return false;
        // Terrain in a collapsed category is coloured only when the setting asks for collapsed
        // ones too.
        if (!entry.CategoryIsExpanded && !settings_.gLayerTerrainColoringCollapsedToo)
            return false;
        colour = entry.Couleur;
        return true;
    }
    // Reached only for a value the table has no class for; it shows in the invalid colour unless
    // that colour is the key.
    if ((settings_.gColorTerrainColoringInvalid & 0xFFFFFFu) == key)
        return false;
    colour = settings_.gColorTerrainColoringInvalid;
    return true;
}

// True only when FillColour gives a colour for every element; a missing tile or a single unfilled
// element makes it false.
bool TileDrawing::TerrainFillsTile(const TileSource& data, int tile) const
{
    if (tile < 0 || tile >= data.Size())
        return false;
    const ElevationTileClass* here = data.Find(tile);
    if (!here)
        return false;
    QRgb colour = 0;
    // Neighbouring elements mostly hold the same terrain: its answer is asked once a run.
    std::int32_t last = 0;
    // Needed because 0, the starting value of `last`, may also be a real terrain value that has
    // not been asked about yet.
    bool known = false;
    for (const std::int32_t value : here->TerrainElements) {
        if (known && value == last)
            continue;
        if (!FillColour(value, colour))
            return false;
        last = value;
        known = true;
    }
    return true;
}

void TileDrawing::DrawTerrain(DrawingSurface* g, const TileSource& data, int tile, int selectedTerrain) const
{
    const int w = ElementWidth(), h = ElementHeight();
    const Coord x0 = GetTileLeft(tile) - xOffset_, y0 = GetTileTop(tile) - yOffset_;
    if (tile < 0 || tile >= data.Size() || !g)
        return;
    const ElevationTileClass* here = data.Find(tile);
    if (!here)
        return;
    const QRgb lineColour = settings_.gColorTerrainHighlight;
    g->ForeColor = lineColour;
    g->PenHeight = 1;
    g->PenWidth = 1;

    // The neighbouring tiles across the right and lower edge, when the map has them and they hold data.
    const ElevationTileClass* rightTile = nullptr;
    const ElevationTileClass* lowerTile = nullptr;
    if (map_) {
        const int columns = map_->MapXTiles;
        // In the last column, tile + 1 would be the first tile of the next row, not a neighbour.
        if (columns > 0 && tile % columns < columns - 1)
            rightTile = data.Find(tile + 1);
        // With 30 columns and a highest tile of 899, tiles up to 869 have a row beneath them.
        if (tile <= map_->MapMaxTile() - columns)
            lowerTile = data.Find(tile + columns);
    }
    const bool borders = state_.thisTerrainBorderOn;
    const std::int32_t s = selectedTerrain;
    // Each element looks only right and down, so a shared edge is handled once, by the element to
    // its left or above it. Element 6 is in column 2 of row 1.
    for (int j = 0; j < kElementsPerTile; ++j) {
        const Coord x = x0 + Coord(j % 4) * w, y = y0 + Coord(j / 4) * h;
        const std::int32_t v = here->TerrainElements[std::size_t(j)];
        QRgb fill;
        if (FillColour(v, fill)) {
            g->ForeColor = fill;
            g->FillRect(x, y, w, h);
            // The selection lines below draw in ForeColor, so the fill must not leave its own
            // colour there.
            g->ForeColor = lineColour;
        }
        if (v == s)
            g->DrawPreparedPicture(prepared_[0], x + 1, y + 1);

        // The bottom row, elements 12 to 15, meets the top row of the tile below: 13 is compared
        // with that tile's element 1.
        const ElevationTileClass* lowerHolder = j <= 11 ? here : lowerTile;
        if (lowerHolder) {
            const std::int32_t n = lowerHolder->TerrainElements[std::size_t(j <= 11 ? j + 4 : j - 12)];
            if (n != v) {
                // An edge of the selected terrain gets a solid line even when borders are off;
                // other changes of terrain get the pattern, and only with borders on.
                if (v == s || n == s)
                    g->DrawLine(x, y + h, x + w, y + h);
                else if (borders)
                    g->DrawPreparedPicture(prepared_[3], x, y + h);
            }
        }
        // Column 3 meets column 0 of the tile to the right: element 7 is compared with that tile's
        // element 4.
        const ElevationTileClass* rightHolder = j % 4 < 3 ? here : rightTile;
        if (rightHolder) {
            const std::int32_t n = rightHolder->TerrainElements[std::size_t(j % 4 < 3 ? j + 1 : j - 3)];
            if (n != v) {
                if (v == s || n == s)
                    g->DrawLine(x + w, y, x + w, y + h);
                else if (borders)
                    g->DrawPreparedPicture(prepared_[4], x + w, y);
            }
        }
    }
}

// The terrain comes from `data`, not from the unnamed value argument. Unlike DrawTerrain, this
// looks at all four sides, since the elements around are not being drawn with it.
void TileDrawing::DrawSingleTerrainElement(
    DrawingSurface* g, const TileSource& data, int tile, int element, int /*value*/) const
{
    const int w = ElementWidth(), h = ElementHeight();
    if (!g || element < 0 || element >= kElementsPerTile)
        return;
    const ElevationTileClass* here = data.Find(tile);
    if (!here)
        return;
    const Coord left = GetTileLeft(tile) - xOffset_ + Coord(element % 4) * w;
    const Coord top = GetTileTop(tile) - yOffset_ + Coord(element / 4) * h;
    const Coord right = left + w, bottom = top + h;
    const std::int32_t v = here->TerrainElements[std::size_t(element)];
    QRgb fill;
    if (FillColour(v, fill)) {
        g->ForeColor = fill;
        g->FillRect(left, top, w, h);
    }
    g->ForeColor = settings_.gColorTerrainHighlight;
    g->PenHeight = 1;
    g->PenWidth = 1;
    g->DrawPreparedPicture(prepared_[1], left, top);

    // Without a map the tiles around are unknown; only neighbours inside the tile count then.
    const int columns = map_ ? map_->MapXTiles : 0;
    const int maxTile = map_ ? map_->MapMaxTile() : -1;
    // Fetches the terrain beside the element, from this tile when `inside`, otherwise from the
    // adjoining one; false means there is nothing to compare. The caller works out both indices
    // beforehand, so the one that does not apply may be out of range and must not be used.
    auto neighbour
        = [&](bool inside, int insideElement, bool across, int acrossTile, int acrossElement, std::int32_t& value) {
              if (inside) {
                  value = here->TerrainElements[std::size_t(insideElement)];
                  return true;
              }
              if (!across || !map_)
                  return false;
              const ElevationTileClass* other = data.Find(acrossTile);
              if (!other)
                  return false;
              value = other->TerrainElements[std::size_t(acrossElement)];
              return true;
          };
    std::int32_t n = 0;
    // `n` is compared only after a successful fetch, so a value left from another side never
    // counts. Element 2 is compared with element 14 of the tile above.
    if (neighbour(element >= 4, element - 4, tile >= columns, tile - columns, element + 12, n) && n != v)
        g->DrawLine(left, top, right, top);
    if (neighbour(element < 12, element + 4, tile <= maxTile - columns, tile + columns, element - 12, n) && n != v)
        g->DrawLine(left, bottom, right, bottom);
    // The test for columns > 0 must come first, as it keeps the remainder from dividing by zero
    // when there is no map.
    if (neighbour(element % 4 != 0, element - 1, columns > 0 && tile % columns > 0, tile - 1, element + 3, n) && n != v)
        g->DrawLine(left, top, left, bottom);
    if (neighbour(element % 4 != 3, element + 1, columns > 0 && tile % columns < columns - 1, tile + 1, element - 3, n)
        && n != v)
        g->DrawLine(right, top, right, bottom);
}

namespace {

// An elevation box of w x h pixels at (x, y): optionally filled black inside its frame, then either the
// whole highlight frame or the chosen edges, in the highlight colour, then its value in bold Helvetica.
struct ElevationBox {
    int highlightPen; // pen of the highlight frame
    int edgePen; // pen of the single edges
    int textSize;
    int textLeft, textBaseline; // from the box's top-left corner
};

void DrawElevationBox(DrawingSurface* g, const ElevationBox& box, QRgb colour, TileDrawing::Coord x,
    TileDrawing::Coord y, int w, int h, int value, bool highlight, bool fill, bool top, bool bottom, bool left,
    bool right)
{
    // Starts one pixel in, leaving the box's top row and left column as they were: a box 10 wide
    // at x = 20 is filled from 21 to 29.
    if (fill) {
        g->ForeColor = kBlack;
        g->FillRect(x + 1, y + 1, w - 1, h - 1);
    }
    // Set after the fill, which used black; the frame or edges and the number all take this
    // colour.
    g->ForeColor = colour;
    if (highlight) {
        g->PenWidth = box.highlightPen;
        g->PenHeight = box.highlightPen;
        g->DrawRect(x + 1, y + 1, w - 1, h - 1);
    }
    else {
        g->PenWidth = box.edgePen;
        g->PenHeight = box.edgePen;
        // DrawLine covers both end points, so the far edges start on the box's last column and
        // row, not one past them.
        const TileDrawing::Coord xr = x + w - 1, yb = y + h - 1;
        if (top)
            g->DrawLine(x, y, xr, y);
        if (right)
            g->DrawLine(xr, y, xr, yb);
        if (bottom)
            g->DrawLine(x, yb, xr, yb);
        if (left)
            g->DrawLine(x, y, x, yb);
    }
    g->TextFont = QStringLiteral("Helvetica");
    g->TextSize = box.textSize;
    g->Bold = true;
    g->DrawNumber(value, TileDrawing::FormatElevation, x + box.textLeft, y + box.textBaseline);
}

} // namespace

void TileDrawing::DrawSingleElevationElement(DrawingSurface* g, int tile, int element, int value, bool highlight,
    bool fill, bool top, bool bottom, bool left, bool right) const
{
    const int w = ElementWidth(), h = ElementHeight();
    const Coord x = GetTileLeft(tile) - xOffset_ + Coord(element % 4) * w;
    const Coord y = GetTileTop(tile) - yOffset_ + Coord(element / 4) * h;
    if (!g)
        return;
    // The numbers follow the field order of ElevationBox: highlight pen 2, edge pen 1, text size
    // 8, text at (1, 8).
    DrawElevationBox(g, { 2, 1, 8, 1, 8 }, settings_.gColorElevationHighlight, x, y, w, h, value, highlight, fill, top,
        bottom, left, right);
}

void TileDrawing::DrawElevation(DrawingSurface* g, int tile, int value, bool highlight, bool fill, bool top,
    bool bottom, bool left, bool right) const
{
    const int t = map_ ? map_->GetMapWidthOfTile() : 40;
    const Coord x = GetTileLeft(tile) - xOffset_, y = GetTileTop(tile) - yOffset_;
    if (!g)
        return;
    DrawElevationBox(g, { 3, 2, 10, 5, 14 }, settings_.gColorElevationHighlight, x, y, t, t, value, highlight, fill,
        top, bottom, left, right);
}

// A mega tile is three tiles by three. On a map 30 tiles wide there are 10 to a row, so mega tile
// 23 is in column 3 of row 2.
void TileDrawing::DrawLOS(DrawingSurface* g, int megaTile, bool visible, bool highlighted) const
{
    if (!g || !map_)
        return;
    const int m = map_->GetMapWidthOfMegaTile();
    const int perRow = map_->MapXTiles / 3;
    const int column = perRow == 0 ? megaTile : megaTile % perRow;
    const int row = perRow == 0 ? 0 : megaTile / perRow;
    const Coord x0 = Coord(column) * m - xOffset_, y0 = Coord(row) * m - yOffset_;
    // The darkness pattern is laid three by three at its own size, unscaled, so its size decides
    // how much is covered.
    if (!visible) {
        const PreparedPicture& darkness = prepared_[2];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                g->DrawPreparedPicture(darkness, x0 + Coord(i) * darkness.width(), y0 + Coord(j) * darkness.height());
    }
    if (highlighted) {
        g->PenWidth = 8;
        g->PenHeight = 8;
        g->DrawRect(x0 + 2, y0 + 2, m - 1, m - 1);
    }
}

void TileDrawing::DrawDarkness(DrawingSurface* g, int tile) const
{
    const Coord left = GetTileLeft(tile) - xOffset_, top = GetTileTop(tile) - yOffset_;
    if (!g)
        return;
    g->DrawPreparedPicture(prepared_[2], left, top);
}

// Outlines a bridge tile. Only the presence of bridge data is checked, not whether this tile has a
// bridge, so that is up to the caller.
void TileDrawing::DrawBridgeTile(DrawingSurface* g, int tile, bool highlight) const
{
    if (!g || !map_ || !map_->MapBridgeData.Exists())
        return;
    const int w = map_->GetMapWidthOfTile();
    const Coord left = GetTileLeft(tile) - xOffset_, top = GetTileTop(tile) - yOffset_;
    const Coord right = left + w - 1, bottom = top + w - 1;
    const int columns = w == 0 ? 0 : map_->MapPixelWidth() / w;
    const int rows = w == 0 ? 0 : map_->MapPixelHeight() / w;
    g->PenHeight = 2;
    g->ForeColor = settings_.gColorBridgeTileHighlight;
    // The highlight frame goes all the way round, whatever the neighbours hold, with sides 3
    // pixels wide and bands 2 high.
    if (highlight) {
        g->PenWidth = 3;
        g->DrawRect(left, top, w, w);
        return;
    }
    g->PenWidth = 2;
    if (columns <= 0)
        return;
    const MapBridgeDataClass& bridges = map_->MapBridgeData;
    // A side is drawn only where the neighbour exists and has no bridge, so adjoining bridge tiles
    // share one outline and sides on the map's edge stay open.
    if (tile >= columns && !bridges.Has(tile - columns))
        g->DrawLine(left, top, right, top);
    if (tile % columns > 0 && !bridges.Has(tile - 1))
        g->DrawLine(left, top, left, bottom);
    if (tile % columns < columns - 1 && !bridges.Has(tile + 1))
        g->DrawLine(right, top, right, bottom);
    if (tile < columns * (rows - 1) && !bridges.Has(tile + columns))
        g->DrawLine(left, bottom, right, bottom);
}
