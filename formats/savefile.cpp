#include "formats/savefile.h"

#include "platform/fileerror.h"

#include <QSaveFile>

FileResult WriteFileAtomically(
    const QString& path, const QString& errorPrefix, const std::function<bool(QIODevice&)>& write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::Failure(FileErrorMessage(errorPrefix, path, FileErrorCode(file, path)));
    // A full disk can cut a write short without the device reporting it: the bytes on disk must reach
    // the position that the writer got to, or the temporary file is dropped.
    if (!write(file) || file.error() != QFileDevice::NoError || !file.flush() || file.size() < file.pos()) {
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
