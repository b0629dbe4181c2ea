/*
 * Checks the coding of terrain values from a background picture: the pixels sampled for an element
 * give a mean colour, and the colour gives a value by hue or by weighted channels. The tests take
 * the stages apart, first colour to value, then which pixels are sampled, then protection and
 * pictures smaller than the map. The last one puts the stages together and compares whole maps
 * with a value computed element by element. Small helpers build the parameters, and a null table
 * is passed wherever protection plays no part.
 */
#include <gtest/gtest.h>

#include "model/terrainelementlist.h"
#include "operations/autocoding/autocoding.h"
#include "operations/fills/elementmeancolor.h"
#include "tests/operations/elevation/elevationfixtures.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace elevationtest;

namespace {

// In the hue model redWeight holds the resolution, the number of steps for a full turn of the hue.
AutoCodingParameters Hue(int resolution)
{
    AutoCodingParameters parameters;
    parameters.useHueModel = true;
    parameters.redWeight = resolution;
    return parameters;
}

// Leaves useHueModel at its default, which has to be off for the weights to count.
AutoCodingParameters Rgb(int red, int green, int blue, bool negatives = false)
{
    AutoCodingParameters parameters;
    parameters.redWeight = red;
    parameters.greenWeight = green;
    parameters.blueWeight = blue;
    parameters.generateNegatives = negatives;
    return parameters;
}

// A one-tile map at `scale` over a background that is `base` but for the pixels at `offsets` (both ways) of
// element 0, which are `sample`.
std::int32_t CodedElementZero(int scale, int quality, const std::vector<int>& offsets, QRgb base, QRgb sample,
    const std::vector<int>& rowsToo = {})
{
    MapClass map = MapOfTiles(1, 1);
    map.SetScale(scale);
    // Sized after SetScale, because the map's size in pixels follows the scale.
    QImage background(map.MapPixelWidth(), map.MapPixelHeight(), QImage::Format_RGB32);
    background.fill(QColor(base));
    // With no rows given the same offsets serve both ways, so { 0, 4, 8 } paints 9 pixels.
    // Separate rows allow a single pixel to be picked.
    for (int y : rowsToo.empty() ? offsets : rowsToo)
        for (int x : offsets)
            background.setPixel(x, y, sample);
    // Weights of 255 pass each channel through unchanged, so the value is the sum of the three
    // mean channels: 765 for white, 0 for black.
    AutoCodingParameters parameters = Rgb(255, 255, 255);
    parameters.scanQuality = quality;
    AutoCodeTerrainFromBackground(map, background, nullptr, parameters);
    return map.MapData.Data[0].TerrainElements[0];
}

} // namespace

TEST(AutoCoding, WorkedValues)
{
    struct Case {
        const char* what;
        QRgb colour;
        AutoCodingParameters parameters;
        std::int32_t expected;
    };
    // The hue's share of the circle times the resolution gives the value: blue lies at 240 of 360
    // degrees, so 255 gives 170 and 12 gives 8. With weights, each channel is multiplied, divided
    // by 255 and cut down by itself before adding: 100 * 200 / 255 = 78, 50 * 100 / 255 = 19 and
    // 25 * 50 / 255 = 4 make 101. Dividing the sum once would give 102.
    const Case cases[] = {
        { "green by hue", qRgb(0, 255, 0), Hue(255), 85 },
        { "blue by hue", qRgb(0, 0, 255), Hue(255), 170 },
        { "blue at resolution 12", qRgb(0, 0, 255), Hue(12), 8 },
        { "resolution 0 is 255", qRgb(0, 0, 255), Hue(0), 170 },
        { "resolution -3 is 255", qRgb(0, 0, 255), Hue(-3), 170 },
        { "a grey's hue counts as 0", qRgb(90, 90, 90), Hue(255), 0 },
        { "red by hue", qRgb(255, 0, 0), Hue(255), 0 },
        { "white weighted", qRgb(255, 255, 255), Rgb(200, 100, 50), 350 },
        { "weighted", qRgb(100, 50, 25), Rgb(200, 100, 50), 101 },
        { "weighted, negated", qRgb(100, 50, 25), Rgb(200, 100, 50, true), -101 },
        { "weights of 255", qRgb(255, 255, 255), Rgb(255, 255, 255), 765 },
        { "negative weights count as 0", qRgb(255, 255, 255), Rgb(-5, 255, -1), 255 },
        { "weights of 0", qRgb(40, 50, 60), Rgb(0, 0, 0), 0 },
        { "weights of 0, negated", qRgb(40, 50, 60), Rgb(0, 0, 0, true), 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutoCodedValue(c.colour, c.parameters), c.expected) << c.what;
        // The same through a map whose background is that colour.
        MapClass map = MapOfTiles(2, 1);
        // RGB888 keeps 8 bits per channel, so the colour reaches the coding unrounded and the
        // direct result applies.
        QImage background(map.MapPixelWidth(), map.MapPixelHeight(), QImage::Format_RGB888);
        background.fill(QColor(c.colour));
        AutoCodeTerrainFromBackground(map, background, nullptr, c.parameters);
        // An element in the middle of the second tile, so a coding that stopped after the first
        // tile or first row would show.
        EXPECT_EQ(map.MapData.Data[1].TerrainElements[13], c.expected) << c.what;
    }
}

// The hue model gives every colour QColor's hue: at a resolution of 2^30 any difference in the hue shows.
TEST(AutoCoding, HueOfEveryColourIsQColorsHue)
{
    const AutoCodingParameters parameters = Hue(1 << 30);
    // Runs through all 16,777,216 colours. The upper byte stays 0, so the result must not depend
    // on alpha.
    for (QRgb colour = 0; colour < (1u << 24); ++colour) {
        // QColor gives -1 as the hue of greys; the coding counts them as 0, so the expected value
        // is raised to 0.
        const double hue = std::max(QColor::fromRgb(colour).hsvHueF(), 0.0f);
        const auto expected = std::int32_t(std::llround(hue * (1 << 30)));
        // FAIL leaves the test at the first difference, so a general error does not print millions
        // of lines.
        if (AutoCodedValue(colour, parameters) != expected)
            FAIL() << std::hex << colour << ": " << std::dec << AutoCodedValue(colour, parameters) << " not "
                   << expected;
    }
}

// Pins down which pixels of an element are read. Qualities 1 to 4 act as the step between samples
// starting at 0, so step 4 on 10 pixels reads 0, 4 and 8. Quality 5 reads two neighbouring pixels
// from the middle each way, 5 and 6 of 10 or 8 and 9 of 16. Values outside 1 to 5 are brought to
// the nearer end.
TEST(AutoCoding, SampleOffsets)
{
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // Only the sampled pixels white gives white; only they black gives black.
    struct Case {
        const char* what;
        // An element is two pixels wide per unit of scale: 10 pixels at scale 5, 16 at scale 8.
        int scale, quality;
        std::vector<int> offsets, rows;
    };
    const Case cases[] = {
        { "quality 4, 10 pixels", 5, 4, { 0, 4, 8 }, {} },
        { "quality 4, 16 pixels", 8, 4, { 0, 4, 8, 12 }, {} },
        { "quality 3, 10 pixels", 5, 3, { 0, 3, 6, 9 }, {} },
        { "quality 5, 10 pixels", 5, 5, { 5, 6 }, {} },
        { "quality 5, 16 pixels", 8, 5, { 8, 9 }, {} },
        { "quality 9 is 5", 5, 9, { 5, 6 }, {} },
        { "quality 1", 5, 1, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, {} },
        { "quality 0 counts as 1", 5, 0, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, {} },
        { "quality -4 counts as 1", 5, -4, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, {} },
    };
    for (const Case& c : cases) {
        // A single sample taken elsewhere would mix in the background and pull the result off 765,
        // or off 0 in the swapped round below.
        EXPECT_EQ(CodedElementZero(c.scale, c.quality, c.offsets, black, white), 765) << c.what;
        EXPECT_EQ(CodedElementZero(c.scale, c.quality, c.offsets, white, black), 0) << c.what;
    }
    // Quality 4 on 10 pixels divides by 9: one sample of 90 in each channel among 8 of 0 gives 10 each.
    EXPECT_EQ(CodedElementZero(5, 4, { 4 }, black, qRgb(90, 90, 90), { 8 }), 30);
}

// One tile mixes protected elements, open ones and a value unknown to the table, so a single run
// shows how each is treated. Two map types are used because all 16 elements must be coded in both.
TEST(AutoCoding, ProtectionMapTypesAndWhatIsLeftAlone)
{
    TerrainElementListClass table;
    TerrainElementClass open;
    open.ClassNumber = 1;
    open.Overwriteable = true;
    TerrainElementClass locked;
    locked.ClassNumber = 2;
    locked.Overwriteable = false;
    TerrainElementClass first;
    first.ClassNumber = 0;
    first.Overwriteable = true;
    // Listed by class number, so each entry's position equals its number: 0, 1, 2.
    table.ReplaceEntries({ first, open, locked });

    for (int mapType : { kMapTypeVH3, kMapTypeVE2 }) {
        MapClass map = MapOfTiles(1, 1, mapType, 7);
        // The locked class sits at elements 0, 3 and 15, so first and last are covered, and 77 at
        // element 2 has no entry in the table.
        map.MapData.Data[0].TerrainElements = { 2, 1, 77, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2 };
        // A copy and not a reference, since it must hold the state from before the coding.
        const auto elevations = map.MapData.Data[0].Elevations;
        QImage background(40, 40, QImage::Format_RGB555);
        // Pure blue survives the 16-bit format, because a full channel stays full, so the hue
        // still gives 170.
        background.fill(QColor(0, 0, 255));
        AutoCodingParameters parameters = Hue(255);
        parameters.obeyProtection = true;
        AutoCodeTerrainFromBackground(map, background, &table, parameters);
        // A reference into the map, which therefore also shows the result of the second run.
        const auto& terrain = map.MapData.Data[0].TerrainElements;
        EXPECT_EQ(terrain[0], 2) << "protected";
        EXPECT_EQ(terrain[3], 2);
        EXPECT_EQ(terrain[15], 2);
        EXPECT_EQ(terrain[1], 170);
        EXPECT_EQ(terrain[2], 170) << "a value the table lacks is coded";
        EXPECT_EQ(terrain[14], 170) << "all 16 elements of every map type";
        EXPECT_EQ(map.MapData.Data[0].Elevations, elevations);

        // The table is still passed. With the flag off it must not hold anything back, so the
        // locked element is now overwritten.
        parameters.obeyProtection = false;
        AutoCodeTerrainFromBackground(map, background, &table, parameters);
        EXPECT_EQ(terrain[0], 170);
    }
}

// Tiles are 40 pixels wide here and elements 10, so the edges at x 50 and y 45 cut the map once
// between two elements and once through the middle of one.
TEST(AutoCoding, SamplesBeyondASmallerBackgroundReadWhite)
{
    MapClass map = MapOfTiles(2, 2);
    QImage background(50, 45, QImage::Format_RGB888); // the map is 80 x 80 pixels
    background.fill(QColor(0, 0, 0));
    std::vector<int> tiles;
    AutoCodeTerrainFromBackground(
        map, background, nullptr, Rgb(255, 255, 255), [&tiles](int t) { tiles.push_back(t); });
    // The callback gets each tile's index once, in ascending order.
    EXPECT_EQ(tiles, (std::vector<int> { 0, 1, 2, 3 }));
    EXPECT_EQ(map.MapData.Data[0].TerrainElements[15], 0);
    EXPECT_EQ(map.MapData.Data[1].TerrainElements[0], 0) << "x 40 to 49 lie inside";
    // Element 1 of tile 1 covers x 50 to 59, just past the right edge, so its samples are white
    // throughout.
    EXPECT_EQ(map.MapData.Data[1].TerrainElements[1], 765);
    EXPECT_EQ(map.MapData.Data[3].TerrainElements[15], 765);
    // Rows 40 to 44 inside, 45 to 49 outside: half of each sample row is white.
    EXPECT_EQ(map.MapData.Data[2].TerrainElements[0], 3 * (255 * 50 / 100));

    // Filled with 3, a value that coding would not leave: without a background the map must stay
    // as it is, not turn white.
    MapClass untouched = MapOfTiles(1, 1, kMapTypeVH3, 3);
    AutoCodeTerrainFromBackground(untouched, QImage(), nullptr, Rgb(255, 255, 255));
    EXPECT_EQ(untouched.MapData.Data[0].TerrainElements[0], 3);
}

// Every element gets the value of its own mean colour, on backgrounds of many colours (values kept for
// colours met before must be the colours' own) and of few, in both models and every quality; in every
// picture format the coding reads, at the scales' element sizes, over backgrounds narrower, shorter and
// larger than the map, and on a map whose last row of tiles is short.
TEST(AutoCoding, EveryElementGetsTheValueOfItsMeanColour)
{
    // A fixed seed gives the same pictures on each run, so a failure can be repeated.
    std::mt19937 random(104);
    struct Case {
        int scale;
        QImage::Format format;
        int width, height; // beyond the map's size in pixels, negative: narrower or shorter
    };
    const Case cases[] = {
        { 5, QImage::Format_RGB888, 0, 0 }, { 5, QImage::Format_RGB555, 0, 0 }, { 8, QImage::Format_RGB888, 0, 0 },
        { 8, QImage::Format_RGB555, -37, -21 }, { 3, QImage::Format_RGB32, 13, -50 },
        { 1, QImage::Format_ARGB32, -41, 7 }, { 4, QImage::Format_RGB16, -3, 0 }, { 7, QImage::Format_Indexed8, 0, -9 },
        { 40, QImage::Format_RGB555, -70, -90 }, // 80-pixel elements: 64 samples a side at quality 1
    };
    // Five colours make repeats frequent; 2^24 makes them rare.
    for (const Case& c : cases)
        for (int colours : { 5, 1 << 24 }) {
            MapClass map = MapOfTiles(9, 7);
            map.SetScale(c.scale);
            // Takes 4 of the 63 tiles away, leaving 5 of 9 in the last row.
            if (c.scale == 3)
                map.MapData.Data.resize(map.MapData.Data.size() - 4);
            QImage background(map.MapPixelWidth() + c.width, map.MapPixelHeight() + c.height, QImage::Format_RGB888);
            // With five colours the factor is 0 to 4, and 4 * 0x332211 = 0xCC8844, so no channel
            // spills into the next.
            for (int y = 0; y < background.height(); ++y)
                for (int x = 0; x < background.width(); ++x)
                    background.setPixel(
                        x, y, 0xFF000000u | (colours == 5 ? (random() % 5) * 0x332211u : random() % colours));
            // Converted after painting, as setPixel on an indexed picture would take a table index
            // and not a colour.
            background = background.convertToFormat(c.format);
            for (int quality = 1; quality <= 5; ++quality)
                // The last weights give sums beyond 32 bits, which are clamped.
                for (const AutoCodingParameters& model :
                    { Hue(12), Hue(360), Rgb(350, 101, -101, true), Rgb(INT32_MAX, INT32_MAX, 7, true) }) {
                    AutoCodingParameters parameters = model;
                    parameters.scanQuality = quality;
                    // A fresh copy for each round; map itself stays uncoded and serves
                    // ElementMeanColor below.
                    MapClass coded = map;
                    AutoCodeTerrainFromBackground(coded, background, nullptr, parameters);
                    // Bounded by the tiles really present, which matters for the map with the
                    // short last row.
                    for (int t = 0; t < coded.MapData.Size(); ++t)
                        for (int e = 0; e < kElementsPerTile; ++e)
                            ASSERT_EQ(coded.MapData.Data[std::size_t(t)].TerrainElements[std::size_t(e)],
                                AutoCodedValue(ElementMeanColor(background, map, t, e, quality), parameters))
                                << "scale " << c.scale << ", format " << c.format << ", " << colours
                                << " colours, quality " << quality << ", tile " << t << ", element " << e;
                }
        }
}
