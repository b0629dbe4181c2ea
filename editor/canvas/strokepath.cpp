/*
 * Turns the straight way between two pointer positions into the map elements it crosses, and thins
 * lists of elements down to first occurrences. The walk steps pixel by pixel with integer
 * arithmetic only and asks ComputeClickGeometry about each pixel, recording an element when it
 * differs from the one met before. The thinning marks elements in a grid laid over the list's
 * bounding rectangle, so list order survives without sorting.
 */
#include "editor/canvas/strokepath.h"

#include "editor/canvas/clickgeometry.h"
#include "model/mapclass.h"

#include <algorithm>
#include <cstdlib>

void ElementsAlongPath(const MapClass& map, QPoint from, QPoint to, MapElementPosition last, bool tilesOnly,
    std::vector<MapElementPosition>& path)
{
    path.clear();
    // Each pixel is placed by the same rule as a press there, so the way ends on the element the step's own
    // geometry finds under the pointer.
    auto visit = [&](int x, int y) {
        const ClickGeometry at = ComputeClickGeometry(map, 0, 0, x, y);
        if (!at.onMap)
            return;
        // With `tilesOnly` the comparison below sees element 0, so the caller's `last` must carry
        // element 0 too, or its tile is listed again.
        const MapElementPosition place { at.pointerTile, tilesOnly ? 0 : at.ElementAt(x, y) };
        if (place == last)
            return;
        path.push_back(place);
        last = place;
    };
    const int dx = std::abs(to.x() - from.x()), dy = std::abs(to.y() - from.y());
    const int stepX = to.x() < from.x() ? -1 : 1;
    const int stepY = to.y() < from.y() ? -1 : 1;
    const bool xLeads = dy <= dx;
    const int points = (xLeads ? dx : dy) + 1;
    // The sign of d decides whether the shorter axis moves along with the longer one. From (0, 0)
    // to (4, 2), d runs 0, -4, 0, -4, 0 and the pixels visited are (0, 0), (1, 1), (2, 1), (3, 2),
    // (4, 2).
    int d = xLeads ? 2 * dy - dx : 2 * dx - dy;
    int x = from.x(), y = from.y();
    for (int i = 0; i < points; ++i) {
        visit(x, y);
        if (d < 0) {
            d += xLeads ? 2 * dy : 2 * dx;
            (xLeads ? x : y) += xLeads ? stepX : stepY;
        }
        else {
            d += xLeads ? 2 * (dy - dx) : 2 * (dx - dy);
            x += stepX;
            y += stepY;
        }
    }
}

void KeepEachElementOnce(const MapClass& map, std::vector<MapElementPosition>& elements)
{
    const int columns = map.MapXTiles;
    // The column count divides below, so a map without columns must leave here.
    if (elements.size() < 2 || columns <= 0)
        return;
    auto column = [columns](MapElementPosition place) {
        return kElementsPerTileSide * (place.tile % columns) + ElementColumnInTile(place.element);
    };
    auto row = [columns](MapElementPosition place) {
        return kElementsPerTileSide * (place.tile / columns) + ElementRowInTile(place.element);
    };
    // One mark per element of the rectangle the list spans.
    int left = column(elements[0]), right = left, top = row(elements[0]), bottom = top;
    for (const MapElementPosition& place : elements) {
        left = std::min(left, column(place));
        right = std::max(right, column(place));
        top = std::min(top, row(place));
        bottom = std::max(bottom, row(place));
    }
    const std::size_t width = std::size_t(right - left + 1);
    std::vector<bool> seen(width * std::size_t(bottom - top + 1));
    std::size_t kept = 0;
    for (const MapElementPosition& place : elements) {
        // Row by row within the rectangle: with left 10, right 12 and top 5 the width is 3, and
        // the element at column 11, row 6 gets mark 1 * 3 + 1 = 4.
        const std::size_t mark = std::size_t(row(place) - top) * width + std::size_t(column(place) - left);
        if (seen[mark])
            continue;
        seen[mark] = true;
        // `kept` never runs ahead of the reading position, so compacting in place overwrites no
        // entry still to be read.
        elements[kept++] = place;
    }
    elements.resize(kept);
}
