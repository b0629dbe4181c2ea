/*
 * Checks stamping a terrain patch into a map's elements and stamping a tree picture into four
 * image layers, each together with its undo. Both operations change their target in place, so the
 * tests build a fresh map or set of layers and then compare single elements or pixels with
 * expected values. A placement can hand back what it replaced: a record for the map, or picture
 * pieces for the layers. The undo tests pass that on to the matching restore call, which must
 * bring back the old contents.
 */
#include <gtest/gtest.h>

#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "model/terrainpatchclass.h"
#include "operations/patches/patchplacement.h"

#include <QColor>

#include <memory>

namespace {

// A 3 x 2-tile map (12 x 8 elements) of terrain 1.
MapClass MakeMap()
{
    MapClass map;
    MapInitSettings init;
    // Starting from 1 makes an untouched element differ from the 5, 7, 8 and -1 that the tests
    // write.
    init.defaultTerrainElement = 1;
    EXPECT_TRUE(map.MapInit(kMapTypeVH3, 3, 2, init));
    return map;
}

// Gives a reference into the map's own data, so tests can also plant values with it. Tiles are
// numbered row by row and hold 4 x 4 elements: column 5, row 4 is tile 4, element 1. The place is
// used as an index unchecked, so the column must be 0 to 11 and the row 0 to 7.
std::int32_t& At(MapClass& map, int column, int row)
{
    const MapElementPosition place = map.ElementPosition(column, row);
    return map.MapData.Data[std::size_t(place.tile)].TerrainElements[std::size_t(place.element)];
}

// The values 0 to 9, all overwriteable but 5.
TerrainElementListClass MakeTable()
{
    TerrainElementListClass table;
    for (int i = 0; i < 10; ++i) {
        TerrainElementClass entry;
        // The number equals the position in the list, so 42 and -1 have no entry.
        entry.ClassNumber = i;
        entry.Overwriteable = i != 5;
        table.AppendRegular(entry);
    }
    return table;
}

// Cells are indexed column first, [x][y]. One value fills the whole patch; a test that needs a
// mixed patch changes single cells afterwards.
std::shared_ptr<TerrainPatchClass> Patch(int width, int height, int hotpointX, int hotpointY, std::int32_t value)
{
    auto patch = std::make_shared<TerrainPatchClass>();
    patch->Width = width;
    patch->Height = height;
    patch->HotpointX = hotpointX;
    patch->HotpointY = hotpointY;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            patch->TerrainElements[std::size_t(x)][std::size_t(y)] = value;
    return patch;
}

TEST(PatchPlacement, TheHotpointLandsOnTheElementAndCellsOffTheMapAreSkipped)
{
    struct Case {
        const char* what;
        int tile, element; // where the hotpoint is placed
        int hotpointX, hotpointY;
        // This is the hotpoint's element minus the hotpoint: tile 4, element 5 is column 5, row 5,
        // so hotpoint (1, 1) puts cell (0, 0) at (4, 4). It is negative when the patch hangs over
        // the left or top edge.
        int column, row; // the map element of cell (0, 0)
        int reached; // cells of the 3 x 3 patch on the map
    };
    // The counts are the overlap of the patch with the 12 x 8 elements: from (-1, -1) only 2 x 2
    // cells remain, and from column 11 or row 7 a single column or row of 3.
    const Case cases[] = {
        { "inside", 4, 5, 1, 1, 4, 4, 9 },
        { "top-left corner", 0, 0, 1, 1, -1, -1, 4 },
        { "past the right edge", 2, 3, 0, 0, 11, 0, 3 },
        { "past the bottom edge", 3, 12, 0, 0, 0, 7, 3 },
        { "hotpoint at the far cell", 4, 5, 2, 2, 3, 3, 9 },
    };
    for (const Case& c : cases) {
        MapClass map = MakeMap();
        const auto undo
            = OverwriteDataWithPatch(map, nullptr, *Patch(3, 3, c.hotpointX, c.hotpointY, 7), c.tile, c.element, true);
        ASSERT_TRUE(undo) << c.what;
        EXPECT_EQ(undo->ReachedCount(), c.reached) << c.what;
        int written = 0;
        // The whole map is compared, not just the patch area, so a cell that wrapped to the
        // opposite edge would show up.
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 12; ++column) {
                const bool covered = column >= c.column && column < c.column + 3 && row >= c.row && row < c.row + 3;
                EXPECT_EQ(At(map, column, row), covered ? 7 : 1) << c.what << " " << column << "," << row;
                written += covered ? 1 : 0;
            }
        // This counts the elements expected to be covered, which ties the case's position to its
        // reached count.
        EXPECT_EQ(written, c.reached) << c.what;
        EXPECT_EQ(undo->tile, c.tile);
        EXPECT_EQ(undo->hotpointX, c.hotpointX);
        // Off-map cells stay unreached, with their -1.
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                EXPECT_TRUE(undo->reached[std::size_t(x)][std::size_t(y)]
                    || undo->oldValues[std::size_t(x)][std::size_t(y)] == -1)
                    << c.what;
    }
}

// A null result has two meanings here: tile -1 places nothing, whereas a call with false as its
// last argument places the patch but returns no record. A patch of -1 cells does give a record,
// with no cell reached.
TEST(PatchPlacement, NothingIsPlacedBeforeAnElementIsHighlightedAndTransparentCellsStayAlone)
{
    MapClass map = MakeMap();
    EXPECT_EQ(OverwriteDataWithPatch(map, nullptr, *Patch(2, 2, 0, 0, 7), -1, 0, true), nullptr);
    EXPECT_EQ(At(map, 0, 0), 1);

    const auto undo = OverwriteDataWithPatch(map, nullptr, *Patch(2, 2, 0, 0, -1), 0, 0, true);
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->ReachedCount(), 0);
    EXPECT_EQ(At(map, 0, 0), 1);
    EXPECT_EQ(OverwriteDataWithPatch(map, nullptr, *Patch(2, 2, 0, 0, 7), 0, 0, false), nullptr) << "no record asked";
    EXPECT_EQ(At(map, 1, 1), 7);
}

// A protected value keeps its element, yet is recorded; Undo writes back every recorded cell, the old -1
// and the value the placement could not overwrite included.
TEST(PatchPlacement, UndoWritesBackEveryReachedCellWhateverItHolds)
{
    MapClass map = MakeMap();
    const TerrainElementListClass table = MakeTable();
    At(map, 0, 0) = 5; // protected
    At(map, 1, 0) = -1; // an old -1
    At(map, 2, 0) = 42; // a value the table lacks
    const std::shared_ptr<TerrainPatchClass> patch = Patch(3, 2, 0, 0, 8);
    // Protection depends on the value already in the map, not on the one placed: 5 may be written
    // over a 1.
    patch->TerrainElements[1][1] = 5; // placing a protected value
    const auto undo = OverwriteDataWithPatch(map, &table, *patch, 0, 0, true);
    ASSERT_TRUE(undo);
    EXPECT_EQ(At(map, 0, 0), 5) << "protected";
    EXPECT_EQ(At(map, 1, 0), 8);
    EXPECT_EQ(At(map, 2, 0), 8) << "a value the table lacks is always overwritten";
    EXPECT_EQ(At(map, 1, 1), 5);
    EXPECT_EQ(undo->oldValues[0][0], 5);
    EXPECT_EQ(undo->oldValues[1][0], -1);
    // The old value -1 alone would look like an off-map cell, so the reached flag is what marks
    // this one for restoring.
    EXPECT_TRUE(undo->reached[1][0]);

    At(map, 0, 1) = 9; // the cell was changed since by hand: Undo puts the old value back all the same
    // All 3 x 2 cells count, including the protected one that never changed. No table is passed,
    // so the 5 placed at (1, 1) goes back to 1 although the table protects it.
    EXPECT_EQ(RestoreDataFromPatchUndo(map, *undo), 6);
    EXPECT_EQ(At(map, 0, 0), 5);
    EXPECT_EQ(At(map, 1, 0), -1);
    EXPECT_EQ(At(map, 2, 0), 42);
    EXPECT_EQ(At(map, 1, 1), 1) << "under a protected value placed";
    EXPECT_EQ(At(map, 0, 1), 1);
    EXPECT_EQ(At(map, 3, 0), 1) << "outside the patch";
}

// ---------------------------------------------------------------- pictures

struct Layers {
    // By index: 0 is the background that stays as it is, 1 the background that shadows darken, 2
    // the shadows on white, 3 the trunks on white.
    std::array<QImage, 4> pictures;
    explicit Layers(QImage::Format format = QImage::Format_RGB32, int width = 20, int height = 10)
    {
        for (QImage& layer : pictures) {
            layer = QImage(width, height, format);
            layer.fill(Qt::white);
        }
        // Layers 0 and 1 start alike, so a difference between them comes from shading alone.
        pictures[0].fill(QColor(200, 100, 50));
        pictures[1].fill(QColor(200, 100, 50));
    }
};

// A 3 x 1 tree picture: black (shadow), green (trunk), white (nothing).
GraphicsCutOutClass Tree(int left, int top, int opacity)
{
    GraphicsCutOutClass tree;
    tree.ImageCutOut = QImage(3, 1, QImage::Format_RGB32);
    tree.ImageCutOut.setPixel(0, 0, qRgb(0, 0, 0));
    tree.ImageCutOut.setPixel(1, 0, qRgb(0, 128, 0));
    tree.ImageCutOut.setPixel(2, 0, qRgb(255, 255, 255));
    // The position is that of the picture's first pixel and may lie outside the layer. With Left
    // 4, black falls on column 4, green on 5 and white on 6.
    tree.Left = left;
    tree.Top = top;
    tree.Opacity = opacity;
    return tree;
}

TEST(PatchPlacement, BlackDarkensShadowAndShadedBackgroundByTheOpacityOtherColoursGoToTheTrunks)
{
    struct Case {
        int opacity;
        QColor shadow, shaded;
    };
    // Each channel keeps 100 minus opacity percent, rounded: at 75, 255 becomes 63.75 and so 64,
    // while 200, 100 and 50 become 50, 25 and 12.5, the last rounded to 13.
    for (const Case& c : { Case { 50, QColor(128, 128, 128), QColor(100, 50, 25) },
             Case { 100, QColor(0, 0, 0), QColor(0, 0, 0) }, Case { 0, QColor(255, 255, 255), QColor(200, 100, 50) },
             Case { 75, QColor(64, 64, 64), QColor(50, 25, 13) } }) {
        Layers layers;
        ASSERT_TRUE(OverwriteLayersWithPatch(layers.pictures, Tree(4, 2, c.opacity), {}, nullptr));
        EXPECT_EQ(QColor(layers.pictures[2].pixel(4, 2)), c.shadow) << c.opacity;
        EXPECT_EQ(QColor(layers.pictures[1].pixel(4, 2)), c.shaded) << c.opacity;
        EXPECT_EQ(QColor(layers.pictures[3].pixel(5, 2)), QColor(0, 128, 0));
        EXPECT_EQ(QColor(layers.pictures[3].pixel(6, 2)), QColor(Qt::white));
        EXPECT_EQ(QColor(layers.pictures[0].pixel(4, 2)), QColor(200, 100, 50)) << "the background never changes";
    }
}

// With double shadows the second stamp halves the result of the first: 128 becomes 64, and 25
// becomes 12.5, so 13. Without them a pixel already in shadow keeps its first values in both
// layers.
TEST(PatchPlacement, ASecondShadowDarkensOnlyWhenDoubleShadowsAreAccepted)
{
    for (bool accept : { false, true }) {
        Layers layers;
        PatchStampSettings settings;
        settings.acceptDoubleShadows = accept;
        OverwriteLayersWithPatch(layers.pictures, Tree(4, 2, 50), settings, nullptr);
        OverwriteLayersWithPatch(layers.pictures, Tree(4, 2, 50), settings, nullptr);
        EXPECT_EQ(QColor(layers.pictures[2].pixel(4, 2)), accept ? QColor(64, 64, 64) : QColor(128, 128, 128));
        EXPECT_EQ(QColor(layers.pictures[1].pixel(4, 2)), accept ? QColor(50, 25, 13) : QColor(100, 50, 25));
    }
}

// 16-bit layers: their white counts as pure white, and Undo gives back their very bits.
TEST(PatchPlacement, SixteenBitLayersAreShadedAndRestored)
{
    Layers layers(QImage::Format_RGB555);
    // QImage shares its pixels until one copy is written to, so this copy keeps the old pictures
    // while the layers change.
    const std::array<QImage, 4> before = layers.pictures;
    LayerPatchPieces pieces;
    ASSERT_TRUE(OverwriteLayersWithPatch(layers.pictures, Tree(4, 2, 50), {}, &pieces));
    EXPECT_NE(layers.pictures[2], before[2]);
    // RGB555 has five bits a channel and cannot hold the half-dark 128 exactly; the limit leaves
    // room for the rounding.
    EXPECT_LT(qRed(layers.pictures[2].pixel(4, 2)), 140);
    ASSERT_TRUE(OverwriteLayersWithUndo(layers.pictures, pieces));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(layers.pictures[std::size_t(i)], before[std::size_t(i)]) << i;
}

TEST(PatchPlacement, APictureOverTheEdgeChangesOnlyWhatOverlapsAndUndoRestoresItPixelForPixel)
{
    Layers layers;
    layers.pictures[3].setPixel(0, 0, qRgb(255, 255, 255));
    // This marks the corner where the second tree's green pixel lands, so that stamp has to
    // replace something other than white.
    layers.pictures[3].setPixel(19, 9, qRgb(9, 9, 9));
    const std::array<QImage, 4> before = layers.pictures;
    LayerPatchPieces pieces;
    // One pixel in from the left: only the green and the white pixel lie on the layers.
    ASSERT_TRUE(OverwriteLayersWithPatch(layers.pictures, Tree(-1, 0, 50), {}, &pieces));
    EXPECT_EQ(QColor(layers.pictures[3].pixel(0, 0)), QColor(0, 128, 0));
    EXPECT_EQ(layers.pictures[2], before[2]) << "the black pixel fell off the layer";
    EXPECT_FALSE(pieces[0]);
    for (int i = 1; i < 4; ++i) {
        ASSERT_TRUE(pieces[std::size_t(i)]);
        // The piece covers the part off the layer too, so restoring has to clip it just as
        // stamping did.
        EXPECT_EQ(pieces[std::size_t(i)]->ImageCutOut.size(), QSize(3, 1)) << "the picture's full size";
        EXPECT_EQ(pieces[std::size_t(i)]->Left, -1);
    }
    // Past the bottom-right corner.
    ASSERT_TRUE(OverwriteLayersWithPatch(layers.pictures, Tree(18, 9, 50), {}, nullptr));
    EXPECT_EQ(QColor(layers.pictures[3].pixel(19, 9)), QColor(0, 128, 0));

    // Undo of the first placement writes its pieces back, white included; the second stays.
    OverwriteLayersWithUndo(layers.pictures, pieces);
    // In a tree picture white means nothing, but in an undo piece it is an old pixel that must be
    // written, or the green would stay.
    EXPECT_EQ(QColor(layers.pictures[3].pixel(0, 0)), QColor(Qt::white));
    // The pieces span columns -1 to 1 of row 0, so they do not touch this corner.
    EXPECT_EQ(QColor(layers.pictures[3].pixel(19, 9)), QColor(0, 128, 0));
}

TEST(PatchPlacement, AMissingLayerOrPictureStampsNothingAndKeepsNothing)
{
    // Rounds 0 to 3 drop one layer each, round 4 the tree's own picture.
    for (int missing = 0; missing < 5; ++missing) {
        Layers layers;
        GraphicsCutOutClass tree = Tree(4, 2, 50);
        if (missing < 4)
            layers.pictures[std::size_t(missing)] = QImage();
        else
            tree.ImageCutOut = QImage();
        const std::array<QImage, 4> before = layers.pictures;
        LayerPatchPieces pieces;
        // Failing is all or nothing: even when only the trunk layer is missing, the other layers
        // must stay undarkened and the pieces empty.
        EXPECT_FALSE(OverwriteLayersWithPatch(layers.pictures, tree, {}, &pieces)) << missing;
        EXPECT_EQ(layers.pictures, before) << missing;
        for (const auto& piece : pieces)
            EXPECT_FALSE(piece) << missing;
    }
}

} // namespace
