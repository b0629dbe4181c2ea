/*
 * Turns clicks and field contents into calls on editor_. ConnectControls, which needs the finished
 * controls, ties the buttons to the actions. For most edits an action takes a snapshot of the
 * controls in a form, lets a Gather function turn it into a call and carries that call out on
 * editor_. Elevation edits end by rewriting the statistics on both tabs. The two searches share
 * thisLastSearchPos, after which the next search resumes. The event filter handles focus, the
 * pointer entering or leaving, and presses on labels.
 */
#include "windows/dataactions/windowdataactions.h"

#include "windows/common/cursorsandclicks.h"
#include "windows/dataactions/dataactionseditor.h"
#include "windows/dataactions/fieldreadings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

namespace {

// Taken from the system's regional settings rather than the application's default locale; on a
// German system, for example, it is normally a comma.
QString Decimal()
{
    return QLocale::system().decimalPoint();
}

QString Group()
{
    return QLocale::system().groupSeparator();
}

} // namespace

// Call once, after CreateControls. A second call would connect the lambdas again and run each
// action twice per click. A button name that matches nothing gives a null sender; Qt then warns
// and leaves that action unconnected.
void WindowDataActions::ConnectControls()
{
    auto button = [this](const char* name) { return findChild<QPushButton*>(QLatin1String(name)); };
    auto on = [this, &button](const char* name, std::function<void()> work) {
        connect(button(name), &QPushButton::clicked, this, [work = std::move(work)] { work(); });
    };
    connect(tabPanel_, &QTabWidget::currentChanged, this, [this] { TabPanelActions_Change(); });

    // Elevation
    on("PushButtonElevFill", [this] { ElevationFillingAdding(0); });
    // The numbers are cast to ElevationOperation, so 0 to 3 must stay in step with fill, add,
    // multiply and border there.
    on("PushButtonElevAdd", [this] { ElevationFillingAdding(1); });
    on("PushButtonElevMultiply", [this] { ElevationFillingAdding(2); });
    on("PushButtonElevBorder", [this] { ElevationFillingAdding(3); });
    on("PushButtonElevSearch", [this] {
        // Starting over: the search begins at the last position plus 1, here -1 + 1 = 0. Search
        // next leaves out this reset and so goes on after the stored position.
        thisLastSearchPos = -1;
        ElevationSearch();
    });
    on("PushButtonElevNextSearch", [this] { ElevationSearch(); });
    on("PushButtonElevActualizeStatsMain", [this] { AdjustElevationStatistics(); });
    for (QRadioButton* radio : { elevEntire_, elevRestrict_, elevTakeTerrain_ })
        connect(radio, &QRadioButton::clicked, this, [this, radio] {
            if (radio->isChecked())
                ApplyElevationRestriction();
        });

    // Elevation range
    on("PushButtonRangeElevUseCurrentBase", [this] {
        const bool map = editor_.HasMap();
        rangeBaseLow_->setText(map ? QString::number(editor_.LowestElevation()) : QString());
        rangeBaseHigh_->setText(map ? QString::number(editor_.HighestElevation()) : QString());
    });
    on("PushButtonRangeElevUseGreyscaleMax", [this] {
        rangeBaseLow_->setText(QStringLiteral("0"));
        rangeBaseHigh_->setText(QStringLiteral("255"));
    });
    on("PushButtonRangeElevRecalc", [this] { WithWheel(rangeWheel_, [this] { ElevationRangeRecalc(); }); });
    on("PushButtonElevActualizeStatsRange", [this] { AdjustElevationStatistics(); });

    // Terrain
    on("PushButtonTerrFill", [this] { TerrainFillingReplacement(); });
    on("PushButtonTerrBorder", [this] { TerrainBordering(); });
    on("PushButtonTerrSearch", [this] {
        thisLastSearchPos = -1;
        TerrainSearch();
    });
    on("PushButtonTerrNextSearch", [this] { TerrainSearch(); });
    for (QRadioButton* radio : { terrEntire_, terrReplaceRadio_, terrNeighbourRadio_ })
        connect(radio, &QRadioButton::clicked, this, [this, radio] {
            if (radio->isChecked())
                ApplyTerrainRestriction();
        });
    // Handled apart from the other three because choosing a category also rebuilds the popup; the
    // action calls ApplyTerrainRestriction itself.
    connect(terrCategoryRadio_, &QRadioButton::clicked, this, [this] {
        if (terrCategoryRadio_->isChecked())
            RadioButtonTerrCategory_Action();
    });
    for (QPushButton* protection : findChildren<QPushButton*>(QStringLiteral("PushButtonTerrOverwrite")))
        connect(protection, &QPushButton::clicked, this,
            [this, protection] { PushButtonTerrOverwrite_Action(protection->property("index").toInt()); });
    for (QLineEdit* field : { terrFill_, terrReplace_, terrNeighbour_, elevTerrainValue_ }) {
        connect(field, &QLineEdit::textChanged, this, [this, field] { WriteTerrainLabel(field); });
        field->installEventFilter(this); // focus-in makes it the target
    }

    // Terrain auto-code
    for (int index = 0; index < 2; ++index)
        connect(autoModel_[index], &QRadioButton::toggled, this, [this, index](bool checked) {
            // Changing the model fires toggled twice, with false for one radio button and true for
            // the other. Skipping false leaves one call with the newly checked index.
            if (checked)
                RadioButtonAutoCodeModel_Action(index);
        });
    for (int channel = 0; channel < 3; ++channel)
        connect(autoSliders_[channel], &QSlider::valueChanged, this,
            [this, channel](int value) { autoSliderValues_[channel]->setText(SliderValueText(value)); });
    on("PushButtonAutoCode", [this] { WithWheel(autoWheel_, [this] { TerrainAutoCoding(); }); });

    // Expand/Shrink: the pointer leaving a field or entering the button brings the fields onto the grid
    for (QLineEdit* field : { expandTop_, expandLeft_, expandRight_, expandBottom_ })
        field->installEventFilter(this);
    expandButton_->installEventFilter(this);
    on("PushButtonExpandMap", [this] { ActionExpand(); });

    // the captions laid over radio buttons, and the statistics headings
    for (QLabel* label : { elevTakeTerrainCaption_, terrCategoryCaption_, terrNeighbourCaption_,
             elevStatisticsHeading_, rangeStatisticsHeading_ })
        label->installEventFilter(this);
}

// A press on a radio button's caption is consumed here; other events are acted on where needed and
// then go on to the base class, so the fields still get their usual focus and pointer handling.
bool WindowDataActions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The filter does not reset this pointer on focus-out, so after a click elsewhere it still
        // names the field used last.
        for (QLineEdit* field : { terrFill_, terrReplace_, terrNeighbour_, elevTerrainValue_ })
            if (watched == field)
                pFocussedTerrEditField = field;
    }
    // Leave is about the mouse pointer, not the keyboard focus. Tabbing out of a field does not
    // trigger it; the check on entering the button and the correction in ActionExpand cover that
    // case.
    if (event->type() == QEvent::Leave) {
        for (QLineEdit* field : { expandTop_, expandLeft_, expandRight_, expandBottom_ })
            if (watched == field)
                CheckExpansionSizeToGrid();
    }
    if (event->type() == QEvent::Enter && watched == expandButton_)
        CheckExpansionSizeToGrid();
    if (event->type() == QEvent::MouseButtonPress) {
        // a mouse-down on a radio button's caption clicks the radio button
        const std::pair<QLabel*, QRadioButton*> captions[] = { { elevTakeTerrainCaption_, elevTakeTerrain_ },
            { terrCategoryCaption_, terrCategoryRadio_ }, { terrNeighbourCaption_, terrNeighbourRadio_ } };
        for (const auto& [caption, radio] : captions)
            if (watched == caption) {
                if (radio->isEnabled())
                    radio->click();
                // Consumed even if the button was disabled. Passed on, the press could travel from
                // the label to the radio button under it and be handled a second time.
                return true;
            }
        if (watched == elevStatisticsHeading_ || watched == rangeStatisticsHeading_)
            AdjustElevationStatistics();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Runs work to its end before returning, so callers may capture locals by reference, as
// ActionExpand does. The wheel is visible for just that time.
void WindowDataActions::WithWheel(QProgressBar* wheel, const std::function<void()>& work)
{
    wheel->show();
    // Drawn at once: work blocks the event loop, so a paint merely scheduled by show would come
    // after the job was done.
    wheel->repaint();
    {
        WaitingCursorScope waiting;
        work();
    }
    wheel->hide();
}

// ---- Elevation

ElevationForm WindowDataActions::ElevationFormNow() const
{
    // A snapshot of raw texts and row indices; parsing is left to GatherElevation. Disabled
    // controls are read too, so a text in the form does not mean that its restriction is chosen.
    ElevationForm form;
    form.fill = elevFill_->text();
    form.add = elevAdd_->text();
    form.multiply = elevMultiply_->text();
    form.border = elevBorder_->text();
    form.restriction = elevRestrict_->isChecked() ? ElevationRestriction::Elevations
        : elevTakeTerrain_->isChecked()           ? ElevationRestriction::TerrainValue
                                                  : ElevationRestriction::EntireMap;
    form.greaterChecked = elevGreater_->isChecked();
    form.greater = elevGreaterField_->text();
    form.logical = elevLogical_->currentIndex();
    form.lessChecked = elevLess_->isChecked();
    form.less = elevLessField_->text();
    form.terrainValue = elevTerrainValue_->text();
    form.penSizeIndex = elevPenSize_->currentIndex();
    form.penSlopeIndex = elevPenSlope_->currentIndex();
    return form;
}

// Distinguishes three outcomes. Beep stops at once; BeepThenRefresh beeps, edits nothing but still
// rewrites the statistics; otherwise the edit is carried out and the statistics follow.
void WindowDataActions::ElevationFillingAdding(int type)
{
    const ElevationCall call
        = GatherElevation(ElevationFormNow(), ElevationOperation(type), editor_.HasMap(), Decimal(), Group());
    if (call.outcome == ElevationCall::Outcome::Beep) {
        editor_.Beep();
        return;
    }
    if (call.outcome == ElevationCall::Outcome::BeepThenRefresh) {
        editor_.Beep();
    }
    else {
        switch (call.operation) {
        case ElevationOperation::Fill:
            editor_.EraseElevation(call.value, call.lower, call.upper, call.mode);
            break;
        case ElevationOperation::Add:
            editor_.EraseAddElevation(call.value, call.lower, call.upper, call.mode);
            break;
        case ElevationOperation::Multiply:
            // Multiply takes the separate factor, as its operand may be a fraction such as 0.5,
            // where the other cases take value.
            editor_.EraseMultiplyElevation(call.factor, call.lower, call.upper, call.mode);
            break;
        case ElevationOperation::Border:
            editor_.EraseBorderElevation(call.value, call.lower, call.upper, call.mode, call.size, call.slope);
            break;
        }
    }
    AdjustElevationStatistics();
}

void WindowDataActions::ElevationSearch()
{
    if (!editor_.HasMap())
        return;
    // Widened to 64 bits before adding 1 so that the sum cannot overflow at the largest position;
    // Saturated then narrows it. TerrainSearch stores its result in the same member, so Search
    // next on either tab continues from whichever search ran last.
    thisLastSearchPos = editor_.SearchElevation(
        ElevationSearchValue(elevFill_->text(), Decimal(), Group()), Saturated(std::int64_t(thisLastSearchPos) + 1));
}

// Writes both tabs in one go, so neither keeps old figures after an edit made on the other.
// Without a map the strings stay empty and the labels are cleared.
void WindowDataActions::AdjustElevationStatistics()
{
    QString low;
    QString high;
    if (editor_.HasMap()) {
        low = LowestElevationText(editor_.LowestElevation());
        high = HighestElevationText(editor_.HighestElevation());
    }
    elevLow_->setText(low);
    elevHigh_->setText(high);
    rangeLow_->setText(low);
    rangeHigh_->setText(high);
}

// Bounds and border controls are on for both restricted choices, the terrain value field for the
// third choice alone. With "entire map" checked they are all off, so bordering needs a
// restriction.
void WindowDataActions::ApplyElevationRestriction()
{
    const bool restricted = !elevEntire_->isChecked();
    for (QWidget* control : { static_cast<QWidget*>(elevGreater_), static_cast<QWidget*>(elevLess_),
             static_cast<QWidget*>(elevGreaterField_), static_cast<QWidget*>(elevLessField_),
             static_cast<QWidget*>(elevLogical_) })
        control->setEnabled(restricted);
    // The lookup result is used without a test, so a control renamed in CreateElevationTab must be
    // renamed here too.
    for (const char* name : { "PushButtonElevBorder", "StaticTextElevPenSize", "PopupMenuElevPenSize",
             "StaticTextElevPenSlope", "PopupMenuElevPenSlope" })
        findChild<QWidget*>(QLatin1String(name))->setEnabled(restricted);
    elevTerrainValue_->setEnabled(elevTakeTerrain_->isChecked());
    elevTerrainValueLabel_->setEnabled(elevTakeTerrain_->isChecked());
}

// ---- Elevation range

void WindowDataActions::ElevationRangeRecalc()
{
    const RangeCall call
        = GatherRange(rangeBaseLow_->text(), rangeBaseHigh_->text(), rangeNewLow_->text(), rangeNewHigh_->text());
    // Without a map nothing is changed, and the statistics keep the text they have.
    if (!editor_.HasMap())
        return;
    editor_.EraseRecalcElevationRange(call.referenceLow, call.referenceHigh, call.newLow, call.newHigh);
    AdjustElevationStatistics();
}

// ---- Terrain

TerrainForm WindowDataActions::TerrainFormNow() const
{
    TerrainForm form;
    form.fill = terrFill_->text();
    form.replace = terrReplace_->text();
    form.neighbour = terrNeighbour_->text();
    form.restriction = terrReplaceRadio_->isChecked() ? TerrainRestriction::OnlyValue
        : terrCategoryRadio_->isChecked()             ? TerrainRestriction::Category
        : terrNeighbourRadio_->isChecked()            ? TerrainRestriction::Neighbour
                                                      : TerrainRestriction::EntireMap;
    // The category travels as the text of its row, not as an index; with no row selected, as
    // before the first click on the category choice, it is empty.
    form.categoryRow = terrCategory_->currentIndex() >= 0 ? terrCategory_->currentText() : QString();
    form.rateIndex = terrRate_->currentIndex();
    form.penSizeIndex = terrPenSize_->currentIndex();
    form.diagonal = terrDiagonal_->isChecked();
    form.orthogonal = terrOrthogonal_->isChecked();
    return form;
}

// An empty result from GatherTerrainFill ends the action without a beep here. The neighbour
// restriction has an editor call of its own that takes the two direction flags in place of a
// category; the other calls go to EraseTerrain.
void WindowDataActions::TerrainFillingReplacement()
{
    const std::optional<TerrainCall> call = GatherTerrainFill(TerrainFormNow(), editor_.HasMap(), Decimal(), Group());
    if (!call)
        return;
    if (call->operation == TerrainCall::Operation::NeighbouringTerrain)
        editor_.NeighbouringTerrain(call->newValue, call->oldValue, call->rate, call->diagonal, call->orthogonal);
    else
        editor_.EraseTerrain(call->newValue, call->oldValue, call->category, call->rate);
}

void WindowDataActions::TerrainBordering()
{
    const std::optional<TerrainCall> call = GatherTerrainBorder(TerrainFormNow(), editor_.HasMap(), Decimal(), Group());
    if (call)
        editor_.BorderingTerrain(call->newValue, call->oldValue, call->category, call->rate, call->width);
}

void WindowDataActions::TerrainSearch()
{
    if (!editor_.HasMap())
        return;
    thisLastSearchPos = editor_.SearchTerrain(TerrainWholeNumber(terrFill_->text(), Decimal(), Group()),
        Saturated(std::int64_t(thisLastSearchPos) + 1));
}

// Border controls need a single value or a category, so they are off for the entire map and for
// the neighbour choice. The other inputs follow their own radio button.
void WindowDataActions::ApplyTerrainRestriction()
{
    const bool value = terrReplaceRadio_->isChecked();
    const bool category = terrCategoryRadio_->isChecked();
    const bool neighbour = terrNeighbourRadio_->isChecked();
    terrReplace_->setEnabled(value);
    findChild<QWidget*>(QStringLiteral("StaticTextTerrTranslateReplace"))->setEnabled(value);
    terrCategory_->setEnabled(category);
    if (category)
        terrCategoryCaption_->setEnabled(true);
    for (const char* name : { "StaticTextPenSize", "PopupMenuPenSize", "PushButtonTerrBorder" })
        findChild<QWidget*>(QLatin1String(name))->setEnabled(value || category);
    terrNeighbour_->setEnabled(neighbour);
    terrDiagonal_->setEnabled(neighbour);
    terrOrthogonal_->setEnabled(neighbour);
}

// Rebuilds the popup on each click so that it follows the current terrain table. The old row must
// be read before clear, which would reset the index; RememberedCategoryRow then settles the
// selection from that row and the new number of rows.
void WindowDataActions::RadioButtonTerrCategory_Action()
{
    ApplyTerrainRestriction();
    const int remembered = terrCategory_->currentIndex();
    terrCategory_->setCurrentIndex(-1);
    terrCategory_->clear();
    terrCategory_->addItems(CategoryRows(editor_.TerrainTable()));
    terrCategory_->setCurrentIndex(RememberedCategoryRow(remembered, terrCategory_->count()));
}

void WindowDataActions::PushButtonTerrOverwrite_Action(int index)
{
    const ProtectionCall call = ProtectionFor(index);
    editor_.OverwriteProtectAll(call.on, call.invert);
}

// The last name is the fallback, meant for elevTerrainValue_. A further field connected to this
// method needs a case of its own, or its text would land in the label on the elevation tab.
void WindowDataActions::WriteTerrainLabel(QLineEdit* field)
{
    const char* label = field == terrFill_ ? "StaticTextTerrTranslateFill"
        : field == terrReplace_            ? "StaticTextTerrTranslateReplace"
        : field == terrNeighbour_          ? "StaticTextTerrTranslateNeighbour"
                                           : "StaticTextElevTakeTerrainValTranslat";
    findChild<QLabel*>(QLatin1String(label))->setText(TerrainValueLabel(field->text(), editor_.TerrainTable()));
}

// ---- Terrain auto-code

AutoCodeForm WindowDataActions::AutoCodeFormNow() const
{
    AutoCodeForm form;
    // False means RGB. The slider values and the resolution row are both sent along whichever
    // model is chosen.
    form.hueModel = autoModel_[0]->isChecked();
    form.resolutionRow = autoResolution_->currentIndex();
    for (int channel = 0; channel < 3; ++channel)
        form.sliders[std::size_t(channel)] = autoSliders_[channel]->value();
    form.qualityRow = autoQuality_->currentIndex();
    form.negatives = autoNegatives_->isChecked();
    form.obeyProtection = autoObey_->isChecked();
    return form;
}

void WindowDataActions::RadioButtonAutoCodeModel_Action(int index)
{
    for (int channel = 0; channel < 3; ++channel) {
        autoSliders_[channel]->setEnabled(index == 1);
        autoSliderValues_[channel]->setEnabled(index == 1);
        autoSliderLabels_[channel]->setEnabled(index == 1);
    }
    autoResolution_->setEnabled(index == 0);
}

void WindowDataActions::TerrainAutoCoding()
{
    const std::optional<AutoCodeCall> call = GatherAutoCode(AutoCodeFormNow(), editor_.HasMap());
    if (call)
        editor_.AutoCodeTerrain(call->red, call->green, call->blue, call->obeyProtection, call->scanQuality,
            call->negate, call->hueMode);
}

// ---- Expand/Shrink

void WindowDataActions::CheckExpansionSizeToGrid()
{
    // Left and top stay as typed; a correction goes to right and bottom, whose fields are
    // rewritten below. Without a map there is no size to check against and the fields are left
    // alone.
    const ExpandAmounts amounts
        = ReadExpandAmounts(expandLeft_->text(), expandTop_->text(), expandRight_->text(), expandBottom_->text());
    if (!editor_.HasMap())
        return;
    // The leading :: picks the free function; the bare name would mean this method, which takes no
    // arguments.
    const GridCheck check = ::CheckExpansionSizeToGrid(amounts, editor_.MapXTiles(), editor_.MapYTiles(),
        editor_.ExpandSizeRespectGridWidth(amounts.left, amounts.right),
        editor_.ExpandSizeRespectGridHeight(amounts.top, amounts.bottom));
    expandRight_->setText(QString::number(check.amounts.right));
    expandBottom_->setText(QString::number(check.amounts.bottom));
    expandResult_->setText(check.resultText);
}

// Reads and corrects the amounts anew instead of relying on the fields, since the button can be
// pressed from the keyboard without the pointer ever entering it.
void WindowDataActions::ActionExpand()
{
    ExpandAmounts amounts
        = ReadExpandAmounts(expandLeft_->text(), expandTop_->text(), expandRight_->text(), expandBottom_->text());
    if (!editor_.HasMap())
        return;
    // With 3 on the left, 4 on the right and a correction of 3 from the editor, the right becomes
    // 4 + 3 = 7 while the left stays 3.
    amounts.right += editor_.ExpandSizeRespectGridWidth(amounts.left, amounts.right);
    amounts.bottom += editor_.ExpandSizeRespectGridHeight(amounts.top, amounts.bottom);
    bool on[9];
    // The order is that of the checks table in CreateExpandTab and of the arguments passed to
    // ExpandShrinkMap below; they must change together.
    for (int index = 0; index < 9; ++index)
        on[index] = expandChecks_[index]->isChecked();
    WithWheel(expandWheel_, [&] {
        editor_.ExpandShrinkMap(amounts.left, amounts.top, amounts.right, amounts.bottom, on[0], on[1], on[2], on[3],
            on[4], on[5], on[6], on[7], on[8]);
    });
    // the check runs whatever the answer was: the expansion reports nothing back
    if (expandCheckRoof_->isChecked())
        editor_.RoofCheckLogicalIntegrityAction();
}
