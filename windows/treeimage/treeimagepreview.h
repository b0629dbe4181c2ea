#pragma once

#include <QFrame>
#include <QWidget>

#include <functional>

class QMimeData;
class QMenu;

// The rounded frame around the preview of the "Tree image overlay" window: dark, it takes dropped
// pictures and offers the contextual menu, and consumes no mouse press.
class TreeImageFrame : public QWidget {
    Q_OBJECT
public:
    explicit TreeImageFrame(QWidget* parent);

    std::function<bool(const QMimeData* data)> dropped;
    std::function<bool(QMenu& menu, int x, int y)> constructMenu;
    std::function<bool(const QString& text)> menuChosen;

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// The 200 x 200 preview of the overlay picture, unscaled at its top-left corner: it takes dropped pictures,
// sets the hot point or starts a drag on a press, and offers the contextual menu.
class TreeImagePreview : public TreeImageFrame {
    Q_OBJECT
public:
    explicit TreeImagePreview(QWidget* parent);

    std::function<const QImage&()> picture; // the overlay picture; a null picture draws nothing
    std::function<bool(int x, int y, bool contextual)> pressed;
    std::function<void(int x, int y)> dragged;
    std::function<void()> entered;
    std::function<void()> left;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
