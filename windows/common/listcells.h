#pragma once

#include <QString>

class QTableWidget;

// The text of a list editor's cell: empty where the cell has no item yet.
QString ListCellText(const QTableWidget* list, int row, int column);
// Sets the text of a list editor's cell, making its item where it has none. `quiet` counts the change as the
// program's, so that the window does not take it for an inline edit.
void SetListCellText(QTableWidget* list, int row, int column, const QString& text, int& quiet);

// The size of a list editor's text, in pixels as the windows' designs measure it (at least 1); its rows grow
// or shrink with it.
void SetListTextPixels(QTableWidget* list, int pixels);
