#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

// A picture placed on the map: a tree patch's image, or the part of a layer kept for undo. Its position
// is the map pixel of its top-left corner.
class GraphicsCutOutClass {
public:
    QImage ImageCutOut;
    std::int32_t Top = 0;
    std::int32_t Left = 0;
    std::int32_t Opacity = 100; // 0 to 100
    QString AbsolutePath; // where the picture came from; empty for one made in the program

    // A new cut-out with a copy of the picture and the same position, path and opacity.
    std::shared_ptr<GraphicsCutOutClass> TransferMyDatas() const
    {
        auto copy = std::make_shared<GraphicsCutOutClass>(*this);
        copy->ImageCutOut = ImageCutOut.copy();
        return copy;
    }
};

// A tree patch: a grid of terrain values that the tree patch tool stamps onto the map with its hotpoint
// on the element clicked, and optionally the tree's picture for the shadow and trunk layers. The patch
// editor adds its library settings to this.
class TerrainPatchClass {
public:
    static constexpr int kGridSize = 25;

    QString Name;
    std::int32_t Width = 0; // cells in use, 0 to kGridSize
    std::int32_t Height = 0;
    std::int32_t HotpointX = 0;
    std::int32_t HotpointY = 0;
    std::int32_t ImageSource = 0; // 0: no picture
    std::shared_ptr<GraphicsCutOutClass> ImageLocal;
    // Indexed [column][row]; -1 is a transparent cell.
    std::array<std::array<std::int32_t, kGridSize>, kGridSize> TerrainElements = EmptyGrid();

    // The value at the hotpoint, -1 when the hotpoint lies outside the grid.
    std::int32_t HotpointValue() const
    {
        if (HotpointX < 0 || HotpointX >= kGridSize || HotpointY < 0 || HotpointY >= kGridSize)
            return -1;
        return TerrainElements[std::size_t(HotpointX)][std::size_t(HotpointY)];
    }

private:
    static constexpr std::array<std::array<std::int32_t, kGridSize>, kGridSize> EmptyGrid()
    {
        std::array<std::array<std::int32_t, kGridSize>, kGridSize> grid {};
        for (auto& column : grid)
            column.fill(-1);
        return grid;
    }
};
