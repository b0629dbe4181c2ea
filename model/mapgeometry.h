#pragma once

#include <cstdint>

// Fixed facts of a map's geometry, shared by everything that walks tiles and elements.

// Map types as the data file and the new-map settings give them.
inline constexpr int kMapTypeVE2 = 2;
inline constexpr int kMapTypeVH3 = 3; // VH3 to VH5 and every later game
inline constexpr int kMapTypeVHMT = 6;
inline constexpr int kMapTypeGnab = 7; // a map made new for 8 pixels per metre

// A tile is 4 x 4 elements, numbered row by row; a mega-tile (the unit of LOS and deployment) is
// 3 x 3 tiles.
inline constexpr int kElementsPerTileSide = 4;
inline constexpr int kElementsPerTile = kElementsPerTileSide * kElementsPerTileSide;
inline constexpr int kTilesPerMegaTileSide = 3;

// The most tiles a map may hold unless the preferences switch the limit off.
inline constexpr std::int64_t kMapTileLimit = 240000;

// The two scales in use: 5 pixels per metre with 16-bit pictures, 8 with 24-bit ones.
inline constexpr int kScale16Bit = 5;
inline constexpr int kScale24Bit = 8;
constexpr int ElementSizeForScale(int scale)
{
    return 2 * scale;
}

// Even with the limit off, tile indexes and pixel sizes are 32-bit: a map side must keep its
// width in pixels at scale 8 within range, and the tile count must fit an index.
inline constexpr std::int64_t kLargestMapSide = INT32_MAX / (kElementsPerTileSide * ElementSizeForScale(kScale24Bit));
inline constexpr std::int64_t kLargestTileCount = INT32_MAX;

constexpr int ElementColumnInTile(int element)
{
    return element % kElementsPerTileSide;
}
constexpr int ElementRowInTile(int element)
{
    return element / kElementsPerTileSide;
}

// Where the element in element column ex and element row ey of the whole map lies.
struct MapElementPosition {
    int tile = 0;
    int element = 0;
    friend bool operator==(const MapElementPosition&, const MapElementPosition&) = default;
};
constexpr MapElementPosition ElementPositionOnMap(int ex, int ey, int mapXTiles)
{
    return { ex / kElementsPerTileSide + (ey / kElementsPerTileSide) * mapXTiles,
        ex % kElementsPerTileSide + kElementsPerTileSide * (ey % kElementsPerTileSide) };
}

// The size limits of the overview and minimap pictures, as the preferences hold them. The
// application fills one from its settings; a limit of 0 or less (a damaged preferences file)
// counts as its default.
struct MapPictureLimits {
    int MMMWidthPixelsPerMegaTile = -1; // 1 or more: fixed pixels per mega-tile; else the rules below
    int MaxWidthMMMVH2 = 144;
    int MaxWidthMMMVH3 = 160;
    int MaxWidthMMMBig = 640;
    int MaxWidthMMM2x2 = 160;
    int MaxWidthMMM3x3 = 160;
    int MaxWidthMMM4x4 = 160;
    int MaxWidthOVMVH2 = 716;
    int MaxWidthOVMVH3 = 1024;
    int MaxWidthOVMVHM = 716;
    int MaxWidthOVMBig = 1024;
    int MaxWidthOVM2x2 = 716;
    int MaxWidthOVM3x3 = 716;
    int MaxWidthOVM4x4 = 716;
};

// What a new map is filled with and how large it may be (the new-map settings of the preferences).
struct MapInitSettings {
    std::int32_t defaultTerrainElement = 0;
    std::int32_t defaultElevation = 10;
    bool ignoreMapSizeLimits = false;
    MapPictureLimits pictureLimits;
};

struct AppSettings;

// The picture limits and new-map settings as the application's settings hold them.
MapPictureLimits MapPictureLimitsFrom(const AppSettings& settings);
MapInitSettings MapInitSettingsFrom(const AppSettings& settings);
