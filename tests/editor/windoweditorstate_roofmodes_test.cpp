// The roof edit modes on the editor's state: each tool's mode, target and cut-out, and the Roof menu's
// view commands with their check marks and the tools they pass through.
#include <gtest/gtest.h>

#include "editor/windoweditorstate.h"
#include "model/appsettings.h"

#include <string>

namespace {

using Item = WindowEditorState::RoofViewItem;

// The show flags as a word: r roofs, i interiors, b/B blown/repaired bridge, g/G blown/undamaged girder.
std::string Flags(const WindowEditorState& s)
{
    std::string word;
    if (s.thisWindowRoofsShow)
        word += 'r';
    if (s.thisWindowInteriorsShow)
        word += 'i';
    if (s.thisWindowBridgeShow[0])
        word += 'b';
    if (s.thisWindowBridgeShow[1])
        word += 'B';
    if (s.thisWindowGirderShow[0])
        word += 'g';
    if (s.thisWindowGirderShow[1])
        word += 'G';
    return word;
}

void SetFlags(WindowEditorState& s, const std::string& word)
{
    auto has = [&word](char c) { return word.find(c) != std::string::npos; };
    s.thisWindowRoofsShow = has('r');
    s.thisWindowInteriorsShow = has('i');
    s.thisWindowBridgeShow = { has('b'), has('B') };
    s.thisWindowGirderShow = { has('g'), has('G') };
}

// The checked items as a word in the same letters, o for "Roofs combined over Interiors".
std::string Checks(const WindowEditorState& s)
{
    const char letters[] = { 'r', 'i', 'b', 'B', 'o', 'g', 'G' };
    std::string word;
    for (std::size_t i = 0; i < 7; ++i)
        if (s.thisRoofMenuChecks[i])
            word += letters[i];
    return word;
}

} // namespace

// The Roof menu's table: from a mode and the flags, a command gives flags, check marks and the tools
// the editor then chooses.
TEST(RoofModes, TheRoofMenuTable)
{
    struct Case {
        int mode;
        const char* before;
        Item item;
        const char* after;
        const char* checks;
        std::vector<int> tools;
    };
    const Case cases[] = {
        // Outside the roof modes only the command's own group changes.
        { 100, "b", Item::RoofRoofs, "rb", "r", {} },
        { 100, "r", Item::RoofRoofs, "", "", {} },
        { 100, "ri", Item::RoofRoofs, "r", "r", {} },
        { 100, "r", Item::RoofInteriors, "i", "i", {} },
        { 100, "rg", Item::RoofBridgeBlown, "rbg", "b", {} },
        { 100, "B", Item::RoofBridgeBlown, "b", "b", {} },
        { 100, "r", Item::RoofGirderUntouched, "rG", "G", {} },
        { 100, "rib", Item::RoofRoofsOverInteriors, "", "", {} },
        { 100, "g", Item::RoofRoofsOverInteriors, "rig", "o", {} },
        // In a roof mode a target excludes the others and the editor passes through its tool.
        { 527, "b", Item::RoofRoofs, "r", "r", { 25, 27 } },
        { 526, "b", Item::RoofInteriors, "i", "i", { 25 } },
        { 528, "r", Item::RoofRoofs, "", "", {} },
        { 530, "rg", Item::RoofRoofsOverInteriors, "rig", "o", { 25, 30 } },
        { 525, "r", Item::RoofBridgeBlown, "b", "b", { 26 } },
        { 528, "r", Item::RoofBridgeRepaired, "B", "B", { 26 } },
        { 527, "ri", Item::RoofBridgeBlown, "b", "b", { 26, 27 } },
        { 530, "b", Item::RoofBridgeBlown, "", "", {} },
        { 527, "rb", Item::RoofGirderBlown, "g", "g", {} },
        { 525, "g", Item::RoofGirderUntouched, "G", "G", {} },
    };
    for (const Case& c : cases) {
        WindowEditorState s;
        s.thisMode = c.mode;
        SetFlags(s, c.before);
        s.thisRoofMenuChecks.fill(true);
        const std::vector<int> tools = s.ChooseRoofView(c.item);
        const std::string what = std::to_string(c.mode) + " " + c.before + " item " + std::to_string(c.item);
        EXPECT_EQ(Flags(s), c.after) << what;
        if (c.mode >= 500 || c.item == Item::RoofRoofsOverInteriors) {
            EXPECT_EQ(Checks(s), c.checks) << what;
        }
        EXPECT_EQ(tools, c.tools) << what;
    }
}

TEST(RoofModes, ToolsSetTheModeTheTargetAndTheCutOut)
{
    WindowEditorState s;
    AppSettings settings;
    s.Open(settings);

    // 25 with roofs over interiors keeps both and checks both items; 26 keeps a repaired target.
    SetFlags(s, "riG");
    s.SetRoofEditMode(25);
    EXPECT_EQ(s.thisMode, 525);
    EXPECT_EQ(Flags(s), "ri");
    EXPECT_EQ(Checks(s), "ri");
    SetFlags(s, "i");
    s.SetRoofEditMode(25);
    EXPECT_EQ(Flags(s), "i");
    SetFlags(s, "rB");
    s.SetRoofEditMode(26);
    EXPECT_EQ(Flags(s), "B");
    EXPECT_EQ(Checks(s), "B");

    // 27, 28 and 30 show roofs unless a bridge or the interiors are the target; girders do not count.
    for (int tool : { 27, 28, 30 }) {
        SetFlags(s, "g");
        s.thisRoofMenuChecks.fill(false);
        s.SetRoofEditMode(tool);
        EXPECT_EQ(s.thisMode, 500 + tool);
        EXPECT_EQ(Flags(s), "rg");
        EXPECT_EQ(Checks(s), "") << "no check mark changes";
    }

    // A closed polygon becomes its bounding rectangle and stays; the polygon tool brings it back.
    s.thisCutOutPolygonX = { 10, 40, 25 };
    s.thisCutOutPolygonY = { 50, 55, 80 };
    s.thisCutOutPolygonCount = 3;
    s.thisCutOutPolygonDone = true;
    EXPECT_TRUE(s.SetRoofEditMode(27));
    EXPECT_EQ(s.thisCutOutX0, 10);
    EXPECT_EQ(s.thisCutOutY0, 50);
    EXPECT_EQ(s.thisCutOutX1, 40);
    EXPECT_EQ(s.thisCutOutY1, 80);
    EXPECT_EQ(s.thisCutOutLeft, 10);
    EXPECT_EQ(s.thisCutOutTop, 50);
    EXPECT_FALSE(s.SetRoofEditMode(28));
    EXPECT_EQ(s.thisCutOutPolygonCount, 3);
    EXPECT_EQ(s.thisCutOutPolygonX[2], 25);

    // A rectangle becomes the polygon of its corners, from its start corner on.
    s.DefineCutOutAsEmpty();
    s.thisCutOutX0 = 5, s.thisCutOutY0 = 6, s.thisCutOutX1 = 15, s.thisCutOutY1 = 16;
    EXPECT_TRUE(s.SetRoofEditMode(28));
    EXPECT_EQ(s.thisCutOutPolygonCount, 4);
    EXPECT_TRUE(s.thisCutOutPolygonDone);
    EXPECT_EQ(s.thisCutOutPolygonX[1], 15);
    EXPECT_EQ(s.thisCutOutPolygonY[1], 6);
    EXPECT_EQ(s.thisCutOutPolygonX[3], 5);
    EXPECT_EQ(s.thisCutOutPolygonY[3], 16);
    EXPECT_EQ(s.thisCutOutLeft, 5);
    // Without a rectangle, or with an open or one-vertex polygon, nothing is converted.
    s.DefineCutOutAsEmpty();
    EXPECT_FALSE(s.SetRoofEditMode(28));
    EXPECT_FALSE(s.thisCutOutPolygonDone);
    s.thisCutOutPolygonCount = 1;
    s.thisCutOutPolygonDone = true;
    s.thisCutOutX0 = 3;
    EXPECT_FALSE(s.SetRoofEditMode(27));
    EXPECT_EQ(s.thisCutOutX0, 3);

    // The delete tool empties the cut-out.
    s.SetRoofEditMode(30);
    EXPECT_EQ(s.thisCutOutX0, -1);
    EXPECT_EQ(s.thisCutOutPolygonCount, 0);
}
