#include "windows/trees/windowtrees.h"

#include "model/appsettings.h"
#include "model/terrainpatchclass.h"
#include "model/treepatchimages.h"
#include "resources/pictures.h"
#include "windows/tools/windowtools.h"
#include "windows/trees/patchcanvas.h"
#include "windows/trees/treeslistbox.h"
#include "windows/trees/treeslogic.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

std::shared_ptr<TerrainPatchClass> NthHeld(const std::shared_ptr<TerrainPatchClass>& head, int position)
{
    std::shared_ptr<TerrainPatchClass> entry = head;
    for (; entry && position > 0; --position)
        entry = entry->successor;
    return position == 0 ? entry : nullptr;
}

} // namespace

void WindowTrees::ConnectControls()
{
    list_->selectionChanged = [this](int row) { CellClickAction(row, 0); };
    list_->expandRow = [this](int row) {
        list_->SetListIndex(row);
        ExpandRowAction(row, !settings_.gWeAreLoadingOnStart);
    };
    list_->collapseRow = [this](int row) {
        list_->SetListIndex(row);
        CollapseRowAction(row);
    };
    list_->nameEdited = [this](int row, const QString& text) {
        const std::shared_ptr<TerrainPatchClass> entry = EntryOfRow(row);
        if (!entry || entry->Name == text)
            return;
        entry->Name = text;
        if (list_->CellTag(row, 0) == TreesListBox::kLibraryRow)
            MarkChangedLibrary(row, true);
        else if (list_->CellTag(row, 0) == TreesListBox::kMemberRow && GetLibraryIndexOfSubelement(row) >= 0)
            MarkChangedLibrary(row - GetLibraryIndexOfSubelement(row) - 1, true);
        if (WindowTools::Exists())
            WindowTools::Instance().AdjustTreePatchBevelButtonMenu();
    };
    list_->pressed = [this](int, bool contextual) {
        if (contextual)
            thisContextualMenuArea = 0;
        return false;
    };
    list_->entered = [this] { ShowHint(true); };
    list_->left = [this] { ShowHint(false); };
    list_->constructMenu = [this](QMenu& menu) { MouseDownConstructCMM(menu); };
    list_->menuChosen = [this](const QString& caption) { ContextualMenuAction(caption); };
    list_->viewport()->installEventFilter(this);

    frame_->entered = [this] {
        ShowHint(true);
        SetModeEditCursor(PatchToolCursorNumber(thisTreeMode));
    };
    frame_->left = [this] {
        ShowHint(false);
        SetModeEditCursor(-1);
    };
    frame_->pressed = [this](bool contextual) {
        if (contextual)
            thisContextualMenuArea = 1;
    };
    auto dropped = [this](const QMimeData* data) {
        DropObjectActionPictureToCanvas(qvariant_cast<QImage>(data->imageData()));
    };
    frame_->dropped = dropped;
    canvas_->dropped = dropped;
    for (PatchFrame* area : { frame_, static_cast<PatchFrame*>(canvas_) }) {
        area->constructMenu = [this](QMenu& menu) { MouseDownConstructCMM(menu); };
        area->menuChosen = [this](const QString& caption) { ContextualMenuAction(caption); };
    }
    canvas_->entered = [this] { ShowHint(true); };
    canvas_->pressedAt = [this](int x, int y, bool contextual) { return CanvasData_MouseDown(x, y, contextual); };
    canvas_->dragged = [this](int x, int y) { CanvasData_MouseDrag(x, y); };
    canvas_->paint = [this](QPainter& painter) {
        PaintPatchMarks(painter, settings_.gTerrainPatchActual.get(), thisSelectedTerrain, settings_);
    };

    for (int index = 0; index < 4; ++index)
        connect(tools_[index], &QToolButton::clicked, this, [this, index] { BevelButtonTool_Action(index); });
    for (int index = 0; index < 7; ++index)
        connect(libraryButtons_[index], &QToolButton::clicked, this, [this, index] { ThisLibraryButtonAction(index); });
    // inserting, duplicating and deleting rows come with the list's own editing
    connect(triangle1_, &QToolButton::toggled, this, [this](bool on) {
        triangle1_->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        DisclosureTriangle1_Action();
    });
    connect(triangle2_, &QToolButton::toggled, this, [this](bool on) {
        triangle2_->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        DisclosureTriangle2_Action();
    });
    connect(popupWidth_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuWidth_Change(); });
    connect(popupHeight_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuHeight_Change(); });
    connect(popupOpacity_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuOpacity_Change(); });
    connect(popupImage_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuImage_Change(); });
    connect(popupDepth_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuColorDepth_Change(); });
    connect(popupResolution_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuResolution_Change(); });
    connect(comment_, &QPlainTextEdit::textChanged, this, [this] { EditFieldLibraryComment_TextChange(); });
    connect(writeProtected_, &QCheckBox::toggled, this, [this] { CheckBoxWriteProtected_Action(); });
    connect(autoload_, &QCheckBox::toggled, this, [this] { CheckBoxAutoloadStart_Action(); });
    connect(colorButton_, &QToolButton::clicked, this, [this] { BevelButtonChangeColor_Action(); });
    comment_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(comment_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        MouseDownConstructCMM(menu);
        if (menu.isEmpty())
            return;
        if (QAction* chosen = menu.exec(comment_->mapToGlobal(at)))
            ContextualMenuAction(chosen->text());
    });
}

bool WindowTrees::eventFilter(QObject* watched, QEvent* event)
{
    if (!comment_ || !list_ || !dragReorder_)
        return QMainWindow::eventFilter(watched, event); // the controls are being made
    if (watched == list_->viewport() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    if (watched == dragReorder_ && event->type() == QEvent::MouseButtonPress) {
        CheckboxDragReorderAction(!thisEnableDragReorder);
        return true;
    }
    if (watched == comment_ || watched == comment_->viewport()) {
        if (event->type() == QEvent::Enter)
            ShowHint(comment_->isEnabled());
        else if (event->type() == QEvent::Leave && watched == comment_)
            ShowHint(false);
        else if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            thisContextualMenuArea = 2;
    }
    return QMainWindow::eventFilter(watched, event);
}

void WindowTrees::ShowHint(bool shown)
{
    hint_->setVisible(shown);
}

// ---- the list

std::shared_ptr<TerrainPatchClass> WindowTrees::GetElementWithLibraryRoot(int row) const
{
    if (row < 0 || row >= list_->RowCount())
        return nullptr;
    std::shared_ptr<TerrainPatchClass> entry = settings_.gTerrainPatches;
    for (int each = 0; each < row && entry; ++each)
        if (list_->CellTag(each + 1, 0) != TreesListBox::kMemberRow)
            entry = entry->successor;
    return entry;
}

int WindowTrees::GetLibraryIndexOfSubelement(int row) const
{
    if (row < 0 || row >= list_->RowCount() || list_->CellTag(row, 0) != TreesListBox::kMemberRow)
        return -1;
    int position = 0;
    while (row - position - 1 >= 0 && list_->CellTag(row - position - 1, 0) == TreesListBox::kMemberRow)
        ++position;
    return position;
}

std::shared_ptr<TerrainPatchClass> WindowTrees::EntryOfRow(int row) const
{
    const int position = GetLibraryIndexOfSubelement(row);
    if (position < 0)
        return GetElementWithLibraryRoot(row);
    const std::shared_ptr<TerrainPatchClass> library = GetElementWithLibraryRoot(row - position - 1);
    return library ? NthHeld(library->LibraryPatchQueue, position) : nullptr;
}

void WindowTrees::CellClickAction(int row, int)
{
    if (row < 0 || row >= list_->RowCount())
        return;
    settings_.gTerrainPatchActual = EntryOfRow(row);
    TransferActualPatchDataToControls();
    if (settings_.gTerrainPatchActual && !settings_.gTerrainPatchActual->ImageLocal)
        popupOpacity_->setCurrentIndex(settings_.gDefaultOpacity);
    const TerrainPatchClass* actual = settings_.gTerrainPatchActual.get();
    const bool library = list_->CellTag(row, 0) == TreesListBox::kLibraryRow;
    if (library) {
        libraryButtons_[2]->setEnabled(true);
        libraryButtons_[4]->setEnabled(actual && actual->LibraryPatchQueue && list_->CellTag(row, 3) == 1
            && !actual->LibraryAbsolutePath.isEmpty());
        libraryButtons_[5]->setEnabled(actual && actual->LibraryPatchQueue);
    } else {
        libraryButtons_[2]->setEnabled(false);
        libraryButtons_[4]->setEnabled(false);
        libraryButtons_[5]->setEnabled(false);
    }
    for (QWidget* popup : { popupWidth_, popupHeight_, popupOpacity_, popupImage_ })
        popup->setEnabled(!library);
    if (!library && !(actual && actual->HasPicture()))
        EnableOpacityMenu(false);
    for (QWidget* shown : { static_cast<QWidget*>(tools_[0]), static_cast<QWidget*>(tools_[1]),
             static_cast<QWidget*>(tools_[2]), static_cast<QWidget*>(tools_[3]), static_cast<QWidget*>(textSelected_),
             static_cast<QWidget*>(staticTextTerrain_), static_cast<QWidget*>(textHot_),
             static_cast<QWidget*>(textPoint_) })
        shown->setVisible(!library);
    comment_->setEnabled(library && actual && !actual->LibraryProtected);
    writeProtected_->setEnabled(library);
    autoload_->setEnabled(library);
}

void WindowTrees::ExpandRowAction(int row, bool allowDialogs)
{
    if (row < 0 || row >= list_->RowCount() || list_->CellTag(row, 0) != TreesListBox::kLibraryRow)
        return;
    const std::shared_ptr<TerrainPatchClass> root = settings_.gTerrainPatchActual;
    if (root && root->ImageSource == TerrainPatchClass::kImageLibraryRoot && !root->LibraryPatchQueue
        && !root->LibraryAbsolutePath.isEmpty()) {
        LibraryAddExternalAtListIndex(row, root, allowDialogs);
        TransferActualPatchDataToControls();
        if (WindowTools::Exists())
            WindowTools::Instance().AdjustTreePatchBevelButtonMenu();
    }
    if (!root || list_->ItemAt(row)->childCount() > 0 || !list_->Expanded(row))
        return; // the reading listed the members already, or collapsed the row
    const bool readOnly = list_->CellTag(row, 2) == 1;
    for (TerrainPatchClass* entry = root->LibraryPatchQueue.get(); entry; entry = entry->successor.get()) {
        const int member = list_->AddMemberRow(row, entry->Name);
        list_->SetCellTag(member, 0, TreesListBox::kMemberRow);
        list_->SetCellTag(member, 2, readOnly ? 1 : 0);
        list_->SetNameEditable(member, !readOnly && !thisEnableDragReorder);
    }
}

void WindowTrees::CollapseRowAction(int row)
{
    list_->RemoveMemberRows(row);
    TransferActualPatchDataToControls();
}

void WindowTrees::ExpandAll(bool state, bool invert, bool restore)
{
    for (int row = list_->RowCount() - 1; row >= 0; --row) {
        if (list_->CellTag(row, 0) != TreesListBox::kLibraryRow)
            continue;
        bool expanded = state;
        if (invert)
            expanded = !list_->Expanded(row);
        else if (restore)
            expanded = list_->CellTag(row, 5) == 1;
        list_->SetExpanded(row, expanded);
    }
}

void WindowTrees::AdjustFontSizeToGlobalProperties()
{
    QFont font = list_->font();
    font.setPixelSize(std::max(6, settings_.gCoordsWindows[kWindowNumber].FontSize));
    list_->setFont(font);
}

void WindowTrees::CheckboxDragReorderAction(bool enabled)
{
    thisEnableDragReorder = enabled;
    dragReorder_->setPixmap(QPixmap::fromImage(
        enabled ? Pictures::greybuttonSmallDragReorderON() : Pictures::greybuttonSmallDragReorderOFF()));
    for (int row = 0; row < list_->RowCount(); ++row)
        list_->SetNameEditable(row, !enabled && list_->CellTag(row, 2) != 1);
}

void WindowTrees::EditCopyAction(bool textCopy, int area)
{
    QClipboard* clipboard = QApplication::clipboard();
    if (textCopy || area == 0 || area == 2) {
        if ((list_->hasFocus() || area == 0) && area != 2) {
            const QLineEdit* editor = list_->findChild<QLineEdit*>();
            if (editor && editor->isVisible() && editor->hasSelectedText()) {
                clipboard->setText(editor->selectedText());
            } else if (QTreeWidgetItem* item = list_->ItemAt(list_->ListIndex())) {
                clipboard->setText(item->text(1));
            }
            return;
        }
        if ((comment_->hasFocus() || area == 2) && area != 0) {
            comment_->copy();
            return;
        }
    }
    const TerrainPatchClass* actual = settings_.gTerrainPatchActual.get();
    if (!actual || !actual->HasPicture())
        return;
    QImage copy = actual->ImageLocal->ImageCutOut.copy();
    clipboard->setImage(copy.isNull() ? actual->ImageLocal->ImageCutOut : copy);
}

void WindowTrees::EditPasteAction(int area)
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasText()) {
        const QString text = data->text();
        if ((comment_->hasFocus() || area == 2) && area != 0 && area != 1) {
            if (comment_->isEnabled())
                comment_->insertPlainText(text);
            else
                NotifyThisRowIsProtected();
            return;
        }
        if (area == 1 || area == 2)
            return;
        const int row = list_->ListIndex();
        if (list_->NameEditable(row))
            list_->ItemAt(row)->setText(1, text);
        else
            NotifyThisRowIsProtected();
        return;
    }
    if (!data || !data->hasImage() || area == 0 || area == 2)
        return;
    const int row = list_->ListIndex();
    if (!settings_.gTerrainPatchActual || row < 0)
        return;
    if (list_->CellTag(row, 2) == 1) {
        NotifyThisRowIsProtected();
        return;
    }
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    NoTreePatchImages none(settings_);
    TreePatchImageServices& images = services_.images ? *services_.images : none;
    const std::shared_ptr<TerrainPatchClass> held = settings_.gTerrainPatchActual;
    held->SetImageAccordingToImageSource(
        TerrainPatchClass::kImageClipboard, QString(), popupOpacity_->currentIndex(), picture, images);
    if (list_->CellTag(row, 0) == TreesListBox::kLibraryRow)
        MarkChangedLibrary(row, true);
    else
        MarkChangedPatchInLibrary();
    TransferActualPatchDataToControls();
    ForceListBoxToRedrawListIndexRow();
}

// ---- contextual menus

bool WindowTrees::MouseDownConstructCMM(QMenu& menu)
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const bool text = data && data->hasText();
    const bool picture = data && data->hasImage();
    const int area = thisContextualMenuArea;
    // the area belongs to this menu alone: a menu closed without a choice leaves none behind
    thisContextualMenuArea = -1;
    auto add = [&menu](const QString& caption) {
        if (!caption.isEmpty())
            menu.addAction(caption);
    };
    switch (area) {
    case 0: {
        const int row = list_->ListIndex();
        if (row >= 0 && row < list_->RowCount()) {
            add(MenuCaption(QStringLiteral("EditCopy")));
            if (text)
                add(MenuCaption(QStringLiteral("EditPaste")));
            menu.addSeparator();
        }
        add(MenuCaption(QStringLiteral("VisibilityWindowTerrainAllCollapse")).left(13) + QStringLiteral("libraries"));
        add(QStringLiteral("Load/") + MenuCaption(QStringLiteral("VisibilityWindowTerrainAllExpand")).left(11)
            + QStringLiteral("libraries"));
        add(MenuCaption(QStringLiteral("VisibilityWindowTerrainExpandInvert")));
        menu.addSeparator();
        add(MenuCaption(QStringLiteral("VisibilityWindowTerrainIncreaseSize")));
        add(MenuCaption(QStringLiteral("VisibilityWindowTerrainDecreaseSize")));
        break;
    }
    case 1:
        add(QStringLiteral("Copy image"));
        if (picture)
            add(QStringLiteral("Paste image"));
        break;
    case 2:
        add(MenuCaption(QStringLiteral("EditCopy")));
        if (text)
            add(MenuCaption(QStringLiteral("EditPaste")));
        break;
    default:
        break;
    }
    return true;
}

bool WindowTrees::ContextualMenuAction(const QString& caption)
{
    const int area = thisContextualMenuArea;
    const QString copy = MenuCaption(QStringLiteral("EditCopy"));
    const QString paste = MenuCaption(QStringLiteral("EditPaste"));
    if (caption == MenuCaption(QStringLiteral("VisibilityWindowTerrainAllCollapse")).left(13) + QStringLiteral("libraries")) {
        ExpandAll(false, false, false);
    } else if (caption
        == QStringLiteral("Load/") + MenuCaption(QStringLiteral("VisibilityWindowTerrainAllExpand")).left(11)
            + QStringLiteral("libraries")) {
        ExpandAll(true, false, false);
    } else if (!caption.isEmpty() && caption == MenuCaption(QStringLiteral("VisibilityWindowTerrainExpandInvert"))) {
        ExpandAll(false, true, false);
    } else if (!caption.isEmpty() && caption == MenuCaption(QStringLiteral("VisibilityWindowTerrainIncreaseSize"))) {
        ++settings_.gCoordsWindows[kWindowNumber].FontSize;
        AdjustFontSizeToGlobalProperties();
    } else if (!caption.isEmpty() && caption == MenuCaption(QStringLiteral("VisibilityWindowTerrainDecreaseSize"))) {
        --settings_.gCoordsWindows[kWindowNumber].FontSize;
        AdjustFontSizeToGlobalProperties();
    } else if (caption == u"Copy image" || (!copy.isEmpty() && caption == copy)) {
        EditCopyAction(caption == copy, area);
    } else if (caption == u"Paste image" || (!paste.isEmpty() && caption == paste)) {
        EditPasteAction(area);
    }
    thisContextualMenuArea = -1;
    return true;
}
