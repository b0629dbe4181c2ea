#include "formats/savefile.h"

#include "platform/fileerror.h"

#include <QFileInfo>
#include <QSaveFile>

#include <new>

FileResult WriteFileAtomically(
    const QString& path, const QString& errorPrefix, const std::function<bool(QIODevice&)>& write)
{
    // The rename at the end would put a regular file in place of a device or pipe of the name (also one
    // behind a link), for root even in /dev.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir())
        return FileResult::Failure(FileErrorMessage(errorPrefix, path, 102));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::Failure(FileErrorMessage(errorPrefix, path, FileErrorCode(file, path)));
    // A full disk can cut a write short without the device reporting it: the bytes on disk must reach
    // the position that the writer got to, or the temporary file is dropped.
    bool written = false;
    try {
        written = write(file);
    }
    catch (const std::bad_alloc&) {
        // The writer's own memory (its pieces, a row) could not be had: told as the system tells it.
        file.cancelWriting();
        return FileResult::Failure(FileErrorMessage(errorPrefix, path, 103));
    }
    if (!written || file.error() != QFileDevice::NoError || !file.flush() || file.size() < file.pos()) {
        const int code = FileErrorCode(file, path);
        file.cancelWriting();
        return FileResult::Failure(FileErrorMessage(errorPrefix, path, code));
    }
    if (!file.commit())
        return FileResult::Failure(FileErrorMessage(errorPrefix, path, FileErrorCode(file, path)));
    return FileResult::Success();
}

FileResult WriteFileAtomically(const QString& path, const QString& errorPrefix, const QByteArray& content)
{
    return WriteFileAtomically(
        path, errorPrefix, [&content](QIODevice& device) { return device.write(content) == content.size(); });
}
