/*
 * Turns failed file operations into the program's own codes and message texts. FileErrorCode
 * judges the path first, then the device's error kind, and falls back on errno through
 * FileErrorCodeFromErrno. FileErrorMessage sets the code and its text behind the file's name.
 */
#include "platform/fileerror.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>

QString gmErrCodeText(int code)
{
    switch (code) {
    case 100:
        return QStringLiteral("Destination does not exist.");
    case 101:
        return QStringLiteral("File not found.");
    case 102:
        return QStringLiteral("Access denied.");
    case 103:
        return QStringLiteral("Out of memory / Disk full.");
    case 104:
        return QStringLiteral("File in use / Access denied.");
    case 105:
        return QStringLiteral("Invalid name.");
    default:
        return QStringLiteral("OS error.");
    }
}

int FileErrorCodeFromErrno(int systemError)
{
    switch (systemError) {
    case ENOENT:
        return 101;
    case ENOTDIR:
        return 100;
    case EACCES:
    case EPERM:
    case EROFS:
        return 102;
    case ENOSPC:
    // A used-up quota and a file over the size limit share 103 with the full disk.
    case EDQUOT:
    case ENOMEM:
    case EFBIG:
        return 103;
    case EBUSY:
    case ETXTBSY:
        return 104;
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
        return 105;
    default:
        // The system's own numbers 100 to 105 (network errors here) must not pass for ours: they keep
        // their number, negated, and read "OS error.".
        return systemError >= 100 && systemError <= 105 ? -systemError : systemError;
    }
}

int FileErrorCode(const QFileDevice& file, const QString& path)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    // A path ending in a slash has no file name, so it gives 105 even when its folder is missing
    // too.
    if (path.isEmpty() || info.fileName().isEmpty())
        return 105;
    if (!folder.exists())
        return 100;
    // Tested before the device's error, so a folder at the path gives 105 whatever the device
    // reports.
    if (info.isDir())
        return 105;
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return 103;
    case QFileDevice::PermissionsError:
        return 102;
    case QFileDevice::OpenError:
        if (!info.exists() && !(file.openMode() & QIODevice::WriteOnly))
            return 101;
        if (!folder.isWritable() || (info.exists() && !info.isWritable()))
            return 102;
        break;
    case QFileDevice::WriteError:
        // A write that fails although the folder is writable is put down to a full disk.
        if (!folder.isWritable())
            return 102;
        return 103;
    case QFileDevice::ReadError:
        if (!info.exists())
            return 101;
        if (!info.isReadable())
            return 102;
        break;
    default:
        break;
    }
    if (!info.exists() && !(file.openMode() & QIODevice::WriteOnly))
        return 101;
    return FileErrorCodeFromErrno(errno);
}

QString FileErrorMessage(const QString& prefix, const QString& path, int code)
{
    // Prefix "Save: ", path "/maps/Map1.txt" and code 103 give "Save: Map1.txt  -  last error
    // code=103 Out of memory / Disk full."
    return prefix + QFileInfo(path).fileName() + QStringLiteral("  -  last error code=") + QString::number(code)
        + QLatin1Char(' ') + gmErrCodeText(code);
}

bool IsReadableFile(const QFileInfo& file)
{
    // Only a regular file: opening a named pipe waits for a writer, and a device or a socket never ends.
    return file.exists() && file.isFile() && file.isReadable();
}
