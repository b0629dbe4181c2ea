#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

class QMimeData;

// A canvas of an inspector window that shows one picture at its own size from the top-left corner, or none.
// Its picture moves between canvases by drag and drop: dragging a canvas that shows a picture carries a copy of
// it, and a picture dropped on any canvas (of this window or another inspector) is handed to the window through
// DropObject. The canvas itself changes nothing on a drop: the window decides what a dropped picture becomes.
class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PictureCanvas(QWidget* parent = nullptr);

    // The picture shown; a null picture for none.
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);

    // What a drag of `picture` carries, and the picture a drag carries (null for none).
    static QMimeData* MimeDataFor(const QImage& picture);
    static QImage PictureOf(const QMimeData* data);

signals:
    // A press of the primary button on the canvas, before any drag.
    void MouseDown();
    // A picture dropped on the canvas.
    void DropObject(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QImage picture_;
    QPoint pressedAt_;
    bool pressed_ = false;
};
