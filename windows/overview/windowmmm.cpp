#include "windows/overview/windowmmm.h"

#include "model/appsettings.h"
#include "model/windowcoordinatesclass.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/overview/overviewmenuenabling.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <functional>

namespace {

AppSettings* gApplicationSettings = nullptr;
OverviewViewerServices gServices;
QPointer<WindowMMM> gInstance;

class BackdropCanvas : public QWidget {
public:
    using QWidget::QWidget;
    const QImage* backdrop = nullptr;
    std::function<void()> pressed;
    std::function<void()> released;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        if (backdrop && !backdrop->isNull())
            painter.drawImage(0, 0, *backdrop);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && pressed)
            pressed();
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (released)
            released();
    }
};

} // namespace

void WindowMMM::SetApplicationSettings(AppSettings* settings)
{
    gApplicationSettings = settings;
}

void WindowMMM::SetServices(OverviewViewerServices services)
{
    gServices = std::move(services);
}

bool WindowMMM::Exists()
{
    return !gInstance.isNull();
}

WindowMMM& WindowMMM::Instance()
{
    if (!gInstance) {
        gInstance = new WindowMMM(SettingsOrDefaults(gApplicationSettings), gServices);
        gInstance->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *gInstance;
}

WindowMMM::WindowMMM(AppSettings& settings, OverviewViewerServices services, QWidget* parent)
    : QMainWindow(parent)
    , settings_(settings)
    , services_(std::move(services))
{
    setObjectName(QStringLiteral("WindowMMM"));
    setWindowTitle(QStringLiteral("MMM"));
    if (services_.installMenuBar)
        services_.installMenuBar(this);
    auto* area = new QWidget(this);
    setCentralWidget(area);
    auto* canvas = new BackdropCanvas(area);
    canvas->setObjectName(QStringLiteral("CanvasMMM"));
    canvas->setGeometry(1, 1, 100, 100);
    canvas->setFocusPolicy(Qt::NoFocus);
    canvas->backdrop = &backdrop_;
    canvas->pressed = [this] { CanvasMMM_MouseDown(); };
    canvas->released = [this] { CanvasMMM_MouseUp(); };
    canvas_ = canvas;
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    ResizeArea(QSize(141, 130));

    if (services_.bindMenuItem)
        services_.bindMenuItem(this, QStringLiteral("MenuFileClose"), [this] { return _MenuFileClose_Action(); });
    if (services_.setEnableRules) {
        services_.setEnableRules(this, [this](const OverviewViewerServices::ItemSetter& set) {
            const bool map = services_.hasMap && services_.hasMap();
            auto present = [](const std::function<const QImage*()>& picture) {
                const QImage* image = picture ? picture() : nullptr;
                return image && !image->isNull();
            };
            const OverviewMenuConditions conditions { map, map && services_.hasBackground && services_.hasBackground(),
                map && present(services_.overview), map && present(services_.minimap),
                map && services_.hasGirders && services_.hasGirders() };
            for (const OverviewMenuItemState& item : MinimapWindowMenuStates(conditions))
                set(item.name, item.index, item.enabled, item.checked);
        });
    }
    // Event_Open
    InitMe();
    RepaintCanvas();
}

WindowMMM::~WindowMMM() = default;

QSize WindowMMM::AreaSize() const
{
    return centralWidget() ? centralWidget()->size() : size();
}

void WindowMMM::ResizeArea(QSize area)
{
    const int menu = menuWidget() && !menuWidget()->isHidden() ? menuWidget()->sizeHint().height() : 0;
    resize(area.width(), area.height() + menu);
    if (centralWidget())
        centralWidget()->resize(area);
}

void WindowMMM::InitMe()
{
    thisWeAreResizingMoving = true;
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    if (entry.Width > 0 && entry.Height > 0) {
        move(entry.Left, entry.Top);
        ResizeArea(QSize(entry.Width, entry.Height));
    }
    thisWeAreResizingMoving = false;
}

void WindowMMM::ShowMeNow()
{
    InitMe();
    RepaintCanvas();
    setVisible(true);
    show();
    raise();
    activateWindow();
}

void WindowMMM::TransferWindowSizeToGlobalProperties()
{
    if (settings_.gWeAreLoadingOnStart || thisWeAreResizingMoving)
        return;
    WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    entry.Top = y();
    entry.Left = x();
    entry.Width = AreaSize().width();
    entry.Height = AreaSize().height();
}

void WindowMMM::RepaintCanvas()
{
    if (!(services_.hasMap && services_.hasMap()))
        return;
    const QSize size = services_.minimapSize ? services_.minimapSize() : QSize();
    setWindowTitle(QStringLiteral("MMM (%1x%2 pixels)").arg(size.width()).arg(size.height()));
    ResizeArea(size);
    canvas_->setGeometry(0, 0, AreaSize().width(), AreaSize().height());
    backdrop_ = QImage();
    if (size.width() >= 1 && size.height() >= 1) {
        backdrop_ = QImage(size, QImage::Format_RGB32);
        if (!backdrop_.isNull()) {
            backdrop_.fill(Qt::white);
            const QImage* minimap = services_.minimap ? services_.minimap() : nullptr;
            if (minimap && !minimap->isNull()) {
                // Drawn unscaled from the top left; what lies beyond the minimap size is cut off.
                QPainter painter(&backdrop_);
                painter.drawImage(0, 0, *minimap);
            }
        }
    }
    canvas_->update();
}

void WindowMMM::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    canvas_->resize(AreaSize());
}

void WindowMMM::closeEvent(QCloseEvent* event)
{
    TransferWindowSizeToGlobalProperties();
    QMainWindow::closeEvent(event);
}

void WindowMMM::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void WindowMMM::Event_Activate()
{
    if (services_.setPlainEditCaptions)
        services_.setPlainEditCaptions();
}

bool WindowMMM::_MenuFileClose_Action()
{
    close();
    return true;
}

QMimeData* WindowMMM::DragMimeData() const
{
    if (backdrop_.isNull())
        return nullptr;
    auto* data = new QMimeData;
    data->setImageData(backdrop_);
    return data;
}

bool WindowMMM::CanvasMMM_MouseDown()
{
    if (QMimeData* data = DragMimeData()) {
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        setCursor(Qt::ClosedHandCursor);
        drag->exec(Qt::CopyAction);
    }
    return true;
}

void WindowMMM::CanvasMMM_MouseUp()
{
    unsetCursor();
}
