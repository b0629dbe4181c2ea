/*
 * Turns the text of an elements file into table entries. The first word of the first line picks a
 * column layout, the header is passed over up to the "&" line, and each line after it becomes one
 * entry until a "#" line or the end of the text. Loading from a path reads the whole file into
 * memory, finds its line end and hands the bytes to the parser, which fills a fresh table; the
 * caller's table is replaced only after that has succeeded.
 */
#include "formats/elementsfile.h"
#include "formats/elementsfilefields.h"
#include "model/terrainelementattributes.h"
#include "platform/fileerror.h"
#include "platform/textlines.h"
#include "platform/textutils.h"

#include <QFile>
#include <QFileInfo>

#include <new>

namespace {

QString EmptyFileMessage()
{
    return QStringLiteral("LoadTerrainElements: empty file detected. No file loaded. Hint: Q7V uses terrain file "
                          "formats of it's own (ASCII), do not use the game's file 'elements.txt' (except for VE2 "
                          "and VH3).");
}

QString NoHeaderMessage()
{
    return QStringLiteral("LoadTerrainElements: no valid file header of a Q7V-compatible terrain elements file "
                          "detected. No file loaded. Hint: Q7V uses terrain file formats of it's own (ASCII), do not "
                          "use the game's file 'elements.txt' (except for VE2 and VH3).");
}

QString NoEntriesSectionMessage()
{
    return QStringLiteral("LoadTerrainElements: no line beginning with '&' found, which ends the file header. The "
                          "file was loaded, but it holds no terrain elements.");
}

bool StartsWith(QByteArrayView line, char c)
{
    // The emptiness test comes first because front() may not be called on an empty view.
    return !line.isEmpty() && line.front() == c;
}

TerrainElementClass MakeEntry(QByteArrayView line, int place, const TerrainElemFileStructureClass& layout,
    const ElementsFileReadOptions& options, std::vector<QByteArrayView>& fields)
{
    // The fields are views into the line, so what the entry keeps is copied with toByteArray().
    // The vector comes from the caller, so its storage serves line after line.
    SplitElementsFileFields(line, fields);
    TerrainElementClass entry;
    if (options.keepRawLines)
        entry.RawData = line.toByteArray();
    // A negative column means that the layout lacks this field. The entry then keeps its initial
    // value; without the test a missing number column would be read as 0.
    if (layout.NameColumn >= 0)
        entry.Name = ElementsFileField(fields, layout.NameColumn).toByteArray();
    if (layout.ClassColumn >= 0)
        entry.ClassNumber = ElementsFileNumber(ElementsFileField(fields, layout.ClassColumn));
    if (layout.HeightColumn >= 0)
        entry.Height = ElementsFileNumber(ElementsFileField(fields, layout.HeightColumn));
    if (layout.LevelColumn >= 0)
        entry.Level = ElementsFileNumber(ElementsFileField(fields, layout.LevelColumn));
    if (layout.CategoryColumn >= 0)
        entry.Category = ElementsFileField(fields, layout.CategoryColumn).toByteArray();
    entry.Used = false;
    entry.Overwriteable = true;
    entry.IsTree = IsTreeElementName(entry.Name, layout.TreeID);

    // No column test is needed here: a negative column gives an empty field, which is handled like
    // an empty cell. The derived colour uses the category, so that must be set by now.
    const QByteArrayView colour = ElementsFileField(fields, layout.CouleurColumn);
    entry.Couleur = colour.isEmpty() ? DerivedElementColour(place, entry.Category, options.settings.ColoringFaktor)
                                     : gmHexStringToColor(colour).rgb();

    const QByteArrayView sprite = ElementsFileField(fields, layout.SpriteIdxColumn);
    // -1 is the lowest index kept: an empty field and "-7" both give -1, while "12" gives 12.
    entry.TerrainSpriteIdx = sprite.isEmpty() ? -1 : std::max(ElementsFileNumber(sprite), -1);

    entry.IsExplosive = IsExplosiveElement(entry.Name, entry.Category, options.settings);
    return entry;
}

} // namespace

FileResultOf<TerrainElementListClass> ParseElementsFile(
    QByteArrayView bytes, int lineEndMode, const ElementsFileReadOptions& options)
{
    FileResultOf<TerrainElementListClass> result;
    // Only the base part, success and message, is assigned here; the table in result.value has
    // been filled in place by the call.
    static_cast<FileResult&>(result) = ParseElementsFileInto(result.value, bytes, lineEndMode, options);
    return result;
}

FileResult ParseElementsFileInto(
    TerrainElementListClass& table, QByteArrayView bytes, int lineEndMode, const ElementsFileReadOptions& options)
{
    FileResult result;
    if (bytes.isEmpty()) {
        result.message = EmptyFileMessage();
        return result;
    }

    TextLineReader reader(bytes, lineEndMode);
    QByteArrayView line = reader.ReadLine();
    const TerrainElemFileStructureClass* layout = FindElementsFileLayout(options.layouts, gmWortView(line, 1));
    if (!layout) {
        result.message = NoHeaderMessage();
        return result;
    }

    // The first line may itself end the header.
    while (!reader.AtEnd() && !StartsWith(line, '&'))
        line = reader.ReadLine();
    // This is a warning, not a failure: the result still becomes ok below. Without an "&" line the
    // reader is already at its end, so the next loop adds nothing.
    if (!StartsWith(line, '&'))
        result.message = NoEntriesSectionMessage();

    bool hasMinusOne = false;
    std::vector<QByteArrayView> fields;
    while (!reader.AtEnd() && !StartsWith(line, '#')) {
        // Reading comes before the test, so the "&" line still held in `line` never becomes an
        // entry.
        line = reader.ReadLine();
        // For a "#" line, continue leads to the loop condition, which ends the loop. With the
        // table full, the remaining lines are read but not stored.
        if (StartsWith(line, '#') || table.ListRegularCount() >= TerrainElementListClass::kMaxInUse)
            continue;
        // The count before appending is the new entry's place: 0 for the first line in a fresh
        // table. Blank lines are not skipped and take a place too.
        TerrainElementClass entry = MakeEntry(line, table.ListRegularCount(), *layout, options, fields);
        hasMinusOne = hasMinusOne || entry.ClassNumber == -1;
        table.AppendRegular(std::move(entry));
    }

    // An entry for -1 is added only if no line brought one and there is room, counting all entries
    // and not just the regular ones.
    if (options.settings.AddMinusOne && !hasMinusOne && table.ListAllCount() < TerrainElementListClass::kMaxInUse) {
        TerrainElementClass notDefined;
        notDefined.Name = QByteArrayLiteral("not defined");
        notDefined.ClassNumber = -1;
        notDefined.Category = QByteArrayLiteral("Negative value");
        notDefined.Overwriteable = true;
        notDefined.Couleur = options.settings.ColorNegativ;
        notDefined.TerrainSpriteIdx = -1;
        table.AppendAdded(std::move(notDefined));
    }
    result.ok = true;
    return result;
}

FileResultOf<TerrainElementListClass> ReadElementsFile(const QString& path, const ElementsFileReadOptions& options)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !IsReadableFile(info))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Read, not mapped: a mapped file that another program cuts short while it is read would take the
    // program down. The size is not trusted either; files of the system's own report none.
    QByteArray bytes;
    try {
        bytes = file.readAll();
    }
    catch (const std::bad_alloc&) {
        return {};
    }
    // readAll() returns what it got even when reading broke off, so the error state must be
    // checked, or a partial file would pass as a shorter one.
    if (file.error() != QFileDevice::NoError)
        return {};
    return ParseElementsFile(bytes, DetermineLineEnd(bytes), options);
}

FileResult LoadTerrainElements(
    TerrainElementListClass& table, const QString& path, const ElementsFileReadOptions& options)
{
    FileResultOf<TerrainElementListClass> read = ReadElementsFile(path, options);
    if (read.ok)
        table = std::move(read.value);
    // The message is passed on after success as well, since it may hold the warning about the
    // missing "&" line.
    return { read.ok, std::move(read.message) };
}
