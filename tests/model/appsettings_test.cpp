/*
 * Checks the state that SetDefaults leaves in a fresh AppSettings and the methods that later
 * change parts of it. Each test builds its own settings through one helper, so changes made in one
 * test do not reach another. The first tests sample plain values, shortcuts, windows, element file
 * slots and the tree patch chain. The theme tests then follow colours from a theme's numbered
 * entries into the global colour settings and the pattern images. The last test covers the two
 * methods that reset or derive a few settings on top of the defaults.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"

#include <map>

namespace {

// The folder ends in a slash because the element file paths expected below are that text followed
// directly by the file name. Without an argument the pattern images are null; only the pattern
// test passes real ones.
AppSettings Defaults(const std::array<QImage, AppSettings::kPatternCount>& patterns = {})
{
    AppSettings s;
    s.SetDefaults(QStringLiteral("/opt/q7v/"), QStringLiteral("v1.19"), patterns);
    return s;
}

TEST(AppSettingsDefaults, SpotChecksAcrossAreas)
{
    const AppSettings s = Defaults();
    struct Case {
        const char* name;
        int actual;
        int expected;
    };
    // The values are copied out of the settings as the list is built. EXPECT_EQ does not stop the
    // loop, so one run reports every wrong setting, and the streamed name tells which one it was.
    for (auto [name, actual, expected] : {
             Case { "gPreferedVHversion", s.gPreferedVHversion, 7 },
             { "gNewCreateType", s.gNewCreateType, 7 },
             { "gNewCreateVE2Slot", s.gNewCreateVE2Slot, 400 },
             { "gDefaultElevation", s.gDefaultElevation, 10 },
             { "gAskForMapType", s.gAskForMapType, -1 },
             { "gInternalColorDepth", s.gInternalColorDepth, 32 },
             { "gInternalColorDepthClipouts", s.gInternalColorDepthClipouts, 16 },
             { "gMaxWidthMMMBig", s.gMaxWidthMMMBig, 640 },
             { "gMaxWidthOVMVH3", s.gMaxWidthOVMVH3, 1024 },
             { "gMMMWidthPixelsPerMegaTile", s.gMMMWidthPixelsPerMegaTile, -1 },
             { "gTerrainShowAlwaysSorted", s.gTerrainShowAlwaysSorted, -99 },
             { "gLayerBoundYOffset", s.gLayerBoundYOffset, -42 },
             { "gLOSblockingTolp[3]", s.gLOSblockingTolp[3], -22 },
             { "gTerrainColoringFaktor[4]", s.gTerrainColoringFaktor[4], 71 },
             { "gRecentOpenedActualMax", s.gRecentOpenedActualMax, 16 },
             { "gRecentOpenedCount", s.gRecentOpenedCount(), 0 },
             { "gTerrainPatchMinSizeLibraryShowingProgress", s.gTerrainPatchMinSizeLibraryShowingProgress, 700000 },
             { "gColorThemeCount", s.gColorThemeCount(), 2 },
             { "gMouseWheelResolution", s.gMouseWheelResolution, 3 },
             { "gArrowKeyResolution", s.gArrowKeyResolution, 40 },
         })
        EXPECT_EQ(actual, expected) << name;
    EXPECT_EQ(s.gPreferencesFileName, u"Q7V.ini");
    EXPECT_EQ(s.gUserPatchText.size(), 37);
    EXPECT_EQ(s.gTreeImageActualPath, u":2");
    EXPECT_TRUE(s.gWeAreLoadingOnStart);
    EXPECT_EQ(s.gMinesIDterrname[3], u"flam");
}

TEST(AppSettingsDefaults, KeyTableHoldsSevenShortcuts)
{
    // Lists just the slots that hold a key; the loop expects the others, such as 0 and 2, to be
    // empty. The contains test has to come first, since at throws for a missing key.
    const AppSettings s = Defaults();
    const std::map<int, QString> expected { { 1, QStringLiteral("t") }, { 3, QStringLiteral("b") },
        { 4, QStringLiteral("i") }, { 5, QStringLiteral("m") }, { 6, QStringLiteral("l") }, { 7, QStringLiteral("s") },
        { 8, QStringLiteral("g") } };
    for (int i = 0; i < AppSettings::kKeyToolSelectCount; ++i)
        EXPECT_EQ(s.gKeyToolSelect[size_t(i)], expected.contains(i) ? expected.at(i) : QString()) << i;
}

TEST(AppSettingsDefaults, WindowTableWithDerivedPlaces)
{
    const AppSettings s = Defaults();
    struct Case {
        int place, top, left, width, height, fontSize;
        bool visible;
    };
    // The first entry names Case to fix the list's element type; the bare braces after it are
    // converted to that type.
    for (auto c : { Case { 0, 40, 82, 540, 430, 12, false }, { 1, 40, 10, 70, 548, 12, true },
             { 8, 40, 83, 215, 330, 10, false }, { 9, 100, 100, 728, 415, 10, false },
             { 12, 20, -18, 290, 20, 10, false }, { 17, 107, 107, 540, 362, 12, false } }) {
        const WindowCoordinatesClass& w = s.gCoordsWindows[size_t(c.place)];
        EXPECT_EQ(w.LastSavedTop, c.top) << c.place;
        EXPECT_EQ(w.LastSavedLeft, c.left) << c.place;
        EXPECT_EQ(w.LastSavedWidth, c.width) << c.place;
        EXPECT_EQ(w.LastSavedHeight, c.height) << c.place;
        EXPECT_EQ(w.LastSavedFontSize, c.fontSize) << c.place;
        EXPECT_EQ(w.LastSavedVisibleAtStartup, c.visible) << c.place;
        // the working values start as copies of the last-saved ones
        EXPECT_EQ(w.Top, c.top) << c.place;
        EXPECT_EQ(w.Left, c.left) << c.place;
    }
    EXPECT_EQ(s.gCoordsWindows[kWindowHelp].FontName, u"System");
    // Adds up the working flags, a bool counting as 1, over the whole table. The cases above
    // sample six places, so this also catches a window outside them that starts visible.
    int visible = 0;
    for (const auto& w : s.gCoordsWindows)
        visible += w.VisibleAtStartup;
    EXPECT_EQ(visible, 1) << "only the tools window shows at start-up";
}

TEST(AppSettingsDefaults, ElementFileSlotsAndStructures)
{
    const AppSettings s = Defaults();
    struct Case {
        int slot;
        const char* button;
        const char* prefs;
        const char* path;
    };
    for (auto c : { Case { 0, "VE2", "for VE2 maps:", "/opt/q7v/VE2Elements.txt" },
             { 1, "VH3 / Uvm", "for VH3 / Uvm:", "/opt/q7v/UvmElements.txt" },
             { 4, "Kro / VHMT", "for Kro / VHMT:", "/opt/q7v/VHMTElements.txt" },
             { 6, "VHDqu", "for VHDqu maps:", "/opt/q7v/VHDquElements.txt" },
             { 10, "user def 4", "user defined 4:", "" } }) {
        const TerrainElemFileSlotClass& slot = s.gTerrainElemFileSlot[size_t(c.slot)];
        EXPECT_EQ(slot.TextButtonTools, QString::fromUtf8(c.button)) << c.slot;
        EXPECT_EQ(slot.TextPrefsWindow, QString::fromUtf8(c.prefs)) << c.slot;
        EXPECT_EQ(slot.AbsolutePath, QString::fromUtf8(c.path)) << c.slot;
    }
    // A failed ASSERT leaves the test at once, which keeps the dereferences below from following a
    // null pointer. The same holds for the two successors checked next.
    ASSERT_TRUE(s.gTerrainElemStructure);
    const TerrainElemFileStructureClass& first = *s.gTerrainElemStructure;
    ASSERT_TRUE(first.successor && first.successor->successor);
    // The order in the chain matters here: VE2 first, VH3 second, Q7V third, and nothing after the
    // third.
    EXPECT_TRUE(first.CheckForValidVE2Structure());
    EXPECT_TRUE(first.successor->CheckForValidVH3Structure());
    EXPECT_TRUE(first.successor->successor->CheckForValidQ7VStructure());
    EXPECT_FALSE(first.successor->successor->successor);
}

TEST(AppSettingsDefaults, TreePatchesAreTheThreeBuiltInTrees)
{
    const AppSettings s = Defaults();
    // The references below follow successor twice without a check of their own, so the length must
    // be settled first.
    ASSERT_EQ(TerrainPatchChainLength(s.gTerrainPatches.get()), 3);
    const TerrainPatchClass& small = *s.gTerrainPatches;
    const TerrainPatchClass& medium = *small.successor;
    const TerrainPatchClass& big = *medium.successor;
    EXPECT_EQ(small.Name, u"VE2 Small Tree");
    EXPECT_EQ(medium.Name, u"VE2 Medium Tree");
    EXPECT_EQ(big.Name, u"VE2 Big Tree");
    // Compares pointers, not contents: the current patch must be the head of the chain itself, not
    // an equal copy of it.
    EXPECT_EQ(s.gTerrainPatchActual, s.gTerrainPatches);
    EXPECT_EQ(big.TerrainElements[2][2], 126);
    EXPECT_EQ(big.TerrainElements[0][0], -1);
    EXPECT_EQ(big.TerrainElements[0][2], 10);
    EXPECT_EQ(big.TerrainElements[1][1], 11);
    EXPECT_EQ(medium.TerrainElements[1][1], 9);
    // Must stay an ASSERT, because the next line reads through the pointer.
    ASSERT_TRUE(big.ImageLocal);
    EXPECT_EQ(big.ImageLocal->Opacity, 55);
}

TEST(AppSettingsColorThemes, FirstThemeInUseSecondDiffersInThreeColours)
{
    const AppSettings s = Defaults();
    // The theme copy replaces the table's cut-out colour FA FA FA with the theme's EF EF EF.
    EXPECT_EQ(s.gColorCutOut, qRgb(0xEF, 0xEF, 0xEF));
    EXPECT_EQ(s.gColorTerrainRect, qRgb(0xAF, 0xAF, 0xAF));
    const ColorThemeClass& green = s.gColorThemes[0];
    const ColorThemeClass& snow = s.gColorThemes[1];
    EXPECT_EQ(green.Name, u"DavevOre Theme");
    EXPECT_TRUE(green.IsSelected);
    EXPECT_EQ(snow.Name, u"ZuvoRud Theme");
    EXPECT_FALSE(snow.IsSelected);
    // The names must match in every entry, the colours in all but 1, 2 and 9. Of those three,
    // entry 1 is pinned to its exact colour after the loop.
    for (int i = 0; i < kThemeColorCount; ++i) {
        EXPECT_EQ(snow.ColorNames[size_t(i)], green.ColorNames[size_t(i)]);
        if (i != 1 && i != 2 && i != 9) {
            EXPECT_EQ(snow.ThemeColor[size_t(i)], green.ThemeColor[size_t(i)]) << i;
        }
    }
    EXPECT_EQ(snow.ThemeColor[1], qRgb(0x15, 0x30, 0xCB));
    EXPECT_EQ(green.ColorNames[18], u"OVM coloring 'Mines/Explosives'");
}

TEST(AppSettingsColorThemes, TransferMapsEntriesToTheirSettings)
{
    AppSettings s = Defaults();
    ColorThemeClass theme;
    // Sets the theme up before its colours are overwritten; the transfer is then judged by those
    // colours alone.
    theme.InitTheme();
    // Gives each entry its own index as red, so the colour that arrives in a setting tells which
    // entry it came from: a red of 16 can only be entry 16.
    for (int i = 0; i < kThemeColorCount; ++i)
        theme.ThemeColor[size_t(i)] = qRgb(i, 0, 0);
    theme.TransferThemeToGlobalProperties(s);
    EXPECT_TRUE(theme.IsSelected);
    EXPECT_EQ(s.gColorTerrainRect, qRgb(1, 0, 0));
    EXPECT_EQ(s.gColorTerrainHighlight, qRgb(2, 0, 0));
    EXPECT_EQ(s.gColorTerrainColoringNegativ, qRgb(16, 0, 0));
    EXPECT_EQ(s.gColorTerrainColoringInvalid, qRgb(17, 0, 0));
    EXPECT_EQ(s.gColorOVMExplosives, qRgb(18, 0, 0));
    // The transferred theme is a local object outside gColorThemes. Its own flag is set, and the
    // selected theme in the table stays selected, so a caller that wants a single selection must
    // clear the others.
    EXPECT_TRUE(s.gColorThemes[0].IsSelected) << "other themes keep their flags";
}

TEST(AppSettingsColorThemes, PatternsTakeTheirThemeColourAndKeepWhite)
{
    // One pure white pixel and one a single step below it, FE FE FE. The first must stay white and
    // the second take the theme colour, so a test for "nearly white" would fail here.
    QImage pattern(2, 1, QImage::Format_RGB32);
    pattern.setPixel(0, 0, qRgb(0xFF, 0xFF, 0xFF));
    pattern.setPixel(1, 0, qRgb(0xFE, 0xFE, 0xFE));
    std::array<QImage, AppSettings::kPatternCount> patterns;
    patterns.fill(pattern);
    AppSettings s = Defaults(patterns);
    EXPECT_EQ(s.gPattern[0].pixel(0, 0), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(s.gPattern[0].pixel(1, 0), qRgb(0xFD, 0x01, 0x99));
    EXPECT_EQ(s.gPattern[2].pixel(1, 0), qRgb(0xD2, 0xD2, 0xD2));
    // The same AF AF AF as gColorTerrainRect under the first theme, which is entry 1.
    EXPECT_EQ(s.gPattern[4].pixel(1, 0), qRgb(0xAF, 0xAF, 0xAF));

    // A theme that colours the patterns white, then another: each pattern takes its shape again.
    ColorThemeClass white;
    white.InitTheme();
    // These three entries supply the colours of all the patterns: with them white, the loop below
    // finds the second pixel white in every one.
    for (int entry : { 1, 3, 11 })
        white.ThemeColor[std::size_t(entry)] = qRgb(0xFF, 0xFF, 0xFF);
    // After this both pixels of each pattern are white, so the current images no longer show which
    // pixel is to be coloured. The next transfer can only succeed if it works from a shape kept
    // elsewhere.
    white.TransferThemeToGlobalProperties(s);
    for (const QImage& washedOut : s.gPattern)
        EXPECT_EQ(washedOut.pixel(1, 0), qRgb(0xFF, 0xFF, 0xFF));
    ColorThemeClass snow;
    snow.InitSnowTheme();
    snow.TransferThemeToGlobalProperties(s);
    for (std::size_t i = 0; i < s.gPattern.size(); ++i)
        EXPECT_EQ(s.gPattern[i].pixel(0, 0), qRgb(0xFF, 0xFF, 0xFF)) << i;
    EXPECT_EQ(s.gPattern[0].pixel(1, 0), qRgb(0xFD, 0x01, 0x99));
    EXPECT_EQ(s.gPattern[1].pixel(1, 0), qRgb(0xFD, 0x01, 0x99));
    EXPECT_EQ(s.gPattern[2].pixel(1, 0), qRgb(0xD2, 0xD2, 0xD2));
    // Patterns 3 and 4 follow entry 1, which is 15 30 CB in the snow theme. Patterns 0 and 2
    // return to the colours they had under the first theme.
    EXPECT_EQ(s.gPattern[3].pixel(1, 0), qRgb(0x15, 0x30, 0xCB));
    EXPECT_EQ(s.gPattern[4].pixel(1, 0), qRgb(0x15, 0x30, 0xCB));
}

TEST(AppSettings, LayerOffsetsAndNewMapDefaultsAfterReading)
{
    AppSettings s = Defaults();
    s.gLayerBoundToWindow = 2;
    s.gLayerBoundXOffset = 99;
    // Differs from the default of 40, so a reset that reached beyond the layer settings would show
    // up as 40 here.
    s.gArrowKeyResolution = 7;
    s.SetWindowLayerOffsetDefaults();
    EXPECT_EQ(s.gLayerBoundToWindow, 0);
    EXPECT_EQ(s.gLayerBoundXOffset, 10);
    EXPECT_EQ(s.gArrowKeyResolution, 7);

    // Both inputs lead to results other than the start-up values 7 and 400, so the checks fail if
    // the method does nothing.
    s.gPreferedVHversion = 3;
    s.gDefaultVE2Slot = 500;
    s.SetNewMapDefaultsFromPreferences();
    EXPECT_EQ(s.gNewCreateType, 3);
    // The slot for new maps is one less than the preference: 500 gives 499. The map type above is
    // taken over unchanged.
    EXPECT_EQ(s.gNewCreateVE2Slot, 499);
}

} // namespace
