/*
 * Checks ReadFileBytes on real files: which bytes it hands back under a limit, and which failure
 * and message it gives when it refuses. The tests put small files into a temporary folder, or take
 * files of the system, and compare the result's failure, value and message with what is expected.
 * Each message starts with the text passed as the second argument and ends with the file's name
 * without its folder.
 */
#include <gtest/gtest.h>

#include "formats/readfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString kWhat = QStringLiteral("Load thing");

// Writes the bytes and returns the full path. The data is flushed when `file` closes at the
// return, so the caller can read it at once. The folder must outlive the use of the path, because
// QTemporaryDir deletes its contents when it goes.
QString FileWith(const QTemporaryDir& folder, const char* name, const QByteArray& bytes)
{
    QFile file(folder.filePath(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

} // namespace

TEST(ReadFileBytes, TakesAFileUpToItsLimitAndRefusesWhatItCannotTake)
{
    QTemporaryDir folder;
    const QString ten = FileWith(folder, "ten.bin", "0123456789");
    const QString empty = FileWith(folder, "empty.bin", {});
    struct Case {
        QString path;
        FileReadLimits limits;
        FileReadFailure failure;
        QByteArray bytes; // when read
        QString message; // when refused
    };
    // The limit is inclusive: ten bytes pass a limit of 10 and fail one of 9. The second limit
    // value asks for the start only, so 4 gives "0123" instead of a refusal; the third turns an
    // empty file into a failure.
    const std::vector<Case> cases = {
        { ten, { 10 }, FileReadFailure::None, "0123456789", {} },
        { ten, { 9 }, FileReadFailure::TooLarge, {}, "Load thing: file too large (more than 9 bytes): ten.bin" },
        { ten, { 4, true }, FileReadFailure::None, "0123", {} },
        { ten, { 40, true }, FileReadFailure::None, "0123456789", {} },
        { empty, { 10 }, FileReadFailure::None, {}, {} },
        { empty, { 10, false, true }, FileReadFailure::Empty, {}, "Load thing: empty file: empty.bin" },
        { folder.filePath(QStringLiteral("gone.bin")), { 10 }, FileReadFailure::NotOpened, {},
            "Load thing: file not found or access denied: gone.bin" },
        { folder.path(), { 10 }, FileReadFailure::NotOpened, {},
            "Load thing: file not found or access denied: " + QFileInfo(folder.path()).fileName() },
        { QString(), { 10 }, FileReadFailure::NotOpened, {}, "Load thing: file not found or access denied: " },
    };
    for (const Case& c : cases) {
        const FileBytes read = ReadFileBytes(c.path, kWhat, c.limits);
        const std::string where = c.path.toStdString() + " limit " + std::to_string(c.limits.largest);
        EXPECT_EQ(read.failure, c.failure) << where;
        EXPECT_EQ(read.ok, c.failure == FileReadFailure::None) << where;
        // A null and an empty QByteArray compare equal, so {} in the table fits both.
        EXPECT_EQ(read.value, c.bytes) << where;
        EXPECT_EQ(read.message, c.message) << where;
    }
}

// The size is asked before a byte is read: a sparse file of a gigabyte is refused at once, and its start
// can still be had.
TEST(ReadFileBytes, AHugeFileIsRefusedBeforeItIsRead)
{
    QTemporaryDir folder;
    const QString huge = FileWith(folder, "huge.bgm", "MAPI");
    ASSERT_TRUE(QFile::resize(huge, qint64(1) << 30));
    const FileBytes refused = ReadFileBytes(huge, kWhat, { 16 * 1024 * 1024 });
    EXPECT_EQ(refused.failure, FileReadFailure::TooLarge);
    EXPECT_EQ(refused.message, QStringLiteral("Load thing: file too large (more than 16 MB): huge.bgm"));
    // Four written bytes and two zeros from the grown part. The length is given because the
    // literal alone would end at its first zero.
    const FileBytes start = ReadFileBytes(huge, kWhat, { 6, true });
    EXPECT_EQ(start.value, QByteArray("MAPI\0\0", 6));
}

// Files of the system tell no size: they are read in pieces, and the limit holds all the same. One that
// opens but cannot be read counts as not readable.
TEST(ReadFileBytes, FilesWithoutASizeKeepTheLimit)
{
    const QString status = QStringLiteral("/proc/self/status");
    if (!QFile::exists(status) || QFileInfo(status).size() != 0)
        GTEST_SKIP() << "no system file without a size here";
    const FileBytes whole = ReadFileBytes(status, kWhat, { 1024 * 1024 });
    ASSERT_TRUE(whole.ok);
    EXPECT_TRUE(whole.value.startsWith("Name:"));
    EXPECT_EQ(ReadFileBytes(status, kWhat, { 5, true }).value, QByteArray("Name:"));
    EXPECT_EQ(ReadFileBytes(status, kWhat, { 5 }).message,
        QStringLiteral("Load thing: file too large (more than 5 bytes): status"));
    // Reading starts at offset 0, an address the process has not mapped, so the open succeeds and
    // the read fails.
    const FileBytes mem = ReadFileBytes(QStringLiteral("/proc/self/mem"), kWhat, { 1024 });
    EXPECT_EQ(mem.failure, FileReadFailure::NotOpened);
    EXPECT_EQ(mem.message, QStringLiteral("Load thing: file not found or access denied: mem"));
}
