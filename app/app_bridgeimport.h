#pragma once

class WindowEditor;

// File > Import > Import Bridges.AZP file...: the bridge import window, its file dialogs and its target,
// the editor window and its map.
void InstallBridgeImportServices(WindowEditor& editor);
// The window goes with the application's settings.
void CloseBridgeImportWindow();
