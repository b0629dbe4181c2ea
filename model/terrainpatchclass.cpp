/*
 * Builds, copies, measures and releases tree patch entries, which are linked through successor
 * into chains that share ownership of their entries. The built-in trees run Init first, then fill
 * in their grid, and last take name, source code and picture from a common helper. The copying
 * methods all start from one field-by-field copy and differ only in how they treat the picture;
 * none of them carries over links to other entries. Chains are taken apart in a loop, which the
 * destructor and Init both rely on.
 */
#include "model/terrainpatchclass.h"

#include "model/appsettings.h"
#include "model/treepatchimages.h"

// Worked out at compile time, so an entry constructed during static initialisation of another
// source file already gets cells of -1 rather than zeros.
constinit const TerrainPatchClass::Grid TerrainPatchClass::kEmptyGrid = [] {
    Grid grid {};
    for (auto& column : grid)
        column.fill(-1);
    return grid;
}();

void ReleaseTerrainPatchChain(std::shared_ptr<TerrainPatchClass> head)
{
    // Each entry is unlinked from its successor before it goes, so its destructor has no chain left
    // to release; an entry that someone else still holds keeps the rest of the chain alive.
    while (head && head.use_count() == 1) {
        std::shared_ptr<TerrainPatchClass> next = std::move(head->successor);
        // The assignment drops the last reference to the old entry. With A, B, C and B held
        // elsewhere, A is destroyed, then the loop stops at B, whose count is 2, and C stays
        // linked behind it.
        head = std::move(next);
    }
}

// Follows successor alone, so the members of a library root are not counted; a null head gives 0.
int TerrainPatchChainLength(const TerrainPatchClass* head)
{
    int count = 0;
    for (; head; head = head->successor.get())
        ++count;
    return count;
}

TerrainPatchClass::~TerrainPatchClass()
{
    // Moving each link into the function's parameter leaves the field null, so nothing remains for
    // the implicit member destructors to release recursively.
    ReleaseTerrainPatchChain(std::move(successor));
    ReleaseTerrainPatchChain(std::move(LibraryPatchQueue));
}

void TerrainPatchClass::Init()
{
    TerrainElements = kEmptyGrid;
    Width = Height = 0;
    HotpointX = HotpointY = 0;
    ElementWidth = ElementHeight = 10;
    ColorDepthForSaving = 16;
    Name = QStringLiteral("new patch");
    ImageSource = kImageNone;
    ImageLocal.reset();
    LibraryComment.clear();
    LibraryAbsolutePath.clear();
    ReleaseTerrainPatchChain(std::move(LibraryPatchQueue));
    LibraryProtected = false;
    LibraryColor = kDefaultLibraryColor;
    OffsetImage = OffsetTerraindata = 0;
    AutoloadStartup = false;
    ReleaseTerrainPatchChain(std::move(successor));
}

// Sets neither size, hotpoint nor grid, so callers run Init and fill the grid themselves. Codes
// other than 4 and 5 get the big tree's name.
void TerrainPatchClass::InitAsBuiltInTree(int code, TreePatchImageServices& images)
{
    Name = code == 4 ? QStringLiteral("VE2 Small Tree")
        : code == 5  ? QStringLiteral("VE2 Medium Tree")
                     : QStringLiteral("VE2 Big Tree");
    ImageSource = code;
    const AppSettings& settings = images.Settings();
    ImageLocal = std::make_shared<GraphicsCutOutClass>();
    ImageLocal->Init(settings.gDefaultOpacity);
    ImageLocal->ImageCutOut = DrawnCopyAtDepth(images.BuiltInTreePicture(code), settings.gInternalColorDepth);
    // Without a picture the entry still keeps its cut-out and source code, but is not marked
    // transparent.
    ImageLocal->ImageTransparent = !ImageLocal->ImageCutOut.isNull();
}

void TerrainPatchClass::InitAsVE2SmallTree(TreePatchImageServices& images)
{
    Init();
    Width = Height = 3;
    HotpointX = HotpointY = 1;
    TerrainElements[1][1] = 125;
    // Only the four side neighbours of the centre are set; the corners keep the -1 from Init.
    TerrainElements[1][0] = TerrainElements[0][1] = TerrainElements[2][1] = TerrainElements[1][2] = 10;
    InitAsBuiltInTree(4, images);
}

void TerrainPatchClass::InitAsVE2MediumTree(TreePatchImageServices& images)
{
    Init();
    Width = Height = 3;
    HotpointX = HotpointY = 1;
    // The test holds when exactly one coordinate is 1: (1,0) is a side and gets 11, (0,0) is a
    // corner and gets 10. The centre also gets 10 here, so its own value must be written
    // afterwards.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            TerrainElements[size_t(x)][size_t(y)] = (x == 1) != (y == 1) ? 11 : 10;
    TerrainElements[1][1] = 9;
    InitAsBuiltInTree(5, images);
}

void TerrainPatchClass::InitAsVE2BigTree(TreePatchImageServices& images)
{
    Init();
    Width = Height = 5;
    HotpointX = HotpointY = 2;
    for (size_t x = 1; x <= 3; ++x)
        for (size_t y = 1; y <= 3; ++y)
            TerrainElements[x][y] = 11;
    TerrainElements[2][2] = 126;
    // Running from 1 to 3 leaves out the four corners of the 5 x 5 square, which stay -1.
    for (size_t i = 1; i <= 3; ++i) {
        TerrainElements[i][0] = TerrainElements[i][4] = 10;
        TerrainElements[0][i] = TerrainElements[4][i] = 10;
    }
    InitAsBuiltInTree(6, images);
}

std::shared_ptr<TerrainPatchClass> TerrainPatchClass::TransferMyDatas(int colorDepth) const
{
    std::shared_ptr<TerrainPatchClass> copy = CopyWithoutPicture();
    if (ImageLocal)
        copy->ImageLocal = ImageLocal->TransferMyDatas(colorDepth);
    return copy;
}

// A field added to the class has to be added here by hand, or copies silently get its default.
// MembersKnown stays false in the copy.
std::shared_ptr<TerrainPatchClass> TerrainPatchClass::CopyWithoutPicture() const
{
    auto copy = std::make_shared<TerrainPatchClass>();
    copy->Name = Name;
    copy->Height = Height;
    copy->Width = Width;
    copy->HotpointX = HotpointX;
    copy->HotpointY = HotpointY;
    copy->ElementWidth = ElementWidth;
    copy->ElementHeight = ElementHeight;
    copy->ColorDepthForSaving = ColorDepthForSaving;
    copy->ImageSource = ImageSource;
    copy->LibraryAbsolutePath = LibraryAbsolutePath;
    copy->LibraryComment = LibraryComment;
    copy->LibraryProtected = LibraryProtected;
    copy->LibraryColor = LibraryColor;
    copy->OffsetImage = OffsetImage;
    copy->OffsetTerraindata = OffsetTerraindata;
    copy->AutoloadStartup = AutoloadStartup;
    copy->TerrainElements = TerrainElements;
    return copy;
}

std::shared_ptr<TerrainPatchClass> TerrainPatchClass::CopySharingPicture() const
{
    std::shared_ptr<TerrainPatchClass> copy = CopyWithoutPicture();
    if (ImageLocal)
        copy->ImageLocal = std::make_shared<GraphicsCutOutClass>(*ImageLocal);
    return copy;
}

// A copied library root has no members here; its LibraryPatchQueue needs a separate call. A null
// head gives a null chain.
std::shared_ptr<TerrainPatchClass> CopyTerrainPatchChain(const TerrainPatchClass* head)
{
    std::shared_ptr<TerrainPatchClass> first;
    // A plain pointer is enough, because first owns the whole new chain through its links.
    TerrainPatchClass* last = nullptr;
    for (const TerrainPatchClass* entry = head; entry; entry = entry->successor.get()) {
        std::shared_ptr<TerrainPatchClass> copy = entry->CopySharingPicture();
        if (last)
            last->successor = copy;
        else
            first = copy;
        last = copy.get();
    }
    return first;
}
