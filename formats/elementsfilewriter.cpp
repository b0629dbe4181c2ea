#include "formats/elementsfile.h"
#include "formats/elementsfilefields.h"
#include "formats/savefile.h"
#include "platform/fileerror.h"
#include "platform/textlines.h"
#include "platform/textutils.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>

namespace {

QString OutputErrorPrefix()
{
    return QStringLiteral("TerrainElements save: Output-file could not be created: ");
}
QString InputErrorPrefix()
{
    return QStringLiteral("TerrainElements save: Input-file could not be read: ");
}

QByteArray NewFileFirstLine()
{
    return QByteArrayLiteral("Q7V\tVersion");
}

bool StartsWith(QByteArrayView line, char c)
{
    return !line.isEmpty() && line.front() == c;
}

struct Columns {
    int name = 0, classNumber = 1, height = 2, level = 3, category = 4, colour = 5, sprite = 6;

    int Highest() const { return std::max({ name, classNumber, height, level, category, colour, sprite }); }
};

Columns ColumnsOf(const TerrainElemFileStructureClass& layout)
{
    return { layout.NameColumn, layout.ClassColumn, layout.HeightColumn, layout.LevelColumn, layout.CategoryColumn,
        layout.CouleurColumn, layout.SpriteIdxColumn };
}

void AppendNumber(QByteArray& out, std::int32_t value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

// One entry line: known columns from the entry, every other column from the line it was read from.
// The line runs to the last column of its raw line or of the layout, whichever is further, so that
// neither unknown trailing columns nor known ones are lost.
void AppendEntryLine(QByteArray& out, int mode, const TerrainElementClass& entry, const Columns& columns,
    std::vector<QByteArrayView>& rawFields)
{
    int last = columns.Highest();
    if (entry.RawData.isEmpty())
        rawFields.clear();
    else
        SplitElementsFileFields(entry.RawData, rawFields);
    last = std::max({ last, static_cast<int>(rawFields.size()) - 1, 0 });

    for (int column = 0; column <= last; ++column) {
        if (column > 0)
            out.append('\t');
        // Where two known columns share a number, the earlier one in this order wins.
        if (column == columns.classNumber)
            AppendNumber(out, entry.ClassNumber);
        else if (column == columns.name)
            out.append(entry.Name);
        else if (column == columns.height)
            AppendNumber(out, entry.Height);
        else if (column == columns.level)
            AppendNumber(out, entry.Level);
        else if (column == columns.category)
            out.append(entry.Category);
        else if (column == columns.colour)
            out.append(gmColorToHexString(QColor::fromRgb(entry.Couleur)));
        else if (column == columns.sprite) {
            if (entry.TerrainSpriteIdx >= 0)
                AppendNumber(out, entry.TerrainSpriteIdx);
        }
        else
            out.append(ElementsFileField(rawFields, column));
    }
    out.append(LineEndBytes(mode));
}

} // namespace

// The old file's first line (or the new file's), its header through the "&" line, the table's
// entries, then the old file's end section from its "#" line on.
QByteArray ElementsFileContent(
    const TerrainElementListClass& table, const QByteArray* oldBytes, const TerrainElemFileStructureClass* layouts)
{
    const int mode = oldBytes ? DetermineLineEnd(*oldBytes) : kLineEndCRLF;
    TextLineReader reader(oldBytes ? QByteArrayView(*oldBytes) : QByteArrayView(), mode);
    QByteArray out;
    out.reserve((oldBytes ? oldBytes->size() : 0) + table.ListAllCount() * 64);

    const QByteArray firstLine = oldBytes ? reader.ReadLine().toByteArray() : NewFileFirstLine();
    Columns columns;
    const TerrainElemFileStructureClass* layout = FindElementsFileLayout(layouts, gmWortView(firstLine, 1));
    if (layout) {
        columns = ColumnsOf(*layout);
        AppendLine(out, mode, firstLine);
    }
    else {
        AppendLine(out, mode, NewFileFirstLine());
    }

    if (!oldBytes) {
        AppendLine(out, mode, "Name\tClass\tHeight\tLevel\tCategory\tColor\tSpriteIdx");
        AppendLine(out, mode, "&");
    }
    else if (StartsWith(firstLine, '&')) {
        // A first line that ended the header itself but named no layout has been replaced: the
        // header still needs its "&" line, or the entries would be read as header.
        if (!layout)
            AppendLine(out, mode, "&");
    }
    else {
        // Copy the header only when an "&" line closes it: without one the copy would run through
        // the old entries and end line, and the file could not be read back.
        TextLineReader lookAhead = reader;
        bool closed = false;
        while (!lookAhead.AtEnd() && !closed)
            closed = StartsWith(lookAhead.ReadLine(), '&');
        if (closed) {
            QByteArrayView line;
            do {
                line = reader.ReadLine();
                AppendLine(out, mode, line);
            } while (!StartsWith(line, '&'));
        }
        else {
            AppendLine(out, mode, "&");
        }
    }

    std::vector<QByteArrayView> rawFields;
    for (int place = 0; place < table.ListAllCount(); ++place)
        AppendEntryLine(out, mode, table.At(place), columns, rawFields);

    bool endCopied = false;
    while (!reader.AtEnd() && !endCopied) {
        const QByteArrayView line = reader.ReadLine();
        if (StartsWith(line, '#')) {
            AppendLine(out, mode, line);
            endCopied = true;
        }
    }
    if (!endCopied)
        AppendLine(out, mode, "#");
    while (!reader.AtEnd())
        AppendLine(out, mode, reader.ReadLine());
    return out;
}

FileResult WriteElementsFile(const TerrainElementListClass& table, const QString& oldPath, const QString& targetPath,
    const TerrainElemFileStructureClass* layouts)
{
    if (targetPath.isEmpty())
        return FileResult::Failure({});

    QByteArray oldBytes;
    bool hasOldFile = false;
    if (!oldPath.isEmpty()) {
        const QFileInfo info(oldPath);
        if (IsReadableFile(info)) {
            // Read whole before the target is touched, so that saving onto the old file itself keeps
            // its layout, header and end section.
            QFile file(oldPath);
            if (!file.open(QIODevice::ReadOnly))
                return FileResult::Failure(FileErrorMessage(InputErrorPrefix(), oldPath, FileErrorCode(file, oldPath)));
            oldBytes = file.readAll();
            if (file.error() != QFileDevice::NoError)
                return FileResult::Failure(FileErrorMessage(InputErrorPrefix(), oldPath, FileErrorCode(file, oldPath)));
            hasOldFile = true;
        }
        else if (QFileInfo(targetPath) == info) {
            // Saving in place a file that has gone: there is nothing to carry over and nothing to replace.
            return FileResult::Failure({});
        }
    }

    const QByteArray content = ElementsFileContent(table, hasOldFile ? &oldBytes : nullptr, layouts);
    return WriteFileAtomically(targetPath, OutputErrorPrefix(), content);
}
