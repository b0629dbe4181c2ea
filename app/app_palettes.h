#pragma once

#include <functional>

class WindowEditor;
struct AppSettings;

// The tool palette and the coordinates window in the running program.

// Gives the editor window's services that show the two windows, press the palette's tools, show an
// elevation in it, switch its terrain tools for Vorazo bridge data and write the read-out lines. Until the
// start-up work has run (`startedUp` false) the tool palette is only built, hidden: start-up shows it as its
// saved start-up visibility says, at its saved place.
void InstallPaletteServices(WindowEditor& editor, std::function<bool()> startedUp);

// The start-up part of both windows: each shown or hidden as the last-saved copy of its start-up
// visibility says, and the tool palette in the arrangement that gWindowToolsStyle names.
void SetUpPalettesOnStartup(const AppSettings& settings);

// Ends both windows, if they exist (the application is going away).
void ClosePalettes();
