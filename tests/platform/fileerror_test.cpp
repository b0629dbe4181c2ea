/*
 * Checks how system error numbers and failed opens become the program's own codes 100 to 105, how
 * a code is worded in a message, and which paths count as readable files. The first test feeds
 * error numbers straight in, the second gets them from opens that really fail. The last one builds
 * its pipe, link and socket with POSIX calls in a temporary folder.
 */
#include <gtest/gtest.h>

#include "platform/fileerror.h"

#include "support/namedpipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

TEST(FileError, CodesFromTheSystemsError)
{
    struct Case {
        int systemError;
        int code;
    };
    // Several system errors share one code: EACCES, EPERM and EROFS all become 102. Only the first
    // entry has to name Case, which settles the type of the whole list.
    for (auto [systemError, code] : { Case { ENOTDIR, 100 }, { ENOENT, 101 }, { EACCES, 102 }, { EPERM, 102 },
             { EROFS, 102 }, { ENOSPC, 103 }, { EDQUOT, 103 }, { ENOMEM, 103 }, { EBUSY, 104 }, { ETXTBSY, 104 },
             { ENAMETOOLONG, 105 }, { EISDIR, 105 } })
        EXPECT_EQ(FileErrorCodeFromErrno(systemError), code) << systemError;

    // Anything else keeps the system's number and reads "OS error.", also where that number is one of ours.
    for (int systemError : { EIO, 100, 101, 102, 103, 104, 105 }) {
        const int code = FileErrorCodeFromErrno(systemError);
        EXPECT_EQ(gmErrCodeText(code), QStringLiteral("OS error.")) << systemError;
        // abs() lets the number come back negated, which is how a system error 100 can stay apart
        // from our own code 100.
        EXPECT_EQ(std::abs(code), systemError);
    }
}

TEST(FileError, CodesOfFailedOpens)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        QString path;
        QIODevice::OpenMode mode;
        int code;
    };
    // The system answers ENOENT for a missing file and for a missing folder alike, so the path is
    // needed beside the error to tell 101 from 100.
    for (const Case& c : { Case { dir.filePath(QStringLiteral("missing.txt")), QIODevice::ReadOnly, 101 },
             Case { dir.filePath(QStringLiteral("no/such/map.txt")), QIODevice::ReadOnly, 100 },
             Case { dir.filePath(QStringLiteral("no/such/map.txt")), QIODevice::WriteOnly, 100 },
             Case { dir.path(), QIODevice::WriteOnly, 105 } }) {
        QFile file(c.path);
        ASSERT_FALSE(file.open(c.mode)) << qPrintable(c.path);
        EXPECT_EQ(FileErrorCode(file, c.path), c.code) << qPrintable(c.path);
    }
    // The message shows the file's name without its folder, then the code and that code's text.
    EXPECT_EQ(FileErrorMessage(QStringLiteral("Save Prefs: PList-file could not be created: "),
                  dir.filePath(QStringLiteral("no/Prefs.plist")), 100),
        QStringLiteral("Save Prefs: PList-file could not be created: Prefs.plist  -  last error code=100 Destination "
                       "does not exist."));
}

TEST(FileError, OnlyARegularFileIsReadable)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("map.txt"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write("16\n");
    written.close();
    const QString pipe = dir.filePath(QStringLiteral("pipe.txt"));
    ASSERT_TRUE(MakeNamedPipe(pipe));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    // A link to a pipe must be refused like the pipe itself, since opening a pipe for reading
    // blocks until somebody writes to it.
    ASSERT_TRUE(QFile::link(pipe, link));
    const QString socketPath = dir.filePath(QStringLiteral("socket"));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    // sun_path is a short fixed array. The strict comparison keeps room for the closing zero,
    // which the {} above has already put there.
    ASSERT_LT(std::size_t(encoded.size()), sizeof address.sun_path);
    std::copy(encoded.begin(), encoded.end(), address.sun_path);
    // Binding is what creates the socket's entry in the folder; nothing has to listen or connect.
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    struct Case {
        QString path;
        bool readable;
    };
    // Existing is not enough: /dev/zero can be opened, but reading it never comes to an end.
    for (const auto& [path, readable] : { Case { file, true }, Case { dir.path(), false }, Case { pipe, false },
             Case { link, false }, Case { socketPath, false }, Case { QStringLiteral("/dev/zero"), false },
             Case { dir.filePath(QStringLiteral("missing.txt")), false } })
        EXPECT_EQ(IsReadableFile(QFileInfo(path)), readable) << path.toStdString();
    ::close(socket);
}
