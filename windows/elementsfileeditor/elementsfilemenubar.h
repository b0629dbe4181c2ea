#pragma once

#include "windows/common/windowmenubar.h"

// The menu bar of the elements file editor: File, Edit, Visibility and Help, built once and kept for the
// whole run. The application's handlers serve Preferences, Quit and the help on editing elements files.
class MenuBar3EditElementsFile : public WindowMenuBar {
    Q_OBJECT
public:
    static MenuBar3EditElementsFile& Instance();

    // For tests: a bar of its own.
    MenuBar3EditElementsFile();
};
