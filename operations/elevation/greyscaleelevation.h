#pragma once

#include <QImage>

#include <functional>

class MapClass;

// Elevations as a greyscale picture of the map's pixel size: every element's rectangle (every tile's on VE2
// maps, from its one elevation in entry 0) is one grey whose level is the elevation.

// The picture of the map's elevations, 8-bit grey (a map reaches a billion pixels), each elevation clamped
// to 0 to 255. Null without tile data or when the memory cannot be had.
QImage ElevationGreyscalePicture(const MapClass& map);

enum class GreyscaleImport {
    Done,
    NothingToDo, // no picture or no tile data
    DoesNotFit, // narrower or lower than the map's pixel size
};

// The statistic of the grey levels of a rectangle that the import sets as the elevation, as the setting
// gGreyScaleImportCalc names it: 0 the mean, 2 the mean of the two most frequent levels, 3 of up to four,
// anything else the most frequent level.
enum class GreyStatistic { Mean, MostFrequent, MeanOfTwo, MeanOfFour };
GreyStatistic GreyStatisticOfSetting(int setting);

// Sets every element's elevation (entry 0 alone of VE2 tiles) to the statistic of the grey levels of its
// rectangle. A pixel's grey level is (red + green + blue) / 3, remainder dropped, read in the picture's own
// format (16-bit channels as the 5-bit value times 8). Pixels right of or below the map are never read.
// `progress(tile)` is called at every tile whose number is a multiple of `progressStep` (at least 1).
GreyscaleImport SetElevationsFromGreyscalePicture(MapClass& map, const QImage& picture, GreyStatistic statistic,
    int progressStep = 1, const std::function<void(int tile)>& progress = {});
