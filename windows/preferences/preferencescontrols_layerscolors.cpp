/*
 * Builds the control rows of the preferences window's Layers and Colors pages and appends them to
 * a vector the caller owns. Small helpers compute the rows that repeat with an index, such as
 * swatches, captions, theme buttons and the mines fields, and the rest are written out in full.
 * The rows of the two pages alternate because the list follows the window-wide creation sequence,
 * not the page, with gaps in the numbers between blocks. A row holds only data and pointers:
 * handlers are member pointers into WindowPreferences and pictures are function pointers, none of
 * which is called here.
 */
#include "resources/pictures.h"
#include "windows/preferences/preferencescontrols.h"
#include "windows/preferences/windowpreferences.h"

// The rows of the "Layers" and "Colors" pages.

namespace {

using K = ControlKind;
using W = WindowPreferences;

// TabPanelIndex values, which count from 1 because 0 stands for the tab panel itself.
constexpr int kLayers = 5;
constexpr int kColors = 6;

// Each of these names serves both as the name of a container row and as the parent of the rows
// inside it, so one constant keeps the two in step. A container's row has a lower sequence than
// the rows naming it. A child's rect stays in window coordinates: the check box at top 108 lies in
// the shadow box that spans 40 to 130, and moving a box does not move its children's numbers.
constexpr const char* kShadowBox = "GroupBoxLayersGeneral";
constexpr const char* kPlacementBox = "GroupBoxLayerPlacement";
constexpr const char* kColoringBox = "GroupBoxLayersTerrainColoring";
constexpr const char* kUnknownBox = "GroupBoxLayerTerrainColoringUnknown";
constexpr const char* kMinesBox = "GroupBoxLayersMinesColoring";
// The container here is a canvas, not a group box; it holds the three buttons made by ThemeTask.
constexpr const char* kThemeBorder = "CanvasBorderColorThemes";

// Written as RRGGBB, so the low byte is blue.
constexpr unsigned kLinkBlue = 0x0000FF;

// The swatch of colour i and its caption: five rows of four, the caption centred under its swatch. Members 0 to
// 8 are visible when built; filling the page shows them all.
ControlRow Swatch(int sequence, int i)
{
    // The column is i % 4 and the row i / 4, with a pitch of 85 across and 55 down. Swatch 6 is in
    // column 2 of row 1, at left 205 + 170 = 375 and top 95 + 55 = 150. The caller passes the
    // sequence separately because the numbers do not run evenly with i.
    return { .sequence = sequence,
        .name = "RectangleColor",
        .index = i,
        .kind = K::Rectangle,
        .page = kColors,
        .rect = { 205 + 85 * (i % 4), 95 + 55 * (i / 4), 30, 18 },
        .style = i <= 8 ? kPlain : kHidden,
        .mouseDown = &W::RectangleColor_MouseDown };
}

ControlRow SwatchCaption(int sequence, int i)
{
    // Uses the same grid as Swatch, shifted: the caption is 80 wide and starts 25 to the left of
    // the 30 wide swatch, so both centre on x = 220 in column 0, and it begins 2 pixels below the
    // swatch's bottom edge. The limit of 8 must match the one in Swatch, or a caption would show
    // without its rectangle.
    return { .sequence = sequence,
        .name = "StaticTextColor",
        .index = i,
        .kind = K::StaticText,
        .page = kColors,
        .rect = { 180 + 85 * (i % 4), 115 + 55 * (i / 4), 80, 40 },
        .text = "user color",
        .textSize = 10,
        .style = kMultiLine | kCentered | (i <= 8 ? kPlain : kHidden) };
}

ControlRow ThemeTask(int sequence, int i)
{
    // i must be 0, 1 or 2, since it indexes both arrays unchecked. The order here fixes what each
    // Index means to the handler the three buttons share.
    static const char* const helpTags[] = { "add color theme at bottom", "delete selected color theme",
        "use the selected color theme as the active theme of the main editing window" };
    // Pointers to the picture functions, not pictures, so building the row loads nothing. Button 2
    // has no icon and shows the bold text "Use" instead, which is also why it is 50 wide and not
    // 35.
    static const QImage& (*const icons[])() = { Pictures::greybuttonPlusBelow, Pictures::greybuttonMinus, nullptr };
    return { .sequence = sequence,
        .name = "BevelButtonTasksColorThemes",
        .index = i,
        .kind = K::BevelButton,
        .page = kColors,
        .parent = kThemeBorder,
        .rect = { 36 + 35 * i, 324, i == 2 ? 50 : 35, 29 },
        .text = i == 2 ? "Use" : "",
        .style = i == 2 ? kBold : kPlain,
        .picture = icons[i],
        .helpTag = helpTags[i],
        .action = &W::BevelButtonTasksColorThemes_Action };
}

ControlRow MinesField(int sequence, const char* name, int i, int left, int top, int width)
{
    // The view compares characters; a plain == on two const char* values would compare addresses.
    // A name other than the category one gets the terrain name handler.
    const bool category = QByteArrayView(name) == "EditFieldMinesOVMCategory";
    return { .sequence = sequence,
        .name = name,
        .index = i,
        .kind = K::EditField,
        .page = kLayers,
        .parent = kMinesBox,
        .rect = { left, top, width, 20 },
        .textSize = 10,
        .action = category ? &W::EditFieldMinesOVMCategory_TextChange : &W::EditFieldMinesOVMTerrName_TextChange };
}

ControlRow MinesOr(int sequence, int i, int left, int top)
{
    // No kind is given, so the row keeps the default, StaticText; many label rows below rely on
    // the same default.
    return { .sequence = sequence,
        .name = "StaticTextOVMMinesOr",
        .index = i,
        .page = kLayers,
        .parent = kMinesBox,
        .rect = { left, top, 20, 20 },
        .text = "or:" };
}

} // namespace

// Adds to whatever the vector already holds, in ascending sequence from 40 to 339. A second call
// on the same vector would add the rows twice. A new row belongs at the place its sequence number
// gives it, even when that falls among the other page's rows.
void AppendLayersAndColorsRows(std::vector<ControlRow>& rows)
{
    // The ControlRow parameter lets a braced list of designated initializers form a row: fields
    // left out keep their defaults, and those given must follow the struct's declaration order.
    // push_back may reallocate, so pointers to rows taken before it do not stay valid.
    auto add = [&rows](ControlRow row) { rows.push_back(row); };

    // ---- "Colors": the theme list, swatches 0 to 14 and the Apply button
    add({ .sequence = 40,
        .name = "ListBoxThemes",
        .kind = K::Listbox,
        .page = kColors,
        .rect = { 24, 57, 150, 265 },
        .helpTag = "select a color theme",
        .open = &W::ListBoxThemes_Open });
    // Swatch 0 stands outside the loop because the heading takes sequence 43, between its caption
    // and swatch 1.
    add(Swatch(41, 0));
    add(SwatchCaption(42, 0));
    add({ .sequence = 43,
        .name = "StaticTextColorHeading",
        .page = kColors,
        .rect = { 190, 57, 330, 35 },
        .text = "Change the colors of the selected theme by clicking on the colored rectangles:",
        .style = kMultiLine });
    // Two sequence numbers per colour: i = 1 gives 44 and 45, i = 14 gives 70 and 71, ending just
    // before the Apply button's 72.
    for (int i = 1; i <= 14; ++i) {
        add(Swatch(44 + 2 * (i - 1), i));
        add(SwatchCaption(45 + 2 * (i - 1), i));
    }
    // Starts disabled, so it does not respond until other code enables it.
    add({ .sequence = 72,
        .name = "PushButtonApply",
        .kind = K::PushButton,
        .page = kColors,
        .rect = { 26, 362, 148, 20 },
        .text = "Apply color changes",
        .style = kDisabled | kDefaultButton,
        .action = &W::PushButtonApply_Action });
    // Sits directly above the theme list, with the same left edge and width, but is created two
    // runs later: sequence 109 is in run 2, the list's 40 in run 0.
    add({ .sequence = 109,
        .name = "StaticTextColorListHead",
        .page = kColors,
        .rect = { 24, 35, 150, 20 },
        .text = "Select color theme",
        .style = kUnderlined | kCentered });

    // ---- "Layers": the tree shadow box and the placement box
    add({ .sequence = 113,
        .name = kShadowBox,
        .kind = K::GroupBox,
        .page = kLayers,
        .rect = { 24, 40, 492, 90 },
        .text = "Tree shadow patch placing:",
        .style = kBold });
    add({ .sequence = 114,
        .name = "CheckBoxLayersDouble",
        .kind = K::CheckBox,
        .page = kLayers,
        .parent = kShadowBox,
        .rect = { 31, 108, 475, 20 },
        .text = "accept overlaying/doubled shadows when placing tree shadow patches",
        .helpTag = "should be off for better graphical results",
        .action = &W::CheckBoxLayersDouble_Action });
    // A line in the gap between the shadow box, which ends at 130, and the placement box, which
    // starts at 142. The array's second member follows at sequence 258.
    add({ .sequence = 115,
        .name = "SeparatorLayers",
        .index = 0,
        .kind = K::Separator,
        .page = kLayers,
        .rect = { 20, 135, 500, 1 } });
    add({ .sequence = 116,
        .name = kPlacementBox,
        .kind = K::GroupBox,
        .page = kLayers,
        .rect = { 24, 142, 492, 130 },
        .text = "Window \"Visible layers\":",
        .style = kBold });
    add({ .sequence = 117,
        .name = "StaticTextLayerFixing",
        .page = kLayers,
        .parent = kPlacementBox,
        .rect = { 31, 165, 250, 20 },
        .text = "placement fixed to another window:",
        .style = kMultiLine });
    // Five rows, each ended by "\n", the last one too. With -1 meaning none, rows count from 0, so
    // listIndex 1 selects "Main editing window".
    add({ .sequence = 118,
        .name = "PopupMenuLayerFixing",
        .kind = K::PopupMenu,
        .page = kLayers,
        .parent = kPlacementBox,
        .rect = { 303, 165, 100, 20 },
        .text = "none\nMain editing window\nCoordinates window\nTools window\nTerrain window\n",
        .listIndex = 1,
        .action = &W::PopupMenuLayerFixing_Change });
    // One caption carries two labels; the run of spaces pushes "horizontal:" towards its edit
    // field at left 242, so trimming them would shift the word.
    add({ .sequence = 119,
        .name = "StaticTextLayerHorizontal",
        .page = kLayers,
        .parent = kPlacementBox,
        .rect = { 31, 190, 205, 20 },
        .text = "placement offsets:      horizontal:",
        .style = kMultiLine });
    add({ .sequence = 120,
        .name = "StaticTextLayerVertical",
        .page = kLayers,
        .parent = kPlacementBox,
        .rect = { 354, 190, 66, 20 },
        .text = "vertical:",
        .style = kMultiLine });
    // Neither offset field has an action, so typing in them raises no handler through this table,
    // unlike the buttons below.
    add({ .sequence = 121,
        .name = "EditFieldLayerHorizontal",
        .kind = K::EditField,
        .page = kLayers,
        .parent = kPlacementBox,
        .rect = { 242, 189, 80, 22 },
        .helpTag = "horizontal offset in pixels" });
    add({ .sequence = 122,
        .name = "EditFieldLayerVertical",
        .kind = K::EditField,
        .page = kLayers,
        .parent = kPlacementBox,
        .rect = { 426, 189, 80, 22 },
        .helpTag = "vertical offset in pixels" });
    // These two radio buttons are not an array, so the shared group name is what makes them
    // exclude each other. Without it on the second, each would form a group of its own and both
    // could be on.
    add({ .sequence = 123,
        .name = "RadioButtonLayerTop",
        .kind = K::RadioButton,
        .page = kLayers,
        .parent = kPlacementBox,
        .rect = { 65, 217, 180, 20 },
        .text = "fixed to title bar",
        .group = "RadioButtonLayerTop",
        .action = &W::RadioButtonLayerTop_Action });
    add({ .sequence = 124,
        .name = "RadioButtonLayerBottom",
        .kind = K::RadioButton,
        .page = kLayers,
        .parent = kPlacementBox,
        .rect = { 257, 217, 180, 20 },
        .text = "fixed to bottom of window",
        .group = "RadioButtonLayerTop",
        .action = &W::RadioButtonLayerBottom_Action });
    add({ .sequence = 125,
        .name = "PushButtonLayerApply",
        .kind = K::PushButton,
        .page = kLayers,
        .parent = kPlacementBox,
        .rect = { 70, 244, 148, 20 },
        .text = "Apply pos. changes",
        .action = &W::PushButtonLayerApply_Action });
    add({ .sequence = 126,
        .name = "PushButtonLayerDefaults",
        .kind = K::PushButton,
        .page = kLayers,
        .parent = kPlacementBox,
        .rect = { 250, 244, 148, 20 },
        .text = "Restore defaults",
        .action = &W::PushButtonLayerDefaults_Action });
    // Back in the shadow box: this label and its pop-up are created after the placement box but
    // appear above the check box, at top 61 against 108.
    add({ .sequence = 127,
        .name = "StaticTextLayerDefaultOpacity",
        .page = kLayers,
        .parent = kShadowBox,
        .rect = { 31, 61, 328, 20 },
        .text = "default opacity for shadow pixels (= black pixels):" });
    // Has no text, so it is built without rows, and listIndex is -1 because the default 0 would
    // name a row that is not there. The tolerance and mines diameter pop-ups follow the same
    // pattern.
    add({ .sequence = 128,
        .name = "PopupMenuLayerDefaultOpacity",
        .kind = K::PopupMenu,
        .page = kLayers,
        .parent = kShadowBox,
        .rect = { 370, 61, 70, 20 },
        .textSize = 10,
        .listIndex = -1,
        .action = &W::PopupMenuLayerDefaultOpacity_Change });

    // ---- "Colors": swatches 15 to 17, the theme tasks
    for (int i = 15; i <= 17; ++i) {
        // i = 15 gives 252 and 253, i = 17 gives 256 and 257, right before the separator's 258.
        // These are all above index 8 and so start hidden.
        add(Swatch(252 + 2 * (i - 15), i));
        add(SwatchCaption(253 + 2 * (i - 15), i));
    }

    // ---- "Layers": the two terrain colouring boxes and the tolerances
    add({ .sequence = 258,
        .name = "SeparatorLayers",
        .index = 1,
        .kind = K::Separator,
        .page = kLayers,
        .rect = { 20, 277, 500, 1 } });
    add({ .sequence = 259,
        .name = kColoringBox,
        .kind = K::GroupBox,
        .page = kLayers,
        .rect = { 24, 284, 240, 90 },
        .text = "Terrain coloring effects:",
        .style = kBold });
    // Members of a control array need no group; the Index tells the shared handler which of the
    // two was chosen.
    add({ .sequence = 260,
        .name = "RadioButtonLayerTerrainColoringCollapsedToo",
        .index = 0,
        .kind = K::RadioButton,
        .page = kLayers,
        .parent = kColoringBox,
        .rect = { 31, 305, 225, 20 },
        .text = "coloring expanded categories only",
        .action = &W::RadioButtonLayerTerrainColoringCollapsedToo_Action });
    add({ .sequence = 261,
        .name = "RadioButtonLayerTerrainColoringCollapsedToo",
        .index = 1,
        .kind = K::RadioButton,
        .page = kLayers,
        .parent = kColoringBox,
        .rect = { 31, 328, 225, 20 },
        .text = "coloring collapsed categories too",
        .action = &W::RadioButtonLayerTerrainColoringCollapsedToo_Action });
    add({ .sequence = 262,
        .name = kUnknownBox,
        .kind = K::GroupBox,
        .page = kLayers,
        .rect = { 276, 284, 240, 90 },
        .text = "Terrain coloring 'Unknown' values:",
        .style = kBold });
    add({ .sequence = 263,
        .name = "RadioButtonLayersTerrainColoringUnknown",
        .index = 0,
        .kind = K::RadioButton,
        .page = kLayers,
        .parent = kUnknownBox,
        .rect = { 283, 305, 143, 20 },
        .text = "all 'Unknown' values ",
        .action = &W::RadioButtonLayersTerrainColoringUnknown_Action });
    add({ .sequence = 264,
        .name = "RadioButtonLayersTerrainColoringUnknown",
        .index = 1,
        .kind = K::RadioButton,
        .page = kLayers,
        .parent = kUnknownBox,
        .rect = { 283, 328, 225, 20 },
        .text = "each 'Unknown' value indiv. color",
        .action = &W::RadioButtonLayersTerrainColoringUnknown_Action });
    // A label that takes clicks through mouseDown, drawn blue and underlined like a link. It
    // starts at 427, just past the first radio button, which is 143 wide instead of 225 to leave
    // it room.
    add({ .sequence = 265,
        .name = "StaticTextLayerSameColor",
        .page = kLayers,
        .parent = kUnknownBox,
        .rect = { 427, 305, 75, 20 },
        .text = "same color",
        .style = kUnderlined,
        .textColor = kLinkBlue,
        .mouseDown = &W::StaticTextLayerSameColor_MouseDown });
    // Third line of the colouring box, 23 pixels below the second radio button, though created
    // after the neighbouring box's rows.
    add({ .sequence = 268,
        .name = "CheckBoxLayerTerrainColoringByDefault",
        .kind = K::CheckBox,
        .page = kLayers,
        .parent = kColoringBox,
        .rect = { 31, 351, 225, 20 },
        .text = "coloring active at program-start",
        .action = &W::CheckBoxLayerTerrainColoringByDefault_Action });
    // As wide as the theme list and starting one pixel above the list's bottom edge (57 + 265 =
    // 322), so the two join.
    add({ .sequence = 272,
        .name = kThemeBorder,
        .kind = K::Canvas,
        .page = kColors,
        .rect = { 24, 321, 150, 37 },
        .picture = Pictures::greyborder800 });
    // Only the first two buttons come here; the third has sequence 339 and is added at the end.
    add(ThemeTask(273, 0));
    add(ThemeTask(274, 1));
    // The tolerance controls fill the line at top 84, between the opacity line at 61 and the check
    // box at 108.
    add({ .sequence = 277,
        .name = "StaticTextTolerances",
        .page = kLayers,
        .parent = kShadowBox,
        .rect = { 31, 84, 205, 20 },
        .text = "tolerance for recognizing color:" });
    add({ .sequence = 278,
        .name = "StaticTextToleranceWhite",
        .page = kLayers,
        .parent = kShadowBox,
        .rect = { 238, 84, 50, 20 },
        .text = "White:" });
    add({ .sequence = 279,
        .name = "StaticTextToleranceBlack",
        .page = kLayers,
        .parent = kShadowBox,
        .rect = { 370, 84, 50, 20 },
        .text = "Black:" });
    // Starts at 288, where the "White:" label ends (238 + 50); the black pair repeats this at 370
    // and 420.
    add({ .sequence = 280,
        .name = "PopupMenuToleranceWhite",
        .kind = K::PopupMenu,
        .page = kLayers,
        .parent = kShadowBox,
        .rect = { 288, 84, 70, 20 },
        .textSize = 10,
        .listIndex = -1,
        .action = &W::PopupMenuToleranceWhite_Change });
    add({ .sequence = 281,
        .name = "PopupMenuToleranceBlack",
        .kind = K::PopupMenu,
        .page = kLayers,
        .parent = kShadowBox,
        .rect = { 420, 84, 70, 20 },
        .textSize = 10,
        .listIndex = -1,
        .action = &W::PopupMenuToleranceBlack_Change });

    // ---- "Colors": swatch 18
    add(Swatch(309, 18));
    // The last colour, in column 2 of row 4: the caption is at left 350 and top 335 and ends at
    // 375, clear of the footing text at 387.
    add(SwatchCaption(310, 18));

    // ---- "Layers": the mines box
    add({ .sequence = 311,
        .name = kMinesBox,
        .kind = K::GroupBox,
        .page = kLayers,
        .rect = { 24, 383, 492, 67 },
        .text = "Mines/Explosives in OVM:",
        .style = kBold });
    add({ .sequence = 312,
        .name = "StaticTextMinesOVMDiameter",
        .page = kLayers,
        .parent = kMinesBox,
        .rect = { 31, 404, 140, 20 },
        .text = "Diameter of indicator:" });
    add({ .sequence = 313,
        .name = "PopupMenuMinesOVMDiameter",
        .kind = K::PopupMenu,
        .page = kLayers,
        .parent = kMinesBox,
        .rect = { 176, 404, 70, 20 },
        .textSize = 10,
        .listIndex = -1,
        .action = &W::PopupMenuMinesOVMDiameter_Change });
    // Belongs to the box's second line, at top 427, although the category controls of the first
    // line come later in sequence.
    add({ .sequence = 314,
        .name = "StaticTextMinesOVMTerrainValue",
        .page = kLayers,
        .parent = kMinesBox,
        .rect = { 31, 427, 150, 20 },
        .text = "or terrain name contains:" });
    add({ .sequence = 315,
        .name = "StaticTextMinesOVMCategory",
        .page = kLayers,
        .parent = kMinesBox,
        .rect = { 257, 403, 90, 20 },
        .text = "this category:" });
    // The first line reads field, "or:", field: 350 to 410, 416 to 436, 440 to 500.
    add(MinesField(316, "EditFieldMinesOVMCategory", 0, 350, 403, 60));
    add(MinesOr(317, 0, 416, 403));
    add(MinesField(318, "EditFieldMinesOVMCategory", 1, 440, 403, 60));
    // Terrain name field 0 has no "or:" before it, so it stays outside the loop.
    add(MinesField(319, "EditFieldMinesOVMTerrName", 0, 185, 427, 50));
    // Each pass adds an "or:" and the field after it, 80 pixels further right: i = 1 gives
    // sequences 320 and 321 at left 240 and 265, i = 3 gives 324 and 325 at 400 and 425. The "or:"
    // indexes start at 1 because the category line used 0.
    for (int i = 1; i <= 3; ++i) {
        add(MinesOr(318 + 2 * i, i, 160 + 80 * i, 427));
        add(MinesField(319 + 2 * i, "EditFieldMinesOVMTerrName", i, 185 + 80 * i, 427, 50));
    }

    // ---- "Colors": the footing and the "Use" button
    add({ .sequence = 338,
        .name = "StaticTextColorFooting",
        .page = kColors,
        .rect = { 190, 387, 330, 58 },
        .text = "To turn a color theme into the active selected theme for editing, you must use the main editing "
                "window's menubar, menuitem \"Colors\" to select the desired theme there or use the button on "
                "the left labeled \"Use\" in this window!",
        .textSize = 10,
        .style = kMultiLine });
    // Completes the theme buttons in the canvas created at 272: left 36 + 70 = 106, ending at 156,
    // inside the border's right edge at 174.
    add(ThemeTask(339, 2));
}
