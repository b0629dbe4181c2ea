#pragma once

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <functional>

class MapClass;
class TerrainElementListClass;

// How auto-coding turns an element's background colour into a terrain value.
struct AutoCodingParameters {
    // RGB model: the channel weights, 255 passing a channel unchanged; negative weights count as 0.
    // Hue model: redWeight is the hue resolution, a value below 1 meaning 255.
    int redWeight = 255;
    int greenWeight = 255;
    int blueWeight = 255;
    bool obeyProtection = false; // leave elements whose terrain is write-protected in the table
    int scanQuality = 1; // 1 to 4: every n-th pixel both ways; 5 or more: the 2 x 2 at the centre; below 1: 1
    bool generateNegatives = false;
    bool useHueModel = false;
};

// The value of one element colour. Hue model: the HSV hue as a fraction of the circle times the resolution,
// rounded to the nearest whole number (halves away from 0), a grey counting as hue 0. RGB model: the sum of
// channel x weight / 255 per channel, each remainder dropped. Negated with generateNegatives.
std::int32_t AutoCodedValue(QRgb colour, const AutoCodingParameters& parameters);

// Writes into every element of the map the value of its mean background colour (ElementMeanColor at the scan
// quality; samples beyond a background smaller than the map read white), elevations untouched, every map type
// alike. With obeyProtection an element whose value the table holds as not overwriteable keeps it; a value the
// table lacks is always written. `eachTile(tile)` runs before every tile, for progress and events.
void AutoCodeTerrainFromBackground(MapClass& map, const QImage& background, const TerrainElementListClass* table,
    const AutoCodingParameters& parameters, const std::function<void(int tile)>& eachTile = {});
