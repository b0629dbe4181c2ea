#pragma once

#include "formats/fileresult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct AppSettings;

// The preferences file: CR LF text of comment lines beginning "//" and key lines "<key> = <value>",
// read once at start-up over the defaults and rewritten whole when the program quits. Texts are
// UTF-8, the file system's encoding of paths.

// The program's own folder, ending with "/".
QString gmGetProgramHomeFolder();

// The user's configuration folder for this program; empty when the platform names none.
QString gmGetPreferencesFolder();

// The folder the preferences file lives in: the user's folder when it exists and is readable,
// otherwise the program's folder (which is tested for nothing). Reader and writer make the same
// choice, so a file written to the program's folder is found there at the next start.
QString ChoosePreferencesFolder(const QString& preferencesFolder, const QString& programFolder);

// The folder and the file name joined by exactly one "/".
QString PreferencesFilePath(const QString& folder, const QString& fileName);

// The full path of the preferences file named `fileName` as the program uses it. With
// `createUserFolder` (for writing) the user's configuration folder is made first when it is missing,
// as the Mac's preferences folder always exists.
QString PreferencesFileLocation(const QString& fileName, bool createUserFolder = false);

// Reads the file at `path` over the settings. A missing or unreadable file leaves every setting as it
// was and gives ok false (with no message: the defaults simply stay in force). A damaged or foreign
// file is taken as far as its lines make sense; it never stops the program from starting. On success
// gPreferencesFileAbsolutePath becomes `path`.
FileResult ReadPreferencesFile(AppSettings& settings, const QString& path);

// The same for bytes already in memory (no file name is recorded).
void ReadPreferencesBytes(AppSettings& settings, QByteArrayView bytes);

// The whole file as the program writes it. Window layouts are first corrected in the settings
// themselves: a negative top becomes 36, a negative left 1, a width or height below 20 becomes 20.
QByteArray PreferencesFileContent(AppSettings& settings);

// Writes the file to `path` in one go (the old file stays intact on failure). Fails with
// "Save Prefs: no write-access to: <path>" when the file or its folder cannot be written, and with
// "Save Prefs: PList-file could not be created: <name>  -  last error code=<code> <text>" when writing
// fails. An empty path (no folder found) writes nothing and fails without a message.
FileResult WritePreferencesFile(AppSettings& settings, const QString& path);
