#pragma once

#include <QRgb>
#include <QString>

#include <array>

struct AppSettings;

// The 19 overlay colours. A theme's entry i goes to the setting of colour i when the theme is used.
inline constexpr int kThemeColorCount = 19;

// A named set of the 19 overlay colours with their names. The themes form the list
// AppSettings::gColorThemes; the one in use has its colours copied into the colour settings.
struct ColorThemeClass {
    std::array<QRgb, kThemeColorCount> ThemeColor {};
    std::array<QString, kThemeColorCount> ColorNames;
    QString Name;
    bool IsSelected = false;

    // The "DavevOre Theme": the default colours and their names, not selected.
    void InitTheme();
    // The "ZuvoRud Theme": the DavevOre colours with colours 1, 2 and 9 of its own.
    void InitSnowTheme();
    // Makes this theme the one in use: copies its colours into the 19 colour settings, recolours the
    // fill patterns from them and marks it selected. Other themes' flags are left to the caller.
    void TransferThemeToGlobalProperties(AppSettings& settings);

    bool operator==(const ColorThemeClass&) const = default;
};

// Gives every pixel of `pattern` that is not exactly white the colour `color`; white stays white
// (the transparent colour of a pattern). A null picture is left alone.
void myMethodFillingPattern(class QImage& pattern, QRgb color);
