/*
 * Supplies standard cursors and tells what a click or a held key means. WaitingCursorScope sets
 * the wait cursor when made and removes it when destroyed, so early returns restore it too.
 */
#include "windows/common/cursorsandclicks.h"

#include <QApplication>
#include <QMouseEvent>

QCursor WaitingCursor()
{
    return QCursor(Qt::WaitCursor);
}

QCursor PointerCursor()
{
    return QCursor(Qt::ArrowCursor);
}

QCursor HandClosedCursor()
{
    return QCursor(Qt::ClosedHandCursor);
}

QCursor HandOpenCursor()
{
    return QCursor(Qt::OpenHandCursor);
}

bool gmIsContextualClick(const QMouseEvent& event)
{
    // The secondary button counts whatever keys are held.
    if (event.button() == Qt::RightButton)
        return true;
    return event.button() == Qt::LeftButton && event.modifiers().testFlag(Qt::MetaModifier);
}

namespace {

bool ModifierHeld(Qt::KeyboardModifier modifier)
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(modifier)
        || QGuiApplication::keyboardModifiers().testFlag(modifier);
}

} // namespace

bool gmIsShiftClick()
{
    return ModifierHeld(Qt::ShiftModifier);
}

bool gmIsAltClick()
{
    return ModifierHeld(Qt::AltModifier);
}

WaitingCursorScope::WaitingCursorScope()
{
    QApplication::setOverrideCursor(WaitingCursor());
}

WaitingCursorScope::~WaitingCursorScope()
{
    // Qt stacks override cursors, so an inner scope's end leaves the outer one's cursor in place.
    QApplication::restoreOverrideCursor();
}
