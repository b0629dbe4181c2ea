#pragma once

#include "app/filechooser.h"

#include <QString>

// The file choosers of tree libraries. Neither reads or writes the file; the caller does, after its
// own tests.

// "a" or "this" name any library ("Select a Q7V Tree-Library"); any other text names one that was
// not found, such as "first", "second" or a library's name in single quotes.
OpenFileRequest TreeLibraryOpenRequest(const QString& text);
SaveFileRequest TreeLibrarySaveRequest();

// The chosen library file; empty when cancelled.
QString GetTreePatchDatabase(const QString& text);
// `path` itself while a file can be written there; otherwise (also when empty) the save dialog.
QString SaveTreePatchDatabase(const QString& path);
