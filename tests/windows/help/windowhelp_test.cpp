/*
 * Runs the real help window and checks it from the list of topics down to the size of single
 * texts. Selecting a row in the list decides which group box is on show, and the two folder rows
 * add or remove rows below them, so row numbers depend on what is expanded. The fixture shows a
 * new window for every test, and its helpers turn the window's state into string lists that can be
 * compared. Controls are reached by name and index or by their position in the order of creation.
 * Font size and window place are also checked against the settings they are stored in.
 */
#include <gtest/gtest.h>

#include "support/namedwindow.h"
#include "model/appsettings.h"
#include "resources/pictures.h"
#include "windows/elementsfileeditor/windowelementsfileeditor.h"
#include "windows/help/helptopiclist.h"
#include "windows/help/helptopics.h"
#include "windows/help/helpwidgets.h"
#include "windows/help/windowhelp.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSet>
#include <QTableWidget>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Builds and shows the window before each test. Showing it matters, because isVisible() is false
// for every control of a hidden window and Shown() would then be empty.
class WindowHelpTest : public ::testing::Test {
protected:
    WindowHelpTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        // While this flag is set, closing the window does not store its place; the last test
        // switches it on again to check that.
        settings.gWeAreLoadingOnStart = false;
        help = std::make_unique<WindowHelp>(settings);
        help->show();
        // Lets Qt deliver the waiting show and resize events, so the tests measure a window that
        // has settled.
        QApplication::processEvents();
    }

    HelpTopicList& List() const { return *help->ListBoxMainLeft(); }

    // The captions of the rows in their present order, children of expanded folders included, so
    // one comparison covers both order and count.
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < List().ListCount(); ++row)
            rows << List().RowText(row);
        return rows;
    }

    // The captions of the group boxes on show.
    QStringList Shown() const
    {
        QStringList shown;
        // Goes by position, so the captions come in order of creation. More than one entry means
        // that two topics are on show together.
        for (int position = 0; position < help->ControlCount(); ++position)
            if (auto* box = qobject_cast<QGroupBox*>(help->ControlAt(position).widget); box && box->isVisible())
                shown << box->title();
        return shown;
    }

    QString Text(const char* name, int index = -1) const
    {
        // The same call serves labels and text pages: a control of the other type gives null here
        // and the next cast is tried.
        if (auto* label = help->ControlAs<QLabel>(QString::fromLatin1(name), index))
            return label->text();
        if (auto* page = help->ControlAs<QPlainTextEdit>(QString::fromLatin1(name), index))
            return page->toPlainText();
        return QStringLiteral("(none)");
    }

    // Sets the content area to a size, as the user's resizing does.
    void Resize(int width, int height)
    {
        help->resize(width, height);
        QApplication::processEvents();
        // The window limits its size, so a request outside the limits would not be met and the
        // test would measure the wrong layout. An ASSERT in a helper leaves the helper but not the
        // test that called it.
        ASSERT_EQ(help->ContentSize(), QSize(width, height));
    }

    AppSettings settings;
    // the help on elements files opens the elements file editor
    NamedToWindow<WindowElementsFileEditor> elementsEditor { settings };
    // Declared last and so destroyed first, while the settings and the elements editor's holder
    // still exist.
    std::unique_ptr<WindowHelp> help;
};

// The index is the row number while both folders are closed: "Window \"Tools\"" is row 11 and
// "File formats" row 12. With the tools folder open, its entries start at row 12.
const QStringList kTopRows = { "News Q7V v1.19 (2013)", "Editable", "Map sizes", "Limits", "Expansions",
    "Map-data design rules", "Terrain-Element files", "Editing Terrain-Element files", "Performance MacOS-9",
    "Performance MacOS-X", "Bulk replacement", "Window \"Tools\"", "File formats" };
const QStringList kFormats = { "New file formats of Gnab (2012)", "ASCII files", "A suitable TGA format" };

} // namespace

TEST_F(WindowHelpTest, NewWindowHasItsControlsItsRowsAndTheNewsOnShow)
{
    EXPECT_EQ(help->windowTitle(), "Help on Q7V");
    // ASSERT, because the positions read below count on this number of controls.
    ASSERT_EQ(help->ControlCount(), WindowHelp::kControlCount);
    // creation order: the first controls, the topic list fourth, the alt-click hint last
    QStringList first;
    for (int position = 0; position < 5; ++position)
        first << help->ControlAt(position).design->name;
    EXPECT_EQ(first,
        (QStringList {
            "GroupBoxLimits", "GroupBoxExpansions", "GroupBoxGeneral", "ListBoxMainLeft", "GroupBoxFileFormats" }));
    EXPECT_EQ(help->ControlAt(WindowHelp::kControlCount - 1).design->name, "StaticTextWindowToolsAltClickHint");

    QStringList captions;
    QSet<QString> folded;
    for (int position = 0; position < help->ControlCount(); ++position)
        if (auto* box = qobject_cast<QGroupBox*>(help->ControlAt(position).widget)) {
            captions << box->title();
            folded.insert(box->title().toLower());
            EXPECT_FALSE(box->title().contains(';')) << box->title().toStdString();
        }
    EXPECT_EQ(captions.size(), 48);
    // Captions that differ only in case would fall together in the set and make it smaller than
    // 48. Shown() names a box by its caption alone, so two equal captions could not be told apart.
    EXPECT_EQ(folded.size(), 48) << "captions differ also when case is ignored";
    EXPECT_EQ(Shown(), QStringList { "News Q7V v1.19 (2013)" });

    EXPECT_EQ(Rows(), kTopRows);
    EXPECT_EQ(List().ListIndex(), 0);
    EXPECT_FALSE(List().Expanded(kHelpRowToolsFolder));
    EXPECT_FALSE(List().Expanded(kHelpRowFileFormatsFolder));
    // row 8 shows the box that was built as the PC topic
    List().SetListIndex(8);
    EXPECT_EQ(Shown(), QStringList { "Performance MacOS-9" });
    EXPECT_TRUE(help->GroupBox("GroupBoxPerformancePC")->isVisible());

    // the frame: list, strip and its two buttons
    EXPECT_EQ(help->ControlAs<QToolButton>("BevelButtonFontSizeDecrease")->toolTip(), "decrease text size");
    EXPECT_EQ(help->ControlAs<QToolButton>("BevelButtonFontSizeIncrase")->toolTip(), "increase text size");
    EXPECT_TRUE(help->Control("BevelButtonFontSizeIncrase")->isVisible());
    // These numbers belong to a content area of 728 x 415: the list is 415 - 35 = 380 high, and
    // the strip starts at 381.
    EXPECT_EQ(help->Control("CanvasBorder")->geometry(), QRect(0, 381, 180, 35));
    EXPECT_EQ(List().geometry(), QRect(0, 0, 180, 380));
}

TEST_F(WindowHelpTest, ControlSetsAnswerTheirIndicesOnly)
{
    struct Case {
        const char* set;
        int count;
    };
    for (auto [set, count] : { Case { "GroupBoxToolsHelp", 32 }, { "EditFieldToolsHelp", 32 },
             { "BevelButtonToolsHelp", 32 }, { "StaticTextLOSGeneralHint", 6 }, { "BevelButtonToolsAddHelp", 1 },
             { "StaticTextFileFormatsGeneral", 1 }, { "StaticTextLimits", 9 }, { "StaticTextTerrEdit", 7 },
             { "StaticTextRecommPerf", 4 }, { "CanvasRecommPerf", 2 }, { "StaticTextRoofPolgonToolAdd", 2 } }) {
        for (int index = 0; index < count; ++index)
            EXPECT_NE(help->Control(set, index), nullptr) << set << " " << index;
        // Valid indices run from 0 to count - 1, so count itself is the first one past the end.
        EXPECT_EQ(help->Control(set, count), nullptr) << set;
        // -1 is the index of controls outside any set, so a set must not answer to it.
        EXPECT_EQ(help->Control(set, -1), nullptr) << set;
    }
    EXPECT_EQ(help->Control("NoSuchControl"), nullptr);
    // each tool button shows its entry's icon
    for (int k = 0; k < kHelpToolEntryCount; ++k) {
        // Both pictures are brought to the same size and pixel format first, so the comparison
        // depends on their content and not on how they are stored.
        const QImage icon = help->ControlAs<QToolButton>("BevelButtonToolsHelp", k)->icon().pixmap(28, 20).toImage();
        EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32_Premultiplied),
            HelpToolEntries()[size_t(k)].icon().convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << k;
    }
}

TEST_F(WindowHelpTest, ToolsFolderExpandsIntoItsEntriesWithTheirIconsAndCollapsesExactlyThem)
{
    List().SetListIndex(kHelpRowToolsFolder);
    EXPECT_EQ(Shown(), QStringList { "Window \"Tools\"" });
    EXPECT_FALSE(List().Expanded(kHelpRowToolsFolder)) << "a click selects the folder, it does not open it";

    // Moves the selection away first; otherwise the next check could not show that expanding
    // brings it back to the folder.
    List().SetListIndex(3);
    List().SetExpanded(kHelpRowToolsFolder, true);
    EXPECT_EQ(List().ListIndex(), kHelpRowToolsFolder) << "expanding selects the folder";
    EXPECT_EQ(Shown(), QStringList { "Window \"Tools\"" });
    // 13 top rows and 32 tool entries.
    ASSERT_EQ(List().ListCount(), 45);
    EXPECT_EQ(List().RowText(12), "Terrain pointing");
    // Entry k stands at row 12 + k, so row 19 is entry 7.
    EXPECT_EQ(List().RowText(19), "Terrain flood fill tool");
    EXPECT_EQ(List().RowText(41), "Roof erase tool");
    EXPECT_EQ(List().RowText(44), "File formats");
    for (int k = 0; k < kHelpToolEntryCount; ++k) {
        EXPECT_EQ(List().RowText(12 + k), QString::fromLatin1(HelpToolEntries()[size_t(k)].caption));
        // Equal cache keys show that the row uses the button's own icon and not another one that
        // looks alike.
        EXPECT_EQ(List().RowPicture(12 + k).cacheKey(),
            help->ControlAs<QToolButton>("BevelButtonToolsHelp", k)->icon().cacheKey())
            << k;
    }
    List().SetListIndex(12 + 7);
    EXPECT_EQ(Shown(), QStringList { "Terrain flood fill tool" });

    // with both open, closing the tools folder leaves "File formats" and its children below it
    List().SetExpanded(44, true);
    EXPECT_EQ(List().ListCount(), 48);
    List().SetExpanded(kHelpRowToolsFolder, false);
    // Closing must take away exactly the 32 entries. Removing everything below the folder would
    // lose "File formats" and its three children as well.
    EXPECT_EQ(Rows(), kTopRows + kFormats);
    EXPECT_EQ(List().RowText(13), kFormats[0]);
}

TEST_F(WindowHelpTest, FileFormatsFolderAloneGivesRowsThirteenToFifteen)
{
    List().SetExpanded(kHelpRowFileFormatsFolder, true);
    EXPECT_EQ(List().ListCount(), 16);
    EXPECT_EQ(Rows().mid(13), kFormats);
    // Unlike the tool entries, these children have no picture.
    for (int row = 13; row <= 15; ++row)
        EXPECT_TRUE(List().RowPicture(row).isNull()) << row;
    List().SetListIndex(kHelpRowFileFormatsFolder);
    EXPECT_EQ(Shown(), QStringList { "File formats" });
    for (int child = 0; child < 3; ++child) {
        List().SetListIndex(13 + child);
        EXPECT_EQ(Shown(), QStringList { kFormats[child] });
    }
    List().SetExpanded(kHelpRowFileFormatsFolder, false);
    EXPECT_EQ(Rows(), kTopRows);
    // a plain row has nothing to expand
    help->ExpandHelpRowAction(3);
    help->ExpandHelpRowAction(13);
    help->ExpandHelpRowAction(-1);
    EXPECT_EQ(Rows(), kTopRows);
}

TEST_F(WindowHelpTest, DoubleClicksToggleFoldersOnly)
{
    List().SetListIndex(kHelpRowFileFormatsFolder);
    // The handler works on the selected row, so the same call opens the folder the first time and
    // closes it the second.
    help->ListBoxMainLeft_DoubleClick();
    EXPECT_EQ(List().ListCount(), 16);
    help->ListBoxMainLeft_DoubleClick();
    EXPECT_EQ(List().ListCount(), 13);
    List().SetListIndex(2);
    help->ListBoxMainLeft_DoubleClick();
    EXPECT_EQ(Rows(), kTopRows);
    EXPECT_EQ(Shown(), QStringList { "Map sizes" });

    // as the user does it, on the row itself
    QTreeWidgetItem* tools = List().Row(kHelpRowToolsFolder);
    // visualItemRect answers in coordinates of the viewport, which is why the events go to the
    // viewport and not to the list itself.
    const QPoint at = List().visualItemRect(tools).center();
    // A real double click begins with a press, which selects the row; the double-click event then
    // finds the tools folder selected.
    QMouseEvent press(QEvent::MouseButtonPress, at, List().viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(List().viewport(), &press);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, List().viewport()->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(List().viewport(), &twice);
    EXPECT_EQ(List().ListCount(), 45);
}

TEST_F(WindowHelpTest, WheelMovesTheSelectionRoundTheList)
{
    struct Case {
        int selected;
        int deltaY;
        int expected;
    };
    // The step is added to the row and wraps within 13 rows: 12 + 1 gives 0, and 3 + 15 = 18 gives
    // 5. Anything below 0 lands on the last row, so -1 - 1 = -2 gives 12, where a plain modulo
    // would give 11.
    for (auto [selected, deltaY, expected] :
        { Case { 12, 1, 0 }, { 0, -1, 12 }, { 3, 15, 5 }, { -1, -1, 12 }, { -1, 1, 0 } }) {
        List().SetListIndex(selected);
        EXPECT_TRUE(help->ListBoxMainLeft_MouseWheel(0, deltaY));
        EXPECT_EQ(List().ListIndex(), expected) << selected << " " << deltaY;
    }
    // a notch toward the user moves one row down, and the list does not scroll by itself
    List().SetListIndex(4);
    // Qt reports one usual wheel notch as 120, negative when turned toward the user. The sign
    // turns round on the way, since this must move the selection down by 1.
    QWheelEvent wheel(QPointF(20, 20), List().viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(List().viewport(), &wheel);
    EXPECT_EQ(List().ListIndex(), 5);
    EXPECT_EQ(Shown(), QStringList { "Map-data design rules" });
    // nothing selected: the topic on show stays
    List().SetListIndex(-1);
    EXPECT_EQ(List().ListIndex(), -1);
    EXPECT_EQ(Shown(), QStringList { "Map-data design rules" });
}

TEST_F(WindowHelpTest, TopicsHoldTheirTablesAndCompletedTexts)
{
    auto* table = help->ControlAs<QTableWidget>("ListBoxMapSizes");
    // ASSERT on both dimensions, since the cells read below are null outside the table and would
    // be dereferenced.
    ASSERT_EQ(table->rowCount(), 12);
    ASSERT_EQ(table->columnCount(), 4);
    EXPECT_EQ(table->horizontalHeaderItem(3)->text(), "Max. size OVM");
    const QStringList games = { "VE2 (Mac & PC)", "VH3", "VH4", "VH5", "Kro", "VHM/VHMT standard", "VHM/VHMT BIG-map",
        "Uvm", "VH:Zel", "VH:Yfo", "VH:Dqu", "VH:Gnab" };
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(table->item(row, 0)->text(), games[row]);
    EXPECT_EQ(table->item(6, 1)->text(), "160x40");
    EXPECT_EQ(table->item(0, 3)->text(), "1142x646");
    EXPECT_EQ(table->item(11, 2)->text(), "??x??");
    EXPECT_EQ(table->item(11, 3)->text(), "??x??");
    // textAlignment() holds several flags at once, so single ones are picked out with &. The first
    // column is aligned left, the size column in the middle.
    EXPECT_TRUE(table->item(4, 2)->textAlignment() & Qt::AlignHCenter);
    EXPECT_TRUE(table->item(4, 0)->textAlignment() & Qt::AlignLeft);

    EXPECT_EQ(Text("StaticTextLimits", 6), "max. number of entries in terrain element files: 5000");
    EXPECT_EQ(Text("StaticTextLimits", 8), "reserved terrain element value during bordering-floodfill = (-32001)");
    EXPECT_TRUE(Text("StaticTextTerrEdit", 3).startsWith("removing the currently selected row(s)."));
    // The beginning and the end are checked separately, to show that the text has been completed
    // right to its last words.
    EXPECT_TRUE(Text("StaticTextTerrEdit", 3).endsWith(" or Cmd-Z.")) << Text("StaticTextTerrEdit", 3).toStdString();
    EXPECT_TRUE(Text("StaticTextTerrEdit", 6).endsWith(" via Ctrl-mouse click."))
        << Text("StaticTextTerrEdit", 6).toStdString();
    // the Mac OS 9 text and picture, never the PC's
    EXPECT_TRUE(Text("StaticTextRecommPerf", 1).contains("Mac OS 9"));
    EXPECT_TRUE(Text("StaticTextRecommPerf", 1).contains("Linux"));
    // The cache key identifies the picture itself, so a different picture of the same size would
    // be noticed.
    EXPECT_EQ(help->ControlAs<HelpCanvas>("CanvasRecommPerf", 0)->Backdrop().cacheKey(),
        Pictures::imagePerformanceMac9().cacheKey());
    EXPECT_TRUE(Text("EditFieldNewNews2012").startsWith("This is new in v1.19:\n\n"));
    EXPECT_TRUE(Text("EditFieldDesignRules").startsWith("*  Walls"));
    EXPECT_EQ(Text("EditFieldDesignRules").split('\n').size(), 8);
    // whatever the table held, filling it again leaves the twelve rows
    table->insertRow(0);
    help->InitHelpTexts();
    EXPECT_EQ(table->rowCount(), 12);
    EXPECT_EQ(table->item(0, 0)->text(), games[0]);

    // every text of ours was found in the resources
    for (int position = 0; position < help->ControlCount(); ++position) {
        const HelpControl& control = help->ControlAt(position);
        if (control.design->kind != HelpControlKind::StaticText && control.design->kind != HelpControlKind::TextPage)
            continue;
        // trimmed() makes a text of nothing but blanks or line ends count as missing too.
        EXPECT_FALSE(Text(control.design->name.toLatin1(), control.design->index).trimmed().isEmpty())
            << control.design->Section().toStdString();
    }
}

TEST_F(WindowHelpTest, ToolPagesBeginWithTheirToolAndOnlyLosPagesCarryTheHint)
{
    // Opened first, so that row 12 + k is tool entry k for the whole loop.
    List().SetExpanded(kHelpRowToolsFolder, true);
    const QString hint = HelpTexts::kLosHint;
    for (int k = 0; k < kHelpToolEntryCount; ++k) {
        List().SetListIndex(12 + k);
        const QString caption = QString::fromLatin1(HelpToolEntries()[size_t(k)].caption);
        ASSERT_EQ(Shown(), QStringList { caption });
        const QString text = Text("EditFieldToolsHelp", k);
        EXPECT_TRUE(text.startsWith(caption + ":")) << k;
        // Entries 18 to 23 are the six LOS tools, matching the six members of the hint set.
        const bool los = k >= 18 && k <= 23;
        // Comparing with `los` checks both directions: LOS pages must end with the hint, and the
        // others must not.
        EXPECT_EQ(text.endsWith("\n\n" + hint), los) << k;
        bool hintShown = false;
        // Looks at all the hint labels and not just the one for this page, so a hint that appeared
        // on a wrong page would be found.
        for (int j = 0; j < kHelpLosEntryCount; ++j)
            hintShown = hintShown || help->Control("StaticTextLOSGeneralHint", j)->isVisible();
        EXPECT_EQ(hintShown, los) << k;
        // The additional button and its text belong to entry 27 alone and must stay hidden on the
        // other 31 pages.
        EXPECT_EQ(help->Control("BevelButtonToolsAddHelp", 0)->isVisible(), k == 27) << k;
        EXPECT_EQ(help->Control("StaticTextRoofPolgonToolAdd", 1)->isVisible(), k == 27) << k;
    }
    EXPECT_EQ(Text("StaticTextLOSGeneralHint", 3), hint);
    EXPECT_EQ(Text("StaticTextRoofPolgonToolAdd", 0), "and");
    EXPECT_EQ(Text("StaticTextRoofPolgonToolAdd", 1), "+ SHIFT-key");
    EXPECT_TRUE(help->ControlAs<QLabel>("StaticTextRoofPolgonToolAdd", 1)->font().bold());
    EXPECT_EQ(Text("StaticTextWindowToolsAltClickHint"), "alt+mouse click will show this help text.");
}

TEST_F(WindowHelpTest, TextSizesFollowTheHelpFontSizeByKind)
{
    // With 10 as the base, the list and the boxes show 12, bold text 11 and italic text 9.
    help->SetToFontSize(10);
    EXPECT_EQ(List().font().pointSize(), 12);
    EXPECT_EQ(help->GroupBox("GroupBoxLimits")->font().pointSize(), 12);
    EXPECT_EQ(help->Control("EditFieldDesignRules")->font().pointSize(), 10);
    EXPECT_EQ(help->Control("StaticTextLimits", 0)->font().pointSize(), 11); // bold heading
    EXPECT_EQ(help->Control("StaticTextLimits", 1)->font().pointSize(), 10);
    EXPECT_EQ(help->Control("StaticTextLOSGeneralHint", 0)->font().pointSize(), 9); // italic
    // Remembered so that the checks at size 15 can show that the table and the buttons keep their
    // size.
    const int table = help->Control("ListBoxMapSizes")->font().pointSize();
    const int button = help->Control("BevelButton1")->font().pointSize();
    EXPECT_EQ(table, 12);

    help->SetToFontSize(15);
    EXPECT_EQ(List().font().pointSize(), 17);
    EXPECT_EQ(help->GroupBox("GroupBoxToolsHelp", 4)->font().pointSize(), 17);
    EXPECT_EQ(help->Control("EditFieldToolsHelp", 4)->font().pointSize(), 15);
    EXPECT_EQ(help->Control("StaticTextRoofPolgonToolAdd", 1)->font().pointSize(), 16);
    EXPECT_EQ(help->Control("StaticTextLOSGeneralHint", 5)->font().pointSize(), 14);
    EXPECT_EQ(help->Control("ListBoxMapSizes")->font().pointSize(), table);
    EXPECT_EQ(help->Control("BevelButton1")->font().pointSize(), button);
    // An italic text would get 0 - 1 = -1, which is no valid font size, so it shows at 1 point.
    help->SetToFontSize(0);
    EXPECT_EQ(help->Control("StaticTextLOSGeneralHint", 5)->font().pointSize(), 1);

    const QString family = help->Control("ListBoxMapSizes")->font().family();
    help->SetToFontName("Serif");
    // Taken from one of the texts and then compared with the others, so the check is that they
    // agree, whatever family the system reports.
    const QString serif = help->Control("StaticTextLimits", 0)->font().family();
    EXPECT_EQ(help->Control("StaticTextLOSGeneralHint", 0)->font().family(), serif);
    EXPECT_EQ(List().font().family(), serif);
    EXPECT_EQ(help->Control("ListBoxMapSizes")->font().family(), family);
    // "System" is not used as the name of a font: it stands for the family of the application's
    // own font.
    help->SetToFontName("System");
    EXPECT_EQ(help->Control("StaticTextLimits", 0)->font().family(), QApplication::font().family());
}

TEST_F(WindowHelpTest, TextSizeButtonsStoreTheSizeAtOnce)
{
    auto* larger = help->ControlAs<QToolButton>("BevelButtonFontSizeIncrase");
    auto* smaller = help->ControlAs<QToolButton>("BevelButtonFontSizeDecrease");
    larger->click();
    larger->click();
    // Two clicks from 10 give 12, and the settings have it without the window being closed.
    EXPECT_EQ(settings.gCoordsWindows[kWindowHelp].FontSize, 12);
    EXPECT_EQ(help->Control("EditFieldNewNews2012")->font().pointSize(), 12);
    // Written straight into the settings, behind the window's back: the button must start from the
    // stored size and not from one it remembers. 6 - 1 = 5 is below the limit, so the size becomes
    // 10 and the list shows 12.
    settings.gCoordsWindows[kWindowHelp].FontSize = 6;
    smaller->click();
    EXPECT_EQ(settings.gCoordsWindows[kWindowHelp].FontSize, 10);
    EXPECT_EQ(List().font().pointSize(), 12);
}

TEST_F(WindowHelpTest, TopicsFitTheWindowAndNoTextIsCutOff)
{
    struct Stage {
        QSize size;
        int fontSize;
    };
    // One window passes through all the stages, so every layout has to be reached from the one
    // before. Both narrowing and widening are covered, and the larger text is tried at the
    // smallest size, where the lines wrap most.
    for (auto [size, fontSize] :
        { Stage { { 728, 415 }, 10 }, Stage { { 550, 350 }, 10 }, Stage { { 550, 350 }, 12 }, { { 800, 600 }, 12 } }) {
        help->SetToFontSize(fontSize);
        Resize(size.width(), size.height());
        const HelpLayout layout = ComputeHelpLayout(size);
        for (int position = 0; position < help->ControlCount(); ++position) {
            const HelpControl& control = help->ControlAt(position);
            const std::string name = control.design->Section().toStdString() + " at " + std::to_string(size.width());
            if (control.design->kind == HelpControlKind::GroupBox) {
                EXPECT_EQ(control.widget->geometry(), layout.box) << name;
                continue;
            }
            // Controls without a topic box belong to the frame and have no page to fit into.
            if (!control.box)
                continue;
            // inside the page, and a text as tall as its lines need
            const QRect rect = control.widget->geometry();
            EXPECT_GE(rect.left(), 0) << name;
            // right() is the last pixel inside a QRect, so the highest value allowed is the page's
            // width minus 1.
            EXPECT_LE(rect.right(), control.box->Page()->width() - 1) << name;
            if (auto* label = qobject_cast<QLabel*>(control.widget);
                label && control.design->kind == HelpControlKind::StaticText) {
                // heightForWidth gives the height that the wrapped text needs at this width. A
                // smaller label would cut off its last lines.
                EXPECT_GE(rect.height(), label->heightForWidth(rect.width())) << name;
                // The height check alone would accept a text squeezed into a very narrow column.
                EXPECT_GE(rect.width(), 60) << name;
            }
        }
        // the text pages take the fitted width, the 2012 formats page among them
        for (const char* page : { "EditFieldFileNew2012", "EditFieldFileASCII", "EditFieldNewNews2012" })
            EXPECT_EQ(help->Control(page)->width(), layout.fittedWidth) << page;
        EXPECT_EQ(help->Control("EditFieldToolsHelp", 9)->width(), layout.fittedWidth);
        EXPECT_EQ(help->Control("StaticTextLOSGeneralHint", 2)->width(), layout.losHintWidth);
        EXPECT_EQ(help->Control("StaticTextTerrEdit", 0)->width(), 215);
    }
    // no two controls of a topic overlap, the picture canvases' own children apart
    for (HelpTopicBox* box : help->findChildren<HelpTopicBox*>()) {
        std::vector<QWidget*> controls;
        for (int position = 0; position < help->ControlCount(); ++position)
            if (help->ControlAt(position).box == box)
                controls.push_back(help->ControlAt(position).widget);
        // b starts after a, so each pair is compared once and no control is compared with itself.
        for (size_t a = 0; a < controls.size(); ++a)
            for (size_t b = a + 1; b < controls.size(); ++b)
                EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
                    << controls[a]->objectName().toStdString() << " / " << controls[b]->objectName().toStdString()
                    << " in " << box->title().toStdString();
    }
}

TEST_F(WindowHelpTest, NarrowWindowPutsTheSecondButtonAndItsTextOnALineOfTheirOwn)
{
    Resize(728, 415);
    QWidget* button2 = help->Control("BevelButton2");
    QWidget* text1 = help->Control("StaticTextTerrEdit", 1);
    // 508 - 348 = 160: the text fills what is left to the right of its design position.
    EXPECT_EQ(text1->width(), 160);
    EXPECT_EQ(button2->y(), help->Control("BevelButton1")->y());
    Resize(550, 350);
    // At 550 the fitted width of 330 ends before x = 348, so nothing is left beside the first
    // text. The second button therefore moves under the first one, below that button's text.
    EXPECT_EQ(button2->x(), help->Control("BevelButton1")->x());
    EXPECT_GT(button2->y(), help->Control("StaticTextTerrEdit", 0)->geometry().bottom());
    EXPECT_EQ(text1->x(), help->Control("StaticTextTerrEdit", 0)->x());
    // The text now starts at the left edge of the first text, which leaves it 330 - 45 = 285.
    EXPECT_EQ(text1->width(), 330 - 45);
    // The line added here needs room, so whatever follows has to move down; otherwise this text
    // would run into the fourth button.
    EXPECT_LT(text1->geometry().bottom(), help->Control("BevelButton4")->y());
}

TEST_F(WindowHelpTest, TheLinkOpensTheElementsEditorAndKeepsTheSelection)
{
    List().SetListIndex(kHelpRowEditingTerrainElementFiles);
    QWidget* link = help->Control("StaticTextTerrLink");
    ASSERT_TRUE(link->isVisible());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(link->font().underline());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    // The press by itself must open the editor; no release is sent.
    QApplication::sendEvent(link, &press);
    // Asserted before Instance() is used, so the following checks speak of an editor that the link
    // has opened.
    ASSERT_TRUE(WindowElementsFileEditor::Exists());
    EXPECT_TRUE(WindowElementsFileEditor::Instance().isVisible());
    EXPECT_EQ(WindowElementsFileEditor::Instance().windowTitle(), "Editing external Terrain-Elements");
    EXPECT_EQ(List().ListIndex(), kHelpRowEditingTerrainElementFiles);
    // The editor is a window of its own and does not go away with the help window, so the test
    // deletes it while the settings still exist.
    delete &WindowElementsFileEditor::Instance();
    // the illustrations do nothing
    help->ControlAs<QToolButton>("BevelButton3")->click();
    help->ControlAs<QToolButton>("BevelButtonToolsHelp", 5)->click();
    EXPECT_EQ(List().ListIndex(), kHelpRowEditingTerrainElementFiles);
}

TEST_F(WindowHelpTest, TypedTextIsNotKept)
{
    auto* page = help->ControlAs<QPlainTextEdit>("EditFieldDesignRules");
    // The page can be typed into on purpose. What is kept, and for how long, is checked in the
    // lines that follow.
    EXPECT_FALSE(page->isReadOnly());
    const QString original = page->toPlainText();
    page->setPlainText("my own notes");
    // Leaving the topic and coming back must not reload the page, so the typed text is still
    // there.
    List().SetListIndex(1);
    List().SetListIndex(kHelpRowDesignRules);
    EXPECT_EQ(page->toPlainText(), "my own notes");
    // The new window is built before the assignment deletes the old one, so for a moment both
    // exist. The new one must fill its page from the help text and not from the old page.
    help = std::make_unique<WindowHelp>(settings);
    EXPECT_EQ(help->ControlAs<QPlainTextEdit>("EditFieldDesignRules")->toPlainText(), original);
}

TEST_F(WindowHelpTest, ClosingStoresThePlaceExceptWhileItIsApplied)
{
    // A reference to the stored entry itself, so the checks below see at once what Event_Close has
    // written.
    WindowCoordinatesClass& entry = settings.gCoordsWindows[kWindowHelp];
    entry.Left = 140;
    entry.Top = 120;
    entry.Width = 600;
    entry.Height = 400;
    // InitMe applies the stored place to the window, the opposite way to Event_Close.
    help->InitMe();
    EXPECT_EQ(help->geometry().topLeft(), QPoint(140, 120));
    EXPECT_EQ(help->ContentSize(), QSize(600, 400));
    // Differs from the stored place in all four numbers, so a value that was wrongly stored, or
    // left out at the end, shows up.
    help->setGeometry(150, 130, 700, 500);
    QApplication::processEvents();
    // Either of two flags must hold back the storing. Each is set alone, so a check that looked at
    // just one of them would fail here.
    settings.gWeAreLoadingOnStart = true;
    help->Event_Close();
    EXPECT_EQ(entry.Width, 600);
    settings.gWeAreLoadingOnStart = false;
    help->thisWeAreResizingMoving = true;
    help->Event_Close();
    EXPECT_EQ(entry.Width, 600);
    help->thisWeAreResizingMoving = false;
    // With both flags off the same call stores the place, which shows that the flags were what had
    // stopped it.
    help->Event_Close();
    EXPECT_EQ(QRect(entry.Left, entry.Top, entry.Width, entry.Height), QRect(150, 130, 700, 500));
    // the size limits hold the stored size too
    entry.Width = 2000;
    entry.Height = 100;
    help->InitMe();
    EXPECT_EQ(help->ContentSize(), QSize(800, 350));
}
