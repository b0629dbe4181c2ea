#pragma once

#include "windows/common/listeditormenubar.h"

// The bulk replacement window's menu bar, built once and kept for the whole run.
class MenuBar5BulkReplacement : public ListEditorMenuBar {
    Q_OBJECT
public:
    static MenuBar5BulkReplacement& Instance();

    // For tests: a bar of its own.
    MenuBar5BulkReplacement();
};
