#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

struct AppSettings;
class TerrainElementListClass;

// What the preferences window's controls show of the settings and what they store, without the widgets: each
// pop-up row, check mark and radio choice as a plain function of the settings. The window fills its controls
// from the functions named after a control and stores through the ones named Store...; a row of -1 is a
// pop-up with no row chosen.

constexpr int kNoRow = -1;

// ---- General page

// "50 entries" .. "500 entries" (rows 0 to 10), then "unlimited" (row 11).
int MaxMenuItemsRow(int maxMenuItemCount);
std::optional<int> MaxMenuItemsForRow(int row);
void StoreMaxMenuItems(AppSettings& settings, int row);

// The colour depth pop-ups: "16-bit" (row 0) and "32-bit ..." (row 1). A depth chooses row depth ÷ 16 − 1
// while the pop-up has that many rows; any other depth chooses none.
int ColorDepthRow(int depth, int rowCount);
// The internal colour depth pop-up can only be lowered: it is enabled while it shows 16 bits or nothing.
bool ColorDepthPopupEnabled(int row);
std::optional<int> ColorDepthForRow(int row, int rowCount);
void StoreInternalColorDepth(AppSettings& settings, int row, int rowCount);
void StoreClipoutColorDepth(AppSettings& settings, int row, int rowCount);

// ---- Map page

// Rows "-1" to "254".
constexpr int kDefaultTerrainRowCount = 256;
int DefaultTerrainRow(int defaultTerrainElement);
void StoreDefaultTerrain(AppSettings& settings, int row);
// Rows "0" to "255".
constexpr int kDefaultElevationRowCount = 256;
int DefaultElevationRow(int defaultElevation);
void StoreDefaultElevation(AppSettings& settings, int row);

// The preferred version's radio buttons: 0 "VE2" (map type 2), 1 "VH3-Kro" (3 to 5), 2 "VHMT" (6), 3 the 2012
// edition (7 and above); below 2 none. While the 2012 edition is switched off, button 3 reads "VH3" and stands
// for 3 like button 1.
int PreferedVersionRadio(int preferedVHversion);
QString PreferedVersionRadio3Caption(bool allowNewFeatures2012);
// A button that became chosen stores its map type, and the next new map takes it; a button that was only
// cleared stores nothing.
void StorePreferedVersion(AppSettings& settings, int index, bool chosen);

// The scroll steps: the pop-up shows rows "1" to `rowCount`; a setting outside them is replaced. What filling
// the pop-up chooses and what the setting becomes.
struct ResolutionShown {
    int row;
    int value;
};
constexpr int kMouseWheelRowCount = 40;
constexpr int kArrowKeyRowCount = 256;
ResolutionShown MouseWheelResolutionShown(int mouseWheelResolution);
ResolutionShown ArrowKeyResolutionShown(int arrowKeyResolution);

// The pop-ups that choose a row of their own when a change leaves them with none: the pen sizes choose "1"
// (row 0), the mouse wheel "3" (row 2) and the arrow keys row 40, which reads "41".
constexpr int kPenSizeFallbackRow = 0;
constexpr int kMouseWheelFallbackRow = 2;
constexpr int kArrowKeyFallbackRow = 40;
// Each stores its row's number: row + 1.
constexpr int kPenSizeRowCount = 5;
int PenSizeRow(int penSize);
std::optional<int> NumberOfRow(int row);

// ---- LOS page

void StoreLOSCalcStyle(AppSettings& settings, int row);
bool GreyScaleImportRadioChosen(int index, int greyScaleImportCalc);
void StoreGreyScaleImport(AppSettings& settings, int index, bool chosen);

// ---- Elements File page

constexpr int kElementsFontSizeRowCount = 25;
int ElementsFontSizeRow(int fontSize);
// Stores a newly chosen size of the terrain table's list; true when the size changed.
bool StoreElementsFontSize(AppSettings& settings, int row);
// True when the terrain table must be filled again: the -1 entry was switched on with a table loaded.
bool StoreAddMinusOne(AppSettings& settings, bool checked, TerrainElementListClass* table);
// True when the setting changed (the terrain table is filled again).
bool StoreCategoryItalic(AppSettings& settings, bool checked);
bool StoreCategoryBold(AppSettings& settings, bool checked);
// -99 keeps no sorting, -1 keeps it without a column yet, a column number keeps sorting by that column.
bool KeepSortingChecked(int terrainShowAlwaysSorted);
void StoreKeepSorting(AppSettings& settings, bool checked);

// ---- Layers and About pages

void StoreDefaultOpacity(AppSettings& settings, int row);
void StoreToleranceWhite(AppSettings& settings, int row);
void StoreToleranceBlack(AppSettings& settings, int row);
void StoreLayersDouble(AppSettings& settings, bool checked);
void StoreLayerTerrainColoringByDefault(AppSettings& settings, bool checked);
void StorePreferencesErrorMessages(AppSettings& settings, bool checked);

// The layers palette's carrier window (-1 none, 0 editor, 2 coordinates, 1 tools, 8 terrain table) as the row of
// the pop-up that chooses it; any other window shows no row.
int LayerFixingRow(int layerBoundToWindow);

// The pop-up row of the carrier window as the window's number; none for a row the pop-up lacks.
std::optional<int> LayerWindowForRow(int row);
// An offset field read by "Apply pos. changes" and the placement controls: the number its text begins with (0
// when it begins with none); an empty field keeps the offset (none).
std::optional<int> LayerOffsetFromField(const QString& text);

// The mines words: `text` typed into field `index` is stored when it differs from the word there by more than
// letter case; true when it was stored (the terrain table is marked anew).
bool StoreMinesWord(std::array<QString, 5>& words, int index, const QString& text);

// ---- OVM widths page

constexpr int kOverviewWidthCount = 7;
constexpr int kMinimapWidthCount = 6;
// What "Restore defaults" writes into the width fields, and what a width outside 0 to 29999 stores instead.
// The two lists differ for "VH3 - max. width OVM:" (1024, 716) and "VHM-big max. width MMM:" (640, 160).
extern const std::array<int, kOverviewWidthCount> kOverviewWidthDefaults;
extern const std::array<int, kOverviewWidthCount> kOverviewWidthSubstitutes;
extern const std::array<int, kMinimapWidthCount> kMinimapWidthDefaults;
extern const std::array<int, kMinimapWidthCount> kMinimapWidthSubstitutes;
// The width a field's text stores: the number it begins with, the fraction dropped (0 for none); a number below
// 0 or above 29999 stores `substitute`.
int WidthToStore(const QString& text, int substitute);
// "Restore defaults" chooses these quality rows.
constexpr int kOverviewQualityDefaultRow = 1;
constexpr int kMinimapQualityDefaultRow = 2;

// The pixels per mega tile pop-up: "do not use ...", "-", then one row for each number 1 to N, N being 120 or
// the setting when larger. Row k + 1 stands for k pixels.
QStringList MMMPixelsPerMegaTileRows(int pixelsPerMegaTile);
int MMMPixelsPerMegaTileRow(int pixelsPerMegaTile);
// The setting a row stores: -1 for the first row or none, else the row - 1 (the "-" row stores 0).
int MMMPixelsPerMegaTileForRow(int row);

// ---- Keys page

// The rows of tools 0, 20, 24 and 29, palette buttons that choose no edit tool, stay hidden.
bool KeyRowShown(int tool);
QString KeyFieldHelpTag(const QString& toolHelpTag);

// ---- element file slots

// The caption of a slot's radio button: the whole path while it fits, else its first and last characters
// around "....". `neededWidth` is the path's text width plus 20 pixels; negative when it could not be measured,
// which counts as fitting the button.
QString SlotCaption(const QString& path, int buttonWidth, int neededWidth);
