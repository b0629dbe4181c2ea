/*
 * Hands painting and mouse presses to two handlers set from outside; without a handler nothing is
 * drawn, and an unhandled press goes on to the parent widget.
 */
#include "windows/navigation/canvasmmm.h"

#include <QMouseEvent>
#include <QPainter>

CanvasMMM::CanvasMMM(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CanvasMMM"));
    setFocusPolicy(Qt::NoFocus);
}

void CanvasMMM::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (paint)
        paint(painter);
}

void CanvasMMM::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (mouseDown && mouseDown(at.x(), at.y()))
        event->accept();
    else
        event->ignore();
}
