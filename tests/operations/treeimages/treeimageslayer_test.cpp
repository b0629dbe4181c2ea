/*
 * Checks the layer that draws trees over a map's background or over white, and the placement rule
 * that picks a sprite, the tree image or nothing for a terrain number. The fixture holds map,
 * background, table, sprites and settings; a test plants trees with Put, changes the settings and
 * calls Layer, which reads them as they stand at that moment. The small tests probe single pixels
 * whose values can be worked out by hand. The last one draws a large wood a second time with a
 * plain tree-by-tree loop and compares whole pictures.
 */
#include "operations/treeimages/treeimageslayer.h"
#include "operations/treeimages/treeplacement.h"

#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "model/vhspriteclass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kSpriteTree = 7; // a tree with sprite 0
constexpr int kPlainTree = 8; // a tree without a sprite
constexpr int kGrass = 1;

// A map of 2 x 1 tiles (80 x 40 pixels) on a grey background, a table with two trees, one sprite
// 20 x 4: its image red in the top-left 2 x 2 pixels, its shadow row 3 black but one pixel not quite.
class TreeImagesLayerTest : public testing::Test {
protected:
    // A fatal failure in here keeps the test body from running, so no test works on a map that was
    // not set up.
    void SetUp() override
    {
        ASSERT_TRUE(map.MapInit(kMapTypeVH3, 2, 1, MapInitSettings { kGrass, 10, false, {} }));
        background = QImage(map.MapPixelWidth(), map.MapPixelHeight(), QImage::Format_RGB32);
        background.fill(qRgb(200, 100, 50));
        for (int number : { kGrass, kSpriteTree, kPlainTree }) {
            TerrainElementClass entry;
            entry.ClassNumber = number;
            entry.IsTree = number != kGrass;
            // Index -1 stands for no sprite; such a tree is drawn with the common tree image.
            entry.TerrainSpriteIdx = number == kSpriteTree ? 0 : -1;
            table.AppendRegular(entry);
        }
        QImage image(20, 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int y : { 0, 1 })
            for (int x : { 0, 1 })
                image.setPixel(x, y, qRgb(255, 0, 0));
        // The shadow uses row 3 and the image rows 0 and 1, so a test can probe each without the
        // other in the way.
        QImage shadow(20, 4, QImage::Format_RGB32);
        shadow.fill(Qt::white);
        for (int x = 0; x < 20; ++x)
            shadow.setPixel(x, 3, x == 5 ? qRgb(1, 1, 1) : qRgb(0, 0, 0));
        sprites.resize(1);
        sprites[0].SetSprite(0, 0, image, shadow);
        // Must go along with the size of `sprites`: an index at or beyond this count counts as no
        // sprite, whatever the vector holds.
        settings.gSpriteCount = 1;
        settings.gSpriteShadowStyle = 3;
        settings.gSpriteShadowCover = 50;
        QImage tree(3, 3, QImage::Format_RGB32);
        tree.fill(qRgb(0, 128, 0));
        settings.gTreeImageActualPict = tree;
        // The hot point is the middle of the 3 x 3 picture, so a tree at (40, 0) covers x 39 to 41
        // and y -1 to 1, its top row cut off.
        settings.gTreeImageActualOffsetX = 1;
        settings.gTreeImageActualOffsetY = 1;
    }

    void Put(int tile, int element, int terrain) { map.MapData.Data[std::size_t(tile)].TerrainElements[std::size_t(element)] = terrain; }
    // Passes the members as they are now, so a test can change a setting or the background and
    // call it again without further set-up.
    QImage Layer(bool white) { return CreateTreeImagesLayerFromBackground(background, white, &map, settings, &table, sprites); }

    MapClass map;
    QImage background;
    TerrainElementListClass table;
    std::vector<VHSpriteClass> sprites;
    AppSettings settings;
};

// Drops the alpha byte, so that expected colours can be written as plain 0xRRGGBB.
QRgb Rgb(const QImage& picture, int x, int y)
{
    return picture.pixel(x, y) & 0xFFFFFF;
}

} // namespace

TEST_F(TreeImagesLayerTest, StylesDrawImageShadowBothOrNeither)
{
    Put(0, 0, kSpriteTree);
    Put(1, 0, kPlainTree); // element at (40, 0): the tree image whatever the style
    struct Case {
        int style;
        bool image;
        bool shadow;
    };
    for (const Case& c : { Case { 0, false, false }, Case { 1, true, false }, Case { 2, false, true }, Case { 3, true, true } }) {
        SCOPED_TRACE(c.style);
        settings.gSpriteShadowStyle = c.style;
        const QImage layer = Layer(false);
        ASSERT_EQ(layer.size(), background.size());
        ASSERT_EQ(layer.format(), background.format());
        EXPECT_EQ(Rgb(layer, 1, 1), c.image ? 0xFF0000u : qRgb(200, 100, 50) & 0xFFFFFFu);
        // A cover of 50 halves each channel: 200, 100, 50 become 100, 50, 25, which is 0x643219.
        EXPECT_EQ(Rgb(layer, 3, 3), c.shadow ? 0x643219u : qRgb(200, 100, 50) & 0xFFFFFFu);
        EXPECT_EQ(Rgb(layer, 39, 0), 0x008000u); // the tree image at its hot point (1, 1) left of (40, 0)
        EXPECT_EQ(Rgb(layer, 41, 1), 0x008000u);
        EXPECT_EQ(Rgb(layer, 42, 2), qRgb(200, 100, 50) & 0xFFFFFFu);
    }
}

TEST_F(TreeImagesLayerTest, ShadowCoverOnWhiteAndOnColours)
{
    Put(0, 0, kSpriteTree);
    struct Case {
        int cover;
        bool white;
        QRgb expected;
    };
    // Covers outside 0 to 100 act as the nearer limit. At 50 on white, 255 x 0.5 = 127.5 rounds up
    // to 128, hence 0x80.
    for (const Case& c : { Case { 0, true, 0xFFFFFF }, Case { 50, true, 0x808080 }, Case { 100, true, 0x000000 },
             Case { 150, true, 0x000000 }, Case { -20, true, 0xFFFFFF }, Case { 50, false, 0x643219 } }) {
        SCOPED_TRACE(c.cover);
        settings.gSpriteShadowCover = c.cover;
        const QImage layer = Layer(c.white);
        EXPECT_EQ(Rgb(layer, 10, 3), c.expected);
        // The pixel not quite black casts no shadow.
        EXPECT_EQ(Rgb(layer, 5, 3), c.white ? 0xFFFFFFu : qRgb(200, 100, 50) & 0xFFFFFFu);
    }
}

TEST_F(TreeImagesLayerTest, OverlappingShadowsDarkenTwiceAndPicturesClip)
{
    Put(0, 0, kSpriteTree);
    Put(0, 1, kSpriteTree); // 10 pixels further right: its shadow row overlaps the first's from x 10 to 19
    Put(1, 3, kSpriteTree); // at (70, 0): reaches past the right edge
    const QImage layer = Layer(true);
    EXPECT_EQ(Rgb(layer, 8, 3), 0x808080u);
    // The second shadow darkens the result of the first: 255 becomes 128, then 64, which is 0x40.
    // At x = 8 only the first sprite's shadow lies.
    EXPECT_EQ(Rgb(layer, 12, 3), 0x404040u);
    // From x = 70 the 20-pixel sprite would reach x = 89; its column 9 falls on the map's last
    // column and the rest is cut.
    EXPECT_EQ(Rgb(layer, 79, 3), 0x808080u);
    // A shadow over the red of an earlier sprite darkens it.
    settings.gSpriteOffsetCorrY = 0;
    // Puts a shadow pixel under the red square of the same sprite. Drawn after the image it would
    // turn 0xFF0000 into 0x800000.
    sprites[0].Shadow.setPixel(0, 1, qRgb(0, 0, 0));
    // Removes the other two trees, so that only one sprite can have coloured the probed pixel.
    Put(0, 1, kGrass);
    Put(1, 3, kGrass);
    settings.gSpriteShadowStyle = 3;
    EXPECT_EQ(Rgb(Layer(true), 0, 1), 0xFF0000u); // the image lies over its own shadow
}

TEST_F(TreeImagesLayerTest, BaseOnlyWithoutTreesMapOrTable)
{
    Put(0, 0, kSpriteTree);
    // A null base gives a null layer. Without a map or a table no tree can be looked up, and the
    // base comes back unchanged.
    EXPECT_EQ(CreateTreeImagesLayerFromBackground(QImage(), false, &map, settings, &table, sprites), QImage());
    EXPECT_EQ(CreateTreeImagesLayerFromBackground(background, false, nullptr, settings, &table, sprites), background);
    EXPECT_EQ(CreateTreeImagesLayerFromBackground(background, false, &map, settings, nullptr, sprites), background);
    // No sprite file: the tree image at the hot point, the style playing no part.
    settings.gSpriteCount = 0;
    // Style 0 would hide a sprite and its shadow, yet the tree image appears: its hot point puts
    // its middle pixel on (0, 0).
    settings.gSpriteShadowStyle = 0;
    EXPECT_EQ(Rgb(Layer(false), 0, 0), 0x008000u);
    // No tree image either: nothing drawn.
    settings.gTreeImageActualPict = QImage();
    EXPECT_EQ(Layer(false), background);
}

TEST_F(TreeImagesLayerTest, SixteenBitLayerKeepsItsFormat)
{
    Put(0, 0, kSpriteTree);
    // Layer hands over this member, so converting it here also sets the format the layer must
    // have.
    background = background.convertToFormat(QImage::Format_RGB555);
    const QImage layer = Layer(false);
    ASSERT_EQ(layer.format(), QImage::Format_RGB555);
    EXPECT_EQ(Rgb(layer, 0, 0), 0xFF0000u);
    // The value of the background under the shadow is halved, within one 5-bit step.
    const QColor under = QColor(background.pixel(10, 3));
    const QColor shaded = QColor(layer.pixel(10, 3));
    EXPECT_NEAR(shaded.value(), under.value() / 2, 8);
    // Each channel is rounded to 5 bits on its own, which shifts the hue slightly; hence a
    // tolerance instead of equality.
    EXPECT_NEAR(shaded.hue(), under.hue(), 6);
}

TEST(TreePlacement, SpriteOrTreeImageOrNothing)
{
    TerrainElementListClass table;
    for (int number : { 1, 2, 3 }) {
        TerrainElementClass entry;
        entry.ClassNumber = number;
        entry.IsTree = number != 1;
        // Terrain 2 points at the sprite filled below and terrain 3 at a list place that stays
        // empty; terrain 1 is no tree.
        entry.TerrainSpriteIdx = number == 2 ? 0 : number == 3 ? 1 : -1;
        table.AppendRegular(entry);
    }
    std::vector<VHSpriteClass> sprites(2);
    sprites[0].SetSprite(4, 6, QImage(2, 2, QImage::Format_RGB32), QImage());
    // After the table and the list come the sprite count, the correction added to a sprite's place
    // (5, 5) and the tree image's hot point (17, 17).
    TreePlacementSources sources { &table, sprites, 2, 5, 5, 17, 17 };
    const TreeStamp sprite = PlaceTree(sources, 2, 100, 200);
    EXPECT_EQ(sprite.kind, TreeStamp::Kind::Sprite);
    // The element's place minus the sprite's hot point plus the correction: x = 101, y = 199.
    EXPECT_EQ(sprite.x, 100 - 4 + 5);
    EXPECT_EQ(sprite.y, 200 - 6 + 5);
    // An empty place of the list, and an index beyond the count, give the tree image.
    const TreeStamp empty = PlaceTree(sources, 3, 100, 200);
    EXPECT_EQ(empty.kind, TreeStamp::Kind::TreeImage);
    EXPECT_EQ(empty.x, 83);
    // The list still holds the sprite, but the count decides, so terrain 2 falls back to the tree
    // image.
    sources.spriteCount = 0;
    EXPECT_EQ(PlaceTree(sources, 2, 0, 0).kind, TreeStamp::Kind::TreeImage);
    EXPECT_EQ(PlaceTree(sources, 1, 0, 0).kind, TreeStamp::Kind::None);
    // A number the table does not know is treated like terrain that is no tree.
    EXPECT_EQ(PlaceTree(sources, 99, 0, 0).kind, TreeStamp::Kind::None);
}

// A wood much taller than the bands the layer is drawn in: tall sprites that cross bands and the layer's
// edges, overlapping shadows and tree images, in both formats and on both bases, against the trees drawn
// one after the other on a plain copy.
TEST_F(TreeImagesLayerTest, AWideWoodMatchesTreeByTreeDrawing)
{
    // Replaces the fixture's small map with one of 2400 x 320 pixels; the table, sprites and
    // settings stay in use.
    ASSERT_TRUE(map.MapInit(kMapTypeVH3, 60, 8, MapInitSettings { kGrass, 10, false, {} }));
    int element = 0;
    for (ElevationTileClass& tile : map.MapData.Data)
        for (std::int32_t& terrain : tile.TerrainElements) {
            // The sprite test comes first, so an element number divisible by both, such as 35,
            // gets a sprite tree.
            terrain = element % 5 == 0 ? kSpriteTree : element % 7 == 0 ? kPlainTree : kGrass;
            ++element;
        }
    QImage image(9, 70, QImage::Format_RGB32);
    QImage shadow(9, 70, QImage::Format_RGB32);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 9; ++x) {
            // Blue stays at 200, so no pixel meant to be drawn can turn out pure white and vanish.
            image.setPixel(x, y, (x + y) % 4 == 0 ? qRgb(10 * x, 3 * y, 200) : qRgb(255, 255, 255));
            shadow.setPixel(x, y, (x * y) % 3 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    // The hot point (4, 60) lets a tree reach from 60 pixels above its element to 9 below, apart
    // from any offset correction. Trees near the top and left edges are therefore cut.
    sprites[0].SetSprite(4, 60, image, shadow);
    settings.gSpriteShadowCover = 30;
    const double factor = 1.0 - 30 / 100.0;

    // The colours change from pixel to pixel, so a shadow or base pixel taken from the wrong place
    // shows up in the comparison.
    QImage colours(map.MapPixelWidth(), map.MapPixelHeight(), QImage::Format_RGB32);
    for (int y = 0; y < colours.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(colours.scanLine(y));
        for (int x = 0; x < colours.width(); ++x)
            row[x] = qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, (x + y) & 0xFF);
    }
    // The reference takes its places from the same PlaceTree rule, so this test checks the drawing
    // and not the placement.
    const TreePlacementSources sources = TreePlacementSources::From(settings, &table, sprites);
    for (const QImage::Format format : { QImage::Format_RGB32, QImage::Format_RGB555 })
        for (const bool white : { false, true }) {
            SCOPED_TRACE(testing::Message() << "format " << format << (white ? " on white" : " on the background"));
            background = colours.convertToFormat(format);
            QImage expected = background.copy();
            if (white)
                expected.fill(Qt::white);
            // The plain reference drawing: one picture, pixel by pixel, straight onto `expected`,
            // with no bands.
            const auto lay = [&](const QImage& picture, std::int64_t left, std::int64_t top, bool asShadow) {
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x) {
                        const std::int64_t u = left + x, v = top + y;
                        const QRgb rgb = picture.pixel(x, y) & 0xFFFFFF;
                        // A shadow draws only where it is pure black, an image wherever it is not
                        // pure white.
                        const bool drawn = asShadow ? rgb == 0 : rgb != 0xFFFFFF;
                        if (!drawn || u < 0 || v < 0 || u >= expected.width() || v >= expected.height())
                            continue;
                        if (!asShadow) {
                            expected.setPixel(int(u), int(v), rgb);
                            continue;
                        }
                        // Reads the current pixel, already darkened by earlier shadows, and rounds
                        // after each one. With factor 0.7 a channel of 101 goes to 71 and then 50,
                        // while one step of 0.49 would give 49. In the 16-bit format each step is
                        // also cut to 5 bits.
                        const QRgb under = expected.pixel(int(u), int(v));
                        expected.setPixel(int(u), int(v),
                            qRgb(int(std::lround(qRed(under) * factor)), int(std::lround(qGreen(under) * factor)),
                                int(std::lround(qBlue(under) * factor))));
                    }
            };
            // The order of tiles, and of elements within a tile, decides which tree covers which,
            // so the layer has to match it across its bands.
            for (int tile = 0; tile < int(map.MapData.Data.size()); ++tile)
                for (int j = 0; j < 16; ++j) {
                    const std::int32_t terrain = map.MapData.Data[std::size_t(tile)].TerrainElements[std::size_t(j)];
                    // A tile is 40 pixels wide and an element 10: tile 61, element 6 on this map
                    // lies at (60, 50).
                    const TreeStamp stamp = PlaceTree(sources, terrain, (tile % map.MapXTiles) * 40 + (j % 4) * 10,
                        (tile / map.MapXTiles) * 40 + (j / 4) * 10);
                    if (stamp.kind == TreeStamp::Kind::TreeImage)
                        lay(settings.gTreeImageActualPict, stamp.x, stamp.y, false);
                    if (stamp.kind == TreeStamp::Kind::Sprite) {
                        // Shadow before image within each tree, so a tree never darkens itself but
                        // does darken the trees drawn before it.
                        lay(shadow, stamp.x, stamp.y, true);
                        lay(image, stamp.x, stamp.y, false);
                    }
                }
            const QImage layer = Layer(white);
            ASSERT_EQ(layer.format(), format);
            EXPECT_TRUE(layer == expected);
        }
}
