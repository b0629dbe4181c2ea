#include "editor/canvas/canvas1.h"

#include "windows/common/cursorsandclicks.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

Qt::KeyboardModifiers ModifiersOf(const QInputEvent& event)
{
    // Shift counts when it is held now or was held when the event arose.
    return event.modifiers() | QGuiApplication::queryKeyboardModifiers();
}

} // namespace

Canvas1::Canvas1(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Canvas1"));
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas1::SetScreenImage(const QImage& image)
{
    screenImage_ = image;
    update();
}

void Canvas1::SetPointerLine(QLine line, QColor colour, int penSize)
{
    hasPointerLine_ = true;
    pointerLine_ = line;
    pointerLineColour_ = colour;
    pointerLinePen_ = std::max(1, penSize);
    update();
}

void Canvas1::ClearPointerLine()
{
    if (!hasPointerLine_)
        return;
    hasPointerLine_ = false;
    update();
}

void Canvas1::EndGesture()
{
    if (!gestureActive_)
        return;
    gestureActive_ = false;
    if (mouseUp)
        mouseUp();
}

bool Canvas1::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Tab and Shift+Tab are commands of the map, not a move of the focus.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
        break;
    }
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
        // A dialog or another window has the mouse now: the release will never come here.
        EndGesture();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Canvas1::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (paintHandler)
        paintHandler(painter, event->rect());
    else if (!screenImage_.isNull())
        painter.drawImage(QPoint(0, 0), screenImage_);
    if (hasPointerLine_) {
        // The pen hangs below and right of the path, as every line of the map view does.
        const double half = pointerLinePen_ / 2.0;
        painter.setPen(QPen(pointerLineColour_, pointerLinePen_, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(QLineF(pointerLine_).translated(half, half));
    }
}

void Canvas1::mousePressEvent(QMouseEvent* event)
{
    if (gmIsContextualClick(*event) || event->button() != Qt::LeftButton) {
        // The secondary button brings its own context menu event; Control with the primary one does not.
        if (event->button() == Qt::LeftButton && contextMenu)
            contextMenu(event->position().toPoint());
        QWidget::mousePressEvent(event);
        return;
    }
    // A release that never arrived (the mouse went elsewhere) ends the gesture before the next begins.
    EndGesture();
    gestureActive_ = true;
    const bool keep = mouseDown ? mouseDown(event->position().toPoint(), ModifiersOf(*event)) : false;
    // The press may have ended the gesture itself: a message it showed took the mouse.
    if (gestureActive_ && !keep)
        gestureActive_ = false;
}

void Canvas1::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (gestureActive_) {
        if (event->buttons() & Qt::LeftButton) {
            if (mouseDrag)
                mouseDrag(point, ModifiersOf(*event));
            return;
        }
        EndGesture();
    }
    if (mouseMove)
        mouseMove(point);
}

void Canvas1::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        EndGesture();
}

void Canvas1::enterEvent(QEnterEvent*)
{
    if (mouseEnter)
        mouseEnter();
}

void Canvas1::keyPressEvent(QKeyEvent* event)
{
    if (keyDown && keyDown(*event))
        event->accept();
    else
        event->ignore();
}

void Canvas1::contextMenuEvent(QContextMenuEvent* event)
{
    if (contextMenu)
        contextMenu(event->pos());
    event->accept();
}

void Canvas1::hideEvent(QHideEvent* event)
{
    EndGesture();
    QWidget::hideEvent(event);
}
