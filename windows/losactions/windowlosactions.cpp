/*
 * Runs a three-tab window that generates a LOS table, fills one layer of it or copies one layer
 * onto another. Construction creates the controls, connects their signals and then loads the
 * stored window place and distance limits, in that order, because the loading steps use the
 * control pointers. Button handlers read the controls and act through the editor interface, while
 * the distance popups write straight into the settings. ButtonEnablingRoutine derives what is
 * enabled, shown and worded from the editor's map, its table and the radio buttons. The list
 * places_ holds design coordinates that CreateControls fills, AdjustTabPanelSize widens and
 * PlaceControls turns into real positions.
 */
#include "windows/losactions/windowlosactions.h"

#include "model/appsettings.h"
#include "model/losdataclass.h"
#include "model/windowcoordinatesclass.h"
#include "windows/common/elidingcombobox.h"
#include "windows/common/windowhousekeeping.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

namespace {


const char* const kIndex = "index";

// Position in both lists is the layer number. This list captions labels and radio buttons, the
// next one words the popup tooltips.
const char* const kLayerLabels[4] = { "Soldier viewing soldier", "Soldier viewing vehicle", "Vehicle viewing soldier",
    "Vehicle viewing vehicle" };
const char* const kLayerHelp[4] = { "Soldier viewing Soldier", "Soldier viewing Vehicle", "Vehicle viewing Soldier",
    "Vehicle viewing Vehicle" };
const char* const kNoLos = "no LOS data initialized yet!";

QString Text(const char* text)
{
    return QString::fromLatin1(text);
}

// The design's 10-point texts beside its 12-point system font.
QFont Smaller(const QFont& font)
{
    // Scales by the ratio instead of setting a fixed size, so a 12-point font becomes 10 points
    // and an 18-point one 15.
    QFont smaller = font;
    smaller.setPointSizeF(font.pointSizeF() * 10.0 / 12.0);
    return smaller;
}

QFont Bold(const QFont& font)
{
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

// Returns the pointer it was given, so a control can be created, named, numbered and stored in one
// expression. The four members of an array share one object name, which leaves the index property
// to tell them apart.
template <typename Control> Control* Member(Control* control, const char* name, int index)
{
    control->setObjectName(QLatin1String(name));
    control->setProperty(kIndex, index);
    return control;
}

} // namespace

// An editor without map or table. With it the generate, fill and copy handlers return before they
// change anything, and ButtonEnablingRoutine shows the "no map" message. The static object lives
// until the program ends, so a window may keep its reference.
template <> LosActionsEditor& StandInHost<LosActionsEditor>()
{
    static class NoEditor : public LosActionsEditor {
        bool HasMap() const override { return false; }
        LosDataClass* LosTable() const override { return nullptr; }
        void MarkLosChanged() override { }
        void GenerateLos(int, const std::array<int, 4>&) override { }
        void SetPlainEditCaptions() override { }
    } noEditor;
    return noEditor;
}

WindowLosActions& WindowLosActions::Instance()
{
    return Built([] { return new WindowLosActions(NewSettings(), NewHost()); });
}

// A window binds settings and editor as references in its constructor, so one that is already
// built goes on using those it was given. The environment therefore has to be set before the first
// Instance().
void WindowLosActions::SetEnvironment(AppSettings* settings, LosActionsEditor* editor)
{
    SetApplicationSettings(settings);
    SetHost(editor);
}

// CreateControls has to run before Event_Open, which dereferences the popups, buttons and labels
// without checking them.
WindowLosActions::WindowLosActions(AppSettings& settings, LosActionsEditor& editor, QWidget* parent)
    : FloatingWindow(parent)
    , settings_(settings)
    , editor_(editor)
{
    setObjectName(QStringLiteral("WindowLosActions"));
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Open();
}

WindowLosActions::~WindowLosActions() = default;

void WindowLosActions::Layout()
{
    setWindowTitle(QStringLiteral("LOS actions"));
    // The starting size is also the minimum, since the controls sit at fixed design coordinates.
    // The lowest ones end at 244 + 20 = 264, still inside a height of 284.
    resize(570, 284);
    setMinimumSize(570, 284);
    setMaximumSize(32000, 32000);
}

QLabel* WindowLosActions::AddText(
    QWidget* page, const char* name, const QString& text, int left, int top, int width, int height)
{
    auto* label = new QLabel(text, page);
    label->setObjectName(QLatin1String(name));
    // Keeps Qt from guessing the format and reading a text as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(label, left, top, width, height);
    return label;
}

void WindowLosActions::Place(QWidget* control, int left, int top, int width, int height)
{
    // The rectangle kept here is in window coordinates. The geometry set below uses the same
    // numbers relative to the parent, so it is provisional until PlaceControls subtracts the
    // parent's offset.
    places_.emplace_back(control, QRect(left, top, width, height));
    control->setGeometry(left, top, width, height);
}

void WindowLosActions::PlaceControls()
{
    // the design gives every place in window coordinates; each control lies on a tab page (or in a
    // group box on one)
    for (auto& [control, place] : places_) {
        // A parent has to be in its final place before its children are converted. The group boxes
        // are therefore entered in places_ ahead of their radio buttons, and that order must stay.
        QWidget* parent = control->parentWidget();
        const QPoint origin = parent->mapTo(this, QPoint(0, 0));
        // If a page starts at (12, 40) in the window, a control designed for (20, 120) goes to (8,
        // 80) on that page.
        control->setGeometry(place.translated(-origin));
    }
}

void WindowLosActions::CreateControls()
{
    tabPanel_ = new QTabWidget(this);
    tabPanel_->setObjectName(QStringLiteral("TabPanelActions"));
    // The position matters beyond this line: AdjustTabPanelSize reads x and y back as the margins
    // to keep on the right and at the bottom.
    tabPanel_->setGeometry(10, 14, 545, 260);
    auto* initPage = new QWidget;
    auto* layerPage = new QWidget;
    auto* copyPage = new QWidget;
    tabPanel_->addTab(initPage, QStringLiteral("initialize complete LOS"));
    tabPanel_->addTab(layerPage, QStringLiteral("set entire layer"));
    tabPanel_->addTab(copyPage, QStringLiteral("layer copy"));
    tabPanel_->setCurrentIndex(0);

    // ---- set entire layer
    layerHeading_ = AddText(layerPage, "StaticTextLayerHeading",
        QStringLiteral("Use these buttons if you want to initialize only one out of the 4 LOS layers. You can set LOS "
                       "for the entire layer \"ON\" or \"OFF\"."),
        25, 50, 416, 46);
    layerHeading_->setWordWrap(true);
    for (int layer = 0; layer < 4; ++layer) {
        // Rows lie at 120, 152, 184 and 216. The buttons start one pixel higher than their label.
        const int top = 120 + 32 * layer;
        initLayer_[std::size_t(layer)] = Member(
            AddText(layerPage, "StaticTextInitLayer", Text(kLayerLabels[layer]) + QLatin1Char(':'), 20, top, 150, 20),
            "StaticTextInitLayer", layer);
        // Replaces the top alignment AddText gives, so the caption lines up with the middle of its
        // buttons.
        initLayer_[std::size_t(layer)]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* on = Member(new QPushButton(QStringLiteral("ON"), layerPage), "PushButtonInitON", layer);
        Place(on, 188, top - 1, 69, 20);
        initOn_[std::size_t(layer)] = on;
        auto* off = Member(new QPushButton(QStringLiteral("OFF"), layerPage), "PushButtonInitOFF", layer);
        Place(off, 289, top - 1, 69, 20);
        initOff_[std::size_t(layer)] = off;
    }
    QLabel* layerColumn = AddText(layerPage, "StaticTextInitLayerHeading", QStringLiteral("LOS-layer:"), 20, 95, 100, 20);
    layerColumn->setFont(Bold(font()));
    QLabel* setColumn = AddText(layerPage, "StaticText1", QStringLiteral("set entire layer to..."), 188, 95, 170, 20);
    setColumn->setFont(Bold(font()));
    setColumn->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // ---- layer copy
    sourceBox_ = new QGroupBox(QStringLiteral("Source layer"), copyPage);
    sourceBox_->setObjectName(QStringLiteral("GroupBoxCopySource"));
    Place(sourceBox_, 20, 95, 200, 145);
    destinationBox_ = new QGroupBox(QStringLiteral("Destination layer"), copyPage);
    destinationBox_->setObjectName(QStringLiteral("GroupBoxCopyDestination"));
    Place(destinationBox_, 320, 95, 200, 145);
    for (int layer = 0; layer < 4; ++layer) {
        const int top = 120 + 30 * layer;
        // the two groups keep their choices apart themselves (a chosen source is no destination)
        auto* source = Member(new QRadioButton(Text(kLayerLabels[layer]), sourceBox_), "RadioButtonSource", layer);
        // Qt does not let the checked button of an exclusive group be unchecked by code, and the
        // radio handlers rely on setChecked(false) taking effect.
        source->setAutoExclusive(false);
        // Relative to the group box: window left 30 less the box's 20 gives 10, and the box's top
        // is 95. Place would set window coordinates here, so the window rectangle is entered in
        // places_ by hand. The destination buttons follow the same pattern with 330 less 320.
        source->setGeometry(10, top - 95, 180, 20);
        places_.emplace_back(source, QRect(30, top, 180, 20));
        source_[std::size_t(layer)] = source;
        auto* destination
            = Member(new QRadioButton(Text(kLayerLabels[layer]), destinationBox_), "RadioButtonDestination", layer);
        destination->setAutoExclusive(false);
        destination->setGeometry(10, top - 95, 180, 20);
        places_.emplace_back(destination, QRect(330, top, 180, 20));
        destination_[std::size_t(layer)] = destination;
    }
    copyDoIt_ = new QPushButton(QStringLiteral("Copy from source to destination"), copyPage);
    copyDoIt_->setObjectName(QStringLiteral("PushButtonCopyDoIt"));
    Place(copyDoIt_, 145, 244, 250, 20);
    copyHeading_ = AddText(copyPage, "StaticTextCopyHeading",
        QStringLiteral("Copy all values of a single LOS layer entirely to another LOS layer. Select source and "
                       "destination, then press button below:"),
        25, 50, 416, 40);
    copyHeading_->setWordWrap(true);

    // ---- initialize complete LOS
    initHeading_ = AddText(initPage, "StaticTextInitHeading",
        QStringLiteral("After loading or creating a map you can initialize the LOS table here. You can restrict LOS "
                       "to a certain distance using the popup-menus at the right:"),
        25, 50, 520, 46);
    initHeading_->setWordWrap(true);
    for (int layer = 0; layer < 4; ++layer) {
        const int top = 140 + 25 * layer;
        auto* popup = Member(new ElidingComboBox(initPage), "PopupMenuDistance", layer);
        // Event_Open replaces these rows with the full list before the constructor returns.
        popup->addItems({ QStringLiteral("total LOS = no LOS limitation"), QStringLiteral("no LOS at all"),
            QStringLiteral("each deployment tile views only itself"), QStringLiteral("nearest neighbours only") });
        popup->setCurrentIndex(0);
        popup->setToolTip(QStringLiteral("limit LOS distance for \"") + Text(kLayerHelp[layer]) + QLatin1Char('"'));
        Place(popup, 406, top, 139, 20);
        distance_[std::size_t(layer)] = popup;
        // set against its popup, with room to the left for fonts wider than the design's
        QLabel* label = Member(
            AddText(initPage, "StaticTextInitDistance", Text(kLayerLabels[layer]) + QLatin1Char(':'), 266, top, 134, 20),
            "StaticTextInitDistance", layer);
        label->setFont(Smaller(font()));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        initDistance_[std::size_t(layer)] = label;
    }
    // The position in this list and the next is the way number that a click hands to GenerateLos.
    const char* const captions[4] = { "Generate LOS without checking terrain values",
        "Generate LOS emulating the original way", "Generate LOS in steps by elevation tiles",
        "Generate LOS in steps by deployment tiles" };
    const char* const help[4] = {
        "generate LOS table using only the distance limitations without respecting the terrain or elevation values",
        "generating LOS by emulating \"the original way\" of calculating LOS, distance limitation is possible",
        "generating LOS by calculating in steps by elevation tiles (40x40 pixels), distance limitation is possible",
        "generating LOS by calculating in steps by deployment tiles (120x120 pixels), distance limitation is possible"
    };
    // Builds the button for one way at 100, 131, 162 or 193 from the top. Button font, tooltip and
    // place come from the same number, so the four cannot drift apart.
    auto addGenerate = [&](int way) {
        auto* button = Member(new QPushButton(Text(captions[way]), initPage), "PushButtonInitWithLimit", way);
        button->setFont(Smaller(font()));
        button->setToolTip(Text(help[way]));
        Place(button, 20, 100 + 31 * way, 240, 20);
        initWithLimit_[std::size_t(way)] = button;
    };
    addGenerate(0);

    // the error lines, hidden until the states say otherwise
    layerError_ = AddText(layerPage, "StaticTextLayerError", Text(kNoLos), 20, 244, 426, 20);
    copyError_ = AddText(copyPage, "StaticTextCopyError", Text(kNoLos), 49, 244, 421, 20);
    initError_ = AddText(initPage, "StaticTextInitError", Text(kNoLos), 25, 244, 520, 20);
    for (QLabel* error : { layerError_, copyError_, initError_ }) {
        error->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        error->hide();
    }
    // The line on the first tab is left out because SetInitErrorColour switches it between red and
    // black at run time.
    for (QLabel* red : { layerError_, copyError_ }) {
        QPalette palette = red->palette();
        palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
        red->setPalette(palette);
    }
    for (int way = 1; way < 4; ++way)
        addGenerate(way);

    for (QPushButton* button : initWithLimit_)
        button->setAutoDefault(false);

    // the events, bound once every control has its settings
    connect(tabPanel_, &QTabWidget::currentChanged, this, [this] { TabPanelActions_Change(); });
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value, as the lambda outlives the loop variable.
        connect(initOn_[std::size_t(i)], &QPushButton::clicked, this, [this, i] { PushButtonInitON_Action(i); });
        connect(initOff_[std::size_t(i)], &QPushButton::clicked, this, [this, i] { PushButtonInitOFF_Action(i); });
        // The clicked signal comes from a click, not from setChecked, so the handlers can check
        // and uncheck these buttons without calling each other.
        connect(source_[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { RadioButtonSource_Action(i); });
        connect(destination_[std::size_t(i)], &QRadioButton::clicked, this,
            [this, i] { RadioButtonDestination_Action(i); });
        // Unlike clicked, this signal also reports changes made by code, which is why
        // InitPopupMenusDistance has to silence it while refilling.
        connect(distance_[std::size_t(i)], &QComboBox::currentIndexChanged, this,
            [this, i] { PopupMenuDistance_Change(i); });
        connect(initWithLimit_[std::size_t(i)], &QPushButton::clicked, this,
            [this, i] { PushButtonInitWithLimit_Action(i); });
    }
    connect(copyDoIt_, &QPushButton::clicked, this, [this] { PushButtonCopyDoIt_Action(); });
}

void WindowLosActions::AddMenuHandlers()
{
    // File > Close while this window is in front
    auto* close = new QShortcut(QKeySequence(QKeySequence::Close), this);
    connect(close, &QShortcut::activated, this, [this] { _MenuFileClose_Action(); });
}

void WindowLosActions::Event_Open()
{
    // The stored size comes first because the tab panel is measured from the window. The panel is
    // then adjusted explicitly, since Qt may hold back the resize event of a hidden window until
    // it is shown.
    InitMe();
    AdjustTabPanelSize();
    InitPopupMenusDistance();
    ButtonEnablingRoutine();
}

void WindowLosActions::Event_Close()
{
    TransferWindowSizeToGlobalProperties();
}

void WindowLosActions::Event_Activate()
{
    // Runs when the window comes to the front. Map and table may have changed while another window
    // was in use, so the controls are refreshed as well.
    editor_.SetPlainEditCaptions();
    ButtonEnablingRoutine();
}

bool WindowLosActions::_MenuFileClose_Action()
{
    // Goes through closeEvent, so the shortcut stores the window's place just as the title bar's
    // close button does. The shortcut ignores the return value.
    close();
    return false;
}

void WindowLosActions::closeEvent(QCloseEvent* event)
{
    // The place is stored while the window still has its geometry; the close is then accepted
    // without conditions.
    Event_Close();
    event->accept();
}

void WindowLosActions::changeEvent(QEvent* event)
{
    // Qt sends this event both on gaining and on losing activation. The second test keeps the
    // gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    QWidget::changeEvent(event);
}

void WindowLosActions::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first real placement happens here, because AdjustTabPanelSize leaves the controls alone
    // while the window is hidden.
    PlaceControls();
}

void WindowLosActions::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AdjustTabPanelSize();
}

void WindowLosActions::ShowMeNow()
{
    // Applied before show(), so the window appears at its stored place instead of jumping there.
    // Activation then leads through changeEvent to a refresh of the buttons.
    InitMe();
    show();
    raise();
    activateWindow();
}

void WindowLosActions::InitMe()
{
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowLosActions];
    // A width or height of zero or less counts as nothing stored, and the size and place the
    // window already has remain.
    if (entry.Width > 0 && entry.Height > 0)
        ApplyPlace(*this, QRect(entry.Left, entry.Top, entry.Width, entry.Height));
}

void WindowLosActions::TransferWindowSizeToGlobalProperties()
{
    KeepPlace(settings_, kWindowLosActions, *this, geometry());
}

void WindowLosActions::AdjustTabPanelSize()
{
    // Layout sizes the window before the panel exists, so a resize may arrive with nothing to
    // adjust.
    if (!tabPanel_)
        return;
    // With the panel at (10, 14), a window of 570 by 284 gives it 550 by 256.
    tabPanel_->resize(width() - 2 * tabPanel_->x(), height() - 2 * tabPanel_->y());
    // the headings and error lines keep their left margin on the right as well
    for (QLabel* text : { initHeading_, layerHeading_, copyHeading_, initError_, layerError_, copyError_ }) {
        for (auto& [control, place] : places_) {
            if (control != text)
                continue;
            // Changes the stored rectangle itself, otherwise the next PlaceControls would bring
            // back the old width. A heading at left 25 is 520 wide in a 570-pixel window and 650
            // in one of 700.
            place.setWidth(width() - 2 * place.left());
            text->resize(place.width(), text->height());
        }
    }
    // While the window is hidden the new widths just wait in places_ for showEvent.
    if (isVisible())
        PlaceControls();
}

// Red is borrowed from the layer tab's error line, so the shade is defined once, in
// CreateControls; false gives black.
void WindowLosActions::SetInitErrorColour(bool errorColour)
{
    QPalette palette = initError_->palette();
    palette.setColor(QPalette::WindowText,
        errorColour ? layerError_->palette().color(QPalette::WindowText) : QColor(0, 0, 0));
    initError_->setPalette(palette);
}

// Safe to repeat at will, because it derives everything anew from the editor and the radio buttons
// and changes neither.
void WindowLosActions::ButtonEnablingRoutine()
{
    const bool map = editor_.HasMap();
    const bool los = editor_.LosTable() != nullptr;
    for (QPushButton* button : initWithLimit_)
        button->setEnabled(map);
    initError_->setVisible(true);
    if (map) {
        // The colours run opposite to the other tabs: here red goes with a table that is already
        // present, black with its absence. Without a map the line is red and the table is not
        // mentioned.
        SetInitErrorColour(los);
        initError_->setText(los ? QStringLiteral("LOS data is present!") : Text(kNoLos));
    }
    else {
        SetInitErrorColour(true);
        initError_->setText(QStringLiteral("no map data initialized or loaded yet!"));
    }
    for (int layer = 0; layer < 4; ++layer) {
        initOn_[std::size_t(layer)]->setEnabled(los);
        initOff_[std::size_t(layer)]->setEnabled(los);
    }
    const bool sourceChosen = std::any_of(source_.begin(), source_.end(), [](QRadioButton* b) { return b->isChecked(); });
    const bool destinationChosen
        = std::any_of(destination_.begin(), destination_.end(), [](QRadioButton* b) { return b->isChecked(); });
    // Enabling depends on a full pair of choices, visibility on the table. The tab's error line
    // lies at the same height as this button, so one is shown exactly when the other is hidden.
    copyDoIt_->setEnabled(sourceChosen && destinationChosen);
    copyDoIt_->setVisible(los);
    layerError_->setVisible(!los);
    copyError_->setVisible(!los);
}

void WindowLosActions::TabPanelActions_Change()
{
    ButtonEnablingRoutine();
}

// The row number is one more than the value kept in the settings: row 0 is -1, row 1 is 0. The
// number n stands in row n + 2 and is stored as n + 1, so "10" is row 12 and value 11. Reordering
// or inserting rows would change the meaning of stored limits.
QStringList WindowLosActions::DistanceRows()
{
    QStringList rows = { QStringLiteral("total LOS = no LOS limitation"), QStringLiteral("no LOS at all"),
        QStringLiteral("each deployment tile views only itself"), QStringLiteral("nearest neighbours only") };
    for (int n = 2; n <= 250; ++n) {
        QString row = QString::number(n);
        // Every tenth row also shows a length: 10 gives 24 * 9, "10 = 216 meters".
        if (n % 10 == 0)
            row += QStringLiteral(" = ") + QString::number(24 * (n - 1)) + QStringLiteral(" meters");
        rows.append(row);
    }
    return rows;
}

void WindowLosActions::InitPopupMenusDistance()
{
    const QStringList rows = DistanceRows();
    for (int layer = 0; layer < 4; ++layer) {
        QComboBox* popup = distance_[std::size_t(layer)];
        const int value = settings_.gLOSDistance[std::size_t(layer)];
        {
            // refilling selects the first row by itself, which is no choice of the user's
            const QSignalBlocker quiet(popup);
            popup->clear();
            popup->addItems(rows);
        }
        // The last row is 252, for value 251. A value outside -1 to 251 clears the selection. This
        // runs with signals on, but does no harm: a valid row writes back the value it came from,
        // and an empty selection is ignored by PopupMenuDistance_Change.
        popup->setCurrentIndex(value >= -1 && value <= 251 ? value + 1 : -1);
    }
}

void WindowLosActions::PopupMenuDistance_Change(int index)
{
    const int row = distance_[std::size_t(index)]->currentIndex();
    // No selection leaves the stored limit untouched, so an out-of-range value survives opening
    // the window.
    if (row >= 0)
        settings_.gLOSDistance[std::size_t(index)] = row - 1;
}

void WindowLosActions::PushButtonInitWithLimit_Action(int index)
{
    std::array<int, 4> limits {};
    for (int layer = 0; layer < 4; ++layer) {
        const int row = distance_[std::size_t(layer)]->currentIndex();
        // An empty selection counts as -1, the value of the "total LOS" row. Rows 0, 1, 4 and 12
        // give the limits -1, 0, 3 and 11.
        limits[std::size_t(layer)] = row >= 0 ? row - 1 : -1;
    }
    if (!editor_.HasMap())
        return;
    editor_.GenerateLos(index, limits);
}

void WindowLosActions::PushButtonInitON_Action(int index)
{
    SetWholeLayer(index, true);
}

void WindowLosActions::PushButtonInitOFF_Action(int index)
{
    SetWholeLayer(index, false);
}

void WindowLosActions::SetWholeLayer(int index, bool on)
{
    // Asked for on each call instead of being kept, since generating makes a new table and a
    // stored pointer could go stale.
    LosDataClass* table = editor_.LosTable();
    if (!table)
        return;
    table->InitLayer(index, on);
    // The table may exist without a map, and then there is no map to mark as changed.
    if (editor_.HasMap())
        editor_.MarkLosChanged();
}

// Makes this layer the sole source and bars it as destination. If layer 1 was the destination and
// is now picked as source, its destination button is cleared and disabled, and copying stays
// disabled until another destination is picked.
void WindowLosActions::RadioButtonSource_Action(int index)
{
    for (int layer = 0; layer < 4; ++layer) {
        QRadioButton* source = source_[std::size_t(layer)];
        QRadioButton* destination = destination_[std::size_t(layer)];
        if (layer == index) {
            source->setEnabled(true);
            // A non-exclusive button toggles, so clicking the chosen one has just unchecked it.
            // This puts the choice back.
            source->setChecked(true);
            destination->setChecked(false);
            destination->setEnabled(false);
        }
        else {
            source->setChecked(false);
            destination->setEnabled(true);
        }
    }
    ButtonEnablingRoutine();
}

// Leaves the enabled state of the other buttons alone, so the current source's layer stays barred.
void WindowLosActions::RadioButtonDestination_Action(int index)
{
    for (int layer = 0; layer < 4; ++layer) {
        QRadioButton* destination = destination_[std::size_t(layer)];
        if (layer == index) {
            destination->setEnabled(true);
            destination->setChecked(true);
            // The source's own layer is disabled here and cannot be clicked, but a direct call can
            // still name it. Clearing the source then keeps the two choices different.
            source_[std::size_t(layer)]->setChecked(false);
        }
        else {
            destination->setChecked(false);
        }
    }
    ButtonEnablingRoutine();
}

void WindowLosActions::PushButtonCopyDoIt_Action()
{
    // -1 stands for no choice. The radio handlers keep at most one button checked per group and
    // the two layers different; this method relies on that and does not compare them.
    int source = -1;
    int destination = -1;
    for (int layer = 0; layer < 4; ++layer) {
        if (source_[std::size_t(layer)]->isChecked())
            source = layer;
        if (destination_[std::size_t(layer)]->isChecked())
            destination = layer;
    }
    if (source < 0 || destination < 0)
        return;
    LosDataClass* table = editor_.LosTable();
    if (!table)
        return;
    table->CopyLayer(source, destination);
    if (editor_.HasMap())
        editor_.MarkLosChanged();
}
