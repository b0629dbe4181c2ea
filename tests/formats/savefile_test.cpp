/*
 * Checks that a save through WriteFileAtomically either replaces the target completely or leaves
 * what was there untouched. Content reaches it as a ready byte array or as a callback that fills a
 * device and reports success by its return value. Failures come back as a FileResult whose message
 * joins the caller's prefix, the bare file name, an error code and that code's text, and the last
 * test checks the texts by themselves. Each save test works in its own temporary folder, and those
 * that expect an old file to survive write it first.
 */
#include <gtest/gtest.h>

#include "formats/chunkwriter.h"
#include "formats/savefile.h"
#include "platform/fileerror.h"
#include "support/memoryrefused.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// A file that cannot be opened also gives an empty array, so the tests compare against non-empty
// content to tell a kept file from a lost one.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(SaveFile, WritesWholeFileAndReplacesTheOld)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.txt"));
    ASSERT_TRUE(WriteFileAtomically(path, QStringLiteral("Save: "), QByteArray("old")).ok);
    ASSERT_TRUE(WriteFileAtomically(path, QStringLiteral("Save: "), QByteArray("new content")).ok);
    EXPECT_EQ(ReadAll(path), QByteArray("new content"));
}

TEST(SaveFile, FailedWriteKeepsTheOldFileAndNamesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.txt"));
    ASSERT_TRUE(WriteFileAtomically(path, QStringLiteral("Save: "), QByteArray("old")).ok);
    const FileResult result
        = WriteFileAtomically(path, QStringLiteral("Save: could not be created: "), [](QIODevice& device) {
              // Bytes go to the device before the failure is reported, so the old content must
              // survive a write that had already begun.
              device.write("partial");
              return false;
          });
    EXPECT_FALSE(result.ok);
    // Only the start of the message is compared, since the code after the equals sign is not fixed
    // here.
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("Save: could not be created: map.txt  -  last error code=")))
        << result.message.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
}

#if !defined(Q7V_UNDER_ASAN)
// A writer whose pieces memory cannot hold (they are asked for aligned to a page) fails the save as the
// system's out of memory, and the old file stays.
TEST(SaveFile, AWriterThatGetsNoMemoryFailsAsOutOfMemory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.los"));
    ASSERT_TRUE(WriteFileAtomically(path, QStringLiteral("Save: "), QByteArray("old")).ok);
    FileResult result = FileResult::Success();
    {
        // The refusal lasts only for this block: the comparisons and the file read below need
        // memory themselves. The result is declared outside so that it outlives the block.
        const MemoryRefused refused;
        ASSERT_TRUE(refused.Refusing());
        result = WriteFileAtomically(path, QStringLiteral("Save LOS-file: "), [](QIODevice& device) {
            ChunkWriter out(device);
            out.Append("table", 5);
            // Append's outcome is not looked at; the value of Finish alone tells the save whether
            // the writer succeeded.
            return out.Finish();
        });
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, QStringLiteral("Save LOS-file: map.los  -  last error code=103 Out of memory / Disk full."));
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
}
#endif

TEST(SaveFile, MissingFolderIsCode100)
{
    QTemporaryDir dir;
    const FileResult result
        = WriteFileAtomically(dir.filePath(QStringLiteral("no/such/map.txt")), QStringLiteral("X: "), QByteArray("x"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, QStringLiteral("X: map.txt  -  last error code=100 Destination does not exist."));
}

// A pipe or a device under the name, also behind a link, stays what it is: the rename would put a
// regular file in its place (for root even in /dev).
TEST(SaveFile, TargetThatIsNoRegularFileIsLeftAlone)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    // Nothing reads from this pipe, so a plain blocking open for writing would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(pipe, link));
    for (const QString& path : { pipe, link }) {
        const FileResult result = WriteFileAtomically(path, QStringLiteral("X: "), QByteArray("x"));
        EXPECT_FALSE(result.ok);
        // The message names the path as given: for the link that is link.txt, not the pipe it
        // points to.
        EXPECT_EQ(result.message,
            QStringLiteral("X: ") + QFileInfo(path).fileName()
                + QStringLiteral("  -  last error code=102 Access denied."));
        struct stat status { };
        // Both rounds look at the pipe itself, so the second one shows that saving through the
        // link did not replace its target.
        ASSERT_EQ(stat(QFile::encodeName(pipe).constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << path.toStdString();
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST(FileErrorText, Codes)
{
    struct Case {
        int code;
        const char* text;
    };
    // The element type is deduced from the first entry, so the later ones can be bare braces. 99
    // and 106 lie just outside the known range of 100 to 105 and get the general text, as do 0 and
    // -1.
    for (auto [code, text] :
        { Case { 100, "Destination does not exist." }, { 101, "File not found." }, { 102, "Access denied." },
            { 103, "Out of memory / Disk full." }, { 104, "File in use / Access denied." }, { 105, "Invalid name." },
            { 0, "OS error." }, { 99, "OS error." }, { 106, "OS error." }, { -1, "OS error." } })
        EXPECT_EQ(gmErrCodeText(code), QString::fromLatin1(text)) << code;
}
