#pragma once

class MenuBar1;

// Titles the Edit menu's Cut, Copy, Paste, Clear and Define items for the editor's current target: the roof tool
// (25), the bridge tool (26) or a shown bridge or girder picture; any other mode gets the plain captions. When
// one of the five items is missing, no caption changes.
void SetMenubarItemEditCaptions(MenuBar1& menus, int mode, bool blown, bool repaired, bool girder);
