/*
 * Wires the window's controls to their handlers and carries out list, clipboard and context menu
 * actions. ConnectControls builds TreeListEditing with hooks back into the window; most list
 * methods here pass straight on to it, and it calls the window through those hooks. It has to run
 * before the list is used, since editing_ is null until then. Clipboard and menu actions share
 * thisContextualMenuArea, where 0 is the list, 1 the canvas, 2 the comment and -1 none. A menu
 * choice is recognised by its caption, so building and handling a menu must form the same texts.
 */
#include "windows/trees/windowtrees.h"

#include "model/appsettings.h"
#include "model/terrainpatchclass.h"
#include "model/treepatchimages.h"
#include "resources/pictures.h"
#include "windows/common/cursorsandclicks.h"
#include "windows/tools/windowtools.h"
#include "windows/trees/patchcanvas.h"
#include "platform/userdialogs.h"
#include "windows/trees/treelistediting.h"
#include "windows/trees/treeslistbox.h"
#include "windows/trees/treeslogic.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>

void WindowTrees::ConnectControls()
{
    // The hooks capture this. That holds because the window owns editing_, so the callbacks do not
    // outlive it.
    TreeListHooks hooks;
    hooks.readLibrary = [this](int row, const std::shared_ptr<TerrainPatchClass>& root, bool askForFile) {
        LibraryAddExternalAtListIndex(row, root, askForFile);
    };
    hooks.transferToControls = [this] { TransferActualPatchDataToControls(); };
    hooks.switchControls = [this](int row) { SwitchControlsForRow(row); };
    hooks.adjustPaletteMenu = [this] { AdjustToolPaletteMenu(); };
    hooks.beep = [this] { Beep(); };
    hooks.tell = [](const QString& message) { TellUser(message); };
    hooks.askUnsavedChanges = [](const QString& question) { return Dialogs().AskUserUnsavedChanges(question); };
    // Without an image service the question counts as answered with no.
    hooks.askUser = [this](const QString& question) { return services_.images && services_.images->AskUser(question); };
    hooks.saveTreeImage = [this](const QImage& picture) { return SaveTreeImage(picture); };
    hooks.windowChanged = [this](bool changed) { MarkChanged(changed); };
    hooks.enableSaveLibraryAs = [this] { libraryButtons_[5]->setEnabled(true); };
    hooks.enableRowTasks = [this](bool enabled) {
        tasks_[1]->setEnabled(enabled);
        tasks_[2]->setEnabled(enabled);
    };
    // New patches take depth and cell size from the popups, by the same rule as a new library:
    // index 1 gives 24 and 16, otherwise 16 and 10.
    hooks.newPatchDepth = [this] { return popupDepth_->currentIndex() == 1 ? 24 : 16; };
    hooks.newPatchElementSize = [this] { return popupResolution_->currentIndex() == 1 ? 16 : 10; };
    // hooks is moved from here and must be complete by this line; a hook assigned later would not
    // reach the editing object.
    editing_ = std::make_unique<TreeListEditing>(settings_, list_->Rows(), std::move(hooks));
    list_->nameTyped = [this](int row) { CellTextChange(row, 1); };
    list_->doubleClicked = [this] { editing_->DoubleClick(); };
    list_->dragReordered = [this](int from, int to) { DragReorderRowAction(from, to); };
    // The area is set on a contextual press alone, so an ordinary click in the list leaves it
    // unchanged.
    list_->pressed = [this](int, bool contextual) {
        if (contextual)
            thisContextualMenuArea = 0;
        return false;
    };
    list_->entered = [this] { ShowHint(true); };
    list_->left = [this] { ShowHint(false); };
    list_->constructMenu = [this](QMenu& menu) { MouseDownConstructCMM(menu); };
    list_->menuChosen = [this](const QString& caption) { ContextualMenuAction(caption); };
    // The filter lets eventFilter take the wheel events before the list scrolls.
    list_->viewport()->installEventFilter(this);

    frame_->entered = [this] {
        ShowHint(true);
        // The mode is read on each entry, so the cursor matches the tool chosen in the meantime.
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
    // The cast gives a null image when the data has none, and DropObjectActionPictureToCanvas
    // ignores that.
    auto dropped = [this](const QMimeData* data) {
        DropObjectActionPictureToCanvas(qvariant_cast<QImage>(data->imageData()));
    };
    frame_->dropped = dropped;
    canvas_->dropped = dropped;
    // Frame and canvas share the menu handlers. The cast gives both pointers one type, which the
    // list in braces needs.
    for (PatchFrame* area : { frame_, static_cast<PatchFrame*>(canvas_) }) {
        area->constructMenu = [this](QMenu& menu) { MouseDownConstructCMM(menu); };
        area->menuChosen = [this](const QString& caption) { ContextualMenuAction(caption); };
    }
    canvas_->entered = [this] { ShowHint(true); };
    canvas_->pressedAt = [this](int x, int y, bool contextual) { return CanvasData_MouseDown(x, y, contextual); };
    canvas_->dragged = [this](int x, int y) { CanvasData_MouseDrag(x, y); };
    // The marks are drawn from the current entry at each paint, so a changed patch needs a repaint
    // and no copying.
    canvas_->paint = [this](QPainter& painter) {
        PaintPatchMarks(painter, settings_.gTerrainPatchActual.get(), thisSelectedTerrain, settings_);
    };

    // index is captured by value, as each button needs its own number after the loop has ended.
    for (int index = 0; index < 4; ++index)
        connect(tools_[index], &QToolButton::clicked, this, [this, index] { BevelButtonTool_Action(index); });
    for (int index = 0; index < 7; ++index)
        connect(libraryButtons_[index], &QToolButton::clicked, this, [this, index] { ThisLibraryButtonAction(index); });
    for (int index = 0; index < 3; ++index)
        connect(tasks_[index], &QToolButton::clicked, this, [this, index] { ThisBevelButtonAction(index); });
    connect(triangle1_, &QToolButton::toggled, this, [this](bool on) {
        triangle1_->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        DisclosureTriangle1_Action();
    });
    connect(triangle2_, &QToolButton::toggled, this, [this](bool on) {
        triangle2_->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        DisclosureTriangle2_Action();
    });
    // currentIndexChanged is raised by changes from the program too, not just by the user. The
    // handlers up to the picture popup therefore compare with the stored value before they mark
    // anything.
    connect(popupWidth_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuWidth_Change(); });
    connect(popupHeight_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuHeight_Change(); });
    connect(popupOpacity_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuOpacity_Change(); });
    connect(popupImage_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuImage_Change(); });
    connect(popupDepth_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuColorDepth_Change(); });
    connect(popupResolution_, &QComboBox::currentIndexChanged, this, [this] { PopupMenuResolution_Change(); });
    // These signals also come from the program, and myProgramLaunchedEditFieldChange tells the
    // handlers to ignore them. The colour button's clicked signal comes from presses.
    connect(comment_, &QPlainTextEdit::textChanged, this, [this] { EditFieldLibraryComment_TextChange(); });
    connect(writeProtected_, &QCheckBox::toggled, this, [this] { CheckBoxWriteProtected_Action(); });
    connect(autoload_, &QCheckBox::toggled, this, [this] { CheckBoxAutoloadStart_Action(); });
    connect(colorButton_, &QToolButton::clicked, this, [this] { BevelButtonChangeColor_Action(); });
    // This policy replaces the text field's built-in menu with the signal below, so the field gets
    // the window's own entries.
    comment_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(comment_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        MouseDownConstructCMM(menu);
        // When the press set no area the menu has no entries, and none is opened.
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
    // The window's wheelEvent handles the wheel over the list; returning true keeps the list from
    // handling it as well.
    if (watched == list_->viewport() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    // The press is turned into a switch: the present state is inverted and passed on.
    if (watched == dragReorder_ && event->type() == QEvent::MouseButtonPress) {
        CheckboxDragReorderAction(!thisEnableDragReorder);
        return true;
    }
    // Enter counts for the field and its viewport, but Leave for the field alone, so leaving the
    // viewport for the field's border does not hide the hint. A contextual press records area 2.
    // None of these events is consumed, so the field still works as usual.
    if (watched == comment_ || watched == comment_->viewport()) {
        if (event->type() == QEvent::Enter)
            ShowHint(comment_->isEnabled());
        else if (event->type() == QEvent::Leave && watched == comment_)
            ShowHint(false);
        else if (event->type() == QEvent::MouseButtonPress && gmIsContextualClick(*static_cast<QMouseEvent*>(event)))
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
    return editing_->GetElementWithLibraryRoot(row);
}

int WindowTrees::GetLibraryIndexOfSubelement(int row) const
{
    return editing_->GetLibraryIndexOfSubelement(row);
}

std::shared_ptr<TerrainPatchClass> WindowTrees::EntryOfRow(int row) const
{
    return editing_->EntryOfRow(row);
}

void WindowTrees::CellClickAction(int row, int)
{
    editing_->CellClickAction(row);
}

// The column is ignored, so the 1 that callers pass has no effect.
void WindowTrees::CellTextChange(int row, int)
{
    editing_->CellTextChange(row);
}

void WindowTrees::ThisBevelButtonAction(int task)
{
    editing_->ThisBevelButtonAction(task);
}

void WindowTrees::DragReorderRowAction(int from, int to)
{
    editing_->DragReorderRowAction(from, to);
}

void WindowTrees::EntryAddBelowToChain(int row, const std::shared_ptr<TerrainPatchClass>& patch, bool atTop)
{
    editing_->EntryAddBelowToChain(row, patch, atTop);
}

std::shared_ptr<TerrainPatchClass> WindowTrees::EntryRemoveFromChain(int row)
{
    return editing_->EntryRemoveFromChain(row);
}

void WindowTrees::SecondColumnEditable(bool editable)
{
    editing_->SecondColumnEditable(editable);
}

void WindowTrees::AdjustToolPaletteMenu()
{
    // the palette is made for it when it is missing, so that its menu never lags the list
    WindowTools::Instance().AdjustTreePatchBevelButtonMenu();
}

// Returns the absolute path of the written file. An empty string stands for a missing service, no
// chosen path or a failed write alike; the write is tried only when there is a path.
QString WindowTrees::SaveTreeImage(const QImage& picture)
{
    if (!services_.images)
        return {};
    const QString what = QStringLiteral("tree image");
    const QString path = services_.images->ChooseTargaSaveFile(what);
    if (path.isEmpty() || !services_.images->WriteTarga(path, picture, what))
        return {};
    return QFileInfo(path).absoluteFilePath();
}

// The controls by the kind of the selected row, after its entry became current.
void WindowTrees::SwitchControlsForRow(int row)
{
    if (row < 0 || row >= list_->RowCount())
        return;
    // Setting the default may raise the opacity handler, which returns because the entry has no
    // ImageLocal to store it in.
    if (settings_.gTerrainPatchActual && !settings_.gTerrainPatchActual->ImageLocal)
        popupOpacity_->setCurrentIndex(settings_.gDefaultOpacity);
    const TerrainPatchClass* actual = settings_.gTerrainPatchActual.get();
    const bool library = list_->CellTag(row, 0) == TreesListBox::kLibraryRow;
    if (library) {
        libraryButtons_[2]->setEnabled(true);
        // The same conditions as in TransferActualPatchDataToControls; a change to one has to be
        // made in the other, or button 4 would depend on which ran last.
        libraryButtons_[4]->setEnabled(actual && actual->LibraryPatchQueue && list_->CellTag(row, 3) == 1
            && !actual->LibraryAbsolutePath.isEmpty());
        libraryButtons_[5]->setEnabled(actual && actual->LibraryPatchQueue);
    } else {
        libraryButtons_[2]->setEnabled(false);
        libraryButtons_[4]->setEnabled(false);
        libraryButtons_[5]->setEnabled(false);
    }
    // A library has no size, opacity or picture source to choose, so these popups serve the other
    // rows.
    for (QWidget* popup : { popupWidth_, popupHeight_, popupOpacity_, popupImage_ })
        popup->setEnabled(!library);
    // This only switches the opacity off for an entry without a picture; switching it on is left
    // to TransferActualPatchDataToControls.
    if (!library && !(actual && actual->HasPicture()))
        EnableOpacityMenu(false);
    // The drawing tools and their captions make no sense for a library and are hidden. The casts
    // give the list in braces a single type.
    for (QWidget* shown : { static_cast<QWidget*>(tools_[0]), static_cast<QWidget*>(tools_[1]),
             static_cast<QWidget*>(tools_[2]), static_cast<QWidget*>(tools_[3]), static_cast<QWidget*>(textSelected_),
             static_cast<QWidget*>(staticTextTerrain_), static_cast<QWidget*>(textHot_),
             static_cast<QWidget*>(textPoint_) })
        shown->setVisible(!library);
    // Protection locks the comment, while the tick box below stays usable, as it is the way to
    // lift the protection.
    comment_->setEnabled(library && actual && !actual->LibraryProtected);
    writeProtected_->setEnabled(library);
    autoload_->setEnabled(library);
    tasks_[1]->setEnabled(true);
    tasks_[2]->setEnabled(true);
}

void WindowTrees::ExpandRowAction(int row, bool allowDialogs)
{
    editing_->ExpandRowAction(row, allowDialogs);
}

void WindowTrees::CollapseRowAction(int row)
{
    editing_->CollapseRowAction(row);
}

// The window uses three combinations: true, false, false expands all libraries, false, false,
// false collapses them, and false, true, false inverts each state.
void WindowTrees::ExpandAll(bool state, bool invert, bool restore)
{
    editing_->ExpandAll(state, invert, restore);
}

void WindowTrees::AdjustFontSizeToGlobalProperties()
{
    // the list's text never shrinks below 1 pixel
    list_->SetTextSize(settings_.gCoordsWindows[kWindowNumber].FontSize);
}

void WindowTrees::CheckboxDragReorderAction(bool enabled)
{
    // CheckBoxWriteProtected_Action reads this flag, so the names stay locked if a protection is
    // lifted during reordering.
    thisEnableDragReorder = enabled;
    dragReorder_->setPixmap(QPixmap::fromImage(
        enabled ? Pictures::greybuttonSmallDragReorderON() : Pictures::greybuttonSmallDragReorderOFF()));
    // Typing into a name and dragging its row exclude each other, so the names follow the opposite
    // of the flag.
    SecondColumnEditable(!enabled);
}

// Copies text or the current picture. An area of 0 or 2 fixes the source; with another area and
// textCopy set, the focus decides between list and comment. If neither has it, the picture is
// copied instead.
void WindowTrees::EditCopyAction(bool textCopy, int area)
{
    QClipboard* clipboard = QApplication::clipboard();
    if (textCopy || area == 0 || area == 2) {
        if ((list_->hasFocus() || area == 0) && area != 2) {
            // Text selected in the open editor comes before the row's whole name. With no editor
            // and no valid row the clipboard keeps what it had.
            const QLineEdit* editor = list_->CellEditor();
            const int row = list_->ListIndex();
            if (editor && editor->hasSelectedText())
                clipboard->setText(editor->selectedText());
            else if (row >= 0 && row < list_->RowCount())
                clipboard->setText(list_->Name(row));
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
    const QImage copy = DrawnCopyAtDepth(actual->ImageLocal->ImageCutOut, settings_.gInternalColorDepthClipouts);
    // A null copy means the conversion gave nothing, and the picture is then offered at its own
    // depth.
    clipboard->setImage(copy.isNull() ? actual->ImageLocal->ImageCutOut : copy);
}

// Text goes to the comment or to a name, a picture to the current entry. Text is tried first: a
// clipboard holding both is treated as text, and the picture is not used.
void WindowTrees::EditPasteAction(int area)
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasText()) {
        const QString text = data->text();
        if ((comment_->hasFocus() || area == 2) && area != 0 && area != 1) {
            // insertPlainText would also change a disabled field, so the test is made here and the
            // user is told.
            if (comment_->isEnabled())
                comment_->insertPlainText(text);
            else
                NotifyThisRowIsProtected();
            return;
        }
        QWidget* focus = QApplication::focusWidget();
        // The focus may sit in a child such as the name editor, so being inside the list counts as
        // well.
        const bool listActive = focus && (focus == list_ || list_->isAncestorOf(focus));
        if (area == 1 || area == 2 || (!listActive && area != 0))
            return;
        const int row = list_->ListIndex();
        QLineEdit* editor = list_->CellEditor();
        // Part of a name is replaced when it is selected and the row may be edited. Otherwise the
        // whole text goes to PasteName.
        if (editor && editor->hasSelectedText() && list_->NameEditable(row)) {
            editor->insert(text);
            // as typing renames, so does pasting
            list_->SetName(row, editor->text());
            CellTextChange(row, 1);
            return;
        }
        editing_->PasteName(text);
        return;
    }
    // A picture is not accepted for the list or the comment, whose menus offer text alone.
    if (!data || !data->hasImage() || area == 0 || area == 2)
        return;
    const int row = list_->ListIndex();
    if (!settings_.gTerrainPatchActual || row < 0)
        return;
    if (list_->CellTag(row, 2) == 1) {
        NotifyThisRowIsProtected();
        return;
    }
    // The picture is taken out before the calls below, as the clipboard's data may not stay valid
    // once events are handled.
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    NoTreePatchImages none(settings_);
    TreePatchImageServices& images = services_.images ? *services_.images : none;
    const std::shared_ptr<TerrainPatchClass> held = settings_.gTerrainPatchActual;
    // A member or library row sets the entry's ImageSource to its own kind before the picture is
    // handed over; in other rows it stays as it was.
    if (list_->CellTag(row, 0) == TreesListBox::kMemberRow)
        held->ImageSource = TerrainPatchClass::kImageLibraryMember;
    else if (list_->CellTag(row, 0) == TreesListBox::kLibraryRow)
        held->ImageSource = TerrainPatchClass::kImageLibraryRoot;
    held->SetImageAccordingToImageSource(
        TerrainPatchClass::kImageClipboard, QString(), popupOpacity_->currentIndex(), picture, images);
    if (list_->CellTag(row, 0) == TreesListBox::kLibraryRow) {
        // A library's picture is its own, so its row is marked directly, and the row is redrawn
        // after the controls are up to date.
        MarkChangedLibrary(row, true);
        TransferActualPatchDataToControls();
        ForceListBoxToRedrawListIndexRow();
        return;
    }
    MarkChangedPatchInLibrary();
    TransferActualPatchDataToControls();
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
    // A caption that is not available gives an empty text, and skipping it avoids a blank entry.
    auto add = [&menu](const QString& caption) {
        if (!caption.isEmpty())
            menu.addAction(caption);
    };
    switch (area) {
    case 0: {
        const int row = list_->ListIndex();
        // Copy and paste need a row to act on; the entries for all libraries are offered without
        // one.
        if (row >= 0 && row < list_->RowCount()) {
            add(MenuCaption(QStringLiteral("EditCopy")));
            if (text)
                add(MenuCaption(QStringLiteral("EditPaste")));
            menu.addSeparator();
        }
        // The first 13 characters of the terrain window's caption are joined with a new ending.
        // ContextualMenuAction builds the same text to recognise the choice, so the 13, and the 11
        // below, must match in both places.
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
        // Copying is offered in any case and does nothing without a picture, while pasting appears
        // when the clipboard holds one.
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
    // This text and the next have fixed parts and cannot be empty. The plain captions below are
    // tested for emptiness first, or an empty choice would match a missing caption.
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
        int& size = settings_.gCoordsWindows[kWindowNumber].FontSize;
        // The size stops at 1: 9 becomes 8, but 1 stays 1.
        size = std::max(1, size - 1);
        AdjustFontSizeToGlobalProperties();
    } else if (caption == u"Copy image" || (!copy.isEmpty() && caption == copy)) {
        // The comparison tells the two copy entries apart: the plain copy caption asks for text,
        // "Copy image" for the picture.
        EditCopyAction(caption == copy, area);
    } else if (caption == u"Paste image" || (!paste.isEmpty() && caption == paste)) {
        EditPasteAction(area);
    }
    thisContextualMenuArea = -1;
    return true;
}
