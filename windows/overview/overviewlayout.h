#pragma once

#include <QSize>

#include <optional>

// The overview window's layout for a window (its area below the menu bar) and the picture it shows: the
// window shrinks to the picture plus a scroll bar where it is larger, the canvas is never larger than the
// picture, a scroll bar's range is the hidden part of the picture and its page step the visible extent
// less 20. Without a picture the canvas takes the whole window less the scroll bars, both ranges empty.
struct OverviewLayout {
    static constexpr int kScrollBarThickness = 16;

    QSize window;
    QSize canvas;
    int horizontalMaximum = 0;
    int verticalMaximum = 0;
    std::optional<int> horizontalPageStep; // unchanged where not given
    std::optional<int> verticalPageStep;
};

OverviewLayout LayOutOverview(QSize window, std::optional<QSize> picture);

// One wheel or arrow step: the scroll bar values' change for deltaX, deltaY steps of `resolution` pixels,
// doubled with Control; Shift swaps the axes.
QSize OverviewScrollDelta(int deltaX, int deltaY, int resolution, bool control, bool shift);
