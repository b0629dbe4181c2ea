#pragma once

#include "windows/common/listeditormenubar.h"

// The menu bar of the elements file editor, built once and kept for the whole run. The application's handlers
// also serve the help on editing elements files.
class MenuBar3EditElementsFile : public ListEditorMenuBar {
    Q_OBJECT
public:
    static MenuBar3EditElementsFile& Instance();

    // For tests: a bar of its own.
    MenuBar3EditElementsFile();
};
