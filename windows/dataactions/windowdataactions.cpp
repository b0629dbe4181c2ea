#include "windows/dataactions/windowdataactions.h"

#include "model/appsettings.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/dataactions/dataactionseditor.h"
#include "windows/dataactions/fieldreadings.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// Read while Instance builds the window, so a function set after that does not touch the existing
// window.
std::function<void(WindowDataActions&)> gFurnish;

// Reports no map, zero sizes and no terrain table; its operations have empty bodies and its
// searches answer -1. Code holding a DataActionsEditor reference can therefore call it without
// testing for an editor first.
class NoEditor : public DataActionsEditor {
public:
    bool HasMap() const override { return false; }
    std::int32_t LowestElevation() const override { return 0; }
    std::int32_t HighestElevation() const override { return 0; }
    std::int32_t MapXTiles() const override { return 0; }
    std::int32_t MapYTiles() const override { return 0; }
    std::int32_t MapPixelWidth() const override { return 0; }
    std::int32_t MapPixelHeight() const override { return 0; }
    std::int64_t ExpandSizeRespectGridWidth(std::int64_t, std::int64_t) const override { return 0; }
    std::int64_t ExpandSizeRespectGridHeight(std::int64_t, std::int64_t) const override { return 0; }
    const TerrainElementListClass* TerrainTable() const override { return nullptr; }
    void EraseElevation(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { }
    void EraseAddElevation(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { }
    void EraseMultiplyElevation(double, std::int32_t, std::int32_t, std::int32_t) override { }
    void EraseBorderElevation(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { }
    void EraseRecalcElevationRange(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { }
    std::int32_t SearchElevation(std::int32_t, std::int32_t) override { return -1; }
    void EraseTerrain(std::int32_t, std::int32_t, const QByteArray&, std::int32_t) override { }
    void NeighbouringTerrain(std::int32_t, std::int32_t, std::int32_t, bool, bool) override { }
    void BorderingTerrain(std::int32_t, std::int32_t, const QByteArray&, std::int32_t, std::int32_t) override { }
    std::int32_t SearchTerrain(std::int32_t, std::int32_t) override { return -1; }
    void OverwriteProtectAll(bool, bool) override { }
    void AutoCodeTerrain(std::int32_t, std::int32_t, std::int32_t, bool, std::int32_t, bool, bool) override { }
    void ExpandShrinkMap(std::int64_t, std::int64_t, std::int64_t, std::int64_t, bool, bool, bool, bool, bool, bool,
        bool, bool, bool) override
    {
    }
    void ScalingGraphics(std::int32_t, std::int32_t, std::int32_t, std::int32_t, int, int) override { }
    void RoofCheckLogicalIntegrityAction() override { }
    void SetPlainEditCaptions() override { }
    void Beep() override { }
};

} // namespace

DataActionsEditor& NoDataActionsEditor()
{
    // A function-local static is built on the first call and shared by later ones, so the returned
    // reference stays valid until the program ends.
    static NoEditor none;
    return none;
}

template <> DataActionsEditor& StandInHost<DataActionsEditor>()
{
    return NoDataActionsEditor();
}

WindowDataActions& WindowDataActions::Instance()
{
    return Built([] {
        auto* window = new WindowDataActions(NewSettings(), NewHost());
        if (gFurnish)
            gFurnish(*window);
        // The constructor has already run InitMe, but before the menu bar existed. Running it
        // again after furnishing lets the minimum height and the stored place take the bar's
        // height into account.
        window->InitMe();
        return window;
    });
}

void WindowDataActions::SetEnvironment(
    AppSettings* settings, DataActionsEditor* editor, std::function<void(WindowDataActions&)> furnish)
{
    SetApplicationSettings(settings);
    SetHost(editor);
    gFurnish = std::move(furnish);
}

// The order matters: the controls must exist before they are connected, and Event_Open writes to
// them. The minimum size set here is a starting size that a stored place may replace.
WindowDataActions::WindowDataActions(AppSettings& settings, DataActionsEditor& editor, QWidget* parent)
    : FloatingWindow(parent)
    , settings_(settings)
    , editor_(editor)
{
    setObjectName(QStringLiteral("WindowDataActions"));
    setWindowTitle(QStringLiteral("Data actions"));
    // the design's texts at its 12-pixel system font, whatever the display's font
    QFont design = font();
    design.setPixelSize(12);
    setFont(design);
    resize(kMinimumWidth, kMinimumHeight);
    setMaximumSize(32000, 32000);
    CreateControls();
    ConnectControls();
    Event_Open();
}

WindowDataActions::~WindowDataActions()
{
    // Child widgets are deleted by the QWidget base after this body has run. Taking the filter off
    // first keeps their last events from reaching a window whose own part is already gone.
    for (QObject* watched : findChildren<QWidget*>())
        watched->removeEventFilter(this);
}

// Uses the size hint, which does not depend on the layout having run, so it also works while the
// window is hidden. Without a menu bar the height is 0.
int WindowDataActions::MenuBarHeight() const
{
    const QWidget* bar = menuWidget();
    return bar ? bar->sizeHint().height() : 0;
}

int WindowDataActions::ContentHeight() const
{
    return height() - MenuBarHeight();
}

// Needs the finished controls, as it fills in the statistics, picks the second auto-code model and
// writes the hint with the system's decimal separator.
void WindowDataActions::Event_Open()
{
    InitMe();
    AdjustElevationStatistics();
    autoModel_[1]->setChecked(true);
    RadioButtonAutoCodeModel_Action(1);
    thisLastSearchPos = -1;
    elevInstructions_->setText(MultiplyInstructions(UserDecimalSeparator()));
}

// Also run by ShowMeNow, so a stored place is applied again at each such showing. An entry without
// a positive width and height leaves the present geometry alone. With a bar of 20, a stored height
// of 300 becomes 362 + 20 = 382.
void WindowDataActions::InitMe()
{
    // The flag stays set while the geometry is changed here and must be cleared again before
    // leaving.
    thisWeAreResizingMoving = true;
    const int bar = MenuBarHeight();
    setMinimumSize(kMinimumWidth, kMinimumHeight + bar);
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    // a stored width is applied as it is; a short height is raised to the minimum
    if (entry.Width > 0 && entry.Height > 0)
        setGeometry(entry.Left, entry.Top, entry.Width, std::max(entry.Height, kMinimumHeight) + bar);
    pFocussedTerrEditField = elevTerrainValue_;
    thisWeAreResizingMoving = false;
    // Called outright because Qt holds back the resize event of a hidden window until it is shown.
    AdjustTabPanelSize();
}

void WindowDataActions::ShowMeNow()
{
    InitMe();
    ShowInFront(this);
}

void WindowDataActions::TransferWindowSizeToGlobalProperties()
{
    // The height goes in without the menu bar, matching InitMe, which adds it. Keeping the full
    // height would make the window grow by one bar with each save and restore.
    KeepPlace(settings_, kWindowNumber, *this, QRect(geometry().topLeft(), QSize(width(), ContentHeight())));
}

void WindowDataActions::AdjustTabPanelSize()
{
    // The window is resized in the constructor before its tabs are created, so the panel may still
    // be null.
    if (!tabPanel_)
        return;
    // the content's size: the window's, less its menu bar (the layout of a hidden window may still lag)
    const int width = this->width();
    const int height = ContentHeight();
    // Taking off the panel's offset twice makes the right and bottom margins equal to the left and
    // top ones.
    tabPanel_->resize(width - 2 * tabPanel_->x(), height - 2 * tabPanel_->y());
    // At the minimum width of 540 this gives 210.
    const int radioWidth = std::max(50, width - 330);
    for (QRadioButton* radio : { terrEntire_, terrCategoryRadio_, terrReplaceRadio_, elevEntire_, elevRestrict_ })
        radio->resize(radioWidth, radio->height());
    // the caption laid over its radio button follows it
    terrCategoryCaption_->resize(radioWidth - terrCategoryCaption_->x(), terrCategoryCaption_->height());
    // the separator keeps equal margins inside the tab panel
    if (terrSeparator_)
        terrSeparator_->resize(tabPanel_->width() - 2 * (terrSeparator_->x() + 2), terrSeparator_->height());
}

void WindowDataActions::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    AdjustTabPanelSize();
}

// Keeps the target for picked terrain in step with the visible tab. Tabs without a terrain value
// field clear it, so users of FocussedTerrainEditField must expect null.
void WindowDataActions::TabPanelActions_Change()
{
    switch (tabPanel_->currentIndex()) {
    case TabElevation:
        pFocussedTerrEditField = elevTerrainValue_;
        break;
    case TabTerrain:
        pFocussedTerrEditField = terrFill_;
        break;
    default:
        pFocussedTerrEditField = nullptr;
        break;
    }
}

bool WindowDataActions::_MenuFileClose_Action()
{
    // Goes through closeEvent, so the menu item hides the window unless the program is quitting.
    // The result is true in both cases.
    close();
    return true;
}

void WindowDataActions::closeEvent(QCloseEvent* event)
{
    if (!settings_.gAppIsQuitting) {
        // closing only hides the window: its tab, fields and target stay for the next showing
        event->ignore();
        hide();
        return;
    }
    // Reached when the program is quitting; the place is written to the settings before the close
    // is accepted.
    TransferWindowSizeToGlobalProperties();
    event->accept();
}

void WindowDataActions::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Qt sends ActivationChange on losing activation as well as on gaining it; the second test
    // lets just the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        editor_.SetPlainEditCaptions();
}
