/*
 * Builds short version texts for the program and for the system it runs on. The system's version
 * is split into numbers, packed into hexadecimal digits and then cut apart again as text, whose
 * first characters can be read back as a number. Missing answers travel as empty optionals until
 * the formatting step chooses a text for them.
 */
#include "platform/systeminfo.h"

#include <QStringList>
#include <QSysInfo>

AppVersionFields BuildVersionFields()
{
    return { 1, 0, 0, AppVersionFields::Final, 0 };
}

QString gmGetAppVersionString(const AppVersionFields& fields)
{
    QString stage;
    switch (fields.stage) {
    case AppVersionFields::Final:
        if (fields.nonRelease > 0)
            stage = QLatin1Char('f') + QString::number(fields.nonRelease);
        break;
    case AppVersionFields::Beta:
        stage = QLatin1Char('b') + QString::number(fields.nonRelease);
        break;
    default:
        stage = QLatin1Char('a') + QString::number(fields.nonRelease);
        break;
    }
    return QLatin1Char('v') + QString::number(fields.major) + QLatin1Char('.') + QString::number(fields.minor)
        + QString::number(fields.patch) + stage;
}

QString gmGetAppVersionString()
{
    return gmGetAppVersionString(BuildVersionFields());
}

QString GetLongVersionOSString(const QString& version)
{
    return version + QStringLiteral(" (i386)");
}

SystemVersionAnswers QuerySystemVersion()
{
    const QStringList parts = QSysInfo::productVersion().split(QLatin1Char('.'));
    // Parts that the system does not name stay 0, so "14" counts as 14.0.0.
    int numbers[3] = { 0, 0, 0 };
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok || numbers[i] < 0)
            return {};
    }
    const int major = numbers[0];
    if (major < 1 || major > 99)
        return {};
    // Each of these must fit one hexadecimal digit. The full patch number is returned beside them,
    // so 10.4.11 gives 0x1049 and 11, and still reads "10.4.11".
    const unsigned minorDigit = unsigned(qMin(numbers[1], 9));
    const unsigned patchDigit = unsigned(qMin(numbers[2], 9));
    const unsigned version = unsigned(major / 10) << 12 | unsigned(major % 10) << 8 | minorDigit << 4 | patchDigit;
    return { version, numbers[2] };
}

QString FormatSystemVersion(const SystemVersionAnswers& answers)
{
    if (!answers.version)
        return QStringLiteral("no MacOS");
    QString hex = QString::number(*answers.version, 16).toUpper();
    // A major below 10 leaves three digits; the blank keeps the major in the first two places,
    // where the cuts below expect it.
    if (hex.size() < 4)
        hex.prepend(QLatin1Char(' '));
    const QString last = answers.patch ? QString::number(*answers.patch) : hex.mid(3, 1);
    return hex.left(2) + QLatin1Char('.') + hex.mid(2, 1) + QLatin1Char('.') + last;
}

QString gmGetMacOSVersion()
{
    return FormatSystemVersion(QuerySystemVersion());
}

int SystemVersionLeadingNumber(const QString& versionText)
{
    const QStringView lead = QStringView(versionText).left(2).trimmed();
    int value = 0;
    for (QChar c : lead) {
        // QChar::isDigit also accepts digits of other scripts, which the second test turns away.
        if (!c.isDigit() || c.unicode() > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}
