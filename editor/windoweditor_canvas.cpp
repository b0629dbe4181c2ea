// The editor window's share of the canvas input: wiring the canvas to its controller, the window's keys,
// and the editor helpers the canvas tools call (cursor, roofs, selection, contextual menu).
#include "editor/canvas/canvas1.h"
#include "editor/canvas/canvascontroller.h"
#include "editor/canvas/editcursor.h"
#include "editor/canvas/editorcanvashost.h"
#include "editor/menus/menubar1.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "platform/userdialogs.h"
#include "resources/cursors.h"
#include "windows/common/cursorsandclicks.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>
#include <limits>

void WindowEditor::ConnectCanvas()
{
    canvasHost_ = std::make_unique<EditorCanvasHost>(*this);
    canvasController_ = std::make_unique<CanvasController>(state, settings_, *canvasHost_);
    CanvasController* controller = canvasController_.get();
    canvas_->mouseDown = [controller](QPoint point, Qt::KeyboardModifiers modifiers) {
        return controller->Canvas1_MouseDown(point, modifiers);
    };
    canvas_->mouseDrag = [this, controller](QPoint point, Qt::KeyboardModifiers modifiers) {
        controller->Canvas1_MouseDrag(point, canvas_->size(), modifiers);
    };
    canvas_->mouseUp = [controller] { controller->Canvas1_MouseUp(); };
    canvas_->mouseMove = [controller](QPoint point) { controller->Canvas1_MouseMove(point); };
    canvas_->mouseEnter = [controller] { controller->Canvas1_MouseEnter(); };
    canvas_->keyDown
        = [controller](QKeyEvent& event) { return controller->Event_KeyDown(KeyText(event), KeyModifiers(event)); };
    canvas_->contextMenu = [this](QPoint point) { Canvas1_ContextualMenu(point); };
    connect(contextualMenuEditing_, &QMenu::triggered, this, &WindowEditor::ContextualMenuEditingChosen);
    if (QMenu* gotoRoof = menus_.Menu(QStringLiteral("RoofGotoRoof")))
        connect(gotoRoof, &QMenu::aboutToShow, this, &WindowEditor::AdjustGotoRoofMenuItems);
    // The map has the keys from the start: a tool's shortcut must not end up in the map name field.
    canvas_->setFocus(Qt::OtherFocusReason);
}

QString WindowEditor::KeyText(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QString(QChar(9));
    default:
        return event.text();
    }
}

Qt::KeyboardModifiers WindowEditor::KeyModifiers(const QKeyEvent& event)
{
    // Shift+Tab arrives as Backtab, on some systems without the Shift it was typed with.
    return event.key() == Qt::Key_Backtab ? event.modifiers() | Qt::ShiftModifier : event.modifiers();
}

bool WindowEditor::event(QEvent* event)
{
    // Tab and Shift+Tab step through the roofs while the map has the keys, instead of moving the focus.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* focus = focusWidget();
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (!focus || focus == canvas_)) {
            keyPressEvent(key);
            return true;
        }
    }
    return QMainWindow::event(event);
}

void WindowEditor::keyPressEvent(QKeyEvent* event)
{
    if (canvasController_->Event_KeyDown(KeyText(*event), KeyModifiers(*event)))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

void WindowEditor::SetModeEditCursor()
{
    if (!canvas_)
        return;
    const int number = EditCursorNumber(state, settings_.gCursorRoofCursorStyle);
    canvas_->setCursor(number < 0 ? PointerCursor() : Cursors::ByNumber(number));
}

void WindowEditor::LeaveRoofEditMode(bool clearHighlight)
{
    if (clearHighlight)
        state.thisRoofHighlighted = nullptr;
    if (IsRoofInfoOn())
        services.showRoofInspector(false);
    if (IsBridgeInfoOn())
        ShowBridgeInfosWindow(false);
}

void WindowEditor::JumpToRoof(int index, bool highlight)
{
    MapClass* map = state.thisWindowMap.get();
    if (!map || index < 0 || index >= map->RoofCount)
        return;
    RoofCoordinatesClass* roof = map->GetRoof(index);
    if (highlight)
        state.thisRoofHighlighted = roof;
    if (roof)
        JumpToRoofOrBridge(roof->Left, roof->Top);
    // The new highlight shows also where the view need not move.
    AdjustControlsOnThisWindow(true, true, false);
}

void WindowEditor::JumpToRoofOrBridge(int x, int y)
{
    const MapClass* map = state.thisWindowMap.get();
    if (!map || !scrollBarHorizontal_ || !scrollBarVertical_)
        return;
    // The bars move in proportion to the place on the map; 64 bits, since x times the range passes 32 bits
    // on maps wider than about 46,000 pixels.
    auto place = [](QScrollBar* bar, qint64 position, qint64 extent) {
        if (bar->maximum() <= 0)
            return;
        const qint64 value = extent == 0 ? 0 : position * (qint64(bar->maximum()) - bar->minimum()) / extent;
        bar->setValue(int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    };
    place(scrollBarHorizontal_, x, map->MapPixelWidth());
    place(scrollBarVertical_, y, map->MapPixelHeight());
}

void WindowEditor::MsgNoLOStileSelected()
{
    QApplication::beep();
    TellUser(CanvasController::NoLosTileSelectedText());
}
