#pragma once

#include <QByteArray>
#include <QRgb>

#include <cstdint>

// One kind of terrain that a map element can hold, as the elements file describes it. Map tiles refer
// to it by ClassNumber, never by its place in the table. Texts are the file's Mac Roman bytes.
struct TerrainElementClass {
    QByteArray Name;
    std::int32_t ClassNumber = 0;
    std::int32_t Height = 0;
    std::int32_t Level = 0;
    QByteArray Category;
    bool Used = false; // occurs in the open map
    bool Overwriteable = false; // painting may replace it; false means write-protected
    bool IsTree = false;
    QRgb Couleur = qRgb(0, 0, 0); // false colour of the terrain overlay
    bool CategoryIsExpanded = false;
    QByteArray RawData; // the whole line as read, so that unknown columns survive a write-back
    bool IsExplosive = false;
    std::int32_t TerrainSpriteIdx = 0; // -1: no sprite
};
