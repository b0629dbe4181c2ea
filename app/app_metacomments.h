#pragma once

#include "app/filechooser.h"

class MenuBar1;
struct AppSettings;

// The meta comment commands of the main menu: the three exports, the import and the add.

// The save dialog of an export; `extension` is "xml", "txt" or "html". A suggested name follows the data
// file last read: "XMeta.xml" for X.txt, "Map101Meta.xml" for the VE2 map 101.
SaveFileRequest MetaFileRequest(const AppSettings& settings, const QString& path, const QString& extension);
// An existing writable `path` without a dialog, else the dialog's answer; empty when cancelled.
QString SaveMetaFile(const AppSettings& settings, const QString& path, const QString& extension);
OpenFileRequest XMLFileRequest();
QString GetXMLFile();

void BindMetaCommentCommands(MenuBar1& menus, AppSettings& settings);
