#pragma once

// For the cases of files that the program may not read or write. The administrator (root, as CI runs
// the tests) reads and writes every file, so such a case runs with the rights of an ordinary user: in
// place when the tests run as one, else in a child process that has dropped to the user "nobody".
// The child is forked after the test has set everything up, so it needs nothing of the build tree,
// and the assertion failures it meets are reported in the test with their file and line. What the work
// changes in memory stays in the child: checks of the program's state belong inside the work; the
// files it leaves can be checked after it.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDataStream>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <functional>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ordinaryuser {

struct Account {
    uid_t uid;
    gid_t gid;
};

inline std::optional<Account> Nobody()
{
    const passwd* entry = getpwnam("nobody");
    if (!entry || entry->pw_uid == 0)
        return std::nullopt;
    return Account { entry->pw_uid, entry->pw_gid };
}

// In a child process: gives up root for good. False when the system refuses.
inline bool DropTo(const Account& account)
{
    return setgroups(0, nullptr) == 0 && setresgid(account.gid, account.gid, account.gid) == 0
        && setresuid(account.uid, account.uid, account.uid) == 0 && geteuid() == account.uid && setresuid(0, 0, 0) != 0;
}

inline bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

inline QByteArray ReadAll(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    return bytes;
}

// Forks a child that drops to `account` and runs `work`; the child's exit code, or -1 when it did not
// exit by itself. The child ends with _exit: no destructor of the test (temporary folders!) runs twice.
inline int InChild(const Account& account, const std::function<void(int resultFd)>& work, QByteArray& result)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return -1;
    }
    if (child == 0) {
        close(pipeFds[0]);
        alarm(120); // a child that hangs ends and is reported
        if (!DropTo(account))
            _exit(3);
        work(pipeFds[1]);
        close(pipeFds[1]);
        _exit(0);
    }
    close(pipeFds[1]);
    result = ReadAll(pipeFds[0]);
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace ordinaryuser

// Whether a case can be run with the rights of an ordinary user here: always under an ordinary user;
// under root when the user "nobody" exists and the system lets a process become it.
inline bool OrdinaryRightsAvailable()
{
    if (geteuid() != 0)
        return true;
    static const bool available = [] {
        const std::optional<ordinaryuser::Account> nobody = ordinaryuser::Nobody();
        QByteArray unused;
        return nobody
            && ordinaryuser::InChild(
                   *nobody, [](int) {}, unused)
            == 0;
    }();
    return available;
}

inline constexpr const char* kNoOrdinaryUser = "running as root with no ordinary user to drop to";

// Under root: hands `path` and everything below it to the ordinary user, so the work can reach it as
// its owner. The folders above it must let everyone pass (as /tmp does). Nothing under an ordinary user.
inline void GiveToOrdinaryUser(const QString& path)
{
    const std::optional<ordinaryuser::Account> nobody = ordinaryuser::Nobody();
    if (geteuid() != 0 || !nobody)
        return;
    const auto give = [&](const QString& entry) {
        EXPECT_EQ(lchown(QFile::encodeName(entry).constData(), nobody->uid, nobody->gid), 0) << entry.toStdString();
    };
    give(path);
    QDirIterator below(
        path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (below.hasNext())
        give(below.next());
    for (QFileInfo folder(QFileInfo(path).absolutePath()); !folder.isRoot(); folder.setFile(folder.absolutePath())) {
        struct stat status { };
        if (stat(QFile::encodeName(folder.filePath()).constData(), &status) == 0 && !(status.st_mode & S_IXOTH)
            && status.st_uid != nobody->uid)
            ADD_FAILURE() << "the ordinary user cannot pass " << folder.filePath().toStdString()
                          << " to reach the test's files; set TMPDIR to a folder everyone can pass";
    }
}

// Runs `work` with the rights of an ordinary user (see above). Call it only when OrdinaryRightsAvailable().
inline void RunWithOrdinaryRights(const std::function<void()>& work)
{
    const std::optional<ordinaryuser::Account> nobody = ordinaryuser::Nobody();
    if (geteuid() != 0 || !nobody) {
        work();
        return;
    }
    QByteArray reported;
    const int exitCode = ordinaryuser::InChild(
        *nobody,
        [&work](int resultFd) {
            testing::TestPartResultArray results;
            {
                const testing::ScopedFakeTestPartResultReporter intercept(
                    testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
                try {
                    work();
                }
                catch (...) {
                    ADD_FAILURE() << "the work threw an exception";
                }
            }
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            for (int i = 0; i < results.size(); ++i) {
                const testing::TestPartResult& result = results.GetTestPartResult(i);
                if (result.failed())
                    out << QByteArray(result.file_name() ? result.file_name() : "") << qint32(result.line_number())
                        << QByteArray(result.message());
            }
            ordinaryuser::WriteAll(resultFd, bytes);
        },
        reported);
    QDataStream in(reported);
    while (!in.atEnd()) {
        QByteArray file, message;
        qint32 line = 0;
        in >> file >> line >> message;
        if (in.status() != QDataStream::Ok)
            break;
        ADD_FAILURE_AT(file.constData(), line) << message.constData();
    }
    if (exitCode != 0)
        ADD_FAILURE() << "the work under the ordinary user did not finish (exit code " << exitCode << ")";
}
