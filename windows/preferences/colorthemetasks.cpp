/*
 * Changes the list of color themes in the settings and judges colors picked for the swatches. A
 * request is checked first, and a refused one returns false before the list or a service is
 * touched. A change to the list comes before the menu is rebuilt from it, and a theme is put to
 * use only after that. The swatch judgement stands apart: it stores nothing and just hands back a
 * decision with its message.
 */
#include "windows/preferences/colorthemetasks.h"

#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "windows/preferences/preferencesservices.h"

namespace {

// The alpha byte is masked out, so 0x00FFFFFF and 0xFFFFFFFF both count as white.
bool SameColor(QRgb left, QRgb right)
{
    return (left & 0xFFFFFF) == (right & 0xFFFFFF);
}

bool IsThemeRow(const AppSettings& settings, int row)
{
    return row >= 0 && row < settings.gColorThemeCount();
}

} // namespace

bool AddColorTheme(AppSettings& settings, const PreferencesServices& services)
{
    if (settings.gColorThemeCount() >= AppSettings::kMaxColorThemes) {
        TellUser(QStringLiteral("The number of color themes is limited to ")
            + QString::number(AppSettings::kMaxColorThemes) + QStringLiteral(" themes."));
        return false;
    }
    ColorThemeClass theme;
    theme.InitTheme();
    theme.Name = QStringLiteral("UserDefined Theme");
    settings.gColorThemes.push_back(theme);
    CallService(services.populateColorThemeMenu);
    return true;
}

bool DeleteColorTheme(AppSettings& settings, const PreferencesServices& services, int row)
{
    if (!IsThemeRow(settings, row))
        return false;
    // The row is known to exist here, so no selection fails silently above, while rows 0 and 1 get
    // the message.
    if (row <= 1) {
        TellUser(QStringLiteral("At least the two default themes must remain in the list, but you can change them."));
        return false;
    }
    settings.gColorThemes.erase(settings.gColorThemes.begin() + row);
    CallService(services.populateColorThemeMenu);
    return true;
}

bool UseColorTheme(const AppSettings& settings, const PreferencesServices& services, int row)
{
    if (!IsThemeRow(settings, row))
        return false;
    CallService(services.useColorTheme, row);
    return true;
}

bool ApplyColorTheme(AppSettings& settings, const PreferencesServices& services, int index, const QString& name,
    const std::array<QRgb, kThemeColorCount>& colors)
{
    if (!IsThemeRow(settings, index))
        return false;
    ColorThemeClass& theme = settings.gColorThemes[size_t(index)];
    theme.Name = name;
    theme.ThemeColor = colors;
    // Whether the theme is in use is read before the menu is rebuilt: the check mark of its entry.
    const bool inUse = services.colorThemeInUse ? services.colorThemeInUse(index) : theme.IsSelected;
    CallService(services.populateColorThemeMenu);
    // The theme in use goes the way "Use" goes: the editor's scaled patterns and the overview follow too.
    if (inUse)
        CallService(services.useColorTheme, index);
    return true;
}

SwatchDecision JudgeSwatchColor(int index, std::optional<QRgb> chosen, QRgb swatch14, const QString& caption)
{
    if (!chosen)
        return {};
    if (SameColor(*chosen, qRgb(255, 255, 255)) && index < 14)
        return { false, QStringLiteral("sorry, white color is reserved for transparency, dont use it!") };
    // The comparison is strictly greater, so swatch 14 is not warned about matching its own color.
    if (index > 14 && SameColor(*chosen, swatch14))
        return { true,
            QStringLiteral("selecting this color will make the '") + caption + QStringLiteral("' transparent.") };
    return { true, QString() };
}
