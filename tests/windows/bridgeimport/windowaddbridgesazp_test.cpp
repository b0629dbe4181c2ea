/*
 * Tests the window that reads Stratmap.txt, Campaign.txt and Bridges.azp and writes the bridges of
 * a selected row into the editor's map. The fixture writes a small campaign into a temporary
 * folder and makes the window on first use; a fake editor answers the file dialogs from a queue
 * and records what the window tells it, while scripted dialogs collect the messages. The loads
 * build on each other: Stratmap.txt makes the rows, Campaign.txt fills their bridge cells, and
 * Bridges.azp supplies the pictures and marks the cells. An import then needs a loaded
 * Bridges.azp, a selected row and an editor that holds a map.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/mapclass.h"
#include "platform/userdialogs.h"
#include "support/campaignfixtures.h"
#include "windows/bridgeimport/windowaddbridgesazp.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <deque>
#include <memory>

using namespace campaignfixtures;

namespace {

// The editor as the import window sees it: a map or none, the open dialogs it answers and the tool it shows.
class FakeEditor : public BridgeImportHost {
public:
    // Null stands for an editor with no map open. A test may exchange it while the window stays
    // open, which is how the import test shows which map is written to.
    MapClass* map = nullptr;
    int bridgeToolShown = 0;
    std::vector<int> importsShown; // the map's bridge count when the editor was told of an import
    // Handed out from the front, one for each dialog. An empty string in the queue also means
    // cancelled, so a test can cancel a dialog that comes after an answered one.
    std::deque<QString> answers; // empty: cancelled
    // Title and filter are recorded before the answer is looked up, so a cancelled dialog is
    // counted here too.
    QStringList titles;
    QStringList filters;

    MapClass* Map() const override { return map; }
    void ShowBridgeTool() override { ++bridgeToolShown; }
    // The count is read at the moment of the call: a call made before the bridges are written
    // would record the old number, and one made without a map records -1.
    void BridgesImported() override { importsShown.push_back(map ? map->BridgeCount : -1); }
    QString ChooseFileToOpen(const QString& title, const QString& prompt, const QString& action,
        const QString& filter) override
    {
        // Checked inside the call, so the rule holds for a dialog whichever test opens it.
        EXPECT_EQ(action, QStringLiteral("Select"));
        EXPECT_FALSE(prompt.isEmpty());
        titles << title;
        filters << filter;
        // With no answer left the dialog counts as cancelled, so a test that expects no dialog
        // need not queue anything.
        if (answers.empty())
            return {};
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

QByteArray ReadAll(const QString& path)
{
    // A file that cannot be opened gives an empty array, just as an empty file does.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Members are made in the order they are declared and destroyed in reverse. The folder comes
// before the paths built from it, and the window comes last, so it goes while the settings, the
// dialogs, the editor and the map still exist.
class WindowAddBridgesAZPTest : public ::testing::Test {
protected:
    WindowAddBridgesAZPTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        const SmallCampaign files = MakeSmallCampaign();
        EXPECT_TRUE(WriteFixture(stratmap, files.stratmap));
        EXPECT_TRUE(WriteFixture(campaign, files.campaign));
        EXPECT_TRUE(WriteFixture(bridges, files.bridgesAzp));
        map.MapType = 3;
    }

    // Made at the first call, not in the constructor, so that a test can first fill the settings
    // the window reads when it opens. The test of the recently used files relies on this.
    WindowAddBridgesAZP& Window()
    {
        if (!window)
            window = std::make_unique<WindowAddBridgesAZP>(settings, &editor);
        return *window;
    }
    // The row must exist: for an index outside the list topLevelItem() gives null, which is
    // dereferenced here.
    QStringList Row(int row)
    {
        QStringList cells;
        for (int column = 0; column < WindowAddBridgesAZP::kColumns; ++column)
            cells << Window().ListBox1()->topLevelItem(row)->text(column);
        return cells;
    }
    // A negative row clears the selection, and with it the state the Import button follows.
    void Select(int row)
    {
        QTreeWidget* list = Window().ListBox1();
        if (row < 0)
            list->clearSelection();
        else
            list->topLevelItem(row)->setSelected(true);
    }
    void LoadAll()
    {
        // The order matters. Reading Stratmap.txt makes the rows anew and drops the campaign's
        // cells, and the Bridges.azp load puts its marks into cells that the campaign filled.
        // Paths are given, so no dialog opens and the answer queue is left alone.
        Window().LoadStratmapTxt(stratmap);
        Window().LoadCampaignTxt(campaign);
        Window().LoadBridgesAZPtoPict(bridges, true, true, true);
    }
    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    QTemporaryDir folder;
    // This initialiser and the two below call Path(), which uses `folder`; moving them above it
    // would use a folder that is not yet constructed.
    QString stratmap = Path("Stratmap.txt");
    QString campaign = Path("Campaign.txt");
    QString bridges = Path("Bridges.azp");
    AppSettings settings;
    ScriptedDialogs dialogs;
    FakeEditor editor;
    MapClass map;
    std::unique_ptr<WindowAddBridgesAZP> window;
};

} // namespace

TEST_F(WindowAddBridgesAZPTest, ANewWindow)
{
    WindowAddBridgesAZP& w = Window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Import 'Bridges.azp'"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.size(), QSize(695, 395));
    EXPECT_FALSE(w.PushButtonImport()->isEnabled());
    EXPECT_FALSE(w.PushButtonLoadRecentInstall()->isEnabled());
    EXPECT_TRUE(w.RadioButtonBridgesAZPReadingByName()->isChecked());
    EXPECT_FALSE(w.RadioButtonBridgesAZPReadingNaturally()->isChecked());
    EXPECT_TRUE(w.RadioButtonBridgesAZPAlwaysTopDown()->isChecked());
    EXPECT_FALSE(w.RadioButtonBridgesAZPReadingNaturally1()->isChecked());
    EXPECT_EQ(w.ListBox1()->topLevelItemCount(), 0);
    const QTreeWidgetItem* headings = w.ListBox1()->headerItem();
    EXPECT_EQ(headings->text(0), QStringLiteral("Map Idx"));
    EXPECT_EQ(headings->text(4), QStringLiteral("Image Idx #2"));
    // The picture list does not start empty. A load replaces it with one sized for the file, such
    // as 49 for the fixture's Bridges.azp.
    EXPECT_EQ(w.BridgePicts.size(), 4u);
    EXPECT_EQ(w.myTargetMap, nullptr);
    EXPECT_EQ(w.myTargetWindow, nullptr);
    EXPECT_FALSE(w.myBridgesAZPloaded);
    EXPECT_EQ(w.ListBox1()->geometry(), QRect(215, 15, 470, 253));
    EXPECT_TRUE(w.StaticTextHelp1()->text().startsWith(
        QStringLiteral("How to add girder and blown-bridge images out of \"Bridges.azp\" to your VH:Dqu map:\n")));

    // Every remembered path set: the open event enables "Load recently used files"; one missing: it does not.
    settings.gRecentStratMapPath = stratmap;
    // Two of the three paths are set before the loop, so the third alone decides: empty leaves the
    // button disabled, set enables it. Each pass makes its own window because the paths are looked
    // at when a window opens.
    settings.gRecentCampaignTxtPath = campaign;
    for (const QString& last : { QString(), bridges }) {
        settings.gRecentBridgesAzpPath = last;
        WindowAddBridgesAZP other(settings, &editor);
        EXPECT_EQ(other.PushButtonLoadRecentInstall()->isEnabled(), !last.isEmpty());
    }
}

TEST_F(WindowAddBridgesAZPTest, ResizingMovesTheListTheButtonAndTheHelpTexts)
{
    WindowAddBridgesAZP& w = Window();
    // isVisible() is true for a child only while its window is shown, so the checks of the help
    // texts need this.
    w.show();
    // The list's width is the window's less 225 (695 gives 470) and the button's x is the width
    // less 110 (585). The second help text starts 30 above the bottom edge. The button sits 105
    // above that edge while the first help text shows, 395 - 105 = 290, and 30 above it once that
    // text is hidden, 389 - 30 = 359. The list ends 22 above the button: 15 + 253 + 22 = 290.
    const struct {
        int width, height;
        QRect list;
        QPoint import;
        bool help1, help2;
        int help2Top;
    } cases[] = {
        { 695, 395, { 215, 15, 470, 253 }, { 585, 290 }, true, true, 365 },
        { 800, 395, { 215, 15, 575, 253 }, { 690, 290 }, true, true, 365 },
        { 695, 389, { 215, 15, 470, 322 }, { 585, 359 }, false, true, 359 },
        { 695, 304, { 215, 15, 470, 237 }, { 585, 274 }, false, false, 274 },
        { 700, 500, { 215, 15, 475, 358 }, { 590, 395 }, true, true, 470 }, // growing again
        { 695, 395, { 215, 15, 470, 253 }, { 585, 290 }, true, true, 365 },
    };
    // One window goes through the sizes in order. The last case repeats the first after both help
    // texts were hidden, so a layout that depended on earlier sizes would fail.
    for (const auto& c : cases) {
        w.resize(c.width, c.height);
        EXPECT_EQ(w.ListBox1()->geometry(), c.list) << c.width << "x" << c.height;
        EXPECT_EQ(w.PushButtonImport()->pos(), c.import) << c.width << "x" << c.height;
        EXPECT_EQ(w.StaticTextHelp1()->isVisible(), c.help1) << c.width << "x" << c.height;
        EXPECT_EQ(w.StaticTextHelp2()->isVisible(), c.help2) << c.width << "x" << c.height;
        EXPECT_EQ(w.StaticTextHelp2()->y(), c.help2Top) << c.width << "x" << c.height;
    }
    w.resize(64, 64); // the smallest window: the list shows as nothing
    // By the sums above both sides would be negative, 64 - 225 = -161 wide and 34 - 22 - 15 = -3
    // high; they come out as 0.
    EXPECT_EQ(w.ListBox1()->size(), QSize(0, 0));
}

TEST_F(WindowAddBridgesAZPTest, ClosingHidesUnlessTheApplicationQuits)
{
    WindowAddBridgesAZP& w = Window();
    LoadAll();
    Select(1);
    w.show();
    // close() returns false when the window refuses the close event. It hides instead, so the same
    // object comes back with its list and pictures when shown again.
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.SelectedRow(), 1) << "the list, its selection and the pictures stay";
    w.show();
    EXPECT_TRUE(w._MenuFileClose_Action());
    EXPECT_FALSE(w.isVisible());
    // Set after the window was made, so the flag is read at closing time. The close event is then
    // accepted, because a refused one could hold up the program's quitting.
    settings.gAppIsQuitting = true;
    w.show();
    EXPECT_TRUE(w.close());
}

TEST_F(WindowAddBridgesAZPTest, TheThreeFilesFillTheListAndThePictures)
{
    // Taken before the first load and compared after the last button, to show that loading leaves
    // the three files as they were.
    const QByteArray before[3] = { ReadAll(stratmap), ReadAll(campaign), ReadAll(bridges) };
    editor.answers = { stratmap, campaign, bridges };
    WindowAddBridgesAZP& w = Window();
    w.PushButtonLoadStratmap()->click();
    w.PushButtonLoadCampaign()->click();
    // The row is selected before Bridges.azp is read, so the button has to react to the load as
    // well as to a change of selection.
    Select(1);
    EXPECT_FALSE(w.PushButtonImport()->isEnabled()) << "no Bridges.azp read yet";
    w.PushButtonLoadBridgesAZP()->click();
    EXPECT_TRUE(w.PushButtonImport()->isEnabled());
    Select(-1);
    EXPECT_FALSE(w.PushButtonImport()->isEnabled());

    EXPECT_EQ(editor.titles,
        QStringList({ QStringLiteral("Select a VH-Stratmap.txt-File for Input"),
            QStringLiteral("Select a VH-Campaign.txt-File for Input"),
            QStringLiteral("Select a Bridges.AZP-File for Input") }));
    EXPECT_EQ(editor.filters.last(), QStringLiteral("special/AZP;any file"));
    EXPECT_TRUE(dialogs.messages.empty());
    ASSERT_EQ(w.ListBox1()->topLevelItemCount(), 3);
    EXPECT_EQ(Row(0), QStringList({ "0", "Grave", "", "", "" }));
    // The image numbers run on from row to row: Arnhem's two bridges take 0 and 1, Nijmegen's one
    // takes 2. The asterisks are what the Bridges.azp load adds to a cell.
    EXPECT_EQ(Row(1), QStringList({ "1", "Arnhem", "2", "0 (****)", "1 (****)" }));
    EXPECT_EQ(Row(2), QStringList({ "2", "Nijmegen", "1", "2 (****)", "" }));
    // The campaign's record is kept behind the visible count, under a role of its own. Its first
    // field matches the map index 1, and the 2 before the x matches the count shown.
    EXPECT_TRUE(w.ListBox1()->topLevelItem(1)->data(2, WindowAddBridgesAZP::kRecordRole).toByteArray().startsWith(
        "1,a,b,c,d,e,f,g,h,2,x|0,120,100,160,60"));
    EXPECT_EQ(w.BridgePicts.size(), 49u);
    EXPECT_EQ(w.BridgePicts[4].size(), QSize(120, 50)) << "bridge 1, blown";
    EXPECT_TRUE(w.myBridgesAZPloaded);
    // Exactly one text: reading the two text files reports no progress.
    EXPECT_EQ(dialogs.progressTexts, std::vector<QString> { QStringLiteral("loading 'Bridges.azp'...") });
    EXPECT_EQ(settings.gRecentStratMapPath, stratmap);
    EXPECT_EQ(settings.gRecentCampaignTxtPath, campaign);
    EXPECT_EQ(settings.gRecentBridgesAzpPath, bridges);
    // The third path has just been remembered, and the button is enabled in the open window, not
    // just in one made later.
    EXPECT_TRUE(w.PushButtonLoadRecentInstall()->isEnabled());
    EXPECT_EQ(ReadAll(stratmap), before[0]);
    EXPECT_EQ(ReadAll(campaign), before[1]);
    EXPECT_EQ(ReadAll(bridges), before[2]);

    // A second load of the same file marks the same cells again.
    w.LoadBridgesAZPtoPict(bridges, true, true, true);
    EXPECT_EQ(Row(2)[3], QStringLiteral("2 (****) (****)"));

    // Reading Stratmap.txt again makes the rows anew, the campaign's cells gone.
    w.LoadStratmapTxt(stratmap);
    EXPECT_EQ(Row(1), QStringList({ "1", "Arnhem", "", "", "" }));
    EXPECT_FALSE(w.ListBox1()->topLevelItem(1)->data(2, WindowAddBridgesAZP::kRecordRole).isValid());
}

TEST_F(WindowAddBridgesAZPTest, LoadRecentlyUsedFilesAndFallingBackToTheDialog)
{
    settings.gRecentStratMapPath = stratmap;
    settings.gRecentCampaignTxtPath = Path("gone.txt"); // no longer there: its dialog asks
    settings.gRecentBridgesAzpPath = folder.path(); // a folder: its dialog asks
    // Two answers for three files: the Stratmap.txt path is good and is read without a dialog, so
    // the first answer goes to the campaign.
    editor.answers = { campaign, QString() }; // the Bridges.azp dialog is cancelled
    WindowAddBridgesAZP& w = Window();
    ASSERT_TRUE(w.PushButtonLoadRecentInstall()->isEnabled());
    w.PushButtonLoadRecentInstall()->click();
    EXPECT_EQ(editor.titles.size(), 2);
    EXPECT_EQ(Row(1)[2], QStringLiteral("2"));
    EXPECT_EQ(settings.gRecentCampaignTxtPath, campaign);
    EXPECT_EQ(settings.gRecentBridgesAzpPath, folder.path()) << "a cancelled dialog keeps the path";
    EXPECT_FALSE(w.myBridgesAZPloaded);
    // The test never calls show(); the window came up in the course of the load.
    EXPECT_TRUE(w.isVisible());
}

TEST_F(WindowAddBridgesAZPTest, FilesThatGiveNothingSaySoAndChangeNothing)
{
    WindowAddBridgesAZP& w = Window();
    LoadAll();
    // Copies of a QImage share their data and its cache key, so the later comparison of keys tells
    // kept pictures from newly read ones that merely look the same.
    const std::vector<QImage> pictures = w.BridgePicts;
    const QStringList arnhem = Row(1);

    const QString noise = Path("noise.bin");
    // The length is given because the data holds zero bytes; without it the array would end at the
    // first of them.
    ASSERT_TRUE(WriteFixture(noise, QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16)));
    w.LoadStratmapTxt(noise);
    w.LoadCampaignTxt(noise);
    w.LoadBridgesAZPtoPict(noise, true, true, true);
    EXPECT_EQ(dialogs.messages,
        std::vector<QString>({ QStringLiteral(
                                   "Load Stratmap.txt: no map entries found in file noise.bin; the list stays as it was."),
            QStringLiteral("Load Campaign.txt: no map records found in file noise.bin; the list stays as it was."),
            QStringLiteral("More than 0 entries defined, maybe that it is no AZP file at all. Operation stopped.") }));
    EXPECT_EQ(Row(1), arnhem) << "the list and its markers stay";
    ASSERT_EQ(w.BridgePicts.size(), pictures.size());
    EXPECT_EQ(w.BridgePicts[0].cacheKey(), pictures[0].cacheKey()) << "the pictures stay";
    // A file that was read but held nothing useful still replaces the remembered path. A file that
    // could not be read does not, as the next test shows.
    EXPECT_EQ(settings.gRecentStratMapPath, noise) << "the path of a file read is remembered";
    EXPECT_EQ(settings.gRecentBridgesAzpPath, noise);

    // An empty Bridges.azp, and a complete one with fewer entries: none of the earlier pictures survives.
    dialogs.messages.clear();
    const QString empty = Path("empty.azp");
    ASSERT_TRUE(WriteFixture(empty, QByteArray()));
    w.LoadBridgesAZPtoPict(empty, true, true, true);
    EXPECT_EQ(dialogs.messages, std::vector<QString> { QStringLiteral("empty file: empty.azp") });
    const QString small = Path("small.azp");
    ASSERT_TRUE(WriteFixture(small, BridgesAzpBytes({ { "GIRDER00_000", TargaOf(BridgePicture(9, 9, Qt::red, false)) } })));
    w.LoadBridgesAZPtoPict(small, true, false, true);
    // The list shrinks from 49 pictures to 5 for this one-entry file. Entry 0 is the new picture,
    // 9 pixels wide, and entry 1 is null, not a leftover of the earlier load.
    EXPECT_EQ(w.BridgePicts.size(), 5u);
    EXPECT_EQ(w.BridgePicts[0].width(), 9);
    EXPECT_TRUE(w.BridgePicts[1].isNull());

    // A count followed by comments only: the list is emptied, as a count of maps asks, and the user told.
    dialogs.messages.clear();
    w.LoadStratmapTxt(QStringLiteral(Q7V_FIXTURES "/stratmap_fuzz_onlycomments.txt"));
    EXPECT_EQ(w.ListBox1()->topLevelItemCount(), 0);
    // The message lacks the words about the list staying as it was, because here the rows are
    // gone.
    EXPECT_EQ(dialogs.messages,
        std::vector<QString> { QStringLiteral("Load Stratmap.txt: no map entries found in file "
                                              "stratmap_fuzz_onlycomments.txt.") });
}

// A file that cannot be read, or one far larger than the game's, is named to the user; the list, the
// pictures and the remembered paths stay.
TEST_F(WindowAddBridgesAZPTest, FilesThatCannotBeReadAreNamedAndChangeNothing)
{
    WindowAddBridgesAZP& w = Window();
    LoadAll();
    const std::vector<QImage> pictures = w.BridgePicts;
    const QStringList arnhem = Row(1);

    const QString huge = Path("huge.txt");
    ASSERT_TRUE(WriteFixture(huge, "3\n"));
    // One byte over the limit, 16,777,217 bytes. Resizing extends the file without the test having
    // to build its contents in memory.
    ASSERT_TRUE(QFile::resize(huge, 16 * 1024 * 1024 + 1));
    const QString hugeAzp = Path("huge.azp");
    ASSERT_TRUE(WriteFixture(hugeAzp, QByteArray()));
    ASSERT_TRUE(QFile::resize(hugeAzp, 256 * 1024 * 1024 + 1));
    // chosen in the dialog, then gone before it is read
    editor.answers = { Path("gone.txt"), Path("gone.txt"), Path("gone.azp") };
    // An empty path makes a loader ask through the editor, and each of these three calls takes one
    // queued answer. The three calls after them pass a path and ask nothing.
    w.LoadStratmapTxt(QString());
    w.LoadCampaignTxt(QString());
    w.LoadBridgesAZPtoPict(QString(), true, true, true);
    w.LoadStratmapTxt(huge);
    w.LoadCampaignTxt(huge);
    w.LoadBridgesAZPtoPict(hugeAzp, true, true, true);
    std::vector<QString> expected = {
        QStringLiteral("Load Stratmap.txt: file not found or access denied: gone.txt"),
        QStringLiteral("Load Campaign.txt: file not found or access denied: gone.txt"),
        QStringLiteral("Load Bridges.azp: file not found or access denied: gone.azp"),
        QStringLiteral("Load Stratmap.txt: file too large (more than 16 MB): huge.txt"),
        QStringLiteral("Load Campaign.txt: file too large (more than 16 MB): huge.txt"),
        QStringLiteral("Load Bridges.azp: file too large (more than 256 MB): huge.azp"),
    };
    // It opens, but no byte of it can be read, whatever the rights.
    if (QFile::exists(QStringLiteral("/proc/self/mem"))) {
        // Only where the system has this path; elsewhere the step is left out and six messages are
        // expected. A loader that checked the opening but not the reading would fail here.
        w.LoadStratmapTxt(QStringLiteral("/proc/self/mem"));
        expected.push_back(QStringLiteral("Load Stratmap.txt: file not found or access denied: mem"));
    }
    EXPECT_EQ(dialogs.messages, expected);
    EXPECT_EQ(Row(1), arnhem);
    ASSERT_EQ(w.BridgePicts.size(), pictures.size());
    EXPECT_EQ(w.BridgePicts[0].cacheKey(), pictures[0].cacheKey());
    // Still the paths LoadAll() read, although seven failed loads may have followed.
    EXPECT_EQ(settings.gRecentStratMapPath, stratmap);
    EXPECT_EQ(settings.gRecentCampaignTxtPath, campaign);
    EXPECT_EQ(settings.gRecentBridgesAzpPath, bridges);
}

TEST_F(WindowAddBridgesAZPTest, ImportWritesTheSelectedMapIntoTheTargetMap)
{
    WindowAddBridgesAZP& w = Window();
    LoadAll();
    Select(1);

    // The button is enabled, since a row is selected and Bridges.azp is loaded; a missing target
    // shows only as a message after the click.
    w.PushButtonImport()->click(); // no target yet
    EXPECT_EQ(dialogs.messages,
        std::vector<QString> { QStringLiteral("Error: 'Import of Bridges.azp': connection to main editing window lost.") });
    EXPECT_EQ(editor.bridgeToolShown, 0);

    editor.map = &map;
    EXPECT_TRUE(w.SetTargetMapForImport(&editor));
    // Another map opened while the window stays open: the bridges go into it.
    MapClass later;
    // The same type as the fixture's map. The import is expected to fill the girder list too.
    later.MapType = 3;
    editor.map = &later;
    w.PushButtonImport()->click();
    EXPECT_EQ(later.BridgeCount, 2);
    EXPECT_EQ(later.GirderCount, 2);
    EXPECT_EQ(later.Bridge[2].Left, 420);
    // Entries go in pairs, blown then repaired, so the second bridge's blown entry is 2 * 1 = 2.
    // It shares the window's picture 4.
    EXPECT_EQ(later.Bridge[2].ImageBridge.cacheKey(), w.BridgePicts[4].cacheKey());
    EXPECT_EQ(later.Girder[3].ImageBridge.size(), QSize(140, 70));
    // The map that was set as the target first stays untouched: the editor is asked for its map
    // again at the import.
    EXPECT_EQ(map.BridgeCount, 0);
    EXPECT_EQ(w.myTargetMap, &later);
    EXPECT_EQ(editor.bridgeToolShown, 1);
    EXPECT_EQ(editor.importsShown, std::vector<int> { 2 }); // told after the writing, to redraw and refill

    // The editor holds no map any more: the map taken last may be gone, so nothing is written.
    editor.map = nullptr;
    dialogs.messages.clear();
    w.PushButtonImport()->click();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    // Still 1 from the successful import: a refused one neither shows the bridge tool nor reports
    // new bridges.
    EXPECT_EQ(editor.bridgeToolShown, 1);
    EXPECT_EQ(editor.importsShown.size(), 1u);
}
