/*
 * Describes the controls of the preferences window as a table of rows, each giving a control's
 * place, text and handlers. BuildRows collects the rows from literals and from small helpers for
 * arrays of like controls, lets two further functions append theirs, and sorts the whole by
 * sequence number. PreferencesControlRows builds that table on its first call and keeps it.
 * PreferencesControlRun hands out pointers into it for one block of fifty sequence numbers, so the
 * table must stay unchanged once built.
 */
#include "windows/preferences/preferencescontrols.h"

#include "resources/pictures.h"
#include "windows/preferences/windowpreferences.h"

#include <algorithm>

namespace {

using K = ControlKind;
using W = WindowPreferences;

// Page numbers count from 1, in the order of the captions in PreferencesPageCaption: 1 is
// "General" and 4 is "Elements File".
constexpr int kGeneral = 1;
constexpr int kMap = 2;
constexpr int kLOS = 3;
constexpr int kElements = 4;

// Each of these names is used twice, as the name of a group box row and as the parent of the rows
// inside it. Sharing the constant keeps the two from drifting apart.
constexpr const char* kVersionBox = "GroupBoxGeneralPreferedVHversion";
constexpr const char* kRoofCursorBox = "GroupBoxGeneralPreferedRoofCursor";
constexpr const char* kGreyScaleBox = "GroupBoxGeneralGreyScaleImport";

// Shared by the three popup menus for the roof cutout sizes. The size is one more than the entry's
// position from 0, so the entry at position 2 reads 3.
const char* const kPenSizes = "1\n2\n3\n4\n5\n";

// ---- the rows of arrays whose members differ only by their index

const char* const kSlotLabels[]
    = { "for VE2 maps:", "for VH3 / Uvm:", "for VH4 maps:", "for VH5 maps:", "for Kro / VHMT:", "for VH:Zel:",
          "for VH:Dqu:", "user defined 1:", "user defined 2:", "user defined 3:", "user defined 4:" };
// Runs parallel to kSlotLabels: both have eleven entries, and the index is the slot number. The
// last four captions are empty because the user defined slots have no file name to suggest. A slot
// added to one list needs its entry in the other, or the helpers below read past the end.
const char* const kSlotCaptions[] = { "VE2Elements.txt", "UvmElements.txt", "VH4Elements.txt", "VH5Elements.txt",
    "VHMTElements.txt", "VHZelElements.txt", "VHDquElements.txt", "", "", "", "" };

// Slots stand 25 pixels apart from y = 60, so slot 10 lies at 60 + 25 * 10 = 310 and ends at 330,
// just above the "Reload file" button at 340. One more slot would start at 335 and run into that
// button. The sequence is passed in because it does not follow from the index by one formula.
ControlRow SlotLabel(int sequence, int i)
{
    return { .sequence = sequence,
        .name = "StaticTextVE2",
        .index = i,
        .kind = K::StaticText,
        .page = kElements,
        .rect = { 20, 60 + 25 * i, 100, 20 },
        .text = kSlotLabels[i],
        .mouseDown = &W::StaticTextVE2_MouseDown };
}

// Uses the same vertical step as SlotLabel, so that label, button and radio button of a slot share
// a line. It begins at x = 190, right of the "Search" button, and its 322 pixels leave room for a
// file path as caption.
ControlRow SlotRadio(int sequence, int i)
{
    return { .sequence = sequence,
        .name = "RadioButtonVE2",
        .index = i,
        .kind = K::RadioButton,
        .page = kElements,
        .rect = { 190, 60 + 25 * i, 322, 20 },
        .text = kSlotCaptions[i],
        .textSize = 10,
        .action = &W::RadioButtonVE2_Action };
}

// Fills the gap between the other two columns: the label ends at x = 120, this button covers 125
// to 175, and the radio button begins at 190.
ControlRow SlotSearch(int sequence, int i)
{
    return { .sequence = sequence,
        .name = "PushButtonVE2",
        .index = i,
        .kind = K::PushButton,
        .page = kElements,
        .rect = { 125, 60 + 25 * i, 50, 18 },
        .text = "Search",
        .textSize = 10,
        .action = &W::PushButtonVE2_Action };
}

// Holds just what differs between the start-up check boxes. Height, page, kind and handler are the
// same for all of them and are set in StartupCheckBox.
struct StartupBox {
    int sequence;
    int left;
    int top;
    int width;
    const char* caption;
};
// CheckBoxGeneralStartup: the index is the window number.
const StartupBox kStartupBoxes[] = {
    { 207, 25, 60, 230, "main editing window" },
    { 208, 25, 81, 230, "tools window" },
    { 209, 25, 120, 230, "coordinates window" },
    { 210, 25, 162, 230, "OVM" },
    { 211, 25, 183, 230, "MMM" },
    { 212, 25, 204, 230, "roof  informations" },
    { 213, 25, 246, 230, "map properties" },
    { 214, 270, 241, 230, "preferences window" },
    { 215, 270, 60, 230, "terrain elements table" },
    { 216, 270, 97, 230, "help texts" },
    { 217, 270, 120, 230, "LOS actions" },
    { 218, 270, 162, 230, "tree shadow patch editing" },
    { 219, 25, 141, 230, "layers window" },
    { 220, 270, 141, 100, "data actions" },
    { 266, 270, 220, 230, "editing terrain-elements file" },
    { 267, 270, 199, 230, "map meta comments window" },
    { 329, 25, 225, 230, "bridge informations" },
    { 349, 388, 141, 127, "data bulk actions" },
};

// The sequence comes from the table, so a caller passes the window number alone. For example, i =
// 3 gives sequence 210, the box "OVM" at (25, 162), which matches WindowOVM::kWindowNumber. Since
// the index doubles as the window number, entries of the table must not be reordered or removed
// from the middle.
ControlRow StartupCheckBox(int i)
{
    const StartupBox& box = kStartupBoxes[i];
    return { .sequence = box.sequence,
        .name = "CheckBoxGeneralStartup",
        .index = i,
        .kind = K::CheckBox,
        .page = kGeneral,
        .rect = { box.left, box.top, box.width, 20 },
        .text = box.caption,
        .action = &W::CheckBoxGeneralStartup_Action };
}

// Captions and rectangles are parallel lists with one entry for each radio button. The rectangles
// are written out because the widths differ with the captions; a gap of 7 pixels separates
// neighbours, as in 210 + 60 + 7 = 277.
const char* const kVersionCaptions[] = { "VE2", "VH3-Kro", "VHMT", "VH:Gnab" };
const QRect kVersionRects[]
    = { { 210, 168, 60, 20 }, { 277, 168, 90, 20 }, { 374, 168, 60, 20 }, { 441, 168, 70, 20 } };

// Besides the action this row names an open handler, which most of the index-based helpers here do
// not. The rectangle is given in the coordinates of the page, not of the group box: (210, 168)
// lies inside the box that starts at (25, 160).
ControlRow VersionRadio(int sequence, int i)
{
    return { .sequence = sequence,
        .name = "RadioButtonPreferedVHversion",
        .index = i,
        .kind = K::RadioButton,
        .page = kMap,
        .parent = kVersionBox,
        .rect = kVersionRects[i],
        .text = kVersionCaptions[i],
        .action = &W::RadioButtonPreferedVHversion_Action,
        .open = &W::RadioButtonPreferedVHversion_Open };
}

// An array of pointers to functions, so building the table fetches no picture; a row just keeps
// the function to ask. The order is that of the radio buttons, not of the numbers in the names:
// 162 stands before 161.
const QImage& (*const kRoofCursorPictures[])() = { Pictures::imageColorCursor144Mac, Pictures::imageColorCursor156Mac,
    Pictures::imageColorCursor160Mac, Pictures::imageColorCursor162Mac, Pictures::imageColorCursor161Mac };

// Each choice takes 60 pixels, shared by a radio button and the picture beside it. The text is
// empty because the picture serves as the caption.
ControlRow RoofCursorRadio(int sequence, int i)
{
    return { .sequence = sequence,
        .name = "RadioButtonGeneralPreferedRoofCursor",
        .index = i,
        .kind = K::RadioButton,
        .page = kMap,
        .parent = kRoofCursorBox,
        .rect = { 200 + 60 * i, 355, 20, 20 },
        .text = "",
        .action = &W::RadioButtonGeneralPreferedRoofCursor_Action };
}

// The picture begins 4 pixels right of its radio button: for i = 1 the button covers x = 260 to
// 280 and the canvas starts at 284. Both rows carry the same index, which ties a click on the
// picture to its radio button.
ControlRow RoofCursorCanvas(int sequence, int i)
{
    return { .sequence = sequence,
        .name = "CanvasGeneralPreferedRoofCursor",
        .index = i,
        .kind = K::Canvas,
        .page = kMap,
        .parent = kRoofCursorBox,
        .rect = { 224 + 60 * i, 358, 16, 16 },
        .picture = kRoofCursorPictures[i],
        .mouseDown = &W::CanvasGeneralPreferedRoofCursor_MouseDown };
}

const char* const kGreyScaleCaptions[]
    = { "medium grey", "most freq. grey", "med. of 2 most freq.", "med. of 4 most freq." };

// Lays the four buttons out in two columns and two rows. The parity of i picks the column and i <
// 2 picks the row: i = 0 is at (238, 177), 1 at (374, 177), 2 at (238, 209) and 3 at (374, 209).
ControlRow GreyScaleRadio(int sequence, int i)
{
    return { .sequence = sequence,
        .name = "RadioButtonGreyScalePreferedImport",
        .index = i,
        .kind = K::RadioButton,
        .page = kLOS,
        .parent = kGreyScaleBox,
        .rect = { i % 2 == 0 ? 238 : 374, i < 2 ? 177 : 209, 135, 20 },
        .text = kGreyScaleCaptions[i],
        .textSize = 10,
        .action = &W::RadioButtonGreyScalePreferedImport_Action,
        .open = &W::RadioButtonGreyScalePreferedImport_Open };
}

// Horizontal lines all begin at x = 20, so just the top and the size vary. The index is separate
// from the sequence and counts across pages, which keeps rows of the same name apart.
ControlRow SeparatorGeneral(int sequence, int i, int page, int top, int width, int height)
{
    return { .sequence = sequence,
        .name = "SeparatorGeneral",
        .index = i,
        .kind = K::Separator,
        .page = page,
        .rect = { 20, top, width, height } };
}

std::vector<ControlRow> BuildRows()
{
    std::vector<ControlRow> rows;
    // Rows are added in ascending sequence below, with the run headings marking each block of
    // fifty. The sequence number, not the place in this function, decides the final position.
    auto add = [&rows](ControlRow row) { rows.push_back(row); };

    // ---- run 0: controls 1-50
    add({ .sequence = 1, .name = "TabPanelPrefs", .kind = K::TabPanel, .rect = { 10, 4, 520, 450 } });
    // No kind is given here, nor for the other plain captions, so they take the default of
    // ControlRow. Changing that default would change all of them. Fields that are given must keep
    // the order in which ControlRow declares them, or the initializer does not compile.
    add({ .sequence = 2,
        .name = "StaticTextDefaultLOS",
        .page = kLOS,
        .rect = { 30, 61, 180, 35 },
        .text = "calculation way when using this menu-entry:",
        .style = kMultiLine });
    // The entries of a popup menu are written in one string, each ended by a newline. Adjacent
    // literals are joined by the compiler, so a newline left out would merge two entries into one.
    add({ .sequence = 3,
        .name = "PopupMenuDefaultLOS",
        .kind = K::PopupMenu,
        .page = kLOS,
        .rect = { 215, 68, 245, 20 },
        .text = "emulating the game's own LOS calculation\n"
                "calculating in steps by elevation tiles (40x40 pixels)\n"
                "calculating in steps by mega tiles (120x120 pixels)\n",
        .action = &W::PopupMenuDefaultLOS_Change });
    add({ .sequence = 4,
        .name = "StaticTextGeneralLOS",
        .page = kLOS,
        .rect = { 30, 41, 270, 20 },
        .text = "Menu-entry 'Generating LOS':",
        .style = kBold });
    add({ .sequence = 5,
        .name = "CheckBoxGeneralLOSDistance",
        .kind = K::CheckBox,
        .page = kLOS,
        .rect = { 30, 94, 480, 20 },
        .text = "use same distance restrictions as defined in 'LOS actions' window",
        .action = &W::CheckBoxGeneralLOSDistance_Action });
    add({ .sequence = 6,
        .name = "PopupMenuMapCutOutPenSizeAnchor",
        .kind = K::PopupMenu,
        .page = kMap,
        .rect = { 220, 384, 60, 20 },
        .text = kPenSizes,
        .action = &W::PopupMenuMapCutOutPenSizeAnchor_Change });
    add({ .sequence = 7,
        .name = "PopupMenuMapCutOutPenSizeLineDone",
        .kind = K::PopupMenu,
        .page = kMap,
        .rect = { 220, 406, 60, 20 },
        .text = kPenSizes,
        .action = &W::PopupMenuMapCutOutPenSizeLineDone_Change });
    add({ .sequence = 8,
        .name = "StaticTextMapCutOutPenSizeLineDone",
        .page = kMap,
        .rect = { 25, 407, 190, 20 },
        .text = "roof cutout line size, placed:" });
    add({ .sequence = 9,
        .name = "StaticTextMapCutOutPenSizeAnchor",
        .page = kMap,
        .rect = { 25, 385, 190, 20 },
        .text = "roof cutout anchor-point size:" });
    add({ .sequence = 10,
        .name = "StaticTextElementsHeading",
        .page = kElements,
        .rect = { 20, 40, 500, 20 },
        .text = "Locate, select and/or reload the \"Terrain Elements File\" you want to use:",
        .style = kBold | kMultiLine });
    // Covers slots 0 to 8 with sequences 11 to 19. Slots 9 and 10 have numbers from 303 on and are
    // added with run 6.
    for (int i = 0; i <= 8; ++i)
        add(SlotLabel(11 + i, i));
    // Radio button and "Search" button alternate here, two numbers to a slot: slot 0 takes 20 and
    // 21, slot 8 takes 36 and 37. The reload button then goes on with 38.
    for (int i = 0; i <= 8; ++i) {
        add(SlotRadio(20 + 2 * i, i));
        add(SlotSearch(21 + 2 * i, i));
    }
    add({ .sequence = 38,
        .name = "PushButtonReload",
        .kind = K::PushButton,
        .page = kElements,
        .rect = { 71, 340, 120, 20 },
        .text = "Reload file",
        .action = &W::PushButtonReload_Action });
    // The box comes long before its radio buttons, which start at 231. The other two boxes in this
    // function also have lower numbers than the rows naming them as parent, so a walk in sequence
    // order meets the box first.
    add({ .sequence = 39,
        .name = kVersionBox,
        .kind = K::GroupBox,
        .page = kMap,
        .rect = { 25, 160, 490, 34 },
        .text = "" });

    // ---- run 1: controls 51-100
    add({ .sequence = 75,
        .name = "StaticTextDefaultTerrain",
        .page = kMap,
        .rect = { 25, 60, 180, 35 },
        .text = "default terrain element value when creating new map:",
        .style = kMultiLine });
    add({ .sequence = 76,
        .name = "StaticTextDefaultElevation",
        .page = kMap,
        .rect = { 25, 95, 180, 39 },
        .text = "default elevation height when creating new map:",
        .style = kMultiLine });
    // No entries are given, and the list index of -1 goes with that: an empty list has nothing to
    // choose. The popup menus for default elevation, mouse wheel and arrow keys are described the
    // same way.
    add({ .sequence = 77,
        .name = "PopupMenuDefaultTerrain",
        .kind = K::PopupMenu,
        .page = kMap,
        .rect = { 210, 65, 80, 20 },
        .listIndex = -1,
        .action = &W::PopupMenuDefaultTerrain_Change });
    add({ .sequence = 78,
        .name = "PopupMenuDefaultElevation",
        .kind = K::PopupMenu,
        .page = kMap,
        .rect = { 210, 100, 80, 20 },
        .listIndex = -1,
        .action = &W::PopupMenuDefaultElevation_Change });

    // ---- run 2: controls 101-150
    add({ .sequence = 102,
        .name = "CheckBoxOVMPreferGenerating",
        .kind = K::CheckBox,
        .page = kMap,
        .rect = { 25, 217, 485, 20 },
        .text = "always create OVM and MMM when they cannot be loaded from file",
        .action = &W::CheckBoxOVMPreferGenerating_Action });
    add({ .sequence = 103,
        .name = "StaticTextGeneralCreating",
        .page = kMap,
        .rect = { 25, 40, 270, 20 },
        .text = "Creating a map:",
        .style = kBold });
    // Separates the part for creating a map from the one for loading it, whose heading follows at
    // y = 135.
    add(SeparatorGeneral(104, 0, kMap, 130, 500, 1));
    add({ .sequence = 105,
        .name = "CheckBoxGeneralLOSLoad",
        .kind = K::CheckBox,
        .page = kMap,
        .rect = { 25, 196, 245, 20 },
        .text = "always try to load LOS file, too",
        .action = &W::CheckBoxGeneralLOSLoad_Action });
    add(SeparatorGeneral(106, 1, kMap, 261, 500, 1));
    add({ .sequence = 107,
        .name = "StaticTextGeneralLoad",
        .page = kMap,
        .rect = { 25, 135, 270, 20 },
        .text = "Loading a map:",
        .style = kBold });
    add({ .sequence = 108,
        .name = "CheckBoxGeneralShowCoords",
        .kind = K::CheckBox,
        .page = kMap,
        .rect = { 25, 238, 485, 20 },
        .text = "always show coordinates window after loading a map",
        .action = &W::CheckBoxGeneralShowCoords_Action });
    add({ .sequence = 111,
        .name = "StaticTextElementsFontSize",
        .page = kElements,
        .rect = { 275, 332, 170, 35 },
        .text = "default font size used by window \"Terrain elements\":",
        .style = kMultiLine });
    // The list starts at 0, so position and font size are the same number and list index 10 stands
    // for the entry "10". Starting the list at another size would break that match.
    add({ .sequence = 112,
        .name = "PopupMenuElementsFontSize",
        .kind = K::PopupMenu,
        .page = kElements,
        .rect = { 450, 338, 60, 20 },
        .text = "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21\n22\n23\n24\n",
        .listIndex = 10,
        .action = &W::PopupMenuElementsFontSize_Change });

    // ---- run 3: controls 151-200
    add({ .sequence = 199,
        .name = "CheckBoxElementsAddMinusOne",
        .kind = K::CheckBox,
        .page = kElements,
        .rect = { 20, 379, 230, 20 },
        .text = "add '-1' to Terrain tables in RAM",
        .action = &W::CheckBoxElementsAddMinusOne_Action });
    add({ .sequence = 200,
        .name = "CheckBoxElementsAllowNegative",
        .kind = K::CheckBox,
        .page = kElements,
        .rect = { 20, 404, 230, 20 },
        .text = "allow writing of negative values",
        .action = &W::CheckBoxElementsAllowNegative_Action });

    // ---- run 4: controls 201-250
    add({ .sequence = 201,
        .name = "CheckBoxGeneralLivescroll",
        .kind = K::CheckBox,
        .page = kGeneral,
        .rect = { 25, 342, 480, 20 },
        .text = "enable LiveScroll",
        .action = &W::CheckBoxGeneralLivescroll_Action });
    add({ .sequence = 202,
        .name = "StaticTextGeneralPerformance",
        .page = kGeneral,
        .rect = { 25, 278, 270, 20 },
        .text = "Performance:",
        .style = kBold });
    add({ .sequence = 203,
        .name = "CheckBoxGeneralOldRenderer",
        .kind = K::CheckBox,
        .page = kGeneral,
        .rect = { 270, 407, 200, 20 },
        .text = "use faster renderer",
        .action = &W::CheckBoxGeneralOldRenderer_Action });
    add({ .sequence = 204,
        .name = "CheckBoxGeneralUndo",
        .kind = K::CheckBox,
        .page = kGeneral,
        .rect = { 25, 298, 380, 20 },
        .text = "enable Undo (terrain and elevation editing)",
        .action = &W::CheckBoxGeneralUndo_Action });
    add({ .sequence = 205,
        .name = "CheckBoxGeneralOffscreen",
        .kind = K::CheckBox,
        .page = kGeneral,
        .rect = { 25, 385, 480, 20 },
        .text = "double graphics buffering for faster performance",
        .action = &W::CheckBoxGeneralOffscreen_Action });
    add({ .sequence = 206,
        .name = "StaticTextGeneralStartup",
        .page = kGeneral,
        .rect = { 25, 40, 270, 20 },
        .text = "Show these windows at start-up:",
        .style = kBold });
    // Window numbers 0 to 13 take the unbroken sequences 207 to 220. Numbers 14 to 17 have higher
    // sequences (266, 267, 329 and 349), so they are added one by one in the later runs.
    for (int i = 0; i <= 13; ++i)
        add(StartupCheckBox(i));
    // Four pixels high, unlike the one-pixel lines of the other pages; it divides the start-up
    // boxes from the performance part.
    add(SeparatorGeneral(221, 2, kGeneral, 267, 500, 4));
    add({ .sequence = 228,
        .name = "CheckBoxTerrainCategoryItalic",
        .kind = K::CheckBox,
        .page = kElements,
        .rect = { 275, 368, 245, 20 },
        .text = "Categories style in italics",
        .action = &W::CheckBoxTerrainCategoryItalic_Action });
    add({ .sequence = 229,
        .name = "CheckBoxTerrainCategoryBold",
        .kind = K::CheckBox,
        .page = kElements,
        .rect = { 275, 389, 245, 20 },
        .text = "Categories style bold",
        .action = &W::CheckBoxTerrainCategoryBold_Action });
    add({ .sequence = 230,
        .name = "SeparatorVertical1",
        .kind = K::Separator,
        .page = kElements,
        .rect = { 255, 346, 3, 94 } });
    // The fourth button of this group, index 3, has sequence 348 and is added near the end.
    for (int i = 0; i <= 2; ++i)
        add(VersionRadio(231 + i, i));
    add({ .sequence = 234,
        .name = "CheckBoxGeneralMapSizeControlling",
        .kind = K::CheckBox,
        .page = kMap,
        .rect = { 318, 65, 210, 20 },
        .text = "map size limited to 160x160",
        .style = kChecked,
        .action = &W::CheckBoxGeneralMapSizeControlling_Action });
    // This row and the next share name and handler and are told apart by their index alone. They
    // are indented by 30 pixels under the check box "tools window", to which they belong by
    // position.
    add({ .sequence = 248,
        .name = "RadioButtonToolsVerticalHorizontal",
        .index = 0,
        .kind = K::RadioButton,
        .page = kGeneral,
        .rect = { 55, 99, 50, 18 },
        .text = "vert.",
        .textSize = 10,
        .action = &W::RadioButtonToolsVerticalHorizontal_Action });
    add({ .sequence = 249,
        .name = "RadioButtonToolsVerticalHorizontal",
        .index = 1,
        .kind = K::RadioButton,
        .page = kGeneral,
        .rect = { 110, 99, 50, 18 },
        .text = "horiz.",
        .textSize = 10,
        .action = &W::RadioButtonToolsVerticalHorizontal_Action });
    // Indented from 270 to 300 under the check box "terrain elements table". The check box for
    // loading tree libraries sits the same way under "tree shadow patch editing".
    add({ .sequence = 250,
        .name = "CheckBoxGeneralWTerrainToggle",
        .kind = K::CheckBox,
        .page = kGeneral,
        .rect = { 300, 78, 215, 18 },
        .text = "toggle visibility when changing tool",
        .textSize = 10,
        .action = &W::CheckBoxGeneralWTerrainToggle_Action });

    // ---- run 5: controls 251-300
    add(StartupCheckBox(14));
    add(StartupCheckBox(15));
    add({ .sequence = 269,
        .name = "StaticTextMaxMenuItems",
        .page = kGeneral,
        .rect = { 125, 320, 400, 20 },
        .text = "as limit for dynamic menus (tree patches, goto roof, color themes)" });
    // The steps are not even: 255 stands between 250 and 300. Positions 0 to 4 mean 50 * (position
    // + 1), 255 is at position 5, 300 at 6, 500 at 10 and "unlimited" at 11, so no single formula
    // turns a position into a limit.
    add({ .sequence = 270,
        .name = "PopupMenuMaxMenuItems",
        .kind = K::PopupMenu,
        .page = kGeneral,
        .rect = { 25, 321, 95, 20 },
        .text = "50 entries\n100 entries\n150 entries\n200 entries\n250 entries\n"
                "255 entries (recommended for MacOS-9 or older)\n300 entries\n350 entries\n400 entries\n"
                "450 entries\n500 entries\nunlimited\n",
        .textSize = 10,
        .action = &W::PopupMenuMaxMenuItems_Change });
    add({ .sequence = 271,
        .name = "CheckBoxLoadTreeLibrariesOnStart",
        .kind = K::CheckBox,
        .page = kGeneral,
        .rect = { 300, 180, 215, 18 },
        .text = "load all tree libraries on start",
        .textSize = 10,
        .action = &W::CheckBoxLoadTreeLibrariesOnStart_Action });
    // Position 0 is 16-bit and position 1 is 32-bit; the popup menu for the clipboard's color
    // depth keeps the same order, though it recommends the other entry.
    add({ .sequence = 275,
        .name = "PopupMenuColorDepth",
        .kind = K::PopupMenu,
        .page = kGeneral,
        .rect = { 25, 407, 95, 20 },
        .text = "16-bit\n32-bit (recommended for PCs and i386-Macs)\n",
        .textSize = 10,
        .action = &W::PopupMenuColorDepth_Change });
    add({ .sequence = 276,
        .name = "StaticTextColorDepth",
        .page = kGeneral,
        .rect = { 125, 407, 140, 20 },
        .text = "as internal color depth" });
    add(SeparatorGeneral(282, 4, kMap, 337, 500, 1));
    add({ .sequence = 283,
        .name = "StaticTextGeneralEdit",
        .page = kMap,
        .rect = { 25, 266, 270, 20 },
        .text = "Editing a map:",
        .style = kBold });
    add({ .sequence = 284,
        .name = "CheckBoxGeneralUseEyedropperCMM",
        .kind = K::CheckBox,
        .page = kMap,
        .rect = { 25, 286, 485, 20 },
        .text = "CTRL-mouse click gets eyedropper funct. instead showing contextual menu",
        .action = &W::CheckBoxGeneralUseEyedropperCMM_Action });
    add({ .sequence = 285,
        .name = "StaticTextGeneralMapMouseWheelResolution",
        .page = kMap,
        .rect = { 25, 313, 150, 20 },
        .text = "mouse wheel resolution:" });
    add({ .sequence = 286,
        .name = "PopupMenuMapMouseWheelResolution",
        .kind = K::PopupMenu,
        .page = kMap,
        .rect = { 180, 312, 60, 20 },
        .listIndex = -1,
        .action = &W::PopupMenuMapMouseWheelResolution_Change });
    add({ .sequence = 287,
        .name = "CheckBoxGeneralProgressBarAllowsEvents",
        .kind = K::CheckBox,
        .page = kGeneral,
        .rect = { 25, 363, 480, 20 },
        .text = "event checking 'on' when progress bar is visible (will slow down program)",
        .action = &W::CheckBoxGeneralProgressBarAllowsEvents_Action });
    add({ .sequence = 288,
        .name = "CheckBoxTerrainKeepSorting",
        .kind = K::CheckBox,
        .page = kElements,
        .rect = { 275, 410, 245, 20 },
        .text = "Keep sorting when expanding again",
        .action = &W::CheckBoxTerrainKeepSorting_Action });
    add({ .sequence = 289,
        .name = "PushButtonPerformanceHelp",
        .kind = K::PushButton,
        .page = kGeneral,
        .rect = { 451, 283, 30, 20 },
        .text = "?",
        .style = kBold,
        .action = &W::PushButtonPerformanceHelp_Action });
    add({ .sequence = 290,
        .name = "StaticText7",
        .page = kMap,
        .parent = kVersionBox,
        .rect = { 30, 168, 175, 20 },
        .text = "prefered VH version to edit:" });
    add({ .sequence = 291,
        .name = kRoofCursorBox,
        .kind = K::GroupBox,
        .page = kMap,
        .rect = { 25, 347, 490, 34 },
        .text = "" });
    add({ .sequence = 292,
        .name = "StaticTextGeneralPreferedRoofCursor",
        .page = kMap,
        .parent = kRoofCursorBox,
        .rect = { 30, 355, 170, 20 },
        .text = "roof rect selection cursor:" });
    // All five radio buttons fit into this run as 293 to 297, but the pictures start at 298.
    // Sequence 300 closes the run, so pictures 0 to 2 are added here and 3 and 4 as 301 and 302 in
    // the next one.
    for (int i = 0; i <= 4; ++i)
        add(RoofCursorRadio(293 + i, i));
    for (int i = 0; i <= 2; ++i)
        add(RoofCursorCanvas(298 + i, i));

    // ---- run 6: controls 301-349
    add(RoofCursorCanvas(301, 3));
    add(RoofCursorCanvas(302, 4));
    // The three rows of a slot follow each other here, unlike those of slots 0 to 8, where the
    // labels come first. Slot 9 takes 303 to 305 and slot 10 takes 306 to 308.
    for (int i = 9; i <= 10; ++i) {
        const int sequence = 303 + 3 * (i - 9);
        add(SlotLabel(sequence, i));
        add(SlotRadio(sequence + 1, i));
        add(SlotSearch(sequence + 2, i));
    }
    add({ .sequence = 326,
        .name = "CheckBoxTerrainSearchAutomatic",
        .kind = K::CheckBox,
        .page = kElements,
        .rect = { 275, 431, 245, 20 },
        .text = "Selecting includes 'Find' value setting",
        .action = &W::CheckBoxTerrainSearchAutomatic_Action });
    add({ .sequence = 327,
        .name = "PopupMenuClipoutColorDepth",
        .kind = K::PopupMenu,
        .page = kGeneral,
        .rect = { 25, 429, 95, 20 },
        .text = "16-bit (recommended for PPC-Macs)\n32-bit\n",
        .textSize = 10,
        .action = &W::PopupMenuClipoutColorDepth_Change });
    add({ .sequence = 328,
        .name = "StaticTextClipoutColorDepth",
        .page = kGeneral,
        .rect = { 125, 429, 390, 20 },
        .text = "as color depth for exporting graphics to the clipboard" });
    add(StartupCheckBox(16));
    add({ .sequence = 330,
        .name = "StaticTextGeneralMapMouseWheelResolution1",
        .page = kMap,
        .rect = { 290, 313, 150, 20 },
        .text = "arrow key resolution:" });
    add({ .sequence = 331,
        .name = "PopupMenuMapArrowKeyResolution",
        .kind = K::PopupMenu,
        .page = kMap,
        .rect = { 445, 312, 60, 20 },
        .listIndex = -1,
        .action = &W::PopupMenuMapArrowKeyResolution_Change });
    add({ .sequence = 335,
        .name = "CheckBoxGeneralLoadRoofAndCheck",
        .kind = K::CheckBox,
        .page = kMap,
        .rect = { 273, 196, 247, 20 },
        .text = "check roof file for logical integrity",
        .action = &W::CheckBoxGeneralLoadRoofAndCheck_Action });
    add({ .sequence = 336,
        .name = "PopupMenuMapCutOutPenSizeLineNew",
        .kind = K::PopupMenu,
        .page = kMap,
        .rect = { 221, 428, 60, 20 },
        .text = kPenSizes,
        .action = &W::PopupMenuMapCutOutPenSizeLineNew_Change });
    add({ .sequence = 337,
        .name = "StaticTextMapCutOutPenSizeLineNew",
        .page = kMap,
        .rect = { 26, 429, 190, 20 },
        .text = "roof cutout line size, moving:" });
    add(SeparatorGeneral(340, 5, kLOS, 140, 500, 1));
    add({ .sequence = 341,
        .name = "StaticTextGreyScaleImport",
        .page = kLOS,
        .rect = { 30, 145, 270, 20 },
        .text = "Elevation greyscale import detection:",
        .style = kBold });
    add({ .sequence = 342,
        .name = kGreyScaleBox,
        .kind = K::GroupBox,
        .page = kLOS,
        .rect = { 25, 170, 490, 68 },
        .text = "" });
    // The label with sequence 345 falls between the second and the third button, so the index
    // cannot simply be added to a first number as in the loops above.
    add(GreyScaleRadio(343, 0));
    add(GreyScaleRadio(344, 1));
    add({ .sequence = 345,
        .name = "StaticText8",
        .page = kLOS,
        .parent = kGreyScaleBox,
        .rect = { 30, 177, 200, 20 },
        .text = "prefered way of calculation:" });
    add(GreyScaleRadio(346, 2));
    add(GreyScaleRadio(347, 3));
    add(VersionRadio(348, 3));
    // The last number of the table's final run. The box sits on the line of "data actions", whose
    // width is just 100 so that it ends at x = 370, before this one begins at 388.
    add(StartupCheckBox(17));

    // Both calls must come before the sort, which moves the rows they append to their places among
    // those above.
    AppendLayersAndColorsRows(rows);
    AppendWidthsKeysAndAboutRows(rows);
    // The rows added in this function are already in order, so the sort matters for the appended
    // ones. Being stable, it leaves rows with equal sequence numbers in the order they were added.
    std::stable_sort(rows.begin(), rows.end(),
        [](const ControlRow& left, const ControlRow& right) { return left.sequence < right.sequence; });
    return rows;
}

} // namespace

// The local static is filled on the first call and lives until the program ends, so callers may
// keep the reference and pointers to single rows. Later calls return the same table without
// building it again.
const std::vector<ControlRow>& PreferencesControlRows()
{
    static const std::vector<ControlRow> rows = BuildRows();
    return rows;
}

// Runs count from 0 and hold fifty sequence numbers each. One is subtracted before dividing
// because sequences start at 1: 50 gives 49 / 50 = 0 and stays in run 0, while 51 gives 1. Run 6
// takes 301 to 349. The rows come in sequence order, and a run that matches no row gives an empty
// list.
std::vector<const ControlRow*> PreferencesControlRun(int run)
{
    std::vector<const ControlRow*> result;
    for (const ControlRow& row : PreferencesControlRows())
        if ((row.sequence - 1) / 50 == run)
            result.push_back(&row);
    return result;
}

// Pages count from 1, so page 1 reads captions[0]. Any number outside the range, such as 0, gives
// an empty string instead of reading beyond the array. The array has kPreferencesPageCount
// entries: if that number grows without a new caption, the added entries are null pointers.
const char* PreferencesPageCaption(int page)
{
    static const char* const captions[kPreferencesPageCount]
        = { "General", "Map", "LOS", "Elements File", "Layers", "Colors", "OVM widths", "Keys", "About" };
    return page >= 1 && page <= kPreferencesPageCount ? captions[page - 1] : "";
}
