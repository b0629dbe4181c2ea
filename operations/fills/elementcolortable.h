#pragma once

#include "operations/fills/elementrowcolors.h"
#include "platform/largepages.h"

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <memory>
#include <vector>

class MapClass;

// The mean background colours of a map's elements at one scan quality, as ElementMeanColor measures each,
// kept from one colour fill to the next: every click of the colour fill asks for the colours of the elements
// it reaches, and on the same background they are the same. A whole element row is measured at once, in
// the order of the picture's rows, the first time a fill asks for one of its elements.
//
// The colours are kept while the picture, its pixels, the map's element grid and sizes and the quality stay
// as they were. The picture is known by its cacheKey, which Qt gives anew to a picture whose pixels may
// change (through scanLine, bits, setPixel, fill, a painter, a conversion in place) and shares with no other
// picture but one holding the same pixels: the writers of the background need not tell the table.
class ElementColorTable {
public:
    // Readies the table for `background` under `map` at scan quality `quality` (1 to 5; outside, the nearer
    // end): the colours known stay when they are of the same picture, pixels, grid and quality, else they
    // are dropped. False when the table's memory cannot be had; it is then empty.
    bool Use(const QImage& background, const MapClass& map, int quality);

    // The colours of element row `y`, element columns 0 to Columns() - 1, measured now unless they are known
    // already. It reads the picture given to the last Use, which must be alive and unchanged; `y` lies
    // below Rows().
    const QRgb* Row(int y);

    int Columns() const { return key_.columns; }
    int Rows() const { return key_.rows; }

    // Forgets the colours and gives their memory back.
    void Drop();

private:
    struct Key {
        qint64 picture = 0; // QImage::cacheKey
        int pictureWidth = 0;
        int pictureHeight = 0;
        QImage::Format format = QImage::Format_Invalid;
        int elementWidth = 0;
        int elementHeight = 0;
        int columns = 0;
        int rows = 0;
        int quality = 0;
        bool operator==(const Key&) const = default;
    };

    Key key_;
    LargeBlock colours_; // the QRgb of every element, row by row
    std::vector<bool> known_; // per element row
    ElementRowColors measure_;
};
