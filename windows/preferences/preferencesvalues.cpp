/*
 * Turns preferences settings into pop-up rows, radio choices and check marks, and the user's
 * choices back into settings, with no widget involved. Many values have two functions that undo
 * each other, one giving the row to show and one storing the row chosen, so both must change
 * together. A value that fits no row shows as kNoRow, and storing that row leaves the settings
 * alone. A bool answer from a Store function tells the caller whether something has to be redone.
 */
#include "windows/preferences/preferencesvalues.h"

#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "model/terrainelementsettings.h"
#include "platform/textutils.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

constexpr int kUnlimitedMenuItems = std::numeric_limits<int>::max();
constexpr int kMaxMenuItemsRowCount = 12;
// Stored limits above this show "unlimited".
constexpr int kUnlimitedFrom = 2000000;

bool IsRow(int row, int rowCount)
{
    return row >= 0 && row < rowCount;
}

} // namespace

int MaxMenuItemsRow(int maxMenuItemCount)
{
    // Limits above 2000000 count as unlimited, so the largest int stored by row 11 finds its row
    // again. The loop searches MaxMenuItemsForRow itself, which keeps both directions in step: 255
    // gives row 5, while 120 is in no row and gives kNoRow.
    if (maxMenuItemCount > kUnlimitedFrom)
        return kMaxMenuItemsRowCount - 1;
    for (int row = 0; row < kMaxMenuItemsRowCount - 1; ++row)
        if (MaxMenuItemsForRow(row) == maxMenuItemCount)
            return row;
    return kNoRow;
}

std::optional<int> MaxMenuItemsForRow(int row)
{
    if (row < 0)
        return std::nullopt;
    // Row 5 is the odd 255 between 250 and 300 and shifts the steps after it: rows 0 to 4 count 50
    // * (row + 1), up to 250, and rows 6 to 10 count 50 * row, from 300 to 500.
    if (row <= 4)
        return 50 * (row + 1);
    if (row == 5)
        return 255;
    if (row <= 10)
        return 50 * row;
    return kUnlimitedMenuItems;
}

void StoreMaxMenuItems(AppSettings& settings, int row)
{
    if (const std::optional<int> count = MaxMenuItemsForRow(row))
        settings.gMaxMenuItemCount = *count;
}

int ColorDepthRow(int depth, int rowCount)
{
    if (depth >= 16 && depth / 16 <= rowCount)
        return depth / 16 - 1;
    return kNoRow;
}

bool ColorDepthPopupEnabled(int row)
{
    return row < 1;
}

std::optional<int> ColorDepthForRow(int row, int rowCount)
{
    if (!IsRow(row, rowCount))
        return std::nullopt;
    return 16 * (row + 1);
}

void StoreInternalColorDepth(AppSettings& settings, int row, int rowCount)
{
    if (const std::optional<int> depth = ColorDepthForRow(row, rowCount))
        settings.gInternalColorDepth = *depth;
}

void StoreClipoutColorDepth(AppSettings& settings, int row, int rowCount)
{
    if (const std::optional<int> depth = ColorDepthForRow(row, rowCount))
        settings.gInternalColorDepthClipouts = *depth;
}

int DefaultTerrainRow(int defaultTerrainElement)
{
    // Shifted by one because the rows start at -1: terrain -1 is row 0 and 254 is row 255.
    // StoreDefaultTerrain takes the one off again.
    return defaultTerrainElement >= -1 && defaultTerrainElement <= 254 ? defaultTerrainElement + 1 : kNoRow;
}

void StoreDefaultTerrain(AppSettings& settings, int row)
{
    if (IsRow(row, kDefaultTerrainRowCount))
        settings.gDefaultTerrainElement = row - 1;
}

int DefaultElevationRow(int defaultElevation)
{
    return IsRow(defaultElevation, kDefaultElevationRowCount) ? defaultElevation : kNoRow;
}

void StoreDefaultElevation(AppSettings& settings, int row)
{
    if (IsRow(row, kDefaultElevationRowCount))
        settings.gDefaultElevation = row;
}

int PreferedVersionRadio(int preferedVHversion)
{
    if (preferedVHversion < 2)
        return kNoRow;
    if (preferedVHversion == 2)
        return 0;
    if (preferedVHversion <= 5)
        return 1;
    if (preferedVHversion == 6)
        return 2;
    return 3;
}

QString PreferedVersionRadio3Caption(bool allowNewFeatures2012)
{
    return allowNewFeatures2012 ? QStringLiteral("VH:Gnab") : QStringLiteral("VH3");
}

void StorePreferedVersion(AppSettings& settings, int index, bool chosen)
{
    if (!chosen)
        return;
    switch (index) {
    case 0:
        settings.gPreferedVHversion = 2;
        break;
    case 1:
        settings.gPreferedVHversion = 3;
        break;
    case 2:
        settings.gPreferedVHversion = 6;
        break;
    case 3:
        // When 3 is stored here, PreferedVersionRadio later chooses button 1, not button 3.
        settings.gPreferedVHversion = settings.gAllowNewFeatures2012 ? 7 : 3;
        break;
    default:
        // Returns instead of breaking, so an unknown index leaves gNewCreateType alone too.
        return;
    }
    settings.gNewCreateType = settings.gPreferedVHversion;
}

namespace {

ResolutionShown Resolution(int value, int rowCount, int replacement)
{
    // Rows count from 0 and values from 1. The replacement is a value, not a row: an arrow key
    // setting of 0 gives row 39 and value 40, unlike kArrowKeyFallbackRow, which is row 40.
    if (value >= 1 && value <= rowCount)
        return { value - 1, value };
    return { replacement - 1, replacement };
}

} // namespace

ResolutionShown MouseWheelResolutionShown(int mouseWheelResolution)
{
    return Resolution(mouseWheelResolution, kMouseWheelRowCount, 3);
}

ResolutionShown ArrowKeyResolutionShown(int arrowKeyResolution)
{
    return Resolution(arrowKeyResolution, kArrowKeyRowCount, 40);
}

int PenSizeRow(int penSize)
{
    return IsRow(penSize - 1, kPenSizeRowCount) ? penSize - 1 : kNoRow;
}

std::optional<int> NumberOfRow(int row)
{
    if (row < 0)
        return std::nullopt;
    return row + 1;
}

void StoreLOSCalcStyle(AppSettings& settings, int row)
{
    if (row >= 0)
        settings.gLOSCalcStyle = row;
}

bool GreyScaleImportRadioChosen(int index, int greyScaleImportCalc)
{
    return index == greyScaleImportCalc;
}

void StoreGreyScaleImport(AppSettings& settings, int index, bool chosen)
{
    // Without this test a button being cleared would store its own index too.
    if (chosen)
        settings.gGreyScaleImportCalc = index;
}

int ElementsFontSizeRow(int fontSize)
{
    return IsRow(fontSize, kElementsFontSizeRowCount) ? fontSize : kNoRow;
}

bool StoreElementsFontSize(AppSettings& settings, int row)
{
    WindowCoordinatesClass& terrainWindow = settings.gCoordsWindows[kWindowTerrain];
    if (row < 0 || row == terrainWindow.FontSize)
        return false;
    terrainWindow.FontSize = row;
    return true;
}

bool StoreAddMinusOne(AppSettings& settings, bool checked, TerrainElementListClass* table)
{
    if (checked == settings.gTerrainAddMinusOne)
        return false;
    // Written before TerrainElementSettingsFrom reads the settings, so the table works with the
    // new choice. Switching off is stored as well but answers false, and no entry is taken out of
    // the table here.
    settings.gTerrainAddMinusOne = checked;
    if (!checked || !table)
        return false;
    // A table already full gets no entry, but the terrain table is filled again all the same.
    table->MarkUsedOrAddAsUnknown(-1, TerrainElementSettingsFrom(settings));
    return true;
}

bool StoreCategoryItalic(AppSettings& settings, bool checked)
{
    if (checked == settings.gTerrainCategoryItalic)
        return false;
    settings.gTerrainCategoryItalic = checked;
    return true;
}

bool StoreCategoryBold(AppSettings& settings, bool checked)
{
    if (checked == settings.gTerrainCategoryBold)
        return false;
    settings.gTerrainCategoryBold = checked;
    return true;
}

bool KeepSortingChecked(int terrainShowAlwaysSorted)
{
    return terrainShowAlwaysSorted >= -1;
}

void StoreKeepSorting(AppSettings& settings, bool checked)
{
    // Clearing the box forgets the sort column: 3 becomes -99, and ticking it again gives -1, not
    // 3. Ticking while a column is already kept changes nothing.
    if (!checked)
        settings.gTerrainShowAlwaysSorted = -99;
    else if (settings.gTerrainShowAlwaysSorted < -1)
        settings.gTerrainShowAlwaysSorted = -1;
}

void StoreDefaultOpacity(AppSettings& settings, int row)
{
    if (row >= 0)
        settings.gDefaultOpacity = row;
}

void StoreToleranceWhite(AppSettings& settings, int row)
{
    if (row >= 0)
        settings.gInternalColorWhiteTolerance = row;
}

void StoreToleranceBlack(AppSettings& settings, int row)
{
    if (row >= 0)
        settings.gInternalColorBlackTolerance = row;
}

void StoreLayersDouble(AppSettings& settings, bool checked)
{
    settings.gLayerAcceptDoubleShadows = checked;
}

void StoreLayerTerrainColoringByDefault(AppSettings& settings, bool checked)
{
    settings.gLayerTerrainColoringByDefault = checked;
}

void StorePreferencesErrorMessages(AppSettings& settings, bool checked)
{
    settings.gPreferencesErrorMsgOn = checked;
}

int LayerFixingRow(int layerBoundToWindow)
{
    switch (layerBoundToWindow) {
    case -1:
        return 0;
    case 0:
        return 1;
    case 2:
        return 2;
    case 1:
        return 3;
    case 8:
        return 4;
    default:
        return kNoRow;
    }
}

std::optional<int> LayerWindowForRow(int row)
{
    // The position is the row, and the order must match the cases of LayerFixingRow: window 2 is
    // row 2, but window 1 is row 3.
    static constexpr int windows[] = { -1, 0, 2, 1, 8 };
    if (!IsRow(row, int(std::size(windows))))
        return std::nullopt;
    return windows[row];
}

std::optional<int> LayerOffsetFromField(const QString& text)
{
    // Tested first because text without a number reads as 0, and a cleared field would then set
    // the offset to 0.
    if (text.isEmpty())
        return std::nullopt;
    return gmLeadingInteger(text);
}

bool StoreMinesWord(std::array<QString, 5>& words, int index, const QString& text)
{
    if (index < 0 || index >= int(words.size()))
        return false;
    // Letter case is ignored, so retyping a word in capitals keeps the old spelling and answers
    // false.
    if (text.compare(words[size_t(index)], Qt::CaseInsensitive) == 0)
        return false;
    words[size_t(index)] = text;
    return true;
}

const std::array<int, kOverviewWidthCount> kOverviewWidthDefaults = { 716, 1024, 716, 1024, 716, 716, 716 };
const std::array<int, kOverviewWidthCount> kOverviewWidthSubstitutes = { 716, 716, 716, 1024, 716, 716, 716 };
const std::array<int, kMinimapWidthCount> kMinimapWidthDefaults = { 144, 160, 640, 160, 160, 160 };
const std::array<int, kMinimapWidthCount> kMinimapWidthSubstitutes = { 144, 160, 160, 160, 160, 160 };

int WidthToStore(const QString& text, int substitute)
{
    // The number saturates at the ends of the 32-bit range, so a long row of digits is out of range too.
    const int width = gmLeadingInteger(text);
    // 0 and 29999 are both kept, while -5 and 30000 become the substitute. Text without a number
    // reads as 0 and is stored as 0, not as the substitute.
    return width < 0 || width > 29999 ? substitute : width;
}

QStringList MMMPixelsPerMegaTileRows(int pixelsPerMegaTile)
{
    // The list grows so that the current setting has a row: 200 gives 202 rows, the two leading
    // ones and 1 to 200, with 200 on row 201.
    const int last = std::max(120, pixelsPerMegaTile);
    QStringList rows;
    rows.reserve(last + 2);
    rows << QStringLiteral("do not use this way of calculation (VE2/VH3/VH4/VH5/VHM/Kro/Uvm)") << QStringLiteral("-");
    for (int pixels = 1; pixels <= last; ++pixels) {
        if (pixels == 6)
            rows << QStringLiteral("6 = MMM's width/height will be 6 pixels per mega tile - VH:Dqu default");
        else if (pixels == 120)
            rows << QStringLiteral("120 - MMM will have same size as the BGM");
        else
            rows << QString::number(pixels);
    }
    return rows;
}

int MMMPixelsPerMegaTileRow(int pixelsPerMegaTile)
{
    // The two leading rows push 6 pixels to row 7. Both -1 and 0 show row 0, so the 0 stored by
    // the "-" row comes back as the first row.
    return pixelsPerMegaTile > 0 ? pixelsPerMegaTile + 1 : 0;
}

int MMMPixelsPerMegaTileForRow(int row)
{
    return row > 0 ? row - 1 : -1;
}

bool KeyRowShown(int tool)
{
    // The range drops tools 0, 31 and 32. Tool 5 is shown although kKeyPictures has no picture for
    // it.
    return tool >= 1 && tool <= 30 && tool != 20 && tool != 24 && tool != 29;
}

QString KeyFieldHelpTag(const QString& toolHelpTag)
{
    return QStringLiteral("enter here the key-shortcut for the tool: ") + toolHelpTag;
}

QString SlotCaption(const QString& path, int buttonWidth, int neededWidth)
{
    if (neededWidth < 0 || buttonWidth >= neededWidth)
        return path;
    // Estimates from the average character width how many characters fit: 60 characters needing
    // 400 pixels on a button of 200 give 30. The product is taken in 64 bits so that it cannot
    // overflow an int. neededWidth can be 0 here only with a negative buttonWidth, and the test
    // avoids dividing by it.
    const qint64 shown = neededWidth == 0 ? 0 : qint64(path.size()) * buttonWidth / neededWidth;
    // Half for each end, less four characters each to leave room for the dots: 30 gives 11, so the
    // caption has 11 + 4 + 11 characters. Below 10 nothing is left for the ends and only the dots
    // are shown.
    const qint64 kept = shown / 2 - 4;
    if (kept <= 0)
        return QStringLiteral("....");
    return path.left(kept) + QStringLiteral("....") + path.right(kept);
}
