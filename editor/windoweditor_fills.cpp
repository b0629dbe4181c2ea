// The flood fills that the fill tools of the canvas call. The tools set the fills' values (the old and the
// new value, the reference colour and tolerances) on the state first. These forms leave the map as it is
// until the fills themselves are part of the program.
#include "editor/windoweditor.h"

void WindowEditor::FloodFillTerrain_linear(int, int) { }

QRgb WindowEditor::GetTerrainTileMediumColor(int, int)
{
    return 0xFFFFFF;
}

void WindowEditor::FloodFillTerrain_ColorBased_linear(int, int) { }

void WindowEditor::FloodFillTerrain_Bordering_linear(int, int) { }

void WindowEditor::FloodFillElevation_linear(int, int) { }

void WindowEditor::FloodFillVE2Elevation_linear(int) { }
