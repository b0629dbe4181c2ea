#pragma once

#include "windows/common/windowmenubar.h"

// The bulk replacement window's menu bar: File, Edit, Visibility and Help, built once and kept for the
// whole run. The application's handlers serve Preferences and Quit.
class MenuBar5BulkReplacement : public WindowMenuBar {
    Q_OBJECT
public:
    static MenuBar5BulkReplacement& Instance();

    // For tests: a bar of its own.
    MenuBar5BulkReplacement();
};
