#pragma once

class App;
class MenuBar1;
class WindowEditor;

// The elements file editor and the slot captions window in the running program.

// Names the settings and the file choosers to the elements file editor, binds its menu bar's Preferences,
// Quit and help items to the application's handlers and the main menu's "Edit external terrain elements
// file..." to showing it; the slot captions window gets the settings too.
void InstallElementsFileEditor(App& app, MenuBar1& menus);
// The editor window hides the elements file editor when it closes (not when the program quits).
void InstallElementsFileEditorServices(WindowEditor& editor);
// Start-up: the editor is made and shown or hidden as the last-saved start-up visibility of entry 14 says.
void SetUpElementsFileEditorOnStartup(const App& app);
void CloseElementsFileEditor();
