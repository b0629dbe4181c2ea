/*
 * Turns the edit mode into the number of the canvas cursor. EditCursorNumber compares the mode
 * with the base of each tool group, from the highest down, subtracts the matching base and looks
 * up the remaining tool number; the roof group is settled in place, the others in a helper each.
 * Tools without an entry get the arrow.
 */
#include "editor/canvas/editcursor.h"

#include "editor/windoweditorstate.h"

namespace {

constexpr int kArrow = -1;

int TerrainCursor(int tool, int mode)
{
    switch (tool) {
    case 2:
        return 138;
    case 3:
        return 135;
    case 4:
        return 134;
    case 5:
        return 136;
    case 6:
        return mode < kModeVorazoBridge ? 154 : 137; // the line, or the brush of the Vorazo bridge data
    case 7:
        return 148;
    case 8:
    case 9:
    case 10:
        return 151;
    default:
        return kArrow;
    }
}

int ElevationCursor(int tool)
{
    switch (tool) {
    case 17:
        return 153;
    case 18:
        return 152;
    default:
        // Tools 11 to 16 map to consecutive cursors: 13 gives 128 + 13 - 11 = 130.
        return tool >= 11 && tool <= 16 ? 128 + tool - 11 : kArrow;
    }
}

int LosCursor(int tool)
{
    switch (tool) {
    case 19:
    case 20:
        return 139;
    case 21:
        return 140;
    case 22:
        return 141;
    case 23:
        return 155;
    default:
        return kArrow;
    }
}

// The cut-out cursors by style: roof rectangle, roof polygon, bridge rectangle, bridge polygon.
int CutOutCursor(bool polygon, bool bridge, int style)
{
    switch (style) {
    case 1:
        return bridge ? (polygon ? 159 : 158) : (polygon ? 157 : 156);
    case 2:
        return 160;
    case 3:
        return 162;
    case 4:
        return 161;
    default:
        // Any style outside 1 to 4 ends here, where rectangle and polygon share a cursor.
        return bridge ? 146 : 144;
    }
}

} // namespace

int EditCursorNumber(const WindowEditorState& state, int roofCursorStyle)
{
    const int mode = state.thisMode;
    // The bases must be tested in descending order, since a roof mode also passes each lower test.
    if (mode >= kModeRoof) {
        const bool bridge = state.thisWindowBridgeShow[0] || state.thisWindowBridgeShow[1];
        switch (mode - kModeRoof) {
        case 25:
            return 142;
        case 26:
            return 143;
        case 27:
        case 28:
            return CutOutCursor(mode == kModeRoof + 28, bridge, roofCursorStyle);
        case 30:
            return bridge ? 147 : 145;
        default:
            return kArrow;
        }
    }
    if (mode >= kModeLos)
        return LosCursor(mode - kModeLos);
    if (mode >= kModeElevation)
        return ElevationCursor(mode - kModeElevation);
    // A mode below the terrain base yields -1, which TerrainCursor answers with the arrow. The
    // mode goes along because tool 6 differs between the two groups.
    const int tool = mode >= kModeVorazoBridge ? mode - kModeVorazoBridge
        : mode >= kModeTerrain                 ? mode - kModeTerrain
                                               : -1;
    return TerrainCursor(tool, mode);
}
