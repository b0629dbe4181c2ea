#pragma once

#include "model/terrainelementsettings.h"

#include <QString>

#include <memory>

class MapClass;
class TerrainElementListClass;
class WindowEditor;
struct AppSettings;

// Setting up the editor for a new map: the new map dialog's empty map and every map read from a data
// file come through here. The new map is built aside and swapped in only once it and its pictures
// exist, so a failed set-up leaves the open map, its pictures and its undo data as they were.

// The terrain element table whose used marks follow the open map; without a table they are skipped.
struct NewMapTable {
    TerrainElementListClass* table = nullptr;
    TerrainElementSettings elementSettings;
};

// Whether the open map may be replaced: no map, nothing unsaved, or the user chose "Continue without
// saving" at the unsaved-changes question.
bool MayReplaceOpenMap(WindowEditor& editor);

// An empty map of the new-map settings' type and size (gNewCreateType, gNewCreateWidth,
// gNewCreateHeight), every tile holding the default terrain and elevation; a Gnab map (type 7) gets
// 8 pixels per metre and 24-bit graphics while gAllowNewFeatures2012 is on. Null when the map cannot
// be made (over the tile limit, or no memory).
std::unique_ptr<MapClass> BuildNewMap(const AppSettings& settings);

// What a new map's background starts as.
enum class NewMapBackground {
    White, // a white picture of the map's size
    // None yet: the caller reads the map set's background file right after and gives the map the white
    // picture through PlaceWhiteBackground only when that brings none. The white picture of a large map
    // runs to hundreds of megabytes that a background read would replace at once.
    FromFile,
};

// Puts `map` into the editor in place of the open map: a white background (or the template
// gNewCreateBackPict drawn at the top left, which marks background and minimap changed) and a
// minimap at gInternalColorDepth; no overview, no LOS table, no undo step, no highlighted roof; the
// window without its modified mark and titled `title`; the terrain table's marks reset to the default
// element (and -1 with gTerrainAddMinusOne); the edit mode and roof display by gNewCreateType. False
// when the background picture cannot be made: nothing has changed then. With NewMapBackground::FromFile
// the background stays null (its size is the map's all the same) and the template is not drawn.
bool InstallNewMap(WindowEditor& editor, std::unique_ptr<MapClass> map, const QString& title, const NewMapTable& table,
    NewMapBackground background = NewMapBackground::White);

// Gives the open map the white background of a new map when it has none, as after a background file
// that was missing, declined or refused. False when the picture cannot be made or there is no map.
bool PlaceWhiteBackground(WindowEditor& editor);

// "Editing new map (<width / 3>x<height / 3>)": the title of a map that has no data file yet.
QString NewMapTitle(const MapClass& map);

// The new map dialog's set-up: the unsaved-changes question, then a new map of the new-map settings.
// False when the user kept the open map or the new map or its background could not be made (which
// NewMapNotCreatedMessage tells); the open map stays as it was in every case.
bool CreateNewMap(WindowEditor& editor, const NewMapTable& table);
QString NewMapNotCreatedMessage();
