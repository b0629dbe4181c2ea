#pragma once

#include "windows/common/hooklist.h"

#include <QString>

#include <functional>

class QMainWindow;
class QWidget;
class TreePatchImageServices;

// What the "Trees" window reaches of the rest of the program; each may be left empty (tests leave most of
// them so), and then that step is skipped or answers "cancelled".
struct TreesServices {
    // The application's menu bar in the window, and its items bound to the window's handlers while it is in
    // front (a handler answering false lets the application's own run after it).
    std::function<void(QMainWindow* window)> installMenuBar;
    std::function<void(QWidget* window, const QString& item, std::function<bool()> handler)> bindMenuItem;
    // The window's enabling of menu items, run before a menu shows while the window is in front.
    std::function<void(QWidget* window, std::function<void(const std::function<void(const QString&, bool)>&)> rules)>
        setEnableRules;
    // The caption a menu bar item shows now; empty when the bar has no such item.
    std::function<QString(const QString& item)> menuCaption;
    // The Edit menu's plain captions ("Cut", "Copy", "Paste", "Clear", "Define as Roof").
    std::function<void()> plainEditCaptions;
    // The open dialog for a tree library file, naming "a" library or the one not found; empty when cancelled.
    std::function<QString(const QString& which)> chooseLibrary;
    // `path` while a file can be written there, else (also for an empty path) the save dialog; empty when
    // cancelled.
    std::function<QString(const QString& path)> chooseLibrarySave;
    // Shows the terrain elements table.
    std::function<void()> showTerrainTable;
    // Where patches take their pictures from; none: no pictures, files or questions.
    TreePatchImageServices* images = nullptr;
};

// Every hook of TreesServices, for the check that the application installs them all.
inline constexpr std::tuple kTreesServicesHooks {
    Hook { "installMenuBar", &TreesServices::installMenuBar },
    Hook { "bindMenuItem", &TreesServices::bindMenuItem },
    Hook { "setEnableRules", &TreesServices::setEnableRules },
    Hook { "menuCaption", &TreesServices::menuCaption },
    Hook { "plainEditCaptions", &TreesServices::plainEditCaptions },
    Hook { "chooseLibrary", &TreesServices::chooseLibrary },
    Hook { "chooseLibrarySave", &TreesServices::chooseLibrarySave },
    Hook { "showTerrainTable", &TreesServices::showTerrainTable },
    Hook { "images", &TreesServices::images },
};
static_assert(ListsEveryMember<TreesServices>(kTreesServicesHooks), "a hook of TreesServices is missing from its list");
