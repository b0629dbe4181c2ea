/*
 * Works out texts, sizes and numbers for the window from the patch data it is passed, changing
 * none of it. The functions keep no state and do not depend on one another, so they can be called
 * in any order. Null entries, libraries and tables are answered with a fallback value or text.
 */
#include "windows/trees/treeslogic.h"

#include "model/terrainelementlist.h"
#include "model/terrainpatchclass.h"
#include "platform/macroman.h"

#include <algorithm>
#include <QFileInfo>
#include <QLocale>

namespace {

constexpr int kCanvasCap = 240;

} // namespace

QSize PatchCanvasSize(const TerrainPatchClass* entry, QSize current)
{
    if (!entry)
        return current;
    const bool picture = entry->HasPicture();
    // ImageLocal is followed only when HasPicture() says there is a picture; otherwise the size is
    // invalid and stays unused.
    const QSize pictureSize = picture ? entry->ImageLocal->ImageCutOut.size() : QSize();
    if (entry->ImageSource == TerrainPatchClass::kImageLibraryRoot) {
        if (!picture)
            return current;
        return { std::min(pictureSize.width(), kCanvasCap), std::min(pictureSize.height(), kCanvasCap) };
    }
    // A grid of 10 by 2 elements of 16 by 16 gives 160 by 32; with a picture of 300 by 20 the
    // width becomes 240 and the height stays 32.
    QSize size(entry->ElementWidth * entry->Width, entry->ElementHeight * entry->Height);
    if (picture) {
        if (size.width() < pictureSize.width())
            size.setWidth(std::min(pictureSize.width(), kCanvasCap));
        if (size.height() < pictureSize.height())
            size.setHeight(std::min(pictureSize.height(), kCanvasCap));
    }
    return size;
}

QString GetLibraryStatusText(const TerrainPatchClass* library)
{
    if (!library)
        return QStringLiteral("(not defined - error)");
    // The order decides: a library without a path reads "(no file path)" even if its entries are
    // loaded.
    if (library->LibraryAbsolutePath.isEmpty())
        return QStringLiteral("(no file path)");
    if (!library->LibraryPatchQueue)
        return QStringLiteral("(not yet loaded)");
    return QStringLiteral("(%1 entries)").arg(TerrainPatchChainLength(library->LibraryPatchQueue.get()));
}

std::optional<QPoint> PatchCellAt(const TerrainPatchClass& entry, int x, int y)
{
    // positions left of or above the grid are outside, not in column or row 0
    if (x < 0 || y < 0)
        return std::nullopt;
    // An element size of 0 gives cell 0 instead of a division by zero. With elements 16 wide and 3
    // columns, x 35 falls in column 2, while x 48 gives 3 and is outside.
    const int column = entry.ElementWidth > 0 ? x / entry.ElementWidth : 0;
    const int row = entry.ElementHeight > 0 ? y / entry.ElementHeight : 0;
    if (column >= entry.Width || row >= entry.Height)
        return std::nullopt;
    return QPoint(column, row);
}

QString TreesTerrainCaption(int terrain, const TerrainElementListClass* table)
{
    if (terrain <= 0)
        return QStringLiteral("transparency");
    // The count itself is still a valid place, since places are numbered from 1 here; the kPlaces
    // test keeps At() within the table whatever the count says.
    if (!table || terrain > table->ListRegularCount() || terrain >= TerrainElementListClass::kPlaces)
        return QStringLiteral("Terrain #") + QString::number(terrain);
    return MacRomanToString(table->At(terrain).Name);
}

QString HotpointText(const TerrainPatchClass* entry)
{
    if (!entry)
        return {};
    return QStringLiteral("(%1,%2)").arg(entry->HotpointX).arg(entry->HotpointY);
}

QString LibraryNameFromFileName(const QString& fileName)
{
    // Only the last four characters are examined, so "Oaks.q7t" gives "Oaks", a bare ".q7t" stays
    // whole and any folder in front is kept.
    if (fileName.size() > 4 && fileName.right(4).toUpper() == u".Q7T")
        return fileName.left(fileName.size() - 4);
    return fileName;
}

QString RootExportComment(const QDate& date, const QString& version)
{
    // The date's wording follows the system's locale, so the same export can read differently on
    // another machine.
    return QStringLiteral("Export of Q7V internal root-level Tree-Patch table, Date: ")
        + QLocale::system().toString(date, QLocale::LongFormat) + QStringLiteral(" (Q7V ") + version
        + QStringLiteral(")");
}

// The numbers do not run in the order of the modes, hence a case for each; callers must expect -1
// for other modes.
int PatchToolCursorNumber(int treeMode)
{
    switch (treeMode) {
    case 0:
        return 135;
    case 1:
        return 134;
    case 2:
        return 149;
    case 3:
        return 150;
    default:
        return -1;
    }
}
