#include "editor/editorlayout.h"

#include <algorithm>

namespace {

// A page moves by the whole mega-tiles that fit in the canvas; a canvas no larger than one mega-tile pages by
// its own size less a margin, so that something of the last view stays in sight.
int PageStep(int canvas, int megaTile)
{
    if (megaTile >= canvas)
        return std::max(0, canvas - 20);
    return megaTile > 0 ? canvas / megaTile * megaTile : 0;
}

} // namespace

EditorLayout LayOutEditorWindow(const EditorLayoutInput& input)
{
    EditorLayout layout;
    const int bar = input.verticalBarWidth;
    const int strip = input.stripHeight;
    QSize window = input.window;
    if (input.map) {
        // Where the map with its bar is smaller than the window, the window shrinks to it, as far as the
        // window's least size allows.
        if (input.map->width() + bar < window.width())
            window.setWidth(std::max(input.map->width() + bar, input.minimumWindow.width()));
        if (input.map->height() + strip < window.height())
            window.setHeight(std::max(input.map->height() + strip, input.minimumWindow.height()));
    }
    layout.window = window;

    const int canvasWidth = std::max(0, window.width() - bar);
    const int canvasHeight = std::max(0, window.height() - strip);
    layout.canvas = QRect(0, 0, canvasWidth, canvasHeight);
    layout.verticalBar = QRect(canvasWidth, 0, bar, canvasHeight);
    layout.stripTop = canvasHeight;
    layout.horizontalBar
        = QRect(input.horizontalBarLeft, canvasHeight, std::max(0, canvasWidth - input.horizontalBarLeft), strip);

    if (input.map) {
        layout.horizontal = ScrollBarRange { std::max(0, input.map->width() - canvasWidth),
            PageStep(canvasWidth, input.megaTile.width()) };
        layout.vertical = ScrollBarRange { std::max(0, input.map->height() - canvasHeight),
            PageStep(canvasHeight, input.megaTile.height()) };
    }
    return layout;
}

int ViewOffset(int value, int maximum)
{
    if (value < 0 || maximum < 0)
        return 0;
    return std::min(value, maximum);
}
