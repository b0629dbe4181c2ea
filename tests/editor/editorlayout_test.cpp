/*
 * Checks the arithmetic that places the editor's canvas, scroll bars and control strip, and the
 * scaling of the minimap's frame. Design builds an input, LayOutEditorWindow turns it into
 * rectangles and optional scroll ranges, and the tests compare these with pixel values worked out
 * by hand. The canvas is the window less its bars, a scroll maximum is the map less the canvas,
 * and a page is normally the whole mega-tiles that fit. ViewOffset and MiniMapViewRect are tested
 * on plain numbers, apart from the layout.
 */
#include <gtest/gtest.h>

#include "editor/editorlayout.h"
#include "operations/mapgraphics.h"

namespace {

// The design's window: 544 x 430, bars 16 pixels thick, least size 240 x 120; scale 5 (mega-tile 120).
EditorLayoutInput Design(std::optional<QSize> map, QSize window = QSize(544, 430))
{
    // The bar width, the strip height and the left edge of the horizontal bar are not set here, so
    // the 16 and 275 in the expected values rest on the defaults of EditorLayoutInput.
    EditorLayoutInput input;
    input.window = window;
    input.minimumWindow = QSize(240, 120);
    input.map = map;
    input.megaTile = QSize(120, 120);
    return input;
}

} // namespace

TEST(EditorLayout, MapLargerThanTheWindowKeepsTheWindowAndPagesByMegaTiles)
{
    const EditorLayout layout = LayOutEditorWindow(Design(QSize(2400, 1600)));
    EXPECT_EQ(layout.window, QSize(544, 430));
    EXPECT_EQ(layout.canvas, QRect(0, 0, 528, 414));
    EXPECT_EQ(layout.verticalBar, QRect(528, 0, 16, 414));
    EXPECT_EQ(layout.horizontalBar, QRect(275, 414, 253, 16));
    EXPECT_EQ(layout.stripTop, 414);
    // 2400 - 528 = 1872 is left to scroll, and 528 / 120 holds 4 whole mega-tiles, hence a page of
    // 480.
    EXPECT_EQ(layout.horizontal, (ScrollBarRange { 1872, 480 })); // 4 mega-tiles
    EXPECT_EQ(layout.vertical, (ScrollBarRange { 1186, 360 })); // 3 mega-tiles
}

TEST(EditorLayout, MapSmallerThanTheWindowShrinksItToTheMapAndItsBars)
{
    const EditorLayout layout = LayOutEditorWindow(Design(QSize(400, 320)));
    EXPECT_EQ(layout.window, QSize(416, 336));
    EXPECT_EQ(layout.canvas, QRect(0, 0, 400, 320));
    EXPECT_EQ(layout.verticalBar, QRect(400, 0, 16, 320));
    EXPECT_EQ(layout.horizontalBar, QRect(275, 320, 125, 16));
    EXPECT_EQ(layout.horizontal, (ScrollBarRange { 0, 360 }));
    EXPECT_EQ(layout.vertical, (ScrollBarRange { 0, 240 }));

    // Only the direction in which the map is smaller shrinks; the window never grows.
    EXPECT_EQ(LayOutEditorWindow(Design(QSize(400, 1600))).window, QSize(416, 430));
    EXPECT_EQ(LayOutEditorWindow(Design(QSize(2400, 320))).window, QSize(544, 336));
    // A map of exactly the canvas size, 544 - 16 by 430 - 16, leaves the window as it is.
    EXPECT_EQ(LayOutEditorWindow(Design(QSize(528, 414))).window, QSize(544, 430));
}

TEST(EditorLayout, MapSmallerThanTheLeastWindowLeavesNothingToScroll)
{
    // 80 x 40 pixels: the window stops at its least size, so the canvas is larger than the map.
    const EditorLayout layout = LayOutEditorWindow(Design(QSize(80, 40)));
    EXPECT_EQ(layout.window, QSize(240, 120));
    EXPECT_EQ(layout.canvas, QRect(0, 0, 224, 104));
    // 80 - 224 would be -144, so the maximum is held at 0.
    EXPECT_EQ(layout.horizontal->maximum, 0);
    EXPECT_EQ(layout.vertical->maximum, 0);
    // A canvas no larger than a mega-tile pages by its size less 20; a canvas narrower than the strip's
    // controls leaves the horizontal bar no room.
    EXPECT_EQ(layout.vertical->pageStep, 84);
    // 224 - 275 is below zero too; the width stops at 0.
    EXPECT_EQ(layout.horizontalBar.width(), 0);
}

TEST(EditorLayout, WithoutAMapTheControlsFollowTheWindowAndTheBarsHaveNoRange)
{
    const EditorLayout layout = LayOutEditorWindow(Design(std::nullopt, QSize(700, 500)));
    EXPECT_EQ(layout.window, QSize(700, 500));
    EXPECT_EQ(layout.canvas, QRect(0, 0, 684, 484));
    EXPECT_EQ(layout.horizontalBar, QRect(275, 484, 409, 16));
    // Without a map the ranges are empty optionals, not ranges of zero, so they must be tested
    // before they are read.
    EXPECT_FALSE(layout.horizontal);
    EXPECT_FALSE(layout.vertical);
}

TEST(EditorLayout, BarsOfTheWindowSystemsThicknessAndAWiderStrip)
{
    EditorLayoutInput input = Design(QSize(2400, 1600), QSize(900, 600));
    input.verticalBarWidth = 14;
    input.stripHeight = 24;
    input.horizontalBarLeft = 330;
    input.megaTile = QSize(192, 192); // scale 8
    const EditorLayout layout = LayOutEditorWindow(input);
    EXPECT_EQ(layout.canvas, QRect(0, 0, 886, 576));
    EXPECT_EQ(layout.verticalBar, QRect(886, 0, 14, 576));
    EXPECT_EQ(layout.horizontalBar, QRect(330, 576, 556, 24));
    EXPECT_EQ(layout.horizontal, (ScrollBarRange { 1514, 768 }));
    // 576 / 192 is exactly 3, so here a page is the full canvas height.
    EXPECT_EQ(layout.vertical, (ScrollBarRange { 1024, 576 }));
}

TEST(EditorLayout, ViewOffsetStaysWithinTheBar)
{
    struct Case {
        int value, maximum, offset;
    };
    // The value is held between 0 and the maximum, and a negative maximum counts as 0: 30 with
    // -144 gives 0.
    for (const Case& c : { Case { 500, 1872, 500 }, Case { -3, 1872, 0 }, Case { 2000, 1872, 1872 }, Case { 0, 0, 0 },
             Case { 12, 0, 0 }, Case { 0, -144, 0 }, Case { 30, -144, 0 } })
        EXPECT_EQ(ViewOffset(c.value, c.maximum), c.offset) << c.value << " " << c.maximum;
}

TEST(EditorLayout, MinimapFrameOfTheVisibleArea)
{
    // Position and size are scaled separately and cut to whole pixels: 414 * 107 / 1600 = 27.7
    // gives 27, where scaling both edges would give 61 - 33 = 28.
    EXPECT_EQ(
        MiniMapViewRect(QSize(160, 107), QSize(2400, 1600), QPoint(1000, 500), QSize(528, 414)), QRect(66, 33, 35, 27));
    // A map of no size gives an empty frame instead of a division by zero.
    EXPECT_EQ(MiniMapViewRect(QSize(160, 107), QSize(0, 0), QPoint(1000, 500), QSize(528, 414)), QRect(0, 0, 0, 0));
}
