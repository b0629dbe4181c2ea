#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One named kind of file. The names are how the program speaks of kinds of files: open and save
// dialogs get a filter of names separated by ";", and a writer names the kind of the file it creates.
// The Mac type and creator codes are kept with the type for files that travel back to a Mac; on this
// platform nothing stores them.
struct FileType {
    QString name;
    QString extensions; // ";"-separated endings with their ".", or name patterns for the VE2 game's files
    QString macType; // exactly four characters, case-sensitive
    QString macCreator;
};

namespace FileTypes {

// Creates the 25 file types once; later calls do nothing. Run before anything else of the program.
void Initialize();

// The types in the order they are registered.
const std::vector<FileType>& All();

// The type of that name (exact match), or nullptr for a name that no type carries.
const FileType* Find(const QString& name);

const FileType& AnyFile();
const FileType& TARGAGraphicsFile();
const FileType& PICTGraphicsFile();
const FileType& BMPGraphicsFile();
const FileType& JPEGGraphicsFile();

// Joins like the filters are written: the left type's name (or text), ";", the right type's name.
QString Join(const FileType& left, const FileType& right);
QString Join(const QString& left, const FileType& right);

// The wildcard patterns of a type for a file dialog: every ending in upper and lower case ("*.TXT",
// "*.txt"); the VE2 name patterns also without their ".*", since the game's own names have none.
// A type without endings matches every file.
QStringList Patterns(const FileType& type);

// The Qt name filters of a ";"-separated filter, in its order: "special/TXT (*.TXT *.txt)".
// Names that no type carries (and empty names) are left out; when none is left, the filter offers
// every file.
QStringList NameFilters(const QString& filter);

} // namespace FileTypes
