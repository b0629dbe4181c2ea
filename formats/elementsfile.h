#pragma once

#include "formats/fileresult.h"
#include "model/structuredescription.h"
#include "model/terrainelementlist.h"
#include "model/terrainelementsettings.h"

#include <QByteArrayView>
#include <QString>

// The terrain elements file: TAB-separated text whose first word names a layout ("46" the VE2 game's,
// "14" the VH3 game's, "Q7V" the program's own, or one the preferences define), header lines up to the
// first line that begins with "&", one element per line up to the first line that begins with "#",
// and an end section that this program never reads. Line ends are CR LF, CR or LF as the file has them.

struct ElementsFileReadOptions {
    const TerrainElemFileStructureClass* layouts = nullptr; // head of the layout chain
    TerrainElementSettings settings; // colours, mine words, the -1 entry
    bool keepRawLines = false; // the elements file editor keeps each line to write unknown columns back
};

// Reads the file into a fresh table. On failure the message is the reader's own, or empty when the
// file is missing, unreadable or cannot be opened. A file without an "&" line is read (with no
// entries) but carries a warning.
FileResultOf<TerrainElementListClass> ReadElementsFile(const QString& path, const ElementsFileReadOptions& options);

// The same for bytes already in memory, read with the line end `lineEndMode`.
FileResultOf<TerrainElementListClass> ParseElementsFile(
    QByteArrayView bytes, int lineEndMode, const ElementsFileReadOptions& options);
// The same into `table`, which the caller has just started afresh (Init): a table's 5001 places take half a
// megabyte, which a caller reading many files in turn keeps rather than asks for anew each time.
FileResult ParseElementsFileInto(
    TerrainElementListClass& table, QByteArrayView bytes, int lineEndMode, const ElementsFileReadOptions& options);

// Reads the file and swaps it into `table` only when it was read, so that a bad file leaves the
// table in use as it was.
FileResult LoadTerrainElements(
    TerrainElementListClass& table, const QString& path, const ElementsFileReadOptions& options);

// Writes the table's entries 0 .. ListAllCount()-1 to `targetPath`, replacing it in one atomic step.
// The elements file at `oldPath` (empty: none) gives the layout, the header, the end section and the
// line end; without one the file is new, in the program's own layout with CR LF. `targetPath` may be
// `oldPath` itself: the old file is read whole before anything is written. When `oldPath` is given and
// equals `targetPath` but the file is missing or unreadable, nothing is written.
FileResult WriteElementsFile(const TerrainElementListClass& table, const QString& oldPath, const QString& targetPath,
    const TerrainElemFileStructureClass* layouts);

// The bytes that WriteElementsFile writes, given the old file's bytes (none: a new file).
QByteArray ElementsFileContent(
    const TerrainElementListClass& table, const QByteArray* oldBytes, const TerrainElemFileStructureClass* layouts);

// The name the save dialog suggests for a new elements file.
inline QString NewElementsFileName()
{
    return QStringLiteral("NewTerrElem.txt");
}
