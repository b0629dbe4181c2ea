#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// The help window's geometry and text sizes, worked out from the size of its content area alone, so that they
// can be checked without a screen. W and H are the width and height of the content area (below the menu bar).

// The fixed frame on the window's left: the topic list and, right below it, the strip with the two text size
// buttons.
struct HelpFrame {
    int listLeft = 0;
    int listTop = 0;
    int listWidth = 180;
    int stripHeight = 35;
};

// Every rectangle that depends on the window's size. Computed widths below 0 are 0.
struct HelpLayout {
    int listHeight = 0; // H − list top − strip height
    int stripTop = 0; // one pixel below the list
    QRect box; // every topic group box: 4 from the top, 4 right of the list, 4 from the right edge
    int contentOffset = 0; // X: where the fitted texts are measured from
    int fittedWidth = 0; // W − X
    int pageHeight = 0; // H − 55: the single text pages and the tools illustration
    int toolPageHeight = 0; // H − 78: the text pages of the tool entries
    int losHintWidth = 0; // W − X − 50
    int windowHeight = 0; // H
};

HelpLayout ComputeHelpLayout(QSize content, const HelpFrame& frame = {});

// The size a topic control takes in a window of that layout. `placed` is the control's rectangle in the window
// once its group box stands in the topic area (box offset plus the control's design offset, design size);
// `boxLeft` is that box's left edge. Controls that do not follow the window keep their design size.
QSize HelpControlSize(const QString& name, int index, const QRect& placed, int boxLeft, const HelpLayout& layout);

// The kinds of control the help window is made of, as the text size rules tell them apart.
enum class HelpControlKind { TopicList, GroupBox, TextPage, StaticText, Table, Button, Canvas };

// The text size a control of that kind takes for the help font size `size`: the topic list and the topic captions
// two points more, text pages the size itself, bold texts one point more, italic ones one less; none for the
// tables, buttons and canvases, which keep theirs.
std::optional<int> HelpTextSize(HelpControlKind kind, bool bold, bool italic, int size);
// Whether the help font name applies to a control of that kind.
bool TakesHelpFontName(HelpControlKind kind);
// A computed text size below one point is shown at one point.
int ShownPointSize(int size);

// What a click on a text size button leaves as the help font size: one point more or less, and 10 when that falls
// below 6. There is no upper limit.
int StepHelpFontSize(int stored, int step);
