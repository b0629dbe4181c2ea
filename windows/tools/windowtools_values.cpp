/*
 * Carries values both ways between the palette's pop-ups and the editor, captions button 0 from
 * the settings, and opens the terrain table beside the palette. The Change methods send a user's
 * choice to the host unless it already has that value, while code that shows a value blocks the
 * pop-up's signals, so the two directions cannot feed each other.
 */
#include "model/appsettings.h"
#include "windows/common/editorhost.h"
#include "windows/tools/windowtools.h"

#include <QComboBox>
#include <QLabel>

namespace {

constexpr int kHighestElevationRow = 255;

} // namespace

void WindowTools::PopupMenuElevation_Open()
{
    // Filling the rows is no choice of the user's: the editor's elevation stays as it is, and the pop-up shows
    // it when a row stands for it.
    const QSignalBlocker blocker(popupMenuElevation_);
    for (int elevation = 0; elevation <= kHighestElevationRow; ++elevation)
        popupMenuElevation_->addItem(QString::number(elevation));
    const int current = host_.EditorExists() ? host_.SelectedElevation() : 0;
    popupMenuElevation_->setCurrentIndex(current >= 0 && current <= kHighestElevationRow ? current : 0);
}

void WindowTools::PopupMenuElevation_Change()
{
    if (!host_.EditorExists())
        return;
    const int row = popupMenuElevation_->currentIndex();
    // A combo box with nothing selected has row -1.
    if (row < 0 || row == host_.SelectedElevation())
        return;
    host_.SetSelectedElevation(row);
    host_.ShowSelectedValuesInWindowLayers();
}

void WindowTools::PopupMenuPensize_Change()
{
    if (!host_.EditorExists())
        return;
    const int row = popupMenuPensize_->currentIndex();
    // Rows count from 0 and pen sizes from 1, so row 4 is size 5.
    if (row < 0 || host_.SelectedPenSize() == row + 1)
        return;
    host_.SetSelectedPenSize(row + 1);
}

void WindowTools::ShowSelectedElevation(int elevation)
{
    // A value without a row leaves the pop-up as it was.
    if (elevation < 0 || elevation > kHighestElevationRow)
        return;
    const QSignalBlocker blocker(popupMenuElevation_);
    popupMenuElevation_->setCurrentIndex(elevation);
}

void WindowTools::ShowTerrainElementsType()
{
    const int slot = settings_.gTerrainElemActual;
    BevelButtonTool* button = Tool(0);
    if (slot >= 0 && slot < int(settings_.gTerrainElemFileSlot.size()))
        button->SetCaption(settings_.gTerrainElemFileSlot[size_t(slot)].TextButtonTools);
    else
        button->SetCaption(QStringLiteral("elements ?"));
    button->repaint();
}

bool WindowTools::StaticTextTerrain_MouseDown(int, int)
{
    host_.ShowTerrainTable();
    setGeometry(10, 60, width(), height());
    // The palette is placed first because its new left edge is read here: at 70 pixels wide, 10 +
    // 70 + 10 puts 90 in the second argument.
    host_.MoveTerrainTable(60, geometry().left() + width() + 10);
    return true;
}

bool WindowTools::_MenuVisibilityTerrain_Action()
{
    host_.ShowTerrainTable();
    return false;
}
