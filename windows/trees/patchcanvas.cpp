/*
 * Draws the marks of a tree patch and provides the frame and canvas widgets that show it.
 * PaintPatchMarks goes through the cells of the grid, then adds the hotpoint cross and the outline
 * on top. The widgets decide nothing about patches themselves: they turn Qt events into calls of
 * their function members, which may be empty and are tested before each call. A drag on the canvas
 * is reported only after the press handler has accepted the press.
 */
#include "windows/trees/patchcanvas.h"

#include "model/appsettings.h"
#include "model/terrainpatchclass.h"
#include "windows/common/cursorsandclicks.h"

#include <algorithm>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Depths 16 and 24 get their own formats; every other value falls back to 32 bits with alpha.
QImage::Format WorkFormat(int depth)
{
    if (depth == 16)
        return QImage::Format_RGB555;
    if (depth == 24)
        return QImage::Format_RGB888;
    return QImage::Format_ARGB32;
}

// The work picture drawn onto the canvas with its white left out.
void DrawWithoutWhite(QPainter& painter, int x, int y, const QImage& work)
{
    // The conversion gives a copy with 32-bit pixels, which the QRgb access below relies on. The
    // mask ignores alpha, so only exact white becomes transparent and near-white stays visible.
    QImage shown = work.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < shown.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(row));
        for (int column = 0; column < shown.width(); ++column)
            if ((line[column] & 0xFFFFFFu) == 0xFFFFFFu)
                line[column] = 0;
    }
    painter.drawImage(x, y, shown);
}

// Marks one cell at column i, row j. With cells of 10 x 10, column 2 and row 1 span 20 to 30
// across and 10 to 20 down. An edge is marked from both of its cells, each in its own style: a
// line for the selected terrain, a pattern for the others.
void DrawSingleTerrainElement(QPainter& painter, const TerrainPatchClass& entry, int i, int j, int w, int h,
    int selectedTerrain, const AppSettings& settings)
{
    const int x0 = i * w;
    const int y0 = j * h;
    const int x1 = x0 + w;
    const int y1 = y0 + h;
    const int v = entry.TerrainElements[std::size_t(i)][std::size_t(j)];
    painter.setPen(QPen(QColor::fromRgb(settings.gColorTerrainHighlight), 1));
    if (w <= 0 || h <= 0)
        return;
    // The work picture is exactly one cell large, so a bigger pattern is cut off at the cell's
    // size.
    QImage work(w, h, WorkFormat(settings.gInternalColorDepth));
    if (work.isNull())
        return;
    work.fill(Qt::white);
    const bool selected = v == selectedTerrain;
    // The work picture is reused, so it is cleared to white each time. Its painter ends before the
    // picture is read; the white left around the pattern then drops out.
    auto drawPattern = [&](int pattern, int x, int y) {
        work.fill(Qt::white);
        QPainter into(&work);
        into.drawImage(0, 0, settings.gPattern[std::size_t(pattern)]);
        into.end();
        DrawWithoutWhite(painter, x, y, work);
    };
    // The filling comes before the borders so that it does not cover them.
    if (selected)
        drawPattern(1, x0, y0);
    auto differs = [&](int column, int row) {
        return entry.TerrainElements[std::size_t(column)][std::size_t(row)] != v;
    };
    // The position is tested before the neighbour is read, as the first row has none above it.
    if (j > 0 && differs(i, j - 1)) {
        if (selected)
            painter.drawLine(x0, y0, x1, y0);
        else
            drawPattern(3, x0, y0);
    }
    if (j < entry.Height - 1 && differs(i, j + 1)) {
        if (selected)
            painter.drawLine(x0, y1, x1, y1);
        else
            drawPattern(3, x0, y1);
    }
    if (i > 0 && differs(i - 1, j)) {
        if (selected)
            painter.drawLine(x0, y0, x0, y1);
        else
            drawPattern(4, x0, y0);
    }
    if (i < entry.Width - 1 && differs(i + 1, j)) {
        if (selected)
            painter.drawLine(x1, y0, x1, y1);
        else
            drawPattern(4, x1, y0);
    }
}

} // namespace

void PaintPatchMarks(QPainter& painter, const TerrainPatchClass* entry, int selectedTerrain, const AppSettings& settings)
{
    if (!entry)
        return;
    const int w = entry->ElementWidth;
    const int h = entry->ElementHeight;
    // The counts are held to the size of the cell array, and a negative size draws no cells.
    const int columns = std::clamp(entry->Width, 0, TerrainPatchClass::kGridSize);
    const int rows = std::clamp(entry->Height, 0, TerrainPatchClass::kGridSize);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            DrawSingleTerrainElement(painter, *entry, i, j, w, h, selectedTerrain, settings);
    if (entry->ImageSource != TerrainPatchClass::kImageLibraryRoot) {
        // The hotpoint is kept in cells, not pixels: column 2 with a width of 10 starts at 20, and
        // the thick stroke runs from 22 to 28.
        const int x = entry->HotpointX * w;
        const int y = entry->HotpointY * h;
        QPen thick(QColor::fromRgb(settings.gColorTerrainHighlight), 2);
        thick.setCapStyle(Qt::SquareCap);
        painter.setPen(thick);
        painter.drawLine(x + 2, y + 2, x + w - 2, y + h - 2);
        painter.drawLine(x + 2, y + h - 2, x + w - 2, y + 2);
        // The thin cross goes over the thick one in a second colour.
        painter.setPen(QPen(QColor::fromRgb(settings.gColorBridgeTileHighlight), 1));
        painter.drawLine(x + 1, y + 1, x + w - 1, y + h - 1);
        painter.drawLine(x + 2, y + h - 1, x + w, y + 1);
    }
    painter.setPen(QPen(QColor::fromRgb(settings.gColorTerrainHighlight), 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one pixel more than the given size, so 4 columns of 10
    // need a width of 39 to end on pixel 39.
    if (columns * w > 0 && rows * h > 0)
        painter.drawRect(0, 0, columns * w - 1, rows * h - 1);
    painter.restore();
}

PatchFrame::PatchFrame(QWidget* parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
}

bool PatchFrame::AcceptsDrag(const QMimeData* data)
{
    return data && data->hasImage();
}

void PatchFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(0x33, 0x33, 0x33));
    // The half-pixel inset puts the antialiased border on pixel centres, which keeps it one pixel
    // wide and inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void PatchFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (AcceptsDrag(event->mimeData()))
        event->acceptProposedAction();
}

void PatchFrame::dropEvent(QDropEvent* event)
{
    if (!AcceptsDrag(event->mimeData()))
        return;
    event->acceptProposedAction();
    if (dropped)
        dropped(event->mimeData());
}

void PatchFrame::mousePressEvent(QMouseEvent* event)
{
    if (pressed)
        pressed(gmIsContextualClick(*event));
}

void PatchFrame::contextMenuEvent(QContextMenuEvent* event)
{
    if (!constructMenu)
        return;
    QMenu menu(this);
    constructMenu(menu);
    if (menu.isEmpty())
        return;
    // The menu lives only in this method, so the handler gets the caption and not the action.
    // Dismissing the menu gives a null action and no call.
    if (QAction* chosen = menu.exec(event->globalPos()); chosen && menuChosen)
        menuChosen(chosen->text());
}

void PatchFrame::enterEvent(QEnterEvent*)
{
    if (entered)
        entered();
}

void PatchFrame::leaveEvent(QEvent*)
{
    if (left)
        left();
}

PatchCanvas::PatchCanvas(QWidget* parent)
    : PatchFrame(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PatchCanvas::SetBackdrop(const QImage& picture)
{
    // Only stores the picture; no repaint is requested here.
    backdrop_ = picture;
}

void PatchCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x33, 0x33, 0x33));
    if (!backdrop_.isNull())
        painter.drawImage(0, 0, backdrop_);
    if (paint)
        paint(painter);
}

void PatchCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Without a handler, or when it declines the press, dragging stays off and later moves are not
    // reported. The frame's own pressed callback is not called for the canvas.
    dragging_ = pressedAt && pressedAt(at.x(), at.y(), gmIsContextualClick(*event));
}

void PatchCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // The left button is checked as well, so a press accepted from another button does not lead to
    // drags.
    if (!dragging_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    if (dragged)
        dragged(at.x(), at.y());
}

void PatchCanvas::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

void PatchCanvas::leaveEvent(QEvent*)
{
    // leaving the canvas leads into its frame: the hint and the cursor stay
}
