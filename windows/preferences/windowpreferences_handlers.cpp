/*
 * Stores what the user chooses in settings_, mostly at the moment a control raises its event.
 * Simple boxes write their setting directly; choices that need converting or checking go through
 * Store functions, some of which report whether a service has to bring other windows up to date.
 * The element file slots are handled by functions that reach the radio buttons through the
 * callbacks of SlotButtons. Event_Close collects what is stored only at the end, such as the layer
 * offsets.
 */
#include "model/appsettings.h"
#include "platform/textutils.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/help/helptopics.h"
#include "windows/help/windowhelp.h"
#include "windows/preferences/elementfileslots.h"
#include "windows/preferences/preferencesvalues.h"
#include "windows/preferences/windowpreferences.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

// The controls' handlers. Each reads the control that raised its event (Sender()); the handler of an array reads
// the member's Index.

bool WindowPreferences::SenderChecked() const
{
    // A sender that is missing or is no button counts as unchecked.
    const auto* button = qobject_cast<const QAbstractButton*>(sender_.data());
    return button && button->isChecked();
}

// Two results mean that there is no choice: kNoRow when the sender is no pop-up, and Qt's -1 when
// the pop-up has no current row.
int WindowPreferences::SenderRow() const
{
    const auto* popup = qobject_cast<const QComboBox*>(sender_.data());
    return popup ? popup->currentIndex() : kNoRow;
}

// Gives the number for the chosen row. Without a choice the pop-up itself is moved to the fallback
// row first, so the number stored is also the one shown. An empty result tells the caller to keep
// its setting.
std::optional<int> WindowPreferences::FallbackPopupNumber(QComboBox* popup, int fallbackRow)
{
    if (!popup)
        return std::nullopt;
    if (popup->currentIndex() < 0)
        popup->setCurrentIndex(fallbackRow);
    // A list being rebuilt has no fallback row to take: nothing is stored until it is filled again.
    return NumberOfRow(popup->currentIndex());
}

// ---- "General"

void WindowPreferences::CheckBoxGeneralStartup_Action()
{
    // Shown or hidden at the next start; nothing changes now.
    const int window = IndexOf(sender_);
    // Keeps an index without a window from reaching past the array.
    if (window >= 0 && window < kWindowCount)
        settings_.gCoordsWindows[size_t(window)].VisibleAtStartup = SenderChecked();
}

void WindowPreferences::RadioButtonToolsVerticalHorizontal_Action()
{
    // Every choice lays the palette out anew, also the one that filling the window makes.
    const int style = IndexOf(sender_);
    // Stored before the service is called, so that code reading the setting during the call finds
    // the new style.
    settings_.gWindowToolsStyle = style;
    CallService(services_.setToolsWindowStyle, style);
}

void WindowPreferences::CheckBoxGeneralWTerrainToggle_Action()
{
    settings_.gWindowTerrainHideToggle = SenderChecked();
}

void WindowPreferences::CheckBoxLoadTreeLibrariesOnStart_Action()
{
    settings_.gTerrainPatchLoadAllLibraries = SenderChecked();
}

void WindowPreferences::CheckBoxGeneralUndo_Action()
{
    settings_.gUndoEnabled = SenderChecked();
}

void WindowPreferences::PopupMenuMaxMenuItems_Change()
{
    // Each dynamic menu takes the new limit when it is next built.
    StoreMaxMenuItems(settings_, SenderRow());
}

void WindowPreferences::CheckBoxGeneralLivescroll_Action()
{
    settings_.gLiveScroll = SenderChecked();
    // The new value is also passed on at once, so the scrollbars follow without waiting for a
    // restart.
    AdjustAllScrollbarsToLiveScrolling(settings_.gLiveScroll);
}

void WindowPreferences::CheckBoxGeneralProgressBarAllowsEvents_Action()
{
    settings_.gProgressBarAllowEvents = SenderChecked();
}

void WindowPreferences::CheckBoxGeneralOffscreen_Action()
{
    settings_.gOffscreenPainting = SenderChecked();
}

void WindowPreferences::PopupMenuColorDepth_Change()
{
    // The number of rows goes along with the row, as it does for ColorDepthRow when the pop-up is
    // filled, since a row's meaning depends on the length of the list.
    if (const auto* popup = qobject_cast<const QComboBox*>(sender_.data()))
        StoreInternalColorDepth(settings_, popup->currentIndex(), popup->count());
}

void WindowPreferences::CheckBoxGeneralOldRenderer_Action()
{
    settings_.gUseOldRenderer = SenderChecked();
}

void WindowPreferences::PopupMenuClipoutColorDepth_Change()
{
    if (const auto* popup = qobject_cast<const QComboBox*>(sender_.data()))
        StoreClipoutColorDepth(settings_, popup->currentIndex(), popup->count());
}

void WindowPreferences::PushButtonPerformanceHelp_Action()
{
    // the performance page where the help window is, as Help > Recommended performance settings opens it
    OpenHelpAt(kHelpRowPerformanceMacOSX, false);
}

// ---- "Map"

void WindowPreferences::PopupMenuDefaultTerrain_Change()
{
    const int row = SenderRow();
    // No row is chosen while the list is being rebuilt or when the setting has none; the stored
    // default then stays and the menu texts are left alone.
    if (row < 0)
        return;
    // The store comes first, because the menu texts are made from the stored defaults.
    StoreDefaultTerrain(settings_, row);
    TransferDefaultsToMenuTexts();
}

void WindowPreferences::PopupMenuDefaultElevation_Change()
{
    const int row = SenderRow();
    if (row < 0)
        return;
    StoreDefaultElevation(settings_, row);
    TransferDefaultsToMenuTexts();
}

void WindowPreferences::CheckBoxGeneralMapSizeControlling_Action()
{
    // The box states the limit; the setting states that it is ignored.
    settings_.gIgnoreMapSizeLimits = !SenderChecked();
}

void WindowPreferences::RadioButtonPreferedVHversion_Action()
{
    // The checked state is handed over with the index, so that a button being released can be told
    // from the one being chosen.
    StorePreferedVersion(settings_, IndexOf(sender_), SenderChecked());
}

void WindowPreferences::RadioButtonPreferedVHversion_Open()
{
    // Only the button with index 3 has a caption that depends on a setting; the others keep
    // theirs.
    if (IndexOf(sender_) != 3)
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(sender_.data()))
        button->setText(PreferedVersionRadio3Caption(settings_.gAllowNewFeatures2012));
}

void WindowPreferences::CheckBoxGeneralLOSLoad_Action()
{
    settings_.gPreferedLoadLOStoo = SenderChecked();
}

void WindowPreferences::CheckBoxGeneralLoadRoofAndCheck_Action()
{
    settings_.gPreferedLoadRoofAndCheck = SenderChecked();
}

void WindowPreferences::CheckBoxOVMPreferGenerating_Action()
{
    settings_.gPreferedGenerateOVMMMM = SenderChecked();
}

void WindowPreferences::CheckBoxGeneralShowCoords_Action()
{
    settings_.gPreferedShowCoordinates = SenderChecked();
}

void WindowPreferences::CheckBoxGeneralUseEyedropperCMM_Action()
{
    settings_.gCMMUseEyedropperInsteadOfMenu = SenderChecked();
}

void WindowPreferences::PopupMenuMapMouseWheelResolution_Change()
{
    // An empty result leaves the scroll step as it was; the arrow keys and the three pen sizes
    // below work in the same way, each with its own setting.
    if (const std::optional<int> step
        = FallbackPopupNumber(qobject_cast<QComboBox*>(sender_.data()), kMouseWheelFallbackRow))
        settings_.gMouseWheelResolution = *step;
}

void WindowPreferences::PopupMenuMapArrowKeyResolution_Change()
{
    if (const std::optional<int> step
        = FallbackPopupNumber(qobject_cast<QComboBox*>(sender_.data()), kArrowKeyFallbackRow))
        settings_.gArrowKeyResolution = *step;
}

void WindowPreferences::RadioButtonGeneralPreferedRoofCursor_Action()
{
    const int style = IndexOf(sender_);
    // Lets only a newly chosen style through. A released button, an index outside 0 to 4 and the
    // style already stored all end here, so filling the window does not set the edit cursor again.
    if (!SenderChecked() || style < 0 || style > 4 || style == settings_.gCursorRoofCursorStyle)
        return;
    settings_.gCursorRoofCursorStyle = style;
    // In a roof mode the canvas takes the new cursor at once.
    if (CallService(services_.editMode) >= 500)
        CallService(services_.setModeEditCursor);
}

bool WindowPreferences::CanvasGeneralPreferedRoofCursor_MouseDown(int, int)
{
    const int index = IndexOf(sender_);
    // A click on the picture only checks the radio button beside it; storing the style is left to
    // that button's own action.
    if (index >= 0 && index <= 4)
        SetChecked(QStringLiteral("RadioButtonGeneralPreferedRoofCursor"), true, index);
    return false;
}

void WindowPreferences::PopupMenuMapCutOutPenSizeAnchor_Change()
{
    if (const std::optional<int> size
        = FallbackPopupNumber(qobject_cast<QComboBox*>(sender_.data()), kPenSizeFallbackRow))
        settings_.gPenSizeCutOutAsterix = *size;
}

void WindowPreferences::PopupMenuMapCutOutPenSizeLineDone_Change()
{
    if (const std::optional<int> size
        = FallbackPopupNumber(qobject_cast<QComboBox*>(sender_.data()), kPenSizeFallbackRow))
        settings_.gPenSizeCutOutDoneLine = *size;
}

void WindowPreferences::PopupMenuMapCutOutPenSizeLineNew_Change()
{
    if (const std::optional<int> size
        = FallbackPopupNumber(qobject_cast<QComboBox*>(sender_.data()), kPenSizeFallbackRow))
        settings_.gPenSizeCutOutNewLine = *size;
}

// ---- "LOS"

void WindowPreferences::PopupMenuDefaultLOS_Change()
{
    // The row is the style itself, as InitValuesAndControls shows gLOSCalcStyle as a row without
    // converting it.
    StoreLOSCalcStyle(settings_, SenderRow());
}

void WindowPreferences::CheckBoxGeneralLOSDistance_Action()
{
    settings_.gLOSPreferDistanceRestriction = SenderChecked();
}

void WindowPreferences::RadioButtonGreyScalePreferedImport_Action()
{
    StoreGreyScaleImport(settings_, IndexOf(sender_), SenderChecked());
}

void WindowPreferences::RadioButtonGreyScalePreferedImport_Open()
{
    // Each button decides for itself, when it opens, whether it is the stored choice;
    // InitValuesAndControls does not set this group.
    if (auto* button = qobject_cast<QAbstractButton*>(sender_.data()))
        if (GreyScaleImportRadioChosen(IndexOf(button), settings_.gGreyScaleImportCalc))
            button->setChecked(true);
}

// ---- "Elements File"

SlotRadioButtons WindowPreferences::SlotButtons()
{
    // The callbacks hold this window's pointer, so the returned object must not be used after the
    // window is gone.
    SlotRadioButtons buttons;
    buttons.setCaption = [this](int slot) { SetRadioButtonVE2Caption(slot); };
    buttons.clear = [this](int slot) {
        auto* radio = ControlAs<QRadioButton>(QStringLiteral("RadioButtonVE2"), slot);
        if (!radio)
            return;
        radio->setText(QString());
        radio->setToolTip(QString());
        // An exclusive group does not let its chosen button be unchecked alone, so the whole group
        // is cleared through SetRadioChoice. If another slot is chosen, that choice stays.
        if (radio->isChecked())
            SetRadioChoice(QStringLiteral("RadioButtonVE2"), -1);
    };
    buttons.choose = [this](int slot) { SetRadioChoice(QStringLiteral("RadioButtonVE2"), slot); };
    return buttons;
}

bool WindowPreferences::StaticTextVE2_MouseDown(int, int)
{
    return StaticTextVE2MouseDown(services_, IndexOf(sender_), contextualClick_);
}

void WindowPreferences::RadioButtonVE2_Action()
{
    // The handler only gathers the slot's index and the kind of click; the work is done outside
    // the class, which changes the buttons through SlotButtons.
    RadioButtonVE2Action(settings_, services_, SlotButtons(), IndexOf(sender_), contextualClick_);
}

void WindowPreferences::PushButtonVE2_Action()
{
    PushButtonVE2Action(settings_, services_, SlotButtons(), IndexOf(sender_));
}

void WindowPreferences::PushButtonReload_Action()
{
    PushButtonReloadAction(settings_, services_, SlotButtons());
}

void WindowPreferences::PopupMenuElementsFontSize_Change()
{
    // The size is stored whether or not the terrain window is visible; the order of the two
    // conditions matters for that. The service runs only for a size that was taken and a window
    // that is showing.
    if (StoreElementsFontSize(settings_, SenderRow()) && CallService(services_.terrainWindowVisible))
        CallService(services_.adjustFontSizeToGlobalProperties);
}

void WindowPreferences::CheckBoxElementsAddMinusOne_Action()
{
    // The list is filled again only when StoreAddMinusOne reports true; the element table is
    // handed over so that it can be worked on in the same call.
    if (StoreAddMinusOne(settings_, SenderChecked(), CallService(services_.terrainElementTable)))
        CallService(services_.reFillListBox);
}

void WindowPreferences::CheckBoxElementsAllowNegative_Action()
{
    settings_.gTerrainAllowMinusWriting = SenderChecked();
}

void WindowPreferences::CheckBoxTerrainCategoryItalic_Action()
{
    // The result of the store decides whether the list is filled again, which spares the work when
    // nothing needs redrawing; the bold box does the same.
    if (StoreCategoryItalic(settings_, SenderChecked()))
        CallService(services_.reFillListBox);
}

void WindowPreferences::CheckBoxTerrainCategoryBold_Action()
{
    if (StoreCategoryBold(settings_, SenderChecked()))
        CallService(services_.reFillListBox);
}

void WindowPreferences::CheckBoxTerrainKeepSorting_Action()
{
    StoreKeepSorting(settings_, SenderChecked());
}

void WindowPreferences::CheckBoxTerrainSearchAutomatic_Action()
{
    settings_.gTerrainSearchActualAutomatic = SenderChecked();
}

// ---- closing

void WindowPreferences::Event_Close()
{
    // The fields read here are stored on closing and not while the user types, so a half-typed
    // value does not reach the settings.
    TransferOVMMMMWidthsBackToGlobalProperties();
    TransferKeyboardShortcutsBackToGlobal();
    // Both offsets are taken, an empty field giving 0.
    if (auto* field = ControlAs<QLineEdit>(QStringLiteral("EditFieldLayerHorizontal")))
        settings_.gLayerBoundXOffset = gmLeadingInteger(field->text());
    if (auto* field = ControlAs<QLineEdit>(QStringLiteral("EditFieldLayerVertical")))
        settings_.gLayerBoundYOffset = gmLeadingInteger(field->text());
    // Has to come after both offsets are stored, since the new position of the layers depends on
    // them.
    LetWindowLayersSetToNewPosition();
    // Themes may have been added, deleted or renamed while the window was open, so the menu is
    // filled again from the list as it is now.
    CallService(services_.populateColorThemeMenu);
    TransferWindowSizeToGlobalProperties();
}
