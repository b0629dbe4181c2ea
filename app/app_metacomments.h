#pragma once

#include "app/filechooser.h"

class MenuBar1;
struct AppSettings;

// The meta comment commands of the main menu: the three exports, the import, the add and Visibility > "Show
// map meta-comments".

// The save dialog of an export; `extension` is "xml", "txt" or "html". A suggested name follows the data
// file last read: "XMeta.xml" for X.txt, "Map101Meta.xml" for the VE2 map 101.
SaveFileRequest MetaFileRequest(const AppSettings& settings, const QString& path, const QString& extension);
// An existing writable `path` without a dialog, else the dialog's answer; empty when cancelled.
QString SaveMetaFile(const AppSettings& settings, const QString& path, const QString& extension);
OpenFileRequest XMLFileRequest();
QString GetXMLFile();

void BindMetaCommentCommands(MenuBar1& menus, AppSettings& settings);

// The "Map meta comments" window in the running program: it shows and edits the open map's comments, the
// shared menu bar in it with its Edit commands and enabling, and the comments' marking and refills reaching
// it. Visibility > "Show map meta-comments" and the properties window's button show it.
void InstallMetaCommentsWindow(AppSettings& settings);
void ShowMetaCommentsWindow();
// Made at start-up and shown or hidden as the last-saved copy of its start-up visibility says.
void SetUpMetaCommentsOnStartup(const AppSettings& settings);
// Stores its place and size when the program quits, shown or hidden.
void CloseMetaCommentsWindowOnQuit();
// Ends the window (the application is going away).
void CloseMetaCommentsWindow();
