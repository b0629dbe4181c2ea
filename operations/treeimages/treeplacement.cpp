/*
 * Decides for one map element which tree picture it carries and where that picture's top-left
 * corner goes. From gathers table, sprites and offsets once; PlaceTree then needs only that bundle
 * and the element's values. The bundle borrows table and sprites, and a sprite stamp points into
 * the same span, so both must outlive the stamps.
 */
#include "operations/treeimages/treeplacement.h"

#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "model/vhspriteclass.h"

#include <algorithm>

TreePlacementSources TreePlacementSources::From(
    const AppSettings& settings, const TerrainElementListClass* table, std::span<const VHSpriteClass> sprites)
{
    TreePlacementSources sources;
    sources.table = table;
    sources.sprites = sprites;
    // The clamp keeps an index below spriteCount inside the span: a count of 500 with 300 sprites
    // becomes 300.
    sources.spriteCount = int(std::clamp<std::int64_t>(settings.gSpriteCount, 0, std::int64_t(sprites.size())));
    sources.spriteCorrectionX = settings.gSpriteOffsetCorrX;
    sources.spriteCorrectionY = settings.gSpriteOffsetCorrY;
    sources.treeImageOffsetX = settings.gTreeImageActualOffsetX;
    sources.treeImageOffsetY = settings.gTreeImageActualOffsetY;
    return sources;
}

TreeStamp PlaceTree(const TreePlacementSources& sources, std::int32_t terrain, std::int64_t left, std::int64_t top)
{
    TreeStamp stamp;
    if (!sources.table)
        return stamp;
    const int place = sources.table->GetClassNumber(terrain);
    if (place < 0 || !sources.table->At(place).IsTree)
        return stamp;
    const int index = sources.table->At(place).TerrainSpriteIdx;
    if (index >= 0 && index < sources.spriteCount && sources.sprites[std::size_t(index)].IsDefined()) {
        const VHSpriteClass& sprite = sources.sprites[std::size_t(index)];
        stamp.kind = TreeStamp::Kind::Sprite;
        stamp.spriteIndex = index;
        stamp.sprite = &sprite;
        // With left 100, OffsetX 12 and a correction of 2, x is 90.
        stamp.x = left - sprite.OffsetX + sources.spriteCorrectionX;
        stamp.y = top - sprite.OffsetY + sources.spriteCorrectionY;
        return stamp;
    }
    stamp.kind = TreeStamp::Kind::TreeImage;
    stamp.x = left - sources.treeImageOffsetX;
    stamp.y = top - sources.treeImageOffsetY;
    return stamp;
}
