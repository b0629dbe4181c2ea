#include "formats/savefile.h"

#include "platform/fileerror.h"

#include <QSaveFile>

FileResult WriteFileAtomically(const QString& path, const QString& errorPrefix,
                               const std::function<bool(QIODevice&)>& write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::Failure(FileErrorMessage(errorPrefix, path, FileErrorCode(file, path)));
    if (!write(file) || file.error() != QFileDevice::NoError) {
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
    return WriteFileAtomically(path, errorPrefix,
                               [&content](QIODevice& device) { return device.write(content) == content.size(); });
}
