#pragma once

#include "model/losdataclass.h"
#include "model/mapclass.h"
#include "operations/fills/elementcolortable.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct AppSettings;
class RoofCoordinatesClass;
class RoofUndoRecord;
class GraphicsCutOutClass;
struct TreePatchUndoRecord;

// Edit modes: a domain base plus a tool number. Every test of a domain takes the whole hundred.
inline constexpr int kModeTerrain = 100;
inline constexpr int kModeVorazoBridge = 200;
inline constexpr int kModeElevation = 300;
inline constexpr int kModeLos = 400;
inline constexpr int kModeRoof = 500;
inline constexpr int kModeLosViewPoint = 419;

// The whole edit state of the editor window, shared by nearly every subsystem: the open map and its pictures,
// the view, the edit mode and pen values, the cut-out, the one-step undo and the colour-fill settings. It holds no
// widget, so operations and tests use it directly; the editor window owns one and shows it.
//
// Before Open() every value is the zero of its type (0, false, empty, null) and the arrays exist at their fixed
// sizes with zero elements; Open() gives the values the window starts with.
class WindowEditorState {
public:
    WindowEditorState();
    ~WindowEditorState();
    WindowEditorState(const WindowEditorState&) = delete;
    WindowEditorState& operator=(const WindowEditorState&) = delete;

    int thisGrid = 0; // grid spacing in map pixels, 0 = no grid
    bool thisCoordinatesOn = false;
    int thisXOffset = 0; // map pixel shown at the canvas's left edge
    int thisYOffset = 0;
    bool thisToolsOn = false;
    int thisMode = 0;
    std::unique_ptr<MapClass> thisWindowMap; // null: no map open
    std::uint64_t thisMapSerial = 0; // counts the maps put in place, so a late result finds its own map
    std::uint64_t thisMapDataChanges = 0; // counts the changes marked on the map data, for what is drawn from it
    int thisTileHighlighted = 0; // -1 none
    QString thisEditFieldText; // the pending first digit of a keyboard elevation
    int thisSelectedElevation = 0;
    int thisSelectedTerrain = 0;
    int thisElementHighlighted = 0; // 0..15 within thisTileHighlighted
    int thisRectLeftTopTile = 0; // -1 none
    int thisRectLeftTopElement = 0;
    std::unique_ptr<LosDataClass> thisWindowLOS; // null: no LOS table
    int thisDeployHighlighted = 0; // mega-tile of the LOS view point, -1 none
    int thisLOSView = 0; // 0..3
    QImage thisWindowMiniMapPicture;
    QImage thisWindowOverviewPicture;
    int thisMiniMapXOffset = 0;
    int thisMiniMapYOffset = 0;
    int thisMiniMapRectWidth = 0;
    int thisMiniMapRectHeight = 0;
    std::array<bool, 2> thisWindowBridgeShow {}; // 0 blown, 1 repaired
    bool thisWindowRoofsShow = false;
    bool thisWindowInteriorsShow = false;
    RoofCoordinatesClass* thisRoofHighlighted = nullptr; // a roof of the map's list, not owned
    int thisCutOutX0 = 0; // -1 = no cut-out
    int thisCutOutY0 = 0;
    int thisCutOutX1 = 0; // inclusive
    int thisCutOutY1 = 0;
    std::array<int, 12> thisCutOutPolygonX {};
    int thisCutOutPolygonCount = 0;
    bool thisCutOutPolygonDone = false;
    std::array<int, 12> thisCutOutPolygonY {};
    QImage thisCutOutPolygonPict;
    QImage thisWindowInteriorBackPicture;
    QString thisWindowInteriorBackPictName;
    int thisLOSWritingStyle = 0; // 0..5
    // The one undo step (see EraseAllUndoProperties): a tree patch placement's terrain and layer pieces, a
    // roof edit, or the map's own snapshot of its tile data.
    std::shared_ptr<TreePatchUndoRecord> thisUndoDataPatch;
    std::array<std::shared_ptr<GraphicsCutOutClass>, 4> thisUndoGraphicsPatch {}; // element 0 unused
    QImage thisWindowElevationGreyscalePicture;
    QImage thisWindowInteriorWhitePicture;
    std::array<QImage, 4> thisWindowLayer {}; // 0 background, 1 shaded background, 2 shadow, 3 trunks
    std::array<int, 11> thisCMMEditingRecentTerrain {}; // 0..9 used, -1 empty
    int thisCutOutTop = 0;
    int thisCutOutLeft = 0;
    int thisFloodFillNewValue = 0;
    int thisFloodFillOldValue = 0;
    std::shared_ptr<RoofUndoRecord> thisUndoRoof;
    bool thisUndoTotalDataLoaded = false; // the map's snapshot holds the state before the last edit
    std::array<int, 12> thisDataPolygonTile {};
    std::array<int, 12> thisDataPolygonElement {};
    int thisDataPolygonCount = 0;
    int thisSelectedPenSize = 0; // 1-based position in the palette's list of sizes
    bool thisTerrainBorderOn = false;
    bool thisGridNumbering = false;
    int thisDeployLastVisited = 0;
    int thisFloodFillRedTolerance = 0;
    int thisFloodFillGreenTolerance = 0;
    int thisFloodFillBlueTolerance = 0;
    QRgb thisFloodFillOldColor = 0;
    bool thisFloodFillCancel = false;
    bool thisFloodFillObeyWriteProtection = false;
    int thisFloodFillScanQuality = 0; // 1..5
    std::array<int, 5> thisFloodFillScanQualityAmount {}; // element 0 unused
    // The background's element colours the colour fills measured, kept for the next one.
    ElementColorTable thisFloodFillColours;
    QImage thisCanvas1Contents;
    bool thisCanvas1DirectDrawAction = false;
    // The map pixel of the gesture's last press or drag step, so that the next drag step knows the way the
    // pointer took; none outside a gesture.
    std::optional<QPoint> thisStrokeLastPoint;
    bool thisRoofNumbering = false;
    bool thisWeAreResizingMoving = false;
    QImage thisWindowTreeImagePicture;
    std::array<bool, 2> thisWindowGirderShow {}; // 0 blown, 1 untouched
    int thisCutOutPolygonSelectedIdx = 0;
    std::array<QImage, 5> thisWindowPattern {};

    // The values the window opens with: no map, terrain mode without a tool, nothing selected, the pen and
    // colour-fill settings from the preferences. The properties it leaves alone keep their values.
    void Open(const AppSettings& settings);

    // Drops the one kept undo step, and with it a line tool's pending start point. Every edit that can be
    // undone calls it before it records; other edits, a press on the canvas, and whatever replaces the map's
    // data, pictures or roofs call it so that an old step never meets a changed map.
    void EraseAllUndoProperties();
    // Clears the cut-out; the vertex arrays keep their values, only the count says how many are valid.
    void DefineCutOutAsEmpty();
    // The rectangle from the smallest to the largest vertex coordinates (both included) of a closed polygon
    // of 3 or more vertices; none for an open polygon or a smaller one.
    std::optional<QRect> CutOutPolygonBounds() const;
    // A closed polygon's bounds as its drawing sets them: X0, Y0, X1, Y1 from CutOutPolygonBounds and Left,
    // Top equal to X0, Y0; for fewer than 3 vertices X0 = X1 and Y0 = Y1 at the first vertex. Nothing for an
    // open polygon.
    void PrepareCutOutPolygonBounds();

    // ---- roof edit modes (windoweditorstate_roofmodes.cpp) ----
    // The seven view items of the Roof menu, in the order their check marks are cleared.
    enum RoofViewItem {
        RoofRoofs,
        RoofInteriors,
        RoofBridgeBlown,
        RoofBridgeRepaired,
        RoofRoofsOverInteriors,
        RoofGirderBlown,
        RoofGirderUntouched,
    };
    static const std::array<const char*, 7>& RoofViewItemNames();
    // The check marks of those items as the roof modes and the Roof menu commands leave them; the window
    // shows them in its menu. Nothing recomputes them from the show flags.
    std::array<bool, 7> thisRoofMenuChecks {};
    void UncheckAllRoofMenuEntries() { thisRoofMenuChecks.fill(false); }

    // Enters roof mode 500 + tool (tools 25 to 28 and 30; the define tool 29 is the window's) and does what
    // the tool does to the show flags, the check marks and the cut-out: 25 and 26 choose roofs or the bridge
    // picture as the target, 27 and 28 turn a polygon into its rectangle or a rectangle into a polygon, 30
    // empties the cut-out. Returns true when the cut-out was converted.
    bool SetRoofEditMode(int tool);
    // The Roof menu's view commands: the show flags and check marks they set, and the roof tools the window
    // then chooses, in order (none, or the target's tool 25 or 26 and then the one used before).
    std::vector<int> ChooseRoofView(RoofViewItem item);

    // ---- questions about the state (windoweditorstate.cpp) ----
    bool HasMap() const { return thisWindowMap != nullptr; }
    bool InRoofMode() const { return thisMode > 499; }
    // Any of the nine change flags set, or the meta comments changed (asked only when no flag is set).
    bool MapHasUnsavedChanges() const;

    // Whether the Edit commands can act now.
    bool EditUndoMustBeEnabled() const;
    bool EditClearMustBeEnabled() const;
    bool EditCutMustBeEnabled() const { return EditClearMustBeEnabled(); }
    bool EditCopyMustBeEnabled() const;
    bool EditPasteMustBeEnabled() const { return EditCopyMustBeEnabled(); }
    bool EditDefineRoofMustBeEnabled() const;
};
