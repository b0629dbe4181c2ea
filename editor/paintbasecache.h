#pragma once

#include "editor/drawingsurface.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>

// The background layers of the map view as it last showed them, kept at the drawing area's size: a
// repaint of the same view copies them, and a scroll moves what stays in view and draws only the strips
// that come into it. The pictures behind them are told by their cache keys, which change whenever a
// picture is altered.
class PaintBaseCache {
public:
    using Coord = DrawingSurface::Coord;

    struct Key {
        std::int64_t background = 0; // the cache key of the background picture drawn, 0 for none
        std::int64_t trunks = 0; // of the trunk layer drawn over it, 0 for none
        bool seeThrough = false; // the background picture's white shows what lies below
        bool operator==(const Key&) const = default;
    };
    // Draws the part `area` (drawing-area pixels) of the layers into the surface, which is the cache's
    // picture at the view's scroll offset.
    using DrawArea = std::function<void(DrawingSurface& into, const QRect& area)>;

    // Puts the layers of the view at (xOffset, yOffset), width x height, into `g` from its top-left
    // corner, drawing with `draw` what the cache does not hold.
    void Paint(DrawingSurface& g, Coord xOffset, Coord yOffset, int width, int height, const Key& key,
        const DrawArea& draw);
    void Clear();

private:
    QImage image_;
    QImage spare_;
    Key key_;
    Coord xOffset_ = 0;
    Coord yOffset_ = 0;
    bool valid_ = false;
};
