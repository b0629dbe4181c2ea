#pragma once

#include "model/colorthemeclass.h"

#include <QRgb>
#include <QString>

#include <array>
#include <optional>

struct AppSettings;
struct PreferencesServices;

// What the Colors page does to the colour themes (AppSettings::gColorThemes, position k also row k of the page's
// list and entry k of the Colors menu), without the widgets. Each task that changes the list rebuilds the Colors
// menu at once, so that its entries always stand for the themes at their positions.

// Adds a theme "UserDefined Theme" with the default colours at the end; refused with the message when the list
// already holds AppSettings::kMaxColorThemes. True when it was added.
bool AddColorTheme(AppSettings& settings, const PreferencesServices& services);
// Deletes the theme of the selected row (-1: none selected, nothing happens); rows 0 and 1 are refused with the
// message. The colours in use stay as they are. True when it was deleted.
bool DeleteColorTheme(AppSettings& settings, const PreferencesServices& services, int row);
// Makes the theme of the selected row the one in use, as choosing its entry in the Colors menu does. False
// for no row or a row beyond the list.
bool UseColorTheme(const AppSettings& settings, const PreferencesServices& services, int row);
// Writes a name and 19 colours into the theme at `index` and rebuilds the Colors menu; the theme in use is used
// anew with its new colours. False when there is no theme at `index`.
bool ApplyColorTheme(AppSettings& settings, const PreferencesServices& services, int index, const QString& name,
    const std::array<QRgb, kThemeColorCount>& colors);

// A colour chosen for swatch `index`: whether the swatch takes it and the message to show first (empty: none).
// White is refused for the colours 0 to 13, which the fill patterns draw with; the colours 15 to 18 warn when they
// take the transparency colour of swatch 14.
struct SwatchDecision {
    bool take = false;
    QString message;
};
SwatchDecision JudgeSwatchColor(int index, std::optional<QRgb> chosen, QRgb swatch14, const QString& caption);
