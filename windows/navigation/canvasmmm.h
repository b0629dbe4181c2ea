#pragma once

#include <QWidget>

#include <functional>

// The coordinates window's minimap canvas: it paints and takes presses through its window's handlers, and
// never the keyboard focus.
class CanvasMMM : public QWidget {
    Q_OBJECT
public:
    explicit CanvasMMM(QWidget* parent);

    std::function<void(QPainter&)> paint;
    std::function<bool(int x, int y)> mouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
