/*
 * Turns presses, drag steps and pointer moves on the map canvas into work for the tools of the
 * current edit mode. A press or drag step goes through MouseDownAction, which converts the canvas
 * point to map geometry, remembers it as the start of the next step and picks a block by mode
 * number. The blocks rely on the helpers here to check the writing rules and take the undo
 * snapshot. The modifiers, the last stroke point and the highlighted element carry over between
 * events.
 */
#include "editor/canvas/canvascontroller.h"

#include "editor/canvas/pointerreadout.h"
#include "editor/canvas/strokepath.h"
#include "editor/windoweditorstate.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"

#include <algorithm>

// The point is in canvas pixels, like tileLeft and tileTop. The clamp gives pixels left over at
// the right or bottom of a tile to its last column or row, so the index stays valid.
int ClickGeometry::ElementAt(int x, int y) const
{
    const int column = std::clamp(DivOrZero(x - tileLeft, elementWidth), 0, kElementsPerTileSide - 1);
    const int row = std::clamp(DivOrZero(y - tileTop, elementHeight), 0, kElementsPerTileSide - 1);
    return row * kElementsPerTileSide + column;
}

// Adding the scroll offset gives map pixels; the tile corner is then turned back into canvas
// pixels. For x = 50, an offset of 100 and tiles 32 wide, mapX is 150, the tile column 4 and
// tileLeft 150 - 22 - 100 = 28.
ClickGeometry ComputeClickGeometry(const MapClass& map, int xOffset, int yOffset, int x, int y)
{
    ClickGeometry at;
    at.megaTileWidth = map.GetMapWidthOfMegaTile();
    at.megaTileHeight = map.GetMapHeightOfMegaTile();
    at.tileWidth = map.GetMapWidthOfTile();
    at.tileHeight = map.GetMapHeightOfTile();
    at.elementWidth = map.MapWidthOfElement;
    at.elementHeight = map.MapHeightOfElement;
    at.mapX = x + xOffset;
    at.mapY = y + yOffset;
    at.pointerTile = DivOrZero(at.mapY, at.tileHeight) * map.MapXTiles + DivOrZero(at.mapX, at.tileWidth);
    at.tileTop = at.mapY - ModOrSelf(at.mapY, at.tileHeight) - yOffset;
    at.tileLeft = at.mapX - ModOrSelf(at.mapX, at.tileWidth) - xOffset;
    // The tile number alone is not enough: a point past the right edge would give a tile of the
    // next row, so the pixel bounds are tested too.
    at.onMap = at.mapX >= 0 && at.mapY >= 0 && at.mapX < map.MapPixelWidth() && at.mapY < map.MapPixelHeight()
        && at.pointerTile >= 0 && at.pointerTile <= map.MapMaxTile();
    return at;
}

CanvasController::CanvasController(WindowEditorState& state, AppSettings& settings, CanvasHost& host)
    : state_(state)
    , settings_(settings)
    , host_(host)
{
}

QString CanvasController::NoLosTableText()
{
    return QStringLiteral(
        "LOS-editing is currently disabled. You must load a LOS-file, or generate new LOS, to enable LOS-editing!");
}

QString CanvasController::NoLosTileSelectedText()
{
    return QStringLiteral("You must first select a LOS tile before you can set the values. Use 'LOS pointing' tool.");
}

QString CanvasController::FillFailedText()
{
    return QStringLiteral("Not enough memory to fill this area. The map has not been changed.");
}

MapClass& CanvasController::Map() const
{
    return *state_.thisWindowMap;
}

void CanvasController::TakeUndoSnapshot(bool first)
{
    if (!first || !settings_.gUndoEnabled)
        return;
    // Undo is offered only for a copy that was really taken: a failed copy holds an older map.
    state_.thisUndoTotalDataLoaded = Map().UndoSynchronize();
}

bool CanvasController::ValueRuleAllows() const
{
    return state_.thisSelectedTerrain >= 0 || settings_.gTerrainAllowMinusWriting;
}

bool CanvasController::WriteRuleAllows(int value) const
{
    const TerrainElementListClass* table = host_.TerrainTable();
    if (!table)
        return true;
    const int place = table->GetClassNumber(value);
    return place < 0 || place >= table->ListAllCount() || table->At(place).Overwriteable;
}

bool CanvasController::Canvas1_MouseDown(QPoint point, Qt::KeyboardModifiers modifiers)
{
    modifiers_ = modifiers;
    return MouseDownAction(point.x(), point.y(), true);
}

void CanvasController::Canvas1_MouseDrag(QPoint point, QSize canvasSize, Qt::KeyboardModifiers modifiers)
{
    modifiers_ = modifiers;
    // The inner max keeps the upper bound at 0 on an empty canvas, since std::clamp needs ordered
    // bounds. On a canvas 800 wide, x = 950 becomes 799.
    const int x = std::clamp(point.x(), 0, std::max(0, canvasSize.width() - 1));
    const int y = std::clamp(point.y(), 0, std::max(0, canvasSize.height() - 1));
    MouseDownAction(x, y, false);
}

void CanvasController::Canvas1_MouseUp()
{
    state_.thisCanvas1DirectDrawAction = false;
    state_.thisStrokeLastPoint.reset();
    const int mode = state_.thisMode;
    // The elevation and LOS blocks repaint with the steps they handle, so their modes are left
    // out. Dropping the picked vertex lets the next Shift press choose another.
    if (mode < kModeElevation || mode >= kModeRoof) {
        state_.thisCutOutPolygonSelectedIdx = -1;
        host_.Repaint(false);
    }
}

void CanvasController::Canvas1_MouseEnter()
{
    host_.SetModeEditCursor();
}

void CanvasController::Canvas1_MouseMove(QPoint point)
{
    if (state_.thisCoordinatesOn && state_.thisWindowMap)
        host_.ShowCoordinates(PointerReadout(Map(), host_.TerrainTable(), state_, point.x(), point.y()));

    const int count = state_.thisCutOutPolygonCount;
    if (state_.thisMode == kModeRoof + 28 && settings_.gOffscreenPainting && !state_.thisCanvas1Contents.isNull()
        && count > 0 && count <= int(state_.thisCutOutPolygonX.size()) && !state_.thisCutOutPolygonDone) {
        const int shift = settings_.gPenSizeCutOutAsterix / 2;
        const std::size_t last = std::size_t(count - 1);
        // Vertices are kept in map pixels and need the scroll offset taken off; the pointer is
        // already in canvas pixels. A vertex at 500 with offset 200 and shift 3 starts the line at
        // 297.
        host_.ShowPointerLine(QLine(state_.thisCutOutPolygonX[last] - state_.thisXOffset - shift,
            state_.thisCutOutPolygonY[last] - state_.thisYOffset - shift, point.x() - shift, point.y() - shift));
    }
}

bool CanvasController::PaintsTheWholeWay() const
{
    return state_.thisMode == kModeTerrain + 3 || state_.thisMode == kModeElevation + 13;
}

void CanvasController::EnterElements(const ClickGeometry& at, int element, bool first, bool tilesOnly)
{
    // Read before the block moves the highlight; afterwards every drag step would seem to have
    // stayed in place.
    const MapElementPosition last { state_.thisTileHighlighted, state_.thisElementHighlighted };
    const MapElementPosition under { at.pointerTile, element };
    entered_.clear();
    if (!first && stepFrom_ && PaintsTheWholeWay())
        ElementsAlongPath(Map(), *stepFrom_, QPoint(at.mapX, at.mapY), last, tilesOnly, entered_);
    else if (first || under != last)
        entered_.push_back(under);
}

bool CanvasController::MouseDownAction(int x, int y, bool first)
{
    if (!state_.thisWindowMap)
        return true;
    host_.TakeFocus();
    // A press begins a new gesture, and with it a new undo step; a stored line start point keeps the
    // step of the line's first press.
    if (first && state_.thisDataPolygonCount < 1)
        state_.EraseAllUndoProperties();
    const ClickGeometry at = ComputeClickGeometry(Map(), state_.thisXOffset, state_.thisYOffset, x, y);
    // Kept in map pixels, so that the way stays where it was on the map when the view scrolls mid-gesture.
    stepFrom_ = first ? std::nullopt : state_.thisStrokeLastPoint;
    // Set after stepFrom_ has taken the old point, and before the map test, so that a pencil
    // stroke coming back onto the map continues from its last point beside it.
    state_.thisStrokeLastPoint = QPoint(at.mapX, at.mapY);
    // A pencil's step that ends beside the map still paints the part of its way that lies on it.
    if (!at.onMap && !(stepFrom_ && PaintsTheWholeWay()))
        return true;

    const int mode = state_.thisMode;
    // Tested from the highest base down, so one lower bound is enough for each mode; a mode below
    // kModeTerrain does nothing.
    if (mode >= kModeRoof)
        RoofBlock(at, x, y, first);
    else if (mode >= kModeLos)
        LosBlock(at, first);
    else if (mode >= kModeElevation)
        ElevationBlock(at, x, y, first);
    else if (mode >= kModeVorazoBridge)
        VorazoBridgeBlock(at, x, y, first);
    else if (mode >= kModeTerrain)
        TerrainBlock(at, x, y, first);
    return true;
}
