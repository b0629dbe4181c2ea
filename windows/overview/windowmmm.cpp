/*
 * Shows a private copy of the minimap, so painting and dragging work from backdrop_ and not from
 * the editor's image. RepaintCanvas is the one place that renews the copy, and it also sizes the
 * window to the map's minimap size. A change to the minimap therefore appears only after another
 * RepaintCanvas. While backdrop_ is null the canvas shows plain window colour and a press drags
 * nothing.
 */
#include "windows/overview/windowmmm.h"

#include "model/appsettings.h"
#include "windows/overview/overviewmenuenabling.h"

#include <QMimeData>
#include <QPainter>

#include <functional>

WindowMMM& WindowMMM::Instance()
{
    return Built([] { return new WindowMMM(NewSettings(), Services()); });
}

WindowMMM::WindowMMM(AppSettings& settings, OverviewViewerServices services, QWidget* parent)
    : FloatingWindow(kWindowNumber, QStringLiteral("MMM"), settings, std::move(services), parent)
{
    auto* canvas = new ViewerCanvas(centralWidget());
    canvas->setObjectName(QStringLiteral("CanvasMMM"));
    canvas->setGeometry(1, 1, 100, 100);
    canvas->setFocusPolicy(Qt::NoFocus);
    canvas->paint = [this, canvas](QPainter& painter) {
        // The canvas can be larger than the backdrop, so the ground is filled before the picture
        // goes on top.
        painter.fillRect(canvas->rect(), canvas->palette().window());
        if (!backdrop_.isNull())
            painter.drawImage(0, 0, backdrop_);
    };
    canvas->pressed = [this] { CanvasMMM_MouseDown(); };
    canvas->released = [this] { CanvasMMM_MouseUp(); };
    canvas_ = canvas;
    ResizeArea(QSize(141, 130));

    if (services_.setEnableRules) {
        // The rules ask the services on each call, so a map opened or closed later is taken into
        // account without installing them again.
        services_.setEnableRules(this, [this](const OverviewViewerServices::ItemSetter& set) {
            const bool map = services_.hasMap && services_.hasMap();
            // A service left empty, a null pointer and a null image all count as no picture.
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
    // Runs after InitMe: with a map open, the minimap size replaces the stored size and only the
    // stored position remains. Without a map the stored size stays.
    RepaintCanvas();
}

WindowMMM::~WindowMMM() = default;

void WindowMMM::RepaintCanvas()
{
    // Without a map the window shows no picture: the last map's title and minimap do not stay.
    if (!(services_.hasMap && services_.hasMap())) {
        setWindowTitle(QStringLiteral("MMM"));
        backdrop_ = QImage();
        canvas_->update();
        return;
    }
    const QSize size = services_.minimapSize ? services_.minimapSize() : QSize();
    setWindowTitle(QStringLiteral("MMM (%1x%2 pixels)").arg(size.width()).arg(size.height()));
    ResizeArea(size);
    // The canvas takes the area's size, not the picture's, because ResizeArea keeps to the area's
    // limits: a minimap of 40 x 40 sits at the top left of a 64 x 64 canvas.
    canvas_->setGeometry(0, 0, AreaSize().width(), AreaSize().height());
    backdrop_ = QImage();
    if (size.width() >= 1 && size.height() >= 1) {
        backdrop_ = QImage(size, QImage::Format_RGB32);
        // QImage is null when its memory cannot be allocated; the window then has no backdrop.
        if (!backdrop_.isNull()) {
            // White remains wherever the minimap is missing or smaller than the minimap size.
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
    OverviewViewerWindow::resizeEvent(event);
    canvas_->resize(AreaSize());
}

void WindowMMM::Event_Activate()
{
    if (services_.setPlainEditCaptions)
        services_.setPlainEditCaptions();
}

QMimeData* WindowMMM::DragMimeData() const
{
    if (backdrop_.isNull())
        return nullptr;
    auto* data = new QMimeData;
    // The mime data holds its own reference to the image, so a later RepaintCanvas does not alter
    // what is being dragged.
    data->setImageData(backdrop_);
    return data;
}

bool WindowMMM::CanvasMMM_MouseDown()
{
    return DragOut(DragMimeData(), false);
}

void WindowMMM::CanvasMMM_MouseUp()
{
    unsetCursor();
}
