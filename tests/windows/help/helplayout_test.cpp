/*
 * Checks the arithmetic behind the help window without building any widget. ComputeHelpLayout
 * turns a window size into the frame, the topic box and the widths for text, and HelpControlSize
 * uses that result to size a single control by its name, index and place. The other functions
 * tested derive text sizes from the kind of control and the stored font size. Most checks run over
 * tables of cases at the window sizes 728 x 415, 550 x 350 and 800 x 600.
 */
#include <gtest/gtest.h>

#include "windows/help/helplayout.h"

namespace {

// The rectangle a control of a topic box has once its box stands in the topic area at (184, 4).
QSize SizeAt(QSize window, const char* name, int index, QRect design)
{
    const HelpLayout layout = ComputeHelpLayout(window);
    // Design rectangles count from the box's corner, while HelpControlSize takes window
    // coordinates. A design corner of (16, 121) becomes (200, 125) when the box stands at (184,
    // 4).
    const QRect placed(layout.box.topLeft() + design.topLeft(), design.size());
    return HelpControlSize(QString::fromLatin1(name), index, placed, layout.box.left(), layout);
}

} // namespace

TEST(HelpLayout, FrameBoxesAndPagesFollowTheWindowSize)
{
    struct Case {
        QSize window;
        int listHeight;
        int stripTop;
        QRect box;
        int fitted;
        int page;
        int toolPage;
        int losHint;
    };
    // The values follow from width W and height H: list H - 35, strip H - 34, box W - 188 by H -
    // 8, fitted width W - 220, page H - 55, tool page H - 78, hint W - 270. For 550 x 350 the
    // fitted width is 330 and the page height 295.
    for (const Case& c : {
             Case { { 728, 415 }, 380, 381, { 184, 4, 540, 407 }, 508, 360, 337, 458 },
             Case { { 550, 350 }, 315, 316, { 184, 4, 362, 342 }, 330, 295, 272, 280 },
             Case { { 800, 600 }, 565, 566, { 184, 4, 612, 592 }, 580, 545, 522, 530 },
         }) {
        const HelpLayout layout = ComputeHelpLayout(c.window);
        EXPECT_EQ(layout.listHeight, c.listHeight) << c.window.width();
        EXPECT_EQ(layout.stripTop, c.stripTop) << c.window.width();
        EXPECT_EQ(layout.box, c.box) << c.window.width();
        // Fitted width and offset add up to the window's width: 508 + 220 = 728.
        EXPECT_EQ(layout.contentOffset, 220);
        EXPECT_EQ(layout.fittedWidth, c.fitted) << c.window.width();
        EXPECT_EQ(layout.pageHeight, c.page) << c.window.width();
        EXPECT_EQ(layout.toolPageHeight, c.toolPage) << c.window.width();
        EXPECT_EQ(layout.losHintWidth, c.losHint) << c.window.width();
        // the strip is 35 high and ends one pixel below the content area
        EXPECT_EQ(layout.stripTop + 35, c.window.height() + 1);
    }
}

TEST(HelpLayout, EachControlTakesTheSizeOfItsRule)
{
    struct Case {
        QSize window;
        const char* name;
        // -1 stands for a control that belongs to no set.
        int index;
        QRect design;
        QSize expected;
    };
    const QRect page(16, 33, 498, 353);
    // A terrain edit text other than member 0 gets the fitted width minus its design x. At 728
    // that is 508 - 348 = 160 and at 800 it is 580 - 348 = 232. At 550 the result would be 330 -
    // 348 = -18, so the width stops at 0.
    for (const Case& c : {
             // fitted texts keep their height
             Case { { 728, 415 }, "StaticTextLimits", 4, { 16, 121, 430, 80 }, { 508, 80 } },
             Case { { 550, 350 }, "StaticTextGeneral", 1, { 16, 58, 498, 162 }, { 330, 162 } },
             Case { { 800, 600 }, "StaticTextTerrLink", -1, { 16, 32, 277, 20 }, { 580, 20 } },
             Case { { 728, 415 }, "StaticTextFileFormatsGeneral", 0, page, { 508, 353 } },
             // text pages, and the 2012 formats page like its siblings: it stays inside its box when narrow
             Case { { 728, 415 }, "EditFieldDesignRules", -1, page, { 508, 360 } },
             Case { { 550, 350 }, "EditFieldFileNew2012", -1, page, { 330, 295 } },
             Case { { 550, 350 }, "EditFieldFileASCII", -1, page, { 330, 295 } },
             Case { { 800, 600 }, "CanvasWindowToolsGeneral", -1, { 16, 33, 497, 354 }, { 580, 545 } },
             Case { { 728, 415 }, "EditFieldToolsHelp", 31, { 16, 64, 498, 322 }, { 508, 337 } },
             Case { { 728, 415 }, "StaticTextLOSGeneralHint", 5, { 66, 30, 435, 42 }, { 458, 42 } },
             // the table ends 20 above the content's bottom: H − (4 + 105) − 20
             Case { { 728, 415 }, "ListBoxMapSizes", -1, { 16, 105, 498, 281 }, { 508, 286 } },
             Case { { 550, 350 }, "ListBoxMapSizes", -1, { 16, 105, 498, 281 }, { 330, 221 } },
             // the terrain edit texts end where the others end, whatever their indentation; member 0 keeps 215
             Case { { 728, 415 }, "StaticTextTerrEdit", 1, { 348, 57, 167, 29 }, { 160, 29 } },
             Case { { 800, 600 }, "StaticTextTerrEdit", 1, { 348, 57, 167, 29 }, { 232, 29 } },
             Case { { 550, 350 }, "StaticTextTerrEdit", 1, { 348, 57, 167, 29 }, { 0, 29 } },
             Case { { 550, 350 }, "StaticTextTerrEdit", 6, { 13, 290, 500, 93 }, { 317, 93 } },
             Case { { 550, 350 }, "StaticTextTerrEdit", 0, { 61, 57, 215, 29 }, { 215, 29 } },
             Case { { 800, 600 }, "StaticTextTerrEdit", 0, { 61, 57, 215, 29 }, { 215, 29 } },
             // everything else keeps its design size; an index outside a set is no member of it
             Case { { 800, 600 }, "BevelButton2", -1, { 303, 57, 35, 29 }, { 35, 29 } },
             Case { { 550, 350 }, "CanvasRecommPerf", 0, { 16, 168, 445, 135 }, { 445, 135 } },
             Case { { 550, 350 }, "StaticTextRoofPolgonToolAdd", 1, { 154, 30, 163, 20 }, { 163, 20 } },
             Case { { 800, 600 }, "StaticTextLimits", 9, { 16, 30, 100, 20 }, { 100, 20 } },
             Case { { 800, 600 }, "EditFieldToolsHelp", 32, { 16, 57, 498, 322 }, { 498, 322 } },
         })
        EXPECT_EQ(SizeAt(c.window, c.name, c.index, c.design), c.expected)
            << c.name << " " << c.index << " at " << c.window.width() << " x " << c.window.height();
}

TEST(HelpLayout, TextSizesFollowTheKindOfControl)
{
    using Kind = HelpControlKind;
    struct Case {
        Kind kind;
        bool bold;
        bool italic;
        // Empty for kinds whose text size the help font size leaves alone.
        std::optional<int> expected;
    };
    // With a base of 10, the list and the group boxes get 2 more, bold text 1 more and italic text
    // 1 less. Bold wins where both are set, so that case gives 11 and not 10.
    for (const Case& c : {
             Case { Kind::TopicList, false, false, 12 },
             Case { Kind::GroupBox, false, false, 12 },
             Case { Kind::TextPage, false, false, 10 },
             Case { Kind::StaticText, false, false, 10 },
             Case { Kind::StaticText, true, false, 11 },
             Case { Kind::StaticText, false, true, 9 },
             Case { Kind::StaticText, true, true, 11 },
             Case { Kind::Table, false, false, std::nullopt },
             Case { Kind::Button, false, false, std::nullopt },
             Case { Kind::Canvas, false, false, std::nullopt },
         })
        EXPECT_EQ(HelpTextSize(c.kind, c.bold, c.italic, 10), c.expected) << int(c.kind) << c.bold << c.italic;
    EXPECT_TRUE(TakesHelpFontName(Kind::StaticText));
    EXPECT_FALSE(TakesHelpFontName(Kind::Table));
    EXPECT_FALSE(TakesHelpFontName(Kind::Button));
    // a stored size of 1 would give an italic text 0 points, and -2 less still: both show at one point
    EXPECT_EQ(ShownPointSize(*HelpTextSize(Kind::StaticText, false, true, 1)), 1);
    EXPECT_EQ(ShownPointSize(-2), 1);
    EXPECT_EQ(ShownPointSize(9), 9);
}

TEST(HelpLayout, TextSizeButtonsStepByOnePointAndNeverBelowSix)
{
    struct Case {
        int stored;
        int step;
        int expected;
    };
    // A result below 6 jumps to 10 instead of stopping at 6: 6 - 1 = 5 gives 10, and so does 3 + 1
    // = 4. The second case matters to users, as one more click on "smaller" at 6 makes the text
    // larger.
    for (auto [stored, step, expected] :
        { Case { 7, -1, 6 }, { 6, -1, 10 }, { 30, +1, 31 }, { 3, +1, 10 }, { 10, +1, 11 }, { 11, -1, 10 } })
        EXPECT_EQ(StepHelpFontSize(stored, step), expected) << stored << " " << step;
}
