// The roof edit modes as the editor's state keeps them: the mode, the target's show flags, the Roof menu's
// check marks and the cut-out's rectangle and polygon forms.
#include "editor/windoweditorstate.h"

#include <algorithm>
#include <span>

const std::array<const char*, 7>& WindowEditorState::RoofViewItemNames()
{
    static const std::array<const char*, 7> names = { "RoofRoofs", "RoofInteriors", "RoofBridgeBlown",
        "RoofBridgeRepaired", "RoofRoofsOverInteriors", "RoofGirderBlown", "RoofGirderUntouched" };
    return names;
}

bool WindowEditorState::SetRoofEditMode(int tool)
{
    thisMode = kModeRoof + tool;
    auto& checks = thisRoofMenuChecks;
    switch (tool) {
    case 25:
        DefineCutOutAsEmpty();
        UncheckAllRoofMenuEntries();
        thisWindowBridgeShow = { false, false };
        thisWindowGirderShow = { false, false };
        // With interiors shown the roof flag stays as it was.
        if (!thisWindowInteriorsShow)
            thisWindowRoofsShow = true;
        checks[RoofRoofs] = thisWindowRoofsShow;
        checks[RoofInteriors] = thisWindowInteriorsShow;
        return false;
    case 26:
        DefineCutOutAsEmpty();
        UncheckAllRoofMenuEntries();
        thisWindowInteriorsShow = thisWindowRoofsShow = false;
        thisWindowGirderShow = { false, false };
        // The blown picture is the default; a repaired one already shown stays the target.
        if (!thisWindowBridgeShow[1])
            thisWindowBridgeShow[0] = true;
        checks[RoofBridgeBlown] = thisWindowBridgeShow[0];
        checks[RoofBridgeRepaired] = thisWindowBridgeShow[1];
        return false;
    case 27:
    case 28:
    case 30:
        break;
    default:
        return false;
    }
    // The roof view by default, unless a bridge picture or the interiors are the target (girders are not
    // asked). The check marks stay as they are.
    if (!thisWindowBridgeShow[0] && !thisWindowBridgeShow[1] && !thisWindowInteriorsShow)
        thisWindowRoofsShow = true;
    if (tool == 30) {
        DefineCutOutAsEmpty();
        return false;
    }
    if (tool == 27 && thisCutOutPolygonDone && thisCutOutPolygonCount > 1) {
        // The polygon's bounding rectangle; the polygon itself stays, for the polygon tool to bring back.
        const auto count = std::size_t(std::min(thisCutOutPolygonCount, int(thisCutOutPolygonX.size())));
        const auto xs = std::span(thisCutOutPolygonX).first(count);
        const auto ys = std::span(thisCutOutPolygonY).first(count);
        thisCutOutX0 = *std::min_element(xs.begin(), xs.end());
        thisCutOutX1 = *std::max_element(xs.begin(), xs.end());
        thisCutOutY0 = *std::min_element(ys.begin(), ys.end());
        thisCutOutY1 = *std::max_element(ys.begin(), ys.end());
        thisCutOutLeft = thisCutOutX0;
        thisCutOutTop = thisCutOutY0;
        return true;
    }
    if (tool == 28 && !thisCutOutPolygonDone && thisCutOutX0 >= 0 && thisCutOutY0 >= 0 && thisCutOutX1 >= 0
        && thisCutOutY1 >= 0) {
        thisCutOutLeft = thisCutOutX0;
        thisCutOutTop = thisCutOutY0;
        thisCutOutPolygonX[0] = thisCutOutX0, thisCutOutPolygonY[0] = thisCutOutY0;
        thisCutOutPolygonX[1] = thisCutOutX1, thisCutOutPolygonY[1] = thisCutOutY0;
        thisCutOutPolygonX[2] = thisCutOutX1, thisCutOutPolygonY[2] = thisCutOutY1;
        thisCutOutPolygonX[3] = thisCutOutX0, thisCutOutPolygonY[3] = thisCutOutY1;
        thisCutOutPolygonCount = 4;
        thisCutOutPolygonDone = true;
        thisCutOutPolygonPict = QImage();
        return true;
    }
    return false;
}

std::vector<int> WindowEditorState::ChooseRoofView(RoofViewItem item)
{
    const bool roofMode = InRoofMode();
    const int previousTool = thisMode - kModeRoof;
    auto& checks = thisRoofMenuChecks;
    // Back through the target's tool to the tool used before, unless that tool does not fit the target.
    auto through = [&](int target, std::initializer_list<int> unfit) -> std::vector<int> {
        if (!roofMode)
            return {};
        if (std::find(unfit.begin(), unfit.end(), previousTool) != unfit.end())
            return { target };
        return { target, previousTool };
    };
    switch (item) {
    case RoofRoofs:
    case RoofInteriors: {
        const bool roofs = item == RoofRoofs;
        bool& mine = roofs ? thisWindowRoofsShow : thisWindowInteriorsShow;
        bool& other = roofs ? thisWindowInteriorsShow : thisWindowRoofsShow;
        mine = !mine || other;
        other = false;
        if (roofMode) {
            UncheckAllRoofMenuEntries();
            thisWindowBridgeShow = { false, false };
            thisWindowGirderShow = { false, false };
        }
        checks[RoofRoofs] = thisWindowRoofsShow;
        checks[RoofInteriors] = thisWindowInteriorsShow;
        return mine ? through(25, { 26 }) : std::vector<int> {};
    }
    case RoofRoofsOverInteriors: {
        UncheckAllRoofMenuEntries();
        thisWindowBridgeShow = { false, false };
        const bool both = !(thisWindowRoofsShow && thisWindowInteriorsShow);
        thisWindowRoofsShow = thisWindowInteriorsShow = both;
        checks[RoofRoofsOverInteriors] = both;
        return both ? through(25, { 26 }) : std::vector<int> {};
    }
    case RoofBridgeBlown:
    case RoofBridgeRepaired: {
        const std::size_t i = item == RoofBridgeBlown ? 0 : 1;
        thisWindowBridgeShow[i] = !thisWindowBridgeShow[i];
        thisWindowBridgeShow[1 - i] = false;
        if (roofMode) {
            UncheckAllRoofMenuEntries();
            thisWindowGirderShow = { false, false };
            thisWindowRoofsShow = thisWindowInteriorsShow = false;
        }
        checks[RoofBridgeBlown] = thisWindowBridgeShow[0];
        checks[RoofBridgeRepaired] = thisWindowBridgeShow[1];
        // Bridge pictures have no polygon cut-out.
        return thisWindowBridgeShow[i] ? through(26, { 25, 28 }) : std::vector<int> {};
    }
    case RoofGirderBlown:
    case RoofGirderUntouched: {
        const std::size_t i = item == RoofGirderBlown ? 0 : 1;
        thisWindowGirderShow[i] = !thisWindowGirderShow[i];
        thisWindowGirderShow[1 - i] = false;
        if (roofMode) {
            UncheckAllRoofMenuEntries();
            thisWindowBridgeShow = { false, false };
            thisWindowRoofsShow = thisWindowInteriorsShow = false;
        }
        checks[RoofGirderBlown] = thisWindowGirderShow[0];
        checks[RoofGirderUntouched] = thisWindowGirderShow[1];
        return {}; // girders have no mode of their own
    }
    }
    return {};
}
