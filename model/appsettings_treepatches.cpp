/*
 * Fills tree patch records with the empty defaults or with one of three built-in trees. Each tree
 * method calls Init first and then writes only its own cells, so a reused record keeps nothing of
 * its earlier content. The hotpoint is the centre cell of each tree.
 */
#include "model/appsettings_treepatches.h"

void TreePatchRecord::Init()
{
    for (auto& column : TerrainElements)
        column.fill(-1);
    Width = Height = HotpointX = HotpointY = 0;
    ElementWidth = ElementHeight = 10;
    Name = QStringLiteral("new patch");
    ImageSource = 0;
    ImageLocal.reset();
    LibraryAbsolutePath.clear();
    AutoloadStartup = false;
}

void TreePatchRecord::InitAsVE2SmallTree(int defaultOpacity)
{
    Init();
    Width = Height = 3;
    HotpointX = HotpointY = 1;
    TerrainElements[1][1] = 125;
    TerrainElements[1][0] = TerrainElements[0][1] = TerrainElements[2][1] = TerrainElements[1][2] = 10;
    Name = QStringLiteral("VE2 Small Tree");
    ImageSource = 4;
    ImageLocal = ImageReference { QString(), defaultOpacity };
}

void TreePatchRecord::InitAsVE2MediumTree(int defaultOpacity)
{
    Init();
    Width = Height = 3;
    HotpointX = HotpointY = 1;
    // Where exactly one of x and y is 1, as at [1][0], the cell is the middle of a side and gets
    // 11; corners get 10. The centre also gets 10 here, until the line after the loop replaces it.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            TerrainElements[x][y] = (x == 1) != (y == 1) ? 11 : 10;
    TerrainElements[1][1] = 9;
    Name = QStringLiteral("VE2 Medium Tree");
    ImageSource = 5;
    ImageLocal = ImageReference { QString(), defaultOpacity };
}

void TreePatchRecord::InitAsVE2BigTree(int defaultOpacity)
{
    Init();
    Width = Height = 5;
    HotpointX = HotpointY = 2;
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y)
            TerrainElements[x][y] = 11;
    TerrainElements[2][2] = 126;
    // Sets the middle three cells of each side; the four corners, such as [0][0], stay -1 from
    // Init.
    for (int i = 1; i <= 3; ++i) {
        TerrainElements[i][0] = TerrainElements[i][4] = 10;
        TerrainElements[0][i] = TerrainElements[4][i] = 10;
    }
    Name = QStringLiteral("VE2 Big Tree");
    ImageSource = 6;
    ImageLocal = ImageReference { QString(), defaultOpacity };
}
