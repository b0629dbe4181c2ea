#pragma once

#include "editor/windoweditor_graphics.h"

class MenuBar1;
class WindowEditor;
struct AppSettings;

// The map's pictures in the application's File menu: Import of the background, overview and minimap
// from picture, TARGA and OVM files; Export of the BGM, OVM and MMM files, of every layer and
// composite as a picture file or a 16-bit TARGA file. Each command asks for its file with the
// program's choosers and hands it to the editor window's graphics operations, which report their own
// failures. An import marks its part changed only when it was read; an export marks nothing.

// Binds those commands on `menus` by item name.
void BindMapGraphicsCommands(MenuBar1& menus);

// Gives the editor window's own graphics commands (Import BGM, MMM and Bridg### files, the Add
// commands, clearing and fitting the layers) and its roof file commands (Import and Add Roof file) the
// application's file choosers.
void InstallGraphicsServices(WindowEditor& editor);
// The file choosers those graphics commands ask: the graphics file of a kind, a picture file.
GraphicsFileChoosers ApplicationGraphicsFileChoosers(const AppSettings& settings);
