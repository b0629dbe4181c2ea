/*
 * Holds the fixed table of the help window's controls, with their parents, design rectangles,
 * pictures and texts. Build() runs once, on the first call of HelpControlDesigns(), and fills a
 * Designs list through small helpers, each made for one kind of control. A child refers to its
 * parent by name and index, not by pointer, and in this list every parent stands before its
 * children. Short texts are stored here; longer ones are only named by a topic file, in which
 * Section() gives the heading to look up.
 */
#include "windows/help/helpcontroldesigns.h"

#include "resources/pictures.h"
#include "windows/help/helptopics.h"

// Index 0 is a real member of a control set and gets its number, so StaticTextLimits with index 0
// yields "StaticTextLimits 0"; only a negative index gives the bare name. The result has to match
// a heading in the topic file exactly, or the lookup finds no text.
QString HelpControlDesign::Section() const
{
    return index < 0 ? name : QStringLiteral("%1 %2").arg(name).arg(index);
}

namespace {

using Kind = HelpControlKind;

// The left edge 184 is the 180 pixel list plus a 4 pixel gap, the same place ComputeHelpLayout
// gives the box with its default frame.
constexpr QRect kBoxDesign(184, 4, 530, 400);
constexpr QRect kTextPageDesign(16, 33, 498, 353);

// Sets what the kinds share; caption, text, topic file and styles keep their defaults until a
// helper fills them in. The picture is kept as a function and not called here.
HelpControlDesign Make(const QString& name, int index, Kind kind, const QString& parent = QString(),
    int parentIndex = -1, QRect rect = QRect(), const QImage& (*picture)() = nullptr)
{
    HelpControlDesign design;
    design.name = name;
    design.index = index;
    design.kind = kind;
    design.parent = parent;
    design.parentIndex = parentIndex;
    design.rect = rect;
    design.picture = picture;
    return design;
}

// Builds the list in creation order; each helper appends one control.
class Designs {
public:
    std::vector<HelpControlDesign> list;

    // The reference points into the vector and is good only until the next Add, which may move the
    // elements. Set the extra fields straight away, as the callers here do.
    HelpControlDesign& Add(HelpControlDesign design)
    {
        list.push_back(std::move(design));
        return list.back();
    }

    void Box(const char* name, const QString& caption, int height = 400)
    {
        HelpControlDesign& box = Add(Make(QString::fromLatin1(name), -1, Kind::GroupBox));
        box.rect = QRect(kBoxDesign.topLeft(), QSize(kBoxDesign.width(), height));
        box.text = caption;
    }

    void ToolBox(int k)
    {
        HelpControlDesign& box = Add(Make(QStringLiteral("GroupBoxToolsHelp"), k, Kind::GroupBox));
        box.rect = kBoxDesign;
        box.text = QString::fromLatin1(HelpToolEntries()[size_t(k)].caption);
    }

    // A text page of a topic box, whose text is in the topic file.
    void Page(const char* name, const char* box, const char* topicFile, int index = -1, int boxIndex = -1,
        QRect rect = kTextPageDesign)
    {
        HelpControlDesign& page
            = Add(Make(QString::fromLatin1(name), index, Kind::TextPage, QString::fromLatin1(box), boxIndex, rect));
        page.topicFile = QString::fromLatin1(topicFile);
    }

    // A label with a text quoted word for word.
    HelpControlDesign& Label(
        const char* name, int index, const char* box, QRect rect, const QString& text, int size = 12, int boxIndex = -1)
    {
        HelpControlDesign& label
            = Add(Make(QString::fromLatin1(name), index, Kind::StaticText, QString::fromLatin1(box), boxIndex, rect));
        label.text = text;
        label.textSize = size;
        return label;
    }

    void Heading(const char* name, int index, const char* box, QRect rect, const QString& text)
    {
        Label(name, index, box, rect, text).bold = true;
    }

    // A label whose text is in the topic file.
    void Prose(const char* name, int index, const char* box, QRect rect, const char* topicFile, int size = 12)
    {
        // The quoted text stays empty and topicFile is set instead, so a label carries one source
        // of text or the other.
        Label(name, index, box, rect, QString(), size).topicFile = QString::fromLatin1(topicFile);
    }

    void Button(const char* name, int index, const char* parent, QRect rect, const QImage& (*icon)(),
        int parentIndex = -1, const QString& helpTag = QString())
    {
        HelpControlDesign& button = Add(
            Make(QString::fromLatin1(name), index, Kind::Button, QString::fromLatin1(parent), parentIndex, rect, icon));
        button.helpTag = helpTag;
    }

    void Canvas(const char* name, int index, const char* parent, QRect rect, const QImage& (*backdrop)())
    {
        Add(Make(QString::fromLatin1(name), index, Kind::Canvas, QString::fromLatin1(parent), -1, rect, backdrop));
    }
};

// The order of the calls is the order of creation, not of the indices: StaticTextLimits 7 is added
// before StaticTextLimits 1. When moving or adding lines, keep each child below its parent.
std::vector<HelpControlDesign> Build()
{
    using namespace Pictures;
    Designs d;

    // 1: the first boxes and the topic list
    d.Box("GroupBoxLimits", QStringLiteral("Limits"));
    d.Box("GroupBoxExpansions", QStringLiteral("Expansions"), 418);
    d.Box("GroupBoxGeneral", QStringLiteral("Editable"));
    // No parent is given, so the list lies in the window's content area itself. Its design height
    // is 380, and the strip below starts at 381.
    HelpControlDesign& list = d.Add(Make(QStringLiteral("ListBoxMainLeft"), -1, Kind::TopicList));
    list.rect = QRect(0, 0, 180, 380);
    list.textSize = 12;

    // 2: more boxes, with the file formats introduction and two of its pages
    d.Box("GroupBoxFileFormats", QStringLiteral("File formats"));
    d.Prose("StaticTextFileFormatsGeneral", 0, "GroupBoxFileFormats", kTextPageDesign, "fileformats", 11);
    d.Box("GroupBoxMapSizes", QStringLiteral("Map sizes"));
    d.Box("GroupBoxFileASCII", QStringLiteral("ASCII files"));
    d.Page("EditFieldFileASCII", "GroupBoxFileASCII", "fileformats-ascii");
    d.Box("GroupBoxDesigning", QStringLiteral("Map-data design rules"));
    d.Box("GroupBoxPerformanceMac", QStringLiteral("Performance MacOS-X"));
    d.Box("GroupBoxPerformancePC", HelpTexts::kPerformancePCCaption);
    d.Box("GroupBoxTerrElemFilesEdit", QStringLiteral("Editing Terrain-Element files"));
    d.Box("GroupBoxTerrElemFilesGeneral", QStringLiteral("Terrain-Element files"));
    d.Box("GroupBoxFileTGA", QStringLiteral("A suitable TGA format"));
    d.Page("EditFieldFileTGA", "GroupBoxFileTGA", "fileformats-tga");

    // 3: map sizes, what to edit, limits, expansions
    d.Label("StaticTextMapSizes", 1, "GroupBoxMapSizes", { 16, 60, 430, 25 },
         QStringLiteral("These are the maximum sizes of maps used by the Varnhold series:"))
        .centred
        = true;
    HelpControlDesign& table = d.Add(Make(QStringLiteral("ListBoxMapSizes"), -1, Kind::Table,
        QStringLiteral("GroupBoxMapSizes"), -1, QRect(16, 105, 498, 281)));
    table.text = QStringLiteral("Game\tMax. size BGM\tMax. size MMM\tMax. size OVM");
    table.textSize = 12;
    d.Label("StaticTextMapSizes", 2, "GroupBoxMapSizes", { 16, 83, 400, 20 },
         QStringLiteral("(BGM size counted in deployment tiles; MMM and OVM sizes counted in pixels)"), 10)
        .centred
        = true;
    d.Heading("StaticTextMapSizes", 0, "GroupBoxMapSizes", { 16, 35, 200, 20 },
        QStringLiteral("Map size limits known so far:"));
    d.Heading(
        "StaticTextGeneral", 0, "GroupBoxGeneral", { 16, 34, 200, 20 }, QStringLiteral("What to edit using Q7V?"));
    d.Prose("StaticTextGeneral", 1, "GroupBoxGeneral", { 16, 58, 498, 162 }, "editable");
    d.Prose("StaticTextGeneral", 2, "GroupBoxGeneral", { 16, 223, 498, 86 }, "editable");
    d.Label("StaticTextLimits", 7, "GroupBoxLimits", { 16, 281, 500, 20 },
        QStringLiteral("max. number of columns in terrain element files: 32-bit barrier, RAM-limited"));
    d.Label("StaticTextLimits", 1, "GroupBoxLimits", { 16, 61, 430, 20 },
        QStringLiteral("max. number of elevation tiles: 32-bit barrier, RAM-limited"));
    d.Label("StaticTextLimits", 8, "GroupBoxLimits", { 16, 318, 500, 20 },
        QStringLiteral("reserved terrain element value during bordering-floodfill = (-32001)"));
    d.Heading("StaticTextLimits", 0, "GroupBoxLimits", { 16, 34, 200, 20 }, QStringLiteral("Known limits of Q7V:"));
    d.Heading(
        "StaticTextExpansions", 0, "GroupBoxExpansions", { 16, 33, 200, 20 }, QStringLiteral("New expansions by Q7V:"));
    d.Prose("StaticTextExpansions", 1, "GroupBoxExpansions", { 16, 60, 498, 271 }, "expansions");
    d.Label("StaticTextLimits", 2, "GroupBoxLimits", { 16, 81, 430, 20 },
        QStringLiteral("max. number of color themes: 255"));
    d.Label("StaticTextLimits", 3, "GroupBoxLimits", { 16, 101, 430, 20 },
        QStringLiteral("max. number of tree patches: 255"));
    d.Prose("StaticTextLimits", 4, "GroupBoxLimits", { 16, 121, 430, 80 }, "limits");
    d.Label("StaticTextLimits", 6, "GroupBoxLimits", { 16, 261, 500, 20 }, HelpTexts::kLimitEntries);

    // 4: editing terrain element files
    d.Page("EditFieldTerrElemFilesEdit", "GroupBoxTerrElemFilesGeneral", "terrainelementfiles");
    const char* edit = "GroupBoxTerrElemFilesEdit";
    d.Button("BevelButton1", -1, edit, { 16, 57, 35, 29 }, greybuttonPlusAbove);
    d.Label("StaticTextTerrEdit", 0, edit, { 61, 57, 215, 29 },
        QStringLiteral("adding/inserting a row above the currently selected row."));
    d.Button("BevelButton2", -1, edit, { 303, 57, 35, 29 }, greybuttonPlusBelow);
    d.Label("StaticTextTerrEdit", 1, edit, { 348, 57, 167, 29 },
        QStringLiteral("adding/inserting a row below the currently selected row."));
    d.Button("BevelButton3", -1, edit, { 16, 125, 35, 29 }, greybuttonMinus);
    d.Prose("StaticTextTerrEdit", 3, edit, { 61, 125, 452, 29 }, "editingterrainelementfiles");
    d.Prose("StaticTextTerrEdit", 4, edit, { 146, 158, 367, 56 }, "editingterrainelementfiles");
    d.Canvas("Canvas1", -1, edit, { 16, 163, 118, 27 }, greybuttonDragReorderON);
    d.Canvas("Canvas2", -1, edit, { 16, 223, 118, 35 }, greybuttonExampleColorbox);
    d.Prose("StaticTextTerrEdit", 5, edit, { 146, 218, 367, 66 }, "editingterrainelementfiles");
    d.Prose("StaticTextTerrEdit", 6, edit, { 13, 290, 500, 93 }, "editingterrainelementfiles");
    d.Label("StaticTextTerrLink", -1, edit, { 16, 32, 277, 20 },
         QStringLiteral("Editing Terrain-elements files with Q7V:"))
        .link
        = true;
    d.Button("BevelButton4", -1, edit, { 16, 91, 35, 29 }, greybuttonDuplicate);
    d.Label(
        "StaticTextTerrEdit", 2, edit, { 61, 91, 452, 29 }, QStringLiteral("duplicating the actually selected row."));

    // 5: performance, design rules, the tools folder page
    d.Heading("StaticTextRecommPerf", 0, "GroupBoxPerformancePC", { 16, 33, 300, 20 },
        QStringLiteral("Recommended performance settings:"));
    // The set StaticTextRecommPerf runs across two boxes: members 0 and 1 lie here, 2 and 3 in
    // GroupBoxPerformanceMac. Section() gives "StaticTextRecommPerf 1" for this one, to be looked
    // up in the topic file performance-macos9.
    d.Prose("StaticTextRecommPerf", 1, "GroupBoxPerformancePC", { 16, 58, 494, 103 }, "performance-macos9");
    d.Canvas("CanvasRecommPerf", 0, "GroupBoxPerformancePC", { 16, 168, 445, 135 }, imagePerformancePC);
    d.Prose("StaticTextRecommPerf", 3, "GroupBoxPerformanceMac", { 16, 58, 493, 105 }, "performance-macosx");
    d.Canvas("CanvasRecommPerf", 1, "GroupBoxPerformanceMac", { 16, 168, 445, 135 }, imagePerformanceMacIntel);
    d.Heading("StaticTextRecommPerf", 2, "GroupBoxPerformanceMac", { 16, 33, 300, 20 },
        QStringLiteral("Recommended performance settings:"));
    d.Page("EditFieldDesignRules", "GroupBoxDesigning", "designrules");
    d.Box("GroupBoxWindowTools", HelpTexts::kToolsFolderCaption);
    // This canvas is itself a parent: the alt-click hint added near the end lies in it, so that
    // hint's rectangle counts from the canvas's corner, not the box's.
    d.Canvas("CanvasWindowToolsGeneral", -1, "GroupBoxWindowTools", { 16, 33, 497, 354 }, imageHelpWindowTools);

    // 6: the tool entries
    for (int k = 0; k < kHelpToolEntryCount; ++k) {
        // Box, page and button of a tool all get index k; the page and the button also pass k as
        // parentIndex, which ties them to this box among the members of the set.
        d.ToolBox(k);
        // Two digits with a leading zero: entry 7 reads tool-07, entry 31 tool-31. The byte array
        // is a named variable because Page takes a bare pointer into it.
        const QByteArray file = QStringLiteral("tool-%1").arg(k, 2, 10, QLatin1Char('0')).toLatin1();
        // Entry 31 starts its page 7 pixels lower, at the same height.
        const QRect page = k == 31 ? QRect(16, 64, 498, 322) : QRect(16, 57, 498, 322);
        d.Page("EditFieldToolsHelp", "GroupBoxToolsHelp", file.constData(), k, k, page);
        d.Button(
            "BevelButtonToolsHelp", k, "GroupBoxToolsHelp", { 16, 30, 32, 22 }, HelpToolEntries()[size_t(k)].icon, k);
        // The hint set counts from 0, so k is shifted: entry kHelpFirstLosEntry gets hint 0, the
        // next one hint 1. The parentIndex still takes the unshifted k, as it names the tool box.
        if (k >= kHelpFirstLosEntry && k < kHelpFirstLosEntry + kHelpLosEntryCount)
            d.Label("StaticTextLOSGeneralHint", k - kHelpFirstLosEntry, "GroupBoxToolsHelp", { 66, 30, 435, 42 },
                 HelpTexts::kLosHint, 9, k)
                .italic
                = true;
        // This entry has a second button beside its own, and its first row reads icon, "and",
        // icon, "+ SHIFT-key". The pieces sit side by side: the tool's button ends at 48, the word
        // runs from 50 to 117, the second button from 119 to 151, and the last label starts at
        // 154. Text size 0 leaves both labels at the system's size.
        if (k == kHelpRoofPolygonEntry) {
            d.Label(
                 "StaticTextRoofPolgonToolAdd", 0, "GroupBoxToolsHelp", { 50, 31, 67, 20 }, QStringLiteral("and"), 0, k)
                .centred
                = true;
            d.Button("BevelButtonToolsAddHelp", 0, "GroupBoxToolsHelp", { 119, 30, 32, 22 }, imagePolyR, k);
            d.Label("StaticTextRoofPolgonToolAdd", 1, "GroupBoxToolsHelp", { 154, 30, 163, 20 },
                 QStringLiteral("+ SHIFT-key"), 0, k)
                .bold
                = true;
        }
    }

    // 7: the strip under the list, the last texts and boxes
    d.Canvas("CanvasBorder", -1, "", { 0, 381, 180, 35 }, greyborder800);
    // The two buttons lie in the strip, not directly in the window, and touch: the decrease button
    // spans 12 to 47 and this one starts at 47. The -1 for parentIndex has to be written out to
    // reach the help tag after it.
    d.Button("BevelButtonFontSizeIncrase", -1, "CanvasBorder", { 47, 3, 35, 29 }, greybuttonABig, -1,
        QStringLiteral("increase text size"));
    d.Button("BevelButtonFontSizeDecrease", -1, "CanvasBorder", { 12, 3, 35, 29 }, greybuttonASmall, -1,
        QStringLiteral("decrease text size"));
    d.Prose("StaticTextLimits", 5, "GroupBoxLimits", { 16, 201, 430, 60 }, "limits");
    d.Box("GroupBoxNewNews2012", HelpTexts::kNewsCaption);
    d.Page("EditFieldNewNews2012", "GroupBoxNewNews2012", "news");
    d.Box("GroupBoxFileNew2012", QStringLiteral("New file formats of Gnab (2012)"));
    d.Page("EditFieldFileNew2012", "GroupBoxFileNew2012", "fileformats-gnab2012");
    d.Box("GroupBoxBulkDataReplacement", QStringLiteral("Bulk replacement"));
    d.Heading("StaticTextBulkReplace", 0, "GroupBoxBulkDataReplacement", { 16, 34, 259, 20 },
        QStringLiteral("Actions > Data bulk replacement"));
    d.Prose("StaticTextBulkReplace", 1, "GroupBoxBulkDataReplacement", { 16, 58, 498, 115 }, "bulkreplacement");
    d.Prose("StaticTextBulkReplace", 2, "GroupBoxBulkDataReplacement", { 16, 185, 498, 204 }, "bulkreplacement");
    d.Label("StaticTextWindowToolsAltClickHint", -1, "CanvasWindowToolsGeneral", { 376, 9, 100, 137 },
        HelpTexts::kAltClickHint, 10);
    // The list is a member of d, so a plain return would copy the vector; the move hands it over.
    return std::move(d.list);
}

} // namespace

const std::vector<HelpControlDesign>& HelpControlDesigns()
{
    // Built on the first call and kept until the program ends, so callers may hold references to
    // the elements. Nothing here changes the list afterwards.
    static const std::vector<HelpControlDesign> designs = Build();
    return designs;
}
