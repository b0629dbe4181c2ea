/*
 * Fills, checks, searches and copies the chained column layouts. Filling and checking read the
 * same column tables, so a member set by a ReInit call passes the matching check until one of its
 * fields changes. The Init calls also cut off whatever follows the member, which fixes the order
 * in which DefaultChain can build. Each member owns the next, so copying and destruction walk the
 * chain in loops.
 */
#include "model/structuredescription.h"

#include "model/terrainelementattributes.h"

namespace {

// Name, class, height, level, category, colour, sprite index.
constexpr int kVE2Columns[7] = { 0, 1, 2, 39, 42, 43, 44 };
constexpr int kVH3Columns[7] = { 0, 1, 2, 42, 47, 48, 49 };
constexpr int kQ7VColumns[7] = { 0, 1, 2, 3, 4, 5, 6 };

} // namespace

TerrainElemFileStructureClass::TerrainElemFileStructureClass(const TerrainElemFileStructureClass& other)
{
    *this = other;
}

TerrainElemFileStructureClass& TerrainElemFileStructureClass::operator=(const TerrainElemFileStructureClass& other)
{
    // Without this test the move into oldTail would empty the source too, and the chain behind the
    // member would be lost.
    if (this == &other)
        return *this;
    // Iterative, so a long chain cannot exhaust the stack.
    TerrainElemFileStructureClass* target = this;
    const TerrainElemFileStructureClass* source = &other;
    // Held until return because other may sit in this very tail: in a = *a.successor the source
    // would otherwise be deleted when the first new successor is attached.
    std::unique_ptr<TerrainElemFileStructureClass> oldTail = std::move(successor);
    for (;;) {
        target->FileID = source->FileID;
        target->NameColumn = source->NameColumn;
        target->ClassColumn = source->ClassColumn;
        target->HeightColumn = source->HeightColumn;
        target->LevelColumn = source->LevelColumn;
        target->CategoryColumn = source->CategoryColumn;
        target->TreeID = source->TreeID;
        target->CouleurColumn = source->CouleurColumn;
        target->SpriteIdxColumn = source->SpriteIdxColumn;
        // The target needs no reset here: its successor is already null, either moved into oldTail
        // or never set in a new member.
        if (!source->successor)
            break;
        target->successor = std::make_unique<TerrainElemFileStructureClass>();
        target = target->successor.get();
        source = source->successor.get();
    }
    return *this;
}

TerrainElemFileStructureClass::~TerrainElemFileStructureClass()
{
    // Unlink the tail member by member instead of letting the destructors recurse.
    std::unique_ptr<TerrainElemFileStructureClass> next = std::move(successor);
    // The move assignment detaches the following member before it deletes the current one, so each
    // nested destructor finds no successor and returns at once.
    while (next)
        next = std::move(next->successor);
}

// The array reference fixes the length at seven, so a table of another size does not compile. The
// ID is copied into bytes of its own and does not depend on the view afterwards.
void TerrainElemFileStructureClass::SetLayout(QByteArrayView fileID, const int (&columns)[7])
{
    FileID = fileID.toByteArray();
    NameColumn = columns[0];
    ClassColumn = columns[1];
    HeightColumn = columns[2];
    LevelColumn = columns[3];
    CategoryColumn = columns[4];
    CouleurColumn = columns[5];
    SpriteIdxColumn = columns[6];
    TreeID = QByteArrayLiteral("TREE");
}

// One differing column is enough to fail, while the ID "q7v" still passes for "Q7V".
bool TerrainElemFileStructureClass::HasLayout(QByteArrayView fileID, const int (&columns)[7]) const
{
    return EqualsAsciiCaseless(FileID, fileID) && NameColumn == columns[0] && ClassColumn == columns[1]
        && HeightColumn == columns[2] && LevelColumn == columns[3] && CategoryColumn == columns[4]
        && CouleurColumn == columns[5] && SpriteIdxColumn == columns[6] && EqualsAsciiCaseless(TreeID, "TREE");
}

void TerrainElemFileStructureClass::ReInitAsVE2ElementsFile()
{
    SetLayout("46", kVE2Columns);
}
void TerrainElemFileStructureClass::ReInitAsVH3ElementsFile()
{
    SetLayout("14", kVH3Columns);
}
void TerrainElemFileStructureClass::ReInitAsQ7VElementsFile()
{
    SetLayout("Q7V", kQ7VColumns);
}

bool TerrainElemFileStructureClass::CheckForValidVE2Structure() const
{
    return HasLayout("46", kVE2Columns);
}
bool TerrainElemFileStructureClass::CheckForValidVH3Structure() const
{
    return HasLayout("14", kVH3Columns);
}
bool TerrainElemFileStructureClass::CheckForValidQ7VStructure() const
{
    return HasLayout("Q7V", kQ7VColumns);
}

void TerrainElemFileStructureClass::InitAsQ7VElementsFile()
{
    ReInitAsQ7VElementsFile();
    // Destroys all members behind this one, so pointers to them become invalid.
    successor.reset();
}

void TerrainElemFileStructureClass::InitAsVH3ElementsFile()
{
    ReInitAsVH3ElementsFile();
    successor.reset();
}

void TerrainElemFileStructureClass::InitAsVE2ElementsFile()
{
    ReInitAsVE2ElementsFile();
    successor.reset();
}

// Each member is initialised before its successor is attached; initialising it afterwards would
// delete the members already hung behind it.
TerrainElemFileStructureClass TerrainElemFileStructureClass::DefaultChain()
{
    TerrainElemFileStructureClass head;
    head.InitAsVE2ElementsFile();
    head.successor = std::make_unique<TerrainElemFileStructureClass>();
    head.successor->InitAsVH3ElementsFile();
    head.successor->successor = std::make_unique<TerrainElemFileStructureClass>();
    head.successor->successor->InitAsQ7VElementsFile();
    return head;
}

// Stricter than HasLayout: both texts compare byte for byte, so a TreeID of "tree" differs from
// "TREE" here although it passes the validity checks. The successor plays no part.
bool TerrainElemFileStructureClass::SameLayoutAs(const TerrainElemFileStructureClass& other) const
{
    return FileID == other.FileID && NameColumn == other.NameColumn && ClassColumn == other.ClassColumn
        && HeightColumn == other.HeightColumn && LevelColumn == other.LevelColumn
        && CategoryColumn == other.CategoryColumn && TreeID == other.TreeID && CouleurColumn == other.CouleurColumn
        && SpriteIdxColumn == other.SpriteIdxColumn;
}

// The earliest match hides later members with the same ID. The whole word must match, so "46 "
// with a trailing space does not find "46". The result points into the chain and lasts only as
// long as that member.
const TerrainElemFileStructureClass* FindElementsFileLayout(
    const TerrainElemFileStructureClass* head, QByteArrayView firstWord)
{
    for (const TerrainElemFileStructureClass* member = head; member; member = member->successor.get()) {
        if (EqualsAsciiCaseless(member->FileID, firstWord))
            return member;
    }
    return nullptr;
}
