/*
 * Checks the merging of two tree libraries from the file questions to the finished file. Small
 * libraries are written to a temporary folder, scripted choosers and dialogs supply the answers
 * and record what was asked and reported, and the merged file is read back and compared. The other
 * cases stop the merge at successive points, by cancelling, by unusable input or by an output that
 * cannot be made, and count how far the questions got. The scripted objects have to exist before
 * the merge is called.
 */
#include <gtest/gtest.h>

#include "app/filechooser_treelibrary.h"
#include "app/treelibrarymerge.h"
#include "formats/treelibrary.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

// What a test wants in a library file: one entry for each name, in this order, and the settings
// stored with them. The cases later use the same values as their expectation.
struct Library {
    QStringList names;
    TreeLibrarySettings settings;
};

// Chains one small patch per name and hands the head to the library writer; without names it
// writes the header by hand. Returns the full path. An existing file of that name is overwritten,
// which lets the cases reuse the same names.
QString WriteLibrary(const QTemporaryDir& folder, const QString& name, const Library& library)
{
    std::shared_ptr<TerrainPatchClass> head;
    TerrainPatchClass* last = nullptr;
    for (const QString& entryName : library.names) {
        auto patch = std::make_shared<TerrainPatchClass>();
        patch->Name = entryName;
        patch->Width = patch->Height = 1;
        patch->TerrainElements[0][0] = 7;
        (last ? last->successor : head) = patch;
        // A plain pointer is enough here, since the patch is owned by head or by its predecessor's
        // successor and so lives as long as head does.
        last = patch.get();
    }
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    if (head) {
        WriteTreeLibrary(file, head.get(), library.settings);
        return path;
    }
    // The writer leaves a library without entries empty; one that a program wrote with its header's
    // count at 0 holds its settings and no index.
    QByteArray bare("EERT");
    // Appends the first bytes of the value as they lie in memory. On a little-endian machine
    // put(1000, 2) gives E8 03; a big-endian one would append two zero bytes instead.
    auto put = [&bare](qint32 value, int size) { bare.append(reinterpret_cast<const char*>(&value), size); };
    for (qint32 value : { 2, 307, 0 })
        put(value, 4);
    put(1000, 2);
    // The comment takes a fixed 255 bytes, filled up with zeros. leftJustified does not shorten by
    // default, so a longer comment would push the fields behind it out of place.
    bare.append(library.settings.comment.toLatin1().leftJustified(255, '\0'));
    for (qint32 value : { 2001, library.settings.elementWidth, library.settings.elementHeight, 2002,
             library.settings.depth })
        put(value, 2);
    file.write(bare);
    return path;
}

AppSettings Settings()
{
    AppSettings settings;
    settings.gInternalColorDepth = 32;
    settings.gDefaultOpacity = 55;
    settings.gTerrainPatchMinSizeLibraryShowingProgress = 700000;
    return settings;
}

// Gives null when the file cannot be opened, which the merge test catches with an assertion before
// it looks at any field.
std::shared_ptr<TerrainPatchClass> ReadBack(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return ReadTreeLibrary(&file, Settings()).root;
}

// Follows the chain that hangs from the root and leaves out the root's own name. Order and
// duplicates are kept, so merging a library with its like gives both names twice.
QStringList Names(const TerrainPatchClass& root)
{
    QStringList names;
    for (const TerrainPatchClass* p = root.LibraryPatchQueue.get(); p; p = p->successor.get())
        names << p->Name;
    return names;
}

// One colour all over, so a single pixel is enough to recognise the cover after the merge. The
// tests use 248 for a bright channel because it is a multiple of 8 and survives a reduction to
// five bits.
QImage Cover(QRgb colour)
{
    QImage cover(4, 3, QImage::Format_RGB32);
    cover.fill(colour);
    return cover;
}

} // namespace

TEST(TreeLibraryChoosers, TitlesPromptsAndFilters)
{
    struct Case {
        QString text, title;
    };
    // The last two texts lead to the same title, while the prompt takes the text over unchanged,
    // quotes included.
    for (const auto& [text, title] : { Case { "a", "Select a Q7V Tree-Library" },
             Case { "this", "Select this Q7V Tree-Library" }, Case { "'a'", "Select not found Q7V Tree-Library" },
             Case { "first", "Select not found Q7V Tree-Library" } }) {
        const OpenFileRequest request = TreeLibraryOpenRequest(text);
        EXPECT_EQ(request.title, title);
        EXPECT_EQ(request.prompt, "select " + text + " Tree-Library file (created by Q7V v1.08 or newer).");
        EXPECT_EQ(request.filter, "special/Q7V Tree Library;any file");
    }
    const SaveFileRequest save = TreeLibrarySaveRequest();
    EXPECT_EQ(save.title, "Save tree shadow patch to external library");
    EXPECT_EQ(save.prompt, "enter name for an external tree shadow patch library.");
    EXPECT_EQ(save.filter, "any file;special/Q7V Tree Library");
    EXPECT_EQ(save.suggestedName, "NewTreeLibrary.q7t");

    QTemporaryDir folder;
    ScriptedFileChoosers choosers;
    // The folder of this path exists, so the path comes back as it is and no question is asked.
    EXPECT_EQ(SaveTreePatchDatabase(folder.filePath("kept.q7t")), folder.filePath("kept.q7t"));
    EXPECT_TRUE(choosers.saveRequests.empty());
    choosers.saveAnswers = { folder.filePath("chosen.q7t") };
    EXPECT_EQ(SaveTreePatchDatabase(folder.filePath("no/such/folder.q7t")), folder.filePath("chosen.q7t"));
    // The one scripted answer was used up by the call before, so this request finds none and
    // counts as cancelled.
    EXPECT_EQ(SaveTreePatchDatabase(QString()), QString()) << "cancelled";
    // One request for the folder that does not exist and one for the empty path.
    EXPECT_EQ(choosers.saveRequests.size(), 2u);
}

TEST(TreeLibraryMerge, EntriesOfBothUnderTheFirstsSettings)
{
    QTemporaryDir folder;
    struct Case {
        const char* what;
        Library first, second;
        QStringList names;
        QString comment;
        bool readOnly;
        // Zero can stand for no cover because qRgb sets the alpha byte to 0xFF, so no colour made
        // with it is zero.
        QRgb cover; // 0: none
    };
    Library oaks { { "oak 1", "oak 2" }, {} };
    oaks.settings.comment = "Oaks";
    oaks.settings.depth = 24;
    oaks.settings.elementWidth = oaks.settings.elementHeight = 16;
    oaks.settings.colour = qRgb(200, 0, 0);
    Library pines { { "pine" }, {} };
    pines.settings.comment = "Pines";
    pines.settings.cover = Cover(qRgb(0, 0, 248));
    pines.settings.readOnly = true;
    Library coveredOaks = oaks;
    coveredOaks.settings.cover = Cover(qRgb(248, 0, 0));
    Library empty { {}, {} };
    empty.settings.comment = "Empty";
    for (const Case& c : {
             // The first library has no cover and is not read-only, so both must come from the
             // second. Together with the next two cases this shows that one read-only library is
             // enough, that the first cover found is kept, and that the result is writable when
             // neither is protected.
             Case { "two libraries", oaks, pines, { "oak 1", "oak 2", "pine" },
                 "merged: first.q7t + second.q7t. Oaks. Pines", true, qRgb(0, 0, 248) },
             Case { "first cover wins, read-only from the first", pines, coveredOaks, { "pine", "oak 1", "oak 2" },
                 "merged: first.q7t + second.q7t. Pines. Oaks", true, qRgb(0, 0, 248) },
             Case { "neither read-only, first cover", coveredOaks, oaks, { "oak 1", "oak 2", "oak 1", "oak 2" },
                 "merged: first.q7t + second.q7t. Oaks. Oaks", false, qRgb(248, 0, 0) },
             Case { "first empty", empty, oaks, { "oak 1", "oak 2" }, "merged: first.q7t + second.q7t. Empty. Oaks",
                 false, 0 },
         }) {
        SCOPED_TRACE(c.what);
        const QString first = WriteLibrary(folder, "first.q7t", c.first);
        const QString second = WriteLibrary(folder, "second.q7t", c.second);
        const QString output = folder.filePath("merged.q7t");
        // Without this, a merge that wrote nothing would be checked against the file of the case
        // before and might pass.
        QFile::remove(output);
        // Made anew for every case, so the counts of requests and messages start from zero.
        ScriptedFileChoosers choosers;
        choosers.openAnswers = { first, second };
        choosers.saveAnswers = { output };
        ScriptedDialogs dialogs;
        MergeTwoTreeDatabases(Settings());
        ASSERT_EQ(choosers.openRequests.size(), 2u);
        EXPECT_EQ(choosers.openRequests[0].title, "Select not found Q7V Tree-Library");
        EXPECT_EQ(choosers.openRequests[1].prompt, "select second Tree-Library file (created by Q7V v1.08 or newer).");
        ASSERT_EQ(choosers.saveRequests.size(), 1u);
        EXPECT_EQ(choosers.saveRequests[0].suggestedName, "NewTreeLibrary.q7t");
        const std::shared_ptr<TerrainPatchClass> merged = ReadBack(output);
        ASSERT_TRUE(merged);
        EXPECT_EQ(Names(*merged), c.names);
        EXPECT_EQ(merged->LibraryComment, c.comment);
        EXPECT_EQ(merged->LibraryProtected, c.readOnly);
        EXPECT_EQ(merged->ColorDepthForSaving, c.first.settings.depth);
        EXPECT_EQ(merged->ElementWidth, c.first.settings.elementWidth);
        // In the case with the empty first library this entry comes from the second one, so the
        // line also checks that entries take on the first library's element width.
        EXPECT_EQ(merged->LibraryPatchQueue->ElementWidth, c.first.settings.elementWidth);
        // The colour is expected with the low three bits of each channel cleared, as five bits a
        // channel leave it. 200 is 0xC8 and stays as it is; 205 would come back as 200.
        EXPECT_EQ(merged->LibraryColor, c.first.settings.colour & 0xFFF8F8F8u);
        if (c.cover) {
            ASSERT_TRUE(merged->HasPicture());
            EXPECT_EQ(merged->ImageLocal->ImageCutOut.pixel(0, 0), c.cover);
        }
        else {
            EXPECT_FALSE(merged->HasPicture());
        }
        const QStringList warnings = c.first.names.isEmpty()
            ? QStringList { "Warning: empty tree library. No elements found in: first.q7t" }
            : QStringList();
        EXPECT_EQ(QStringList(dialogs.messages.begin(), dialogs.messages.end()), warnings);
        // Qt gives null here when no override cursor is set, so a wait cursor left behind by the
        // merge would show up.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the old cursor is back";
    }
}

TEST(TreeLibraryMerge, CancelsEmptyLibrariesAndAnOutputThatCannotBeMade)
{
    QTemporaryDir folder;
    Library oaks { { "oak" }, {} };
    const QString library = WriteLibrary(folder, "oaks.q7t", oaks);
    const QString empty = WriteLibrary(folder, "empty.q7t", { { "unwritten" }, {} });
    // Cuts the file just written down to nothing, so it exists and can be opened but has no
    // header.
    QFile::resize(empty, 0);
    {
        // An empty library file: the reader's own message and nothing else.
        ScriptedFileChoosers choosers;
        choosers.openAnswers = { empty, library };
        ScriptedDialogs dialogs;
        MergeTwoTreeDatabases(Settings());
        EXPECT_EQ(dialogs.messages.size(), 2u);
        EXPECT_TRUE(choosers.saveRequests.empty());
    }
    {
        // A file larger than any library: refused unread, with its message, and no output asked for.
        const QString huge = WriteLibrary(folder, "huge.q7t", oaks);
        // Growing the file keeps its valid start, so the size alone can be the reason for the
        // refusal. One byte over the limit also pins down where the limit lies.
        QFile::resize(huge, kLargestTreeLibraryFile + 1);
        ScriptedFileChoosers choosers;
        choosers.openAnswers = { library, huge };
        ScriptedDialogs dialogs;
        MergeTwoTreeDatabases(Settings());
        EXPECT_EQ(QStringList(dialogs.messages.begin(), dialogs.messages.end()),
            QStringList { "Tree library: file too large (more than 256 MB): huge.q7t" });
        EXPECT_TRUE(choosers.saveRequests.empty());
    }
    const QString output = folder.filePath("out.q7t");
    struct Case {
        const char* what;
        // Answers are taken from the front, and a question that finds none left counts as
        // cancelled. The expected counts thus tell where the merge stopped: 1 and 0 after the
        // first library, 2 and 0 after the second, 2 and 1 at the output.
        std::deque<QString> open;
        std::deque<QString> save;
        size_t openRequests, saveRequests;
        QStringList messages;
    };
    const QString noElements = "Warning: no elements read in. Nothing written, ";
    for (const Case& c : {
             Case { "first cancelled", {}, {}, 1, 0, {} },
             Case { "first is a folder", { folder.path() }, {}, 1, 0, {} },
             Case { "second cancelled", { library }, {}, 2, 0, {} },
             Case { "second missing", { library, folder.filePath("gone.q7t") }, {}, 2, 0, {} },
             Case { "output cancelled", { library, library }, {}, 2, 1, {} },
             Case { "output a folder", { library, library }, { folder.path() }, 2, 1, {} },
         }) {
        SCOPED_TRACE(c.what);
        ScriptedFileChoosers choosers;
        choosers.openAnswers = c.open;
        choosers.saveAnswers = c.save;
        ScriptedDialogs dialogs;
        MergeTwoTreeDatabases(Settings());
        EXPECT_EQ(choosers.openRequests.size(), c.openRequests);
        EXPECT_EQ(choosers.saveRequests.size(), c.saveRequests);
        EXPECT_EQ(QStringList(dialogs.messages.begin(), dialogs.messages.end()), c.messages);
        EXPECT_FALSE(QFile::exists(output));
    }
    {
        // Both libraries without entries: each is named, the output is still asked for, nothing written.
        QByteArray bare("EERT");
        for (qint32 value : { 2, 307, 0 })
            bare.append(reinterpret_cast<const char*>(&value), 4);
        // The bytes e8 03 are 1000 with the low byte first, as WriteLibrary puts it. This header
        // ends after the comment, without the settings that follow there.
        bare.append(QByteArray::fromHex("e803") + QByteArray("bare").leftJustified(255, '\0'));
        const QString barePath = folder.filePath("bare.q7t");
        QFile bareFile(barePath);
        ASSERT_TRUE(bareFile.open(QIODevice::WriteOnly));
        bareFile.write(bare);
        bareFile.close();
        ScriptedFileChoosers choosers;
        choosers.openAnswers = { barePath, barePath };
        choosers.saveAnswers = { output };
        ScriptedDialogs dialogs;
        MergeTwoTreeDatabases(Settings());
        // The same file was given twice, so its name appears in two warnings before the final one.
        EXPECT_EQ(QStringList(dialogs.messages.begin(), dialogs.messages.end()),
            (QStringList { "Warning: empty tree library. No elements found in: bare.q7t",
                "Warning: empty tree library. No elements found in: bare.q7t", noElements }));
        EXPECT_EQ(choosers.saveRequests.size(), 1u);
        EXPECT_FALSE(QFile::exists(output));
    }
    {
        // An output file that cannot be created: the message names it, with the code and its text.
        ScriptedFileChoosers choosers;
        choosers.openAnswers = { library, library };
        // On Linux, /proc takes no new files from any user, so creation fails even when the tests
        // run as root.
        choosers.saveAnswers = { "/proc/q7v-merged.q7t" };
        ScriptedDialogs dialogs;
        MergeTwoTreeDatabases(Settings());
        ASSERT_EQ(dialogs.messages.size(), 1u);
        // Only the beginning is compared, because the code and the text after it depend on the
        // system.
        EXPECT_TRUE(dialogs.messages[0].startsWith("Merge tree-libraries: Library-output-file could not be created: "
                                                   "q7v-merged.q7t  -  last error code="))
            << dialogs.messages[0].toStdString();
        // The failing path has to restore the cursor as well, not just the successful one.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}
