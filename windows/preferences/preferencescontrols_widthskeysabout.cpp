/*
 * Describes the controls of three preferences pages as ControlRow data and appends them to a list
 * the caller owns. Small builders make the repeated rows from a sequence number and a member
 * index, and single controls are written out in place. AppendWidthsKeysAndAboutRows adds
 * everything in rising sequence order, so rows of different pages stand mixed. No widget is made
 * and no setting is read here: handlers and pictures are only named, and the width and key fields
 * start without text.
 */
#include "resources/pictures.h"
#include "windows/preferences/preferencescontrols.h"
#include "windows/preferences/windowpreferences.h"

// The rows of the "OVM widths", "Keys" and "About" pages.

namespace {

using K = ControlKind;
using W = WindowPreferences;

constexpr int kWidths = 7;
constexpr int kKeys = 8;
constexpr int kAbout = 9;

constexpr unsigned kAddressGreen = 0x008040;

// One line for each quality, shared by the OVM and the MMM pop-up. The order matters:
// kOverviewQualityDefaultRow (1) and kMinimapQualityDefaultRow (2) pick a line by position, here
// "1 - intermediate" and "2 - very slow", so a line inserted higher up would shift both defaults.
const char* const kQualities = "0 - fast and good graphics\n1 - intermediate\n2 - very slow\n"
                               "3 - good graphics, extreme slow\n4 - fuzzy graphics, extreme slow\n";

// The index is the OVM member's number, and kOverviewWidthDefaults and kOverviewWidthSubstitutes
// follow the same order: member 1 is VH3 with 1024 and 716. Reordering one list means reordering
// all three.
const char* const kOverviewCaptions[] = { "VE2 - max. width OVM:", "VH3 - max. width OVM:", "VHM - max. width OVM:",
    "VHM-big max. width OVM:", "VHR 2x2 max. width OVM:", "VHR 3x3 max. width OVM:", "VHR 4x4 max. width OVM:" };
// Members 0 to 5 have a width field and an entry in the kMinimapWidth lists. Member 6 has only
// this caption, because a pop-up stands where its field would be.
const char* const kMinimapCaptions[] = { "VE2 - max. width MMM:", "VH3 - max. width MMM:", "VHM-big max. width MMM:",
    "VHR 2x2 max. width MMM:", "VHR 3x3 max. width MMM:", "VHR 4x4 max. width MMM:", "Dqu MMM mega tile's pixels:" };
// The rows of the two columns: OVM member i on row i; MMM member i on these rows (row 2 holds the pixels pop-up).
const int kMinimapRows[] = { 0, 1, 3, 4, 5, 6, 2 };

int WidthTop(int row)
{
    // Rows are 22 pixels apart from 96 on: row 3 lies at 96 + 66 = 162, and row 6 at 228, which
    // ends above the two buttons at 253.
    return 96 + 22 * row;
}

ControlRow OverviewCaption(int sequence, int i)
{
    return { .sequence = sequence,
        .name = "StaticTextOVM",
        .index = i,
        .page = kWidths,
        .rect = { 30, WidthTop(i), 145, 16 },
        .text = kOverviewCaptions[i],
        .textSize = 10 };
}

ControlRow OverviewField(int sequence, int i)
{
    return { .sequence = sequence,
        .name = "EditFieldOVM",
        .index = i,
        .kind = K::EditField,
        .page = kWidths,
        .rect = { 180, WidthTop(i) - 1, 50, 18 },
        .textSize = 10 };
}

ControlRow MinimapCaption(int sequence, int i)
{
    // The row comes from kMinimapRows, not from i: member 2 (VHM-big) goes to row 3, top 162,
    // beside OVM member 3 of the same name.
    return { .sequence = sequence,
        .name = "StaticTextMMM",
        .index = i,
        .page = kWidths,
        .rect = { 286, WidthTop(kMinimapRows[i]), 145, 16 },
        .text = kMinimapCaptions[i],
        .textSize = 10 };
}

ControlRow MinimapField(int sequence, int i)
{
    // Needs the same row lookup as MinimapCaption; with i itself, members 2 to 5 would each sit
    // one line above their caption.
    return { .sequence = sequence,
        .name = "EditFieldMMM",
        .index = i,
        .kind = K::EditField,
        .page = kWidths,
        .rect = { 436, WidthTop(kMinimapRows[i]) - 1, 50, 18 },
        .textSize = 10 };
}

// The pictures the Keys page's canvases are built with; the palette's own pictures replace them when the page
// is filled. Tools 0, 5, 20, 24 and 29 and the unused members 31 and 32 have none.
const QImage& (*const kKeyPictures[])() = { nullptr, Pictures::imagePointerT, Pictures::imageBridge,
    Pictures::imagePencilT, Pictures::imagePipetteT, nullptr, Pictures::imageLineT, Pictures::imageTreeT,
    Pictures::imageFillT, Pictures::imageFillColorT, Pictures::imageFillBorderT, Pictures::imagePointerE,
    Pictures::imagePipetteE, Pictures::imagePencilE, Pictures::imageBrushE, Pictures::imagePlusE, Pictures::imageMinusE,
    Pictures::imageLineE, Pictures::imageFillE, Pictures::imagePointerL, nullptr, Pictures::imagePencilL,
    Pictures::imageEraserL, Pictures::imageInvertL, nullptr, Pictures::imagePointerR, Pictures::imageBridge,
    Pictures::imageRectR, Pictures::imagePolyR, nullptr, Pictures::imageEraserR, nullptr, nullptr };

// Three columns of eleven; the third column is built hidden.
ControlRow KeyCanvas(int sequence, int i)
{
    return { .sequence = sequence,
        .name = "CanvasKeys",
        .index = i,
        .kind = K::Canvas,
        .page = kKeys,
        .rect = { 25 + 100 * (i / 11), 80 + 25 * (i % 11), 30, 20 },
        .style = i >= 22 ? kHidden : kPlain,
        .picture = kKeyPictures[i] };
}

ControlRow KeyField(int sequence, int i)
{
    // Repeats the canvas's column and line sums 42 pixels further right, so field i stays beside
    // canvas i. A change to the spacing or to the hidden limit of 22 has to be made in both
    // builders.
    return { .sequence = sequence,
        .name = "EditFieldKeys",
        .index = i,
        .kind = K::EditField,
        .page = kKeys,
        .rect = { 67 + 100 * (i / 11), 80 + 25 * (i % 11), 20, 20 },
        .style = i >= 22 ? kHidden : kPlain };
}

ControlRow WebAddress(int sequence, const char* name, int top, const char* address)
{
    return { .sequence = sequence,
        .name = name,
        .page = kAbout,
        .rect = { 30, top, 460, 14 },
        .text = address,
        .textSize = 10,
        .style = kMultiLine,
        .textColor = kAddressGreen };
}

} // namespace

// Adds to whatever the list already holds and keeps the sequence numbers rising from 73 to 334,
// with gaps. A new row keeps that order only with a free number between its neighbours.
void AppendWidthsKeysAndAboutRows(std::vector<ControlRow>& rows)
{
    // The named parameter type lets a call pass a bare braced list. Designated members must stand
    // in the order ControlRow declares them.
    auto add = [&rows](ControlRow row) { rows.push_back(row); };

    // ---- run 1: About's preferences file, OVM widths' first rows, About's picture and texts
    add({ .sequence = 73,
        .name = "StaticTextPrefs",
        .page = kAbout,
        .rect = { 16, 293, 162, 20 },
        .text = "Preferences file is saved at:",
        .textSize = 10,
        .style = kCentered });
    add({ .sequence = 74,
        .name = "StaticTextPrefsFile",
        .page = kAbout,
        .rect = { 185, 295, 328, 50 },
        .text = "...",
        .style = kMultiLine });
    add(OverviewCaption(79, 0));
    add({ .sequence = 80,
        .name = "StaticTextOVMMMMHeading",
        .page = kWidths,
        .rect = { 28, 42, 484, 50 },
        .text = "These widths will be used as limits when generating OVM and MMM graphics from the background "
                "graphics. If height will be greater than width, then these values will be used as limit for the "
                "height calculation:",
        .style = kMultiLine });
    add(OverviewCaption(81, 1));
    // The first four OVM members are written out because their captions and fields come two by two
    // (84, 85, then 86, 87). From member 4 on caption and field alternate, and a loop can number
    // them.
    add(OverviewField(82, 0));
    add(OverviewField(83, 1));
    add(OverviewCaption(84, 2));
    add(OverviewCaption(85, 3));
    add(OverviewField(86, 2));
    add(OverviewField(87, 3));
    for (int i = 0; i <= 2; ++i) {
        add(MinimapCaption(88 + 2 * i, i));
        add(MinimapField(89 + 2 * i, i));
    }
    add({ .sequence = 94,
        .name = "PushButtonOVMRestore",
        .kind = K::PushButton,
        .page = kWidths,
        .rect = { 306, 253, 125, 20 },
        .text = "Restore defaults",
        .action = &W::PushButtonOVMRestore_Action });
    add({ .sequence = 95,
        .name = "PushButtonOVMUndo",
        .kind = K::PushButton,
        .page = kWidths,
        .rect = { 72, 253, 125, 20 },
        .text = "Undo changes",
        .action = &W::PushButtonOVMUndo_Action });
    add({ .sequence = 96,
        .name = "CanvasIcon",
        .kind = K::Canvas,
        .page = kAbout,
        .rect = { 30, 56, 128, 170 },
        .picture = Pictures::imageIcon,
        .mouseDown = &W::CanvasIcon_MouseDown });
    add({ .sequence = 97,
        .name = "StaticText1",
        .page = kAbout,
        .rect = { 165, 56, 250, 20 },
        .text = "Q7V - a VH map editor",
        .textSize = 18,
        .style = kBold | kCentered });
    add({ .sequence = 98,
        .name = "StaticText2",
        .page = kAbout,
        .rect = { 165, 108, 350, 20 },
        .text = " December 2005 - April 2013 by the Q7V developers",
        .mouseDown = &W::StaticText2_MouseDown });
    add({ .sequence = 99,
        .name = "StaticText3",
        .page = kAbout,
        .rect = { 165, 140, 300, 86 },
        .text = "Thanks to the map makers who documented the game's file formats and shared what they found. "
                "Thanks to those who worked out the data structure of the LOS file. "
                "Thanks to everyone who made their maps with this program.",
        .textSize = 10,
        .style = kMultiLine });
    add({ .sequence = 100,
        .name = "StaticTextVersion",
        .page = kAbout,
        .rect = { 165, 77, 250, 20 },
        .text = "Version v1.11",
        .textSize = 10,
        .style = kCentered });

    // ---- run 2: About's first address and check box, the Keys page's heading and rows 0 to 10
    add(WebAddress(101, "StaticText4", 240, "http://maps.example.invalid/"));
    add({ .sequence = 110,
        .name = "CheckBoxAboutPrefsWithErrMsg",
        .kind = K::CheckBox,
        .page = kAbout,
        .rect = { 25, 416, 500, 20 },
        .text = "display error messages and progress window when reading preferences file",
        .action = &W::CheckBoxAboutPrefsWithErrMsg_Action });
    add({ .sequence = 129,
        .name = "StaticTextKeysHeading",
        .page = kKeys,
        .rect = { 25, 50, 350, 20 },
        .text = "Keyboard shortcuts to select editing tools:",
        .style = kBold });
    // Builds all 33 rows, including those KeyRowShown rejects, so that index and tool number stay
    // equal. The last pair, i = 32, takes 194 and 195, and the footing follows at 196.
    for (int i = 0; i <= 32; ++i) {
        // canvas 10 closes the run of 101-150, field 10 opens the next
        add(KeyCanvas(130 + 2 * i, i));
        add(KeyField(131 + 2 * i, i));
    }
    add({ .sequence = 196,
        .name = "StaticTextKeysFooting",
        .page = kKeys,
        .rect = { 320, 80, 186, 130 },
        .text = "The short-cut keys are case-sensitive. Special characters (space, TAB, ...) are not allowed. "
                "Digits 0..9 are reserved for elevation editing.",
        .style = kMultiLine });
    add(WebAddress(197, "StaticText5", 255, "http://formats.example.invalid/"));
    add(WebAddress(198, "StaticText6", 270, "http://forum.example.invalid/"));

    // ---- run 4: OVM widths' qualities, footing and rows 4 to 6
    add({ .sequence = 222,
        .name = "PopupMenuOVMQuality",
        .kind = K::PopupMenu,
        .page = kWidths,
        .rect = { 110, 325, 100, 20 },
        .text = kQualities });
    add({ .sequence = 223,
        .name = "StaticTextOVMGenerating",
        .page = kWidths,
        .rect = { 28, 303, 490, 30 },
        .text = "Graphics quality when generating OVM or MMM. More quality will take more time:",
        .style = kMultiLine });
    add({ .sequence = 224,
        .name = "StaticTextOVMQuality",
        .page = kWidths,
        .rect = { 60, 325, 50, 20 },
        .text = "OVM:" });
    add({ .sequence = 225,
        .name = "PopupMenuMMMQuality",
        .kind = K::PopupMenu,
        .page = kWidths,
        .rect = { 346, 325, 100, 20 },
        .text = kQualities });
    add({ .sequence = 226,
        .name = "StaticTextMMMQuality",
        .page = kWidths,
        .rect = { 296, 325, 50, 20 },
        .text = "MMM:" });
    add({ .sequence = 227,
        .name = "StaticTextOVMFooting",
        .page = kWidths,
        .rect = { 25, 400, 480, 20 },
        .text = "All changes will take effect after closing this window !",
        .textSize = 10,
        .style = kBold | kCentered });
    for (int i = 4; i <= 6; ++i) {
        add(OverviewCaption(235 + 2 * (i - 4), i));
        add(OverviewField(236 + 2 * (i - 4), i));
    }
    // Continues after the OVM loop's last number, 240: i = 3 takes 241 and 242, i = 5 takes 245
    // and 246, one before the separator. Member 6 is left out because it has no field.
    for (int i = 3; i <= 5; ++i) {
        add(MinimapCaption(241 + 2 * (i - 3), i));
        add(MinimapField(242 + 2 * (i - 3), i));
    }
    add({ .sequence = 247,
        .name = "SeparatorGeneral",
        .index = 3,
        .kind = K::Separator,
        .page = kWidths,
        .rect = { 20, 289, 492, 4 } });

    // ---- run 5: About's hidden folder line
    add({ .sequence = 251,
        .name = "StaticTextAboutHiddenFolder",
        .page = kAbout,
        .rect = { 16, 310, 162, 20 },
        .text = "(inside hidden system folder)",
        .textSize = 10,
        .style = kCentered });

    // ---- run 6: the arrow keys' note, the pixels per mega tile
    add({ .sequence = 332,
        .name = "StaticTextKeysArrows",
        .page = kKeys,
        .rect = { 320, 215, 186, 200 },
        .text = "The arrow keys can be used to scroll vertically and horizontally in the map editing window and the "
                "OVM window. The TAB-char (or SHIFT + TAB-char) can be used in the map editing window to jump to "
                "the next roof (or backward).",
        .style = kMultiLine });
    // Lands on row 2, top 96 + 44 = 140, because kMinimapRows[6] is 2; the pop-up that follows has
    // the same top.
    add(MinimapCaption(333, 6));
    // Starts with no text and no chosen row. The list MMMPixelsPerMegaTileRows makes grows with
    // the setting, so it cannot be a fixed text like that of the quality pop-ups.
    add({ .sequence = 334,
        .name = "PopupMenuMMMPixelsPerMegaTile",
        .kind = K::PopupMenu,
        .page = kWidths,
        .rect = { 435, 140, 55, 18 },
        .textSize = 10,
        .listIndex = -1,
        .open = &W::PopupMenuMMMPixelsPerMegaTile_Open });
}
