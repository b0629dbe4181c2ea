#pragma once

#include <QString>

// The layout entry of one window: the working values follow the window while the program runs and
// are what the preferences file keeps; the last-saved copies hold what was in force at start-up, so
// "Restore last saved screen layout" can bring every window back to it.
struct WindowCoordinatesClass {
    int Top = 0;
    int Left = 0;
    int Width = 0;
    int Height = 0;
    int FontSize = 0;
    int LastSavedFontSize = 0;
    int LastSavedHeight = 0;
    int LastSavedLeft = 0;
    int LastSavedTop = 0;
    int LastSavedWidth = 0;
    bool VisibleAtStartup = false;
    bool LastSavedVisibleAtStartup = false;
    QString FontName;
    QString LastSavedFontName;

    void RestoreFromLastSaved()
    {
        Top = LastSavedTop;
        Left = LastSavedLeft;
        Width = LastSavedWidth;
        Height = LastSavedHeight;
        FontSize = LastSavedFontSize;
        VisibleAtStartup = LastSavedVisibleAtStartup;
        FontName = LastSavedFontName;
    }

    bool operator==(const WindowCoordinatesClass&) const = default;
};

// Fixed window numbers: the index of each window's entry in gCoordsWindows.
enum WindowNumber : int {
    kWindowEditor = 0,
    kWindowTools = 1,
    kWindowNavigation = 2,
    kWindowOVM = 3,
    kWindowMMM = 4,
    kWindowRoofInspector = 5,
    kWindowMapProperties = 6,
    kWindowPreferences = 7,
    kWindowTerrain = 8,
    kWindowHelp = 9,
    kWindowLosActions = 10,
    kWindowTrees = 11,
    kWindowLayers = 12,
    kWindowDataActions = 13,
    kWindowElementsFileEditor = 14,
    kWindowMapMetaInfos = 15,
    kWindowBridgeInspector = 16,
    kWindowDataBulkActions = 17,
    kWindowCount = 18,
};
