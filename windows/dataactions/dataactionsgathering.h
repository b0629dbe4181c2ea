#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

class TerrainElementListClass;

// What the tabs of the data actions window hand to the editor's map-wide operations, worked out from the
// tabs' controls as plain values: field texts, the selected radio button, popup rows and check states. A
// gathering gives the call to make, a beep, or nothing.

// A lower bound or an old terrain value not given, and an upper bound not given.
inline constexpr std::int32_t kUnsetValue = -2147483647;
inline constexpr std::int32_t kUnsetUpperBound = 2147483647;

// ---- Elevation tab

enum class ElevationRestriction { EntireMap, Elevations, TerrainValue };
enum class ElevationOperation { Fill, Add, Multiply, Border };

struct ElevationForm {
    QString fill; // also the search value
    QString add;
    QString multiply;
    QString border;
    ElevationRestriction restriction = ElevationRestriction::EntireMap;
    bool greaterChecked = false;
    QString greater;
    int logical = 0; // 0 "AND", 1 "OR", 2 "XOR"
    bool lessChecked = false;
    QString less;
    QString terrainValue;
    int penSizeIndex = 0; // "1" to "25"
    int penSlopeIndex = 25; // "-25" to "25", index 25 "0 = no slope"
};

struct ElevationCall {
    // Call: the operation runs and the statistics follow; Beep: nothing more; BeepThenRefresh: the statistics
    // are refreshed after the beep.
    enum class Outcome { Call, Beep, BeepThenRefresh };
    Outcome outcome = Outcome::Beep;
    ElevationOperation operation = ElevationOperation::Fill;
    std::int32_t value = 0; // fill value, delta or border value
    double factor = 0; // multiply
    std::int32_t lower = kUnsetValue;
    std::int32_t upper = kUnsetUpperBound;
    std::int32_t mode = 0; // 0 AND, 1 OR, 2 XOR, 10 the terrain value
    std::int32_t size = 1;
    std::int32_t slope = 0;

    bool operator==(const ElevationCall&) const = default;
};

// The amounts are read in the user's number format with these separators, the bounds and the terrain
// value by the plain reading.
ElevationCall GatherElevation(const ElevationForm& form, ElevationOperation operation, bool hasMap,
    QStringView decimalSeparator, QStringView groupSeparator);
std::int32_t ElevationSearchValue(QStringView fill, QStringView decimalSeparator, QStringView groupSeparator);
// "lowest elevation = -3" and "highest elevation = 40".
QString LowestElevationText(std::int32_t lowest);
QString HighestElevationText(std::int32_t highest);
// The multiply hint with 0.5 written with `decimalSeparator`.
QString MultiplyInstructions(QStringView decimalSeparator);
QStringList PenSizeRows(); // "1" to "25"
QStringList PenSlopeRows(); // "-25" to "-1", "0 = no slope", "1" to "25"

// ---- Elevation range tab

struct RangeCall {
    std::int32_t referenceLow = 0;
    std::int32_t referenceHigh = 0;
    std::int32_t newLow = 0;
    std::int32_t newHigh = 0;

    bool operator==(const RangeCall&) const = default;
};
RangeCall GatherRange(QStringView referenceLow, QStringView referenceHigh, QStringView newLow, QStringView newHigh);

// ---- Terrain tab

enum class TerrainRestriction { EntireMap, OnlyValue, Category, Neighbour };

struct TerrainForm {
    QString fill; // also the search value
    QString replace;
    QString neighbour;
    TerrainRestriction restriction = TerrainRestriction::EntireMap;
    QString categoryRow; // the chosen row's text, empty while none is chosen
    int rateIndex = 0; // -1 while no item is chosen
    int penSizeIndex = 0;
    bool diagonal = false;
    bool orthogonal = true;
};

struct TerrainCall {
    enum class Operation { EraseTerrain, NeighbouringTerrain, BorderingTerrain };
    Operation operation = Operation::EraseTerrain;
    std::int32_t newValue = 0;
    std::int32_t oldValue = kUnsetValue; // the neighbour value for NeighbouringTerrain
    QByteArray category;
    std::int32_t rate = 100;
    std::int32_t width = 1;
    bool diagonal = false;
    bool orthogonal = false;

    bool operator==(const TerrainCall&) const = default;
};

// "Fill" and "Border"; nothing without a map.
std::optional<TerrainCall> GatherTerrainFill(
    const TerrainForm& form, bool hasMap, QStringView decimalSeparator, QStringView groupSeparator);
std::optional<TerrainCall> GatherTerrainBorder(
    const TerrainForm& form, bool hasMap, QStringView decimalSeparator, QStringView groupSeparator);
// A terrain value field's whole-number value: the user-format reading rounded down.
std::int32_t TerrainWholeNumber(QStringView text, QStringView decimalSeparator, QStringView groupSeparator);
// 100 minus the item index; 100 while no item is chosen.
std::int32_t TerrainRate(int rateIndex);
QStringList RateRows(); // "100% = always", "99%" ... "1%"
// The label of a terrain value field: empty for an empty field or without a table, "(negative value)" below
// 0, "(name)" for the regular entry carrying the value's whole part as its class number, else "(unknown)".
QString TerrainValueLabel(QStringView text, const TerrainElementListClass* table);
// The distinct categories of the entries in use, in the order of their first entry; an empty category is a
// row of its own. Spellings that differ only in ASCII letter case are one category.
QStringList CategoryRows(const TerrainElementListClass* table);
// The row chosen again after the rows were rebuilt: the one remembered while it still exists, else none (-1).
int RememberedCategoryRow(int remembered, int rowCount);

struct ProtectionCall {
    bool on = false;
    bool invert = false;

    bool operator==(const ProtectionCall&) const = default;
};
// "Protection ON" (0), "Protection OFF" (1), "Protection invert" (2).
ProtectionCall ProtectionFor(int index);

// ---- Terrain auto-code tab

struct AutoCodeForm {
    bool hueModel = false;
    int resolutionRow = 0; // -1 while no row is chosen
    std::array<int, 3> sliders { 0, 0, 0 }; // red, green, blue
    int qualityRow = 1;
    bool negatives = true;
    bool obeyProtection = true;
};

struct AutoCodeCall {
    std::int32_t red = 0; // the hue resolution in the hue model
    std::int32_t green = 0;
    std::int32_t blue = 0;
    bool obeyProtection = true;
    std::int32_t scanQuality = 2;
    bool negate = true;
    bool hueMode = false;

    bool operator==(const AutoCodeCall&) const = default;
};

std::optional<AutoCodeCall> GatherAutoCode(const AutoCodeForm& form, bool hasMap);
QStringList QualityRows();
QStringList ResolutionRows(); // "0" to "255"
QString SliderValueText(int value); // "(20)"

// ---- Expand/Shrink tab

struct ExpandAmounts {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    bool operator==(const ExpandAmounts&) const = default;
};
// The four fields by the plain reading, the fraction dropped, each within 32 bits.
ExpandAmounts ReadExpandAmounts(QStringView left, QStringView top, QStringView right, QStringView bottom);

struct GridCheck {
    ExpandAmounts amounts; // right and bottom raised to the grid
    std::int64_t widthMegaTiles = 0;
    std::int64_t heightMegaTiles = 0;
    QString resultText; // "resulting map size = 5x4"
};
// `extraRight` and `extraBottom` are what the map's grid functions answer for these amounts.
GridCheck CheckExpansionSizeToGrid(
    const ExpandAmounts& amounts, std::int64_t xTiles, std::int64_t yTiles, std::int64_t extraRight, std::int64_t extraBottom);
