#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QMenu;
class QMimeData;
class QPainter;
class TerrainPatchClass;
struct AppSettings;

// Draws the marks of a tree patch over its picture: the cells that hold `selectedTerrain` filled with
// gPattern 1 and bordered solid where a neighbour differs, dotted gPattern 3 and 4 between other cells of
// different values, then the hotpoint cross (not for a library) and the outline of the shown grid. Nothing
// for no entry.
void PaintPatchMarks(QPainter& painter, const TerrainPatchClass* entry, int selectedTerrain, const AppSettings& settings);

// The rounded frame of the patch editor (#333333, black border, 16 x 16 corners): it takes dropped pictures
// (nothing else), tells when the mouse enters and leaves, and offers the contextual menu.
class PatchFrame : public QWidget {
    Q_OBJECT
public:
    explicit PatchFrame(QWidget* parent);

    std::function<void(const QMimeData* data)> dropped;
    std::function<void(bool contextual)> pressed;
    std::function<void(QMenu& menu)> constructMenu;
    std::function<void(const QString& caption)> menuChosen;
    std::function<void()> entered;
    std::function<void()> left;

    // Whether a drag may drop here: pictures only.
    static bool AcceptsDrag(const QMimeData* data);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// The patch canvas: its backdrop picture unscaled at its top-left corner, the marks above it, and the
// patch tools under the mouse (a press that the handler takes is followed by its drags).
class PatchCanvas : public PatchFrame {
    Q_OBJECT
public:
    explicit PatchCanvas(QWidget* parent);

    void SetBackdrop(const QImage& picture);
    const QImage& Backdrop() const { return backdrop_; }

    std::function<void(QPainter& painter)> paint;
    // A press: true when the tool took it, so that drags follow.
    std::function<bool(int x, int y, bool contextual)> pressedAt;
    std::function<void(int x, int y)> dragged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage backdrop_;
    bool dragging_ = false;
};
