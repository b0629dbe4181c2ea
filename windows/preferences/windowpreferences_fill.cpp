/*
 * Fills the window's controls from settings_ and lays them out for the size of the content area.
 * InitValuesAndControls works through numbered steps between setting and clearing
 * WeAreInitializingOnStart, with small helpers that find a control by name and pass over one that
 * is missing. Numbered pop-ups get their rows first, without a report, and their chosen row
 * afterwards. AdjustTabPanelSize runs as part of the filling, and because the slot captions depend
 * on the width of their radio buttons, it sets them again after resizing.
 */
#include "model/appsettings.h"
#include "platform/systeminfo.h"
#include "platform/textutils.h"
#include "resources/pictures.h"
#include "windows/preferences/preferencescanvas.h"
#include "windows/preferences/preferencesvalues.h"
#include "windows/preferences/windowpreferences.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

// ---- values shown by code

void WindowPreferences::SetChecked(const QString& name, bool checked, int index)
{
    // A name or index without a button is passed over quietly, so the callers need not check for
    // it.
    if (auto* button = ControlAs<QAbstractButton>(name, index))
        button->setChecked(checked);
}

void WindowPreferences::SetPopupRow(const QString& name, int row)
{
    auto* popup = ControlAs<QComboBox>(name);
    if (!popup)
        return;
    // A row is chosen with signals on, so Qt reports it when it differs from the current one. The
    // setting behind the pop-up should therefore be valid before this call.
    if (row >= 0 && row < popup->count()) {
        popup->setCurrentIndex(row);
        return;
    }
    // No row to show: the pop-up shows none, and no Change stores one.
    const QSignalBlocker blocker(popup);
    popup->setCurrentIndex(-1);
}

// Checks the button with the index given; an index without a button, such as -1, leaves the whole
// group without a choice.
void WindowPreferences::SetRadioChoice(const QString& name, int chosen)
{
    if (auto* button = ControlAs<QAbstractButton>(name, chosen)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group cannot show none: it lets go while its buttons are cleared.
    QButtonGroup* group = radioGroups_.value(name);
    if (!group)
        return;
    group->setExclusive(false);
    // Qt refuses to uncheck the chosen button of an exclusive group, so this loop works only
    // between the two setExclusive calls.
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

void WindowPreferences::RebuildPopupRows(const QString& name, const QStringList& rows)
{
    auto* popup = ControlAs<QComboBox>(name);
    if (!popup)
        return;
    // Qt would choose the first row of the new list and report it: the rows change without a Change, and the
    // filling chooses the setting's row afterwards.
    const QSignalBlocker blocker(popup);
    popup->clear();
    popup->addItems(rows);
    // Adding rows to an empty pop-up makes row 0 current. Going back to -1 means that a later
    // choice of row 0 counts as a change, and that a setting out of range shows no row.
    popup->setCurrentIndex(-1);
    WidenPopupList(popup);
}

// Both ends are included, and a number stands at row number - first. From -1 to 254 gives 256
// rows, with -1 at row 0 and 254 at row 255.
void WindowPreferences::FillNumberedPopup(const QString& name, int first, int last)
{
    QStringList rows;
    rows.reserve(last - first + 1);
    for (int number = first; number <= last; ++number)
        rows.append(QString::number(number));
    RebuildPopupRows(name, rows);
}

// ---- filling

void WindowPreferences::InitValuesAndControls()
{
    // A reference, not a copy: steps 26 and 27 write corrected values back through it. Step 2 puts
    // its sign in front of whatever the label already says, so a second run on the same window
    // would add another.
    AppSettings& s = settings_;
    // 1
    WeAreInitializingOnStart = true;
    // 2: the date line of the About page
    if (auto* dates = ControlAs<QLabel>(QStringLiteral("StaticText2")))
        dates->setText(QChar(0xA9) + dates->text());
    // 3: the element file slots
    for (int i = 0; i < kTerrainElemFileSlotCount; ++i) {
        if (auto* label = ControlAs<QLabel>(QStringLiteral("StaticTextVE2"), i)) {
            label->setText(s.gTerrainElemFileSlot[size_t(i)].TextPrefsWindow);
            FitTextToControl(label);
        }
        // Uses the width the radio button has at this point; step 5 resizes the buttons and sets
        // the captions once more.
        SetRadioButtonVE2Caption(i);
    }
    // The setting is the index of the slot's radio button; a value without a button leaves all
    // slots unchosen.
    SetRadioChoice(QStringLiteral("RadioButtonVE2"), s.gTerrainElemActual);
    // 4
    SetPopupRow(
        QStringLiteral("PopupMenuElementsFontSize"), ElementsFontSizeRow(s.gCoordsWindows[kWindowTerrain].FontSize));
    // 5
    InitMe();
    AdjustTabPanelSize();
    // 6: the colour themes
    auto* themes = ControlAs<QListWidget>(QStringLiteral("ListBoxThemes"));
    if (themes) {
        themes->clear();
        for (const ColorThemeClass& theme : s.gColorThemes)
            AddThemeRow(theme.Name);
        // On an empty list no row becomes current and currentRow stays at -1;
        // TransferColorsFromTheme then returns early, because there are no themes.
        themes->setCurrentRow(0);
    }
    TransferColorsFromTheme(themes ? themes->currentRow() : 0);
    // The window opens with nothing to apply, whatever the filling of the list and the swatches
    // has set off.
    ChangesWereMade = false;
    if (QWidget* apply = Control(QStringLiteral("PushButtonApply")))
        apply->setEnabled(false);
    // 7
    if (auto* file = ControlAs<QLabel>(QStringLiteral("StaticTextPrefsFile")))
        file->setText(s.gPreferencesFileAbsolutePath.isEmpty() ? QStringLiteral("no preferences file found")
                                                               : s.gPreferencesFileAbsolutePath);
    // 8 to 10
    SetPopupRow(QStringLiteral("PopupMenuMaxMenuItems"), MaxMenuItemsRow(s.gMaxMenuItemCount));
    if (auto* depth = ControlAs<QComboBox>(QStringLiteral("PopupMenuColorDepth"))) {
        // The number of rows goes along because the row for a depth is worked out from the length
        // of the list. The row has to be chosen before the next line, which decides from the row
        // shown whether the pop-up is enabled.
        SetPopupRow(QStringLiteral("PopupMenuColorDepth"), ColorDepthRow(s.gInternalColorDepth, depth->count()));
        depth->setEnabled(ColorDepthPopupEnabled(depth->currentIndex()));
    }
    if (auto* depth = ControlAs<QComboBox>(QStringLiteral("PopupMenuClipoutColorDepth")))
        SetPopupRow(
            QStringLiteral("PopupMenuClipoutColorDepth"), ColorDepthRow(s.gInternalColorDepthClipouts, depth->count()));
    // 11: both lists built before either row is chosen
    FillNumberedPopup(QStringLiteral("PopupMenuDefaultTerrain"), -1, 254);
    // The two lists start at different numbers: elevation 0 is at row 0, but terrain 0 is at row
    // 1, after -1. Each setting therefore has its own function for finding the row.
    FillNumberedPopup(QStringLiteral("PopupMenuDefaultElevation"), 0, 255);
    SetPopupRow(QStringLiteral("PopupMenuDefaultElevation"), DefaultElevationRow(s.gDefaultElevation));
    SetPopupRow(QStringLiteral("PopupMenuDefaultTerrain"), DefaultTerrainRow(s.gDefaultTerrainElement));
    // 12 and 13
    SetPopupRow(QStringLiteral("PopupMenuDefaultLOS"), s.gLOSCalcStyle);
    SetPopupRow(QStringLiteral("PopupMenuMapCutOutPenSizeAnchor"), PenSizeRow(s.gPenSizeCutOutAsterix));
    SetPopupRow(QStringLiteral("PopupMenuMapCutOutPenSizeLineDone"), PenSizeRow(s.gPenSizeCutOutDoneLine));
    SetPopupRow(QStringLiteral("PopupMenuMapCutOutPenSizeLineNew"), PenSizeRow(s.gPenSizeCutOutNewLine));
    // 14 and 15
    TransferOVMMMMWidthsFromGlobalProperties();
    // Event_Close calls the counterparts of these two transfers, so what they fill in is taken
    // back into the settings when the window closes.
    TransferGlobalToKeyboardShortcuts();
    // 16
    SetRadioChoice(QStringLiteral("RadioButtonPreferedVHversion"), PreferedVersionRadio(s.gPreferedVHversion));
    // 17
    SetChecked(QStringLiteral("CheckBoxOVMPreferGenerating"), s.gPreferedGenerateOVMMMM);
    SetChecked(QStringLiteral("CheckBoxGeneralLOSDistance"), s.gLOSPreferDistanceRestriction);
    SetChecked(QStringLiteral("CheckBoxGeneralLOSLoad"), s.gPreferedLoadLOStoo);
    SetChecked(QStringLiteral("CheckBoxGeneralLoadRoofAndCheck"), s.gPreferedLoadRoofAndCheck);
    SetChecked(QStringLiteral("CheckBoxGeneralShowCoords"), s.gPreferedShowCoordinates);
    SetChecked(QStringLiteral("CheckBoxGeneralLivescroll"), s.gLiveScroll);
    SetChecked(QStringLiteral("CheckBoxGeneralProgressBarAllowsEvents"), s.gProgressBarAllowEvents);
    SetChecked(QStringLiteral("CheckBoxGeneralUndo"), s.gUndoEnabled);
    SetChecked(QStringLiteral("CheckBoxGeneralOffscreen"), s.gOffscreenPainting);
    SetChecked(QStringLiteral("CheckBoxGeneralOldRenderer"), s.gUseOldRenderer);
    // The box is the reverse of the setting: it is checked while the limits apply, that is while
    // gIgnoreMapSizeLimits is false. CheckBoxGeneralMapSizeControlling_Action turns it round again
    // when storing.
    SetChecked(QStringLiteral("CheckBoxGeneralMapSizeControlling"), !s.gIgnoreMapSizeLimits);
    // 18
    SetRadioChoice(QStringLiteral("RadioButtonGeneralPreferedRoofCursor"), -1);
    // If this choice raises the radio button's action, nothing more happens, because the handler
    // returns when the style equals gCursorRoofCursorStyle.
    SetRadioChoice(QStringLiteral("RadioButtonGeneralPreferedRoofCursor"), s.gCursorRoofCursorStyle);
    // 19
    SetChecked(QStringLiteral("CheckBoxGeneralUseEyedropperCMM"), s.gCMMUseEyedropperInsteadOfMenu);
    SetChecked(QStringLiteral("CheckBoxAboutPrefsWithErrMsg"), s.gPreferencesErrorMsgOn);
    SetChecked(QStringLiteral("CheckBoxElementsAddMinusOne"), s.gTerrainAddMinusOne);
    SetChecked(QStringLiteral("CheckBoxElementsAllowNegative"), s.gTerrainAllowMinusWriting);
    SetChecked(QStringLiteral("CheckBoxTerrainCategoryBold"), s.gTerrainCategoryBold);
    SetChecked(QStringLiteral("CheckBoxTerrainCategoryItalic"), s.gTerrainCategoryItalic);
    SetChecked(QStringLiteral("CheckBoxTerrainKeepSorting"), KeepSortingChecked(s.gTerrainShowAlwaysSorted));
    SetChecked(QStringLiteral("CheckBoxTerrainSearchAutomatic"), s.gTerrainSearchActualAutomatic);
    SetChecked(QStringLiteral("CheckBoxLoadTreeLibrariesOnStart"), s.gTerrainPatchLoadAllLibraries);
    SetChecked(QStringLiteral("CheckBoxLayersDouble"), s.gLayerAcceptDoubleShadows);
    // 20
    FillNumberedPopup(QStringLiteral("PopupMenuLayerDefaultOpacity"), 0, 100);
    FillNumberedPopup(QStringLiteral("PopupMenuToleranceWhite"), 0, 255);
    FillNumberedPopup(QStringLiteral("PopupMenuToleranceBlack"), 0, 255);
    if (s.gDefaultOpacity >= 0 && s.gDefaultOpacity <= 100)
        SetPopupRow(QStringLiteral("PopupMenuLayerDefaultOpacity"), s.gDefaultOpacity);
    if (s.gInternalColorWhiteTolerance >= 0 && s.gInternalColorWhiteTolerance <= 255)
        SetPopupRow(QStringLiteral("PopupMenuToleranceWhite"), s.gInternalColorWhiteTolerance);
    if (s.gInternalColorBlackTolerance >= 0 && s.gInternalColorBlackTolerance <= 255)
        SetPopupRow(QStringLiteral("PopupMenuToleranceBlack"), s.gInternalColorBlackTolerance);
    // 21
    SetRadioChoice(
        QStringLiteral("RadioButtonLayerTerrainColoringCollapsedToo"), s.gLayerTerrainColoringCollapsedToo ? 1 : 0);
    // In both of these groups button 1 stands for true and button 0 for false.
    SetRadioChoice(
        QStringLiteral("RadioButtonLayersTerrainColoringUnknown"), s.gLayerTerrainColoringUnknownIndividual ? 1 : 0);
    SetChecked(QStringLiteral("CheckBoxLayerTerrainColoringByDefault"), s.gLayerTerrainColoringByDefault);
    // 22
    for (int i = 0; i < kWindowCount; ++i)
        SetChecked(QStringLiteral("CheckBoxGeneralStartup"), s.gCoordsWindows[size_t(i)].VisibleAtStartup, i);
    // 23: the tab captions two pixels smaller than the window's font size
    const int tabTextSize = s.gCoordsWindows[kWindowNumber].FontSize - 2;
    // Qt needs a pixel size above 0, so a font size of 2 or less leaves the tab font as it is. A
    // size of 12 gives captions of 10 pixels.
    if (tabPanel_ && tabTextSize > 0) {
        QFont font = tabPanel_->tabBar()->font();
        font.setPixelSize(tabTextSize);
        tabPanel_->tabBar()->setFont(font);
    }
    // 24
    if (QWidget* hidden = Control(QStringLiteral("StaticTextAboutHiddenFolder")))
        hidden->setVisible(false);
    // 25
    SetRadioChoice(QStringLiteral("RadioButtonToolsVerticalHorizontal"), s.gWindowToolsStyle);
    SetChecked(QStringLiteral("CheckBoxGeneralWTerrainToggle"), s.gWindowTerrainHideToggle);
    // 26 and 27: a scroll step the pop-up cannot show is replaced
    FillNumberedPopup(QStringLiteral("PopupMenuMapMouseWheelResolution"), 1, kMouseWheelRowCount);
    if (Control(QStringLiteral("PopupMenuMapMouseWheelResolution"))) {
        const ResolutionShown wheel = MouseWheelResolutionShown(s.gMouseWheelResolution);
        // The value goes into the setting before the row is chosen, so the step in use and the
        // step shown agree. Without the pop-up the setting is left alone.
        s.gMouseWheelResolution = wheel.value;
        SetPopupRow(QStringLiteral("PopupMenuMapMouseWheelResolution"), wheel.row);
    }
    FillNumberedPopup(QStringLiteral("PopupMenuMapArrowKeyResolution"), 1, kArrowKeyRowCount);
    if (Control(QStringLiteral("PopupMenuMapArrowKeyResolution"))) {
        const ResolutionShown arrows = ArrowKeyResolutionShown(s.gArrowKeyResolution);
        s.gArrowKeyResolution = arrows.value;
        SetPopupRow(QStringLiteral("PopupMenuMapArrowKeyResolution"), arrows.row);
    }
    // 28
    const QImage& (*const roofCursors[])() = { Pictures::imageColorCursor144Mac, Pictures::imageColorCursor156Mac,
        Pictures::imageColorCursor160Mac, Pictures::imageColorCursor162Mac, Pictures::imageColorCursor161Mac };
    // The position in the array is the cursor style, 0 to 4, which the radio buttons and the
    // canvas clicks use too. The last two pictures stand as 162 and then 161, so sorting the array
    // would put the wrong picture beside a style.
    for (int i = 0; i < 5; ++i)
        if (auto* canvas = ControlAs<PreferencesCanvas>(QStringLiteral("CanvasGeneralPreferedRoofCursor"), i))
            canvas->SetBackdrop(roofCursors[i]());
    // 29
    FillNumberedPopup(QStringLiteral("PopupMenuMinesOVMDiameter"), 0, 200);
    // The limits repeat those of the list above; a diameter outside 0 to 200 stays in the settings
    // and the pop-up shows none.
    if (s.gColorOVMDiameterExplosives >= 0 && s.gColorOVMDiameterExplosives <= 200)
        SetPopupRow(QStringLiteral("PopupMenuMinesOVMDiameter"), s.gColorOVMDiameterExplosives);
    // 30
    for (int i = 0; i < 2; ++i)
        if (auto* field = ControlAs<QLineEdit>(QStringLiteral("EditFieldMinesOVMCategory"), i))
            field->setText(s.gMinesIDcategory[size_t(i)]);
    for (int i = 0; i < 4; ++i)
        if (auto* field = ControlAs<QLineEdit>(QStringLiteral("EditFieldMinesOVMTerrName"), i))
            field->setText(s.gMinesIDterrname[size_t(i)]);
    // 31
    AdjustWindowLayerControlsToGlobalProperties();
    // 32
    WeAreInitializingOnStart = false;
}

// ---- laying the controls out for the window's size

void WindowPreferences::AdjustTabPanelSize()
{
    if (!tabPanel_)
        return;
    const int w = ContentSize().width();
    const int h = ContentSize().height();
    const QRect panel = ControlRect(tabPanel_);
    // The panel keeps its corner, and its left and top offsets are repeated on the right and at
    // the bottom. With content of 600 by 500 and the panel at 10, 10 it becomes 580 by 480.
    SetControlRect(tabPanel_, QRect(panel.left(), panel.top(), w - 2 * panel.left(), h - 2 * panel.top()));

    for (int i = 0; i < kTerrainElemFileSlotCount; ++i) {
        if (QWidget* radio = Control(QStringLiteral("RadioButtonVE2"), i)) {
            QRect rect = ControlRect(radio);
            rect.setWidth(w - rect.left() - 2 * panel.left());
            SetControlRect(radio, rect);
            // Has to follow the resizing, because the caption is fitted to the width just set.
            SetRadioButtonVE2Caption(i);
        }
    }

    if (QWidget* themes = Control(QStringLiteral("ListBoxThemes"))) {
        QRect list = ControlRect(themes);
        // Keeps 80 pixels free below the list for the border canvas and the buttons. With h at 500
        // and the list at 40, its height is 380 and the free strip starts at 420.
        list.setHeight(h - list.top() - 80);
        SetControlRect(themes, list);
        if (QWidget* border = Control(QStringLiteral("CanvasBorderColorThemes"))) {
            // Moving by the difference between the wanted and the present top places the canvas at
            // a fixed height, so repeated calls do not add up. QRect::bottom is the last row
            // inside the list, hence the + 1.
            const QRect canvas = ControlRect(border).translated(0, list.bottom() + 1 - ControlRect(border).top());
            SetControlRect(border, canvas);
            // The task buttons sit 3 pixels below the top of the canvas and Apply 41 pixels below
            // it. With the canvas at 420 that is 423 and 461.
            for (QWidget* task : Array(QStringLiteral("BevelButtonTasksColorThemes")))
                SetControlRect(task, ControlRect(task).translated(0, canvas.top() + 3 - ControlRect(task).top()));
            if (QWidget* apply = Control(QStringLiteral("PushButtonApply")))
                SetControlRect(apply, ControlRect(apply).translated(0, canvas.top() + 41 - ControlRect(apply).top()));
        }
    }

    // Changes the width alone; left edge, top and height stay as they are.
    auto widen = [this](QWidget* control, int width) {
        if (!control)
            return;
        QRect rect = ControlRect(control);
        rect.setWidth(width);
        SetControlRect(control, rect);
    };
    if (QWidget* file = Control(QStringLiteral("StaticTextPrefsFile")))
        widen(file, w - ControlRect(file).left() - 40);
    for (const char* name : { "StaticTextOVMMMMHeading", "StaticTextOVMFooting" })
        if (QWidget* text = Control(QString::fromLatin1(name)))
            widen(text, w - 2 * ControlRect(text).left());
    if (auto* version = ControlAs<QLabel>(QStringLiteral("StaticTextVersion")))
        version->setText(GetLongVersionOSString(settings_.gVersion));
    // The rules of the Map, General and OVM widths pages reach across the page; the LOS page's (5) keeps its width.
    if (QWidget* first = Control(QStringLiteral("SeparatorGeneral"), 0)) {
        // The left edge of the first rule serves as the right margin for all five, so they end at
        // the same place. With w at 600 and that edge at 20, a rule starting at 120 becomes 460
        // wide and ends at 580.
        const int left = ControlRect(first).left();
        for (int i = 0; i <= 4; ++i)
            if (QWidget* rule = Control(QStringLiteral("SeparatorGeneral"), i))
                widen(rule, w - ControlRect(rule).left() - left);
    }
    // Each box gets a right margin equal to its own left one.
    for (const char* name : { "GroupBoxGeneralPreferedVHversion", "GroupBoxGeneralPreferedRoofCursor" })
        if (QWidget* box = Control(QString::fromLatin1(name)))
            widen(box, w - 2 * ControlRect(box).left());
}

void WindowPreferences::SetSlotCaption(int slot, const QString& text)
{
    if (auto* label = ControlAs<QLabel>(QStringLiteral("StaticTextVE2"), slot)) {
        label->setText(text);
        FitTextToControl(label);
    }
}

// Shows the slot's path, as SlotCaption fits it to the button. It depends on the button's font and
// present width, so it has to be called again after either of them or the path has changed.
void WindowPreferences::SetRadioButtonVE2Caption(int index)
{
    auto* radio = ControlAs<QRadioButton>(QStringLiteral("RadioButtonVE2"), index);
    if (!radio || index < 0 || index >= kTerrainElemFileSlotCount)
        return;
    const QString& path = settings_.gTerrainElemFileSlot[size_t(index)].AbsolutePath;
    // The width the whole path would take in the button's font, with 20 pixels added: a path of
    // 300 pixels needs 320.
    const int needed = QFontMetrics(radio->font()).horizontalAdvance(path) + 20;
    const QString caption = SlotCaption(path, ControlRect(radio).width(), needed);
    radio->setText(caption);
    // A shortened path can still be read whole under the pointer.
    radio->setToolTip(caption == path ? QString() : path);
}

// Called after a default has been stored, so that the service finds the new value in the settings.
void WindowPreferences::TransferDefaultsToMenuTexts()
{
    CallService(services_.adjustMenuTextToDefaultValues);
}
