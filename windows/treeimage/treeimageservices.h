#pragma once

#include "windows/common/hooklist.h"

#include <QString>

#include <functional>

class QMainWindow;
class QWidget;

// What the "Tree image overlay" window reaches of the rest of the program; each may be left empty (tests
// leave most of them so), and then that step is skipped.
struct TreeImageServices {
    // The application's menu bar in the window, and its items bound to the window's handlers while it is in
    // front (a handler answering false lets the application's own run after it).
    std::function<void(QMainWindow* window)> installMenuBar;
    std::function<void(QWidget* window, const QString& item, std::function<bool()> handler)> bindMenuItem;
    // The window's enabling of menu items, run before a menu shows while the window is in front.
    std::function<void(QWidget* window, std::function<void(const std::function<void(const QString&, bool)>&)> rules)>
        setEnableRules;
    // The sprite file: read one the user picks (cancelling changes nothing), or free the one loaded.
    std::function<void()> loadSprites;
    std::function<void()> unloadSprites;
    // The editor's map view redrawn at its scroll position, when the editor has a map.
    std::function<void()> redrawEditorMap;
    // The picture file for the overlay; empty when cancelled.
    std::function<QString(const QString& filter)> choosePictureFile;
};

// Every hook of TreeImageServices, for the check that the application installs them all.
inline constexpr std::tuple kTreeImageServicesHooks {
    Hook { "installMenuBar", &TreeImageServices::installMenuBar },
    Hook { "bindMenuItem", &TreeImageServices::bindMenuItem },
    Hook { "setEnableRules", &TreeImageServices::setEnableRules },
    Hook { "loadSprites", &TreeImageServices::loadSprites },
    Hook { "unloadSprites", &TreeImageServices::unloadSprites },
    Hook { "redrawEditorMap", &TreeImageServices::redrawEditorMap },
    Hook { "choosePictureFile", &TreeImageServices::choosePictureFile },
};
static_assert(ListsEveryMember<TreeImageServices>(kTreeImageServicesHooks),
    "a hook of TreeImageServices is missing from its list");
