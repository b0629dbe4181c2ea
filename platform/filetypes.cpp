/*
 * Keeps the table of named file kinds and builds the file dialogs' filters from it. Lookups go
 * through All, which fills the table when it is still empty, and they hand out pointers and
 * references into it. No row is added after that fill, so these stay valid. NameFilters takes
 * apart a list of names such as Join writes and adds each type's Patterns.
 */
#include "platform/filetypes.h"

namespace {

std::vector<FileType>& Table()
{
    // Built at the first call, so it does not depend on the order in which static objects are
    // constructed.
    static std::vector<FileType> table;
    return table;
}

const FileType& ByName(const char* name)
{
    FileTypes::Initialize();
    // The result of Find is used without a test, so the name must stand in the table letter for
    // letter; renaming a row means changing its accessor as well.
    return *FileTypes::Find(QString::fromLatin1(name));
}

void AddUnique(QStringList& list, const QString& pattern)
{
    if (!list.contains(pattern))
        list.append(pattern);
}

} // namespace

namespace FileTypes {

void Initialize()
{
    auto& table = Table();
    if (!table.empty())
        return;
    // The columns follow the order of FileType's fields. A name must be unique, since Find stops
    // at the first match, and must hold no ";", since NameFilters splits there.
    const char* rows[][4] = {
        { "text", "", "TEXT", "R*ch" },
        { "any file", "", "????", "????" },
        { "special/BGM", ".BGM", "VH5B", "R7UD" },
        { "special/TXT", ".TXT", "VH5T", "R7UD" },
        { "special/LOS", ".LOS", "VH5L", "R7UD" },
        { "special/MMM", ".MMM", "VH5M", "R7UD" },
        { "special/OVM", ".OVM", "VH5O", "R7UD" },
        { "special/RFM", ".RFM", "VH5R", "R7UD" },
        { "TARGA graphics file", ".tga;.targa", "TPIC", "ogle" },
        { "PICT graphics file", ".pct;.pict", "PICT", "text" },
        { "BMP graphics file", ".bmp;.dib", "BMPf", "ogle" },
        { "JPEG graphics file", ".jpg;.jfif;.jpe;.jpeg", "JPEG", "prvw" },
        { "special/VE2BRDG", "Bridg*.*", "BRDG", "JORV" },
        { "special/VE2BGM", "BGMap*.*", "MAPI", "JORV" },
        { "special/VE2MMM", "MMMap*.*", "MAPM", "JORV" },
        { "special/VE2OVM", "OVMap*.*", "MAPO", "JORV" },
        { "special/VE2RFM", "Roof*.*", "ROOF", "JORV" },
        { "special/VE2TXT", "Map*.*", "TEXT", "JORV" },
        { "special/VE2LOS", ".LOS", "LOSM", "JORV" },
        { "special/Q7V Preferences file", ".INI", "TEXT", "R7UD" },
        { "text/XML", ".xml", "TEXT", "R*ch" },
        { "text/HTML", ".htm", "html", "????" },
        { "special/Q7V Tree Library", ".q7t", "Q7TL", "R7UD" },
        { "special/AZP", ".AZP", "VH5A", "KroM" },
        { "PNG graphics file", ".png", "PNGf", "ogle" },
    };
    table.reserve(std::size(rows));
    for (const auto& row : rows)
        table.push_back({ QString::fromLatin1(row[0]), QString::fromLatin1(row[1]), QString::fromLatin1(row[2]),
            QString::fromLatin1(row[3]) });
}

const std::vector<FileType>& All()
{
    Initialize();
    return Table();
}

const FileType* Find(const QString& name)
{
    for (const FileType& type : All())
        if (type.name == name)
            return &type;
    return nullptr;
}

const FileType& AnyFile()
{
    return ByName("any file");
}
const FileType& TARGAGraphicsFile()
{
    return ByName("TARGA graphics file");
}
const FileType& PICTGraphicsFile()
{
    return ByName("PICT graphics file");
}
const FileType& BMPGraphicsFile()
{
    return ByName("BMP graphics file");
}
const FileType& JPEGGraphicsFile()
{
    return ByName("JPEG graphics file");
}

QString Join(const FileType& left, const FileType& right)
{
    return Join(left.name, right);
}

QString Join(const QString& left, const FileType& right)
{
    // The result can be the left side of another Join, which chains any number of types.
    return left + u';' + right.name;
}

QStringList Patterns(const FileType& type)
{
    QStringList patterns;
    for (const QString& ending : type.extensions.split(u';', Qt::SkipEmptyParts)) {
        // A leading dot marks an ending: ".bmp;.dib" gives "*.BMP", "*.bmp", "*.DIB", "*.dib".
        if (ending.startsWith(u'.')) {
            AddUnique(patterns, u'*' + ending.toUpper());
            AddUnique(patterns, u'*' + ending.toLower());
            continue;
        }
        // The spelling of the table comes first: "Roof*.*" gives "Roof*.*", "ROOF*.*", "roof*.*",
        // then "Roof*", "ROOF*", "roof*". AddUnique drops forms that come out equal.
        QStringList forms { ending, ending.toUpper(), ending.toLower() };
        if (ending.endsWith(QLatin1String(".*"))) {
            const QString bare = ending.chopped(2);
            forms << bare << bare.toUpper() << bare.toLower();
        }
        for (const QString& form : forms)
            AddUnique(patterns, form);
    }
    if (patterns.isEmpty())
        patterns.append(QStringLiteral("*"));
    return patterns;
}

QStringList NameFilters(const QString& filter)
{
    QStringList filters;
    for (const QString& name : filter.split(u';')) {
        const FileType* type = Find(name);
        if (!type)
            continue;
        // For the PNG row this gives "PNG graphics file (*.PNG *.png)".
        filters.append(type->name + QLatin1String(" (") + Patterns(*type).join(u' ') + u')');
    }
    if (filters.isEmpty())
        filters.append(QStringLiteral("any file (*)"));
    return filters;
}

} // namespace FileTypes
