#pragma once

#include "model/terrainelementclass.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The elements file editor's table without widgets: the texts that stand in its eight columns, the values
// read back from them, the column widths and the window's layout for a size, the clean-up after an edit and
// the sort. The window keeps the rows in a table widget; these rules are the same whatever shows them.

constexpr int kElementsColumnCount = 8;
enum ElementsColumn {
    kColumnClass = 0,
    kColumnName = 1,
    kColumnHeight = 2,
    kColumnLevel = 3,
    kColumnCategory = 4,
    kColumnColor = 5,
    kColumnSprite = 6,
    kColumnRawData = 7,
};

using ElementRowCells = std::array<QString, kElementsColumnCount>;

// "Class", "Name", ... "RawData".
QStringList ElementsTableHeadings();
// Centred for the numbers (Class, Height, Level, Sprite-Idx), left for the texts.
Qt::Alignment ElementsColumnAlignment(int column);

// A class number as the table shows it: at least three digits for 0 and above (007, 1234), plain below.
QString ElementsClassText(std::int32_t classNumber);

// The raw line of a row travels in its hidden cell with its TABs as U+001F, so that the clipboard and the
// undo copy, which cut rows into cells at TAB, carry the line whole.
QString RawLineToCell(const QByteArray& rawLine);
QByteArray CellToRawLine(const QString& cell);

// The eight texts of an entry (the colour also goes into the colour cell's tag, which the window keeps).
ElementRowCells ElementCellsOf(const TerrainElementClass& entry);
// Writes the shown columns of a row back into an entry; numbers are read as the leading number of the
// text (12abc is 12, 7.9 is 7, none is 0, saturating at 32 bits), an empty or negative sprite index is
// -1, and the colour is read from the colour text. The entry's other properties stay.
void ReadElementCells(const ElementRowCells& cells, TerrainElementClass& entry);

// What an inline edit leaves in a cell: a class number of 0 and above rewritten with three digits (a
// negative one stays as typed); a colour rewritten as its six digits, `colour` receiving it.
QString CleanClassCell(const QString& text);
QString CleanColorCell(const QString& text, QRgb& colour);

// The widths of the eight columns for a list `width` pixels wide (the last is 0: the raw line is hidden).
std::array<int, kElementsColumnCount> ElementsColumnWidths(int width);

// How two cells of a sorted column compare: both numbers (decimal digits, or hexadecimal with a marker)
// compare by value, giving 1 when the first is greater and -1 otherwise, also when they are equal; any
// other pair compares as text by code units (-1, 0, 1).
int CompareElementCells(const QString& first, const QString& second);
// The sort key of a Height or Level cell: trimmed and right-aligned in a field of 15 (a longer text is kept
// whole), so that those columns sort as right-aligned text.
QString RightAlignedSortKey(const QString& text);

// A stable merge sort of `count` rows by `compare(a, b)`, which tells like CompareElementCells whether row
// a goes after row b (> 0). It only ever moves rows when the comparison says one is greater, so equal rows
// keep their order even when the comparison calls them "less" both ways. Returns the new order of the rows.
std::vector<int> MergeSortRows(int count, bool ascending, const std::function<int(int a, int b)>& compare);

// The editor's menu bar rules: which of its items are enabled in a state.
struct ElementsEditorState {
    bool hasList = false; // a table loaded or made new
    bool changed = false;
    int rowCount = 0;
    int selectedCount = 0;
    int undoLine = -1; // -1 none, 0 and above a row, -99 the whole table
};
// Whether the item of that name is enabled; items without a rule are.
bool ElementsMenuItemEnabled(const QString& name, const ElementsEditorState& state);

// The names of the context menu's entries, in order, separators as "-": undo, the row commands for a current
// or several selected rows, paste when the clipboard holds text, select all when the table has rows.
QStringList ElementsContextMenuNames(const ElementsEditorState& state, bool hasCurrentRow, bool clipboardHasText);
