/*
 * Checks the version texts of the application, made from its number fields, and of the system,
 * made from the answers to a version query. SystemVersionLeadingNumber reads back what
 * FormatSystemVersion wrote, so both run on the same cases.
 */
#include <gtest/gtest.h>

#include "platform/systeminfo.h"

TEST(SystemInfo, AppVersionText)
{
    using S = AppVersionFields;
    struct Case {
        AppVersionFields fields;
        const char* text;
    };
    // A final release shows its last field only when it is not zero, while an alpha keeps even the
    // zero. The second and third fields stand without a dot between them, so 1, 2, 10 reads
    // v1.210.
    for (const auto& [fields, text] :
        { Case { { 2, 3, 4, S::Final, 0 }, "v2.34" }, { { 2, 3, 4, S::Final, 2 }, "v2.34f2" },
            { { 2, 3, 4, S::Beta, 3 }, "v2.34b3" }, { { 2, 3, 4, S::Alpha, 0 }, "v2.34a0" },
            { { 2, 3, 4, S::Development, 5 }, "v2.34a5" }, { { 1, 2, 10, S::Final, 0 }, "v1.210" } })
        EXPECT_EQ(gmGetAppVersionString(fields), QString::fromLatin1(text)) << text;
    EXPECT_EQ(GetLongVersionOSString(QStringLiteral("v2.34")), QStringLiteral("v2.34 (i386)"));
    EXPECT_TRUE(gmGetAppVersionString().startsWith(QLatin1Char('v')));
}

TEST(SystemInfo, SystemVersionText)
{
    struct Case {
        SystemVersionAnswers answers;
        const char* text;
        int leadingNumber;
    };
    // The version holds one decimal digit per hex digit: 0x1068 is 10.6.8. A second answer
    // replaces the last digit, so 0x1049 with 11 gives 10.4.11. A leading number of one digit gets
    // a blank before it, which reading it back must skip.
    for (const auto& [answers, text, leadingNumber] :
        { Case { { 0x1068, 8 }, "10.6.8", 10 }, { { 0x1049, 11 }, "10.4.11", 10 },
            { { 0x922, std::nullopt }, " 9.2.2", 9 }, { { 0x1068, std::nullopt }, "10.6.8", 10 },
            { { 0x5, std::nullopt }, " 5..", 5 }, { { std::nullopt, 3 }, "no MacOS", 0 } }) {
        EXPECT_EQ(FormatSystemVersion(answers), QString::fromLatin1(text)) << text;
        EXPECT_EQ(SystemVersionLeadingNumber(QString::fromLatin1(text)), leadingNumber) << text;
    }
}

TEST(SystemInfo, RunningSystemAnswersInTheSameForm)
{
    const SystemVersionAnswers answers = QuerySystemVersion();
    const QString text = gmGetMacOSVersion();
    // A system without a version answer can only be checked for the fixed text.
    if (!answers.version) {
        EXPECT_EQ(text, QStringLiteral("no MacOS"));
        return;
    }
    EXPECT_EQ(text.count(QLatin1Char('.')), 2) << qPrintable(text);
    EXPECT_GE(SystemVersionLeadingNumber(text), 1);
}
