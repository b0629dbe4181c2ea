#pragma once

#include "model/graphicscutoutclass.h"

#include <QImage>
#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class TreePatchImageServices;

// A tree patch: a grid of terrain element numbers with a hotpoint cell that the tree patch tool stamps
// onto the map, and optionally a picture of the tree and its shadow. The same record stands for a
// root-level patch, a tree library (its root: image source 25, its settings, its member chain in
// LibraryPatchQueue) and a library member. Entries are shared: an entry lives as long as a chain, the
// selection, the editor's undo or a caller holds it. A new entry is in the state Init gives.
class TerrainPatchClass {
public:
    static constexpr int kGridSize = 25;
    using Grid = std::array<std::array<std::int32_t, kGridSize>, kGridSize>;

    // The image source codes: where an entry's picture came from.
    static constexpr int kImageNone = 0;
    static constexpr int kImageTarga = 1;
    static constexpr int kImageClipboard = 2;
    static constexpr int kImageFirstBuiltIn = 3;
    static constexpr int kImageLastBuiltIn = 22;
    static constexpr int kImageLibraryMember = 24;
    static constexpr int kImageLibraryRoot = 25;

    std::int32_t Width = 0; // columns that belong to the patch, 0 to kGridSize
    std::int32_t Height = 0;
    // Indexed [column][row]; -1 is a cell without terrain. Cells outside Width x Height keep their values.
    Grid TerrainElements = kEmptyGrid;
    std::int32_t HotpointX = 0;
    std::int32_t HotpointY = 0;
    QString Name = QStringLiteral("new patch");
    std::shared_ptr<TerrainPatchClass> successor; // the next entry of this entry's chain
    std::shared_ptr<GraphicsCutOutClass> ImageLocal; // the picture; a library root's cover
    std::int32_t ImageSource = kImageNone;
    QString LibraryComment;
    QString LibraryAbsolutePath;
    // A library root's first member. Every root heads a member chain of its own: a duplicated library gets a
    // copy of the chain, so an edit through one library never reaches the other.
    std::shared_ptr<TerrainPatchClass> LibraryPatchQueue;
    std::int32_t OffsetImage = 0; // where a member read from a file had its pixels
    std::int32_t OffsetTerraindata = 0;
    bool LibraryProtected = false;
    bool AutoloadStartup = false;
    QRgb LibraryColor = kDefaultLibraryColor;
    std::int32_t ElementWidth = 10; // pixels of one grid cell over the picture
    std::int32_t ElementHeight = 10;
    std::int32_t ColorDepthForSaving = 16;
    // Kept for this run only, never stored: a library's members are those of its file, read in this run,
    // or the library was made in this run. Only such a library, or one without a file, takes new members,
    // so that saving never writes a file over members it never read.
    bool MembersKnown = false;

    static constexpr QRgb kDefaultLibraryColor = 0xFF1D91EFu;

    TerrainPatchClass() = default;
    // Releases the chains it heads one entry after the other, so a long chain never nests destructors.
    ~TerrainPatchClass();
    TerrainPatchClass(const TerrainPatchClass&) = delete;
    TerrainPatchClass& operator=(const TerrainPatchClass&) = delete;

    // Every cell -1, size 0 x 0, hotpoint (0, 0), "new patch", no picture, no successor and no
    // members, element size 10 x 10, depth 16, the default library settings.
    void Init();

    // The three built-in VE2 trees: Init, then their grid, name, image source and a copy of their
    // built-in picture at gInternalColorDepth, marked transparent, at gDefaultOpacity.
    void InitAsVE2SmallTree(TreePatchImageServices& images);
    void InitAsVE2MediumTree(TreePatchImageServices& images);
    void InitAsVE2BigTree(TreePatchImageServices& images);

    // A new, unlinked deep copy: every field and all 625 cells, a copy of the picture at `colorDepth`;
    // no successor and no members.
    std::shared_ptr<TerrainPatchClass> TransferMyDatas(int colorDepth) const;
    // A new, unlinked copy whose cut-out is its own but whose picture shares its pixels with this one's
    // until either is changed; no successor and no members.
    std::shared_ptr<TerrainPatchClass> CopySharingPicture() const;

    // Gives the entry its picture from image source `code`. `path` is remembered in the cut-out (for
    // code 1 the TARGA file to read; empty: the remembered one, else the open dialog); `opacity` is
    // the cut-out's new opacity, negative to keep it; `picture` is code 2's picture in place of the
    // clipboard's. Library roots and members keep their code 24 or 25 except after a failed TARGA load.
    void SetImageAccordingToImageSource(
        int code, const QString& path, int opacity, const QImage& picture, TreePatchImageServices& images);
    // The cut-out's picture becomes a copy of `picture` at gInternalColorDepth; needs an ImageLocal.
    void FillImageLocal(const QImage& picture, int colorDepth);

    // The value at the hotpoint, -1 when the hotpoint lies outside the grid.
    std::int32_t HotpointValue() const
    {
        if (HotpointX < 0 || HotpointX >= kGridSize || HotpointY < 0 || HotpointY >= kGridSize)
            return -1;
        return TerrainElements[std::size_t(HotpointX)][std::size_t(HotpointY)];
    }
    // Whether the entry carries a picture with pixels.
    bool HasPicture() const { return ImageLocal && !ImageLocal->ImageCutOut.isNull(); }

    // Every cell -1: the grid of a new entry.
    static const Grid kEmptyGrid;

private:
    std::shared_ptr<TerrainPatchClass> CopyWithoutPicture() const;
    void InitAsBuiltInTree(int code, TreePatchImageServices& images);
    void LoadTargaPicture(TreePatchImageServices& images);
    void TakePastedPicture(const QImage& picture, TreePatchImageServices& images);
};

using TerrainPatchPtr = std::shared_ptr<TerrainPatchClass>;

// Drops a chain that nothing else holds, entry after entry; an entry still held elsewhere ends it.
void ReleaseTerrainPatchChain(std::shared_ptr<TerrainPatchClass> head);

// A chain of its own with a copy of every entry of the chain at `head`, pictures shared as
// CopySharingPicture shares them.
std::shared_ptr<TerrainPatchClass> CopyTerrainPatchChain(const TerrainPatchClass* head);

// The number of entries of the chain that starts at `head`.
int TerrainPatchChainLength(const TerrainPatchClass* head);

// The root-level chain after the preferences file was read over the three built-in trees: every
// entry gets the picture of its final code and path, without a question or a dialog. Code 1 reads its
// TARGA file (an entry without a path, or whose file cannot be read, ends with code 0 and no
// picture); codes 3 to 22 take their built-in picture; code 2 keeps its cut-out but no picture, since
// nothing pasted survives the program's end; other codes keep what they hold.
void GiveRestoredTreePatchesTheirPictures(TerrainPatchClass* head, TreePatchImageServices& images);
