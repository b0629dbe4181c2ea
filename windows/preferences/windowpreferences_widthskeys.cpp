/*
 * Carries values between settings_ and the controls of two pages, in separate methods for each
 * direction. On the widths page, arrays of pointers into the settings pair entry i with control i,
 * so loading and storing run through the same order. Loading, restoring defaults and undoing
 * change controls only; settings_ is written by the two methods that transfer back. The keys page
 * pairs row i with tool i, and the rows hidden while loading are the ones passed over when
 * storing.
 */
#include "model/appsettings.h"
#include "windows/preferences/preferencescanvas.h"
#include "windows/preferences/preferencesvalues.h"
#include "windows/preferences/windowpreferences.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

// The "OVM widths" page, which stores only when the window closes, and the "Keys" page.

namespace {

// The order is a contract: entry i belongs to control i of EditFieldOVM and to entry i of the
// defaults and substitutes tables. Entry 3, for example, is gMaxWidthOVMBig. Raising the count
// without adding a pointer would leave a null entry for the loops to dereference. The pointers are
// good only as long as `s` lives.
std::array<int*, kOverviewWidthCount> OverviewWidths(AppSettings& s)
{
    return { &s.gMaxWidthOVMVH2, &s.gMaxWidthOVMVH3, &s.gMaxWidthOVMVHM, &s.gMaxWidthOVMBig, &s.gMaxWidthOVM2x2,
        &s.gMaxWidthOVM3x3, &s.gMaxWidthOVM4x4 };
}

// Same contract for EditFieldMMM, but with no VHM entry, so gMaxWidthMMMBig is entry 2 here and
// not 3 as above.
std::array<int*, kMinimapWidthCount> MinimapWidths(AppSettings& s)
{
    return { &s.gMaxWidthMMMVH2, &s.gMaxWidthMMMVH3, &s.gMaxWidthMMMBig, &s.gMaxWidthMMM2x2, &s.gMaxWidthMMM3x3,
        &s.gMaxWidthMMM4x4 };
}

// A quality is itself a row number. One outside the list leaves the current row alone: with three
// rows, 0 to 2 are taken and 3 is ignored. A missing popup is accepted too.
void SetQualityRow(QComboBox* popup, int quality)
{
    if (popup && quality >= 0 && quality < popup->count())
        popup->setCurrentIndex(quality);
}

} // namespace

void WindowPreferences::PopupMenuMMMPixelsPerMegaTile_Open()
{
    auto* popup = qobject_cast<QComboBox*>(sender_.data());
    if (!popup)
        return;
    // Emptying and refilling the list changes the current row; the blocker keeps those changes
    // from being signalled as if the user had made a choice. It lasts until the method returns.
    const QSignalBlocker blocker(popup);
    popup->clear();
    // Row 1 "-" stays a row of its own, so that row k + 1 stands for k pixels.
    popup->addItems(MMMPixelsPerMegaTileRows(settings_.gMMMWidthPixelsPerMegaTile));
    WidenPopupList(popup);
}

void WindowPreferences::TransferOVMMMMWidthsFromGlobalProperties()
{
    const std::array<int*, kOverviewWidthCount> overview = OverviewWidths(settings_);
    const std::array<int*, kMinimapWidthCount> minimap = MinimapWidths(settings_);
    for (int i = 0; i < kOverviewWidthCount; ++i)
        if (auto* field = ControlAs<QLineEdit>(QStringLiteral("EditFieldOVM"), i))
            field->setText(QString::number(*overview[size_t(i)]));
    for (int i = 0; i < kMinimapWidthCount; ++i)
        if (auto* field = ControlAs<QLineEdit>(QStringLiteral("EditFieldMMM"), i))
            field->setText(QString::number(*minimap[size_t(i)]));
    SetQualityRow(ControlAs<QComboBox>(QStringLiteral("PopupMenuOVMQuality")), settings_.gQualityCalcOVM);
    SetQualityRow(ControlAs<QComboBox>(QStringLiteral("PopupMenuMMMQuality")), settings_.gQualityCalcMMM);
    if (auto* pixels = ControlAs<QComboBox>(QStringLiteral("PopupMenuMMMPixelsPerMegaTile")))
        pixels->setCurrentIndex(MMMPixelsPerMegaTileRow(settings_.gMMMWidthPixelsPerMegaTile));
}

// Reads the controls, so they must still exist when this runs. A missing control leaves its
// setting unchanged. Each text goes to WidthToStore together with the substitute of the same
// index.
void WindowPreferences::TransferOVMMMMWidthsBackToGlobalProperties()
{
    const std::array<int*, kOverviewWidthCount> overview = OverviewWidths(settings_);
    const std::array<int*, kMinimapWidthCount> minimap = MinimapWidths(settings_);
    for (int i = 0; i < kOverviewWidthCount; ++i)
        if (const auto* field = ControlAs<QLineEdit>(QStringLiteral("EditFieldOVM"), i))
            *overview[size_t(i)] = WidthToStore(field->text(), kOverviewWidthSubstitutes[size_t(i)]);
    for (int i = 0; i < kMinimapWidthCount; ++i)
        if (const auto* field = ControlAs<QLineEdit>(QStringLiteral("EditFieldMMM"), i))
            *minimap[size_t(i)] = WidthToStore(field->text(), kMinimapWidthSubstitutes[size_t(i)]);
    // An index of -1 means no row is selected; the stored quality is then kept.
    if (const auto* quality = ControlAs<QComboBox>(QStringLiteral("PopupMenuMMMQuality"));
        quality && quality->currentIndex() >= 0)
        settings_.gQualityCalcMMM = quality->currentIndex();
    if (const auto* quality = ControlAs<QComboBox>(QStringLiteral("PopupMenuOVMQuality"));
        quality && quality->currentIndex() >= 0)
        settings_.gQualityCalcOVM = quality->currentIndex();
    // Unlike a quality, the pixel count differs from its row (3 pixels is row 4), so it has to be
    // converted.
    if (const auto* pixels = ControlAs<QComboBox>(QStringLiteral("PopupMenuMMMPixelsPerMegaTile")))
        settings_.gMMMWidthPixelsPerMegaTile = MMMPixelsPerMegaTileForRow(pixels->currentIndex());
}

// Fills in the defaults without storing them, so undo can still bring back the stored values.
void WindowPreferences::PushButtonOVMRestore_Action()
{
    for (int i = 0; i < kOverviewWidthCount; ++i)
        if (auto* field = ControlAs<QLineEdit>(QStringLiteral("EditFieldOVM"), i))
            field->setText(QString::number(kOverviewWidthDefaults[size_t(i)]));
    for (int i = 0; i < kMinimapWidthCount; ++i)
        if (auto* field = ControlAs<QLineEdit>(QStringLiteral("EditFieldMMM"), i))
            field->setText(QString::number(kMinimapWidthDefaults[size_t(i)]));
    SetQualityRow(ControlAs<QComboBox>(QStringLiteral("PopupMenuMMMQuality")), kMinimapQualityDefaultRow);
    SetQualityRow(ControlAs<QComboBox>(QStringLiteral("PopupMenuOVMQuality")), kOverviewQualityDefaultRow);
    if (auto* pixels = ControlAs<QComboBox>(QStringLiteral("PopupMenuMMMPixelsPerMegaTile")))
        pixels->setCurrentIndex(0);
}

void WindowPreferences::PushButtonOVMUndo_Action()
{
    // Loading again is enough for an undo, as edits on this page do not reach settings_ before
    // they are transferred back.
    TransferOVMMMMWidthsFromGlobalProperties();
}

// ---- "Keys"

void WindowPreferences::TransferGlobalToKeyboardShortcuts()
{
    for (int i = 0; i < AppSettings::kKeyToolSelectCount; ++i) {
        const bool shown = KeyRowShown(i);
        auto* canvas = ControlAs<PreferencesCanvas>(QStringLiteral("CanvasKeys"), i);
        auto* field = ControlAs<QLineEdit>(QStringLiteral("EditFieldKeys"), i);
        if (canvas) {
            canvas->setVisible(shown);
            if (shown)
                if (const auto button = CallService(services_.toolButton, i)) {
                    canvas->SetBackdrop(button->icon);
                    canvas->setToolTip(button->helpTag);
                }
        }
        if (!field)
            continue;
        field->setVisible(shown);
        // Derived from the canvas's help text, so the canvas has to be filled in first. A hidden
        // row, or one without a canvas, passes an empty text.
        field->setToolTip(KeyFieldHelpTag(canvas && shown ? canvas->toolTip() : QString()));
        field->setText(settings_.gKeyToolSelect[size_t(i)]);
    }
}

// Depends on the loading method having hidden the unused rows. isHidden() tells whether the field
// itself was hidden; isVisible() would also be false for a field whose page is merely not in
// front, and its key would be skipped.
void WindowPreferences::TransferKeyboardShortcutsBackToGlobal()
{
    // Only the rows shown are read back: the hidden tools keep their keys.
    for (int i = 0; i < AppSettings::kKeyToolSelectCount; ++i)
        if (const auto* field = ControlAs<QLineEdit>(QStringLiteral("EditFieldKeys"), i); field && !field->isHidden())
            settings_.gKeyToolSelect[size_t(i)] = field->text();
}
