#include "windows/elementsfileeditor/elementsfilemenubar.h"

#include <QCoreApplication>

#include <memory>

namespace {

// clang-format off
const WindowMenuRow kRows[] = {
    {"", "FileMenu", "&File", "", QAction::NoRole},
    {"FileMenu", "FileElementsNew", "New", "Cmd+N", QAction::NoRole},
    {"FileMenu", "FileElementsOpen", "Open...", "Cmd+O", QAction::NoRole},
    {"FileMenu", "FileElementsSave", "Save", "Cmd+S", QAction::NoRole},
    {"FileMenu", "FileElementsSaveAs", "Save as...", "", QAction::NoRole},
    {"FileMenu", "MenuFileClose", "Close editing Elements-File", "Cmd+W", QAction::NoRole},
    {"FileMenu", "UntitledMenu2", "-", "", QAction::NoRole},
    {"FileMenu", "FilePreferences", "Preferences...", "Cmd+,", QAction::PreferencesRole},
    {"FileMenu", "FileQuit", "Quit", "Cmd+Q", QAction::QuitRole},
    {"", "EditMenu", "&Edit", "", QAction::NoRole},
    {"EditMenu", "EditUndo", "&Undo", "Cmd+Z", QAction::NoRole},
    {"EditMenu", "UntitledMenu1", "-", "", QAction::NoRole},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X", QAction::NoRole},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C", QAction::NoRole},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V", QAction::NoRole},
    {"EditMenu", "EditClear", "Clear", "", QAction::NoRole},
    {"EditMenu", "UntitledMenu0", "-", "", QAction::NoRole},
    {"EditMenu", "EditSelectAll", "Select all", "Cmd+A", QAction::NoRole},
    {"EditMenu", "EditSelectAllWithHeader", "Select all with header", "", QAction::NoRole},
    {"", "VisibilityMenu", "Visibility", "", QAction::NoRole},
    {"VisibilityMenu", "MenuVisibilityShowEditor", "Show map editor", "Cmd+M", QAction::NoRole},
    {"", "HelpMenu", "Help", "", QAction::NoRole},
    {"HelpMenu", "HelpTerrainFileStructure", "Structure of terrain elements files", "", QAction::NoRole},
    {"HelpMenu", "HelpTerrainFileEditing", "Editing terrain elements files", "", QAction::NoRole},
};
// clang-format on

std::unique_ptr<MenuBar3EditElementsFile>& SharedBar()
{
    static std::unique_ptr<MenuBar3EditElementsFile> bar;
    return bar;
}

} // namespace

MenuBar3EditElementsFile& MenuBar3EditElementsFile::Instance()
{
    std::unique_ptr<MenuBar3EditElementsFile>& bar = SharedBar();
    if (!bar) {
        bar = std::make_unique<MenuBar3EditElementsFile>();
        // gone before the application, whose event loop its menus belong to
        qAddPostRoutine([] { SharedBar().reset(); });
    }
    return *bar;
}

MenuBar3EditElementsFile::MenuBar3EditElementsFile()
    : WindowMenuBar(kRows)
{
}
