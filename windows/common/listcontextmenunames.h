#pragma once

#include <QStringList>

// The context menu of a list editor by its items' names, "-" a separator: Undo while an undo is held; Cut,
// Copy and Clear when there are rows to work on (`rowCommands`); Paste when the clipboard holds text; Select
// All, without and with the heading row, when the list has rows.
QStringList ListContextMenuNames(bool undoHeld, bool rowCommands, bool clipboardHasText, int rowCount);
