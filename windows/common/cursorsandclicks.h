#pragma once

#include <QCursor>

class QMouseEvent;

// The system's standard cursors, as file readers and writers and the picture viewers use them.
QCursor WaitingCursor();
QCursor PointerCursor();
QCursor HandClosedCursor();
QCursor HandOpenCursor();

// Whether a mouse press asks for a contextual menu: the secondary button, or the primary button with
// the Control key of a Mac keyboard (Qt's Meta modifier).
bool gmIsContextualClick(const QMouseEvent& event);

// Whether Shift (Alt) is held now, or was held when the current event was recorded.
bool gmIsShiftClick();
bool gmIsAltClick();

// Puts the wait cursor on the whole program for the lifetime of the object.
class WaitingCursorScope {
public:
    WaitingCursorScope();
    ~WaitingCursorScope();
    WaitingCursorScope(const WaitingCursorScope&) = delete;
    WaitingCursorScope& operator=(const WaitingCursorScope&) = delete;
};
