#pragma once

#include "formats/fileresult.h"

#include <QString>

#include <functional>

class QMainWindow;
class QWidget;
class TerrainElementListClass;

// What the preferences window reaches outside itself: the menu bar, the terrain element table and the
// windows that show it, the editor, and the windows it opens. The application installs each function as
// the part of the program it reaches arrives; a function that is not installed does nothing (and a question
// answers no, or the zero of its type).
struct PreferencesServices {
    // ---- the menu bar
    std::function<void(QMainWindow* window)> installMenuBar;
    // Binds the menu item `name` to `handler` while `window` is in front; false lets the application's run too.
    std::function<void(QWidget* window, const QString& name, std::function<bool()> handler)> bindMenuItem;
    // The Edit menu's plain captions ("Cut", "Copy", "Paste", "Clear").
    std::function<void()> setPlainEditCaptions;
    // Lets the application adjust its menu texts to new default values.
    std::function<void()> adjustMenuTextToDefaultValues;
    // The Colors menu rebuilt from the colour themes.
    std::function<void()> populateColorThemeMenu;

    // ---- the terrain element table and the element file slots
    // Reads the elements file at `path` into the table in use; a file that is not read leaves the table as it
    // was. The message is the reader's own (a failure, or a warning on success).
    std::function<FileResult(const QString& path)> loadTerrainElements;
    // The table in use; none while the program keeps none.
    std::function<TerrainElementListClass*()> terrainElementTable;
    // An open dialog for an existing file: the chosen path, empty when cancelled.
    std::function<QString(const QString& title, const QString& prompt, const QString& filter, const QString& folder)>
        chooseOpenFile;
    // The tool palette's first button names the slot in use, or reads "elements ?".
    std::function<void()> showTerrainElementsType;
    // The opening of the "Modify user interface texts" window for a slot.
    std::function<void(int slot)> showUITexts;

    // ---- the terrain table window
    std::function<void()> showTerrainWindow; // made visible
    std::function<bool()> terrainWindowVisible;
    std::function<void()> reFillListBox;
    std::function<void(int terrain)> showSelectedTerrain;
    std::function<void()> adjustFontSizeToGlobalProperties;

    // ---- the editor
    std::function<int()> selectedTerrain; // the terrain chosen for painting, negative when none
    std::function<bool()> editorHasMap;
    // Marks the terrain values of the open map as used in the table (adding the missing ones) and refills the
    // terrain table.
    std::function<void()> highlightUsedTerrainsInWindowTerrain;
    // The roof cursor style changed: the canvas shows it at once in the roof modes.
    std::function<void()> roofCursorStyleChanged;
};

// Calls an installed service; one that is missing does nothing and answers the zero of its type.
template <typename Result, typename... Parameters, typename... Arguments>
Result CallService(const std::function<Result(Parameters...)>& service, Arguments&&... arguments)
{
    if (!service)
        return Result();
    return service(std::forward<Arguments>(arguments)...);
}
