/*
 * Checks that TreeListEditing keeps two structures in step: the flat rows the user sees and the
 * chains of patches behind them. Root entries are linked through successor, and a library holds
 * its members in a second chain, LibraryPatchQueue. Build creates both from names, installs fake
 * services and lists the root rows. Tests then expand, select, insert, drag or remove rows, and
 * Invariants walks rows and chains together to find a disagreement. Row numbers count visible
 * rows, so they shift whenever a library opens or closes.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/terrainpatchclass.h"
#include "windows/trees/treelistediting.h"

#include <QHash>

#include <deque>
#include <vector>

namespace {

using Ptr = std::shared_ptr<TerrainPatchClass>;

// Init runs before name and source are set, so that it cannot overwrite them.
Ptr Entry(const QString& name, int source = 0)
{
    auto entry = std::make_shared<TerrainPatchClass>();
    entry->Init();
    entry->Name = name;
    entry->ImageSource = source;
    return entry;
}

// Links entries in the order of the names and returns the first, or null for an empty list. Each
// entry is owned by its predecessor, so the caller has to hold just the head.
Ptr Chain(const QStringList& names, int source = TerrainPatchClass::kImageLibraryMember)
{
    // The head owns the chain, while the raw pointer merely marks the tail for the next link.
    Ptr head;
    TerrainPatchClass* last = nullptr;
    for (const QString& name : names) {
        Ptr entry = Entry(name, source);
        if (last)
            last->successor = entry;
        else
            head = entry;
        last = entry.get();
    }
    return head;
}

// Takes a plain pointer, so a null chain is allowed and gives an empty list.
QStringList Names(const TerrainPatchClass* head)
{
    QStringList names;
    for (; head; head = head->successor.get())
        names << head->Name;
    return names;
}

// Describes one library for Build. An unloaded library with no members still has an entry in the
// fake file store, which differs from a missing file.
struct Library {
    QString name;
    QStringList members;
    bool loaded = true; // else its members wait in its file
    bool readOnly = false;
};

// The rows and chains of the list with fake services: library files hold member chains by library, a
// missing file is one that has none, and the questions answer from a script.
class TreeList : public ::testing::Test {
protected:
    AppSettings settings;
    TreeListRows rows;
    std::unique_ptr<TreeListEditing> editing;
    // The keys are plain addresses of library roots, and Build adds to the table without emptying
    // it. Tests that build repeatedly use loaded libraries, which never enter it.
    QHash<TerrainPatchClass*, QStringList> files;
    QList<TerrainPatchClass*> rejected; // files the reader refuses
    // Counts calls of the reader, including those that find no file or refuse it.
    int reads = 0;
    // Holds the reader's ask flag for each call, in call order.
    std::vector<bool> askedForFile;
    int beeps = 0;
    QStringList messages;
    QStringList questions;
    // Used up from the front, one per question. An empty script answers false, so an unexpected
    // question counts as a refusal.
    std::deque<bool> answers;
    QStringList savedImages;
    // Keeps the last value the hook reported; Build does not reset it.
    bool windowChanged = false;
    int menus = 0;

    // Chains the patches first and hangs the libraries behind them, which is the order Invariants
    // demands. Tests that build a second time empty the settings and rows beforehand.
    void Build(const QStringList& patches, const std::vector<Library>& libraries)
    {
        settings.gTerrainPatches = Chain(patches, 0);
        // Finds the last patch so that the libraries can be linked behind it; it stays null when
        // there are no patches.
        TerrainPatchClass* last = settings.gTerrainPatches.get();
        while (last && last->successor)
            last = last->successor.get();
        for (const Library& each : libraries) {
            Ptr root = Entry(each.name, TerrainPatchClass::kImageLibraryRoot);
            root->LibraryAbsolutePath = QStringLiteral("/libraries/") + each.name + QStringLiteral(".q7t");
            root->LibraryProtected = each.readOnly;
            // A loaded library may have no members, so MembersKnown is what separates an empty
            // library from one whose file has not been read.
            if (each.loaded) {
                root->LibraryPatchQueue = Chain(each.members);
                root->MembersKnown = true;
            } else {
                files.insert(root.get(), each.members);
            }
            // Without patches the first library becomes the head of the root chain.
            if (last)
                last->successor = root;
            else
                settings.gTerrainPatches = root;
            last = root.get();
        }
        TreeListHooks hooks;
        // Plays the file reader with three outcomes. A refused file leaves the row as it is, open
        // and empty; a missing file shuts the row; a readable one fills the member chain and lists
        // it.
        hooks.readLibrary = [this](int row, const Ptr& root, bool ask) {
            ++reads;
            askedForFile.push_back(ask);
            if (rejected.contains(root.get()))
                return;
            if (!files.contains(root.get())) {
                rows.SetExpanded(row, false);
                return;
            }
            root->LibraryPatchQueue = Chain(files.value(root.get()));
            root->MembersKnown = true;
            rows.SetTag(row, 2, root->LibraryProtected ? 1 : 0);
            // Opening a closed row lists its members by itself. A row that is already open gets no
            // such change, so its members are listed directly.
            if (!rows.Expanded(row))
                rows.SetExpanded(row, true);
            else
                editing->ListMembers(row, *root);
        };
        hooks.adjustPaletteMenu = [this] { ++menus; };
        hooks.beep = [this] { ++beeps; };
        hooks.tell = [this](const QString& message) { messages << message; };
        // One closure serves both kinds of question, so the scripted answers are used in the order
        // asked, whichever hook asks.
        auto ask = [this](const QString& question) {
            questions << question;
            const bool answer = !answers.empty() && answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        };
        hooks.askUnsavedChanges = ask;
        hooks.askUser = ask;
        hooks.saveTreeImage = [this](const QImage&) {
            savedImages << QStringLiteral("/pictures/tree.tga");
            return savedImages.back();
        };
        hooks.windowChanged = [this](bool changed) { windowChanged = changed; };
        editing = std::make_unique<TreeListEditing>(settings, rows, std::move(hooks));
        editing->ListRootLevelEntries();
        // Marks read-only libraries in column 2, as the reader does for files. It runs after the
        // root rows are listed, since the marks are kept by row.
        for (int row = 0; row < rows.Count(); ++row)
            if (const Ptr root = editing->GetElementWithLibraryRoot(row); root && root->LibraryProtected)
                rows.SetTag(row, 2, 1);
    }

    // The rows from the top: names, members indented by a space.
    QStringList Shown() const
    {
        QStringList shown;
        for (int row = 0; row < rows.Count(); ++row)
            shown << (rows.Kind(row) == TreeListRows::kMemberRow ? QStringLiteral(" ") : QString()) + rows.Name(row);
        return shown;
    }

    // Searches the root chain alone, patches as well as libraries, and returns the first match. A
    // member is found here only after it has left its library.
    Ptr Root(const QString& name) const
    {
        for (Ptr entry = settings.gTerrainPatches; entry; entry = entry->successor)
            if (entry->Name == name)
                return entry;
        return nullptr;
    }

    // Returns the first visible row with that name, or -1. Members of collapsed libraries are not
    // found, and of two equal names the upper one wins.
    int RowOf(const QString& name) const
    {
        for (int row = 0; row < rows.Count(); ++row)
            if (rows.Name(row).trimmed() == name)
                return row;
        return -1;
    }

    // The rows and the chains agree: the root-level rows show the root chain in order, member rows follow
    // their expanded library row without a gap in member order, a collapsed library has none, and every
    // patch comes before every library.
    std::string Invariants() const
    {
        // Walks the rows and the root chain side by side, with one cursor for each, and returns a
        // description of the first mismatch or an empty string.
        const TerrainPatchClass* entry = settings.gTerrainPatches.get();
        bool librarySeen = false;
        for (int row = 0; row < rows.Count();) {
            // Reached with a member just in the top row, because the check at the end of the loop
            // catches stray members further down.
            if (rows.Kind(row) == TreeListRows::kMemberRow)
                return "member row " + std::to_string(row) + " below no library";
            if (!entry)
                return "row " + std::to_string(row) + " past the chain";
            const bool library = entry->ImageSource == TerrainPatchClass::kImageLibraryRoot;
            if (rows.Name(row) != entry->Name || library != (rows.Kind(row) == TreeListRows::kLibraryRow))
                return "row " + std::to_string(row) + " shows " + rows.Name(row).toStdString() + ", chain has "
                    + entry->Name.toStdString();
            if (librarySeen && !library)
                return "patch " + entry->Name.toStdString() + " after a library";
            librarySeen = librarySeen || library;
            // Steps past the root row before its members are compared, which is why the expanded
            // state is read from row - 1.
            ++row;
            if (library && rows.Expanded(row - 1)) {
                for (const TerrainPatchClass* member = entry->LibraryPatchQueue.get(); member;
                     member = member->successor.get(), ++row)
                    if (rows.Kind(row) != TreeListRows::kMemberRow || rows.Name(row) != member->Name)
                        return "member " + member->Name.toStdString() + " not at row " + std::to_string(row);
            }
            // Catches surplus members of an open library as well as members left behind below a
            // collapsed library or a patch. The bounds check keeps the end of the list from being
            // reported.
            if (rows.Kind(row) == TreeListRows::kMemberRow && rows.Contains(row))
                return "member row " + std::to_string(row) + " too many";
            entry = entry->successor.get();
        }
        // The rows have run out here, so an entry that is left over is one the list fails to show.
        return entry ? "entry " + entry->Name.toStdString() + " has no row" : "";
    }
};

// With L open, rows 3 to 5 are its members and have positions 0 to 2. Root rows, -1 and the row
// past the end all give position -1.
TEST_F(TreeList, RowLookups)
{
    Build({ "P0", "P1" }, { { "L", { "a", "b", "c" } }, { "L2", {}, false } });
    rows.SetExpanded(2, true);
    ASSERT_EQ(Shown(), QStringList({ "P0", "P1", "L", " a", " b", " c", "L2" }));
    struct Case {
        int row;
        int position;
        const char* root;
    };
    for (const Case& each : { Case { 3, 0, "P1" }, { 5, 2, "P1" }, { 0, -1, "P0" }, { 2, -1, "L" }, { -1, -1, nullptr },
             { 6, -1, "L2" }, { 7, -1, nullptr } }) {
        EXPECT_EQ(editing->GetLibraryIndexOfSubelement(each.row), each.position) << each.row;
        if (each.row == 3 || each.row == 5)
            continue; // a member row's root would be the entry after its library
        const Ptr root = editing->GetElementWithLibraryRoot(each.row);
        EXPECT_EQ(root ? root->Name : QString(), each.root ? QString::fromLatin1(each.root) : QString()) << each.row;
    }
    const Ptr library = Root("L");
    // Position 3 is one past the last member: the lookup gives null, and mid(3, 1) of "abc" gives
    // the matching empty text.
    for (int position = 0; position < 4; ++position) {
        const Ptr member = TreeListEditing::GetElementWithSubelement(library, position);
        EXPECT_EQ(member ? member->Name : QString(), QString("abc").mid(position, 1)) << position;
    }
    EXPECT_EQ(TreeListEditing::GetElementWithSubelement(Root("L2"), 0), nullptr);
}

TEST_F(TreeList, ExpandingListsEachMemberOnceAndReadsTheFileOnce)
{
    Build({ "P" }, { { "L", { "a", "b" }, false } });
    // Opening, closing and opening again must list the members afresh without a second read, since
    // they are known after the first.
    for (bool expanded : { true, false, true }) {
        rows.SetExpanded(1, expanded);
        EXPECT_EQ(Invariants(), "");
    }
    EXPECT_EQ(Shown(), QStringList({ "P", "L", " a", " b" }));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(askedForFile, std::vector<bool>({ true }));
    // the last root row collapses to the end of the list; a double click on a member changes nothing
    rows.SetListIndex(3);
    editing->DoubleClick();
    EXPECT_EQ(rows.Count(), 4);
    rows.SetListIndex(1);
    // On a library row a double click toggles, so the open library shuts and its two member rows
    // disappear.
    editing->DoubleClick();
    EXPECT_EQ(Shown(), QStringList({ "P", "L" }));
}

TEST_F(TreeList, ExpandAllInItsThreeModes)
{
    Build({}, { { "A", { "a1" } }, { "B", { "b1", "b2" } }, { "C", { "c1" }, false }, { "Gone", {}, false } });
    // Removing the entry turns Gone into a library whose file is missing, rather than one that is
    // empty.
    files.remove(Root("Gone").get());
    // Column 5 marks the rows the restore mode should open: A, and Gone with its missing file. B
    // and C are unmarked and must stay shut.
    rows.SetTag(0, 5, 1);
    rows.SetTag(3, 5, 1);
    settings.gWeAreLoadingOnStart = true;
    editing->ExpandAll(true, false, true); // restore: the state argument plays no part
    settings.gWeAreLoadingOnStart = false;
    EXPECT_EQ(Shown(), QStringList({ "A", " a1", "B", "C", "Gone" }));
    EXPECT_EQ(askedForFile, std::vector<bool>({ false })); // the missing file asks nothing and stays shut
    EXPECT_FALSE(rows.Expanded(4));
    // With the second argument set, each library is flipped: A closes, B and C open, and Gone
    // shuts again because its file is missing.
    editing->ExpandAll(false, true, false);
    EXPECT_EQ(Shown(), QStringList({ "A", "B", " b1", " b2", "C", " c1", "Gone" }));
    EXPECT_EQ(Invariants(), "");
    // With both flags off, the first argument is the state applied to the libraries, here
    // collapsed.
    editing->ExpandAll(false, false, false);
    EXPECT_EQ(Shown(), QStringList({ "A", "B", "C", "Gone" }));
}

TEST_F(TreeList, InsertingBelowRowsOrAfterTheLastPatch)
{
    struct Case {
        const char* what;
        QStringList patches;
        int row;
        QStringList shown;
    };
    // A row that does not exist, whether -1 or the row count, puts the new patch behind the last
    // patch and ahead of the libraries. Below a library row it becomes the first member, and the
    // collapsed library opens to show it.
    const std::vector<Case> cases {
        { "empty list", {}, -1, { "new patch" } },
        { "no selection", { "P1", "P2" }, -1, { "P1", "P2", "new patch", "L", "R" } },
        { "row count is no row", { "P1" }, 3, { "P1", "new patch", "L", "R" } },
        { "first entry a library", {}, -1, { "new patch", "L", "R" } },
        { "below a patch", { "P1", "P2" }, 0, { "P1", "new patch", "P2", "L", "R" } },
        { "below a collapsed library", { "P1" }, 1, { "P1", "L", " new patch", " m1", " m2", "R" } },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        settings = {};
        rows.Clear();
        reads = 0;
        if (QString(each.what) == "empty list")
            Build({}, {});
        else
            Build(each.patches, { { "L", { "m1", "m2" } }, { "R", {}, true, true } });
        editing->EntryAddBelowToChain(each.row, nullptr, false);
        EXPECT_EQ(Shown(), each.shown);
        EXPECT_EQ(Invariants(), "");
        // Changing a library's members reports the window as changed; adding to the root chain
        // does not.
        EXPECT_EQ(windowChanged, QString(each.what) == "below a collapsed library");
        windowChanged = false;
    }
    // below the last member; the new patch takes the popups' depth and element size
    editing->Hooks().newPatchDepth = [] { return 24; };
    editing->Hooks().newPatchElementSize = [] { return 16; };
    // Continues from the last case, where rows 2 to 4 are the members of L. Row 4 is m2, so the
    // new patch goes to the end of that library, at position 3.
    editing->EntryAddBelowToChain(4, nullptr, false);
    EXPECT_EQ(Names(Root("L")->LibraryPatchQueue.get()), QStringList({ "new patch", "m1", "m2", "new patch" }));
    const Ptr added = TreeListEditing::GetElementWithSubelement(Root("L"), 3);
    EXPECT_EQ(added->ColorDepthForSaving, 24);
    EXPECT_EQ(added->ElementWidth, 16);
    // Column 3 of the library row marks it as changed.
    EXPECT_EQ(rows.Tag(1, 3), 1);
    // a read-only library refuses with the beep, its row staying shut
    const QStringList before = Shown();
    // R has moved down to row 6 after the two insertions into L.
    editing->EntryAddBelowToChain(6, nullptr, false);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(beeps, 1);
    // a patch given at the top goes in as a copy, whatever the row says
    const Ptr outside = Entry("Top");
    editing->EntryAddBelowToChain(4, outside, true);
    EXPECT_EQ(rows.Name(0), "Top");
    // The caller's entry must not be linked into the chain itself, so its successor stays null.
    EXPECT_NE(settings.gTerrainPatches, outside);
    EXPECT_EQ(outside->successor, nullptr);
    EXPECT_EQ(Invariants(), "");
}

TEST_F(TreeList, ALibraryWhoseFileWasNeverReadTakesNoMembers)
{
    Build({ "P" }, { { "Newer", { "x" }, false }, { "Made", {} } });
    rejected << Root("Newer").get();
    // Without a path there is no file left to read, so unknown members do not block an insertion.
    // Newer also has unknown members but does have a path, and that makes it refuse.
    Root("Made")->LibraryAbsolutePath.clear();
    Root("Made")->MembersKnown = false;
    rows.SetExpanded(1, true); // the reader refuses the file: the row stays open and empty
    ASSERT_TRUE(rows.Expanded(1));
    editing->EntryAddBelowToChain(1, nullptr, false);
    EXPECT_EQ(Root("Newer")->LibraryPatchQueue, nullptr);
    // A refused insertion must not mark the library as changed.
    EXPECT_EQ(rows.Tag(1, 3), 0);
    EXPECT_EQ(beeps, 1);
    // nor does a drop below it take the patch out of its place
    rows.SetListIndex(0);
    editing->DragReorderRowAction(0, 1);
    EXPECT_EQ(Shown(), QStringList({ "P", "Newer", "Made" }));
    EXPECT_EQ(beeps, 2);
    // a library without a file takes members
    editing->EntryAddBelowToChain(2, nullptr, false);
    EXPECT_EQ(Names(Root("Made")->LibraryPatchQueue.get()), QStringList({ "new patch" }));
    EXPECT_EQ(Invariants(), "");
}

TEST_F(TreeList, RemovingRows)
{
    Build({ "P1" }, { { "L1", { "m1", "m2" } }, { "L2", {} } });
    rows.SetExpanded(1, true);
    rows.SetListIndex(4);
    // L2 sits in the last row, 4. Once it is gone the selection falls back to row 3, and m2
    // becomes the current patch.
    EXPECT_EQ(editing->EntryRemoveFromChain(4)->Name, "L2");
    EXPECT_EQ(Shown(), QStringList({ "P1", "L1", " m1", " m2" }));
    EXPECT_EQ(rows.ListIndex(), 3);
    EXPECT_EQ(settings.gTerrainPatchActual->Name, "m2");
    EXPECT_EQ(Invariants(), "");

    // the first member: the second heads the library; the only member: nothing is current
    EXPECT_EQ(editing->EntryRemoveFromChain(2)->Name, "m1");
    // m2 has moved up into row 2, the place of the removed member, and is current from there.
    EXPECT_EQ(settings.gTerrainPatchActual->Name, "m2");
    EXPECT_EQ(rows.Tag(1, 3), 1);
    editing->EntryRemoveFromChain(2);
    EXPECT_EQ(Root("L1")->LibraryPatchQueue, nullptr);
    EXPECT_EQ(settings.gTerrainPatchActual, nullptr);
    EXPECT_EQ(Invariants(), "");

    // unsaved changes: "Cancel" keeps the library (collapsed), "Continue" removes it and clears the state
    rows.SetExpanded(1, true);
    // The member removals above marked L1 as changed, so removing it asks first: false keeps it,
    // and true lets it go on the second attempt.
    answers = { false, true };
    EXPECT_EQ(editing->EntryRemoveFromChain(1), nullptr);
    EXPECT_FALSE(rows.Expanded(1));
    EXPECT_EQ(Shown(), QStringList({ "P1", "L1" }));
    const Ptr copy = editing->EntryRemoveFromChain(1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->LibraryPatchQueue, nullptr);
    EXPECT_FALSE(windowChanged);
    EXPECT_EQ(questions.size(), 2);

    // the only row
    editing->EntryRemoveFromChain(0);
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_EQ(settings.gTerrainPatches, nullptr);
    EXPECT_EQ(rows.ListIndex(), -1);
    // The message differs from the one for a missing selection, because here the list itself is
    // empty.
    editing->EntryRemoveFromChain(-1);
    EXPECT_EQ(messages, QStringList({ "there is no entry in the list any more." }));
}

TEST_F(TreeList, ReadOnlyMembersStayButTheirLibraryMayGo)
{
    Build({ "P1", "P2", "P3" }, { { "R", { "r1" }, true, true } });
    rows.SetExpanded(3, true);
    // A member of a read-only library cannot be removed: the call returns null and beeps.
    EXPECT_EQ(editing->EntryRemoveFromChain(4), nullptr);
    EXPECT_EQ(beeps, 1);
    editing->EntryRemoveFromChain(-1);
    EXPECT_EQ(messages, QStringList({ "no entry selected for deleting from the list." }));
    // a patch in the middle: the next one takes its row and is current
    editing->EntryRemoveFromChain(1);
    EXPECT_EQ(rows.ListIndex(), 1);
    EXPECT_EQ(settings.gTerrainPatchActual->Name, "P3");
    // The protection covers the members, not the library row, so R goes together with its open
    // member row. No answer is scripted, and none is needed for an unchanged library.
    EXPECT_NE(editing->EntryRemoveFromChain(2), nullptr);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Shown(), QStringList({ "P1", "P3" }));
    EXPECT_EQ(Invariants(), "");
}

// The target is the row the entry has after the move. Dragging P1 from 0 to 4 first shifts the
// rest up, so m1 is in row 3 and P1 lands behind it in row 4.
TEST_F(TreeList, DraggingRows)
{
    struct Case {
        const char* what;
        int from;
        int to;
        QStringList shown;
        int imageSource; // of the moved entry, -1 not checked
    };
    // P1 P2 P3 L1 m1 m2 L2 n1 R r1
    const std::vector<Case> cases {
        { "patch to the top", 2, 0, { "P3", "P1", "P2", "L1", " m1", " m2", "L2", " n1", "R", " r1" }, -1 },
        { "patch behind m1", 0, 4, { "P2", "P3", "L1", " m1", " P1", " m2", "L2", " n1", "R", " r1" }, 24 },
        { "patch below the library row", 2, 3, { "P1", "P2", "L1", " P3", " m1", " m2", "L2", " n1", "R", " r1" }, 2 },
        { "member within its library", 4, 5, { "P1", "P2", "P3", "L1", " m2", " m1", "L2", " n1", "R", " r1" }, 24 },
        { "member into another library", 4, 6, { "P1", "P2", "P3", "L1", " m2", "L2", " m1", " n1", "R", " r1" }, 24 },
        { "member to the top", 5, 0, { "m2", "P1", "P2", "P3", "L1", " m1", "L2", " n1", "R", " r1" }, 2 },
        { "member between patches and libraries", 7, 3,
            { "P1", "P2", "P3", "n1", "L1", " m1", " m2", "L2", "R", " r1" }, 1 },
        { "its own place", 4, 4, { "P1", "P2", "P3", "L1", " m1", " m2", "L2", " n1", "R", " r1" }, 24 },
        { "a library row", 3, 0, { "P1", "P2", "P3", "L1", " m1", " m2", "L2", " n1", "R", " r1" }, -1 },
        { "a read-only member", 9, 0, { "P1", "P2", "P3", "L1", " m1", " m2", "L2", " n1", "R", " r1" }, -1 },
        { "into a read-only library", 0, 9, { "P1", "P2", "P3", "L1", " m1", " m2", "L2", " n1", "R", " r1" }, -1 },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        settings = {};
        rows.Clear();
        // Reset for each case, so the count checked after the loop belongs to the last case alone.
        beeps = 0;
        messages.clear();
        questions.clear();
        Build({ "P1", "P2", "P3" }, { { "L1", { "m1", "m2" } }, { "L2", { "n1" } }, { "R", { "r1" }, true, true } });
        // Gives the root patches a source other than the 0 from Build, while entries with 25 keep
        // it because the libraries must remain libraries.
        for (Ptr entry = settings.gTerrainPatches; entry; entry = entry->successor)
            entry->ImageSource = entry->ImageSource == 25 ? 25 : 2;
        // Of the members only n1 gets a picture, so the scripted answer matters just in the case
        // that drags n1 out.
        Root("L2")->LibraryPatchQueue->ImageLocal = std::make_shared<GraphicsCutOutClass>();
        Root("L2")->LibraryPatchQueue->ImageLocal->ImageCutOut = QImage(2, 2, QImage::Format_RGB555);
        answers = { true };
        editing->ExpandAll(true, false, false);
        // Taken before the move, because the row numbers mean something else afterwards.
        const QString moved = rows.Name(each.from);
        rows.SetListIndex(each.from);
        editing->DragReorderRowAction(each.from, each.to);
        EXPECT_EQ(Shown(), each.shown);
        EXPECT_EQ(Invariants(), "");
        if (each.imageSource >= 0) {
            EXPECT_EQ(rows.Name(each.to).trimmed(), moved);
            EXPECT_EQ(editing->EntryOfRow(each.to)->ImageSource, each.imageSource);
        }
    }
    // the last case beeped; a library row says so
    EXPECT_EQ(beeps, 1);
}

// Drags m1 from row 2 to row 1, which puts it above its library and so into the root chain.
// Answering yes saves the picture, records its path and sets source 1; answering no leaves the
// path empty and sets source 2.
TEST_F(TreeList, LeavingALibraryOffersToKeepThePicture)
{
    for (bool keep : { false, true }) {
        settings = {};
        rows.Clear();
        savedImages.clear();
        Build({ "P1" }, { { "L", { "m1" } } });
        TerrainPatchClass& member = *Root("L")->LibraryPatchQueue;
        member.ImageLocal = std::make_shared<GraphicsCutOutClass>();
        member.ImageLocal->ImageCutOut = QImage(3, 3, QImage::Format_RGB555);
        rows.SetExpanded(1, true);
        answers = { keep };
        editing->DragReorderRowAction(2, 1);
        // Looked up by name in the root chain, which also proves that m1 has arrived there.
        const Ptr moved = Root("m1");
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->ImageSource, keep ? 1 : 2);
        EXPECT_EQ(moved->ImageLocal->AbsolutePath, keep ? "/pictures/tree.tga" : "");
        EXPECT_EQ(rows.Kind(1), 0);
        EXPECT_EQ(rows.Tag(2, 3), 1); // the library it left is changed
        EXPECT_EQ(Invariants(), "");
    }
    // a picture-less member moves without the question
    questions.clear();
    editing->DragReorderRowAction(0, 2);
    editing->DragReorderRowAction(3, 0);
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(TreeList, DuplicatingRows)
{
    Build({ "Oak" }, { { "L", { "m1", "m2" } }, { "R", { "r1" }, true, true } });
    rows.SetListIndex(0);
    editing->ThisBevelButtonAction(1);
    rows.SetListIndex(1);
    editing->ThisBevelButtonAction(1);
    EXPECT_EQ(Shown(), QStringList({ "Oak", "Oak copy", "Oak copy copy", "L", "R" }));
    // The copy goes below its source, and the selection stays on the source instead of following
    // the copy.
    EXPECT_EQ(rows.ListIndex(), 1);
    EXPECT_EQ(menus, 2);

    // a library: collapsed first, its copy marked, with members of its own
    rows.SetExpanded(3, true);
    rows.SetListIndex(3);
    editing->ThisBevelButtonAction(1);
    EXPECT_EQ(Shown(), QStringList({ "Oak", "Oak copy", "Oak copy copy", "L", "L copy", "R" }));
    // The copied library counts as changed from the start.
    EXPECT_EQ(rows.Tag(4, 3), 1);
    const Ptr source = Root("L");
    const Ptr copy = Root("L copy");
    EXPECT_EQ(Names(copy->LibraryPatchQueue.get()), QStringList({ "m1", "m2" }));
    // Opening L first pushes its copy from row 4 to row 6, hence the second number.
    rows.SetExpanded(3, true);
    rows.SetExpanded(6, true);
    // The edits below would show up in both libraries if the copies shared a member chain. The new
    // patch goes to the head of L, while the copy loses its m1 and has its m2 renamed.
    EXPECT_EQ(Invariants(), "");
    // an edit through one library never reaches the other, at the head or further on
    editing->EntryAddBelowToChain(3, nullptr, false);
    // Makes sure row 8 is the m1 of the copy before it is removed; the one in L is in row 5.
    ASSERT_EQ(rows.Name(8), "m1");
    editing->EntryRemoveFromChain(8);
    rows.SetListIndex(8);
    editing->PasteName(QStringLiteral("Birch"));
    EXPECT_EQ(Names(source->LibraryPatchQueue.get()), QStringList({ "new patch", "m1", "m2" }));
    EXPECT_EQ(Names(copy->LibraryPatchQueue.get()), QStringList({ "Birch" }));
    EXPECT_EQ(Invariants(), "");

    // a read-only library copies; its member only beeps; a writable member goes behind itself
    const int readOnly = RowOf("R");
    rows.SetListIndex(readOnly);
    editing->ThisBevelButtonAction(1);
    // The copy inherits the protection, in the entry as well as in the mark of its row.
    EXPECT_EQ(rows.Tag(readOnly + 1, 2), 1);
    EXPECT_TRUE(Root("R copy")->LibraryProtected);
    rows.SetExpanded(readOnly, true);
    rows.SetListIndex(readOnly + 1);
    editing->ThisBevelButtonAction(1);
    EXPECT_EQ(beeps, 1);
    // The upper m1 is the one in the writable library L; the copy of L lost its own above.
    rows.SetListIndex(RowOf("m1"));
    editing->ThisBevelButtonAction(1);
    EXPECT_EQ(rows.Name(RowOf("m1") + 1), "m1 copy");
    EXPECT_EQ(rows.Kind(RowOf("m1") + 1), TreeListRows::kMemberRow);
    EXPECT_EQ(Invariants(), "");

    rows.SetListIndex(-1);
    editing->ThisBevelButtonAction(1);
    editing->ThisBevelButtonAction(2);
    EXPECT_EQ(messages, QStringList({ "no entry selected for duplicating.", "no entry selected for deleting from the list." }));
}

TEST_F(TreeList, SelectingAndRenaming)
{
    Build({ "P1", "P2" }, { { "L", { "m1", "m2" } } });
    rows.SetExpanded(2, true);
    rows.AppendRow(QStringLiteral("beyond")); // a row past the chain's end gives its last entry
    // Selecting a row makes its entry the current patch, counting member rows on the way: row 4 is
    // m2, not a root entry.
    for (auto [row, name] : { std::pair { 0, "P1" }, { 4, "m2" }, { 2, "L" }, { 5, "L" } }) {
        rows.SetListIndex(row);
        EXPECT_EQ(settings.gTerrainPatchActual->Name, name) << row;
    }
    rows.RemoveRow(5);
    rows.SetListIndex(-1);
    // Clearing the selection leaves the last current patch in place.
    EXPECT_EQ(settings.gTerrainPatchActual->Name, "L");

    // "Birch" pasted on a member renames it and marks its library; on a root patch it marks nothing
    rows.SetListIndex(3);
    editing->PasteName(QStringLiteral("Birch"));
    EXPECT_EQ(Root("L")->LibraryPatchQueue->Name, "Birch");
    EXPECT_EQ(rows.Tag(2, 3), 1);
    EXPECT_EQ(menus, 1);
    // Clears the mark by hand so that the next rename can show that it leaves it alone.
    rows.SetTag(2, 3, 0);
    rows.SetListIndex(1);
    editing->PasteName(QStringLiteral("Birch"));
    // The member named Birch is not in the root chain, so this lookup can find just the renamed
    // second patch.
    EXPECT_EQ(Root("Birch"), settings.gTerrainPatches->successor);
    EXPECT_EQ(rows.Tag(2, 3), 0);
    // a plain name cell (drag reordering on) refuses with the beep
    editing->SecondColumnEditable(false);
    editing->PasteName(QStringLiteral("Elm"));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Root("Elm"), nullptr);
    EXPECT_EQ(Invariants(), "");
}

} // namespace
