#pragma once

#include <array>

class MenuBar1;
class WindowEditorState;
struct AppSettings;

// What the editor's enabling rules look at, gathered once per pass so the rules read as the conditions they are.
struct EditorMenuFacts {
    bool map = false;
    bool roofList = false; // the map's roof list has a first roof
    bool roofsCounted = false; // RoofCount is 1 or more
    bool background = false;
    bool combinedLayer = false;
    bool shadowLayer = false;
    bool trunkLayer = false;
    bool interiorBack = false;
    bool overview = false;
    bool minimap = false;
    bool losTable = false;
    bool mapData = false;
    bool girders = false;
    bool bridges = false;
    std::array<bool, 2> bridgeDefined {};
    bool ve2 = false;
    bool typeAbove2 = false;
    bool sizeDiffers = false; // the background is not the map's pixel size
    bool metaRows = false; // the meta comments list has rows
    bool editMode100to399 = false;
    bool changed = false;
    int elementWidth = 0;
    bool editUndo = false, editClear = false, editCut = false, editCopy = false, editPaste = false,
         editDefineRoof = false;
    std::array<bool, 6> layerActive {}; // background, added interior, shadow, trunks, tree image, colours
};

EditorMenuFacts CollectEditorMenuFacts(const WindowEditorState& state, const AppSettings& settings, int metaTagCount);

// The editor window's enabling rules: sets the enabled state of the map-dependent items of the File, Edit,
// Layers, Roof, Actions and Visibility menus and the check marks of the Layers and data-only scale items. It
// changes no caption and no state of the editor or the map.
void ApplyEditorEnablingRules(MenuBar1& menus, const EditorMenuFacts& facts);
