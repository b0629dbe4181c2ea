/*
 * Caches one colour per map element and measures a row when it is first requested. Use must
 * succeed before Row: it compares picture, element grid and quality with the stored key, then
 * keeps the colours or starts an empty table. Row fills an unknown row through the measurer and
 * marks it known.
 */
#include "operations/fills/elementcolortable.h"

#include "model/mapclass.h"

#include <algorithm>
#include <new>

bool ElementColorTable::Use(const QImage& background, const MapClass& map, int quality)
{
    Key key;
    key.picture = background.cacheKey();
    key.pictureWidth = background.width();
    key.pictureHeight = background.height();
    key.format = background.format();
    key.elementWidth = map.MapWidthOfElement;
    key.elementHeight = map.MapHeightOfElement;
    key.columns = std::max(map.MapXTiles, 0) * kElementsPerTileSide;
    key.rows = std::max(map.MapYTiles, 0) * kElementsPerTileSide;
    // Clamped before the comparison, so 9 and 5 share one key.
    key.quality = std::clamp(quality, 1, 5);
    if (key == key_ && colours_) {
        // Known rows stay, but the remaining ones must be read from the picture passed now.
        measure_.Use(background, key.elementWidth, key.elementHeight, key.columns, key.quality);
        return true;
    }
    Drop();
    const std::size_t count = std::size_t(key.columns) * std::size_t(key.rows);
    try {
        // 15 MB on the largest maps, written row by row as the fills reach them: large pages spare most of
        // the system's page handling.
        colours_ = NewLargeBlock(count * sizeof(QRgb));
        // A refused block joins the other allocation failures in the one catch.
        if (!colours_)
            throw std::bad_alloc();
        known_.assign(std::size_t(key.rows), false);
        measure_.Use(background, key.elementWidth, key.elementHeight, key.columns, key.quality);
    }
    catch (const std::bad_alloc&) {
        Drop();
        return false;
    }
    // Stored once the allocations have succeeded; Row takes its row width from it.
    key_ = key;
    return true;
}

void ElementColorTable::Drop()
{
    key_ = {};
    colours_.reset();
    known_ = {};
    measure_.Drop();
}

const QRgb* ElementColorTable::Row(int y)
{
    QRgb* colours = reinterpret_cast<QRgb*>(colours_.get()) + std::size_t(y) * std::size_t(key_.columns);
    if (!known_[std::size_t(y)]) {
        measure_.Measure(y, colours);
        known_[std::size_t(y)] = true;
    }
    return colours;
}
