#pragma once

#include <QString>
#include <QStringList>

class QTableWidget;

// The shared editing of the program's table windows (meta comments, elements file editor, bulk
// replacement): select all, copy and paste rows as clipboard text, remove the selected rows, and move
// the current row with the mouse wheel. Only the rows and the clipboard change; marking the window
// changed and keeping an undo copy is the window's own work. A null table makes each do nothing.
//
// Table text: a row is its cells joined by TAB. A copy of several rows ends every row with CR (the
// heading row may come first); a copy of one row has no CR.

// Selects every row of a table that has rows, and records whether a later copy of several rows
// starts with the heading row.
void gmSelectAllAction(QTableWidget* table, bool& selectAllIncludesHeader);
void gmSelectAllWithHeaderAction(QTableWidget* table, bool& selectAllIncludesHeader);
// Selecting switches the table to multiple selection first; deselecting leaves the selection kind.
void gmSelectAllListboxEntries(QTableWidget* table, bool select);

// The clipboard text of the selected rows (or of the current row); empty when nothing is to be copied.
QString ListBoxCopyText(const QTableWidget* table, bool selectAllIncludesHeader);
void gmEditCopyListBoxAction(const QTableWidget* table, bool selectAllIncludesHeader);

// Writes `text` into rows. A text with line ends (CR, LF or CR LF) is a set of rows: they overwrite
// the first run of selected rows, further lines become new selected rows after it and selected rows of
// the run that got no line are removed; with nothing selected the lines are appended. Text after the
// last line end (as other programs copy it) is a line too. With no row selected the current row starts
// the run. A text without any line end is one row: it goes into the first selected row, or the current
// row, and no row is removed. Within a line, missing cells are emptied and extra fields are dropped.
void ListBoxPaste(QTableWidget* table, const QString& text);
void gmEditPasteListBoxAction(QTableWidget* table);

// Removes the selected rows (several in a multiple-selection table), or else the current row.
void gmEditClearListBoxAction(QTableWidget* table);

// Moves the current row, which becomes the one selected row, by `verticalDelta` rows, wrapping round at
// both ends; without a current row, a negative delta goes to the last row and any other to the first. An
// empty table beeps. Always true, so the wheel event counts as handled and the table does not scroll by
// itself.
bool gmMouseWheelActionListboxes(QTableWidget* table, int horizontalDelta, int verticalDelta);
// The row the wheel moves the selection of a list of `count` rows to, by that rule; -1 for an empty list.
int WheelTargetRow(int current, int count, int verticalDelta);

// The lines of a table text: split at CR LF, CR and LF; a final line end ends the last line.
QStringList TableTextLines(const QString& text);
