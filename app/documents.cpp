/*
 * Maps a document's path to a map data file by its last four characters, asking the file system
 * only which letter case of the new ending exists.
 */
#include "app/documents.h"

#include <QFileInfo>

QString DataFileForDocument(const QString& path)
{
    // Four characters or fewer leave no room for a name before an ending.
    if (path.size() <= 4)
        return path;
    const QString ending = path.right(4).toUpper();
    if (ending == QLatin1String(".LOS"))
        return {};
    static const QLatin1String kGraphics[]
        = { QLatin1String(".BGM"), QLatin1String(".OVM"), QLatin1String(".MMM"), QLatin1String(".RFM") };
    for (const QLatin1String& graphics : kGraphics) {
        if (ending != graphics)
            continue;
        // Three characters go and the dot stays: "north.bgm" becomes "north." and then
        // "north.TXT".
        const QString stem = path.chopped(3);
        const QString upper = stem + QLatin1String("TXT");
        if (QFileInfo::exists(upper))
            return upper;
        const QString lower = stem + QLatin1String("txt");
        return QFileInfo::exists(lower) ? lower : upper;
    }
    return path;
}
