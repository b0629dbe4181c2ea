#pragma once

#include <QColor>
#include <QImage>
#include <QLine>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QPainter;

// The map canvas of the editor window. It shows the screen image that the map painting composes (tools
// draw their strokes into that image and ask for an update); until a painter is installed it shows that
// image (or an empty grey area). Its events are passed on through the hooks, which the canvas input sets:
// one gesture is a press, drag steps while the button is held, and one end, which is the release or the
// moment the canvas loses the mouse (a modal dialog, another window taking it).
class Canvas1 : public QWidget {
    Q_OBJECT
public:
    explicit Canvas1(QWidget* parent = nullptr);

    // The picture the canvas copies on every paint, drawn at the canvas's top left corner.
    void SetScreenImage(const QImage& image);
    const QImage& ScreenImage() const { return screenImage_; }

    // A line shown over the picture until it is cleared or replaced (the edge a polygon cut-out is about to
    // get); it never enters the screen image.
    void SetPointerLine(QLine line, QColor colour, int penSize);
    void ClearPointerLine();
    bool HasPointerLine() const { return hasPointerLine_; }

    // Ends a gesture in progress as its release would.
    void EndGesture();
    bool GestureActive() const { return gestureActive_; }

    // When set, painting is handed to this function (the map painting composes the view into the painter)
    // instead of copying the screen image.
    std::function<void(QPainter& painter, const QRect& dirty)> paintHandler;
    // The press of a gesture; true: drag steps and an end follow.
    std::function<bool(QPoint, Qt::KeyboardModifiers)> mouseDown;
    // A drag step, the point as the pointer has it (it may lie outside the canvas).
    std::function<void(QPoint, Qt::KeyboardModifiers)> mouseDrag;
    std::function<void()> mouseUp;
    std::function<void(QPoint)> mouseMove;
    std::function<void()> mouseEnter;
    // A key typed while the canvas has the focus, Tab and Shift+Tab included; true when handled.
    std::function<bool(QKeyEvent&)> keyDown;
    // A contextual click (the secondary button, or Control with the primary one on a Mac keyboard).
    std::function<void(QPoint)> contextMenu;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QImage screenImage_;
    bool gestureActive_ = false;
    bool hasPointerLine_ = false;
    QLine pointerLine_;
    QColor pointerLineColour_;
    int pointerLinePen_ = 1;
};
