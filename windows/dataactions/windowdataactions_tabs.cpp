/*
 * Builds the five tab pages of the window from controls at fixed pixel positions. CreateControls
 * makes the tab widget, adds an empty page for each tab and then passes the pages to their
 * builders. A builder keeps pointers to controls that later code reads or writes and leaves others
 * to be looked up by object name, so the names given here must agree with the lookups in
 * ConnectControls, the restriction methods and WriteTerrainLabel. CreateControls has to run before
 * ConnectControls, which uses both the pointers and the names.
 */
#include "windows/dataactions/windowdataactions.h"

#include "windows/dataactions/dataactionscontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

namespace {

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
const Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;

// A radio button whose caption needs two lines: the button has none, a label laid over it serves.
QLabel* CaptionOver(QRadioButton* radio, const char* name, const QString& text)
{
    // The first 20 pixels stay free for the radio button's round indicator; a button of 210x34
    // thus gets a caption of 190x34. The label takes the mouse presses that land on the text, so
    // it needs the event filter installed in ConnectControls, which turns a press into a click on
    // the button.
    QLabel* caption = MakeLabel(radio, name, text, QRect(20, 0, radio->width() - 20, radio->height()),
        Qt::AlignLeft | Qt::AlignVCenter, true);
    return caption;
}

// The statistics along the bottom of the two elevation tabs.
void StatisticsRow(QWidget* page, const char* heading, const char* rescan, const char* low, const char* high,
    const char* hint, QLabel*& headingLabel, QLabel*& lowLabel, QLabel*& highLabel)
{
    // Heading, low and high come back through the reference parameters because they are used
    // again: a press on the heading rescans, and AdjustElevationStatistics rewrites the two
    // values, which start empty.
    headingLabel = MakeLabel(page, heading, QStringLiteral("Map's elevation statistics:"), QRect(10, 262, 170, 22));
    // This button is found again by name alone, and findChild searches the whole window, so the
    // two tabs must pass different names for it.
    MakeButton(page, rescan, QStringLiteral("Rescan"), QRect(182, 261, 72, 24));
    lowLabel = MakeLabel(page, low, QString(), QRect(290, 256, 216, 18));
    highLabel = MakeLabel(page, high, QString(), QRect(290, 274, 216, 18));
    MakeLabel(page, hint, QStringLiteral("(1 elevation step = 0.5 meter)"), QRect(10, 296, 496, 18), kCentre);
}

} // namespace

// Sets up the widget tree first and fills it second. The builders of the elevation and terrain
// tabs end with a method that looks controls up from the window by name, and such a lookup reaches
// a page only after addTab has made it a descendant of the window.
void WindowDataActions::CreateControls()
{
    auto* content = new QWidget(this);
    setCentralWidget(content);
    tabPanel_ = new QTabWidget(content);
    tabPanel_->setObjectName(QStringLiteral("TabPanelActions"));
    tabPanel_->setGeometry(10, 4, 520, 354);
    // The order matters: the Tab constants used below are positions in this list, so moving a
    // caption means changing its constant as well.
    const char* const captions[] = { "Elevation", "Elevation range", "Terrain", "Terrain auto-code", "Expand/Shrink" };
    QWidget* pages[5];
    for (int tab = 0; tab < 5; ++tab) {
        pages[tab] = new QWidget;
        tabPanel_->addTab(pages[tab], QString::fromLatin1(captions[tab]));
    }
    CreateElevationTab(pages[TabElevation]);
    CreateRangeTab(pages[TabElevationRange]);
    CreateTerrainTab(pages[TabTerrain]);
    CreateAutoCodeTab(pages[TabAutoCode]);
    CreateExpandTab(pages[TabExpand]);
    tabPanel_->setCurrentIndex(TabElevation);
}

// The left half holds the operations with their operands, the right half the restriction that
// decides which elements they touch. ElevationFormNow later reads both through the pointers kept
// here. Nothing is connected yet: ConnectControls finds the buttons by the names given here.
void WindowDataActions::CreateElevationTab(QWidget* page)
{
    MakeLabel(page, "StaticTextElevSearch", QStringLiteral("Search for elevation:"), QRect(10, 8, 140, 22));
    MakeButton(page, "PushButtonElevSearch", QStringLiteral("Search"), QRect(152, 7, 62, 24));
    MakeButton(page, "PushButtonElevNextSearch", QStringLiteral("Search next"), QRect(216, 7, 78, 24));
    MakeLabel(page, "StaticTextElevFill", QStringLiteral("Fill with elevation:"), QRect(10, 36, 140, 22));
    // Also the operand of the search: ElevationSearch reads this field, as there is no separate
    // one beside the Search button.
    elevFill_ = MakeField(page, "EditFieldElevFill", QRect(152, 36, 62, 22));
    MakeButton(page, "PushButtonElevFill", QStringLiteral("Fill"), QRect(216, 35, 78, 24));
    MakeLabel(page, "StaticTextElevAdd", QStringLiteral("Add to elevation:"), QRect(10, 64, 140, 22));
    elevAdd_ = MakeField(page, "EditFieldElevAdd", QRect(152, 64, 62, 22));
    MakeButton(page, "PushButtonElevAdd", QStringLiteral("Add"), QRect(216, 63, 78, 24));
    MakeLabel(page, "StaticTextElevMultiply", QStringLiteral("Elevation multiply by:"), QRect(10, 92, 140, 22));
    elevMultiply_ = MakeField(page, "EditFieldElevMultiply", QRect(152, 92, 62, 22));
    MakeButton(page, "PushButtonElevMultiply", QStringLiteral("Multip."), QRect(216, 91, 78, 24));
    elevInstructions_ = MakeLabel(page, "StaticTextElevInstructions",
        QStringLiteral("(enter here a real number in the format: 0.5 to get a division by 2)"),
        QRect(10, 116, 282, 32), kTopLeft, true);
    MakeLabel(page, "StaticTextElevBorder", QStringLiteral("Border elevation with:"), QRect(10, 150, 140, 22));
    elevBorder_ = MakeField(page, "EditFieldElevBorder", QRect(152, 150, 62, 22));
    MakeButton(page, "PushButtonElevBorder", QStringLiteral("Border"), QRect(216, 149, 78, 24));
    MakeLabel(page, "StaticTextElevPenSize", QStringLiteral("Border size:"), QRect(10, 177, 138, 22), kRight);
    elevPenSize_ = MakePopup(page, "PopupMenuElevPenSize", PenSizeRows(), QRect(152, 177, 62, 22));
    MakeLabel(page, "StaticTextElevPenSlope", QStringLiteral("Border slope:"), QRect(10, 203, 138, 22), kRight);
    elevPenSlope_ = MakePopup(page, "PopupMenuElevPenSlope", PenSlopeRows(), QRect(152, 203, 120, 22));
    // Counted from 0, so this preselects the 26th row. PenSlopeRows must supply at least that
    // many, or the popup would end up with no selection.
    elevPenSlope_->setCurrentIndex(25);
    MakeLabel(page, "StaticTextElevBorderHint",
        QStringLiteral("(size and slope counted in elements (10x10 pixels,  for VE2-maps too!))"),
        QRect(10, 228, 282, 30), kTopLeft, true);

    elevEntire_ = MakeRadio(page, "RadioButtonElevEntire", QStringLiteral("entire map"), QRect(296, 7, 210, 22));
    // Has to be checked before ApplyElevationRestriction runs at the end; with it the page opens
    // with the bounds, the border controls and the terrain value disabled.
    elevEntire_->setChecked(true);
    elevRestrict_ = MakeRadio(
        page, "RadioButtonElevRestrict", QStringLiteral("restricted to these elevations:"), QRect(296, 31, 210, 22));
    elevGreater_ = MakeCheckBox(page, "CheckBoxElevGreater", QStringLiteral(">="), QRect(316, 56, 50, 22), false);
    elevGreaterField_ = MakeField(page, "EditFieldElevGreater", QRect(368, 56, 66, 22));
    // Passed on as an index: AND is 0, OR is 1 and XOR is 2, so a new entry in the middle would
    // shift the ones after it.
    elevLogical_ = MakePopup(page, "PopupMenuElevLogical",
        { QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("XOR") }, QRect(316, 81, 66, 22));
    elevLess_ = MakeCheckBox(page, "CheckBoxElevLess", QStringLiteral("<="), QRect(316, 106, 50, 22), false);
    elevLessField_ = MakeField(page, "EditFieldElevLess", QRect(368, 106, 66, 22));
    elevTakeTerrain_ = MakeRadio(page, "RadioButtonElevTakeTerrainValue", QString(), QRect(296, 134, 210, 34));
    elevTakeTerrainCaption_ = CaptionOver(elevTakeTerrain_, "StaticTextButtonElevTakeTerrainValue",
        QStringLiteral("restricted to elements with a terrain value of:"));
    elevTerrainValue_ = MakeField(page, "EditFieldElevTakeTerrainValue", QRect(316, 170, 66, 22));
    elevTerrainValueLabel_ = MakeLabel(
        page, "StaticTextElevTakeTerrainValTranslat", QString(), QRect(296, 194, 210, 20), kCentre);
    StatisticsRow(page, "StaticTextElevStatisticsHeadingMain", "PushButtonElevActualizeStatsMain",
        "StaticTextElevStatisticsLowMain", "StaticTextElevStatisticsHighMain", "StaticTextElevHintHalfMeterMain",
        elevStatisticsHeading_, elevLow_, elevHigh_);
    // Must stay last: it dereferences the radio buttons, bounds and terrain value controls made
    // above and looks up the border controls by name.
    ApplyElevationRestriction();
}

// Two pairs of fields describe the recalculation, the reference range above and the wanted range
// below. ElevationRangeRecalc reads them as text when Calculate is clicked; the two buttons beside
// the reference pair just fill in its fields, which can still be edited afterwards.
void WindowDataActions::CreateRangeTab(QWidget* page)
{
    MakeLabel(page, "StaticTextRangeElevTitle", QStringLiteral("Recalculate elevation range:"), QRect(10, 8, 300, 22));
    MakeLabel(page, "StaticTextRangeElevOldLowest", QStringLiteral("lowest"), QRect(212, 32, 70, 18), kCentre);
    MakeLabel(page, "StaticTextRangeElevOldLessThan", QStringLiteral("<"), QRect(282, 32, 30, 18), kCentre);
    MakeLabel(page, "StaticTextRangeElevOldHighest", QStringLiteral("highest"), QRect(312, 32, 70, 18), kCentre);
    MakeLabel(page, "StaticTextRangeElevOldBase",
        QStringLiteral("enter here the current range or the desired reference range of the elevations on the map:"),
        QRect(10, 36, 196, 62), kTopLeft, true);
    rangeBaseLow_ = MakeField(page, "EditFieldRangeElevBaseLow", QRect(214, 52, 66, 22));
    MakeLabel(page, "StaticTextRangeElevOldTo", QStringLiteral("to"), QRect(282, 52, 30, 22), kCentre);
    rangeBaseHigh_ = MakeField(page, "EditFieldRangeElevBaseHigh", QRect(314, 52, 66, 22));
    MakeButton(page, "PushButtonRangeElevUseCurrentBase", QStringLiteral("Use current range"), QRect(388, 38, 122, 24));
    MakeButton(page, "PushButtonRangeElevUseGreyscaleMax", QStringLiteral("Use range 0 .. 255"), QRect(388, 66, 122, 24));
    MakeLabel(page, "StaticTextRangeElevNewTarget",
        QStringLiteral("enter here the new range you want to get of the elevations on the map:"),
        QRect(10, 110, 196, 48), kTopLeft, true);
    rangeNewLow_ = MakeField(page, "EditFieldRangeElevNewLow", QRect(214, 120, 66, 22));
    MakeLabel(page, "StaticTextRangeElevOldTo1", QStringLiteral("to"), QRect(282, 120, 30, 22), kCentre);
    rangeNewHigh_ = MakeField(page, "EditFieldRangeElevNewHigh", QRect(314, 120, 66, 22));
    MakeButton(page, "PushButtonRangeElevRecalc", QStringLiteral("Calculate"), QRect(214, 170, 100, 26));
    rangeWheel_ = MakeWheel(page, "ProgressWheelRangeElevCalc", QRect(320, 175, 16, 16));
    // A second set of labels with names of its own; AdjustElevationStatistics writes both sets
    // together, so the two tabs show the same figures.
    StatisticsRow(page, "StaticTextElevStatisticsHeadingRange", "PushButtonElevActualizeStatsRange",
        "StaticTextElevStatisticsLowRange", "StaticTextElevStatisticsHighRange", "StaticTextElevHintHalfMeterRange",
        rangeStatisticsHeading_, rangeLow_, rangeHigh_);
}

// The radio buttons on the right restrict filling and bordering, while the protection row at the
// bottom does not depend on them. Inputs are kept in members for TerrainFormNow; the labels that
// translate a typed value are found by name.
void WindowDataActions::CreateTerrainTab(QWidget* page)
{
    MakeLabel(page, "StaticTextTerrSearch", QStringLiteral("Search for terrain:"), QRect(10, 8, 140, 22));
    MakeButton(page, "PushButtonTerrSearch", QStringLiteral("Search"), QRect(152, 7, 62, 24));
    MakeButton(page, "PushButtonTerrNextSearch", QStringLiteral("Search next"), QRect(216, 7, 78, 24));
    MakeLabel(page, "StaticTextTerrFill", QStringLiteral("Fill or border with terrain:"), QRect(10, 34, 140, 30),
        Qt::AlignLeft | Qt::AlignVCenter, true);
    // One field for three uses: the value to fill with, to border with and, in TerrainSearch, to
    // look for.
    terrFill_ = MakeField(page, "EditFieldTerrFill", QRect(152, 38, 62, 22));
    MakeButton(page, "PushButtonTerrFill", QStringLiteral("Fill"), QRect(216, 37, 78, 24));
    MakeLabel(page, "StaticTextTerrTranslateFill", QString(), QRect(10, 64, 282, 18), kCentre);
    MakeLabel(page, "StaticTextPenSize", QStringLiteral("Border size:"), QRect(10, 87, 138, 22), kRight);
    terrPenSize_ = MakePopup(page, "PopupMenuPenSize", PenSizeRows(), QRect(152, 87, 62, 22));
    MakeButton(page, "PushButtonTerrBorder", QStringLiteral("Border"), QRect(216, 86, 78, 24));
    MakeLabel(page, "StaticTextTerrPercentage", QStringLiteral("Fill/Replace rate:"), QRect(10, 115, 138, 22));
    terrRate_ = MakePopup(page, "PopupMenuReplacePercentage", RateRows(), QRect(152, 115, 142, 22));
    terrRate_->setCurrentIndex(0);
    MakeLabel(page, "StaticTextTerrRespect",
        QStringLiteral("the filling process will respect the write-protection settings set in the window \"Terrain\""),
        QRect(10, 144, 282, 46), kTopLeft, true);

    terrEntire_ = MakeRadio(page, "RadioButtonTerrEntire", QStringLiteral("entire map"), QRect(296, 7, 210, 22));
    terrEntire_->setChecked(true);
    terrReplaceRadio_ = MakeRadio(
        page, "RadioButtonTerrReplace", QStringLiteral("replace/border only this value:"), QRect(296, 30, 210, 22));
    terrReplace_ = MakeField(page, "EditFieldTerrReplace", QRect(316, 54, 66, 22));
    MakeLabel(page, "StaticTextTerrTranslateReplace", QString(), QRect(384, 54, 126, 22), kCentre);
    terrCategoryRadio_ = MakeRadio(page, "RadioButtonTerrCategory", QString(), QRect(296, 80, 210, 34));
    terrCategoryCaption_ = CaptionOver(terrCategoryRadio_, "StaticTextButtonTerrCategory",
        QStringLiteral("replace/border only members of this category:"));
    // Left empty here. RadioButtonTerrCategory_Action fills it from the terrain table on each
    // click of its radio button; before that the index is -1 and TerrainFormNow reports an empty
    // category row.
    terrCategory_ = MakePopup(page, "PopupMenuTerrCategory", {}, QRect(316, 116, 190, 22));
    terrNeighbourRadio_ = MakeRadio(page, "RadioButtonTerrNeighbour", QString(), QRect(296, 142, 210, 34));
    terrNeighbourCaption_ = CaptionOver(terrNeighbourRadio_, "StaticTextButtonTerrNeighbour",
        QStringLiteral("replace only values with this neighbour:"));
    terrNeighbour_ = MakeField(page, "EditFieldTerrNeighbour", QRect(316, 178, 66, 22));
    QLabel* neighbourLabel = MakeLabel(page, "StaticTextTerrTranslateNeighbour", QString(), QRect(384, 178, 126, 22), kCentre);
    neighbourLabel->setEnabled(false);
    // This box and the next are independent: diagonal means the 4 corner elements, orthogonal the
    // 4 at the sides, both together the 8 around an element.
    terrDiagonal_ = MakeCheckBox(page, "CheckBoxNeighbourDiagonal", QStringLiteral("diag."), QRect(316, 203, 66, 22), false);
    terrDiagonal_->setToolTip(QStringLiteral("diagonally: the 4 elements in the corners"));
    terrOrthogonal_ = MakeCheckBox(page, "CheckBoxNeighbourOrthogonal", QStringLiteral("ortho."), QRect(386, 203, 76, 22), true);
    terrOrthogonal_->setToolTip(QStringLiteral("orthogonally: crossed, the 4 elements right, left, top and bottom"));

    terrSeparator_ = new QFrame(page);
    terrSeparator_->setObjectName(QStringLiteral("SeparatorTerr"));
    terrSeparator_->setFrameShape(QFrame::HLine);
    terrSeparator_->setFrameShadow(QFrame::Sunken);
    terrSeparator_->setGeometry(8, 236, 500, 4);
    MakeLabel(page, "StaticTextTerrOverwrite", QStringLiteral("Overwrite protection for all terrain elements:"),
        QRect(10, 248, 400, 22));
    const char* const protection[] = { "Protection ON", "Protection OFF", "Protection invert" };
    for (int index = 0; index < 3; ++index) {
        // The three buttons share one object name and differ by their index, which the click
        // handler passes to ProtectionFor. They are 124 wide at a pitch of 132, which leaves gaps
        // of 8: index 0 starts at 10, index 1 at 142, index 2 at 274.
        QPushButton* button = MakeButton(
            page, "PushButtonTerrOverwrite", QString::fromLatin1(protection[index]), QRect(10 + 132 * index, 276, 124, 26));
        SetIndex(button, index);
    }
    ApplyTerrainRestriction();
}

// Offers two colour models, hue with a resolution popup and RGB with one slider per channel.
// Neither is checked here. The toggled handlers from ConnectControls enable the inputs that belong
// to the checked model, so a default must be checked after connecting if the inputs are to follow
// it.
void WindowDataActions::CreateAutoCodeTab(QWidget* page)
{
    autoModel_[0] = MakeRadio(page, "RadioButtonAutoCodeModel",
        QStringLiteral("use hue model, in this case select the resolution:"), QRect(10, 8, 330, 22));
    autoResolution_ = MakePopup(page, "PopupMenuAutoCodeResolution", ResolutionRows(), QRect(344, 8, 70, 22));
    autoModel_[1] = MakeRadio(page, "RadioButtonAutoCodeModel",
        QStringLiteral("use RGB model, in this case you must set RGB-resolution:"), QRect(10, 36, 420, 22));
    for (int index = 0; index < 2; ++index)
        SetIndex(autoModel_[index], index);
    const char* const channels[] = { "Red:", "Green:", "Blue:" };
    for (int channel = 0; channel < 3; ++channel) {
        const int top = 64 + 26 * channel;
        autoSliderLabels_[channel]
            = MakeLabel(page, "StaticTextTolerance", QString::fromLatin1(channels[channel]), QRect(30, top, 50, 22));
        auto* slider = new QSlider(Qt::Horizontal, page);
        slider->setObjectName(QStringLiteral("SliderTolerance"));
        // The value stays at 0 within this range, which agrees with the text SliderValueText(0)
        // below. valueChanged fires on a change alone, so the first text has to be written by
        // hand.
        slider->setRange(0, 255);
        slider->setSingleStep(1);
        slider->setPageStep(20);
        slider->setTracking(true);
        slider->setGeometry(84, top, 300, 22);
        autoSliders_[channel] = slider;
        autoSliderValues_[channel] = MakeLabel(page, "StaticTextTolValue", SliderValueText(0), QRect(392, top, 60, 22));
        // The casts give the braced list one element type, which the loop needs because labels and
        // sliders are different classes. Controls of the same name are told apart by the channel:
        // 0 red, 1 green, 2 blue.
        for (QWidget* control : { static_cast<QWidget*>(autoSliderLabels_[channel]), static_cast<QWidget*>(slider),
                 static_cast<QWidget*>(autoSliderValues_[channel]) })
            SetIndex(control, channel);
    }
    autoNegatives_ = MakeCheckBox(
        page, "CheckBoxAutoCodeNegatives", QStringLiteral("generate negative values"), QRect(10, 146, 400, 22), true);
    autoObey_ = MakeCheckBox(page, "CheckBoxAutocodeObeyProtection",
        QStringLiteral("obey overwrite-protection of the terrain elements"), QRect(10, 170, 460, 22), true);
    MakeLabel(page, "StaticText1", QStringLiteral("Set the auto-code pixel scan quality:"), QRect(10, 202, 236, 22));
    autoQuality_ = MakePopup(page, "PopupMenuQuality", QualityRows(), QRect(248, 202, 260, 22));
    autoQuality_->setCurrentIndex(1);
    MakeButton(page, "PushButtonAutoCode", QStringLiteral("\"auto-code\" entire map"), QRect(160, 246, 180, 28));
    autoWheel_ = MakeWheel(page, "ProgressWheelAutoCodeEntireMap", QRect(346, 252, 16, 16));
}

// The four amounts are laid out like the edges of the map. Top and left stay as typed, whereas
// CheckExpansionSizeToGrid may rewrite right and bottom to meet the grid. The check boxes choose
// what the expansion is applied to.
void WindowDataActions::CreateExpandTab(QWidget* page)
{
    MakeLabel(page, "StaticTextMapExpand", QStringLiteral("Amount of elements to be added or removed:"),
        QRect(10, 8, 400, 22));
    MakeLabel(page, "StaticTextExpandTop", QStringLiteral("to be added on top of the map"), QRect(128, 30, 260, 18), kCentre);
    expandTop_ = MakeField(page, "EditFieldTop", QRect(223, 48, 70, 22));
    MakeLabel(page, "StaticTextExpandLeft", QStringLiteral("to be added on the left side of the map"),
        QRect(4, 76, 250, 18), kCentre);
    expandLeft_ = MakeField(page, "EditFieldLeft", QRect(94, 94, 70, 22));
    MakeLabel(page, "StaticTextExpandRight", QStringLiteral("to be added on the right side of the map"),
        QRect(262, 76, 250, 18), kCentre);
    expandRight_ = MakeField(page, "EditFieldRight", QRect(352, 94, 70, 22));
    MakeLabel(page, "StaticTextExpandBottom", QStringLiteral("to be added at the bottom of the map"),
        QRect(128, 122, 260, 18), kCentre);
    expandBottom_ = MakeField(page, "EditFieldBottom", QRect(223, 140, 70, 22));
    MakeLabel(page, "StaticTextExpandElementSize", QStringLiteral("(each element has the size of 10x10 pixels)"),
        QRect(10, 166, 496, 18), kCentre);

    MakeLabel(page, "StaticTextMapExpApplyTo", QStringLiteral("Apply to:"), QRect(10, 192, 68, 22));
    struct Check {
        const char* name;
        const char* caption;
        QRect place;
    };
    // ActionExpand passes the states to ExpandShrinkMap by position, 0 for Data up to 8 for the
    // clipping of roofs. Swapping two rows would compile and hand one box's state over as
    // another's. Placement is independent of order: the last entry sits in the second line beside
    // Bridges.
    const Check checks[9] = { { "CheckBoxExpandData", "Data", QRect(80, 192, 64, 22) },
        { "CheckBoxExpandBGM", "BGM", QRect(148, 192, 64, 22) },
        { "CheckBoxExpandShadow", "Shadows", QRect(216, 192, 86, 22) },
        { "CheckBoxExpandTrunks", "Trunks", QRect(306, 192, 80, 22) },
        { "CheckBoxExpandRoof", "Roofs", QRect(80, 214, 64, 22) },
        { "CheckBoxExpandBridge", "Bridges", QRect(148, 214, 80, 22) },
        { "CheckBoxExpandOVM", "OVM", QRect(80, 244, 64, 22) }, { "CheckBoxExpandMMM", "MMM", QRect(148, 244, 64, 22) },
        { "CheckBoxExpandClipRoofs", "Clip roofs to new map size", QRect(232, 214, 220, 22) } };
    for (int index = 0; index < 9; ++index)
        expandChecks_[index] = MakeCheckBox(
            page, checks[index].name, QString::fromLatin1(checks[index].caption), checks[index].place, true);
    MakeLabel(page, "StaticTextMapExpGenNew", QStringLiteral("Generate:"), QRect(10, 244, 68, 22));
    // Not part of expandChecks_: this one is no argument of the expansion but asks for a separate
    // roof check after it.
    expandCheckRoof_ = MakeCheckBox(page, "CheckBoxExpandCheckRoof", QStringLiteral("Check roofs"), QRect(80, 266, 120, 22), true);
    // Stays empty until the pointer leaves an amount field or enters the button while a map is
    // loaded.
    expandResult_ = MakeLabel(page, "StaticTextExpandResultMapSize", QString(), QRect(226, 246, 280, 18), kCentre);
    expandButton_ = MakeButton(page, "PushButtonExpandMap", QStringLiteral("Expand"), QRect(316, 270, 100, 28));
    expandWheel_ = MakeWheel(page, "ProgressWheelExpandMap", QRect(422, 276, 16, 16));
}
