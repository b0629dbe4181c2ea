#pragma once

#include "editor/canvas/canvashost.h"
#include "editor/canvas/clickgeometry.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <Qt>

#include <optional>
#include <vector>

class MapClass;
class WindowEditorState;
struct AppSettings;

// The map canvas's input: a gesture of one press, any number of drag steps and one release, the pointer
// moving without a button, and the keys of the editor window. A press and every drag step go to
// MouseDownAction, which hands them to the block of the edit mode (terrain, Vorazo bridge data,
// elevations, LOS, roofs). Everything it keeps lives in the editor's state; everything else it reaches
// through the host. Points are canvas pixels, (0, 0) at the canvas's top-left corner.
class CanvasController {
public:
    CanvasController(WindowEditorState& state, AppSettings& settings, CanvasHost& host);

    // ---- the canvas's events
    // The press of a gesture; true: the gesture goes on with drag steps and a release.
    bool Canvas1_MouseDown(QPoint point, Qt::KeyboardModifiers modifiers);
    // A drag step: the point is clamped into the canvas first.
    void Canvas1_MouseDrag(QPoint point, QSize canvasSize, Qt::KeyboardModifiers modifiers);
    // The release, also when the canvas lost the mouse (a dialog took it): direct drawing ends and the
    // terrain, Vorazo bridge and roof modes repaint.
    void Canvas1_MouseUp();
    void Canvas1_MouseEnter();
    // The pointer moved without a button: the coordinates window's readout, and in the polygon cut-out
    // tool the line from the last vertex to the pointer.
    void Canvas1_MouseMove(QPoint point);

    // A key of the editor window: the arrow keys (characters 28 to 31), Tab (9), digits and the tools'
    // shortcuts. Every key counts as handled.
    bool Event_KeyDown(const QString& key, Qt::KeyboardModifiers modifiers);

    // One press (first) or drag step on the map. Always true.
    bool MouseDownAction(int x, int y, bool first);

    // The roof under canvas point (x, y) becomes the highlighted roof, none beside every roof; nothing
    // happens on a map without roofs.
    void MouseDownRoofPointingAction(int x, int y);

    // The messages of the LOS tools.
    static QString NoLosTableText();
    static QString NoLosTileSelectedText();
    // The message of a fill that could not have its working memory and left the map as it was.
    static QString FillFailedText();

private:
    MapClass& Map() const;
    // The whole-map undo snapshot of a press by a tool that passed its checks; drag steps take none.
    void TakeUndoSnapshot(bool first);
    // Whether thisSelectedTerrain may be written: 0 or more, or negative values allowed.
    bool ValueRuleAllows() const;
    // Whether an element holding `value` may be overwritten: the table lacks the value or lets it be.
    bool WriteRuleAllows(int value) const;

    // Whether the tool sets a value with a pencil (the terrain and the elevation pencil), which paints the
    // whole way of a drag step as if the pointer had reported every pixel of it. The other tools act on the
    // element under the pointer: the relative elevation tools raise or lower by one each step.
    bool PaintsTheWholeWay() const;
    // The elements this press or drag step acts on, into entered_, the element under the pointer last: for
    // a press that element; for a pencil's drag step every element on the map on the way from the step
    // before; else the element under the pointer. A drag step that has not left the element handled last
    // gets none. `tilesOnly`: the tool acts once per tile (element 0 stands for the tile).
    void EnterElements(const ClickGeometry& at, int element, bool first, bool tilesOnly);

    void TerrainBlock(const ClickGeometry& at, int x, int y, bool first);
    void TerrainPen(bool first);
    void TerrainRectangle(bool first);
    void TerrainLine(bool first);
    void TreePatch();
    void TerrainFill(int tool, bool first);
    void VorazoBridgeBlock(const ClickGeometry& at, int x, int y, bool first);
    void ElevationBlock(const ClickGeometry& at, int x, int y, bool first);
    void ElevationLine(bool first);
    void LosBlock(const ClickGeometry& at, bool first);
    void RoofBlock(const ClickGeometry& at, int x, int y, bool first);
    void RoofRectangle(const ClickGeometry& at, bool first);
    void RoofPolygonPress(const ClickGeometry& at);
    void RoofPolygonDrag(const ClickGeometry& at);

    bool StepToNextRoof(Qt::KeyboardModifiers modifiers);
    void TypeElevationDigit(const QString& key);
    void ToolShortcut(const QString& key);

    // Stamps the tree patch's terrain with its hotpoint on the highlighted element, keeping the old
    // values as the undo patch.
    void OverwriteDataWithPatch(const TerrainPatchClass& patch);

    WindowEditorState& state_;
    AppSettings& settings_;
    CanvasHost& host_;
    Qt::KeyboardModifiers modifiers_; // of the event being handled
    std::vector<MapElementPosition> written_; // elements a tool wrote in this step, to be drawn
    std::optional<QPoint> stepFrom_; // of the step being handled: the map pixel of the step before, if any
    std::vector<MapElementPosition> entered_; // of the step being handled: the elements it acts on
};
