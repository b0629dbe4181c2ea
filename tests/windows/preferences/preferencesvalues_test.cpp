/*
 * Checks the plain conversion functions behind the preferences controls: from a stored setting to
 * the row, radio button or caption a control shows, and from a control's row, index or text back
 * to the number that is stored. No window is built; the functions are called directly, on settings
 * that start from Defaults. The tables of cases stream their input into the failure message, so a
 * broken case can be told from its neighbours. A row of -1 means that no row is chosen, and the
 * store functions tried with it leave the setting as it was.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "windows/preferences/preferencesvalues.h"

#include <limits>

namespace {

// Returned by value, so each caller owns its settings and may overwrite members without touching
// another case.
AppSettings Defaults()
{
    AppSettings settings;
    settings.SetDefaults(QStringLiteral("/q7v/"), QStringLiteral("v1.0"));
    return settings;
}

} // namespace

TEST(PreferencesValues, MenuLimitRowsAndTheValuesTheyStore)
{
    struct Case {
        int stored;
        int row;
    };
    // The tested rows go up in steps of 50, but 255 has a row of its own, which shifts those after
    // it: 250 is 250 / 50 - 1 = row 4, while 300 is 300 / 50 = row 6. A number between two rows,
    // such as 120, has none. The bound for the last row is exclusive: 2000000 gets -1, 2000001
    // gets row 11.
    for (auto [stored, row] : { Case { 50, 0 }, { 250, 4 }, { 255, 5 }, { 300, 6 }, { 500, 10 }, { 120, -1 },
             { 2000000, -1 }, { 2000001, 11 }, { std::numeric_limits<int>::max(), 11 }, { 0, -1 } })
        EXPECT_EQ(MaxMenuItemsRow(stored), row) << stored;

    struct Store {
        int row;
        std::optional<int> value;
    };
    // Row 12 lies past the last row and still means the largest int, whereas -1 gives no value at
    // all.
    for (auto [row, value] : { Store { 0, 50 }, { 4, 250 }, { 5, 255 }, { 6, 300 }, { 10, 500 },
             { 11, std::numeric_limits<int>::max() }, { 12, std::numeric_limits<int>::max() }, { -1, std::nullopt } }) {
        EXPECT_EQ(MaxMenuItemsForRow(row), value) << row;
        AppSettings settings = Defaults();
        StoreMaxMenuItems(settings, row);
        // Where the row gives no value, the default of 255 has to be left in place.
        EXPECT_EQ(settings.gMaxMenuItemCount, value.value_or(255)) << row;
    }
}

TEST(PreferencesValues, ColourDepthRowsAndTheInternalPopupOnlyEnabledUpTo16Bits)
{
    struct Case {
        int depth;
        int row;
        bool enabled;
    };
    // 24 shares row 0 with 16. The pop-up's state depends on the row and not on the depth, so 48,
    // which has no row, leaves it enabled just as 8 does; row 1 is the one that disables it.
    for (auto [depth, row, enabled] :
        { Case { 8, -1, true }, { 16, 0, true }, { 24, 0, true }, { 32, 1, false }, { 48, -1, true } }) {
        EXPECT_EQ(ColorDepthRow(depth, 2), row) << depth;
        EXPECT_EQ(ColorDepthPopupEnabled(ColorDepthRow(depth, 2)), enabled) << depth;
    }
    AppSettings settings = Defaults();
    StoreInternalColorDepth(settings, 0, 2);
    StoreClipoutColorDepth(settings, 1, 2);
    EXPECT_EQ(settings.gInternalColorDepth, 16);
    EXPECT_EQ(settings.gInternalColorDepthClipouts, 32);
    // A change without a row in the list stores nothing.
    for (int row : { -1, 2 }) {
        // The last argument is the number of rows in the list, so 2 is the first row past a list
        // of two.
        StoreInternalColorDepth(settings, row, 2);
        StoreClipoutColorDepth(settings, row, 2);
    }
    EXPECT_EQ(settings.gInternalColorDepth, 16);
    EXPECT_EQ(settings.gInternalColorDepthClipouts, 32);
}

TEST(PreferencesValues, DefaultTerrainAndElevationRowsShowTheirOwnNumbers)
{
    struct Case {
        int value;
        int terrainRow;
        int elevationRow;
    };
    // Terrain rows start at the value -1, so a value sits one row lower in that list: 254 is row
    // 255. Elevation rows start at 0, so row and value agree. This is why 255 has an elevation row
    // but no terrain row.
    for (auto [value, terrainRow, elevationRow] : { Case { -2, -1, -1 }, { -1, 0, -1 }, { 0, 1, 0 }, { 254, 255, 254 },
             { 255, -1, 255 }, { 256, -1, -1 }, { 300, -1, -1 } }) {
        EXPECT_EQ(DefaultTerrainRow(value), terrainRow) << value;
        EXPECT_EQ(DefaultElevationRow(value), elevationRow) << value;
    }
    AppSettings settings = Defaults();
    StoreDefaultTerrain(settings, 0);
    StoreDefaultElevation(settings, 255);
    EXPECT_EQ(settings.gDefaultTerrainElement, -1);
    EXPECT_EQ(settings.gDefaultElevation, 255);
    StoreDefaultTerrain(settings, 255);
    StoreDefaultElevation(settings, 0);
    EXPECT_EQ(settings.gDefaultTerrainElement, 254);
    EXPECT_EQ(settings.gDefaultElevation, 0);
    // A change with no row (the list being rebuilt) stores nothing, so a stored 300 survives it.
    settings.gDefaultTerrainElement = 300;
    StoreDefaultTerrain(settings, -1);
    StoreDefaultElevation(settings, -1);
    EXPECT_EQ(settings.gDefaultTerrainElement, 300);
    EXPECT_EQ(settings.gDefaultElevation, 0);
}

TEST(PreferencesValues, PreferedVersionRadiosFollowTheTypeAndSetTheNextNewMapsType)
{
    struct Case {
        int version;
        int radio;
    };
    // Several types share a button: 3, 4 and 5 show as button 1, and 7 and 8 as button 3. Types
    // below 2 choose none.
    for (auto [version, radio] :
        { Case { 0, -1 }, { 1, -1 }, { 2, 0 }, { 3, 1 }, { 4, 1 }, { 5, 1 }, { 6, 2 }, { 7, 3 }, { 8, 3 } })
        EXPECT_EQ(PreferedVersionRadio(version), radio) << version;
    EXPECT_EQ(PreferedVersionRadio3Caption(true), QStringLiteral("VH:Gnab"));
    EXPECT_EQ(PreferedVersionRadio3Caption(false), QStringLiteral("VH3"));

    struct Store {
        int index;
        bool allow2012;
        int stored;
    };
    // A button stores the lowest type it stands for, so choosing button 1 turns a stored 4 into 3.
    // Button 3 depends on the flag: it stores 7 with the 2012 features allowed and 3 without them,
    // in step with its two captions above.
    for (auto [index, allow2012, stored] :
        { Store { 0, true, 2 }, { 1, true, 3 }, { 2, true, 6 }, { 3, true, 7 }, { 3, false, 3 }, { 2, false, 6 } }) {
        AppSettings settings = Defaults();
        settings.gAllowNewFeatures2012 = allow2012;
        // No case stores 4, so a call that did nothing would show up in both checks.
        settings.gPreferedVHversion = 4;
        settings.gNewCreateType = 4;
        StorePreferedVersion(settings, index, true);
        EXPECT_EQ(settings.gPreferedVHversion, stored) << index << " " << allow2012;
        EXPECT_EQ(settings.gNewCreateType, stored) << index << " " << allow2012;
    }
    // A button that is only cleared, or one beyond the four, stores nothing and leaves the new-map type alone.
    AppSettings settings = Defaults();
    // Two different numbers, so that copying one setting into the other would be noticed.
    settings.gPreferedVHversion = 6;
    settings.gNewCreateType = 2;
    StorePreferedVersion(settings, 0, false);
    StorePreferedVersion(settings, 4, true);
    EXPECT_EQ(settings.gPreferedVHversion, 6);
    EXPECT_EQ(settings.gNewCreateType, 2);
}

TEST(PreferencesValues, ScrollStepsOutsideTheirRowsAreReplaced)
{
    struct Case {
        int stored;
        int row;
        int value;
    };
    // The wheel takes 1 to 40, with the row one below the number. Anything else is shown as 3, on
    // row 2.
    for (auto [stored, row, value] : { Case { 0, 2, 3 }, { 1, 0, 1 }, { 40, 39, 40 }, { 41, 2, 3 }, { -5, 2, 3 } }) {
        const ResolutionShown shown = MouseWheelResolutionShown(stored);
        EXPECT_EQ(shown.row, row) << stored;
        EXPECT_EQ(shown.value, value) << stored;
    }
    // The arrow keys take 1 to 256, and anything else is shown as 40, on row 39.
    for (auto [stored, row, value] : { Case { 0, 39, 40 }, { 1, 0, 1 }, { 256, 255, 256 }, { 257, 39, 40 } }) {
        const ResolutionShown shown = ArrowKeyResolutionShown(stored);
        EXPECT_EQ(shown.row, row) << stored;
        EXPECT_EQ(shown.value, value) << stored;
    }
}

TEST(PreferencesValues, FallbackPopupsStoreTheirRowsNumber)
{
    // The rows the fallback pop-ups take when a change leaves them without one, and what those rows store: the
    // arrow keys' fallback row reads "41".
    EXPECT_EQ(NumberOfRow(kPenSizeFallbackRow), 1);
    EXPECT_EQ(NumberOfRow(kMouseWheelFallbackRow), 3);
    // This fallback is for a change that leaves the pop-up without a row. It is a different number
    // from the 40 that ArrowKeyResolutionShown puts in place of a stored value out of range.
    EXPECT_EQ(NumberOfRow(kArrowKeyFallbackRow), 41);
    // The number is the row plus one; no row gives no number instead of 0.
    EXPECT_EQ(NumberOfRow(4), 5);
    EXPECT_EQ(NumberOfRow(-1), std::nullopt);
    for (auto [size, row] : { std::pair { 1, 0 }, { 5, 4 }, { 0, -1 }, { 6, -1 } })
        EXPECT_EQ(PenSizeRow(size), row) << size;
}

TEST(PreferencesValues, LOSWayAndGreyscaleRadios)
{
    AppSettings settings = Defaults();
    StoreLOSCalcStyle(settings, 2);
    EXPECT_EQ(settings.gLOSCalcStyle, 2);
    StoreLOSCalcStyle(settings, -1);
    EXPECT_EQ(settings.gLOSCalcStyle, 2);

    // A stored way outside 0 to 3 chooses no radio button; choosing one then stores its index.
    for (int calc : { -1, 4, 99 })
        for (int index = 0; index < 4; ++index)
            EXPECT_FALSE(GreyScaleImportRadioChosen(index, calc)) << calc << " " << index;
    EXPECT_TRUE(GreyScaleImportRadioChosen(2, 2));
    settings.gGreyScaleImportCalc = 7;
    // When the choice moves within a group, the button losing it changes too. Its call arrives
    // with false and must not overwrite what the chosen button stores.
    StoreGreyScaleImport(settings, 3, false);
    EXPECT_EQ(settings.gGreyScaleImportCalc, 7);
    StoreGreyScaleImport(settings, 3, true);
    EXPECT_EQ(settings.gGreyScaleImportCalc, 3);
}

TEST(PreferencesValues, TerrainTableFontSizeRowsAndChanges)
{
    // Size 0 is a row of its own, so row and size are the same number from 0 to 24.
    for (auto [size, row] : { std::pair { 0, 0 }, { 12, 12 }, { 24, 24 }, { 25, -1 }, { 30, -1 }, { -1, -1 } })
        EXPECT_EQ(ElementsFontSizeRow(size), row) << size;
    AppSettings settings = Defaults();
    settings.gCoordsWindows[kWindowTerrain].FontSize = 10;
    // The result tells whether the size changed: 10 is already stored and -1 is no row, so both
    // give false.
    EXPECT_FALSE(StoreElementsFontSize(settings, 10));
    EXPECT_FALSE(StoreElementsFontSize(settings, -1));
    EXPECT_TRUE(StoreElementsFontSize(settings, 12));
    EXPECT_EQ(settings.gCoordsWindows[kWindowTerrain].FontSize, 12);
}

TEST(PreferencesValues, MinusOneEntryIsAddedWhenSwitchedOnWhileTheTableHasRoom)
{
    AppSettings settings = Defaults();
    TerrainElementListClass table;
    TerrainElementClass grass;
    grass.ClassNumber = 1;
    grass.Name = QByteArrayLiteral("grass");
    table.AppendRegular(grass);

    // True asks the caller to refill the terrain window.
    EXPECT_TRUE(StoreAddMinusOne(settings, true, &table));
    EXPECT_TRUE(settings.gTerrainAddMinusOne);
    // The -1 passed in is the class number looked for, while a result of -1 means not found. The
    // assertion therefore comes before the result is used as a position.
    const int place = table.GetClassNumber(-1);
    ASSERT_GE(place, 0);
    EXPECT_EQ(table.At(place).Name, QByteArrayLiteral("not defined"));
    EXPECT_EQ(table.At(place).Category, QByteArrayLiteral("Negative value"));
    // Switching it off removes nothing; the same state again does nothing.
    EXPECT_FALSE(StoreAddMinusOne(settings, false, &table));
    EXPECT_FALSE(StoreAddMinusOne(settings, false, &table));
    EXPECT_EQ(table.GetClassNumber(-1), place);
    // Without a table only the setting changes.
    EXPECT_FALSE(StoreAddMinusOne(settings, true, nullptr));
    EXPECT_TRUE(settings.gTerrainAddMinusOne);

    // A full table gets no entry, but the terrain window is refilled all the same.
    TerrainElementListClass full;
    // The class numbers run from 0 upwards, so the full table holds no -1 entry before the call.
    std::vector<TerrainElementClass> entries(TerrainElementListClass::kMaxInUse);
    for (int i = 0; i < int(entries.size()); ++i)
        entries[size_t(i)].ClassNumber = i;
    full.ReplaceEntries(std::move(entries));
    // Without this reset the call would find the setting already on and return false before the
    // full table mattered.
    settings.gTerrainAddMinusOne = false;
    EXPECT_TRUE(StoreAddMinusOne(settings, true, &full));
    EXPECT_EQ(full.GetClassNumber(-1), -1);
    EXPECT_EQ(full.ListAllCount(), TerrainElementListClass::kMaxInUse);
}

TEST(PreferencesValues, CategoryStylesRefillOnlyOnAChange)
{
    AppSettings settings = Defaults();
    // The default is read instead of assumed, so the test holds whichever way it is set.
    const bool italic = settings.gTerrainCategoryItalic;
    EXPECT_FALSE(StoreCategoryItalic(settings, italic));
    EXPECT_TRUE(StoreCategoryItalic(settings, !italic));
    EXPECT_EQ(settings.gTerrainCategoryItalic, !italic);
    EXPECT_FALSE(StoreCategoryBold(settings, settings.gTerrainCategoryBold));
    EXPECT_TRUE(StoreCategoryBold(settings, !settings.gTerrainCategoryBold));
}

TEST(PreferencesValues, KeepSortingMovesBetweenOffNoColumnAndAColumn)
{
    // -99 is off, -1 is on without a column, and 0 or more is on with that column. Numbers below
    // -1 count as off.
    for (auto [value, checked] : { std::pair { -99, false }, { -2, false }, { -1, true }, { 0, true }, { 3, true } })
        EXPECT_EQ(KeepSortingChecked(value), checked) << value;

    struct Case {
        int before;
        bool checked;
        int after;
    };
    // Ticking a box that is already on keeps its column, 3 staying 3; clearing it gives -99 from
    // any state.
    for (auto [before, checked, after] : { Case { -99, true, -1 }, { -1, true, -1 }, { 3, true, 3 }, { 3, false, -99 },
             { -1, false, -99 }, { -99, false, -99 } }) {
        AppSettings settings = Defaults();
        settings.gTerrainShowAlwaysSorted = before;
        StoreKeepSorting(settings, checked);
        EXPECT_EQ(settings.gTerrainShowAlwaysSorted, after) << before << " " << checked;
    }
    // A column is forgotten when the box is cleared and ticked again.
    AppSettings settings = Defaults();
    settings.gTerrainShowAlwaysSorted = 3;
    StoreKeepSorting(settings, false);
    StoreKeepSorting(settings, true);
    EXPECT_EQ(settings.gTerrainShowAlwaysSorted, -1);
}

TEST(PreferencesValues, LayersAndAboutSettingsStoreWhatTheControlShows)
{
    AppSettings settings = Defaults();
    StoreDefaultOpacity(settings, 80);
    StoreToleranceWhite(settings, 12);
    StoreToleranceBlack(settings, 255);
    StoreLayersDouble(settings, true);
    StoreLayerTerrainColoringByDefault(settings, true);
    StorePreferencesErrorMessages(settings, true);
    EXPECT_EQ(settings.gDefaultOpacity, 80);
    EXPECT_EQ(settings.gInternalColorWhiteTolerance, 12);
    EXPECT_EQ(settings.gInternalColorBlackTolerance, 255);
    EXPECT_TRUE(settings.gLayerAcceptDoubleShadows);
    EXPECT_TRUE(settings.gLayerTerrainColoringByDefault);
    EXPECT_TRUE(settings.gPreferencesErrorMsgOn);
    // The list holds function pointers, which works only while the three functions have the same
    // signature.
    for (auto store : { StoreDefaultOpacity, StoreToleranceWhite, StoreToleranceBlack })
        store(settings, -1);
    EXPECT_EQ(settings.gDefaultOpacity, 80);
    EXPECT_EQ(settings.gInternalColorWhiteTolerance, 12);
    EXPECT_EQ(settings.gInternalColorBlackTolerance, 255);
}

TEST(PreferencesValues, SlotCaptionIsShortenedInTheMiddleWhenWiderThanItsButton)
{
    // 10 slashes and 80 letters make 90 characters, and the two ends differ, so a cut that kept
    // the wrong side would be noticed.
    const QString path = QStringLiteral("/").repeated(10) + QStringLiteral("abcdefghij").repeated(8);
    ASSERT_EQ(path.size(), 90);
    // 540 pixels of text: needed 560, shown 90 * 322 / 560 = 51 characters, 21 on each side.
    const QString caption = SlotCaption(path, 322, 540 + 20);
    EXPECT_EQ(caption.size(), 46);
    EXPECT_EQ(caption, path.left(21) + QStringLiteral("....") + path.right(21));
    // A path exactly as wide as its button shows whole; one pixel more and it is shortened.
    EXPECT_EQ(SlotCaption(path, 322, 322), path);
    EXPECT_NE(SlotCaption(path, 322, 323), path);
    EXPECT_TRUE(SlotCaption(path, 322, 323).contains(QStringLiteral("....")));
    // A narrow button keeps only the dots; an empty path and an unmeasured one show as they are.
    EXPECT_EQ(SlotCaption(path, 10, 560), QStringLiteral("...."));
    // An empty path has no text width, so only the 20 pixels added to the width above remain.
    EXPECT_EQ(SlotCaption(QString(), 322, 20), QString());
    EXPECT_EQ(SlotCaption(path, 322, -1), path);
}

TEST(PreferencesValues, WidthFieldsStoreTheirNumberOrTheFieldsSubstitute)
{
    struct Case {
        const char* text;
        int substitute;
        int stored;
    };
    // Numbers from 0 to 29999 are stored as they are, and those outside give the field's
    // substitute, including ones too long for an int. The number is read from the start of the
    // text and its fraction is cut off: "800px" gives 800 and "716.9" gives 716. Text without a
    // number, or no text, counts as 0, which is in range and so is stored instead of the
    // substitute.
    for (const Case& c : { Case { "29999", 716, 29999 }, { "30000", 716, 716 }, { "-5", 144, 144 }, { "", 716, 0 },
             { "800px", 716, 800 }, { "716.9", 1024, 716 }, { "0", 160, 0 }, { "99999999999", 1024, 1024 },
             { "-99999999999", 160, 160 }, { "abc", 716, 0 } })
        EXPECT_EQ(WidthToStore(QString::fromLatin1(c.text), c.substitute), c.stored) << c.text;
    // "VH3 - max. width OVM:" and "VHM-big max. width MMM:" restore other values than they substitute.
    EXPECT_EQ(kOverviewWidthDefaults[1], 1024);
    EXPECT_EQ(kOverviewWidthSubstitutes[1], 716);
    EXPECT_EQ(kOverviewWidthSubstitutes[3], 1024);
    EXPECT_EQ(kMinimapWidthDefaults[2], 640);
    EXPECT_EQ(kMinimapWidthSubstitutes[2], 160);
    EXPECT_EQ(kMinimapWidthSubstitutes[0], 144);
}

TEST(PreferencesValues, PixelsPerMegaTileRowsReachTheSettingOrAtLeast120)
{
    struct Case {
        int setting;
        int rowCount;
        int row;
    };
    // Two rows come before the numbers, so a setting of n sits on row n + 1 and the list needs n +
    // 2 rows: 150 gives row 151 of 152. The list never gets shorter than 120 + 2 = 122.
    for (const Case& c : { Case { 0, 122, 0 }, { -1, 122, 0 }, { 150, 152, 151 }, { 200, 202, 201 }, { 6, 122, 7 } }) {
        const QStringList rows = MMMPixelsPerMegaTileRows(c.setting);
        EXPECT_EQ(rows.size(), c.rowCount) << c.setting;
        EXPECT_EQ(MMMPixelsPerMegaTileRow(c.setting), c.row) << c.setting;
        // Only positive settings come back unchanged; 0 shows as row 0, and that row stores -1.
        if (c.setting > 0) {
            EXPECT_EQ(MMMPixelsPerMegaTileForRow(c.row), c.setting);
        }
    }
    const QStringList rows = MMMPixelsPerMegaTileRows(200);
    EXPECT_EQ(rows[0], QStringLiteral("do not use this way of calculation (VE2/VH3/VH4/VH5/VHM/Kro/Uvm)"));
    EXPECT_EQ(rows[1], QStringLiteral("-"));
    EXPECT_EQ(rows[2], QStringLiteral("1"));
    EXPECT_EQ(rows[7], QStringLiteral("6 = MMM's width/height will be 6 pixels per mega tile - VH:Dqu default"));
    EXPECT_EQ(rows[121], QStringLiteral("120 - MMM will have same size as the BGM"));
    EXPECT_EQ(rows[201], QStringLiteral("200"));
    // The first row or none stores -1; "-" stores 0, which the next opening shows as the first row.
    EXPECT_EQ(MMMPixelsPerMegaTileForRow(0), -1);
    EXPECT_EQ(MMMPixelsPerMegaTileForRow(-1), -1);
    EXPECT_EQ(MMMPixelsPerMegaTileForRow(1), 0);
    EXPECT_EQ(MMMPixelsPerMegaTileRow(0), 0);
}

TEST(PreferencesValues, KeyRowsHideTheButtonsThatChooseNoTool)
{
    int shown = 0;
    for (int tool = 0; tool <= 32; ++tool)
        shown += KeyRowShown(tool) ? 1 : 0;
    // 33 tools less the six listed below leave 27, so together the two checks settle every tool.
    EXPECT_EQ(shown, 27);
    for (int tool : { 0, 20, 24, 29, 31, 32 })
        EXPECT_FALSE(KeyRowShown(tool)) << tool;
    EXPECT_EQ(KeyFieldHelpTag(QStringLiteral("set elevation line")),
        QStringLiteral("enter here the key-shortcut for the tool: set elevation line"));
}

TEST(PreferencesValues, LayerCarrierRowsAndOffsetFields)
{
    struct Carrier {
        int window;
        int row;
    };
    // Rows do not follow the window numbers: window 2 is on row 2, but window 1 is on row 3.
    // Window -1 is a real choice with a row of its own, so a row that does not exist has to give
    // nullopt instead of -1.
    for (auto [window, row] : { Carrier { -1, 0 }, { 0, 1 }, { 2, 2 }, { 1, 3 }, { 8, 4 } }) {
        EXPECT_EQ(LayerFixingRow(window), row) << window;
        EXPECT_EQ(LayerWindowForRow(row), window) << row;
    }
    EXPECT_EQ(LayerFixingRow(5), kNoRow);
    EXPECT_EQ(LayerWindowForRow(5), std::nullopt);
    EXPECT_EQ(LayerWindowForRow(-1), std::nullopt);

    struct Offset {
        const char* text;
        std::optional<int> offset;
    };
    // Fractions are cut towards zero, so "-3.9" gives -3. Text without a number gives 0, but an
    // empty field gives no offset, which lets the caller tell the two apart. A number too large
    // for an int stops at the largest int.
    for (const Offset& o : { Offset { "12.7", 12 }, { "-3.9", -3 }, { "15px", 15 }, { "abc", 0 }, { "", std::nullopt },
             { "-42", -42 }, { "99999999999", std::numeric_limits<int>::max() } })
        EXPECT_EQ(LayerOffsetFromField(QString::fromLatin1(o.text)), o.offset) << o.text;
}

TEST(PreferencesValues, MinesWordsIgnoreACaseOnlyChange)
{
    std::array<QString, 5> words { QStringLiteral("explo"), QStringLiteral("mine"), {}, {}, {} };
    // The comparison ignores case, so the stored spelling stays; a real change stores the new
    // spelling as typed.
    EXPECT_FALSE(StoreMinesWord(words, 1, QStringLiteral("Mine")));
    EXPECT_EQ(words[1], QStringLiteral("mine"));
    EXPECT_TRUE(StoreMinesWord(words, 1, QStringLiteral("Mines")));
    EXPECT_EQ(words[1], QStringLiteral("Mines"));
    EXPECT_TRUE(StoreMinesWord(words, 0, QString()));
    EXPECT_TRUE(words[0].isEmpty());
    // The array has five words, so 5 is the first index past its end.
    EXPECT_FALSE(StoreMinesWord(words, 5, QStringLiteral("x")));
    EXPECT_FALSE(StoreMinesWord(words, -1, QStringLiteral("x")));
}
