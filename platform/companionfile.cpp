/*
 * Resolves a file name whose letter case may differ from the one on disk. The path as given is
 * tried first, so the folder is listed only when that fails.
 */
#include "platform/companionfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool EqualIgnoringAsciiCase(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        // Only a to z are folded: x (120) becomes X (88), while an accented letter must match
        // exactly.
        if (x >= u'a' && x <= u'z')
            x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z')
            y = char16_t(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

QString FindCompanionFile(const QString& derivedPath)
{
    if (derivedPath.isEmpty())
        return {};
    const QFileInfo derived(derivedPath);
    if (derived.exists() && !derived.isDir())
        return derived.absoluteFilePath();
    const QDir folder = derived.absoluteDir();
    if (!folder.exists())
        return {};
    const QString wanted = derived.fileName();
    // Sorting by name makes the pick repeatable when several entries match.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (EqualIgnoringAsciiCase(entry, wanted))
            return folder.absoluteFilePath(entry);
    }
    return {};
}
