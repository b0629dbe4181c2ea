#pragma once

#include "windows/common/floatingwindow.h"

#include <QImage>
#include <QWidget>

#include <optional>

class CanvasMMM;
class EditorHost;
class QLabel;
class QPainter;
struct AppSettings;

// The "Coordinates" window: five one-line read-outs of what lies under the mouse on the editor's map (the
// editor writes them) and the minimap canvas CanvasMMM, which shows the window's own copy of the minimap with
// the outline of the part of the map that the editor shows; a press on it scrolls the editor there. It reaches
// the editor only through its EditorHost. One window exists at a time (Instance()); it is built hidden, and
// closing it ends it.
class WindowNavigation : public FloatingWindow<WindowNavigation, QWidget, EditorHost> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 2; // its entry in gCoordsWindows

    // The window of the running program, built (hidden) on first use and again after it was closed.
    // The application names its settings and the editor's host once, before the first Instance().
    static WindowNavigation& Instance();

    // A window of its own, for tests and for Instance(): built, its menu item bound and opened, hidden.
    WindowNavigation(AppSettings& settings, EditorHost& host, QWidget* parent = nullptr);
    ~WindowNavigation() override;

    // The window's own copy of the minimap, absent until the first hand-over.
    std::optional<QImage> MonitoringMap;

    // ---- controls, by the names the editor finds them by: it writes the read-outs' texts and shows or hides
    // the cut-out line.
    QLabel* StaticTextPixelPos() const { return staticTextPixelPos_; }
    QLabel* StaticTextCutOut() const { return staticTextCutOut_; }
    QLabel* StaticTextDeploy() const { return staticTextDeploy_; }
    QLabel* StaticTextETile() const { return staticTextETile_; }
    QLabel* StaticTextTerrain() const { return staticTextTerrain_; }
    CanvasMMM* Canvas() const { return canvasMMM_; }

    // Takes over a copy of the minimap at the program's colour depth; without a picture, a white picture of the
    // canvas's size. The canvas repaints.
    void SetMonitoringMap(const QImage* picture);
    // Gives the canvas the minimap's size and fits the window around it: the canvas's width and 6 more (at
    // least 250) wide, down to 3 pixels below the canvas.
    void FitToMinimap(QSize minimap);

    // ---- placement
    void InitMe();
    void ShowMeNow();
    void TransferWindowSizeToGlobalProperties();
    void LetWindowLayersFollowMyTitleBar();

    // ---- events and handlers
    void Event_Open();
    void Event_Close();
    void Event_Moved();
    void Event_Resized();
    void CanvasMMM_Paint(QPainter& g);
    bool CanvasMMM_MouseDown(int x, int y);
    bool _MenuFileClose_Action();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void AddMenuHandlers();
    QLabel* CreateLabel(const char* name, const QString& text, int top);
    void ComposeMinimap(QPainter& painter);

    AppSettings& settings_;
    EditorHost& host_;
    QLabel* staticTextPixelPos_ = nullptr;
    QLabel* staticTextCutOut_ = nullptr;
    QLabel* staticTextDeploy_ = nullptr;
    QLabel* staticTextETile_ = nullptr;
    QLabel* staticTextTerrain_ = nullptr;
    CanvasMMM* canvasMMM_ = nullptr;
};
