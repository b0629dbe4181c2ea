/*
 * Works out the help window's rectangles and text sizes as pure functions: no widget is touched
 * and nothing is kept between calls. ComputeHelpLayout turns the content size into shared
 * measures, and HelpControlSize picks from them by control name and index. The text sizes are
 * separate from that: StepHelpFontSize gives the help font size after a click, HelpTextSize
 * derives a control's size from such a size, and ShownPointSize keeps a result at one point or
 * more.
 */
#include "windows/help/helplayout.h"

#include <algorithm>

namespace {

constexpr int kBoxMargin = 4;
constexpr int kContentGap = 40;
constexpr int kPageHeightLess = 55;
constexpr int kToolPageHeightLess = 78;
constexpr int kTableBottomGap = 20;
constexpr int kLosHintNarrowing = 50;
constexpr int kSmallestButtonSize = 6;
constexpr int kSizeBelowSmallest = 10;

bool In(int index, int first, int last)
{
    return index >= first && index <= last;
}

} // namespace

// With the default frame and a content area of 718 by 408, the box is (184, 4, 530, 400), the
// fitted width 718 - 220 = 498 and the page height 408 - 55 = 353, which are the design sizes of a
// box and its text page.
HelpLayout ComputeHelpLayout(QSize content, const HelpFrame& frame)
{
    const int w = content.width();
    const int h = content.height();
    HelpLayout layout;
    layout.windowHeight = h;
    layout.listHeight = h - frame.listTop - frame.stripHeight;
    layout.stripTop = frame.listTop + layout.listHeight + 1;
    const int boxLeft = frame.listLeft + frame.listWidth + kBoxMargin;
    layout.box = QRect(boxLeft, kBoxMargin, w - boxLeft - kBoxMargin, h - 2 * kBoxMargin);
    layout.contentOffset = frame.listLeft + frame.listWidth + kContentGap;
    layout.fittedWidth = std::max(0, w - layout.contentOffset);
    layout.pageHeight = std::max(0, h - kPageHeightLess);
    layout.toolPageHeight = std::max(0, h - kToolPageHeightLess);
    layout.losHintWidth = std::max(0, w - layout.contentOffset - kLosHintNarrowing);
    return layout;
}

// The rules are tried from top to bottom and the first match returns. The index must fit as well
// as the name, so a new member of a set needs its range widened here, or it falls through to the
// design size.
QSize HelpControlSize(const QString& name, int index, const QRect& placed, int boxLeft, const HelpLayout& layout)
{
    const int fitted = layout.fittedWidth;
    const int page = layout.pageHeight;
    const int unchanged = placed.height();
    struct Rule {
        const char* name;
        int first;
        int last;
    };
    // The texts that take the fitted width and keep their height.
    for (auto [set, first, last] :
        { Rule { "StaticTextGeneral", 0, 2 }, { "StaticTextBulkReplace", 0, 2 }, { "StaticTextMapSizes", 0, 2 },
            { "StaticTextLimits", 0, 8 }, { "StaticTextExpansions", 0, 1 }, { "StaticTextTerrLink", -1, -1 },
            { "StaticTextRecommPerf", 0, 3 }, { "StaticTextFileFormatsGeneral", 0, 0 } })
        if (name == QLatin1String(set) && In(index, first, last))
            return { fitted, unchanged };
    // The single text pages and the tools illustration fill the box. The 2012 formats page fits like its two
    // sibling pages: at its design width it would reach past its box in a narrow window.
    for (const char* set : { "EditFieldDesignRules", "EditFieldTerrElemFilesEdit", "EditFieldFileASCII",
             "EditFieldFileTGA", "EditFieldFileNew2012", "EditFieldNewNews2012", "CanvasWindowToolsGeneral" })
        if (name == QLatin1String(set) && index < 0)
            return { fitted, page };
    // The table runs from its own top to 20 above the window's bottom: placed at 109 in a window
    // 408 high, it gets 279.
    if (name == QLatin1String("ListBoxMapSizes") && index < 0)
        return { fitted, std::max(0, layout.windowHeight - placed.top() - kTableBottomGap) };
    // Member 0 stands left of a picture button on the first line and keeps its width; the others end where the
    // fitted texts end, whatever their indentation.
    if (name == QLatin1String("StaticTextTerrEdit") && In(index, 1, 6))
        return { std::max(0, fitted - (placed.left() - boxLeft)), unchanged };
    if (name == QLatin1String("EditFieldToolsHelp") && In(index, 0, 31))
        return { fitted, layout.toolPageHeight };
    if (name == QLatin1String("StaticTextLOSGeneralHint") && In(index, 0, 5))
        return { layout.losHintWidth, unchanged };
    return placed.size();
}

std::optional<int> HelpTextSize(HelpControlKind kind, bool bold, bool italic, int size)
{
    switch (kind) {
    case HelpControlKind::TopicList:
    case HelpControlKind::GroupBox:
        return size + 2;
    case HelpControlKind::TextPage:
        return size;
    case HelpControlKind::StaticText:
        // Bold is tested first, so a text both bold and italic gets the larger size. For size 12:
        // bold 13, italic 11, plain 12, list and captions 14.
        if (bold)
            return size + 1;
        return italic ? size - 1 : size;
    case HelpControlKind::Table:
    case HelpControlKind::Button:
    case HelpControlKind::Canvas:
        break;
    }
    return std::nullopt;
}

bool TakesHelpFontName(HelpControlKind kind)
{
    return kind == HelpControlKind::TopicList || kind == HelpControlKind::GroupBox || kind == HelpControlKind::TextPage
        || kind == HelpControlKind::StaticText;
}

int ShownPointSize(int size)
{
    // An italic text at help size 1 would come out at 0, which QFont does not accept.
    return std::max(1, size);
}

int StepHelpFontSize(int stored, int step)
{
    const int size = stored + step;
    // Size 6 is still kept; one step down from it gives 5, so the size jumps up to 10.
    return size < kSmallestButtonSize ? kSizeBelowSmallest : size;
}
