#pragma once

#include <cstdint>
#include <span>

class TerrainElementListClass;
class VHSpriteClass;
struct AppSettings;

// Where the trees of the map are drawn from: the terrain element table, the game's sprites (of which the
// first `spriteCount` count) and the offsets of the settings. The map view and the tree images layer
// place every tree through PlaceTree, so both show the same wood.
struct TreePlacementSources {
    const TerrainElementListClass* table = nullptr;
    std::span<const VHSpriteClass> sprites;
    int spriteCount = 0;
    int spriteCorrectionX = 0; // gSpriteOffsetCorrX
    int spriteCorrectionY = 0;
    int treeImageOffsetX = 0; // the overlay picture's hot point, gTreeImageActualOffsetX
    int treeImageOffsetY = 0;

    static TreePlacementSources From(
        const AppSettings& settings, const TerrainElementListClass* table, std::span<const VHSpriteClass> sprites);
};

// What one map element carries: nothing (no tree), the sprite of index `spriteIndex`, or the overlay
// picture, drawn with its top-left corner at (x, y).
struct TreeStamp {
    enum class Kind { None, Sprite, TreeImage };
    Kind kind = Kind::None;
    int spriteIndex = -1;
    const VHSpriteClass* sprite = nullptr;
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// The tree of the element with terrain value `terrain` whose top-left pixel is (left, top): an element
// whose terrain element is a tree gets its sprite when the index names a defined sprite below the
// count, its hot spot moved onto the element's corner plus the corrections; any other tree element
// gets the overlay picture at its hot point.
TreeStamp PlaceTree(const TreePlacementSources& sources, std::int32_t terrain, std::int64_t left, std::int64_t top);
