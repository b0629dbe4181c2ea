#include <gtest/gtest.h>

#include "platform/fileerror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>

TEST(FileError, CodesFromTheSystemsError)
{
    struct Case {
        int systemError;
        int code;
    };
    for (auto [systemError, code] : { Case { ENOTDIR, 100 }, { ENOENT, 101 }, { EACCES, 102 }, { EPERM, 102 },
             { EROFS, 102 }, { ENOSPC, 103 }, { EDQUOT, 103 }, { ENOMEM, 103 }, { EBUSY, 104 }, { ETXTBSY, 104 },
             { ENAMETOOLONG, 105 }, { EISDIR, 105 } })
        EXPECT_EQ(FileErrorCodeFromErrno(systemError), code) << systemError;

    // Anything else keeps the system's number and reads "OS error.", also where that number is one of ours.
    for (int systemError : { EIO, 100, 101, 102, 103, 104, 105 }) {
        const int code = FileErrorCodeFromErrno(systemError);
        EXPECT_EQ(gmErrCodeText(code), QStringLiteral("OS error.")) << systemError;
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
    for (const Case& c : { Case { dir.filePath(QStringLiteral("missing.txt")), QIODevice::ReadOnly, 101 },
             Case { dir.filePath(QStringLiteral("no/such/map.txt")), QIODevice::ReadOnly, 100 },
             Case { dir.filePath(QStringLiteral("no/such/map.txt")), QIODevice::WriteOnly, 100 },
             Case { dir.path(), QIODevice::WriteOnly, 105 } }) {
        QFile file(c.path);
        ASSERT_FALSE(file.open(c.mode)) << qPrintable(c.path);
        EXPECT_EQ(FileErrorCode(file, c.path), c.code) << qPrintable(c.path);
    }
    EXPECT_EQ(FileErrorMessage(QStringLiteral("Save Prefs: PList-file could not be created: "),
                  dir.filePath(QStringLiteral("no/Prefs.plist")), 100),
        QStringLiteral("Save Prefs: PList-file could not be created: Prefs.plist  -  last error code=100 Destination "
                       "does not exist."));
}
