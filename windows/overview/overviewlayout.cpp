/*
 * Settles each axis by itself: either the window gives way to the picture, or it keeps its size
 * and the scroll bar gets a range. LayOutOverview and OverviewScrollDelta only compute; the caller
 * applies the results.
 */
#include "windows/overview/overviewlayout.h"

OverviewLayout LayOutOverview(QSize window, std::optional<QSize> picture)
{
    constexpr int bar = OverviewLayout::kScrollBarThickness;
    OverviewLayout layout;
    layout.window = window;
    if (!picture) {
        layout.canvas = QSize(window.width() - bar, window.height() - bar);
        return layout;
    }
    // The test is strict. In a window 300 wide, a picture of 283 narrows the window to 299, while
    // one of 284 keeps 300 and gets a canvas of 284 with maximum 0.
    if (picture->width() + bar < window.width()) {
        layout.window.setWidth(picture->width() + bar);
        layout.canvas.setWidth(picture->width());
    }
    else {
        layout.canvas.setWidth(window.width() - bar);
        layout.horizontalMaximum = picture->width() - layout.canvas.width();
        layout.horizontalPageStep = layout.canvas.width() - 20;
    }
    if (picture->height() + bar < window.height()) {
        layout.window.setHeight(picture->height() + bar);
        layout.canvas.setHeight(picture->height());
    }
    else {
        layout.canvas.setHeight(window.height() - bar);
        layout.verticalMaximum = picture->height() - layout.canvas.height();
        layout.verticalPageStep = layout.canvas.height() - 20;
    }
    return layout;
}

QSize OverviewScrollDelta(int deltaX, int deltaY, int resolution, bool control, bool shift)
{
    const int step = control ? 2 * resolution : resolution;
    if (shift)
        return { deltaY * step, deltaX * step };
    return { deltaX * step, deltaY * step };
}
