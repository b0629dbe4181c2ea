#pragma once

#include "editor/paint/canvaspaint.h"

class WindowEditor;

// The application's lists that the map view reads (terrain element table, sprites, the terrain table
// window's category states). The application sets them once it holds them; until then the view draws
// without false colours and trees.
void SetCanvasPaintSources(CanvasPaintSources sources);
const CanvasPaintSources& ApplicationCanvasPaintSources();

// The painter of an editor window, made on first use and kept with the window.
CanvasPaint& EditorCanvasPaint(WindowEditor& editor);
// The input of a paint of that window: its state, settings and canvas, the application's lists.
CanvasPaint::Input EditorCanvasPaintInput(WindowEditor& editor);

// Recomposes the editor's screen image (thisCanvas1Contents) at its canvas's size and asks the canvas to
// show it; the canvas's paint event only copies that image. Tools that draw into the screen image
// themselves ask the canvas for an update afterwards.
void RefreshCanvasScreenImage(WindowEditor& editor);
