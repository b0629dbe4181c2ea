/*
 * Runs the terrain tools of the canvas controller on a small map and compares the map, the undo
 * snapshot and the host's log with what each gesture should leave. Pen, pick, rectangle, line,
 * tree patch and fills are each chosen through thisMode and then driven by presses and drags. The
 * recurring questions are when the undo snapshot is taken, which elements are refused, and how
 * often the host is told to draw, beep or mark a change. The helpers supply a table with one
 * protected value and the difference between two whole-map snapshots.
 */
#include <gtest/gtest.h>

#include "model/treepatchundorecord.h"
#include "tests/editor/canvas/fakecanvashost.h"

#include <algorithm>
#include <set>

using canvastest::ControllerFixture;

namespace {

// A table of the values 0 to 9, all overwriteable but 5.
TerrainElementListClass SmallTable()
{
    // Value 5 is the one protected entry, so a test protects an element simply by writing 5 into
    // it. Values outside 0 to 9 have no entry at all, which is a separate case from being
    // protected.
    TerrainElementListClass table;
    for (int number = 0; number < 10; ++number) {
        TerrainElementClass entry;
        entry.ClassNumber = number;
        entry.Name = QByteArray("element ") + QByteArray::number(number);
        entry.Overwriteable = number != 5;
        table.AppendRegular(entry);
    }
    return table;
}

// The terrain pen of `penSize`, painting 7 over `table`.
void ArmThePen(ControllerFixture& f, const TerrainElementListClass& table, int penSize)
{
    // The host keeps only the address, so the table must be a named object that outlives the
    // presses; a temporary passed in here would be gone after the call.
    f.host.table = &table;
    f.state.thisMode = 103;
    f.state.thisSelectedTerrain = 7;
    f.state.thisSelectedPenSize = penSize;
}

// The elements whose terrain differs between two snapshots of a map of `tiles` tiles.
std::set<std::pair<int, int>> Changed(const std::vector<int>& before, const std::vector<int>& after, int tiles)
{
    std::set<std::pair<int, int>> changed;
    for (int tile = 0; tile < tiles; ++tile)
        for (int element = 0; element < 16; ++element) {
            // The index follows the layout of ControllerFixture::Snapshot: 32 values per tile, the
            // 16 terrain values first and the 16 elevations after them. Tile 5, element 9 is at 5
            // * 32 + 9 = 169. Elevation changes are therefore not reported.
            const std::size_t i = std::size_t(tile * 32 + element);
            if (before[i] != after[i])
                changed.insert({ tile, element });
        }
    return changed;
}

} // namespace

TEST(CanvasTerrain, ThePenWritesDrawsAndTakesOneSnapshotPerStroke)
{
    ControllerFixture f;
    f.state.thisMode = 103;
    f.state.thisSelectedTerrain = 7;
    f.Press(7, 5);
    EXPECT_EQ(f.Terrain(7, 5), 7);
    // While this flag is set the stroke draws its own elements; the release clears it and asks for
    // the single full repaint.
    EXPECT_TRUE(f.state.thisCanvas1DirectDrawAction);
    EXPECT_TRUE(f.state.thisUndoTotalDataLoaded);
    EXPECT_EQ(f.host.drawn, (std::vector<MapElementPosition> { { 7, 5 } }));
    EXPECT_EQ(f.host.marks, std::vector<int> { 3 });
    EXPECT_TRUE(f.host.Called(QStringLiteral("HighlightActual(7)")));
    EXPECT_EQ(f.host.repaints, 0) << "nothing repaints the whole canvas during the stroke";

    // The snapshot holds the map of the press: a drag step takes none.
    f.host.Clear();
    f.Drag(7, 5);
    EXPECT_TRUE(f.host.Actions().isEmpty()) << "a drag inside the element does nothing";
    f.Drag(7, 6);
    EXPECT_EQ(f.Terrain(7, 6), 7);
    // The map now holds 7 in both elements, but the undo copy still holds the 1 from before the
    // press. A second snapshot taken by the drag would have stored 7 for element 5.
    EXPECT_EQ(f.Map().MapUndoData.Data[7].TerrainElements[6], 1);
    EXPECT_EQ(f.Map().MapUndoData.Data[7].TerrainElements[5], 1);
    f.Release();
    EXPECT_FALSE(f.state.thisCanvas1DirectDrawAction);
    EXPECT_EQ(f.host.repaints, 1);
}

// One far drag step of the pen: every element of the way is printed in turn and drawn once, and the step
// marks the change once.
TEST(CanvasTerrain, AFarDragStepOfThePenPrintsItsWholeWayAndDrawsEachElementOnce)
{
    ControllerFixture f;
    const TerrainElementListClass table = SmallTable();
    ArmThePen(f, table, 3);
    f.Terrain(2, 9) = 5; // protected, in the way
    f.PressPixel(15, 25); // tile 0, element 9
    // Cleared after the press, so that the drawing and marks checked below come from the drag step
    // alone.
    f.host.Clear();
    const std::vector<int> before = f.Snapshot();
    // The pen's centre travels from element column 1 to column 21 in row 2. At size 3 it reaches
    // one element to each side, so the first print after the press starts at column 1 and the last
    // ends at column 22.
    f.DragPixel(215, 25); // tile 5, element 9
    const std::set<std::pair<int, int>> changed = Changed(before, f.Snapshot(), 36);

    // The prints cover element rows 1 to 3 from column 1 to 22, but the protected element; columns 1 and 2
    // already held the value from the press.
    std::set<std::pair<int, int>> printed, expectedChanged;
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 22; ++column) {
            // Rows 1 to 3 lie in the top row of tiles, so the tile is just column / 4. Column 9,
            // row 2 gives tile 2, element 2 * 4 + 1 = 9, the protected one.
            const std::pair<int, int> place { column / 4, row * 4 + column % 4 };
            if (place == std::pair { 2, 9 })
                continue;
            printed.insert(place);
            // Printed and changed differ on purpose: an element that already held 7 is drawn again
            // but shows no difference between the snapshots.
            if (column > 2)
                expectedChanged.insert(place);
        }
    EXPECT_EQ(changed, expectedChanged);
    EXPECT_EQ(f.Terrain(2, 9), 5);

    std::set<std::pair<int, int>> drawn;
    for (const MapElementPosition& place : f.host.drawn)
        EXPECT_TRUE(drawn.insert({ place.tile, place.element }).second) << place.tile << " " << place.element;
    EXPECT_EQ(drawn, printed);
    // 3 rows of 22 columns make 66 elements, less the protected one.
    EXPECT_EQ(f.host.Count(QStringLiteral("DrawTerrainElements(0,65)")), 1);
    EXPECT_EQ(f.host.marks, std::vector<int> { 3 });
    EXPECT_EQ(f.host.repaints, 0);
    EXPECT_EQ(f.state.thisTileHighlighted, 5);
    EXPECT_EQ(f.state.thisElementHighlighted, 9);

    // A refused value beeps once for the step, however long its way.
    f.state.thisSelectedTerrain = -1;
    f.host.Clear();
    f.DragPixel(15, 25);
    EXPECT_EQ(f.host.beeps, 1);
    EXPECT_EQ(f.Terrain(0, 9), 7);
}

TEST(CanvasTerrain, NegativeValuesAreRefusedWithABeepUnlessAllowed)
{
    // A fresh fixture for each tool keeps the beeps, the marks and any start point of one tool out
    // of the next one's checks.
    for (int tool : { 103, 105, 106, 108 }) {
        ControllerFixture f;
        f.state.thisMode = tool;
        f.state.thisSelectedTerrain = -1;
        f.Press(7, 5);
        f.Drag(7, 6);
        // One beep for the press and one for the drag step: a refused press does not silence the
        // drag after it.
        EXPECT_EQ(f.host.beeps, 2) << tool;
        // The refusal comes before the snapshot, so a stroke that writes nothing offers no undo
        // step.
        EXPECT_FALSE(f.state.thisUndoTotalDataLoaded) << tool;
        EXPECT_TRUE(f.host.marks.empty()) << tool;
        EXPECT_EQ(f.Terrain(7, 5), 1) << tool;
    }
    ControllerFixture f;
    f.settings.gTerrainAllowMinusWriting = true;
    f.state.thisMode = 103;
    f.state.thisSelectedTerrain = -1;
    f.Press(7, 5);
    EXPECT_EQ(f.Terrain(7, 5), -1);
    EXPECT_EQ(f.host.beeps, 0);
}

TEST(CanvasTerrain, ThePenLeavesWriteProtectedElements)
{
    ControllerFixture f;
    const TerrainElementListClass table = SmallTable();
    // Centred on element 5, the pen covers elements 0, 1, 2, 4, 5, 6, 8, 9 and 10. With the centre
    // protected, 8 are left to write and draw.
    ArmThePen(f, table, 3); // 3 x 3 elements
    f.Terrain(7, 5) = 5;
    f.Press(7, 5);
    EXPECT_EQ(f.Terrain(7, 5), 5);
    EXPECT_EQ(f.Terrain(7, 0), 7);
    EXPECT_EQ(f.Terrain(7, 10), 7);
    EXPECT_EQ(f.host.drawn.size(), 8u);
}

TEST(CanvasTerrain, ThePickTakesTheValueUnderThePointer)
{
    ControllerFixture f;
    f.state.thisMode = 104;
    f.Terrain(7, 5) = 4;
    f.Terrain(7, 6) = 4;
    f.Terrain(7, 7) = 8;
    f.Press(7, 5);
    EXPECT_EQ(f.state.thisSelectedTerrain, 4);
    // The whole log is compared, so the order counts too: the value is selected before the palette
    // highlight and the layers window are brought up to date.
    EXPECT_EQ(f.host.calls,
        QStringList({ QStringLiteral("TakeFocus"), QStringLiteral("SetSelectedTerrain(4)"),
            QStringLiteral("HighlightActual(4)"), QStringLiteral("ShowSelectedValues"), QStringLiteral("Repaint") }));
    f.host.Clear();
    f.Drag(7, 6);
    EXPECT_TRUE(f.host.Actions().isEmpty()) << "the same value again does nothing on a drag";
    f.Drag(7, 7);
    EXPECT_EQ(f.state.thisSelectedTerrain, 8);
    f.host.Clear();
    f.Press(7, 7);
    EXPECT_TRUE(f.host.Called(QStringLiteral("SetSelectedTerrain(8)"))) << "a press acts also on the same value";
    // Picking only reads the map, so it neither takes a snapshot nor marks a change.
    EXPECT_FALSE(f.state.thisUndoTotalDataLoaded);
    EXPECT_TRUE(f.host.marks.empty());
}

TEST(CanvasTerrain, TheSwitchToVorazoBridgeDataKeepsTheClickedTile)
{
    ControllerFixture f;
    f.state.thisMode = 102;
    f.Press(9, 3);
    EXPECT_EQ(f.state.thisTileHighlighted, 9);
    // The press leads to a request to the host for a change of mode; the highlighted tile has to
    // survive it.
    EXPECT_TRUE(f.host.Called(QStringLiteral("SetVorazoBridgeEditMode(2)")));
    EXPECT_TRUE(f.host.Called(QStringLiteral("Repaint")));
}

TEST(CanvasTerrain, TheRectangleOfTheExample)
{
    // 20 tiles in a row put tile 31 in the second row, one tile to the right of tile 10, so the
    // rectangle spans four tiles.
    ControllerFixture f(20, 4);
    f.state.thisMode = 105;
    f.state.thisSelectedTerrain = 6;
    const std::vector<int> before = f.Snapshot();
    f.Press(10, 5);
    EXPECT_EQ(f.Snapshot(), before) << "the press only sets the anchor";
    EXPECT_TRUE(f.state.thisUndoTotalDataLoaded);
    EXPECT_TRUE(f.host.marks.empty());
    // In elements of the whole map the anchor is column 10 * 4 + 1 = 41, row 1, and the pointer is
    // column 11 * 4 + 2 = 46, row 4 + 2 = 6. That is 6 by 6, the 36 elements drawn, and the four
    // lists below are its shares in tiles 10, 11, 30 and 31.
    f.Drag(31, 10);
    std::set<std::pair<int, int>> expected;
    for (int e : { 5, 6, 7, 9, 10, 11, 13, 14, 15 })
        expected.insert({ 10, e });
    for (int e : { 4, 5, 6, 8, 9, 10, 12, 13, 14 })
        expected.insert({ 11, e });
    for (int e : { 1, 2, 3, 5, 6, 7, 9, 10, 11 })
        expected.insert({ 30, e });
    for (int e : { 0, 1, 2, 4, 5, 6, 8, 9, 10 })
        expected.insert({ 31, e });
    EXPECT_EQ(Changed(before, f.Snapshot(), 80), expected);
    EXPECT_EQ(f.host.drawn.size(), 36u);
    EXPECT_EQ(f.host.marks, std::vector<int> { 3 });
    EXPECT_FALSE(f.state.thisCanvas1DirectDrawAction);

    // The snapshot of the press gives back the map as it was.
    f.Release();
    // The snapshot was taken at the press, before the first write, which is why one restore takes
    // back the whole rectangle.
    f.Map().UndoRestore();
    EXPECT_EQ(f.Snapshot(), before);
}

TEST(CanvasTerrain, TheRectangleWritesNothingLeftOfOrAboveItsAnchor)
{
    ControllerFixture f(20, 4);
    f.state.thisMode = 105;
    f.state.thisSelectedTerrain = 6;
    const std::vector<int> before = f.Snapshot();
    // Tile 31 is column 11 of the second tile row. Corners are not swapped when the pointer goes
    // up or left of the anchor, so each of the three drags below has an empty range in at least
    // one direction.
    f.Press(31, 5);
    f.Drag(50, 5); // a row below, a column to the left
    f.Drag(11, 5); // above
    f.Drag(31, 0); // the anchor's tile, above and left of the anchor element
    EXPECT_EQ(f.Snapshot(), before);
    // The map is unchanged even so: a mark shows that a step ran, not that it wrote something.
    EXPECT_EQ(f.host.marks, std::vector<int> { 3 }) << "only the step in the anchor's own tile marks";
}

TEST(CanvasTerrain, TheRectangleLeavesProtectedElementsAndOverwritesUnknownValues)
{
    ControllerFixture f(20, 4);
    const TerrainElementListClass table = SmallTable();
    f.host.table = &table;
    f.state.thisMode = 105;
    f.state.thisSelectedTerrain = 6;
    f.Terrain(0, 5) = 5;
    // Protection comes from a table entry that is not overwriteable. A value without an entry has
    // nothing to protect it and is replaced like the rest.
    f.Terrain(0, 6) = 77; // not in the table
    f.Press(0, 0);
    f.Drag(0, 15);
    EXPECT_EQ(f.Terrain(0, 5), 5);
    EXPECT_EQ(f.Terrain(0, 6), 6);
    EXPECT_EQ(f.Terrain(0, 15), 6);
}

TEST(CanvasTerrain, TheLineRunsFromOnePressToTheNext)
{
    ControllerFixture f(6, 6);
    f.state.thisMode = 106;
    f.state.thisSelectedTerrain = 3;
    const std::vector<int> before = f.Snapshot();
    f.Press(0, 0);
    EXPECT_EQ(f.Terrain(0, 0), 3);
    EXPECT_EQ(f.host.drawn.size(), 1u);
    // The count is 1 while a start point waits for its end and drops to 0 once the line is drawn,
    // so the next press starts a new line.
    EXPECT_EQ(f.state.thisDataPolygonCount, 1);
    f.Drag(1, 0);
    EXPECT_EQ(f.Terrain(1, 0), 1) << "dragging writes nothing";
    f.Release();
    f.host.Clear();
    // In a map 6 tiles wide, tile 14 is at tile column 2, row 2; element 5 adds one column and one
    // row, which gives 2 * 4 + 1 = 9 on both axes.
    f.Press(14, 5); // element (9, 9) of the map: the diagonal
    EXPECT_EQ(f.state.thisDataPolygonCount, 0);
    for (int i = 0; i <= 9; ++i) {
        const MapElementPosition place = f.Map().ElementPosition(i, i);
        EXPECT_EQ(f.Terrain(place.tile, place.element), 3) << i;
    }
    EXPECT_TRUE(f.host.Called(QStringLiteral("Repaint")));
    EXPECT_EQ(f.host.marks, std::vector<int> { 3 });
    EXPECT_TRUE(f.state.thisUndoTotalDataLoaded) << "the snapshot of the start point covers the line";
    const std::vector<int> drawnLine = f.Snapshot();
    f.Release();
    // The snapshot dates from the first press, so the restore also removes the start point written
    // then.
    f.Map().UndoRestore();
    EXPECT_EQ(f.Snapshot(), before);

    // The same line drawn the other way covers the same diagonal.
    ControllerFixture back(6, 6);
    back.state.thisMode = 106;
    back.state.thisSelectedTerrain = 3;
    back.Press(14, 5);
    back.Press(0, 0);
    // The snapshot of the first fixture serves as the base here too, because both fixtures start
    // from identical maps.
    EXPECT_EQ(Changed(before, back.Snapshot(), 36), Changed(before, drawnLine, 36));
}

TEST(CanvasTerrain, TheTwoLineToolsShareTheirStartPoint)
{
    ControllerFixture f(6, 6);
    f.state.thisSelectedTerrain = 3;
    f.state.thisSelectedElevation = 12;
    f.state.thisMode = 317;
    f.Press(0, 0);
    EXPECT_EQ(f.Elevation(0, 0), 12);
    f.state.thisMode = 106;
    // Element 3 is in the same row as the start point, so the line covers elements 0 to 3. The
    // start was set with the elevation tool, and element 0 gets its terrain only now.
    f.Press(0, 3);
    for (int e = 0; e < 4; ++e)
        EXPECT_EQ(f.Terrain(0, e), 3) << e;
    EXPECT_EQ(f.state.thisDataPolygonCount, 0);

    f.Press(1, 0); // a terrain start point...
    f.state.thisMode = 317;
    // The tool of the second press decides what is written along the whole line, including its
    // start at element 0, which had received only terrain.
    f.Press(1, 3); // ...ends an elevation line
    for (int e = 0; e < 4; ++e)
        EXPECT_EQ(f.Elevation(1, e), 12) << e;
}

TEST(CanvasTerrain, RestoringTheSnapshotOfAStrokeGivesTheMapBeforeItsPress)
{
    ControllerFixture f(6, 6);
    f.state.thisMode = 103;
    f.state.thisSelectedTerrain = 3;
    f.state.thisSelectedPenSize = 4;
    const std::vector<int> before = f.Snapshot();
    f.Press(7, 5);
    // The steps move right and then down through neighbouring tiles, so the stroke spreads over
    // several tiles and a restore of the clicked tile alone would not pass.
    for (int tile : { 8, 9, 15, 21 })
        f.Drag(tile, 10);
    f.Release();
    // Without this check the comparison after the restore would also hold for a stroke that had
    // written nothing.
    EXPECT_NE(f.Snapshot(), before);
    f.Map().UndoRestore();
    EXPECT_EQ(f.Snapshot(), before);
}

TEST(CanvasTerrain, ASnapshotThatCouldNotBeTakenOffersNoUndo)
{
    ControllerFixture f;
    f.state.thisMode = 103;
    // The map has 36 tiles, so an undo copy of 2 cannot take it in. The loaded flag has to stay
    // false, or an undo would be offered without a matching copy behind it.
    f.Map().MapUndoData.Data.resize(2); // an undo copy of another size
    f.Press(7, 5);
    EXPECT_FALSE(f.state.thisUndoTotalDataLoaded);
    EXPECT_EQ(f.Terrain(7, 5), f.state.thisSelectedTerrain) << "the pen writes all the same";
}

TEST(CanvasTerrain, TheTreePatchStampsItsTerrainWithItsHotpointOnTheElement)
{
    ControllerFixture f(6, 6);
    TerrainPatchClass patch;
    patch.Width = 2;
    patch.Height = 2;
    patch.HotpointX = 1;
    patch.HotpointY = 1;
    // The first index is the column and the second the row, so [1][0] is the cell to the right of
    // the top left one. A value of -1 marks a cell that leaves the map as it is.
    patch.TerrainElements[0][0] = 20;
    patch.TerrainElements[1][0] = 21;
    patch.TerrainElements[0][1] = -1;
    patch.TerrainElements[1][1] = 23;
    f.state.thisMode = 107;
    f.Press(7, 5); // no patch chosen
    EXPECT_TRUE(f.host.marks.empty());
    EXPECT_EQ(f.host.repaints, 0);

    // The host keeps a pointer to the patch, so the picture added to it further down is seen
    // without setting it again.
    f.host.treePatch = &patch;
    f.Press(7, 5); // element column 1, row 1 of tile 7: the patch covers elements 0, 1 and 5
    EXPECT_EQ(f.Terrain(7, 0), 20);
    EXPECT_EQ(f.Terrain(7, 1), 21);
    EXPECT_EQ(f.Terrain(7, 4), 1) << "a transparent cell";
    EXPECT_EQ(f.Terrain(7, 5), 23);
    ASSERT_TRUE(f.state.thisUndoDataPatch);
    // The undo record keeps the value each written cell had before. The transparent cell [0][1] is
    // not marked as reached, so its old value does not count.
    EXPECT_EQ(f.state.thisUndoDataPatch->oldValues[0][0], 1);
    EXPECT_FALSE(f.state.thisUndoDataPatch->reached[0][1]);
    EXPECT_TRUE(f.host.Called(QStringLiteral("Repaint(scroll)")));
    // 23 is the value of the cell under the hotpoint, [1][1], and so the one now at the clicked
    // element.
    EXPECT_TRUE(f.host.Called(QStringLiteral("HighlightActual(23)")));
    EXPECT_EQ(f.host.marks, std::vector<int> { 3 });

    // With a picture, its copy goes to the layers at the patch's cell (0, 0).
    patch.ImageSource = 1;
    patch.ImageLocal = std::make_shared<GraphicsCutOutClass>();
    patch.ImageLocal->ImageCutOut = QImage(20, 20, QImage::Format_RGB32);
    f.host.Clear();
    f.Press(0, 0); // near the corner: the picture starts left of and above the map
    // The hotpoint cell (1, 1) sits on element (0, 0), so cell (0, 0) falls one element left of
    // and above the map. At 10 pixels per element that is (-10, -10).
    EXPECT_TRUE(f.host.Called(QStringLiteral("PlaceTreeImage(-10,-10)")));
    EXPECT_EQ(f.host.marks, (std::vector<int> { 8, 9, 3 }));
    // Only the hotpoint cell lies on the map; the other three fall outside it and are skipped.
    EXPECT_EQ(f.Terrain(0, 0), 23);
    EXPECT_EQ(patch.ImageLocal->Left, 0) << "the patch's own picture keeps its place";
}

TEST(CanvasTerrain, TheFillToolsCheckTheClickedValueAndSetTheFillsValues)
{
    {
        ControllerFixture f;
        const TerrainElementListClass table = SmallTable();
        f.host.table = &table;
        f.state.thisMode = 108;
        f.state.thisSelectedTerrain = 1; // the map's own value
        // Filling value 1 with 1 would change nothing, so this press must stay without effect like
        // the one on the protected element. The checks on snapshot, marks and beeps below cover
        // both presses.
        f.Press(7, 5);
        f.Terrain(8, 0) = 5; // write-protected
        f.state.thisSelectedTerrain = 2;
        f.Press(8, 0);
        EXPECT_FALSE(f.host.Called(QStringLiteral("FloodFillTerrain_linear(8,0)")));
        EXPECT_FALSE(f.state.thisUndoTotalDataLoaded);
        EXPECT_TRUE(f.host.marks.empty());
        EXPECT_EQ(f.host.beeps, 0);

        f.Press(7, 5);
        // The log is compared from the first fill of this element to its end, so a fill on the
        // earlier press would show up as extra entries. The indented entry proves that the old and
        // new values were in the state before the fill was called.
        EXPECT_EQ(f.host.calls.mid(f.host.calls.indexOf(QStringLiteral("FloodFillTerrain_linear(7,5)"))),
            QStringList({ QStringLiteral("FloodFillTerrain_linear(7,5)"), QStringLiteral("  old=1 new=2"),
                QStringLiteral("Repaint(scroll)"), QStringLiteral("HighlightActual(2)") }));
        EXPECT_TRUE(f.state.thisUndoTotalDataLoaded);
        EXPECT_EQ(f.host.marks, std::vector<int> { 3 });
    }
    {
        // Cancel in the colour fill's dialog: no fill, no repaint, no mark; the snapshot stays the undo step.
        ControllerFixture f;
        f.state.thisMode = 109;
        f.state.thisSelectedTerrain = 2;
        f.host.cancelColorDialog = true;
        f.Press(7, 5);
        // The colour comes from the fake's fixed answer and is stored although the dialog is
        // cancelled afterwards.
        EXPECT_EQ(f.state.thisFloodFillOldColor, QRgb(0x123456));
        EXPECT_TRUE(f.host.Called(QStringLiteral("AskFloodFillColorSettings")));
        EXPECT_FALSE(f.host.Called(QStringLiteral("FloodFillTerrain_ColorBased_linear(7,5)")));
        EXPECT_EQ(f.host.repaints, 0);
        EXPECT_TRUE(f.host.marks.empty());
        EXPECT_TRUE(f.state.thisUndoTotalDataLoaded);
        f.host.cancelColorDialog = false;
        // The fake dialog can only set the cancel flag, so the test clears it before the second
        // try.
        f.state.thisFloodFillCancel = false;
        f.Press(7, 6);
        EXPECT_TRUE(f.host.Called(QStringLiteral("FloodFillTerrain_ColorBased_linear(7,6)")));
    }
    {
        // The bordering fill alone: the area keeps its terrain, so no pass gives it back.
        ControllerFixture f;
        f.state.thisMode = 110;
        f.state.thisSelectedTerrain = 2;
        f.Press(7, 5);
        const int border = int(f.host.calls.indexOf(QStringLiteral("FloodFillTerrain_Bordering_linear(7,5)")));
        // indexOf gives -1 when the call is absent, so this is the check that the bordering fill
        // ran at all.
        ASSERT_GE(border, 0);
        EXPECT_FALSE(f.host.Called(QStringLiteral("FloodFillTerrain_linear(7,5)")));
        EXPECT_EQ(f.state.thisFloodFillOldValue, 1);
        EXPECT_EQ(f.state.thisFloodFillNewValue, 2);
        EXPECT_EQ(f.host.marks, std::vector<int> { 3 });
    }
}

TEST(CanvasTerrain, AFillThatCannotHaveItsMemorySaysSoAndMarksNothing)
{
    // The terrain fills and the elevation fill go through one loop, so both selected values are
    // set although each mode needs just one of them.
    for (int mode : { 108, 109, 110, 318 }) {
        ControllerFixture f;
        f.state.thisMode = mode;
        f.state.thisSelectedTerrain = 2;
        f.state.thisSelectedElevation = 4;
        f.host.fillsFail = true;
        f.Press(7, 5);
        // Comparing the whole list also proves that the message appears once and not again from a
        // second place.
        EXPECT_EQ(f.host.messages, QStringList { CanvasController::FillFailedText() }) << mode;
        EXPECT_TRUE(f.host.marks.empty()) << mode;
    }
}

TEST(CanvasTerrain, TheColourFillAsksOnThePressOnly)
{
    ControllerFixture f;
    f.state.thisMode = 109;
    f.state.thisSelectedTerrain = 2;
    f.Press(7, 5);
    // The drags reach another element and then another tile, where a tool that acted on every step
    // would open the dialog again and fill a second time.
    f.Drag(7, 6);
    f.Drag(8, 0);
    EXPECT_EQ(f.host.calls.count(QStringLiteral("AskFloodFillColorSettings")), 1);
    EXPECT_EQ(f.host.marks, std::vector<int> { 3 });
}
