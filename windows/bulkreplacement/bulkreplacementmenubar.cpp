/*
 * Supplies the bulk replacement window's menu bar: the common list editor bar with its own close
 * caption and one help entry.
 */
#include "windows/bulkreplacement/bulkreplacementmenubar.h"

MenuBar5BulkReplacement& MenuBar5BulkReplacement::Instance()
{
    return Shared<MenuBar5BulkReplacement>();
}

MenuBar5BulkReplacement::MenuBar5BulkReplacement()
    : ListEditorMenuBar("Close editing Translationtable-file",
        { { "HelpMenu", "HelpBulkReplacement", "Bulk data replacement", "" } })
{
}
