/*
 * Moves colours between the themes in settings_ and the swatches of the window. Clicking a row
 * loads that theme's colours into the swatches; a colour picked afterwards, or an edited row text,
 * only marks changes as made, and both reach ApplyColorTheme when Apply is pressed.
 * ChangesWereMade and the enabled state of Apply are changed together. A row number of the list
 * serves as the index into gColorThemes, so rows and themes have to be added and removed in step.
 */
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "windows/preferences/colorthemetasks.h"
#include "windows/preferences/preferencescanvas.h"
#include "windows/preferences/windowpreferences.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>

// The "Colors" page: the theme list, the 19 swatches with their captions, the theme tasks and Apply.

namespace {

constexpr int kColorsPage = 5; // counted from 0
constexpr int kUnknownValuesColor = 15;
constexpr int kTransparencyColor = 14;

} // namespace

void WindowPreferences::AddThemeRow(const QString& name)
{
    auto* themes = ControlAs<QListWidget>(QStringLiteral("ListBoxThemes"));
    if (!themes)
        return;
    // The row is made editable before it joins the list, which reports no text change for it.
    auto* item = new QListWidgetItem(name);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    themes->addItem(item);
}

// Gives an empty string when the list is missing or the row does not exist, which includes the -1
// of SelectedThemeRow.
QString WindowPreferences::ThemeRowText(int row) const
{
    const auto* themes = ControlAs<QListWidget>(QStringLiteral("ListBoxThemes"));
    const QListWidgetItem* item = themes ? themes->item(row) : nullptr;
    return item ? item->text() : QString();
}

// Goes by the selection, not by the current row, which Qt keeps separately; -1 means that nothing
// is selected.
int WindowPreferences::SelectedThemeRow() const
{
    const auto* themes = ControlAs<QListWidget>(QStringLiteral("ListBoxThemes"));
    if (!themes)
        return -1;
    const QList<QListWidgetItem*> selected = themes->selectedItems();
    return selected.isEmpty() ? -1 : themes->row(selected.first());
}

// A negative index falls back to theme 0, while one past the last theme leaves the swatches as
// they are. With three themes, -1 shows the first and 3 changes nothing.
void WindowPreferences::TransferColorsFromTheme(int themeIndex)
{
    const std::vector<ColorThemeClass>& themes = settings_.gColorThemes;
    if (themes.empty() || themeIndex >= int(themes.size()))
        return;
    const ColorThemeClass& theme = themes[size_t(std::max(themeIndex, 0))];
    for (int i = 0; i < kThemeColorCount; ++i) {
        if (auto* caption = ControlAs<QLabel>(QStringLiteral("StaticTextColor"), i)) {
            caption->setText(theme.ColorNames[size_t(i)]);
            caption->setVisible(true);
        }
        if (auto* swatch = ControlAs<PreferencesRectangle>(QStringLiteral("RectangleColor"), i)) {
            swatch->SetFillColor(theme.ThemeColor[size_t(i)]);
            swatch->setVisible(true);
        }
    }
}

void WindowPreferences::MarkChangesMade()
{
    ChangesWereMade = true;
    if (QWidget* apply = Control(QStringLiteral("PushButtonApply")))
        apply->setEnabled(true);
}

void WindowPreferences::TransferColorsBackToTheme(int themeIndex)
{
    // Starts with zeros, so a swatch that cannot be found hands over 0 and not an undefined value.
    std::array<QRgb, kThemeColorCount> colors {};
    for (int i = 0; i < kThemeColorCount; ++i)
        if (const auto* swatch = ControlAs<PreferencesRectangle>(QStringLiteral("RectangleColor"), i))
            colors[size_t(i)] = swatch->FillColor();
    ApplyColorTheme(settings_, services_, themeIndex, ThemeRowText(themeIndex), colors);
}

void WindowPreferences::PushButtonActionColorThemes(int task)
{
    auto* themes = ControlAs<QListWidget>(QStringLiteral("ListBoxThemes"));
    const int row = SelectedThemeRow();
    switch (task) {
    case 0:
        // The row is added only after AddColorTheme reports success, and its name is read from the
        // end of gColorThemes, where the new theme has to be.
        if (AddColorTheme(settings_, services_))
            AddThemeRow(settings_.gColorThemes.back().Name);
        break;
    case 1:
        // The theme is deleted from the settings first; the row follows only on success, which
        // keeps row numbers and theme indexes equal.
        if (DeleteColorTheme(settings_, services_, row) && themes) {
            // The row goes and none is chosen; the swatches keep what they show.
            const QSignalBlocker blocker(themes);
            // takeItem hands the item over to the caller, so it has to be deleted here.
            delete themes->takeItem(row);
            themes->setCurrentRow(-1);
            themes->clearSelection();
        }
        break;
    case 2:
        UseColorTheme(settings_, services_, row);
        break;
    default:
        break;
    }
}

void WindowPreferences::ListBoxThemes_Open()
{
    if (auto* themes = qobject_cast<QListWidget*>(sender_.data()))
        themes->setEditTriggers(
            QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
}

// Loading the clicked theme overwrites colours picked but not yet applied, so the mark for changes
// is taken back as well.
bool WindowPreferences::ListBoxThemes_CellClick(int row, int, int, int)
{
    TransferColorsFromTheme(row);
    ChangesWereMade = false;
    if (QWidget* apply = Control(QStringLiteral("PushButtonApply")))
        apply->setEnabled(false);
    return false;
}

void WindowPreferences::ListBoxThemes_CellTextChange(int, int)
{
    MarkChangesMade();
}

bool WindowPreferences::RectangleColor_MouseDown(int, int)
{
    const int index = IndexOf(sender_);
    auto* swatch = qobject_cast<PreferencesRectangle*>(sender_.data());
    const auto* caption = ControlAs<QLabel>(QStringLiteral("StaticTextColor"), index);
    const auto* transparency = ControlAs<PreferencesRectangle>(QStringLiteral("RectangleColor"), kTransparencyColor);
    if (!swatch || !caption || !transparency)
        return false;
    const std::optional<QRgb> chosen
        = Dialogs().AskForColor(swatch->FillColor(), QStringLiteral("Select new ") + caption->text());
    // The colour is judged against what the transparency swatch shows now, which may be a pick not
    // yet applied, and not against the stored theme.
    const SwatchDecision decision = JudgeSwatchColor(index, chosen, transparency->FillColor(), caption->text());
    TellUser(decision.message);
    // Reading *chosen needs a colour to be there, so JudgeSwatchColor may set take only when the
    // dialog returned one.
    if (decision.take) {
        swatch->SetFillColor(*chosen);
        MarkChangesMade();
    }
    return false;
}

void WindowPreferences::PushButtonApply_Action()
{
    TransferColorsBackToTheme(SelectedThemeRow());
    ChangesWereMade = false;
    if (QWidget* apply = Control(QStringLiteral("PushButtonApply")))
        apply->setEnabled(false);
}

void WindowPreferences::BevelButtonTasksColorThemes_Action()
{
    PushButtonActionColorThemes(IndexOf(sender_));
}

// Leads to the Colors page and turns the caption of swatch 15 blue, so that the user finds the
// colour in question there.
bool WindowPreferences::StaticTextLayerSameColor_MouseDown(int, int)
{
    if (auto* caption = ControlAs<QLabel>(QStringLiteral("StaticTextColor"), kUnknownValuesColor)) {
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        caption->setPalette(palette);
    }
    if (tabPanel_)
        tabPanel_->setCurrentIndex(kColorsPage);
    return true;
}
