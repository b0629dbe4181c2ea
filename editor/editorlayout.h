#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// The editor window's arrangement, worked out from sizes alone: the canvas at the top left, the vertical
// scroll bar to its right, and below them a strip holding, from the left, the map name field, the two pop-up
// menus and the horizontal scroll bar, which ends where the canvas ends. The window fits itself to the map
// by shrinking, never by growing.
struct EditorLayoutInput {
    QSize window; // the window's content area, below the menu bar
    QSize minimumWindow; // the least content area the window allows
    std::optional<QSize> map; // the map's size in pixels; none while no map is open
    QSize megaTile; // a mega-tile's size in pixels (12 elements)
    int verticalBarWidth = 16;
    int stripHeight = 16; // the horizontal bar's height, which the strip's controls share
    int horizontalBarLeft = 275; // the strip's controls stand left of it
};

struct ScrollBarRange {
    int maximum = 0;
    int pageStep = 0;
    bool operator==(const ScrollBarRange&) const = default;
};

struct EditorLayout {
    QSize window; // the content area after the fit: the input's, or smaller where the map is smaller
    QRect canvas;
    QRect verticalBar;
    QRect horizontalBar; // no width where the canvas is narrower than the strip's controls
    int stripTop = 0;
    // The bars' ranges; none while no map is open (the bars then stand at 0).
    std::optional<ScrollBarRange> horizontal;
    std::optional<ScrollBarRange> vertical;
};

EditorLayout LayOutEditorWindow(const EditorLayoutInput& input);

// The view offset that a scroll bar's value gives: within 0 and the bar's maximum. A bar whose maximum is
// below 0 (a canvas larger than the map) gives 0, so the map is drawn from the canvas's top left corner.
int ViewOffset(int value, int maximum);
