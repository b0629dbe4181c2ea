/*
 * Fills the palette's menus when it opens and turns a button press into a change of the editor's
 * mode. A press runs through BevelButtonToolAction, which moves the held-down button, deals with
 * preferences and help, and then splits the index into ranges: terrain up to 10, elevation up to
 * 18, LOS up to 24, roof above. A row of the LOS tables gives the menu its text and, at the same
 * position, the icon and the number handed to the editor, so reordering the rows changes what a
 * choice does.
 */
#include "model/appsettings.h"
#include "resources/pictures.h"
#include "windows/common/editorhost.h"
#include "windows/tools/treepatchmenu.h"
#include "windows/tools/windowtools.h"

#include <QComboBox>

namespace {

// The icon is a function, not a picture, so the tables hold no image and one is fetched only when
// its row is picked.
struct MenuRow {
    const char* text;
    const QImage& (*icon)();
};

// Button 20: the LOS layer shown; row r passes tool number 70 + r.
const MenuRow kLosViewRows[] = {
    { "LOS: Soldier viewing Soldier", Pictures::imageSvS },
    { "LOS: Soldier viewing Vehicle", Pictures::imageSvV },
    { "LOS: Vehicle viewing Soldier", Pictures::imageVvS },
    { "LOS: Vehicle viewing Vehicle", Pictures::imageVvV },
};

// Button 24: which LOS layers a LOS edit click writes; the row is the write-through style.
const MenuRow kLosWriteRows[] = {
    { "LOS: write only on the visible LOS layer", Pictures::imageLayer1L },
    { "LOS: write through to all 4 LOS layers", Pictures::imageLayer4L },
    { "LOS: write to the visible layer and the 2 \"Soldier viewing ...\" LOS layers", Pictures::imageLayer2LSV },
    { "LOS: write to the visible layer and the 2 \"Vehicle viewing ...\" LOS layers", Pictures::imageLayer2LVV },
    { "LOS: write to the visible layer and the 2 \"... viewing Soldier\" LOS layers", Pictures::imageLayer2LLS },
    { "LOS: write to the visible layer and the 2 \"... viewing Vehicle\" LOS layers", Pictures::imageLayer2LLV },
};

constexpr int kLosViewButton = 20;
constexpr int kLosWriteButton = 24;
constexpr int kTreePatchButton = 7;
constexpr int kLineOrBrushButton = 6;

// The buttons that tool selection never holds down.
bool IsPushButton(int index)
{
    // A press on one of these also leaves the button held down before as it is, because the
    // release loop is skipped with it.
    return index == 0 || index == kLosViewButton || index == kLosWriteButton || index == 29;
}

bool InVorazoBridgeDomain(int mode)
{
    // The range is half open: 200 and 299 are inside, 300 is not.
    return mode >= 200 && mode < 300;
}

} // namespace

void WindowTools::Event_Open()
{
    // Qt hides a visible window when its flags change, so the palette has to be shown after this
    // line, not before it.
    setWindowFlag(Qt::WindowStaysOnTopHint, settings_.gFloatingWindowsToGlobal);
    InitMe();
    FillLosMenus();
    AdjustTreePatchBevelButtonMenu();
    // The pen size shown is the editor's: a palette made anew while the editor paints with a wider pen shows
    // that pen, not size 1.
    const int penSize = host_.EditorExists() ? host_.SelectedPenSize() : 1;
    {
        // Without the blocker, showing the pen size would signal a change as if the user had
        // picked a row.
        const QSignalBlocker blocker(popupMenuPensize_);
        popupMenuPensize_->setCurrentIndex(penSize >= 1 && penSize <= 16 ? penSize - 1 : 0);
    }
    ShowTerrainElementsType();
    LetWindowLayersFollowMyTitleBar();
}

// The old rows go first, so a second opening does not double the menus. Row 0 is only marked here;
// the editor is told nothing until a button is pressed.
void WindowTools::FillLosMenus()
{
    BevelButtonTool* view = Tool(kLosViewButton);
    view->DeleteAllRows();
    for (const MenuRow& row : kLosViewRows)
        view->AddRow(QString::fromUtf8(row.text));
    view->SetRowChecked(0);
    BevelButtonTool* write = Tool(kLosWriteButton);
    write->DeleteAllRows();
    for (const MenuRow& row : kLosWriteRows)
        write->AddRow(QString::fromUtf8(row.text));
    write->SetRowChecked(0);
}

void WindowTools::BevelButtonTool_Open(int) { }

void WindowTools::BevelButtonTool_Action(int index)
{
    BevelButtonToolAction(index);
}

void WindowTools::BevelButtonToolAction(int index)
{
    // Past this test the index is valid for Tool().
    if (index < 0 || index >= kButtonCount)
        return;
    // The pressed button moves first, also when the editor then refuses the tool or the option key asks for
    // help.
    if (!IsPushButton(index)) {
        for (int other = 0; other < kButtonCount; ++other)
            if (other != index)
                Tool(other)->SetValue(false);
        Tool(index)->SetValue(true);
    }
    if (index == 0) {
        host_.ShowPreferences(3); // the tab "Elements File"
        return;
    }
    // An empty std::function throws when called, so it is tested first. Button 0 has already
    // returned, so it opens the preferences with the option key too.
    if (isAltClick && isAltClick()) {
        host_.ShowToolHelp(index);
        return;
    }
    if (!host_.EditorExists())
        return;

    if (index <= 10) {
        // The row is looked up in the current chain, so the menu must be rebuilt by
        // AdjustTreePatchBevelButtonMenu when the chain changes.
        if (index == kTreePatchButton)
            host_.SetTreePatchActual(TreePatchForMenuRow(host_.TreePatchChain(), Tool(index)->MenuValue()));
        // Button 1 is tested before the domain and so asks for terrain mode even from a bridge
        // mode. The buttons from 3 up follow the current mode: button 5 goes to the bridge call in
        // mode 230, but to the terrain call in mode 5.
        if (index == 1)
            host_.SetTerrainEditMode(1);
        else if (index == 2 || InVorazoBridgeDomain(host_.Mode()))
            host_.SetVorazoBridgeEditMode(index);
        else
            host_.SetTerrainEditMode(index);
        const int terrain = host_.SelectedTerrain();
        if (terrain >= 0)
            host_.ShowSelectedTerrain(terrain);
        return;
    }
    if (index <= 18) {
        host_.SetElevationEditMode(index);
        return;
    }
    if (index <= 24) {
        // The refusal comes before a LOS mode or writing style is passed on.
        if (!host_.HasLosTable()) {
            host_.MsgNoLOSfileLoaded();
            return;
        }
        BevelButtonTool* button = Tool(index);
        const int row = button->MenuValue();
        if (index == kLosViewButton) {
            if (row >= 0 && row < int(std::size(kLosViewRows))) {
                button->SetIcon(kLosViewRows[row].icon());
                button->SetRowChecked(row);
            }
            host_.SetLosEditMode(70 + row);
        }
        else if (index == kLosWriteButton) {
            if (row >= 0 && row < int(std::size(kLosWriteRows))) {
                button->SetIcon(kLosWriteRows[row].icon());
                button->SetRowChecked(row);
            }
            host_.SetLosWritingStyle(row);
        }
        else {
            // Buttons 19, 21, 22 and 23 arrive here and pass their own index as the mode.
            host_.SetLosEditMode(index);
        }
        return;
    }
    // What remains is above 24, button 29 included, which gets its mode without being held down.
    host_.SetRoofEditMode(index);
}

void WindowTools::SetBevelButtonToolIcon(int index, bool brush)
{
    if (index != kLineOrBrushButton)
        return;
    BevelButtonTool* button = Tool(index);
    if (brush) {
        button->SetIcon(Pictures::imageBrushT());
        button->SetHelpTag(QStringLiteral("brush terrain"));
    }
    else {
        button->SetIcon(Pictures::imageLineT());
        button->SetHelpTag(QStringLiteral("set terrain line"));
    }
    button->update();
    update();
}

// The limit from the settings goes to the row builder, which alone decides where separators fall.
void WindowTools::AdjustTreePatchBevelButtonMenu()
{
    BevelButtonTool* button = Tool(kTreePatchButton);
    button->DeleteAllRows();
    for (const TreePatchMenuRow& row : TreePatchMenuRows(host_.TreePatchChain(), settings_.gMaxMenuItemCount)) {
        if (row.separator)
            button->AddSeparator();
        else
            button->AddRow(row.text);
    }
}
