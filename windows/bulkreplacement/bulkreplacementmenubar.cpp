#include "windows/bulkreplacement/bulkreplacementmenubar.h"

#include <QCoreApplication>

#include <memory>

namespace {

// clang-format off
const WindowMenuRow kRows[] = {
    {"", "FileMenu", "&File", ""},
    {"FileMenu", "FileElementsNew", "New", "Cmd+N"},
    {"FileMenu", "FileElementsOpen", "Open...", "Cmd+O"},
    {"FileMenu", "FileElementsSave", "Save", "Cmd+S"},
    {"FileMenu", "FileElementsSaveAs", "Save as...", ""},
    {"FileMenu", "MenuFileClose", "Close editing Translationtable-file", "Cmd+W"},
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
    {"HelpMenu", "HelpBulkReplacement", "Bulk data replacement", ""},
};
// clang-format on

std::unique_ptr<MenuBar5BulkReplacement>& SharedBar()
{
    static std::unique_ptr<MenuBar5BulkReplacement> bar;
    return bar;
}

} // namespace

MenuBar5BulkReplacement& MenuBar5BulkReplacement::Instance()
{
    std::unique_ptr<MenuBar5BulkReplacement>& bar = SharedBar();
    if (!bar) {
        bar = std::make_unique<MenuBar5BulkReplacement>();
        // gone before the application, whose event loop its menus belong to
        qAddPostRoutine([] { SharedBar().reset(); });
    }
    return *bar;
}

MenuBar5BulkReplacement::MenuBar5BulkReplacement()
    : WindowMenuBar(kRows)
{
}
