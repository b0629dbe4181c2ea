#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QHeaderView;
class QMenu;
class QObject;
class QTableWidget;
class QWheelEvent;

// The list tasks the program's list editors share (elements file editor, bulk replacement, meta comments):
// the task buttons that insert, duplicate and delete rows, the Edit commands by caption, the context menu, the
// text an undo keeps, and the mouse wheel. The rows change here; what the window marks, asks or keeps
// goes through the hooks it hands over. `quiet` counts the changes the program makes to the rows, so
// that the window does not take them for inline edits.

// Sets the list up as the list editors show it: rows selected whole, no grid nor row headings, no
// horizontal scroll bar, headings that can be clicked and dragged wider, no word wrap, and the window
// watching the list's viewport for the wheel and the context click.
void SetUpListEditorTable(QTableWidget* list, QObject* viewportWatcher);

// Where task 0 (insert above) or task 1 (insert below) puts its new row: above or below the current
// row, at the end when there is none.
int ListInsertRow(int task, int current, int rows);
// Inserts the empty row; true once the list has it.
void InsertListRow(QTableWidget* list, int at, int& quiet);
// Copies the current row's cells into a new row below it; beeps and answers false without a current row.
bool DuplicateListRow(QTableWidget* list, int current, int columns, int& quiet);

// Deletes the selected rows, or the current one, keeping them for undo first: one row through
// `keepRow`, several through `keepAll`. `changed` follows the removal, before the next row is selected.
// Beeps and answers false when there is nothing to delete.
struct ListDeleteHooks {
    std::function<void(int row)> keepRow;
    std::function<void()> keepAll;
    std::function<void()> changed;
};
bool DeleteListRows(QTableWidget* list, int current, int& quiet, const ListDeleteHooks& hooks);

// The Edit commands as a context menu entry or a menu item names them (by caption). `fileLoaded` gates
// copy, cut and paste (it may tell the user why not); `deleteRows` is the window's delete task.
struct ListEditHooks {
    std::function<QString(const QString& name)> caption;
    Qt::CaseSensitivity captionCase = Qt::CaseSensitive;
    std::function<bool()> fileLoaded;
    std::function<void()> deleteRows;
    std::function<void()> changed;
    std::function<bool()> undoHeld;
    std::function<void()> undo;
};
void ListEditCommand(
    QTableWidget* list, const QString& caption, bool& selectAllIncludesHeader, int& quiet, const ListEditHooks& hooks);

// Fills the context menu with `names` ("-" a separator), each entry running `run` with its caption.
void FillListContextMenu(QMenu& menu, const QStringList& names, QObject* context,
    const std::function<QString(const QString& name)>& caption, const std::function<void(const QString&)>& run);
bool ClipboardHasText();

// The undo text of the whole list: each row's text followed by CR; and back to the rows' texts.
QString ListUndoTextOfAll(int rows, const std::function<QString(int row)>& rowText);
QStringList ListUndoLines(const QString& undoText);

// A press on the heading of `column`: the sort indicator moves to it, ascending, or turns round when it
// stands there already. Answers whether the rows now sort ascending.
bool ToggleSortIndicator(QHeaderView* header, int column);

// The wheel over the window moves the current row; over the list it does so too, without the list scrolling.
void ListWindowWheel(QTableWidget* list, QWheelEvent* event);
void ListViewportWheel(QTableWidget* list, QWheelEvent* event);
