/*
 * Tests the slots that each remember the path of a terrain elements file, of which at most one is
 * in use. The operations for choosing, searching and reloading read a file into the shared table
 * through PreferencesServices, then update the settings, the radio buttons and the windows.
 * SlotWorld wires those services to the real reader and logs the window and button calls in order,
 * so a test compares the whole sequence. The fixture writes real files to a temporary folder to
 * drive success and failure.
 */
#include <gtest/gtest.h>

#include "formats/elementsfile.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "windows/preferences/elementfileslots.h"
#include "windows/preferences/preferencesservices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <deque>

namespace {

// Each route has its own wording, so a test can tell which operation reported the failure.
const QString kChoiceFailed
    = QStringLiteral("Loading Terrain-Elements-File: no access permission to file or invalid file selected.");
const QString kSearchFailed
    = QStringLiteral("Loading searched Terrain-Elements-File: no access permission to file or invalid file selected.");
const QString kReloadFailed
    = QStringLiteral("Reloading Terrain-Elements-File: no access permission to file or invalid file selected.");

// The program around the slots: a real table read by the real reader, a scripted chooser, and a record of every
// window the operations bring up to date and every radio button they change.
struct SlotWorld {
    AppSettings settings;
    // Shared by the loads of a test. What it holds after a failed load shows whether the old
    // entries were kept.
    TerrainElementListClass table;
    TerrainElemFileStructureClass layouts = TerrainElemFileStructureClass::DefaultChain();
    // Answers are used up from the front. Once none are left the chooser returns an empty string,
    // as if the user had cancelled.
    std::deque<QString> chooserAnswers;
    std::vector<QString> requests;
    // Log of the window and button updates in the order made. Tests compare the full list, so an
    // extra, missing or reordered call fails them.
    QStringList calls;
    int selectedTerrain = -1;
    bool hasMap = false;
    PreferencesServices services;
    SlotRadioButtons buttons;

    SlotWorld()
    {
        // The first argument is also the folder the file chooser is later expected to start in.
        settings.SetDefaults(QStringLiteral("/q7v/"), QStringLiteral("v1.0"));
        services.loadTerrainElements = [this](const QString& path) {
            ElementsFileReadOptions options;
            // Passed by pointer, so the layouts are a member and outlive each read.
            options.layouts = &layouts;
            return LoadTerrainElements(table, path, options);
        };
        services.chooseOpenFile
            = [this](const QString& title, const QString& prompt, const QString& filter, const QString& folder) {
                  requests.push_back(title + u'|' + prompt + u'|' + filter + u'|' + folder);
                  if (chooserAnswers.empty())
                      return QString();
                  QString answer = chooserAnswers.front();
                  chooserAnswers.pop_front();
                  return answer;
              };
        services.showTerrainElementsType = [this] { calls << QStringLiteral("type"); };
        services.showTerrainWindow = [this] { calls << QStringLiteral("terrain window"); };
        services.reFillListBox = [this] { calls << QStringLiteral("refill"); };
        services.showSelectedTerrain = [this](int terrain) { calls << QStringLiteral("select %1").arg(terrain); };
        services.selectedTerrain = [this] { return selectedTerrain; };
        services.editorHasMap = [this] { return hasMap; };
        services.highlightUsedTerrainsInWindowTerrain = [this] { calls << QStringLiteral("mark map"); };
        services.showUITexts = [this](int slot) { calls << QStringLiteral("texts %1").arg(slot); };
        buttons.setCaption = [this](int slot) { calls << QStringLiteral("caption %1").arg(slot); };
        buttons.clear = [this](int slot) { calls << QStringLiteral("clear %1").arg(slot); };
        buttons.choose = [this](int slot) { calls << QStringLiteral("choose %1").arg(slot); };
    }

    // Returns a reference, so tests both set and check a slot's path through it. The slot is not
    // range checked.
    QString& Path(int slot) { return settings.gTerrainElemFileSlot[size_t(slot)].AbsolutePath; }
};

class ElementFileSlots : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The entries stand between the line with & and the line with #, so this file gives two,
        // Grass and Hedge, and the next one gives one. The third has no valid header, and the last
        // path is not written at all.
        good = Write(QStringLiteral("good.txt"), "Q7V\tVersion\r\n&\r\nGrass\t1\r\nHedge\t2\r\n#\r\n");
        other = Write(QStringLiteral("other.txt"), "Q7V\tVersion\r\n&\r\nMud\t7\r\n#\r\n");
        broken = Write(QStringLiteral("broken.txt"), "not an elements file\r\n");
        missing = folder.filePath(QStringLiteral("missing.txt"));
    }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        // Opened without the Text flag, so the line ends reach the disk exactly as given. The
        // QFile closes when it goes out of scope, which flushes the bytes before a test reads
        // them.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
    QString good, other, broken, missing;
    ScriptedDialogs dialogs;
    SlotWorld world;
};

} // namespace

TEST_F(ElementFileSlots, ChoosingASlotLoadsItsFileAndMarksTheOpenMap)
{
    world.Path(4) = good;
    // -1 means that no slot is in use, so choosing slot 4 is a real change and not the click on
    // the current slot that is ignored.
    world.settings.gTerrainElemActual = -1;
    world.selectedTerrain = 2;
    world.hasMap = true;
    RadioButtonVE2Action(world.settings, world.services, world.buttons, 4, false);
    EXPECT_EQ(world.settings.gTerrainElemActual, 4);
    EXPECT_EQ(world.table.ListRegularCount(), 2);
    EXPECT_TRUE(dialogs.messages.empty());
    // The button's caption comes first, then the windows. The list is refilled before terrain 2 is
    // selected again, and the map is marked last, because one is open.
    EXPECT_EQ(world.calls, QStringList({ "caption 4", "type", "terrain window", "refill", "select 2", "mark map" }));

    // The slot in use chosen again with a plain click does nothing at all.
    world.calls.clear();
    RadioButtonVE2Action(world.settings, world.services, world.buttons, 4, false);
    EXPECT_TRUE(world.calls.isEmpty());
    // Indexes outside the slots do nothing either.
    RadioButtonVE2Action(world.settings, world.services, world.buttons, 11, false);
    RadioButtonVE2Action(world.settings, world.services, world.buttons, -1, true);
    EXPECT_TRUE(world.calls.isEmpty());
    EXPECT_EQ(world.settings.gTerrainElemActual, 4);
}

TEST_F(ElementFileSlots, ChoiceFailuresEmptyTheSlotAndLeaveNoSlotInUse)
{
    struct Case {
        const char* what;
        QString path;
        QStringList messages;
        int entriesAfter; // the table held the good file's two entries before
    };
    const QString noHeader = QStringLiteral(
        "LoadTerrainElements: no valid file header of a Q7V-compatible terrain elements file detected. No file "
        "loaded. Hint: Q7V uses terrain file formats of it's own (ASCII), do not use the game's file 'elements.txt' "
        "(except for VE2 and VH3).");
    // An empty path fails silently, a deleted file gives the choice message alone, and a file
    // without a header gives the reader's own message first and then the choice message.
    for (const Case& c :
        { Case { "empty path", QString(), {}, 2 }, Case { "deleted file", missing, { kChoiceFailed }, 2 },
            Case { "no elements file", broken, { noHeader, kChoiceFailed }, 2 } }) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        world.calls.clear();
        // Loads the good file anew for each case, so the two entries counted afterwards are known
        // to come from before the failed choice.
        ASSERT_TRUE(LoadTerrainElements(world.table, good, ElementsFileReadOptions { &world.layouts, {}, false }).ok);
        // A slot other than 6 is in use, so the click below is not ignored, and the failure has to
        // reset this one to -1 as well.
        world.settings.gTerrainElemActual = 1;
        world.Path(6) = c.path;
        RadioButtonVE2Action(world.settings, world.services, world.buttons, 6, false);
        EXPECT_EQ(world.settings.gTerrainElemActual, -1);
        EXPECT_TRUE(world.Path(6).isEmpty());
        EXPECT_EQ(QStringList(dialogs.messages.begin(), dialogs.messages.end()), c.messages);
        EXPECT_EQ(world.table.ListRegularCount(), c.entriesAfter);
        // The table did not change, so the list is neither refilled nor given a selection; the
        // failed slot's button is cleared instead.
        EXPECT_EQ(world.calls, QStringList({ "caption 6", "clear 6", "type", "terrain window" }));
    }
}

TEST_F(ElementFileSlots, ContextualClickForgetsTheSlotsFileButKeepsTheTable)
{
    ASSERT_TRUE(LoadTerrainElements(world.table, good, ElementsFileReadOptions { &world.layouts, {}, false }).ok);
    world.Path(1) = good;
    world.Path(5) = other;
    world.settings.gTerrainElemActual = 1;
    // The last argument marks a contextual click, which empties the slot instead of loading it.
    // Slot 1 was in use and keeps its path, yet afterwards no slot is in use.
    RadioButtonVE2Action(world.settings, world.services, world.buttons, 5, true);
    EXPECT_TRUE(world.Path(5).isEmpty());
    EXPECT_EQ(world.Path(1), good);
    EXPECT_EQ(world.settings.gTerrainElemActual, -1);
    EXPECT_EQ(world.table.ListRegularCount(), 2);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(world.calls, QStringList({ "caption 5", "clear 5", "type", "terrain window" }));

    // On the slot in use too.
    world.calls.clear();
    world.settings.gTerrainElemActual = 1;
    RadioButtonVE2Action(world.settings, world.services, world.buttons, 1, true);
    EXPECT_TRUE(world.Path(1).isEmpty());
    EXPECT_EQ(world.settings.gTerrainElemActual, -1);
    EXPECT_EQ(world.table.ListRegularCount(), 2);
}

TEST_F(ElementFileSlots, SearchLoadsThePickedFileIntoTheSlotWithoutMarkingTheMap)
{
    world.settings.gTerrainElemActual = 0;
    world.Path(0) = good;
    // A map is open, so the missing "mark map" at the end shows that a search leaves the map
    // unmarked, unlike a plain choice.
    world.hasMap = true;
    world.selectedTerrain = 7;
    world.chooserAnswers = { other };
    PushButtonVE2Action(world.settings, world.services, world.buttons, 9);
    ASSERT_EQ(world.requests.size(), 1u);
    // Title, prompt, filter and starting folder joined by bars, the way the fake chooser records
    // them.
    EXPECT_EQ(world.requests[0],
        QStringLiteral("Search for a Terrain-Elements file|select a plain ASCII terrain elements file.|"
                       "special/TXT;any file|/q7v/"));
    EXPECT_EQ(world.settings.gTerrainElemActual, 9);
    EXPECT_EQ(world.Path(9), other);
    EXPECT_EQ(world.Path(0), good);
    // The first entry is now from the picked file, so the table was replaced and not added to.
    EXPECT_EQ(world.table.At(0).Name, QByteArrayLiteral("Mud"));
    // The click was on the search button, so the operation has to choose the slot's radio button
    // itself.
    EXPECT_EQ(world.calls, QStringList({ "caption 9", "choose 9", "type", "terrain window", "refill", "select 7" }));
}

TEST_F(ElementFileSlots, SearchThatPicksNothingUsableChangesNothing)
{
    world.settings.gTerrainElemActual = 2;
    world.Path(8) = good;
    // A cancelled chooser, a file that does not exist and a folder: each is dropped before
    // loading, so there is no message and no window update.
    for (const QString& answer : { QString(), missing, folder.path() }) {
        world.chooserAnswers = { answer };
        PushButtonVE2Action(world.settings, world.services, world.buttons, 8);
    }
    EXPECT_EQ(world.requests.size(), 3u);
    EXPECT_EQ(world.settings.gTerrainElemActual, 2);
    EXPECT_EQ(world.Path(8), good);
    EXPECT_TRUE(world.calls.isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ElementFileSlots, FailedSearchKeepsTheSlotsGoodPathAndTheSlotInUse)
{
    ASSERT_TRUE(LoadTerrainElements(world.table, good, ElementsFileReadOptions { &world.layouts, {}, false }).ok);
    world.settings.gTerrainElemActual = 3;
    world.Path(3) = good;
    // Unlike the answers in the test before, this file exists, so it gets as far as the reader and
    // fails there.
    world.chooserAnswers = { broken };
    PushButtonVE2Action(world.settings, world.services, world.buttons, 3);
    EXPECT_EQ(world.settings.gTerrainElemActual, 3);
    // A failed search keeps the slot's old path, where a failed choice of a slot would have
    // emptied it.
    EXPECT_EQ(world.Path(3), good);
    EXPECT_EQ(world.table.ListRegularCount(), 2);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("LoadTerrainElements: no valid file header")));
    EXPECT_EQ(dialogs.messages[1], kSearchFailed);
    // Neither caption, clear nor choose is logged, since the slot stays as it was; just the two
    // window updates run.
    EXPECT_EQ(world.calls, QStringList({ "type", "terrain window" }));
}

TEST_F(ElementFileSlots, ReloadReadsTheSlotInUseAgainOrEmptiesItWhenItFails)
{
    // No slot in use: nothing happens.
    world.settings.gTerrainElemActual = -1;
    PushButtonReloadAction(world.settings, world.services, world.buttons);
    EXPECT_TRUE(world.calls.isEmpty());

    world.settings.gTerrainElemActual = 2;
    world.Path(2) = good;
    world.hasMap = true;
    PushButtonReloadAction(world.settings, world.services, world.buttons);
    EXPECT_EQ(world.settings.gTerrainElemActual, 2);
    EXPECT_EQ(world.table.ListRegularCount(), 2);
    // The slot and its file stay the same, so no button is touched and the list is not refilled,
    // but the open map is marked again.
    EXPECT_EQ(world.calls, QStringList({ "type", "terrain window", "mark map" }));

    struct Case {
        QString path;
        QStringList messages;
    };
    // A file that is gone gives the reload message, while an empty path fails without one; both
    // empty the slot.
    for (const Case& c : { Case { missing, { kReloadFailed } }, Case { QString(), {} } }) {
        world.calls.clear();
        dialogs.messages.clear();
        world.settings.gTerrainElemActual = 2;
        world.Path(2) = c.path;
        PushButtonReloadAction(world.settings, world.services, world.buttons);
        EXPECT_EQ(world.settings.gTerrainElemActual, -1);
        EXPECT_TRUE(world.Path(2).isEmpty());
        EXPECT_EQ(QStringList(dialogs.messages.begin(), dialogs.messages.end()), c.messages);
        // A failed reload clears the button of the slot, and since hasMap is still true the map is
        // marked here too.
        EXPECT_EQ(world.calls, QStringList({ "clear 2", "type", "terrain window", "mark map" }));
    }
}

TEST_F(ElementFileSlots, ContextualClickOnALabelOpensTheInterfaceTexts)
{
    // The return value says whether the click was handled: a plain click is left alone, a
    // contextual one is taken.
    EXPECT_FALSE(StaticTextVE2MouseDown(world.services, 7, false));
    EXPECT_TRUE(world.calls.isEmpty());
    EXPECT_TRUE(StaticTextVE2MouseDown(world.services, 7, true));
    EXPECT_EQ(world.calls, QStringList({ "texts 7" }));
    // Without the window's service the click is handled all the same and nothing opens.
    PreferencesServices none;
    EXPECT_TRUE(StaticTextVE2MouseDown(none, 7, true));
}

TEST_F(ElementFileSlots, MissingServicesDoNothing)
{
    // The std::function members here are empty, and calling one would throw
    // std::bad_function_call, so the operations have to test each before use.
    PreferencesServices none;
    SlotRadioButtons noButtons;
    world.Path(1) = good;
    world.settings.gTerrainElemActual = -1;
    // Without a reader nothing can be loaded: the choice fails as with an unreadable file.
    RadioButtonVE2Action(world.settings, none, noButtons, 1, false);
    EXPECT_EQ(world.settings.gTerrainElemActual, -1);
    // Without a chooser the search has no file to load. The reload after it finds no slot in use,
    // because the failed choice left it at -1.
    PushButtonVE2Action(world.settings, none, noButtons, 1);
    PushButtonReloadAction(world.settings, none, noButtons);
    EXPECT_EQ(world.settings.gTerrainElemActual, -1);
}
