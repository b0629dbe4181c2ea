#pragma once

#include <QString>

#include <array>
#include <optional>

// The root-level tree patch list as the preferences file keeps it: every field that the file stores
// for an entry, and no more. The patch editor's full patch type replaces this once it exists; until
// then the list survives from one run to the next unchanged.
struct TreePatchRecord {
    static constexpr int kGridSize = 25;

    // The picture of a patch: its source file and opacity. The picture itself is loaded by the tree
    // code from these; the preferences file never holds pixels.
    struct ImageReference {
        QString AbsolutePath;
        int Opacity = 0;
        bool operator==(const ImageReference&) const = default;
    };

    QString Name;
    int Width = 0;
    int Height = 0;
    int ElementWidth = 10;
    int ElementHeight = 10;
    int HotpointX = 0;
    int HotpointY = 0;
    int ImageSource = 0; // 0 none, 1 TARGA file, 2 clipboard, 3..22 built-in, 24 library image, 25 library reference
    std::optional<ImageReference> ImageLocal;
    QString LibraryAbsolutePath;
    bool AutoloadStartup = false;
    // Indexed [column][row]; -1 is a transparent cell.
    std::array<std::array<int, kGridSize>, kGridSize> TerrainElements {};

    TreePatchRecord() { Init(); }

    // An empty patch: every cell transparent, size 0 x 0, named "new patch", no picture.
    void Init();
    // The three built-in VE2 trees; their picture comes from the program's resources.
    void InitAsVE2SmallTree(int defaultOpacity);
    void InitAsVE2MediumTree(int defaultOpacity);
    void InitAsVE2BigTree(int defaultOpacity);

    bool operator==(const TreePatchRecord&) const = default;
};
