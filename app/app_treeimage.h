#pragma once

class App;

// The "Tree image overlay" window in the running program: the menu bar, the sprite file commands of the
// application and the editor's map view reached through its services, and Edit > "Select tree image
// overlay..." showing it.
void InstallTreeImageWindow(App& app);
// Ends the window, if it exists (the application is going away).
void CloseTreeImageWindow();
