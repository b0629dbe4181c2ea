#pragma once

#include "windows/common/geometrybeingapplied.h"
#include "windows/layers/layerssupportedwindow.h"
#include "windows/overview/overviewviewerwindow.h"

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <optional>

class QMenu;
class QMimeData;
class QPainter;
class QScrollBar;
struct AppSettings;

// The "OVM" window: the editor's overview picture pixel for pixel, scrolled by two scroll bars, the wheel
// and the arrow keys, with the map's mines and explosives drawn over it on request. Only the visible
// rectangle is drawn; the mines overlay is built at the overview's size once and kept until what it shows
// changes. A press on the picture drags the composed picture out. While the window is in front the Layers
// menu's first item reads "OVM" and the layers palette serves it. One window exists at a time (Instance());
// it is built hidden, and closing it ends it and stores its place in entry 3 of gCoordsWindows.
class WindowOVM : public OverviewViewer<WindowOVM>, public LayersSupportedWindow {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 3;
    static WindowOVM& Instance();

    WindowOVM(AppSettings& settings, OverviewViewerServices services, QWidget* parent = nullptr);
    ~WindowOVM() override;

    int thisXOffset = 0;
    int thisYOffset = 0;

    QWidget* CanvasOVM() const { return canvas_; }
    QScrollBar* ScrollBarVertical() const { return scrollBarVertical_; }
    QScrollBar* ScrollBarHorizontal() const { return scrollBarHorizontal_; }

    void RepaintCanvas() override;
    void AdjustControlsOnThisWindow(bool relayout);
    bool MouseWheelAction(int deltaX, int deltaY, Qt::KeyboardModifiers modifiers);
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers);

    // ---- layers and contextual menu
    Kind LayersKind() const override { return Kind::Overview; }
    void LayerMenuItemAction(int layer, bool state) override;
    void Event_Activate() override;
    bool MouseDownConstructCMM(QMenu& base);
    bool ContextualMenuOVMDoMenuAction(const QString& text);
    bool _LayersBGMShow_Action();
    bool _LayersMinesShow_Action();
    bool _MenuVisibilityLayers_Action();

    // ---- painting and dragging
    void CanvasOVM_Paint(QPainter& g);
    // The whole picture as the switches compose it; null without a picture.
    QImage ComposedPicture();
    // What a drag from the canvas carries: the composed picture; null without a picture.
    QMimeData* DragMimeData();
    bool CanvasOVM_MouseDown();
    void CanvasOVM_MouseUp();
    // How often the mines overlay has been built (it is kept while nothing it shows changes).
    int MinesOverlayBuilds() const { return minesBuilds_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void AreaRequested(QSize area) override { requestedArea_ = area; }
    void Placed(QRect geometry) override { applied_.Begin(geometry); }

private:
    const QImage* Picture() const;
    const QImage* MinesOverlay();
    void AddMenuHandlers();

    GeometryBeingApplied applied_;
    QWidget* canvas_ = nullptr;
    QScrollBar* scrollBarVertical_ = nullptr;
    QScrollBar* scrollBarHorizontal_ = nullptr;
    QPoint wheelRemainder_;
    std::optional<QSize> requestedArea_;
    bool layingOut_ = false;
    // The mines overlay and what it was built for.
    QImage mines_;
    std::uint64_t minesKey_ = 0;
    int minesDiameter_ = 0;
    QSize minesSize_;
    int minesBuilds_ = 0;
};
