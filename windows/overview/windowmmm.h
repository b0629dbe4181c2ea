#pragma once

#include "windows/overview/overviewviewerservices.h"

#include <QImage>
#include <QMainWindow>

class QMimeData;
struct AppSettings;

// The "MMM" window: the editor's minimap at its own size, one screen pixel per picture pixel, titled with
// the map's minimap size. A press drags the picture out. One window exists at a time (Instance()); it is
// built hidden, and closing it ends it and stores its place in entry 4 of gCoordsWindows.
class WindowMMM : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 4;

    static WindowMMM& Instance();
    static bool Exists();
    static void SetApplicationSettings(AppSettings* settings);
    static void SetServices(OverviewViewerServices services);

    WindowMMM(AppSettings& settings, OverviewViewerServices services, QWidget* parent = nullptr);
    ~WindowMMM() override;

    bool thisWeAreResizingMoving = false;

    QWidget* CanvasMMM() const { return canvas_; }
    // The canvas's backdrop: a copy of the minimap at the minimap size, made by RepaintCanvas.
    const QImage& Backdrop() const { return backdrop_; }
    QSize AreaSize() const;

    void ShowMeNow();
    void InitMe();
    void RepaintCanvas();
    void TransferWindowSizeToGlobalProperties();
    void Event_Activate();
    bool _MenuFileClose_Action();
    // What a drag from the canvas carries: its backdrop; null while it has none.
    QMimeData* DragMimeData() const;
    bool CanvasMMM_MouseDown();
    void CanvasMMM_MouseUp();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ResizeArea(QSize area);

    AppSettings& settings_;
    OverviewViewerServices services_;
    QWidget* canvas_ = nullptr;
    QImage backdrop_;
};
