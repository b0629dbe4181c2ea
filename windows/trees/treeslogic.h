#pragma once

#include <QDate>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class TerrainElementListClass;
class TerrainPatchClass;

// The rules of the "Trees" window that need no window: what its texts read and how big its patch canvas is.

// The patch canvas's size for `entry`: a patch's grid (element size times columns and rows, not capped),
// widened or heightened to its picture where that is larger, the picture's side capped at 240; a library
// with a cover the cover's size, each side capped at 240; `current` for a library without cover or none.
QSize PatchCanvasSize(const TerrainPatchClass* entry, QSize current);

// The entry-count text of a library: "(no file path)", "(not yet loaded)" or "(n entries)";
// "(not defined - error)" for none.
QString GetLibraryStatusText(const TerrainPatchClass* library);

// The grid cell under canvas position (x, y); none when it lies outside the shown grid, also left of or
// above it.
std::optional<QPoint> PatchCellAt(const TerrainPatchClass& entry, int x, int y);

// The selected terrain's label: "transparency" for 0 or less, "Terrain #" and the number above the table's
// regular entries, else the name of the entry at the place of that number.
QString TreesTerrainCaption(int terrain, const TerrainElementListClass* table);

// "(x,y)" of the entry's hotpoint; empty for none.
QString HotpointText(const TerrainPatchClass* entry);

// A library's name from its file's name: the name less ".q7t" (in any case) when more than those four
// characters are left, else the whole name.
QString LibraryNameFromFileName(const QString& fileName);

// The comment of a library exported from the root-level patches on `date`, written in the system's long
// date format, by the program of version text `version`.
QString RootExportComment(const QDate& date, const QString& version);

// The cursor number of a patch tool (135, 134, 149, 150); -1 for none.
int PatchToolCursorNumber(int treeMode);
