/*
 * Runs the shell of the window: building it, keeping its place and size, folding its panels,
 * closing it and passing menu and wheel input on. The constructor takes the controls through
 * creation, connection and Event_Open, which puts the starting state into them and lists the
 * entries. Place and size live in the window's entry of gCoordsWindows, which InitMe reads and
 * TransferWindowSizeToGlobalProperties writes back. The two triangles and the window's width
 * follow each other, and thisWeAreResizingMoving keeps that from going round in circles. Closing
 * goes through closeEvent, where Event_CancelClose decides whether the window is only hidden or
 * really closed.
 */
#include "windows/trees/windowtrees.h"

#include "model/appsettings.h"
#include "model/terrainpatchclass.h"
#include "model/treepatchimages.h"
#include "platform/userdialogs.h"
#include "windows/common/listboxediting.h"
#include "windows/trees/patchcanvas.h"
#include "windows/trees/treelistediting.h"
#include "windows/trees/treeslistbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Held without ownership and read when Instance builds the window, which copies the pointer.
// SetTable therefore has to come before the first Instance call; a later one does not reach a
// window already built.
const TerrainElementListClass* gTreesElementTable = nullptr;

// Widths at which the panels end: the list alone takes 195, list and editor together 500, and all
// three panels kMaximumWidth. They match the fixed positions given in CreateControls, so both
// places have to change together.
constexpr int kPatchEditorLeft = 202;
constexpr int kEditorAndListWidth = 500;
constexpr int kListAloneWidth = 195;

// Takes the size hint because the bar's real height is not settled until the window has been laid
// out. Without a menu bar the answer is 0, so callers need no check of their own.
int MenuBarHeightOf(const QMainWindow& window)
{
    return window.menuWidget() ? window.menuWidget()->sizeHint().height() : 0;
}

} // namespace

void WindowTrees::SetTable(const TerrainElementListClass* table)
{
    gTreesElementTable = table;
}

WindowTrees& WindowTrees::Instance()
{
    return Built([] { return new WindowTrees(NewSettings(), gTreesElementTable, Services()); }, Closing::Hides);
}

WindowTrees::WindowTrees(
    AppSettings& settings, const TerrainElementListClass* table, TreesServices services, QWidget* parent)
    : FloatingWindow(parent)
    , settings_(settings)
    , table_(table)
    , services_(std::move(services))
{
    setObjectName(QStringLiteral("WindowTrees"));
    setWindowTitle(QStringLiteral("Trees"));
    // The menu bar has to be in place before CreateControls, which adds its height to the window's
    // smallest and largest size.
    if (services_.installMenuBar)
        services_.installMenuBar(this);
    CreateControls();
    ConnectControls();
    if (services_.bindMenuItem) {
        services_.bindMenuItem(this, QStringLiteral("MenuFileClose"), [this] { return _MenuFileClose_Action(); });
        services_.bindMenuItem(this, QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
        services_.bindMenuItem(this, QStringLiteral("EditPaste"), [this] { return _EditPaste_Action(); });
    }
    if (services_.setEnableRules)
        services_.setEnableRules(this, [this](const std::function<void(const QString&, bool)>& enable) {
            Event_EnableMenuItems(enable);
        });
    // Comes last, since it fills and switches controls that the steps above have made.
    Event_Open();
}

WindowTrees::~WindowTrees()
{
    // the list goes after the editing, which its rows' handlers reach
    if (list_) {
        // Members such as editing_ are destroyed before the QWidget base deletes its child
        // widgets, the list among them. Emptying the handlers here keeps the dying list from
        // calling into editing that is already gone.
        TreeListRows& rows = list_->Rows();
        rows.expandRow = nullptr;
        rows.collapseRow = nullptr;
        rows.selectionChanged = nullptr;
    }
}

// Brings the stored size into the permitted range before applying it: a stored height of 900
// becomes 720, and a menu bar 22 high makes the window 742. The stored height never includes the
// bar, so it stays right if the bar's height changes.
void WindowTrees::InitMe()
{
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    ApplyPlace(*this,
        QRect(entry.Left, entry.Top, std::clamp(entry.Width, 120, kMaximumWidth),
            std::clamp(entry.Height, 380, 720) + MenuBarHeightOf(*this)));
}

void WindowTrees::ShowMeNow()
{
    InitMe();
    show();
    raise();
    activateWindow();
}

void WindowTrees::TransferWindowSizeToGlobalProperties()
{
    // the entry keeps the height below the menu bar
    KeepPlace(settings_, kWindowNumber, *this,
        QRect(geometry().topLeft(), QSize(width(), height() - MenuBarHeightOf(*this))));
}

void WindowTrees::Event_Open()
{
    InitMe();
    thisChanged = false;
    thisEnableDragReorder = false;
    // the window's own values, also when it is made after start-up
    thisWeAreResizingMoving = true;
    triangle1_->setChecked(width() < kPatchEditorLeft);
    triangle2_->setChecked(width() < kMaximumWidth);
    thisWeAreResizingMoving = false;
    CheckboxDragReorderAction(thisEnableDragReorder);
    thisTreeMode = -1;
    thisSelectedTerrain = -1;
    thisContextualMenuArea = -1;
    FillPopups();
    EnableOpacityMenu(false);
    list_->Rows().Clear();
    AdjustFontSizeToGlobalProperties();
    MarkLibrariesPresent(false);
    ListRootLevelEntries();
    if (settings_.gTerrainPatchActual) {
        list_->SetListIndex(0);
    } else {
        // The opacity list holds 0 to 100 in order, so the percentage is also the index.
        // FillPopups must have run before this.
        popupOpacity_->setCurrentIndex(settings_.gDefaultOpacity);
        canvas_->resize(0, 0);
    }
    myProgramLaunchedEditFieldChange = false;
    popupDepth_->setVisible(settings_.gAllowNewFeatures2012);
    popupResolution_->setVisible(settings_.gAllowNewFeatures2012);
}

// Walks the root-level chain through successor. It only ever switches the libraries' mark on, so
// Event_Open clears the mark first.
void WindowTrees::ListRootLevelEntries()
{
    editing_->ListRootLevelEntries();
    for (TerrainPatchClass* entry = settings_.gTerrainPatches.get(); entry; entry = entry->successor.get())
        if (entry->ImageSource == TerrainPatchClass::kImageLibraryRoot)
            MarkLibrariesPresent(true);
}

void WindowTrees::Event_Resized()
{
    // All heights are taken below the menu bar. At 380 the list gets 380 - 26 - 35 + 1 = 320, the
    // strip moves to 346 and the separator becomes 351 high, the same values as in CreateControls.
    const int height = this->height() - MenuBarHeightOf(*this);
    const int borderHeight = canvasBorder_->height();
    list_->resize(list_->width(), height - list_->y() - borderHeight + 1);
    canvasBorder_->move(canvasBorder_->x(), height - borderHeight + 1);
    separator_->resize(separator_->width(), height - 29);
    // the task buttons and the switch lie in the strip and follow it
    thisWeAreResizingMoving = true;
    // A checked triangle means its panel is folded away. At a width of 195 both are checked, at
    // 500 only the second, at 700 neither.
    triangle2_->setChecked(width() < kMaximumWidth);
    triangle1_->setChecked(width() < kEditorAndListWidth);
    thisWeAreResizingMoving = false;
}

void WindowTrees::DisclosureTriangle1_Action()
{
    if (settings_.gWeAreLoadingOnStart || thisWeAreResizingMoving)
        return;
    // Both widths set below leave the right panel out of view, so its triangle has to show it as
    // folded.
    triangle2_->setChecked(true);
    resize(triangle1_->isChecked() ? kListAloneWidth : kEditorAndListWidth, height());
    TransferWindowSizeToGlobalProperties();
}

void WindowTrees::DisclosureTriangle2_Action()
{
    if (settings_.gWeAreLoadingOnStart || thisWeAreResizingMoving)
        return;
    resize(triangle2_->isChecked() ? kEditorAndListWidth : kMaximumWidth, height());
    TransferWindowSizeToGlobalProperties();
}

// Answers true both when the user declines and when an ordinary close has merely hidden the
// window. Only a quit that goes on gets false and reaches Event_Close.
bool WindowTrees::Event_CancelClose(bool appQuitting)
{
    TransferWindowSizeToGlobalProperties();
    if (thisChanged
        && !Dialogs().AskUserUnsavedChanges(QStringLiteral(
            "Unsaved changes to libraries present. If you close the window, all changes will be lost. Continue?"))) {
        // InitMe, run by this call, reads the place stored at the top of this method, so the
        // window comes back where it was.
        ShowMeNow();
        return true;
    }
    // A close by the user only hides the window: the libraries and their marks stay in memory, so that the
    // changes are still offered for saving and asked about at quitting. The marks go when the quit goes on.
    hide();
    return !appQuitting;
}

void WindowTrees::Event_Close()
{
    TransferWindowSizeToGlobalProperties();
    MarkChangedLibrary(-99, false);
    hide();
}

void WindowTrees::closeEvent(QCloseEvent* event)
{
    if (Event_CancelClose(settings_.gAppIsQuitting)) {
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
}

void WindowTrees::Event_Activate()
{
    if (services_.plainEditCaptions)
        services_.plainEditCaptions();
}

void WindowTrees::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Qt sends this event on losing the front as well as on gaining it, hence the second
    // condition.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void WindowTrees::Event_EnableMenuItems(const std::function<void(const QString&, bool)>& enable)
{
    const TerrainPatchClass* actual = settings_.gTerrainPatchActual.get();
    enable(QStringLiteral("EditCopy"), actual && actual->HasPicture());
    // Without the image services there is no clipboard picture to ask for, and Paste stays
    // disabled.
    const bool picture = services_.images && !services_.images->ClipboardPicture().isNull();
    enable(QStringLiteral("EditPaste"), actual && picture);
}

bool WindowTrees::_MenuFileClose_Action()
{
    // Goes through closeEvent, so unsaved changes are asked about here too.
    close();
    return false;
}

bool WindowTrees::_EditCopy_Action()
{
    QWidget* focus = QApplication::focusWidget();
    // Copying counts as a text copy while the focus is in the comment field, the list or a child
    // of the list, such as a cell being edited. No focus at all counts as a picture copy.
    EditCopyAction(focus == comment_ || (focus && (focus == list_ || list_->isAncestorOf(focus))), thisContextualMenuArea);
    return false;
}

bool WindowTrees::_EditPaste_Action()
{
    EditPasteAction(thisContextualMenuArea);
    return false;
}

bool WindowTrees::Event_MouseWheel(int, int vertical)
{
    const int target = WheelTargetRow(list_->ListIndex(), list_->RowCount(), vertical);
    // A negative target means there is no row to go to. The beep is the whole answer, and the
    // wheel still counts as handled.
    if (target < 0) {
        Beep();
        return true;
    }
    list_->SetListIndex(target);
    list_->ScrollToRow(target);
    return true;
}

void WindowTrees::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // One wheel notch is 120. Turning away from the user gives a positive delta and moves up: 240
    // becomes -2 and -360 becomes 3. Smaller deltas from fine wheels, such as 40, still move one
    // row.
    const int step = delta > 0 ? -std::max(1, delta / 120) : std::max(1, -delta / 120);
    Event_MouseWheel(0, step);
    event->accept();
}

void WindowTrees::EnableOpacityMenu(bool enabled)
{
    textOpacity_->setEnabled(enabled);
    popupOpacity_->setEnabled(enabled);
}

void WindowTrees::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Event_Resized();
}

void WindowTrees::Beep()
{
    ++beeps_;
    QApplication::beep();
}

void WindowTrees::NotifyThisRowIsProtected()
{
    Beep();
}

QString WindowTrees::MenuCaption(const QString& item) const
{
    return services_.menuCaption ? services_.menuCaption(item) : QString();
}
