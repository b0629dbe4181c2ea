/*
 * Gives the overview and minimap windows their common frame: a canvas that forwards its events to
 * callbacks, a menu bar, a stored place and the drag of a picture. Sizes are reckoned for the area
 * below the menu bar, so ResizeArea adds the menu's height and AreaSize reads the area back.
 * ShowMeNow runs InitMe before RepaintCanvas, because the repaint starts from the area that the
 * stored place gave.
 */
#include "windows/overview/overviewviewerwindow.h"

#include "model/appsettings.h"
#include "model/windowcoordinatesclass.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

void ViewerCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (paint)
        paint(painter);
}

void ViewerCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && pressed)
        pressed();
}

void ViewerCanvas::mouseReleaseEvent(QMouseEvent*)
{
    // Unlike a press, a release is passed on for any mouse button.
    if (released)
        released();
}

void ViewerCanvas::contextMenuEvent(QContextMenuEvent* event)
{
    if (contextMenu)
        contextMenu(event->globalPos());
}

OverviewViewerWindow::OverviewViewerWindow(int windowNumber, const QString& name, AppSettings& settings,
    OverviewViewerServices services, QWidget* parent, const QString& areaName)
    : QMainWindow(parent)
    , settings_(settings)
    , services_(std::move(services))
    , windowNumber_(windowNumber)
{
    setObjectName(QStringLiteral("Window") + name);
    setWindowTitle(name);
    if (services_.installMenuBar)
        services_.installMenuBar(this);
    auto* area = new QWidget(this);
    if (!areaName.isEmpty())
        area->setObjectName(areaName);
    setCentralWidget(area);
    // The limits are the picture area's, as on a Mac, whose windows carry no menu bar: the window's own
    // follow from them with the menu bar added.
    area->setMinimumSize(64, 64);
    area->setMaximumSize(32000, 32000);
    if (services_.bindMenuItem)
        services_.bindMenuItem(this, QStringLiteral("MenuFileClose"), [this] { return _MenuFileClose_Action(); });
}

OverviewViewerWindow::~OverviewViewerWindow() = default;

QSize OverviewViewerWindow::AreaSize() const
{
    return centralWidget() ? centralWidget()->size() : size();
}

void OverviewViewerWindow::ResizeArea(QSize area)
{
    // Clamped before AreaRequested hears of it, so the size announced is the one then asked for:
    // with the constructor's limits, 40 x 200 becomes 64 x 200.
    if (const QWidget* central = centralWidget())
        area = area.expandedTo(central->minimumSize()).boundedTo(central->maximumSize());
    // An absent or hidden menu bar takes no room. With a menu 22 high, an area of 300 x 300 makes
    // the window 300 x 322.
    const int menu = menuWidget() && !menuWidget()->isHidden() ? menuWidget()->sizeHint().height() : 0;
    AreaRequested(area);
    resize(area.width(), area.height() + menu);
    // The main window's layout may resize the area only later. Setting it here lets callers read
    // the new AreaSize at once, as WindowMMM::RepaintCanvas does.
    if (centralWidget())
        centralWidget()->resize(area);
}

void OverviewViewerWindow::InitMe()
{
    thisWeAreResizingMoving = true;
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[windowNumber_];
    // An entry without a positive size counts as nothing stored, and the window stays as it is.
    if (entry.Width > 0 && entry.Height > 0) {
        move(entry.Left, entry.Top);
        ResizeArea(QSize(entry.Width, entry.Height));
        Placed(QRect(entry.Left, entry.Top, entry.Width, entry.Height));
    }
    thisWeAreResizingMoving = false;
}

void OverviewViewerWindow::ShowMeNow()
{
    InitMe();
    RepaintCanvas();
    setVisible(true);
    show();
    raise();
    activateWindow();
}

void OverviewViewerWindow::TransferWindowSizeToGlobalProperties()
{
    KeepPlace(settings_, windowNumber_, *this, QRect(pos(), AreaSize()));
}

void OverviewViewerWindow::closeEvent(QCloseEvent* event)
{
    TransferWindowSizeToGlobalProperties();
    QMainWindow::closeEvent(event);
}

void OverviewViewerWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // ActivationChange is sent on losing activation too, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

bool OverviewViewerWindow::_MenuFileClose_Action()
{
    close();
    return true;
}

bool OverviewViewerWindow::DragOut(QMimeData* data, bool handWhileDragging)
{
    if (data) {
        // QDrag takes over the mime data, and exec returns only when the drag has ended.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        if (handWhileDragging)
            drag->setDragCursor(QCursor(Qt::ClosedHandCursor).pixmap(), Qt::CopyAction);
        setCursor(Qt::ClosedHandCursor);
        drag->exec(Qt::CopyAction);
    }
    return true;
}
