// The editor window's layout and placement: fitting the window and its controls to the map, the view offsets
// and the minimap frame taken from the scroll bars, the repaint, the mouse wheel, and the window's geometry
// kept in its entry of the window coordinates.
#include "editor/canvas/canvas1.h"
#include "editor/editorlayout.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "model/appsettings.h"

#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>

namespace {

// One turn of a wheel's notch, in the units of the wheel events.
constexpr int kWheelNotch = 120;

// A pop-up menu of the bottom strip is as wide as its longest row, so no row is cut off.
int PopupMenuWidth(const QComboBox& menu)
{
    return std::max(80, menu.sizeHint().width());
}

} // namespace

int WindowEditor::BottomStripHeight() const
{
    return std::max({ 16, popupMenuMudOrSnow_->sizeHint().height(), editFieldMapName_->sizeHint().height() });
}

EditorLayoutInput WindowEditor::LayoutInput() const
{
    EditorLayoutInput input;
    // The content area is the window less the menu bar above it. It is worked out from the window's size, not
    // read from the content widget: on X11 the window takes a new size at once, while its content follows only
    // when the window system reports the size back, and reports of older sizes may come in between.
    const QSize around(0, centralWidget()->y());
    input.window = (size() - around).expandedTo(QSize(0, 0));
    input.minimumWindow = (minimumSize() - around).expandedTo(QSize(0, 0));
    if (const MapClass* map = state.thisWindowMap.get()) {
        input.map = QSize(map->MapPixelWidth(), map->MapPixelHeight());
        input.megaTile = QSize(map->GetMapWidthOfMegaTile(), map->GetMapHeightOfMegaTile());
    }
    input.verticalBarWidth = scrollBarVertical_->sizeHint().width();
    input.stripHeight = BottomStripHeight();
    // The bar starts after the pop-up menus.
    input.horizontalBarLeft
        = std::max(275, 116 + PopupMenuWidth(*popupMenuMudOrSnow_) + PopupMenuWidth(*popupMenuNameColor_));
    return input;
}

void WindowEditor::AdjustWindowSizeToMapMaxSize()
{
    QWidget* content = centralWidget();
    if (!content || !canvas_)
        return;
    // A hidden window's content area follows its size only when it is laid out, which Qt leaves until it is
    // shown.
    if (!isVisible() && layout())
        layout()->setGeometry(rect());
    const EditorLayout layout = LayOutEditorWindow(LayoutInput());

    const bool wasResizing = state.thisWeAreResizingMoving;
    state.thisWeAreResizingMoving = true;
    if (const QSize target = layout.window + QSize(0, centralWidget()->y()); target != size())
        resize(target);

    canvas_->setGeometry(layout.canvas);
    scrollBarVertical_->setGeometry(layout.verticalBar);
    const int strip = layout.horizontalBar.height();
    const int mudWidth = PopupMenuWidth(*popupMenuMudOrSnow_);
    const int colorWidth = PopupMenuWidth(*popupMenuNameColor_);
    editFieldMapName_->setGeometry(1, layout.stripTop, 100, strip);
    popupMenuMudOrSnow_->setGeometry(106, layout.stripTop, mudWidth, strip);
    popupMenuNameColor_->setGeometry(111 + mudWidth, layout.stripTop, colorWidth, strip);
    scrollBarHorizontal_->setGeometry(layout.horizontalBar);

    // The ranges change quietly: the offsets are read from the bars once the layout is done.
    const auto setRange = [](QScrollBar* bar, const std::optional<ScrollBarRange>& range) {
        if (!range)
            return;
        const QSignalBlocker quiet(bar);
        bar->setRange(0, range->maximum);
        bar->setPageStep(range->pageStep);
    };
    setRange(scrollBarHorizontal_, layout.horizontal);
    setRange(scrollBarVertical_, layout.vertical);
    state.thisWeAreResizingMoving = wasResizing;
}

void WindowEditor::AdjustControlsOnThisWindow(bool redraw, bool scroll, bool resize)
{
    if (resize) {
        AdjustWindowSizeToMapMaxSize();
        TransferWindowSizeToGlobalProperties();
        // New ranges may have moved the bars.
        scroll = true;
    }
    if (state.thisWindowMap) {
        if (scroll) {
            state.thisXOffset = ViewOffset(scrollBarHorizontal_->value(), scrollBarHorizontal_->maximum());
            state.thisYOffset = ViewOffset(scrollBarVertical_->value(), scrollBarVertical_->maximum());
        }
        if (redraw)
            Canvas1Refresh();
        // The frame of the part the canvas shows moves on the coordinates window's minimap.
        if (scroll && state.thisCoordinatesOn)
            UpdateMiniMapOutline(*this);
    }
    else {
        for (QScrollBar* bar : { scrollBarHorizontal_, scrollBarVertical_ }) {
            const QSignalBlocker quiet(bar);
            bar->setMaximum(0);
            bar->setValue(0);
        }
    }
    // The inspectors follow what the view shows. Only the roof inspector's refill drops the cut-out: a bridge
    // or girder picture is cut out while the bridge inspector stays open, and every repaint would take the
    // cut-out being drawn away; showing the bridge inspector on purpose still drops it.
    if (state.thisRoofHighlighted && services.roofInspectorVisible()) {
        state.DefineCutOutAsEmpty();
        services.showRoofInspector(false);
    }
    const MapClass* map = state.thisWindowMap.get();
    if (map && (map->Bridge[0].IsDefined() || map->Bridge[1].IsDefined()) && services.bridgeInspectorVisible())
        services.showBridgeInspector(false);
}

void WindowEditor::Canvas1Refresh()
{
    RefreshCanvasScreenImage(*this);
}

void WindowEditor::ScrollBarValueChanged(QScrollBar* bar)
{
    if (bar->maximum() != 0)
        AdjustControlsOnThisWindow(true, true, false);
}

void WindowEditor::wheelEvent(QWheelEvent* event)
{
    // A notch is one wheel step for each line the desktop scrolls per notch; a fine-grained wheel or a touch
    // pad sends parts of a notch, which add up.
    wheelRemainder_ += event->angleDelta() * std::max(1, QApplication::wheelScrollLines());
    const QPoint steps = wheelRemainder_ / kWheelNotch;
    wheelRemainder_ -= steps * kWheelNotch;
    // A turn away from the user scrolls up, which is a negative step of the bars.
    if (!steps.isNull())
        MouseWheelAction(-steps.x(), -steps.y(), event->modifiers());
    event->accept();
}

bool WindowEditor::MouseWheelAction(int deltaX, int deltaY, Qt::KeyboardModifiers modifiers)
{
    int step = std::max(1, settings_.gMouseWheelResolution);
    if (modifiers & Qt::ControlModifier)
        step *= 2;
    QScrollBar* horizontal = scrollBarHorizontal_;
    QScrollBar* vertical = scrollBarVertical_;
    if (modifiers & Qt::ShiftModifier)
        std::swap(horizontal, vertical);
    horizontal->setValue(horizontal->value() + deltaX * step);
    vertical->setValue(vertical->value() + deltaY * step);
    return true;
}

void WindowEditor::InitMe()
{
    state.thisWeAreResizingMoving = true;
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowEditor];
    if (entry.Width > 0 && entry.Height > 0) {
        setGeometry(entry.Left, entry.Top, entry.Width, entry.Height);
        applied_.Begin(geometry());
    }
    state.thisWeAreResizingMoving = false;
}

void WindowEditor::ShowMeNow()
{
    InitMe();
    show();
    raise();
    activateWindow();
}

void WindowEditor::TransferWindowSizeToGlobalProperties()
{
    if (settings_.gWeAreLoadingOnStart || state.thisWeAreResizingMoving)
        return;
    const QRect frame = geometry();
    // X11 reports the geometry that InitMe gave after InitMe has returned: that is no change by the user.
    if (applied_.IsApplied(frame))
        return;
    WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowEditor];
    entry.Top = frame.top();
    entry.Left = frame.left();
    entry.Width = frame.width();
    entry.Height = frame.height();
}

void WindowEditor::LetWindowLayersFollowMyTitleBar()
{
    if (settings_.gLayerBoundToWindow >= 0)
        services.layersFollowParentWindow(settings_.gLayerBoundToWindow);
}

void WindowEditor::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    TransferWindowSizeToGlobalProperties();
    LetWindowLayersFollowMyTitleBar();
}

void WindowEditor::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Inside the fit to the map the fit carries on itself. The geometry InitMe gave is repainted at its size
    // but not stored; any other size is the user's, fitted to the map and stored.
    if (!state.thisWeAreResizingMoving)
        AdjustControlsOnThisWindow(true, true, !applied_.IsApplied(geometry()));
    LetWindowLayersFollowMyTitleBar();
}
