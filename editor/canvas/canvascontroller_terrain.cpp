// The terrain tools of the canvas: pick, pen, rectangle, line, tree patch and the three fills.
#include "editor/canvas/canvascontroller.h"
#include "editor/canvas/strokepath.h"
#include "editor/windoweditorstate.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/terrainpatchclass.h"
#include "operations/patches/patchplacement.h"
#include "operations/pens/pens.h"

// Sends a press (`first`) or a drag step to the tool picked by the mode. The tools take no
// position from their arguments: they read the highlighted tile and element set here, except the
// pen, which walks all of `entered_`.
void CanvasController::TerrainBlock(const ClickGeometry& at, int x, int y, bool first)
{
    // The mode is a base plus the tool number, so kModeTerrain + 3 gives 3, the pen.
    const int tool = state_.thisMode - kModeTerrain;
    // A drag step that has not left the element handled last does nothing; the pen takes the whole way.
    EnterElements(at, at.ElementAt(x, y), first, false);
    if (entered_.empty())
        return;
    // When a drag step crossed several elements, the last one counts as the place under the
    // pointer.
    state_.thisTileHighlighted = entered_.back().tile;
    state_.thisElementHighlighted = entered_.back().element;
    MapClass& map = Map();
    // The pick tool below and TerrainFill index the map data with this tile without testing it
    // again, so a tile outside the data has to stop here.
    if (!map.MapData.Contains(state_.thisTileHighlighted))
        return;

    switch (tool) {
    case 2:
        host_.SetVorazoBridgeEditMode(2);
        host_.Repaint(false);
        break;
    case 3:
        TerrainPen(first);
        break;
    case 4: {
        const int value = map.MapData.Data[std::size_t(state_.thisTileHighlighted)]
                              .TerrainElements[std::size_t(state_.thisElementHighlighted)];
        // While dragging over terrain that is already selected there is nothing to update, so the
        // windows and the repaint are skipped. A press always goes through.
        if (!first && value == state_.thisSelectedTerrain)
            return;
        host_.SetSelectedTerrain(value);
        host_.HighlightActualTerrainInWindowTerrain(state_.thisSelectedTerrain);
        host_.ShowSelectedValuesInWindowLayers();
        host_.Repaint(false);
        break;
    }
    case 5:
        TerrainRectangle(first);
        break;
    case 6:
        TerrainLine(first);
        break;
    case 7:
        TreePatch();
        break;
    case 8:
    case 9:
    case 10:
        TerrainFill(tool, first);
        break;
    default:
        break; // tool 1 and no tool: the click only moves the highlight
    }
}

// Prints the pen at each entered element and collects through the callback what was really
// written, so that just those elements are redrawn instead of the whole view.
void CanvasController::TerrainPen(bool first)
{
    // A refused value ends the step before the snapshot and before any writing, so both the map
    // and the undo state stay as they are.
    if (!ValueRuleAllows()) {
        host_.Beep();
        return;
    }
    TakeUndoSnapshot(first);
    state_.thisCanvas1DirectDrawAction = true;
    // The callback only appends, and the rectangle and line tools use the same list. Without
    // clearing it, elements of an earlier step would be drawn again.
    written_.clear();
    // Each element of the way gets its print in turn, each judging what the one before left, before any of
    // them is drawn.
    for (const MapElementPosition& place : entered_)
        SetTerrainPencil(Map(), host_.TerrainTable(), place.tile, place.element, state_.thisSelectedPenSize,
            state_.thisSelectedTerrain, [this](int t, int e) {
                written_.push_back({ t, e });
            });
    // Prints of neighbouring elements can overlap and report an element more than once; a single
    // print skips this pass.
    if (entered_.size() > 1)
        KeepEachElementOnce(Map(), written_);
    host_.DrawTerrainElements(false, written_);
    host_.HighlightActualTerrainInWindowTerrain(state_.thisSelectedTerrain);
    host_.MarkChanged(3);
}

// The press stores the anchor corner and writes nothing. Each later drag step writes the selected
// terrain from the anchor to the pointer, as long as the pointer's tile is neither above nor left
// of the anchor's tile.
void CanvasController::TerrainRectangle(bool first)
{
    if (!ValueRuleAllows()) {
        host_.Beep();
        return;
    }
    TakeUndoSnapshot(first);
    if (first) {
        state_.thisRectLeftTopTile = state_.thisTileHighlighted;
        state_.thisRectLeftTopElement = state_.thisElementHighlighted;
        return;
    }
    MapClass& map = Map();
    const int columns = map.MapXTiles;
    const int anchor = state_.thisRectLeftTopTile;
    const int pointer = state_.thisTileHighlighted;
    // The test for columns comes first because the remainders divide by it. Comparing tile numbers
    // is not enough: with 10 columns, anchor 23 and pointer 41, the pointer is the larger number
    // but lies in column 1, left of column 3.
    if (columns <= 0 || anchor < 0 || pointer < anchor || pointer % columns < anchor % columns)
        return;
    // Since the pointer's column is not left of the anchor's, the distance splits cleanly: with 10
    // columns, anchor 23 and pointer 45 it is 22, so 2 tile rows and 2 tile columns.
    const int distance = pointer - anchor;
    const int tileRows = distance / columns;
    const int tileColumns = distance % columns;
    const int anchorElement = state_.thisRectLeftTopElement;
    const int pointerElement = state_.thisElementHighlighted;
    const int value = state_.thisSelectedTerrain;

    written_.clear();
    for (int rowOffset = 0; rowOffset <= tileRows; ++rowOffset) {
        // A tile holds 4 by 4 elements, numbered by row, so element 6 is row 1, column 2. Only the
        // outer tiles are cut at the corner elements; those between run from 0 to 3. Within one
        // tile, a pointer element above or left of the anchor's gives an empty range and writes
        // nothing.
        const int firstRow = rowOffset == 0 ? anchorElement / 4 : 0;
        const int lastRow = rowOffset == tileRows ? pointerElement / 4 : 3;
        for (int columnOffset = 0; columnOffset <= tileColumns; ++columnOffset) {
            const int tile = anchor + rowOffset * columns + columnOffset;
            if (!map.MapData.Contains(tile))
                continue;
            std::array<std::int32_t, kElementsPerTile>& terrain = map.MapData.Data[std::size_t(tile)].TerrainElements;
            const int firstColumn = columnOffset == 0 ? anchorElement % 4 : 0;
            const int lastColumn = columnOffset == tileColumns ? pointerElement % 4 : 3;
            for (int row = firstRow; row <= lastRow; ++row)
                for (int column = firstColumn; column <= lastColumn; ++column) {
                    const int element = row * 4 + column;
                    std::int32_t& present = terrain[std::size_t(element)];
                    // The rule judges the terrain still present, so it must be asked before the
                    // assignment. Refused elements are not listed for drawing either.
                    if (!WriteRuleAllows(present))
                        continue;
                    present = value;
                    // The loops visit each element once, so this list needs no removal of
                    // duplicates as the pen's does.
                    written_.push_back({ tile, element });
                }
        }
    }
    host_.DrawTerrainElements(false, written_);
    host_.HighlightActualTerrainInWindowTerrain(value);
    host_.MarkChanged(3);
}

// Draws a line with two presses, told apart by thisDataPolygonCount: the first prints the pen at
// the start and remembers the place, the second draws from there to the pressed element. Drag
// steps write nothing.
void CanvasController::TerrainLine(bool first)
{
    if (!ValueRuleAllows()) {
        host_.Beep();
        return;
    }
    if (!first)
        return;
    MapClass& map = Map();
    const int tile = state_.thisTileHighlighted;
    const int element = state_.thisElementHighlighted;
    if (state_.thisDataPolygonCount < 1) {
        // Taken on the first press alone, so this snapshot precedes both the starting print and
        // the line.
        TakeUndoSnapshot(first);
        state_.thisDataPolygonTile[0] = tile;
        state_.thisDataPolygonElement[0] = element;
        state_.thisDataPolygonCount = 1;
        written_.clear();
        SetTerrainPencil(map, host_.TerrainTable(), tile, element, state_.thisSelectedPenSize,
            state_.thisSelectedTerrain, [this](int t, int e) {
                written_.push_back({ t, e });
            });
        host_.DrawTerrainElements(false, written_);
    }
    else {
        state_.thisDataPolygonTile[1] = tile;
        state_.thisDataPolygonElement[1] = element;
        // No callback reports the elements of the line, hence the full repaint below. Setting the
        // count back to 0 makes the next press start a new line.
        SetTerrainLine(map, host_.TerrainTable(), state_.thisDataPolygonTile[0], state_.thisDataPolygonElement[0], tile,
            element, state_.thisSelectedPenSize, state_.thisSelectedTerrain);
        state_.thisDataPolygonCount = 0;
        host_.Repaint(false);
    }
    host_.HighlightActualTerrainInWindowTerrain(state_.thisSelectedTerrain);
    host_.MarkChanged(3);
}

void CanvasController::OverwriteDataWithPatch(const TerrainPatchClass& patch)
{
    // The leading :: selects the free function; without it the name would mean this method. A null
    // result leaves the earlier undo record in place.
    std::shared_ptr<TreePatchUndoRecord> undo = ::OverwriteDataWithPatch(
        Map(), host_.TerrainTable(), patch, state_.thisTileHighlighted, state_.thisElementHighlighted, true);
    if (!undo)
        return;
    // Each placement, also each one of a drag, replaces the record: Undo takes back the last placement.
    state_.thisUndoDataPatch = std::move(undo);
    // The graphics records belong to the previous placement. They must go before TreePatch stamps
    // the new image, which stores its own overwritten parts.
    for (auto& graphics : state_.thisUndoGraphicsPatch)
        graphics.reset();
}

// Writes the patch's terrain first, then stamps its picture if it has one. A patch without a
// picture still changes the map and repaints.
void CanvasController::TreePatch()
{
    const TerrainPatchClass* patch = host_.ActualTreePatch();
    if (!patch)
        return;
    OverwriteDataWithPatch(*patch);
    if (patch->ImageSource != 0 && patch->ImageLocal) {
        std::shared_ptr<GraphicsCutOutClass> image = patch->ImageLocal->TransferMyDatas(settings_.gInternalColorDepth);
        if (!image->ImageCutOut.isNull()) {
            const MapClass& map = Map();
            const int tile = state_.thisTileHighlighted;
            const int element = state_.thisElementHighlighted;
            const int columns = std::max(1, map.MapXTiles);
            // The picture is placed so that the patch's hotpoint falls on the highlighted element.
            // With 10 columns, tile 23, element 6, HotpointX 1, tiles 64 wide and elements 16
            // wide, Left is 3 * 64 + (2 - 1) * 16 = 208. Near the left or top edge it can be
            // negative.
            image->Left
                = (tile % columns) * map.GetMapWidthOfTile() + (element % 4 - patch->HotpointX) * map.MapWidthOfElement;
            image->Top = (tile / columns) * map.GetMapHeightOfTile()
                + (element / 4 - patch->HotpointY) * map.MapHeightOfElement;
            if (host_.PlaceTreeImage(*image)) {
                host_.MarkChanged(8);
                host_.MarkChanged(9);
            }
        }
    }
    host_.Repaint(true);
    host_.HighlightActualTerrainInWindowTerrain(patch->HotpointValue());
    host_.MarkChanged(3);
}

// Checks the pressed element, puts the old and new values into the state, where the host's fills
// find them, and runs the fill of the tool.
void CanvasController::TerrainFill(int tool, bool first)
{
    // The colour fill asks for its settings in a modal window, which ends the gesture: only the press fills.
    if (tool == 9 && !first)
        return;
    if (!ValueRuleAllows()) {
        host_.Beep();
        return;
    }
    const int tile = state_.thisTileHighlighted;
    const int element = state_.thisElementHighlighted;
    const int value = Map().MapData.Data[std::size_t(tile)].TerrainElements[std::size_t(element)];
    // Nothing to do when the element is protected by the rule or already has the selected terrain;
    // leaving here avoids a needless snapshot.
    if (!WriteRuleAllows(value) || value == state_.thisSelectedTerrain)
        return;
    TakeUndoSnapshot(first);
    state_.thisFloodFillOldValue = value;
    state_.thisFloodFillNewValue = state_.thisSelectedTerrain;
    // Cleared before the dialog opens, because a cancel left from an earlier fill would otherwise
    // end this one.
    state_.thisFloodFillCancel = false;
    bool filled = true;
    switch (tool) {
    case 8:
        filled = host_.FloodFillTerrain_linear(tile, element);
        break;
    case 9:
        state_.thisFloodFillOldColor = host_.GetTerrainTileMediumColor(tile, element);
        host_.AskFloodFillColorSettings();
        if (state_.thisFloodFillCancel)
            return;
        filled = host_.FloodFillTerrain_ColorBased_linear(tile, element);
        break;
    default:
        // The area keeps its terrain throughout; only the border around it is painted.
        filled = host_.FloodFillTerrain_Bordering_linear(tile, element);
        break;
    }
    // A failed fill left the map as it was, so there is neither a repaint nor a change mark.
    if (!filled) {
        host_.Message(FillFailedText());
        return;
    }
    host_.Repaint(true);
    host_.HighlightActualTerrainInWindowTerrain(state_.thisSelectedTerrain);
    host_.MarkChanged(3);
}
