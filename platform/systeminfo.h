#pragma once

#include <QString>

#include <optional>

// The program's version fields, fixed when it is built.
struct AppVersionFields {
    enum Stage { Development = 0, Alpha = 1, Beta = 2, Final = 3 };
    int major = 0;
    int minor = 0;
    int patch = 0;
    int stage = Final;
    int nonRelease = 0;
};

// The fields of this build.
AppVersionFields BuildVersionFields();

// "v" major "." minor patch and a stage mark: v2.34 (final), v2.34f2, v2.34b3, v2.34a0.
QString gmGetAppVersionString(const AppVersionFields& fields);
QString gmGetAppVersionString();

// The version text followed by the processor family, as the splash and preferences windows show it.
QString GetLongVersionOSString(const QString& version);

// The two answers of the system's version query: the version as a number whose hexadecimal digits are
// its decimal digits (0x1068 for 10.6.8), and the patch number on its own. Either may be missing.
struct SystemVersionAnswers {
    std::optional<unsigned> version;
    std::optional<int> patch;
};

// The answers of the running system, taken from QSysInfo's product version: major.minor.patch with a
// major of 1 to 99; a minor beyond 9 is given as 9, as the query itself did. A system that names no
// such version gives no answer.
SystemVersionAnswers QuerySystemVersion();

// The system version text: "10.6.8", " 9.2.2" for three hexadecimal digits, "no MacOS" without answer.
QString FormatSystemVersion(const SystemVersionAnswers& answers);
QString gmGetMacOSVersion();

// The number that the first two characters of the system version text read as (leading blanks are
// skipped, reading stops at the first non-digit): 10 for "10.6.8", 9 for " 9.2.2", 0 for "no MacOS".
// Live scrolling starts switched on when it is greater than 9.
int SystemVersionLeadingNumber(const QString& versionText);
