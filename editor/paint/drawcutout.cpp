/*
 * Draws the cut-out selection of modes 527 and 528 over the map view, either as a striped
 * rectangle or as a polygon. A closed polygon is turned into a striped picture once and kept in
 * the editor state by PrepareCutOutPolygonPicture, which has to run before the paint because the
 * drawing itself takes the state as const. An open polygon, or a closed one while Shift is held,
 * is shown as an outline instead.
 */
#include "editor/paint/drawcutout.h"

#include "editor/windoweditorstate.h"
#include "model/appsettings.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <array>

namespace {

int PolygonCount(const WindowEditorState& state)
{
    // The count is held to the length of the X array. The Y array is read with the same count, so
    // it must be at least as long.
    return std::clamp(state.thisCutOutPolygonCount, 0, int(state.thisCutOutPolygonX.size()));
}

// Draws the polygon's outline: a cross at each vertex and the lines between them, the closing one too
// once the polygon is closed.
void DrawCutOutOutline(DrawingSurface* g, const WindowEditorState& state, const AppSettings& settings,
    DrawingSurface::Coord xOffset, DrawingSurface::Coord yOffset)
{
    using Coord = DrawingSurface::Coord;
    const int count = PolygonCount(state);
    const int cross = settings.gPenSizeCutOutAsterix;
    // For a pen of 3, half is 1 and arm is 6: the horizontal stroke runs from x - 6 to x + 6 - 3 +
    // 1 = x + 4, one pixel above the vertex's row.
    const Coord half = cross / 2;
    const Coord arm = 2 * Coord(cross);
    auto x = [&](int i) { return Coord(state.thisCutOutPolygonX[std::size_t(i)]) - xOffset; };
    auto y = [&](int i) { return Coord(state.thisCutOutPolygonY[std::size_t(i)]) - yOffset; };
    for (int i = 0; i < count; ++i) {
        // Set for each vertex, as the connecting line below changes the pen.
        g->PenWidth = g->PenHeight = cross;
        const Coord w = g->PenWidth, t = g->PenHeight;
        g->DrawLine(x(i) - arm, y(i) - half, x(i) + arm - w + (w % 2), y(i) - half);
        g->DrawLine(x(i) - half, y(i) - arm, x(i) - half, y(i) + arm - t + (t % 2));
        if (i > 0) {
            g->PenWidth = g->PenHeight = settings.gPenSizeCutOutDoneLine;
            g->DrawLine(x(i - 1) - half, y(i - 1) - half, x(i) - half, y(i) - half);
        }
    }
    // Reached only while Shift is held, since a closed polygon is otherwise drawn as a picture.
    if (state.thisCutOutPolygonDone && count > 1) {
        g->PenWidth = g->PenHeight = settings.gPenSizeCutOutDoneLine;
        g->DrawLine(x(0) - half, y(0) - half, x(count - 1) - half, y(count - 1) - half);
    }
}

} // namespace

void FillPatternNormal(DrawingSurface* g, DrawingSurface::Coord x, DrawingSurface::Coord y,
    DrawingSurface::Coord width, DrawingSurface::Coord height)
{
    using Coord = DrawingSurface::Coord;
    if (!g || width <= 0 || height <= 0)
        return;
    // Clipped here because the rows are written directly.
    const Coord top = std::max<Coord>(y, 0), bottom = std::min<Coord>(y + height, g->Height());
    const Coord right = std::min<Coord>(x + width, g->Width());
    // The first column of the pattern on the picture: x itself, or the next one of its parity.
    Coord first = std::max<Coord>(x, 0);
    // With x = -3 the pattern's columns are -3, -1, 1, so the first visible one is 1 and not 0.
    // Without this step the stripes would shift against the rectangle as the view scrolls.
    first += (first - x) & 1;
    const std::uint32_t colour = 0xFF000000u | g->ForeColor;
    for (Coord row = top; row < bottom; ++row) {
        std::uint32_t* out = g->Row(int(row));
        for (Coord column = first; column < right; column += 2)
            out[column] = colour;
    }
}

QImage CutOutPolygonPicture(const WindowEditorState& state, QRgb colour, int colorDepth)
{
    const int count = PolygonCount(state);
    if (count < 3)
        return {};
    const auto xs = std::span(state.thisCutOutPolygonX).first(std::size_t(count));
    const auto ys = std::span(state.thisCutOutPolygonY).first(std::size_t(count));
    const int x0 = *std::min_element(xs.begin(), xs.end()), x1 = *std::max_element(xs.begin(), xs.end());
    const int y0 = *std::min_element(ys.begin(), ys.end()), y1 = *std::max_element(ys.begin(), ys.end());
    // Both outermost vertices belong to the box, hence the 1: from 10 to 14 is 5 pixels. The
    // 64-bit difference keeps far-apart vertices from overflowing.
    const qint64 width = qint64(x1) - x0 + 1, height = qint64(y1) - y0 + 1;
    if (width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max())
        return {};
    QImage picture(int(width), int(height), InternalImageFormat(colorDepth));
    if (picture.isNull())
        return {};
    picture.fill(Qt::white);
    // A fill that would be the see-through white is drawn a little darker.
    if (qRed(colour) > 240 && qGreen(colour) > 240 && qBlue(colour) > 240)
        colour = qRgb(240, 240, 240);
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(xs[std::size_t(i)] - x0, ys[std::size_t(i)] - y0);
    {
        // The inner scope ends the painter before the pixels are changed directly.
        QPainter painter(&picture);
        painter.setPen(QColor::fromRgb(colour));
        painter.setBrush(QColor::fromRgb(colour));
        painter.drawPolygon(polygon);
    }
    // Every second pixel of each row white again, anchored at column 0.
    const QRgb white = qRgb(255, 255, 255);
    // Columns 0, 2, 4 turn white and 1, 3, 5 keep the fill, the reverse of FillPatternNormal,
    // which colours the anchor column.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); x += 2)
            picture.setPixel(x, y, white);
    return picture;
}

void PrepareCutOutPolygonPicture(WindowEditorState& state, const AppSettings& settings, bool shiftDown)
{
    // The same conditions under which CanvasDrawRoofCutOut looks for the kept picture.
    if (state.thisMode != 528 || !state.thisCutOutPolygonDone || shiftDown)
        return;
    // The bounds are renewed on each call, the picture only when none is kept, so a change to the
    // polygon has to clear the picture.
    state.PrepareCutOutPolygonBounds();
    if (state.thisCutOutPolygonPict.isNull())
        state.thisCutOutPolygonPict = CutOutPolygonPicture(state, settings.gColorCutOut, settings.gInternalColorDepth);
}

void CanvasDrawRoofCutOut(DrawingSurface* g, const WindowEditorState& state, const AppSettings& settings,
    DrawingSurface::Coord xOffset, DrawingSurface::Coord yOffset, bool shiftDown)
{
    using Coord = DrawingSurface::Coord;
    if (!g)
        return;
    if (state.thisMode == 527) {
        // An empty, reversed or negative selection draws nothing.
        if (0 <= state.thisCutOutX0 && state.thisCutOutX0 < state.thisCutOutX1 && 0 <= state.thisCutOutY0
            && state.thisCutOutY0 < state.thisCutOutY1) {
            g->ForeColor = settings.gColorCutOut;
            // X1 and Y1 are exclusive: from X0 = 20 to X1 = 25 the width is 5, which marks columns
            // 0, 2 and 4 of the rectangle.
            FillPatternNormal(g, Coord(state.thisCutOutLeft) - xOffset, Coord(state.thisCutOutTop) - yOffset,
                Coord(state.thisCutOutX1) - state.thisCutOutX0, Coord(state.thisCutOutY1) - state.thisCutOutY0);
        }
        return;
    }
    if (state.thisMode != 528)
        return;
    g->ForeColor = settings.gColorCutOut;
    if (state.thisCutOutPolygonDone && !shiftDown) {
        // The picture kept since the polygon last changed; a paint without one (a view drawn apart from the
        // editor) draws one of its own at the vertices' bounds.
        if (!state.thisCutOutPolygonPict.isNull()) {
            g->DrawPicture(state.thisCutOutPolygonPict, Coord(state.thisCutOutLeft) - xOffset,
                Coord(state.thisCutOutTop) - yOffset, true);
            return;
        }
        const QImage picture = CutOutPolygonPicture(state, settings.gColorCutOut, settings.gInternalColorDepth);
        if (picture.isNull())
            return;
        // A picture exists only for 3 or more vertices, so the minimum below is taken over a range
        // that is not empty.
        const int count = PolygonCount(state);
        const auto xs = std::span(state.thisCutOutPolygonX).first(std::size_t(count));
        const auto ys = std::span(state.thisCutOutPolygonY).first(std::size_t(count));
        g->DrawPicture(picture, Coord(*std::min_element(xs.begin(), xs.end())) - xOffset,
            Coord(*std::min_element(ys.begin(), ys.end())) - yOffset, true);
        return;
    }
    // Without vertices there is no outline to draw.
    if (PolygonCount(state) > 0)
        DrawCutOutOutline(g, state, settings, xOffset, yOffset);
}
