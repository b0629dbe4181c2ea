#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// What the "Create new map" dialog works out from its entries, apart from its widgets: the type rows, the
// size fields and their arrows, the slot field, Create's checks and the size templates' messages.
// The template's preview is in operations/newmap/templatepreview.h.

// One row of the map type popup.
struct NewMapTypeRow {
    int type = 3; // gNewCreateType
    int presetWidth = 0; // deployment tiles; 0: no preset
    int presetHeight = 0;
    bool showsSlot = false; // "VE2 map slot:" and its field shown
};

inline constexpr int kNewMapRowVE2 = 0;
inline constexpr int kNewMapRowVHMT = 7;
inline constexpr int kNewMapRowGnab = 8; // present only with gAllowNewFeatures2012

// The row's type and preset; a row past the list gives the VH3 row.
NewMapTypeRow NewMapRow(int row, bool allowNewFeatures2012);
// The row that opens for a type: 2 the VE2 row, 6 "VHMT", 7 the Gnab row, anything else row 1.
int NewMapRowForType(int type);

// A field's text as a whole number: leading blanks, a sign and digits; a fraction is cut off and text
// that does not begin with a number counts as 0. Beyond a trillion it stays at a trillion, so no
// entry can wrap a product round.
std::int64_t WholeNumberOf(const QString& text);

// One press of the size arrows: Up gives 1 from 0 or less, else one more; Down gives 0 from 1 or
// less, else one less.
std::int64_t ArrowUp(std::int64_t value);
std::int64_t ArrowDown(std::int64_t value);

// "map size in pixels = <W x factor>x<H x factor>", the factor 192 for type 7 or more while
// gAllowNewFeatures2012 is on, else 120.
QString MapSizeInPixelsLine(const QString& widthText, const QString& heightText, int type, bool allowNewFeatures2012);

// The slot field after it lost the focus: below 0 "100", 0 to 9 times 100, 10 to 99 times 10, above
// 999 "999"; 100 to 999 (and any text reading so) stay as typed.
QString NormalisedSlotText(const QString& text);
// The slot that Create stores: the field's number within 100 to 999.
int StoredVE2Slot(const QString& text);

// Create's size check, in deployment tiles. Empty when the map may be made.
inline constexpr int kNewMapTileLimit = 240000;
std::optional<QString> NewMapSizeRefusal(std::int64_t width, std::int64_t height, bool ignoreMapSizeLimits);

// The side of a deployment tile in pixels for the size templates: 192 for type 7, else 120.
int TemplateTileSide(int type);

// The message for a template whose sides are not multiples of the deployment tile, `words` being
// "BGM-file's", "TGA-file's" or "graphic-file's"; empty when both sides are multiples.
QString TemplateMultiplesMessage(const QString& words, std::int64_t width, std::int64_t height, int side);
