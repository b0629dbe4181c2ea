/*
 * Checks the lookup that turns a derived path into the path of a file that exists, in a temporary
 * folder filled with chosen spellings. It needs a file system that tells letter case apart, so
 * that map7.ovm and Map7.OVM are two files.
 */
#include <gtest/gtest.h>

#include "platform/companionfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A failed ASSERT leaves only this helper: the calling test is marked failed but runs on.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(CompanionFile, DerivedNameFirstThenAnyLetterCaseInItsFolder)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    Touch(dir.filePath(QStringLiteral("BGMAP100.BGM")));
    Touch(dir.filePath(QStringLiteral("map7.ovm")));
    Touch(dir.filePath(QStringLiteral("Map7.OVM")));
    ASSERT_TRUE(dir.mkdir(QStringLiteral("Roof100")));

    EXPECT_EQ(
        FindCompanionFile(dir.filePath(QStringLiteral("BGMap100.bgm"))), dir.filePath(QStringLiteral("BGMAP100.BGM")));
    // The derived name itself wins over another spelling in the same folder.
    EXPECT_EQ(FindCompanionFile(dir.filePath(QStringLiteral("Map7.OVM"))), dir.filePath(QStringLiteral("Map7.OVM")));
    EXPECT_EQ(FindCompanionFile(dir.filePath(QStringLiteral("Map7.mmm"))), QString());
    // A folder of that name is no companion file.
    EXPECT_EQ(FindCompanionFile(dir.filePath(QStringLiteral("roof100"))), QString());
    // A missing folder and an empty path give the same empty string as no match.
    EXPECT_EQ(FindCompanionFile(dir.filePath(QStringLiteral("missing/BGMap100.bgm"))), QString());
    EXPECT_EQ(FindCompanionFile(QString()), QString());
}

} // namespace
