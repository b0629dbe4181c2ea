/*
 * Merges two tree library files into a third, on a menu command. Both inputs are chosen, then both
 * are read, and only then is the output path asked for, so a failed read ends the command before
 * that question. The entries form a chain linked through successor; the second chain is hung onto
 * the end of the first, and the first library, now holding both, is written.
 */
#include "app/treelibrarymerge.h"

#include "app/app.h"
#include "app/filechooser_save.h"
#include "app/filechooser_treelibrary.h"
#include "editor/menus/menubar1.h"
#include "editor/waitcursor.h"
#include "formats/readfile.h"
#include "formats/treelibrary.h"
#include "platform/fileerror.h"
#include "platform/userdialogs.h"

#include <QFileInfo>

#include <optional>

namespace {

// The library in the file, with the reader's messages shown; none when it could not be read.
std::shared_ptr<TerrainPatchClass> ReadLibrary(const QString& path, const AppSettings& settings)
{
    // An empty file is the reader's to tell about.
    const FileBytes bytes = ReadFileBytes(path, QStringLiteral("Tree library"), { kLargestTreeLibraryFile, false, false });
    if (!bytes.ok) {
        TellUser(bytes.message);
        return nullptr;
    }
    TreeLibraryReadResult read = ReadTreeLibraryBytes(bytes.value, settings);
    // The messages are told before the root is looked at, so a read that gives no library still
    // explains itself.
    for (const QString& message : read.messages)
        TellUser(message);
    // Only a warning: the empty library is still returned, and the merge goes on with the entries
    // of the other one.
    if (read.root && !read.root->LibraryPatchQueue)
        TellUser(QStringLiteral("Warning: empty tree library. No elements found in: ") + QFileInfo(path).fileName());
    return std::move(read.root);
}

} // namespace

void MergeTwoTreeDatabases(const AppSettings& settings)
{
    const QString firstPath = GetTreePatchDatabase(QStringLiteral("first"));
    if (!IsReadableFile(QFileInfo(firstPath)))
        return;
    const QString secondPath = GetTreePatchDatabase(QStringLiteral("second"));
    if (!IsReadableFile(QFileInfo(secondPath)))
        return;
    const std::shared_ptr<TerrainPatchClass> first = ReadLibrary(firstPath, settings);
    if (!first)
        return;
    const std::shared_ptr<TerrainPatchClass> second = ReadLibrary(secondPath, settings);
    if (!second)
        return;
    const QString outputPath = SaveTreePatchDatabase(QString());
    if (outputPath.isEmpty() || !IsWriteablePath(outputPath))
        return;

    // The last entry of the first chain has no successor, and the second chain goes there. An
    // empty first library has no last entry, so it takes over the second's chain whole. Entries
    // are shared, not copied: the second library still points at its own.
    if (first->LibraryPatchQueue) {
        TerrainPatchClass* last = first->LibraryPatchQueue.get();
        while (last->successor)
            last = last->successor.get();
        last->successor = second->LibraryPatchQueue;
    }
    else {
        first->LibraryPatchQueue = second->LibraryPatchQueue;
    }
    // Still empty here means that both libraries were empty.
    if (!first->LibraryPatchQueue) {
        TellUser(QStringLiteral("Warning: no elements read in. Nothing written, "));
        return;
    }
    // Files a and b with the comments "oak" and "fir" give "merged: a + b. oak. fir". Comment and
    // protection must be set before the settings are taken from the first library below.
    first->LibraryComment = QStringLiteral("merged: ") + QFileInfo(firstPath).fileName() + QStringLiteral(" + ")
        + QFileInfo(secondPath).fileName() + QStringLiteral(". ") + first->LibraryComment + QStringLiteral(". ")
        + second->LibraryComment;
    first->LibraryProtected = first->LibraryProtected || second->LibraryProtected;

    TreeLibrarySettings library = TreeLibrarySettingsOf(*first);
    // ImageLocal is followed only once HasPicture() has said yes; with no picture in either
    // library the cover is a null image.
    library.cover = first->HasPicture() ? first->ImageLocal->ImageCutOut
        : second->HasPicture()          ? second->ImageLocal->ImageCutOut
                                        : QImage();
    FileResult written;
    {
        // The block ends the wait cursor before a failure is told.
        const WaitCursor waiting;
        written = WriteTreeLibraryFile(outputPath,
            QStringLiteral("Merge tree-libraries: Library-output-file could not be created: "),
            first->LibraryPatchQueue.get(), library);
    }
    if (!written.ok)
        TellUser(written.message);
}

void BindTreeLibraryCommands(MenuBar1& menus, App& app)
{
    menus.AddApplicationHandler(QStringLiteral("ActionsTreeLibraryMerge"), [&app](int) {
        MergeTwoTreeDatabases(app.settings);
        return false;
    });
}
