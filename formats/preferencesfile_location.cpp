/*
 * Finds the preferences file's path by fetching both candidate folders, choosing one by what is on
 * disk at that moment, and joining the file name to it.
 */
#include "formats/preferencesfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString gmGetProgramHomeFolder()
{
    // Qt can tell this folder only once the application object exists.
    if (!QCoreApplication::instance())
        return {};
    const QString folder = QCoreApplication::applicationDirPath();
    if (folder.isEmpty())
        return {};
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString gmGetPreferencesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString ChoosePreferencesFolder(const QString& preferencesFolder, const QString& programFolder)
{
    if (!preferencesFolder.isEmpty()) {
        const QFileInfo folder(preferencesFolder);
        if (folder.isDir() && folder.isReadable())
            return preferencesFolder;
    }
    return programFolder;
}

QString PreferencesFilePath(const QString& folder, const QString& fileName)
{
    // Otherwise an empty folder would give "/name", a file at the file system's root.
    if (folder.isEmpty())
        return {};
    return folder.endsWith(QLatin1Char('/')) ? folder + fileName : folder + QLatin1Char('/') + fileName;
}

QString PreferencesFileLocation(const QString& fileName, bool createUserFolder)
{
    const QString userFolder = gmGetPreferencesFolder();
    // Must precede the choice below, which takes only an existing folder; if it is still missing
    // afterwards, the program's folder is used.
    if (createUserFolder && !userFolder.isEmpty())
        QDir().mkpath(userFolder);
    return PreferencesFilePath(ChoosePreferencesFolder(userFolder, gmGetProgramHomeFolder()), fileName);
}
