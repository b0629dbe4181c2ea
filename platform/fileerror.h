#pragma once

#include <QString>

class QFileDevice;
class QFileInfo;

// The program's own file error codes: 100 missing parent folder, 101 missing file, 102 permission or
// read-only file system, 103 disk full or out of memory, 104 busy, 105 bad name; any other code is
// an OS error without a text of its own.
QString gmErrCodeText(int code);

// The error code for the last failure on `path`, taken from the system's errno.
int FileErrorCodeFromErrno(int systemError);

// The error code for a failed open or write of `file` (QFile or QSaveFile) at `path`: the system's
// errno when the device kept it, otherwise worked out from what the folder and the file look like.
int FileErrorCode(const QFileDevice& file, const QString& path);

// "<prefix><name>  -  last error code=<code> <text>": the one pattern of every file error message.
// Only the file's own name is shown, not its path.
QString FileErrorMessage(const QString& prefix, const QString& path, int code);

// A regular file that is there and may be read (no folder, named pipe, device or socket): what every reader
// asks before it opens one, so that none waits on a file that never ends.
bool IsReadableFile(const QFileInfo& file);
