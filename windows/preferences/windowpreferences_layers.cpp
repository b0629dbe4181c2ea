/*
 * Stores what the user picks on these pages in settings_ at once and tells the running program to
 * follow. The simple handlers pass the sender's state to a Store function, while the others
 * compare or convert it here first. The placement handlers share one path: store the choice, read
 * both offset fields, then ask the carrying window to move the palette. Other windows and the
 * element table are reached through services, and settings are written before a service is called,
 * since the service may work from them.
 */
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "model/terrainelementsettings.h"
#include "platform/textutils.h"
#include "resources/pictures.h"
#include "windows/preferences/preferencescanvas.h"
#include "windows/preferences/preferencesvalues.h"
#include "windows/preferences/windowpreferences.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

// The "Layers" page: tree shadow placing, the layers palette's placement, terrain colouring and the mines in the
// overview; and the "About" page's clicks.

namespace {

// A mines word typed into `field`, a member of the array that edits `words`: stored, and the table's explosives
// found anew, when it differs from the word there by more than letter case.
void StoreMinesWordOfField(
    AppSettings& settings, const PreferencesServices& services, std::array<QString, 5>& words, const QLineEdit* field)
{
    // The null test has to come first, because the index and the text are both taken from the
    // field. The handlers below pass null when the sender is not a line edit.
    if (!field || !StoreMinesWord(words, WindowPreferences::IndexOf(field), field->text()))
        return;
    // The element settings are built from `settings` after the word was stored, so the scan
    // already works with the new word.
    if (TerrainElementListClass* table = CallService(services.terrainElementTable))
        table->ReScanExplosiveState(TerrainElementSettingsFrom(settings));
}

} // namespace

void WindowPreferences::CheckBoxLayersDouble_Action()
{
    StoreLayersDouble(settings_, SenderChecked());
}

void WindowPreferences::PopupMenuLayerDefaultOpacity_Change()
{
    StoreDefaultOpacity(settings_, SenderRow());
}

void WindowPreferences::PopupMenuToleranceWhite_Change()
{
    StoreToleranceWhite(settings_, SenderRow());
}

void WindowPreferences::PopupMenuToleranceBlack_Change()
{
    StoreToleranceBlack(settings_, SenderRow());
}

void WindowPreferences::CheckBoxLayerTerrainColoringByDefault_Action()
{
    StoreLayerTerrainColoringByDefault(settings_, SenderChecked());
}

// ---- the layers palette's placement

int WindowPreferences::TranslateGlobalToWindowMenuIndex() const
{
    return LayerFixingRow(settings_.gLayerBoundToWindow);
}

// Each offset is stored on its own: a field that is absent, or whose text yields no number, leaves
// the stored value as it was, and the other axis is still read.
void WindowPreferences::TransferLayerOffsetsToGlobalProperties()
{
    if (const auto* field = ControlAs<QLineEdit>(QStringLiteral("EditFieldLayerHorizontal")))
        if (const std::optional<int> offset = LayerOffsetFromField(field->text()))
            settings_.gLayerBoundXOffset = *offset;
    if (const auto* field = ControlAs<QLineEdit>(QStringLiteral("EditFieldLayerVertical")))
        if (const std::optional<int> offset = LayerOffsetFromField(field->text()))
            settings_.gLayerBoundYOffset = *offset;
}

// Moves the palette only if one of the windows 0, 1, 2 or 8 carries it and both that window and
// the palette are visible. The offsets are read from the fields again here, so whatever the fields
// show overrides settings_.
void WindowPreferences::LetWindowLayersSetToNewPosition()
{
    const int carrier = settings_.gLayerBoundToWindow;
    if (carrier != 0 && carrier != 1 && carrier != 2 && carrier != 8)
        return;
    if (!CallService(services_.windowVisible, carrier) || !CallService(services_.layersPaletteVisible))
        return;
    TransferLayerOffsetsToGlobalProperties();
    CallService(services_.letWindowLayersFollowMyTitleBar, carrier);
}

// Brings the controls in line with the settings. A change signal raised by the popup or a radio
// button would end early in its handler, which returns when the control already agrees with the
// setting.
void WindowPreferences::AdjustWindowLayerControlsToGlobalProperties()
{
    SetPopupRow(QStringLiteral("PopupMenuLayerFixing"), TranslateGlobalToWindowMenuIndex());
    if (auto* field = ControlAs<QLineEdit>(QStringLiteral("EditFieldLayerHorizontal")))
        field->setText(QString::number(settings_.gLayerBoundXOffset));
    if (auto* field = ControlAs<QLineEdit>(QStringLiteral("EditFieldLayerVertical")))
        field->setText(QString::number(settings_.gLayerBoundYOffset));
    SetChecked(settings_.gLayerBoundToTopOfWindow ? QStringLiteral("RadioButtonLayerTop")
                                                  : QStringLiteral("RadioButtonLayerBottom"),
        true);
}

void WindowPreferences::PopupMenuLayerFixing_Change()
{
    const int row = SenderRow();
    // Picking the current row again is no change, so neither the offsets nor the palette are
    // touched.
    if (row == TranslateGlobalToWindowMenuIndex())
        return;
    // A row that stands for no window leaves the old carrier in place.
    const std::optional<int> window = LayerWindowForRow(row);
    if (!window)
        return;
    settings_.gLayerBoundToWindow = *window;
    // Read here as well, because the next call returns before its own reading when the carrier or
    // the palette is hidden; typed offsets would otherwise be lost.
    TransferLayerOffsetsToGlobalProperties();
    LetWindowLayersSetToNewPosition();
}

void WindowPreferences::RadioButtonLayerTop_Action()
{
    if (settings_.gLayerBoundToTopOfWindow)
        return;
    settings_.gLayerBoundToTopOfWindow = true;
    TransferLayerOffsetsToGlobalProperties();
    LetWindowLayersSetToNewPosition();
}

void WindowPreferences::RadioButtonLayerBottom_Action()
{
    if (!settings_.gLayerBoundToTopOfWindow)
        return;
    settings_.gLayerBoundToTopOfWindow = false;
    TransferLayerOffsetsToGlobalProperties();
    LetWindowLayersSetToNewPosition();
}

void WindowPreferences::PushButtonLayerApply_Action()
{
    TransferLayerOffsetsToGlobalProperties();
    LetWindowLayersSetToNewPosition();
}

void WindowPreferences::PushButtonLayerDefaults_Action()
{
    settings_.SetWindowLayerOffsetDefaults();
    // The fields must show the defaults before the next call, which reads them back into
    // settings_. In the other order the old field texts would overwrite the defaults just set.
    AdjustWindowLayerControlsToGlobalProperties();
    LetWindowLayersSetToNewPosition();
}

// ---- terrain colouring

void WindowPreferences::RadioButtonLayerTerrainColoringCollapsedToo_Action()
{
    // The two buttons share this handler, and button 1 stands for true. Button 1 checked stores
    // true; button 0 checked stores false, as its index fails the test.
    settings_.gLayerTerrainColoringCollapsedToo = IndexOf(sender_) == 1 && SenderChecked();
    if (!WeAreInitializingOnStart)
        CallService(services_.canvas1Refresh);
}

void WindowPreferences::RadioButtonLayersTerrainColoringUnknown_Action()
{
    const bool individual = IndexOf(sender_) == 1 && SenderChecked();
    // Recolouring is skipped when the choice is the same as before.
    if (individual == settings_.gLayerTerrainColoringUnknownIndividual)
        return;
    settings_.gLayerTerrainColoringUnknownIndividual = individual;
    // The table is brought up to date even during start; only the redrawing below is held back
    // then.
    if (TerrainElementListClass* table = CallService(services_.terrainElementTable))
        table->ActualizeUnknownCouleurs(TerrainElementSettingsFrom(settings_));
    if (!WeAreInitializingOnStart)
        CallService(services_.canvas1Refresh);
}

// ---- mines and explosives in the overview

void WindowPreferences::PopupMenuMinesOVMDiameter_Change()
{
    const int row = SenderRow();
    // Row -1 means that nothing is selected. Any other row number is itself the stored value.
    if (row < 0 || row == settings_.gColorOVMDiameterExplosives)
        return;
    settings_.gColorOVMDiameterExplosives = row;
    if (CallService(services_.overviewVisible))
        CallService(services_.adjustOverview, false);
}

void WindowPreferences::EditFieldMinesOVMCategory_TextChange()
{
    StoreMinesWordOfField(
        settings_, services_, settings_.gMinesIDcategory, qobject_cast<const QLineEdit*>(sender_.data()));
}

void WindowPreferences::EditFieldMinesOVMTerrName_TextChange()
{
    StoreMinesWordOfField(
        settings_, services_, settings_.gMinesIDterrname, qobject_cast<const QLineEdit*>(sender_.data()));
}

// ---- "About"

bool WindowPreferences::CanvasIcon_MouseDown(int, int)
{
    settings_.gUserCancel = true;
    CallService(services_.showSplashAgain);
    return false;
}

// Clicks alternate between two states: from the icon to one of two pictures, chosen by altClick_,
// and from either of these back to the icon. After an Alt click shows imageTolp79x96, the next
// click restores the icon whether or not Alt is held.
bool WindowPreferences::StaticText2_MouseDown(int, int)
{
    auto* icon = ControlAs<PreferencesCanvas>(QStringLiteral("CanvasIcon"));
    if (!icon)
        return false;
    // The pictures are kept once each, so the one shown is known by its identity.
    if (icon->Backdrop().cacheKey() == Pictures::imageIcon().cacheKey())
        icon->SetBackdrop(altClick_ ? Pictures::imageTolp79x96() : Pictures::imageHollvek());
    else
        icon->SetBackdrop(Pictures::imageIcon());
    return false;
}

void WindowPreferences::CheckBoxAboutPrefsWithErrMsg_Action()
{
    StorePreferencesErrorMessages(settings_, SenderChecked());
}
