#pragma once

class EditorHost;
class MenuBar1;
class TerrainElementListClass;
class WindowEditor;
struct AppSettings;

// The terrain elements table in the running program.

// Names the table window's settings, host and element table, and gives the map view the categories it
// colours.
void InstallTerrainTableWindow(AppSettings& settings, EditorHost* host, TerrainElementListClass* table);
// The editor's services that show and hide the table and bring its used marks up to date.
void InstallTerrainTableServices(WindowEditor& editor);
// The 23 commands of the submenu "Terrain elements table": each hands its item's caption to the window and
// answers false. The application's bindings are asked last, so the answer ends the dispatch either way.
void InstallTerrainTableCommands(MenuBar1& menus);
// Built at start-up, shown or hidden as its saved start-up visibility says.
void SetUpTerrainTableOnStartup(const AppSettings& settings);
bool TerrainTableVisible();
// Ends the window (the application is going away).
void CloseTerrainTableWindow();
