#pragma once

class App;
class MenuBar1;
struct AppSettings;

// Actions > Tree library actions > "Merge two tree libraries...": asks for a first and a second
// library file, reads both and writes a third that holds the entries of the first followed by those
// of the second, under the first's settings (the read-only mark of either, the first cover there is).
// The libraries read exist only while the command runs; the program's own list is not touched.
// Messages go through the program's dialogs; the wait cursor shows only while the output is written.
void MergeTwoTreeDatabases(const AppSettings& settings);

// Binds ActionsTreeLibraryMerge to the merge.
void BindTreeLibraryCommands(MenuBar1& menus, App& app);
