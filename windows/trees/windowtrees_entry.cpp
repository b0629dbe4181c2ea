/*
 * Keeps the entry in settings_.gTerrainPatchActual and the window's controls in step. Canvas
 * clicks, popups and dropped pictures write into the entry; TransferActualPatchDataToControls
 * copies it back to the controls. That copying raises the change handlers of the width, height,
 * opacity and picture popups again, and these stop when the value they find is the one already
 * stored. The tool buttons set thisTreeMode, which decides what MouseDownTreeAction does to a
 * cell, while thisSelectedTerrain is the value it paints or picks up. Edits then mark the library
 * they belong to as changed.
 */
#include "windows/trees/windowtrees.h"

#include "model/appsettings.h"
#include "model/terrainpatchclass.h"
#include "model/treepatchimages.h"
#include "resources/cursors.h"
#include "windows/common/cursorsandclicks.h"
#include "windows/terrain/windowterrain.h"
#include "windows/tools/windowtools.h"
#include "windows/trees/patchcanvas.h"
#include "windows/trees/treeslistbox.h"
#include "windows/trees/treeslogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>

// Without a current entry the controls are cleared and disabled. Otherwise ImageSource decides: a
// library root shows its comment, ticks, colour and status text, while another entry has the save
// buttons and the colour button switched off.
void WindowTrees::TransferActualPatchDataToControls()
{
    TerrainPatchClass* actual = settings_.gTerrainPatchActual.get();
    if (!actual) {
        EnableOpacityMenu(false);
        canvas_->SetBackdrop({});
        canvas_->update();
        tasks_[2]->setEnabled(false);
        tasks_[1]->setEnabled(false);
        writeProtected_->setEnabled(false);
        // The tick boxes may raise their handlers here without the guard flag. The handlers
        // return, as there is no library root to write to.
        writeProtected_->setChecked(false);
        autoload_->setEnabled(false);
        autoload_->setChecked(false);
        return;
    }
    const bool picture = actual->HasPicture();
    canvas_->resize(PatchCanvasSize(actual, canvas_->size()));
    if (actual->ImageSource == TerrainPatchClass::kImageLibraryRoot) {
        canvas_->SetBackdrop(picture ? actual->ImageLocal->ImageCutOut : QImage());
        // While this flag is set, the handlers of the comment and of both tick boxes return at
        // once. Without it, filling in the comment of a library would store it again and mark the
        // library as changed.
        myProgramLaunchedEditFieldChange = true;
        comment_->setPlainText(actual->LibraryComment);
        writeProtected_->setChecked(actual->LibraryProtected);
        autoload_->setEnabled(true);
        autoload_->setChecked(actual->AutoloadStartup);
        myProgramLaunchedEditFieldChange = false;
        const int row = list_->ListIndex();
        // Saving to the known file needs members, unsaved changes (tag 3 at 1) and a path. A
        // library without a path is left with button 5, which needs the members alone. The row is
        // checked before its tag is read.
        libraryButtons_[4]->setEnabled(actual->LibraryPatchQueue && row >= 0 && row < list_->RowCount()
            && list_->CellTag(row, 3) == 1 && !actual->LibraryAbsolutePath.isEmpty());
        libraryButtons_[5]->setEnabled(actual->LibraryPatchQueue != nullptr);
        comment_->setEnabled(!actual->LibraryProtected);
        SetColorBevelButton(actual->LibraryColor, false);
        numberOfElements_->setText(GetLibraryStatusText(actual));
        numberOfElements_->show();
    } else {
        EnableOpacityMenu(picture);
        canvas_->SetBackdrop(picture ? actual->ImageLocal->ImageCutOut : QImage());
        myProgramLaunchedEditFieldChange = true;
        comment_->setPlainText(QString());
        myProgramLaunchedEditFieldChange = false;
        libraryButtons_[4]->setEnabled(false);
        libraryButtons_[5]->setEnabled(false);
        SetColorBevelButton(0xFF000000u, true);
        numberOfElements_->hide();
    }
    canvas_->update();
    // Index 1 stands for a depth of 24 and index 0 for 16; in the next popup 1 stands for cells of
    // 16 and 0 for cells of 10. When an index changes here, the popup's handler writes that choice
    // back into the entry.
    popupDepth_->setCurrentIndex(actual->ColorDepthForSaving == 24 ? 1 : 0);
    popupResolution_->setCurrentIndex(actual->ElementWidth == 16 ? 1 : 0);
    // values outside a popup's items are left as the popup shows them
    auto show = [](QComboBox* popup, int value) {
        if (value >= 0 && value < popup->count() && popup->currentIndex() != value)
            popup->setCurrentIndex(value);
    };
    // The index is the value itself, so a width of 5 selects item 5. This raises SizePopupChange,
    // which finds the stored width equal and returns; without that the transfer would call itself
    // again.
    show(popupWidth_, actual->Width);
    show(popupHeight_, actual->Height);
    show(popupOpacity_, actual->ImageLocal ? actual->ImageLocal->Opacity : settings_.gDefaultOpacity);
    show(popupImage_, actual->ImageSource);
    if (actual->ImageSource == TerrainPatchClass::kImageTarga && actual->ImageLocal)
        popupImage_->setToolTip(actual->ImageLocal->AbsolutePath);
    else if (actual->ImageSource == TerrainPatchClass::kImageLibraryRoot)
        popupImage_->setToolTip(actual->LibraryAbsolutePath);
    else
        popupImage_->setToolTip(QString());
    tasks_[2]->setEnabled(true);
    tasks_[1]->setEnabled(true);
    ShowHotpointCoords();
}

void WindowTrees::SetColorBevelButton(unsigned colour, bool none)
{
    colorButton_->hide();
    if (none) {
        colorButton_->setIcon(QIcon());
        colorButton_->setEnabled(false);
    } else {
        QImage swatch(colorButton_->width() - 8, colorButton_->height() - 8, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it is cleared before a part of it is painted.
        swatch.fill(Qt::transparent);
        // the left column and the two top rows stay clear, as does a white colour
        if ((colour & 0xFFFFFFu) != 0xFFFFFFu) {
            QPainter painter(&swatch);
            // For a button of 40 by 30 the swatch is 32 by 22 and the rectangle 31 by 20 from (1,
            // 2), so it just reaches the right and bottom edges. fromRgb ignores the alpha bits
            // and paints the colour opaque.
            painter.fillRect(1, 2, colorButton_->width() - 9, colorButton_->height() - 10, QColor::fromRgb(colour));
        }
        colorButton_->setEnabled(true);
        colorButton_->setIcon(QIcon(QPixmap::fromImage(swatch)));
    }
    colorButton_->show();
}

void WindowTrees::RefreshCanvas()
{
    // repaint draws before it returns, where update would only queue the drawing, so a cell
    // changed during a drag shows at once.
    canvas_->repaint();
}

void WindowTrees::BevelButtonTool_Action(int index)
{
    if (index < 0 || index > 3)
        return;
    // MouseDownTreeAction reads this mode: 0 paints, 1 picks up, 2 clears and 3 moves the hot
    // point.
    thisTreeMode = index;
    // the chosen tool stays down, also on a second press
    tools_[index]->setChecked(true);
    if (index <= 1) {
        if (services_.showTerrainTable)
            services_.showTerrainTable();
        // The table is asked for first, so that the window can be there to receive the selection.
        // A selection of -1 means no terrain and is not passed on.
        if (WindowTerrain::Exists() && thisSelectedTerrain >= 0)
            WindowTerrain::Instance().ShowSelectedTerrain(thisSelectedTerrain);
        ShowSelectedTerrain();
    } else if (index == 3) {
        ShowHotpointCoords();
    }
    // setChecked raises no clicked signal, and the tools are connected to clicked, so releasing
    // the others does not lead back here.
    for (int other = 0; other < 4; ++other)
        if (other != index)
            tools_[other]->setChecked(false);
}

bool WindowTrees::CanvasData_MouseDown(int x, int y, bool contextual)
{
    if (contextual) {
        // Area 1 makes the next menu offer the image entries. The click must not edit the cell
        // under it.
        thisContextualMenuArea = 1;
        return false;
    }
    MouseDownTreeAction(x, y);
    return true;
}

void WindowTrees::CanvasData_MouseDrag(int x, int y)
{
    MouseDownTreeAction(x, y);
}

void WindowTrees::MouseDownTreeAction(int x, int y)
{
    TerrainPatchClass* actual = settings_.gTerrainPatchActual.get();
    if (!actual)
        return;
    const std::optional<QPoint> cell = PatchCellAt(*actual, x, y);
    if (!cell) {
        Beep();
        return;
    }
    // A reference, so that the assignments below reach the patch itself. The first index is x, the
    // second y.
    auto& value = actual->TerrainElements[std::size_t(cell->x())][std::size_t(cell->y())];
    switch (thisTreeMode) {
    case 0:
        // After an empty cell was picked up thisSelectedTerrain is -1, and painting then clears
        // cells just as mode 2 does.
        value = thisSelectedTerrain;
        RefreshCanvas();
        MarkChangedPatchInLibrary();
        break;
    case 1:
        // Picking up leaves the patch as it is, so no library is marked. A value of -1 goes into
        // the caption but not to the terrain window.
        thisSelectedTerrain = value;
        if (WindowTerrain::Exists() && thisSelectedTerrain >= 0)
            WindowTerrain::Instance().ShowSelectedTerrain(thisSelectedTerrain);
        ShowSelectedTerrain();
        RefreshCanvas();
        break;
    case 2:
        value = -1;
        RefreshCanvas();
        MarkChangedPatchInLibrary();
        break;
    case 3:
        actual->HotpointX = cell->x();
        actual->HotpointY = cell->y();
        RefreshCanvas();
        ShowHotpointCoords();
        MarkChangedPatchInLibrary();
        break;
    default:
        break;
    }
}

void WindowTrees::ShowSelectedTerrain()
{
    staticTextTerrain_->setText(TreesTerrainCaption(thisSelectedTerrain, table_));
}

void WindowTrees::ShowHotpointCoords()
{
    textPoint_->setText(HotpointText(settings_.gTerrainPatchActual.get()));
}

// Numbers not listed give the pointer cursor; the frame relies on this and passes -1 when the
// mouse leaves it.
void WindowTrees::SetModeEditCursor(int number)
{
    if (number == 134 || number == 135 || number == 149)
        setCursor(Cursors::ByNumber(number));
    else if (number == 150)
        setCursor(Cursors::cursor150());
    else
        setCursor(PointerCursor());
}

void WindowTrees::SizePopupChange(QComboBox* popup, bool width)
{
    TerrainPatchClass* actual = settings_.gTerrainPatchActual.get();
    const int value = popup->currentIndex();
    if (!actual || value < 0)
        return;
    // One reference serves both popups. The comparison must come before the store, or a selection
    // made by the program would mark the library as changed.
    std::int32_t& size = width ? actual->Width : actual->Height;
    if (value == size)
        return;
    size = value;
    TransferActualPatchDataToControls();
    MarkChangedPatchInLibrary();
}

void WindowTrees::PopupMenuWidth_Change()
{
    SizePopupChange(popupWidth_, true);
}

void WindowTrees::PopupMenuHeight_Change()
{
    SizePopupChange(popupHeight_, false);
}

void WindowTrees::PopupMenuOpacity_Change()
{
    TerrainPatchClass* actual = settings_.gTerrainPatchActual.get();
    const int value = popupOpacity_->currentIndex();
    if (!actual || value < 0 || !actual->ImageLocal || value == actual->ImageLocal->Opacity)
        return;
    actual->ImageLocal->Opacity = value;
    TransferActualPatchDataToControls();
    MarkChangedPatchInLibrary();
}

void WindowTrees::PopupMenuImage_Change()
{
    TerrainPatchClass* actual = settings_.gTerrainPatchActual.get();
    const int value = popupImage_->currentIndex();
    if (!actual || value < 0 || value == actual->ImageSource)
        return;
    NoTreePatchImages none(settings_);
    // The reference may point to none, which therefore has to live until the end of the method.
    TreePatchImageServices& images = services_.images ? *services_.images : none;
    // the entry may go while the dialogs of its picture are open; hold it
    const std::shared_ptr<TerrainPatchClass> held = settings_.gTerrainPatchActual;
    held->SetImageAccordingToImageSource(value, QString(), popupOpacity_->currentIndex(), QImage(), images);
    if (!held->ImageLocal)
        popupOpacity_->setCurrentIndex(settings_.gDefaultOpacity);
    // The entry has its new source by now. Without a valid row, the marks and the other controls
    // are left as they are.
    const int row = list_->ListIndex();
    if (row < 0 || row >= list_->RowCount())
        return;
    const int kind = list_->CellTag(row, 0);
    if (kind == TreesListBox::kLibraryRow) {
        MarkChangedLibrary(row, true);
        TransferActualPatchDataToControls();
        ForceListBoxToRedrawListIndexRow();
    } else {
        if (kind == TreesListBox::kMemberRow)
            MarkChangedPatchInLibrary();
        TransferActualPatchDataToControls();
    }
}

void WindowTrees::DropObjectActionPictureToCanvas(const QImage& picture)
{
    // Dropped data that holds no image arrives here as a null QImage.
    if (picture.isNull())
        return;
    const std::shared_ptr<TerrainPatchClass> actual = settings_.gTerrainPatchActual;
    const int row = list_->ListIndex();
    if (!actual || row < 0 || row >= list_->RowCount())
        return;
    // Tag 2 carries the write protection on a library row and on its listed members alike, so one
    // test covers both. It comes before the entry is touched.
    if (list_->CellTag(row, 2) == 1) {
        NotifyThisRowIsProtected();
        return;
    }
    NoTreePatchImages none(settings_);
    TreePatchImageServices& images = services_.images ? *services_.images : none;
    actual->SetImageAccordingToImageSource(
        TerrainPatchClass::kImageClipboard, QString(), popupOpacity_->currentIndex(), picture, images);
    if (list_->CellTag(row, 0) == TreesListBox::kLibraryRow) {
        MarkChangedLibrary(row, true);
        TransferActualPatchDataToControls();
        ForceListBoxToRedrawListIndexRow();
        return;
    }
    if (list_->CellTag(row, 0) == TreesListBox::kMemberRow)
        MarkChangedPatchInLibrary();
    TransferActualPatchDataToControls();
}

void WindowTrees::ForceListBoxToRedrawListIndexRow()
{
    const int row = list_->ListIndex();
    if (row < 0)
        return;
    // Going through -1 turns the second call into a real change of selection. The row has to be
    // read beforehand, as the first call loses it.
    list_->SetListIndex(-1);
    list_->SetListIndex(row);
}
