#pragma once

#include "windows/overview/overviewviewerwindow.h"

#include <QImage>

class QMimeData;
struct AppSettings;

// The "MMM" window: the editor's minimap at its own size, one screen pixel per picture pixel, titled with
// the map's minimap size. A press drags the picture out. One window exists at a time (Instance()); it is
// built hidden, and closing it ends it and stores its place in entry 4 of gCoordsWindows.
class WindowMMM : public OverviewViewer<WindowMMM> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 4;
    static WindowMMM& Instance();

    WindowMMM(AppSettings& settings, OverviewViewerServices services, QWidget* parent = nullptr);
    ~WindowMMM() override;

    QWidget* CanvasMMM() const { return canvas_; }
    // The canvas's backdrop: a copy of the minimap at the minimap size, made by RepaintCanvas.
    const QImage& Backdrop() const { return backdrop_; }

    void RepaintCanvas() override;
    void Event_Activate() override;
    // What a drag from the canvas carries: its backdrop; null while it has none.
    QMimeData* DragMimeData() const;
    bool CanvasMMM_MouseDown();
    void CanvasMMM_MouseUp();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* canvas_ = nullptr;
    QImage backdrop_;
};
