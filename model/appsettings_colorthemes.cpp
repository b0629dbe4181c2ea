/*
 * Supplies the built-in overlay colour themes from one table of colours and names, and puts a
 * theme into use. InitTheme copies the whole table, and InitSnowTheme builds on it by replacing
 * three colours and the name. Using a theme writes its colours to the settings and then has the
 * settings recolour their patterns. A separate routine recolours one pattern picture pixel by
 * pixel.
 */
#include "model/appsettings.h"

#include <QImage>

namespace {

struct ThemeEntry {
    QRgb color;
    const char16_t* name;
};

// A row's position is its colour number: row i becomes ThemeColor[i] and later colour setting i,
// so reordering rows would give colours to the wrong settings.
const ThemeEntry kDavevOreTheme[kThemeColorCount] = {
    { qRgb(0xF6, 0xE6, 0x06), u"Elevation tile marking" },
    { qRgb(0xAF, 0xAF, 0xAF), u"Terrain tile marking" },
    { qRgb(0xD2, 0xD2, 0xD2), u"Selected Terrain marking" },
    { qRgb(0xFD, 0x01, 0x99), u"Selected Terrain fill color" },
    { qRgb(0x82, 0x07, 0xB2), u"Bridge tile marking" },
    { qRgb(0xF6, 0xE6, 0x06), u"Bridge image marking" },
    { qRgb(0xF6, 0xE6, 0x06), u"Roof image highlightning" },
    { qRgb(0xF6, 0xE6, 0x06), u"Roof image rectangle" },
    { qRgb(0xF6, 0xE6, 0x06), u"Roof image polygon" },
    { qRgb(0xEF, 0xEF, 0xEF), u"Cutout marking" },
    { qRgb(0xF6, 0xE6, 0x06), u"LOS tile marking" },
    { qRgb(0xD2, 0xD2, 0xD2), u"OutOfArea fill color" },
    { qRgb(0x7D, 0x00, 0x00), u"Grid color" },
    { qRgb(0xF6, 0xE6, 0x06), u"Minimap monitoring marking" },
    { qRgb(0xFF, 0xFF, 0xFF), u"Terrain coloring transparency effect" },
    { qRgb(0x48, 0x00, 0x00), u"Terrain coloring 'Unknown' values" },
    { qRgb(0xFF, 0x00, 0x00), u"Terrain coloring 'Negativ' values" },
    { qRgb(0x00, 0x00, 0x00), u"Terrain coloring 'Invalid' values" },
    { qRgb(0xFF, 0x00, 0x00), u"OVM coloring 'Mines/Explosives'" },
};

// Made once and shared by every theme: a file may hold a few hundred themes.
const std::array<QString, kThemeColorCount>& DavevOreNames()
{
    // QString shares its text between copies, so assigning this array to a theme copies references
    // and not the names.
    static const std::array<QString, kThemeColorCount> names = [] {
        std::array<QString, kThemeColorCount> made;
        for (int i = 0; i < kThemeColorCount; ++i)
            made[size_t(i)] = QString::fromUtf16(kDavevOreTheme[i].name);
        return made;
    }();
    return names;
}

} // namespace

void ColorThemeClass::InitTheme()
{
    for (int i = 0; i < kThemeColorCount; ++i)
        ThemeColor[size_t(i)] = kDavevOreTheme[i].color;
    ColorNames = DavevOreNames();
    Name = QStringLiteral("DavevOre Theme");
    IsSelected = false;
}

void ColorThemeClass::InitSnowTheme()
{
    // Has to come first, since it sets every colour and the name and would overwrite the changes
    // below.
    InitTheme();
    Name = QStringLiteral("ZuvoRud Theme");
    ThemeColor[1] = qRgb(0x15, 0x30, 0xCB);
    ThemeColor[2] = qRgb(0x00, 0x96, 0x1E);
    ThemeColor[9] = qRgb(0x8C, 0x0E, 0x14);
}

void ColorThemeClass::TransferThemeToGlobalProperties(AppSettings& settings)
{
    for (int i = 0; i < kThemeColorCount; ++i)
        settings.ThemeColorSetting(i) = ThemeColor[size_t(i)];
    // Has to follow the loop; called earlier it would still find the previous theme's colours in
    // the settings.
    settings.RecolorPatterns();
    IsSelected = true;
}

void myMethodFillingPattern(QImage& pattern, QRgb color)
{
    if (pattern.isNull())
        return;
    const QImage::Format original = pattern.format();
    // The loop below reads each pixel as a 32-bit QRgb, which other formats do not guarantee.
    if (original != QImage::Format_RGB32 && original != QImage::Format_ARGB32)
        pattern.convertTo(QImage::Format_RGB32);
    const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
    // qRgb sets the alpha to 0xFF, so recoloured pixels are opaque whatever alpha `color` carries.
    const QRgb fill = qRgb(qRed(color), qGreen(color), qBlue(color));
    for (int y = 0; y < pattern.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(pattern.scanLine(y));
        // The comparison ignores alpha: 0x00FFFFFF counts as white and stays, while 0xFFFEFFFF is
        // recoloured.
        for (int x = 0; x < pattern.width(); ++x)
            if ((row[x] & 0x00FFFFFF) != (white & 0x00FFFFFF))
                row[x] = fill;
    }
    // The caller gets its own format back; a 16-bit one holds the fill only as closely as its
    // fewer colour bits allow.
    if (pattern.format() != original)
        pattern.convertTo(original);
}
