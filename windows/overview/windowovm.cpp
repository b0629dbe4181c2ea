/*
 * Shows the overview picture through a canvas that stays at the top left while two offsets choose
 * the visible part. RepaintCanvas and most resizes lead to a full layout in
 * AdjustControlsOnThisWindow. Wheel and arrow keys only move the scroll bars, whose valueChanged
 * signal then calls the same method without a layout to take over the offsets and repaint. Layer
 * switches from the menu bar and the contextual menu meet in LayerMenuItemAction, which keeps
 * settings, check marks and layers window in step. Painting and dragging share one cached mines
 * overlay.
 */
#include "windows/overview/windowovm.h"

#include "model/appsettings.h"
#include "windows/layers/windowlayers.h"
#include "windows/overview/overviewlayout.h"
#include "windows/overview/overviewmenuenabling.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

WindowOVM& WindowOVM::Instance()
{
    return Built([] { return new WindowOVM(NewSettings(), Services()); });
}

WindowOVM::WindowOVM(AppSettings& settings, OverviewViewerServices services, QWidget* parent)
    : FloatingWindow(
        kWindowNumber, QStringLiteral("OVM"), settings, std::move(services), parent, QStringLiteral("WindowOVMArea"))
{
    QWidget* area = centralWidget();

    auto* canvas = new ViewerCanvas(area);
    canvas->setObjectName(QStringLiteral("CanvasOVM"));
    canvas->setGeometry(0, 0, 100, 100);
    canvas->setFocusPolicy(Qt::ClickFocus);
    // With this attribute Qt no longer clears the canvas, so CanvasOVM_Paint has to cover all of
    // it.
    canvas->setAttribute(Qt::WA_OpaquePaintEvent); // redraws do not erase first
    canvas->paint = [this](QPainter& g) { CanvasOVM_Paint(g); };
    canvas->pressed = [this] { CanvasOVM_MouseDown(); };
    canvas->released = [this] { CanvasOVM_MouseUp(); };
    canvas->contextMenu = [this](QPoint at) {
        QMenu menu(this);
        if (MouseDownConstructCMM(menu)) {
            // exec waits for the choice and gives null when the menu is dismissed.
            if (QAction* chosen = menu.exec(at))
                ContextualMenuOVMDoMenuAction(chosen->text());
        }
    };
    canvas_ = canvas;

    for (Qt::Orientation orientation : { Qt::Vertical, Qt::Horizontal }) {
        auto* bar = new QScrollBar(orientation, area);
        const bool vertical = orientation == Qt::Vertical;
        bar->setObjectName(vertical ? QStringLiteral("ScrollBarVertical") : QStringLiteral("ScrollBarHorizontal"));
        bar->setGeometry(vertical ? QRect(284, 0, 16, 280) : QRect(0, 284, 280, 16));
        // Range, steps and geometry are starting values; the layout at the end of the constructor
        // replaces the maximum and the geometry.
        bar->setRange(0, 100);
        bar->setSingleStep(10);
        bar->setPageStep(20);
        // Without tracking, valueChanged comes only when the slider is let go, so the picture does
        // not follow the drag. The setting is read once, when the window is built.
        bar->setTracking(settings_.gLiveScroll);
        connect(bar, &QScrollBar::valueChanged, this, [this, bar] {
            // A bar with maximum 0 has nothing to scroll, and the layout that sets this maximum
            // reads the offsets itself.
            if (bar->maximum() != 0)
                AdjustControlsOnThisWindow(false);
        });
        (vertical ? scrollBarVertical_ : scrollBarHorizontal_) = bar;
    }
    ResizeArea(QSize(300, 300));
    AddMenuHandlers();
    // Event_Open
    InitMe();
    // Has to follow InitMe, since the layout starts from the area size restored there.
    RepaintCanvas();
}

WindowOVM::~WindowOVM() = default;

void WindowOVM::AddMenuHandlers()
{
    if (services_.bindMenuItem) {
        services_.bindMenuItem(this, QStringLiteral("LayersBGMShow"), [this] { return _LayersBGMShow_Action(); });
        services_.bindMenuItem(this, QStringLiteral("LayersMinesShow"), [this] { return _LayersMinesShow_Action(); });
        services_.bindMenuItem(
            this, QStringLiteral("MenuVisibilityLayers"), [this] { return _MenuVisibilityLayers_Action(); });
    }
    if (services_.setEnableRules) {
        // Everything is looked up at the time of the call, including the two layer settings, so
        // the check marks follow changes made elsewhere.
        services_.setEnableRules(this, [this](const OverviewViewerServices::ItemSetter& set) {
            const bool map = services_.hasMap && services_.hasMap();
            const OverviewMenuConditions conditions { map, map && services_.hasBackground && services_.hasBackground(),
                map && Picture() != nullptr,
                map && services_.minimap && services_.minimap() && !services_.minimap()->isNull(),
                map && services_.hasGirders && services_.hasGirders() };
            for (const OverviewMenuItemState& item :
                OverviewWindowMenuStates(conditions, settings_.gLayerActiveOVM, settings_.gLayerActiveExplosives))
                set(item.name, item.index, item.enabled, item.checked);
        });
    }
}

// Folds the empty service, the null pointer and the null image into one null result. Callers fetch
// the picture anew for each use and do not keep the pointer, as the editor may replace it.
const QImage* WindowOVM::Picture() const
{
    const QImage* picture = services_.overview ? services_.overview() : nullptr;
    return picture && !picture->isNull() ? picture : nullptr;
}

// ---- layout

void WindowOVM::RepaintCanvas()
{
    // Without a map or its overview the window shows none: the last map's title and picture do not stay.
    const QImage* picture = services_.hasMap && services_.hasMap() ? Picture() : nullptr;
    setWindowTitle(picture ? QStringLiteral("OVM (%1x%2 pixels)").arg(picture->width()).arg(picture->height())
                           : QStringLiteral("OVM"));
    canvas_->move(0, 0);
    AdjustControlsOnThisWindow(true);
}

// Works in two parts: with `relayout` it fits window, canvas and bars to the picture, and in
// either case it then copies the bar values into the offsets and asks for a repaint. Scrolling
// passes false, because a layout on each step would be needless.
void WindowOVM::AdjustControlsOnThisWindow(bool relayout)
{
    if (!canvas_)
        return;
    const QImage* picture = Picture();
    // ResizeArea can bring a resize event back into this method before the layout is done;
    // layingOut_ keeps that inner call from starting a second layout.
    if (relayout && !layingOut_) {
        layingOut_ = true;
        const std::optional<QSize> pictureSize = picture ? std::optional<QSize>(picture->size()) : std::nullopt;
        // For an area of 300 x 300 and a picture of 200 x 1000, the window becomes 216 x 300 and
        // the canvas 200 x 284. The horizontal maximum is 0, the vertical one 716 with a page step
        // of 264.
        const OverviewLayout layout = LayOutOverview(AreaSize(), pictureSize);
        if (layout.window != AreaSize())
            ResizeArea(layout.window);
        canvas_->resize(layout.canvas);
        scrollBarHorizontal_->setMaximum(layout.horizontalMaximum);
        scrollBarVertical_->setMaximum(layout.verticalMaximum);
        // The canvas extent less 20 could be zero or negative on a very small canvas, so the step
        // is held at 1 or more.
        if (layout.horizontalPageStep)
            scrollBarHorizontal_->setPageStep(std::max(*layout.horizontalPageStep, 1));
        if (layout.verticalPageStep)
            scrollBarVertical_->setPageStep(std::max(*layout.verticalPageStep, 1));
        if (layout.horizontalMaximum == 0)
            scrollBarHorizontal_->setValue(0);
        if (layout.verticalMaximum == 0)
            scrollBarVertical_->setValue(0);
        // The bars lie along the canvas's right and lower edges and leave the corner between them
        // free.
        scrollBarVertical_->setGeometry(
            layout.canvas.width(), 0, OverviewLayout::kScrollBarThickness, layout.canvas.height());
        scrollBarHorizontal_->setGeometry(
            0, layout.canvas.height(), layout.canvas.width(), OverviewLayout::kScrollBarThickness);
        layingOut_ = false;
    }
    // Read straight from the bars, because their handler skips a maximum of 0. Without a picture
    // the old offsets stay, which does no harm as nothing is drawn from them.
    if (picture) {
        thisXOffset = std::clamp(scrollBarHorizontal_->value(), 0, std::max(scrollBarHorizontal_->maximum(), 0));
        thisYOffset = std::clamp(scrollBarVertical_->value(), 0, std::max(scrollBarVertical_->maximum(), 0));
    }
    canvas_->update();
}

// ---- events

void WindowOVM::resizeEvent(QResizeEvent* event)
{
    OverviewViewerWindow::resizeEvent(event);
    // X11 reports the sizes this window asked for late, one after the other: a report of the size asked for
    // needs no new layout, and any other size is laid out again towards the same end.
    if (requestedArea_ && *requestedArea_ == AreaSize()) {
        // Cleared once met, so that a later resize to this same size is laid out like any other.
        requestedArea_.reset();
        return;
    }
    AdjustControlsOnThisWindow(true);
}

void WindowOVM::wheelEvent(QWheelEvent* event)
{
    // Whole notches only; a part of one is kept for the next event.
    wheelRemainder_ += event->angleDelta();
    // Qt reports 120 for one notch. Two events of 80 give no step and a remainder of 80, then one
    // step and a remainder of 40. Division truncates towards zero, so turning the other way works
    // alike.
    const int stepsX = wheelRemainder_.x() / 120;
    const int stepsY = wheelRemainder_.y() / 120;
    wheelRemainder_ -= QPoint(stepsX * 120, stepsY * 120);
    // The sign is turned round: a positive angle means the wheel moved away from the user, which
    // has to lower the scroll bar's value.
    if (stepsX != 0 || stepsY != 0)
        MouseWheelAction(-stepsX, -stepsY, event->modifiers());
    // Accepted even when no whole notch came together, so that the event does not travel on to a
    // parent.
    event->accept();
}

// Moves only the bars; offsets and repaint follow from their valueChanged signal. setValue keeps
// to the bar's range, so a step past the end stops there, and an axis with maximum 0 does not
// move.
bool WindowOVM::MouseWheelAction(int deltaX, int deltaY, Qt::KeyboardModifiers modifiers)
{
    const QSize delta = OverviewScrollDelta(deltaX, deltaY, settings_.gMouseWheelResolution,
        modifiers & Qt::ControlModifier, modifiers & Qt::ShiftModifier);
    scrollBarHorizontal_->setValue(scrollBarHorizontal_->value() + delta.width());
    scrollBarVertical_->setValue(scrollBarVertical_->value() + delta.height());
    return true;
}

// The arrow resolution goes in as a count of steps, which MouseWheelAction multiplies by the wheel
// resolution: with 2 and 10, a key press scrolls 20 pixels, or 40 with Control. Shift turns the
// direction to the other axis here too.
bool WindowOVM::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const int r = settings_.gArrowKeyResolution;
    bool handled = true;
    switch (key) {
    case Qt::Key_Right:
        MouseWheelAction(r, 0, modifiers);
        break;
    case Qt::Key_Left:
        MouseWheelAction(-r, 0, modifiers);
        break;
    case Qt::Key_Up:
        MouseWheelAction(0, -r, modifiers);
        break;
    case Qt::Key_Down:
        MouseWheelAction(0, r, modifiers);
        break;
    default:
        handled = false;
    }
    // Done for unhandled keys as well, so the canvas has the focus after any key press that
    // reaches this window.
    canvas_->setFocus();
    return handled;
}

void WindowOVM::keyPressEvent(QKeyEvent* event)
{
    if (!KeyDown(event->key(), event->modifiers()))
        OverviewViewerWindow::keyPressEvent(event);
}

// ---- painting and dragging

const QImage* WindowOVM::MinesOverlay()
{
    const QImage* picture = Picture();
    if (!picture || !services_.minefieldLayer)
        return nullptr;
    const std::uint64_t key = services_.minesKey ? services_.minesKey() : 0;
    const int diameter = settings_.gColorOVMDiameterExplosives;
    // The overlay is rebuilt only when the key, the diameter or the picture size differs from the
    // last build. A null result is not kept as an answer: the next call asks the service again.
    // Without a minesKey service the key stays 0, and only diameter and size can bring a rebuild.
    if (mines_.isNull() || key != minesKey_ || diameter != minesDiameter_ || picture->size() != minesSize_) {
        mines_ = services_.minefieldLayer(picture->width(), picture->height(), diameter);
        minesKey_ = key;
        minesDiameter_ = diameter;
        minesSize_ = picture->size();
        ++minesBuilds_;
    }
    // The pointer leads into the cache and holds only until the next rebuild.
    return mines_.isNull() ? nullptr : &mines_;
}

void WindowOVM::CanvasOVM_Paint(QPainter& g)
{
    g.fillRect(canvas_->rect(), palette().window());
    const QImage* picture = Picture();
    if (!picture)
        return;
    // The part of the picture to copy: with offsets 100 and 50 and a canvas of 284 x 284, the
    // pixel at (100, 50) lands in the canvas's top left corner.
    const QRect visible(thisXOffset, thisYOffset, canvas_->width(), canvas_->height());
    if (settings_.gLayerActiveOVM)
        g.drawImage(QPoint(0, 0), *picture, visible);
    // Drawn after the picture so that the marks lie on top; the overlay has the picture's size, so
    // the same rectangle fits both.
    if (settings_.gLayerActiveExplosives) {
        if (const QImage* mines = MinesOverlay())
            g.drawImage(QPoint(0, 0), *mines, visible);
    }
}

// Builds the whole picture at full size, whatever part is scrolled into view, with the layers that
// are switched on. With both off, the result is a white image of the picture's size.
QImage WindowOVM::ComposedPicture()
{
    const QImage* picture = Picture();
    if (!picture)
        return {};
    QImage composed(picture->size(), QImage::Format_RGB32);
    if (composed.isNull())
        return {};
    composed.fill(Qt::white);
    QPainter g(&composed);
    if (settings_.gLayerActiveOVM)
        g.drawImage(0, 0, *picture);
    if (settings_.gLayerActiveExplosives) {
        if (const QImage* mines = MinesOverlay())
            g.drawImage(0, 0, *mines);
    }
    return composed;
}

QMimeData* WindowOVM::DragMimeData()
{
    QImage composed = ComposedPicture();
    // Null without a picture or when the image could not be allocated; DragOut then starts no
    // drag.
    if (composed.isNull())
        return nullptr;
    auto* data = new QMimeData;
    data->setImageData(composed);
    return data;
}

bool WindowOVM::CanvasOVM_MouseDown()
{
    return DragOut(DragMimeData(), true);
}

void WindowOVM::CanvasOVM_MouseUp()
{
    setCursor(Qt::ArrowCursor);
    unsetCursor();
}

// ---- layers, menus and the contextual menu

void WindowOVM::LayerMenuItemAction(int layer, bool state)
{
    auto mirror = [this](const char* item, int button, bool on) {
        if (services_.menuItem) {
            if (QAction* action = services_.menuItem(QLatin1StringView(item))) {
                // Made checkable first, since an action shows a check mark only then.
                action->setCheckable(true);
                action->setChecked(on);
            }
        }
        // Looked up only while the layers window exists, so switching a layer does not depend on
        // it being open.
        if (WindowLayers::Exists())
            WindowLayers::Instance().SetButtonValue(button, on);
    };
    if (layer == 0) {
        settings_.gLayerActiveOVM = state;
        mirror("LayersBGMShow", 0, state);
    }
    else if (layer == 4) {
        settings_.gLayerActiveExplosives = state;
        mirror("LayersMinesShow", 4, state);
    }
    // A layer switch leaves all sizes alone, so a repaint without a layout is enough.
    AdjustControlsOnThisWindow(false);
}

void WindowOVM::Event_Activate()
{
    if (services_.setPlainEditCaptions)
        services_.setPlainEditCaptions();
    if (services_.menuItem) {
        // The item takes this window's caption on activation. The contextual menu reads its
        // captions from the same items, so it shows the new text too.
        if (QAction* item = services_.menuItem(QStringLiteral("LayersBGMShow")))
            item->setText(QStringLiteral("OVM"));
    }
    if (WindowLayers::Exists())
        WindowLayers::Instance().SetSupportedWindow(this);
}

// Fills the menu that the canvas's handler then runs. Names and fallback captions have to agree
// with those in ContextualMenuOVMDoMenuAction, or a chosen entry would match nothing there.
bool WindowOVM::MouseDownConstructCMM(QMenu& base)
{
    // Entries that copy the menu bar items' captions and check marks; a choice is told by its caption.
    auto entry = [this, &base](const char* name, const QString& fallback, std::optional<bool> checked) {
        QAction* item = services_.menuItem ? services_.menuItem(QLatin1StringView(name)) : nullptr;
        QAction* copy = base.addAction(item ? item->text() : fallback);
        copy->setObjectName(QLatin1StringView(name));
        // An empty value leaves a plain entry without a check mark, as for the map editor.
        if (checked) {
            copy->setCheckable(true);
            copy->setChecked(*checked);
        }
    };
    entry("LayersBGMShow", QStringLiteral("OVM"), settings_.gLayerActiveOVM);
    entry("LayersMinesShow", QStringLiteral("Mines/Explosives"), settings_.gLayerActiveExplosives);
    base.addSeparator();
    entry("MenuVisibilityMapEditor", QStringLiteral("Show map editor"), std::nullopt);
    return true;
}

// Looks the captions up again and takes the first that equals the chosen text, so the three
// captions must differ. Text that matches none does nothing, and the result is true all the same.
bool WindowOVM::ContextualMenuOVMDoMenuAction(const QString& text)
{
    auto caption = [this](const char* name, const QString& fallback) {
        QAction* item = services_.menuItem ? services_.menuItem(QLatin1StringView(name)) : nullptr;
        return item ? item->text() : fallback;
    };
    if (text == caption("LayersBGMShow", QStringLiteral("OVM")))
        LayerMenuItemAction(0, !settings_.gLayerActiveOVM);
    else if (text == caption("LayersMinesShow", QStringLiteral("Mines/Explosives")))
        LayerMenuItemAction(4, !settings_.gLayerActiveExplosives);
    else if (text == caption("MenuVisibilityMapEditor", QStringLiteral("Show map editor"))) {
        if (services_.showEditor)
            services_.showEditor();
    }
    return true;
}

bool WindowOVM::_LayersBGMShow_Action()
{
    LayerMenuItemAction(0, !settings_.gLayerActiveOVM);
    return true;
}

bool WindowOVM::_LayersMinesShow_Action()
{
    LayerMenuItemAction(4, !settings_.gLayerActiveExplosives);
    return true;
}

bool WindowOVM::_MenuVisibilityLayers_Action()
{
    // Without an open map the command does nothing but still counts as handled.
    if (services_.hasMap && services_.hasMap())
        WindowLayers::Instance().ShowMeNow();
    return true;
}
