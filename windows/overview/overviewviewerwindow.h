#pragma once

#include "windows/common/floatingwindow.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/overview/overviewviewerservices.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QMimeData;
struct AppSettings;

// A canvas whose painting, presses and contextual menu the viewer window handles; each may be left empty.
class ViewerCanvas : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> paint;
    std::function<void()> pressed;
    std::function<void()> released;
    std::function<void(QPoint)> contextMenu;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// What the overview and minimap windows share: the menu bar and an area below it that the window is sized
// by, its place kept in its entry of gCoordsWindows, the menu bar's Close item and a drag of the picture out.
class OverviewViewerWindow : public QMainWindow, public FloatingWindowPlace {
    Q_OBJECT
public:
    ~OverviewViewerWindow() override;

    // The window's own area below the menu bar.
    QSize AreaSize() const;

    void ShowMeNow();
    void InitMe();
    // Takes the title, the layout and the picture anew from the open map; without a map (or, for the
    // overview, without its picture) the window shows none.
    virtual void RepaintCanvas() = 0;
    void TransferWindowSizeToGlobalProperties();
    virtual void Event_Activate() = 0;
    bool _MenuFileClose_Action();

protected:
    // Names and titles the window, installs the menu bar and its Close item and makes the area (named
    // `areaName` where one is given) that the derived window puts its canvas on.
    OverviewViewerWindow(int windowNumber, const QString& name, AppSettings& settings, OverviewViewerServices services,
        QWidget* parent, const QString& areaName = {});

    void ResizeArea(QSize area);
    // Told of the size ResizeArea asks for, before the window is resized.
    virtual void AreaRequested(QSize) { }
    // Told of the place InitMe gives the window from its stored entry.
    virtual void Placed(QRect) { }
    // Drags `data` out from the window with the closed hand, nothing while it is null; with `handWhileDragging`
    // the drag shows the closed hand as its cursor too. The press is always taken.
    bool DragOut(QMimeData* data, bool handWhileDragging);

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

    AppSettings& settings_;
    OverviewViewerServices services_;

private:
    int windowNumber_;
};

// The one window of a kind (Instance()), built hidden from the settings and services named at start-up;
// closing it ends it.
template <class Window>
using OverviewViewer = FloatingWindow<Window, OverviewViewerWindow, void, OverviewViewerServices>;
