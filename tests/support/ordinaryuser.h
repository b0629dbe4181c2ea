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
#include <string>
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

// The first folder from the root down to `path`'s parent that lets no other user pass, as a clause for
// the reason below; empty when there is none to name.
inline QByteArray ClosedFolderAbove(const QByteArray& path)
{
    QByteArray folder = "/";
    const QList<QByteArray> parts = path.split('/');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (!parts[i].isEmpty())
            folder += (folder.endsWith('/') ? "" : "/") + parts[i];
        struct stat status { };
        if (stat(folder.constData(), &status) == 0 && !(status.st_mode & S_IXOTH))
            return ": " + folder + " lets no other user pass (mode " + QByteArray::number(status.st_mode & 07777, 8)
                + ")";
    }
    return {};
}

} // namespace ordinaryuser

// Why the files in `folder` cannot be worked on here with the rights of an ordinary user, or empty when
// they can: always under an ordinary user; under root when the user "nobody" exists, the system lets a
// process become it, and it can pass every folder above `folder` (the work hands the folder itself to
// it with GiveToOrdinaryUser). A case that cannot run skips with this reason:
//
//     if (const std::string why = NoOrdinaryRightsFor(dir.path()); !why.empty())
//         GTEST_SKIP() << why;
//
// Where the cases must run (Q7V_PERMISSION_TESTS=required, as .ci/run sets it), the reason is a failure.
inline std::string NoOrdinaryRightsFor(const QString& folder)
{
    if (geteuid() != 0)
        return {};
    QByteArray why;
    const std::optional<ordinaryuser::Account> nobody = ordinaryuser::Nobody();
    const QByteArray path = QFile::encodeName(QFileInfo(folder).absoluteFilePath());
    QByteArray reached;
    if (!nobody)
        why = "running as root with no user \"nobody\" to drop to";
    else if (ordinaryuser::InChild(
                 *nobody,
                 [&path](int resultFd) {
                     struct stat status { };
                     if (stat(path.constData(), &status) == 0)
                         ordinaryuser::WriteAll(resultFd, "reached");
                 },
                 reached)
        != 0)
        why = "running as root, and the system does not let a process become \"nobody\"";
    else if (reached != "reached")
        why = "running as root, and the user \"nobody\" cannot reach " + path + ordinaryuser::ClosedFolderAbove(path)
            + " (the test folders are made in TMPDIR, else /tmp)";
    if (!why.isEmpty() && qgetenv("Q7V_PERMISSION_TESTS") == "required")
        ADD_FAILURE() << why.constData() << " (Q7V_PERMISSION_TESTS=required: the case must run here)";
    return why.toStdString();
}

// Under root: hands `path` and everything below it to the ordinary user, so the work can reach it as
// its owner. Nothing under an ordinary user.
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
}

// Runs `work` with the rights of an ordinary user (see above). Call it only when NoOrdinaryRightsFor the
// work's folder is empty.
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
