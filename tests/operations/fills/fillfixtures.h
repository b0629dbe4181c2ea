#pragma once

// Small maps for the fill tests, written as pictures of their element grid: one character per element,
// '0' to '9' for the terrain values 0 to 9, 'P' for 5 (protected in the table), 'U' for 77 (a value the
// table lacks), 'M' for the area marker -32001.

#include "model/mapclass.h"
#include "model/terrainelementlist.h"

#include <QImage>
#include <QStringList>

#include <deque>
#include <random>
#include <string>
#include <vector>

namespace filltest {

inline std::int32_t ValueOf(char c)
{
    switch (c) {
    case 'P':
        return 5;
    case 'U':
        return 77;
    case 'M':
        return -32001;
    default:
        return c - '0';
    }
}

inline char CharOf(std::int32_t value)
{
    switch (value) {
    case 5:
        return 'P';
    case 77:
        return 'U';
    case -32001:
        return 'M';
    default:
        return value >= 0 && value <= 9 ? char('0' + value) : '?';
    }
}

// A map of the picture's size (its width and height multiples of 4) at scale 5.
inline MapClass MapOf(const std::vector<std::string>& rows, int mapType = kMapTypeVH3)
{
    MapClass map;
    MapInitSettings init;
    init.ignoreMapSizeLimits = true;
    (void)map.MapInit(mapType, int(rows[0].size()) / 4, int(rows.size()) / 4, init);
    map.SetScale(5);
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[0].size()); ++x) {
            const MapElementPosition place = map.ElementPosition(x, y);
            map.MapData.Data[std::size_t(place.tile)].TerrainElements[std::size_t(place.element)]
                = ValueOf(rows[std::size_t(y)][std::size_t(x)]);
        }
    return map;
}

inline std::int32_t& Terrain(MapClass& map, int x, int y)
{
    const MapElementPosition place = map.ElementPosition(x, y);
    return map.MapData.Data[std::size_t(place.tile)].TerrainElements[std::size_t(place.element)];
}

inline std::vector<std::string> PictureOf(MapClass& map)
{
    std::vector<std::string> rows;
    for (int y = 0; y < 4 * map.MapYTiles; ++y) {
        std::string row;
        for (int x = 0; x < 4 * map.MapXTiles; ++x)
            row += CharOf(Terrain(map, x, y));
        rows.push_back(row);
    }
    return rows;
}

// A fill the plain way, one element at a time over the four edge neighbours: from (x0, y0), every element
// joined to it through elements that `accepts(x, y)` takes holds `newValue`. `accepts` refuses an element
// holding `newValue`.
template <typename Accepts> void PlainFill(MapClass& map, int x0, int y0, std::int32_t newValue, Accepts&& accepts)
{
    const int width = 4 * map.MapXTiles, height = 4 * map.MapYTiles;
    if (!accepts(x0, y0))
        return;
    std::deque<std::pair<int, int>> open { { x0, y0 } };
    Terrain(map, x0, y0) = newValue;
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop_front();
        for (const auto& [dx, dy] : { std::pair { 0, -1 }, { 0, 1 }, { -1, 0 }, { 1, 0 } }) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height || !accepts(nx, ny))
                continue;
            Terrain(map, nx, ny) = newValue;
            open.emplace_back(nx, ny);
        }
    }
}

// Values 0 to 9, of which 5 is protected.
inline TerrainElementListClass Table()
{
    TerrainElementListClass table;
    for (int number = 0; number < 10; ++number) {
        TerrainElementClass entry;
        entry.ClassNumber = number;
        entry.Overwriteable = number != 5;
        table.AppendRegular(entry);
    }
    return table;
}

// A picture of random pixels in `format`.
inline QImage NoisyPicture(int width, int height, QImage::Format format, unsigned seed)
{
    QImage picture(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(int(random() % 256), int(random() % 256), int(random() % 256)));
    QImage converted = picture.convertToFormat(format);
    // 16-bit pixels whose unused top bit is set here and there, as a file may leave them.
    if (format == QImage::Format_RGB555)
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<quint16*>(converted.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = quint16(line[x] | (random() % 2) << 15);
        }
    return converted;
}

} // namespace filltest
