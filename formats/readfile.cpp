#include "formats/readfile.h"

#include "platform/fileerror.h"
#include "platform/largepages.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <new>

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;
constexpr qint64 kChunk = 64 * 1024;

QString LargestText(qint64 largest)
{
    if (largest >= kMegabyte && largest % kMegabyte == 0)
        return QString::number(largest / kMegabyte) + QStringLiteral(" MB");
    return QString::number(largest) + QStringLiteral(" bytes");
}

FileBytes Failed(FileReadFailure failure, const QString& what, const QString& name, qint64 largest)
{
    FileBytes result;
    result.failure = failure;
    QString text;
    switch (failure) {
    case FileReadFailure::NotOpened:
        text = QStringLiteral("file not found or access denied: ");
        break;
    case FileReadFailure::Empty:
        text = QStringLiteral("empty file: ");
        break;
    case FileReadFailure::TooLarge:
        text = QStringLiteral("file too large (more than ") + LargestText(largest) + QStringLiteral("): ");
        break;
    case FileReadFailure::OutOfMemory:
        text = QStringLiteral("not enough memory to read file: ");
        break;
    case FileReadFailure::None:
        break;
    }
    result.message = what + QStringLiteral(": ") + text + name;
    return result;
}

} // namespace

FileBytes ReadFileBytes(const QString& path, const QString& what, const FileReadLimits& limits)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qint64 largest = std::max<qint64>(limits.largest, 0);
    const auto failed = [&](FileReadFailure failure) { return Failed(failure, what, name, largest); };
    QFile file(path);
    if (path.isEmpty() || !IsReadableFile(info) || !file.open(QIODevice::ReadOnly))
        return failed(FileReadFailure::NotOpened);
    const qint64 size = file.size();
    if (size > largest && !limits.startOnly)
        return failed(FileReadFailure::TooLarge);
    FileBytes result;
    QByteArray& bytes = result.value;
    try {
        // The buffer is sized from the file's size before the first byte lands in it, so that a data
        // file of tens of megabytes can take large pages.
        const qint64 told = std::min(size, largest);
        if (told > 0) {
            bytes = QByteArray(qsizetype(told), Qt::Uninitialized);
            AdviseLargePages(bytes.data(), std::size_t(told));
            bytes.truncate(qsizetype(std::max<qint64>(file.read(bytes.data(), told), 0)));
        }
        // A file that grew meanwhile, or one whose size the system does not tell (those of the system's
        // own report none): read on in chunks up to one byte past the limit.
        const qint64 stop = limits.startOnly ? largest : largest + 1;
        while (file.error() == QFileDevice::NoError && bytes.size() < stop) {
            const QByteArray chunk = file.read(std::min(kChunk, stop - bytes.size()));
            if (chunk.isEmpty())
                break;
            bytes += chunk;
        }
    }
    catch (const std::bad_alloc&) {
        return failed(FileReadFailure::OutOfMemory);
    }
    if (file.error() != QFileDevice::NoError)
        return failed(FileReadFailure::NotOpened);
    if (bytes.size() > largest)
        return failed(FileReadFailure::TooLarge);
    if (bytes.isEmpty() && limits.refuseEmpty)
        return failed(FileReadFailure::Empty);
    result.ok = true;
    return result;
}
