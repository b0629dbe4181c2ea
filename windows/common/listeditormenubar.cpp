/*
 * Puts together the menu rows of a list editor's menu bar and hands them to the base class. A row
 * starts with the name of the menu it belongs to, empty for a menu of the bar itself, followed by
 * its own name, caption and shortcut.
 */
#include "windows/common/listeditormenubar.h"

#include <vector>

namespace {

// BindEditor attaches the File handlers and Show map editor by these row names, so a name changed
// here must change there too. The Help menu's row comes last, so that the appended help items
// follow the menu they belong to.
std::vector<WindowMenuRow> ListEditorMenuRows(const char* closeCaption, std::initializer_list<WindowMenuRow> helpItems)
{
    // clang-format off
    std::vector<WindowMenuRow> rows = {
        {"", "FileMenu", "&File", ""},
        {"FileMenu", "FileElementsNew", "New", "Cmd+N"},
        {"FileMenu", "FileElementsOpen", "Open...", "Cmd+O"},
        {"FileMenu", "FileElementsSave", "Save", "Cmd+S"},
        {"FileMenu", "FileElementsSaveAs", "Save as...", ""},
        {"FileMenu", "MenuFileClose", closeCaption, "Cmd+W"},
        {"FileMenu", "UntitledMenu2", "-", ""},
        {"FileMenu", "FilePreferences", "Preferences...", "Cmd+,", QAction::PreferencesRole},
        {"FileMenu", "FileQuit", "Quit", "Cmd+Q", QAction::QuitRole},
        {"", "EditMenu", "&Edit", ""},
        {"EditMenu", "EditUndo", "&Undo", "Cmd+Z"},
        {"EditMenu", "UntitledMenu1", "-", ""},
        {"EditMenu", "EditCut", "Cu&t", "Cmd+X"},
        {"EditMenu", "EditCopy", "&Copy", "Cmd+C"},
        {"EditMenu", "EditPaste", "&Paste", "Cmd+V"},
        {"EditMenu", "EditClear", "Clear", ""},
        {"EditMenu", "UntitledMenu0", "-", ""},
        {"EditMenu", "EditSelectAll", "Select all", "Cmd+A"},
        {"EditMenu", "EditSelectAllWithHeader", "Select all with header", ""},
        {"", "VisibilityMenu", "Visibility", ""},
        {"VisibilityMenu", "MenuVisibilityShowEditor", "Show map editor", "Cmd+M"},
        {"", "HelpMenu", "Help", ""},
    };
    // clang-format on
    rows.insert(rows.end(), helpItems);
    return rows;
}

} // namespace

ListEditorMenuBar::ListEditorMenuBar(const char* closeCaption, std::initializer_list<WindowMenuRow> helpItems)
    : WindowMenuBar(ListEditorMenuRows(closeCaption, helpItems))
{
}
