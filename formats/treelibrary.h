#pragma once

#include "formats/fileresult.h"
#include "model/terrainpatchclass.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;
struct AppSettings;

// Tree library files (".q7t", "EERT"): the program's own little-endian binary file of a named
// collection of tree patches with their pictures and the library's settings. Version 2 is written,
// versions 1 and 2 are read. Names and the comment are Mac Roman bytes.

struct TreeLibraryReadResult {
    // The new library root with its settings, its cover and its members, read as far as the file
    // allowed; none when the file could not be taken as a library at all. The reader sets neither
    // the root's name nor its path.
    std::shared_ptr<TerrainPatchClass> root;
    // Every message of the read, in order, for the caller to show.
    QStringList messages;
};

// Reads the library from the stream's current position to its end. The progress window (through
// Dialogs()) is shown while start-up loads all libraries exactly when gPreferencesErrorMsgOn is on,
// otherwise for a stream longer than gTerrainPatchMinSizeLibraryShowingProgress. Pictures are made at
// gInternalColorDepth. No stream: no root and no message.
TreeLibraryReadResult ReadTreeLibrary(QIODevice* stream, const AppSettings& settings);
// The same on bytes in memory.
TreeLibraryReadResult ReadTreeLibraryBytes(QByteArrayView bytes, const AppSettings& settings);

// The largest library file the program reads: one of thousands of patches in 24-bit colour stays far below it.
constexpr qint64 kLargestTreeLibraryFile = 256 * 1024 * 1024;

// What a library file stores besides its members.
struct TreeLibrarySettings {
    QString comment;
    QImage cover; // null: none
    bool readOnly = false;
    QRgb colour = TerrainPatchClass::kDefaultLibraryColor;
    int depth = 16; // of the members' pictures: 16, 24 or 32
    int elementWidth = 10;
    int elementHeight = 10;
};

// The settings a library root carries, as its own save passes them to the writer.
TreeLibrarySettings TreeLibrarySettingsOf(const TerrainPatchClass& root);

// Writes the chain that starts at `queue` as a version 2 library, every entry but library roots (image
// source 25), each with the library's element size and depth, with the progress window. A chain
// without an entry to write writes nothing and succeeds. False when the device refused a write or
// the library is too large for the format's 32-bit offsets.
bool WriteTreeLibrary(QIODevice& stream, const TerrainPatchClass* queue, const TreeLibrarySettings& library);

// Writes the library file at `path` (the old file stays whole when writing fails); the failure
// message is `errorPrefix`, the file's name, "  -  last error code=", the code and its text.
FileResult WriteTreeLibraryFile(const QString& path, const QString& errorPrefix, const TerrainPatchClass* queue,
    const TreeLibrarySettings& library);

// `text` as exactly `length` bytes: padded with NUL bytes, or cut to `length` - 1 bytes and one NUL.
QByteArray gmTrimASCIIZ(const QByteArray& text, int length);
