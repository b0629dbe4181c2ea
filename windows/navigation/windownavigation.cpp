/*
 * Shows read-outs and a minimap through which the editor can be scrolled. A picture handed over is
 * copied into MonitoringMap, and the next repaint draws that copy with the host's outline on top.
 * A press runs the other way, from canvas pixels through ScrollValueFor to the host's scroll bars.
 * The constructor builds the controls before it applies the stored place, and later moves, resizes
 * and the closing write the place back to the settings.
 */
#include "windows/navigation/windownavigation.h"

#include "model/appsettings.h"
#include "windows/common/editorhost.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/navigation/canvasmmm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

// The press's share of the canvas taken as the same share of the scroll range, truncated toward zero.
int ScrollValueFor(int press, int canvasSize, const EditorScrollBar& bar)
{
    // A canvas with no extent would otherwise divide by zero.
    if (canvasSize == 0)
        return 0;
    // Multiplied in 64 bits, so a long range cannot overflow. For a range of 0 to 1000 on 140
    // pixels, a press at 70 gives 500 and one at 139 gives 992.
    return int(qint64(bar.maximum - bar.minimum) * press / canvasSize);
}

} // namespace

WindowNavigation& WindowNavigation::Instance()
{
    return Built([] { return new WindowNavigation(NewSettings(), NewHost()); });
}

WindowNavigation::WindowNavigation(AppSettings& settings, EditorHost& host, QWidget* parent)
    : FloatingWindow(parent)
    , settings_(settings)
    , host_(host)
{
    setObjectName(QStringLiteral("WindowNavigation"));
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Open();
}

WindowNavigation::~WindowNavigation() = default;

void WindowNavigation::Layout()
{
    setWindowTitle(QStringLiteral("Coordinates"));
    // The height is the canvas's top at 90, its 140 pixels and the margin of 3 that FitToMinimap
    // also keeps.
    resize(200, 233);
    setMinimumSize(200, 64);
    setMaximumSize(32000, 32000);
}

void WindowNavigation::CreateControls()
{
    _CreateControls0();
}

void WindowNavigation::_CreateControls0()
{
    // The five lines are 16 pixels high and start 16 apart, from 3 to 67, so the last ends at 83,
    // above the canvas. They are not created in screen order.
    staticTextPixelPos_ = CreateLabel("StaticTextPixelPos", QStringLiteral("Pixel"), 3);
    staticTextDeploy_ = CreateLabel("StaticTextDeploy", QStringLiteral("Deloyment"), 35);
    staticTextETile_ = CreateLabel("StaticTextETile", QStringLiteral("E-Tile #"), 51);
    canvasMMM_ = new CanvasMMM(this);
    // The canvas is a child of this window and goes with it, so the handlers need no removal.
    canvasMMM_->paint = [this](QPainter& g) { CanvasMMM_Paint(g); };
    canvasMMM_->mouseDown = [this](int x, int y) { return CanvasMMM_MouseDown(x, y); };
    canvasMMM_->setGeometry(3, 90, 140, 140);
    staticTextCutOut_ = CreateLabel("StaticTextCutOut", QStringLiteral("Cut-out:"), 19);
    // The tops are fixed, so the hidden line leaves its place at 19 empty.
    staticTextCutOut_->setVisible(false);
    staticTextTerrain_ = CreateLabel("StaticTextTerrain", QStringLiteral("Terrain"), 67);
}

QLabel* WindowNavigation::CreateLabel(const char* name, const QString& text, int top)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPointSize(10);
    label->setFont(font);
    // wider than the window: what does not fit is cut off at the window's edge
    label->setGeometry(3, top, 300, 16);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(colors);
    return label;
}

void WindowNavigation::AddMenuHandlers()
{
    host_.BindMenuItem(this, QStringLiteral("MenuFileClose"), [this] { return _MenuFileClose_Action(); });
}

bool WindowNavigation::_MenuFileClose_Action()
{
    // Goes through closeEvent, so the menu item stores the place just as any other closing does.
    close();
    return false;
}

// ---- the minimap

void WindowNavigation::SetMonitoringMap(const QImage* picture)
{
    const QImage::Format format = InternalImageFormat(settings_.gInternalColorDepth);
    if (picture && !picture->isNull()) {
        // Drawing into a new image converts the pixels to the program's format and leaves the copy
        // independent of the caller's picture.
        QImage copy(picture->size(), format);
        QPainter painter(&copy);
        painter.drawImage(0, 0, *picture);
        // The painter must let go of the image before it is moved away.
        painter.end();
        MonitoringMap = std::move(copy);
    }
    else {
        QImage white(canvasMMM_->size(), format);
        white.fill(Qt::white);
        MonitoringMap = std::move(white);
    }
    canvasMMM_->update();
}

void WindowNavigation::FitToMinimap(QSize minimap)
{
    // The canvas is resized first because the window's size is read from it. A minimap of 300x200
    // gives a window of 306x293; one 100 wide gives the minimum width of 250.
    canvasMMM_->resize(minimap);
    resize(std::max(250, canvasMMM_->width() + 6), canvasMMM_->y() + canvasMMM_->height() + 3);
}

void WindowNavigation::ComposeMinimap(QPainter& painter)
{
    if (MonitoringMap)
        painter.drawImage(0, 0, *MonitoringMap);
    // With a one-pixel pen drawRect covers one pixel more than the size it is given, so an outline
    // 20 wide is drawn with 19.
    const QRect outline = host_.MiniMapOutline();
    painter.setPen(QPen(QColor(settings_.gColorMonitoring), 1));
    painter.setBrush(Qt::NoBrush);
    // the frame runs along the rectangle's outermost pixels, inside its width and height
    painter.drawRect(outline.x(), outline.y(), outline.width() - 1, outline.height() - 1);
}

void WindowNavigation::CanvasMMM_Paint(QPainter& g)
{
    if (!host_.EditorExists())
        return;
    // Both ways draw the same through ComposeMinimap; the second builds the picture aside and puts
    // it on the canvas in one step.
    if (!settings_.gOffscreenPainting) {
        ComposeMinimap(g);
        return;
    }
    QImage composed(canvasMMM_->size(), InternalImageFormat(settings_.gInternalColorDepth));
    // A canvas without width or height gives a null image, which cannot be painted on.
    if (composed.isNull())
        return;
    // what neither the picture nor the outline covers shows the window's own ground
    composed.fill(palette().color(QPalette::Window));
    QPainter painter(&composed);
    ComposeMinimap(painter);
    painter.end();
    g.drawImage(0, 0, composed);
}

// Answers true in every case, so the canvas keeps the press even when there is no editor or map to
// scroll.
bool WindowNavigation::CanvasMMM_MouseDown(int x, int y)
{
    if (!host_.EditorExists() || !host_.HasMap())
        return true;
    // Each direction is handled by itself: a bar that is absent or has no range is skipped, and
    // the focus moves only after a scroll.
    if (const auto bar = host_.ScrollBar(Qt::Horizontal); bar && bar->maximum > 0) {
        host_.SetScrollBarValue(Qt::Horizontal, ScrollValueFor(x, canvasMMM_->width(), *bar));
        host_.SetFocus();
    }
    if (const auto bar = host_.ScrollBar(Qt::Vertical); bar && bar->maximum > 0) {
        host_.SetScrollBarValue(Qt::Vertical, ScrollValueFor(y, canvasMMM_->height(), *bar));
        host_.SetFocus();
    }
    return true;
}

// ---- placement

void WindowNavigation::InitMe()
{
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    ApplyPlace(*this, QRect(entry.Left, entry.Top, entry.Width, entry.Height), LateReport::Ignored);
}

// The stored place is applied before showing, so the window does not first appear elsewhere.
void WindowNavigation::ShowMeNow()
{
    InitMe();
    setVisible(true);
    show();
    raise();
}

void WindowNavigation::TransferWindowSizeToGlobalProperties()
{
    // geometry() leaves out the title bar and frame.
    KeepPlace(settings_, kWindowNumber, *this, geometry());
}

// Does nothing unless the settings bind the layers to this window's number.
void WindowNavigation::LetWindowLayersFollowMyTitleBar()
{
    if (settings_.gLayerBoundToWindow == kWindowNumber)
        host_.LayersFollowParentWindow(kWindowNumber);
}

void WindowNavigation::Event_Open()
{
    InitMe();
    LetWindowLayersFollowMyTitleBar();
}

// Moving and resizing arrive as separate events, so both store the place and bring the layers
// along.
void WindowNavigation::Event_Moved()
{
    TransferWindowSizeToGlobalProperties();
    LetWindowLayersFollowMyTitleBar();
}

void WindowNavigation::Event_Resized()
{
    TransferWindowSizeToGlobalProperties();
    LetWindowLayersFollowMyTitleBar();
}

void WindowNavigation::Event_Close()
{
    // the editor stops feeding the read-outs and the minimap
    host_.SetCoordinatesOn(false);
    TransferWindowSizeToGlobalProperties();
}

void WindowNavigation::closeEvent(QCloseEvent* event)
{
    Event_Close();
    event->accept();
}

void WindowNavigation::moveEvent(QMoveEvent*)
{
    Event_Moved();
}

void WindowNavigation::resizeEvent(QResizeEvent*)
{
    Event_Resized();
}
