#pragma once

class TerrainElementListClass;
class WindowEditor;

// The editor window's LOS commands over the application's terrain element table: File > Generate LOS,
// the LOS actions window's generate buttons, Actions > LOS actions..., and the LOS actions window
// following the editor's map and table.
void InstallLosServices(WindowEditor& editor, const TerrainElementListClass& elements);
