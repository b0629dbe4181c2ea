#include "editor/canvas/canvas1.h"

#include <QMouseEvent>
#include <QPainter>

Canvas1::Canvas1(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Canvas1"));
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas1::SetScreenImage(const QImage& image)
{
    screenImage_ = image;
    update();
}

void Canvas1::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (paintHandler) {
        paintHandler(painter, event->rect());
        return;
    }
    if (!screenImage_.isNull())
        painter.drawImage(QPoint(0, 0), screenImage_);
}

void Canvas1::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = mouseDown ? mouseDown(event->position().toPoint()) : false;
}

void Canvas1::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        if (mouseDrag)
            mouseDrag(QPoint(std::clamp(point.x(), 0, width() - 1), std::clamp(point.y(), 0, height() - 1)));
    }
    else if (mouseMove) {
        mouseMove(point);
    }
}

void Canvas1::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
        if (mouseUp)
            mouseUp(event->position().toPoint());
    }
}

void Canvas1::enterEvent(QEnterEvent*)
{
    if (mouseEnter)
        mouseEnter();
}
