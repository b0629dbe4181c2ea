#pragma once

// The faces the program draws its texts in are the same on every machine. The map view writes its
// numbers and texts in "Helvetica", which Linux systems lack: it is drawn in DejaVu Sans, whatever face
// the font system would offer in its place (Nimbus Sans where Ghostscript's fonts are installed).
// The program and the test programs call this once, right after making their application object.
void UseProgramFonts();
