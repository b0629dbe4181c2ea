/*
 * Marks the tiles of a map that hold explosives with filled circles on a transparent picture. The
 * explosive test is tabulated once from the terrain table and then handed to each tile as a
 * callable; a tile that passes gets one circle at its centre, scaled from map pixels to picture
 * pixels.
 */
#include "operations/treeimages/minefieldlayer.h"

#include "model/mapclass.h"
#include "model/terrainelementlist.h"

#include <QPainter>

#include <vector>

namespace {

// Whether each terrain value is explosive, looked up once for the values the table can hold in regular
// places; other values ask the table.
class ExplosiveTerrains {
public:
    explicit ExplosiveTerrains(const TerrainElementListClass& table)
        : table_(table)
        , known_(std::size_t(TerrainElementListClass::kPlaces) + 1)
    {
        for (int value = -1; value < TerrainElementListClass::kPlaces; ++value)
            known_[std::size_t(value + 1)] = Ask(value);
    }

    bool operator()(std::int32_t value) const
    {
        if (value >= -1 && value < TerrainElementListClass::kPlaces)
            return known_[std::size_t(value + 1)];
        return Ask(value);
    }

private:
    bool Ask(std::int32_t value) const
    {
        // A negative place means the table has no entry for the value, which then counts as not
        // explosive.
        const int place = table_.GetClassNumber(value);
        return place >= 0 && table_.At(place).IsExplosive;
    }

    const TerrainElementListClass& table_;
    // The answer for a value is at value + 1, so -1 has index 0.
    std::vector<char> known_;
};

} // namespace

QImage CreateMinefieldLayer(
    const MapClass* map, const TerrainElementListClass* table, int width, int height, int diameter, QRgb colour)
{
    if (!map || !map->MapData.Exists() || map->MapMaxTile() < 0 || width <= 0 || height <= 0)
        return {};
    QImage layer(width, height, QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return {};
    layer.fill(Qt::transparent);
    const int mapWidth = map->MapPixelWidth(), mapHeight = map->MapPixelHeight();
    // From here on a case with nothing to draw gives the transparent layer, not a null picture.
    if (!table || diameter <= 0 || (colour & 0xFFFFFF) == 0xFFFFFF || mapWidth <= 0 || mapHeight <= 0)
        return layer;

    const ExplosiveTerrains explosive(*table);
    const int tileWidth = map->GetMapWidthOfTile(), tileHeight = map->GetMapHeightOfTile();
    const int half = diameter / 2;
    const std::vector<ElevationTileClass>& tiles = map->MapData.Data;
    // Bounded by the stored tiles too, so the index below stays inside the vector.
    const int last = std::min(map->MapMaxTile(), int(tiles.size()) - 1);
    QPainter painter(&layer);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(colour | 0xFF000000u));
    for (int tile = 0; tile <= last; ++tile) {
        if (!tiles[std::size_t(tile)].ContainsExplosives(explosive))
            continue;
        const int column = tile % map->MapXTiles, row = tile / map->MapXTiles;
        // Scaled in double and cut to whole pixels: column 3 of 45-pixel tiles has its centre at 3
        // * 45 + 22 = 157, which at half size gives 78.
        const int x = int((double(column) * tileWidth + tileWidth / 2) * width / mapWidth);
        const int y = int((double(row) * tileHeight + tileHeight / 2) * height / mapHeight);
        painter.drawEllipse(x - half, y - half, diameter, diameter);
    }
    return layer;
}
