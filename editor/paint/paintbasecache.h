#pragma once

#include "editor/paint/drawingsurface.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>

// The background layers of the map view as it last showed them, kept at the drawing area's size: a
// repaint of the same view copies them, and a scroll draws only the strips that come into view. The
// picture wraps around: map pixel (x, y) is kept at (x mod width, y mod height), so what stays in view
// never moves. The pictures behind the layers are told by their cache keys, which change whenever a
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
    // Draws the layers into the part `area` of the surface, its top-left corner showing the map pixel
    // (mapX, mapY).
    using DrawArea = std::function<void(DrawingSurface& into, const QRect& area, Coord mapX, Coord mapY)>;

    // Puts the layers of the view at (xOffset, yOffset), width x height, into `g` from its top-left
    // corner, drawing with `draw` what the cache does not hold.
    void Paint(DrawingSurface& g, Coord xOffset, Coord yOffset, int width, int height, const Key& key,
        const DrawArea& draw);
    void Clear();

private:
    // Draws the map rectangle (x, y, width, height), which lies within one view's size, into the
    // wrapped picture.
    void DrawWrapped(DrawingSurface& into, Coord x, Coord y, Coord width, Coord height, const DrawArea& draw) const;

    QImage image_;
    QImage band_; // a few rows being drawn from scratch
    Key key_;
    Coord xOffset_ = 0;
    Coord yOffset_ = 0;
    bool valid_ = false;
};
