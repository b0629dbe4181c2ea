#pragma once

#include "formats/fileresult.h"
#include "windows/common/hooklist.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QMainWindow;
class QWidget;
class TerrainElementListClass;

// What the preferences window reaches outside itself: the menu bar, the terrain element table and the
// windows that show it, the editor, and the windows it opens. The application installs every function
// (kPreferencesServicesHooks below lists them); in a test, one that is not installed does nothing (and a
// question answers no, or the zero of its type).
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
    // The theme at that position made the one in use, as its Colors menu entry does: the colour settings, the
    // editor's patterns and the windows that draw with them follow.
    std::function<void(int position)> useColorTheme;
    // Whether the Colors menu's entry of that position carries the check mark of the theme in use.
    std::function<bool(int position)> colorThemeInUse;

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
    // The map canvas painted again with the current settings.
    std::function<void()> canvas1Refresh;
    // The edit mode (a domain base plus the tool number; 500 and above the roof modes) and the canvas cursor
    // renewed for it.
    std::function<int()> editMode;
    std::function<void()> setModeEditCursor;

    // ---- the tool palette
    // The picture and help tag of palette button `tool`, the palette made when there is none; none for a button
    // the palette lacks.
    struct ToolButtonLook {
        QImage icon;
        QString helpTag;
    };
    std::function<std::optional<ToolButtonLook>(int tool)> toolButton;
    // The palette laid out upright (0) or lying flat (1).
    std::function<void(int style)> setToolsWindowStyle;

    // ---- the layers palette and its carriers (window numbers 0 editor, 1 tools, 2 coordinates, 8 terrain)
    std::function<bool()> layersPaletteVisible;
    std::function<bool(int window)> windowVisible;
    // The carrier's LetWindowLayersFollowMyTitleBar: the palette placed at the window by the placement settings.
    std::function<void(int window)> letWindowLayersFollowMyTitleBar;

    // ---- the overview window
    std::function<bool()> overviewVisible;
    std::function<void(bool fitToPicture)> adjustOverview;

    // ---- the About page
    // The splash window shown again, which a click closes.
    std::function<void()> showSplashAgain;
};

// Every hook of PreferencesServices, for the check that the application installs them all.
inline constexpr std::tuple kPreferencesServicesHooks {
    Hook { "installMenuBar", &PreferencesServices::installMenuBar },
    Hook { "bindMenuItem", &PreferencesServices::bindMenuItem },
    Hook { "setPlainEditCaptions", &PreferencesServices::setPlainEditCaptions },
    Hook { "adjustMenuTextToDefaultValues", &PreferencesServices::adjustMenuTextToDefaultValues },
    Hook { "populateColorThemeMenu", &PreferencesServices::populateColorThemeMenu },
    Hook { "useColorTheme", &PreferencesServices::useColorTheme },
    Hook { "colorThemeInUse", &PreferencesServices::colorThemeInUse },
    Hook { "loadTerrainElements", &PreferencesServices::loadTerrainElements },
    Hook { "terrainElementTable", &PreferencesServices::terrainElementTable },
    Hook { "chooseOpenFile", &PreferencesServices::chooseOpenFile },
    Hook { "showTerrainElementsType", &PreferencesServices::showTerrainElementsType },
    Hook { "showUITexts", &PreferencesServices::showUITexts },
    Hook { "showTerrainWindow", &PreferencesServices::showTerrainWindow },
    Hook { "terrainWindowVisible", &PreferencesServices::terrainWindowVisible },
    Hook { "reFillListBox", &PreferencesServices::reFillListBox },
    Hook { "showSelectedTerrain", &PreferencesServices::showSelectedTerrain },
    Hook { "adjustFontSizeToGlobalProperties", &PreferencesServices::adjustFontSizeToGlobalProperties },
    Hook { "selectedTerrain", &PreferencesServices::selectedTerrain },
    Hook { "editorHasMap", &PreferencesServices::editorHasMap },
    Hook { "highlightUsedTerrainsInWindowTerrain", &PreferencesServices::highlightUsedTerrainsInWindowTerrain },
    Hook { "canvas1Refresh", &PreferencesServices::canvas1Refresh },
    Hook { "editMode", &PreferencesServices::editMode },
    Hook { "setModeEditCursor", &PreferencesServices::setModeEditCursor },
    Hook { "toolButton", &PreferencesServices::toolButton },
    Hook { "setToolsWindowStyle", &PreferencesServices::setToolsWindowStyle },
    Hook { "layersPaletteVisible", &PreferencesServices::layersPaletteVisible },
    Hook { "windowVisible", &PreferencesServices::windowVisible },
    Hook { "letWindowLayersFollowMyTitleBar", &PreferencesServices::letWindowLayersFollowMyTitleBar },
    Hook { "overviewVisible", &PreferencesServices::overviewVisible },
    Hook { "adjustOverview", &PreferencesServices::adjustOverview },
    Hook { "showSplashAgain", &PreferencesServices::showSplashAgain },
};
static_assert(ListsEveryMember<PreferencesServices>(kPreferencesServicesHooks),
    "a hook of PreferencesServices is missing from its list");

// Calls an installed service; one that is missing does nothing and answers the zero of its type.
template <typename Result, typename... Parameters, typename... Arguments>
Result CallService(const std::function<Result(Parameters...)>& service, Arguments&&... arguments)
{
    if (!service)
        return Result();
    return service(std::forward<Arguments>(arguments)...);
}
