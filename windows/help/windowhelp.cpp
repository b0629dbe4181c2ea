/*
 * Builds the help window, restores and stores its place, and opens it at a given topic. The
 * constructor creates the controls, lets the application install its services and then runs
 * Event_Open, so a new window is complete before it is shown. Entry 9 of the window layout is read
 * by InitMe and written on closing and by the text size buttons. Other windows come in through
 * OpenHelpAt, which shows the window, makes sure the wanted row exists and selects it.
 */
#include "windows/help/windowhelp.h"

#include "model/appsettings.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/help/helptopiclist.h"
#include "windows/help/helptopics.h"

#include <QCloseEvent>
#include <QPointer>

#include <algorithm>

namespace {

std::function<void(WindowHelp&)> gServicesInstaller;

constexpr QSize kDesignSize(728, 415);
constexpr QSize kMinimumSize(550, 350);
constexpr QSize kMaximumSize(800, 600);

} // namespace

// Set this before the first Instance(): the constructor is where the installer runs, so a window
// built earlier goes without its services. An empty function is allowed and skipped.
void WindowHelp::SetServicesInstaller(std::function<void(WindowHelp&)> installer)
{
    gServicesInstaller = std::move(installer);
}

WindowHelp& WindowHelp::Instance()
{
    return Built([] { return new WindowHelp(NewSettings()); });
}

WindowHelp::WindowHelp(AppSettings& settings, QWidget* parent)
    : FloatingWindow(parent)
    , settings_(settings)
{
    setObjectName(QStringLiteral("WindowHelp"));
    Layout();
    CreateControls();
    // Runs before the size limits are set, because they add the height of the menu bar that the
    // installer provides.
    if (gServicesInstaller)
        gServicesInstaller(*this);
    // the content keeps its own limits; the window's follow from them and the menu bar
    setMinimumSize(kMinimumSize + QSize(0, MenuBarHeight()));
    // With a menu bar 22 high the window may be 372 to 622 tall, while the content stays within
    // 350 to 600.
    setMaximumSize(kMaximumSize + QSize(0, MenuBarHeight()));
    Event_Open();
}

WindowHelp::~WindowHelp() = default;

void WindowHelp::Layout()
{
    setWindowTitle(QStringLiteral("Help"));
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("HelpContent"));
    content_->setMinimumSize(kMinimumSize);
    content_->setMaximumSize(kMaximumSize);
    // Resizes of the content, not of the window, drive the layout; eventFilter passes them to
    // Event_Resized.
    content_->installEventFilter(this);
    setCentralWidget(content_);
    resize(kDesignSize);
}

// Tests isHidden rather than isVisible, since the constructor asks before the window is shown and
// a bar in an unshown window is not visible yet.
int WindowHelp::MenuBarHeight() const
{
    QWidget* bar = menuWidget();
    if (!bar || bar->isHidden())
        return 0;
    const int width = std::max(this->width(), kMinimumSize.width());
    return bar->hasHeightForWidth() ? bar->heightForWidth(width) : bar->sizeHint().height();
}

QSize WindowHelp::ContentSize() const
{
    return content_->size();
}

// ---- placement

void WindowHelp::InitMe()
{
    thisWeAreResizingMoving = true;
    // Entry 9 keeps the content area's size; the window is as much taller as its menu bar is high.
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    // A stored size outside the limits is clamped side by side: 900x200 becomes 800x350.
    const QSize contentSize = QSize(entry.Width, entry.Height).expandedTo(kMinimumSize).boundedTo(kMaximumSize);
    content_->resize(contentSize);
    setWindowTitle(QStringLiteral("Help on ") + settings_.gAppName);
    SetToFontSize(entry.FontSize);
    SetToFontName(entry.FontName);
    ApplyPlace(*this, QRect(entry.Left, entry.Top, contentSize.width(), contentSize.height() + MenuBarHeight()),
        LateReport::Ignored);
}

void WindowHelp::ShowMeNow()
{
    InitMe();
    ShowInFront();
}

void WindowHelp::ShowInFront()
{
    show();
    raise();
    activateWindow();
}

void WindowHelp::TransferWindowSizeToGlobalProperties()
{
    // Pairs the window's position with the content's size, as InitMe expects. Storing the window's
    // own height would add the menu bar again at the next opening.
    KeepPlace(settings_, kWindowNumber, *this, QRect(geometry().topLeft(), content_->size()));
}

// ---- window events

void WindowHelp::Event_Open()
{
    // The order matters: the layout needs the restored size and fonts, and InitHelpTexts gives a
    // topic box its final caption before the list, whose rows find topics by caption, is filled.
    InitMe();
    AdjustGroupBoxContents();
    InitHelpTexts();
    InitListBoxMainLeft();
}

void WindowHelp::Event_Activate()
{
    if (services.setPlainEditCaptions)
        services.setPlainEditCaptions();
}

void WindowHelp::Event_Close()
{
    TransferWindowSizeToGlobalProperties();
}

void WindowHelp::Event_Resized()
{
    AdjustGroupBoxContents();
}

bool WindowHelp::_MenuFileClose_Action()
{
    close();
    return true;
}

void WindowHelp::closeEvent(QCloseEvent* event)
{
    Event_Close();
    event->accept();
}

void WindowHelp::changeEvent(QEvent* event)
{
    // ActivationChange also arrives when the window loses the focus, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    QMainWindow::changeEvent(event);
}

// ---- the text size buttons

void WindowHelp::StepFontSize(int step)
{
    // A reference into the settings, so the new size is stored at once and not first on closing.
    int& size = settings_.gCoordsWindows[kWindowNumber].FontSize;
    size = StepHelpFontSize(size, step);
    SetToFontSize(size);
}

void WindowHelp::BevelButtonFontSizeIncrase_Action()
{
    StepFontSize(+1);
}

void WindowHelp::BevelButtonFontSizeDecrease_Action()
{
    StepFontSize(-1);
}

// ---- opening at a topic

bool OpenHelpAt(int row, bool applySavedEntry)
{
    WindowHelp& help = WindowHelp::Instance();
    HelpTopicList* list = help.ListBoxMainLeft();
    if (!list)
        return false;
    if (applySavedEntry)
        help.ShowMeNow();
    else
        help.ShowInFront();
    // Row 12 counts as the first tool page here, although it is the file formats folder while the
    // tools folder is collapsed.
    const bool toolPage = row >= kHelpRowFirstTool && row < kHelpRowFirstTool + kHelpToolEntryCount;
    if (toolPage && !list->Expanded(kHelpRowToolsFolder))
        list->SetExpanded(kHelpRowToolsFolder, true);
    // Comes after the expansion, because the tool rows do not exist while their folder is
    // collapsed; row 30 would then be another row or none.
    list->SetListIndex(row);
    return true;
}

int HelpRowOfToolButton(int tool)
{
    constexpr int kLastToolButton = 30;
    // Button 1 gives row 12 and button 30 gives row 41. Rows 42 and 43, the bridge tools' pages,
    // have no button number of their own here.
    return tool >= 1 && tool <= kLastToolButton ? kHelpRowToolsFolder + tool : -1;
}
