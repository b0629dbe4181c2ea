/*
 * Draws the frame and the overlay picture and hands drops, menus and mouse events to functions the
 * owner sets, whose answers decide whether a press or drop is accepted. An empty function makes
 * its event do nothing here. The preview inherits drops and menus from the frame and replaces its
 * painting.
 */
#include "windows/treeimage/treeimagepreview.h"

#include "windows/common/cursorsandclicks.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

TreeImageFrame::TreeImageFrame(QWidget* parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
}

void TreeImageFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(0x33, 0x33, 0x33));
    // The half-pixel inset centres the one-pixel pen on the outermost pixels, so the outline is
    // neither clipped nor blurred.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void TreeImageFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends no drop to a widget that has not accepted the drag, so drags without an image end
    // here.
    if (event->mimeData()->hasImage())
        event->acceptProposedAction();
}

void TreeImageFrame::dropEvent(QDropEvent* event)
{
    if (dropped && dropped(event->mimeData()))
        event->acceptProposedAction();
}

void TreeImageFrame::contextMenuEvent(QContextMenuEvent* event)
{
    if (!constructMenu)
        return;
    QMenu menu(this);
    if (!constructMenu(menu, event->pos().x(), event->pos().y()))
        return;
    if (QAction* chosen = menu.exec(event->globalPos()); chosen && menuChosen)
        menuChosen(chosen->text());
}

TreeImagePreview::TreeImagePreview(QWidget* parent)
    : TreeImageFrame(parent)
{
    setMouseTracking(false);
    // The background fill erases what the picture does not cover, as paintEvent draws nothing
    // else.
    setAutoFillBackground(true);
}

void TreeImagePreview::paintEvent(QPaintEvent*)
{
    // The picture opaque at its own size: white shows as white on the erased preview.
    if (!picture)
        return;
    const QImage& overlay = picture();
    if (overlay.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, overlay.convertToFormat(QImage::Format_RGB32));
}

void TreeImagePreview::mousePressEvent(QMouseEvent* event)
{
    const bool contextual = gmIsContextualClick(*event);
    const QPoint at = event->position().toPoint();
    if (pressed && pressed(at.x(), at.y(), contextual))
        event->accept();
    else
        event->ignore();
}

void TreeImagePreview::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && dragged) {
        const QPoint at = event->position().toPoint();
        dragged(at.x(), at.y());
    }
}

void TreeImagePreview::enterEvent(QEnterEvent*)
{
    if (entered)
        entered();
}

void TreeImagePreview::leaveEvent(QEvent*)
{
    if (left)
        left();
}
