#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QPainter;

// The map canvas of the editor window. It shows the screen image that the map painting composes; until a
// painter is installed it shows that image (or an empty grey area). Mouse events are passed on through the hooks,
// which the canvas input code sets.
class Canvas1 : public QWidget {
    Q_OBJECT
public:
    explicit Canvas1(QWidget* parent = nullptr);

    // The picture the canvas copies on every paint, drawn at the canvas's top left corner.
    void SetScreenImage(const QImage& image);
    const QImage& ScreenImage() const { return screenImage_; }

    // When set, painting is handed to this function (the map painting composes the view into the painter)
    // instead of copying the screen image. A tool that shows its strokes at once during a drag draws them
    // into that image and asks for an update, so every paint, also during the drag, shows the image.
    std::function<void(QPainter& painter, const QRect& dirty)> paintHandler;
    std::function<bool(QPoint)> mouseDown; // true: the press starts a drag
    std::function<void(QPoint)> mouseDrag;
    std::function<void(QPoint)> mouseUp;
    std::function<void(QPoint)> mouseMove;
    std::function<void()> mouseEnter;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    QImage screenImage_;
    bool dragging_ = false;
};
