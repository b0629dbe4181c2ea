#pragma once

// What a user does to a form's controls, as Qt delivers it: typing over a field, dropping on a widget.

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

// Replaces the field's text as typing over it does.
inline void Type(QLineEdit* field, const QString& text)
{
    field->selectAll();
    field->insert(text); // as typing changes it
}

// A drag entering `target` and dropped there, as Qt delivers them; true when the drop was taken.
inline bool Drop(QWidget* target, const QMimeData* data)
{
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}
