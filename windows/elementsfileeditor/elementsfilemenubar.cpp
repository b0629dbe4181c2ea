/*
 * Hands the base class the window's close caption and the two help entries, and keeps one shared
 * bar that Instance returns on each call.
 */
#include "windows/elementsfileeditor/elementsfilemenubar.h"

MenuBar3EditElementsFile& MenuBar3EditElementsFile::Instance()
{
    return Shared<MenuBar3EditElementsFile>();
}

MenuBar3EditElementsFile::MenuBar3EditElementsFile()
    : ListEditorMenuBar("Close editing Elements-File",
        { { "HelpMenu", "HelpTerrainFileStructure", "Structure of terrain elements files", "" },
            { "HelpMenu", "HelpTerrainFileEditing", "Editing terrain elements files", "" } })
{
}
