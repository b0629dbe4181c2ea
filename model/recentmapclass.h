#pragma once

#include <QString>

// One map of the "Open recent" list: the full path of its data file and that file's name, which is
// the caption of its menu item. The list itself is AppSettings::gRecentOpened, most recent first.
struct RecentMapClass {
    QString FullPath;
    QString Name;

    // A record for `fullPath`, named by the text after the path's last separator (all of it when it
    // holds none).
    static RecentMapClass FromPath(const QString& fullPath)
    {
        const qsizetype slash = fullPath.lastIndexOf(QLatin1Char('/'));
        return { fullPath, slash < 0 ? fullPath : fullPath.mid(slash + 1) };
    }

    bool operator==(const RecentMapClass&) const = default;
};
