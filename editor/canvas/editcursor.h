#pragma once

class WindowEditorState;

// The number of the cursor that the canvas shows for the edit mode, -1 for the arrow. The cut-out tools
// take theirs from the roof cursor style, and the roof tools tell a shown bridge image from a roof.
int EditCursorNumber(const WindowEditorState& state, int roofCursorStyle);
