/*
 * Holds the editor in its busy state for the lifetime of an object, by a count in the editor, the
 * menus' busy switch and an event filter on the whole application. The long operation calls
 * LetEventsThrough between its steps, and the filter then swallows user input meant for the editor
 * window.
 */
#include "editor/editorbusy.h"

#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"

#include <QApplication>
#include <QWidget>

EditorBusy::EditorBusy(WindowEditor& editor)
    : editor_(editor)
{
    ++editor_.busy_;
    editor_.Menus().SetBusy(true);
    editor_.Menus().RefreshEnabling();
    qApp->installEventFilter(this);
}

EditorBusy::~EditorBusy()
{
    qApp->removeEventFilter(this);
    // Busy objects may nest: the menus leave the busy state when the last one goes.
    if (--editor_.busy_ == 0)
        editor_.Menus().SetBusy(false);
    editor_.Menus().RefreshEnabling();
}

void EditorBusy::LetEventsThrough()
{
    // The first call lets events through at once, so the progress window and the disabled menus show before
    // the work begins however short it turns out.
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventInterval)
        return;
    QCoreApplication::processEvents();
    // Restarted after the events are handled, so the time spent on them does not count towards the
    // interval.
    sinceEvents_.restart();
}

bool EditorBusy::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::TabletPress: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The test covers the editor window and the widgets inside it; other top-level windows,
        // such as a progress window, keep their input.
        if (widget && widget->window() == &editor_)
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
