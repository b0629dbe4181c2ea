// Change marking: the flags of the map's file set, the window's modified mark, the "Goto roof" submenu and
// the roof-check note of the title.
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"

#include <QAction>

#include <memory>

namespace {

// Marks as the program's comments do: true marks the editor too, false leaves its mark.
struct Comments : MapMetaCommentsMark {
    bool changed = false;
    int rows = 0;
    QWidget* editor = nullptr;
    bool IsChanged() const override { return changed; }
    void MarkChanged(bool value) override
    {
        changed = value;
        if (value && editor)
            editor->setWindowModified(true);
    }
    int MetaTagCount() const override { return rows; }
};

class MarkChangedTest : public ::testing::Test {
protected:
    MarkChangedTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        comments.editor = editor.get();
    }

    // A 6 x 6-tile map of `type` with a background and nothing else, unchanged.
    MapClass& OpenMap(int type = kMapTypeVH3)
    {
        auto map = std::make_unique<MapClass>();
        EXPECT_TRUE(map->MapInit(type, 6, 6, MapInitSettingsFrom(settings)));
        map->SetMetaCommentsMark(&comments);
        editor->state.thisWindowMap = std::move(map);
        editor->state.thisWindowLayer[0] = QImage(240, 240, QImage::Format_RGB32);
        editor->setWindowModified(false);
        return *editor->state.thisWindowMap;
    }

    QStringList GotoRoofEntries() const
    {
        QStringList shown;
        for (QAction* item : menus.Array(QStringLiteral("RoofGotoRoof0")))
            if (item->isVisible())
                shown << item->text();
        return shown;
    }

    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    ScriptedDialogs dialogs;
    Comments comments;
    std::unique_ptr<WindowEditor> editor;
};

TEST_F(MarkChangedTest, WithoutAMapNothingChangesNotEvenTheTitle)
{
    const QString title = QStringLiteral("Map 1") + WindowEditor::RoofsCheckedNote();
    editor->SetTitle(title);
    for (int code : { 0, 1, 2, 3, 7, 10, -1 })
        editor->MarkChanged(code);
    EXPECT_FALSE(editor->isWindowModified());
    EXPECT_EQ(editor->Title(), title);
}

TEST_F(MarkChangedTest, EachCodeSetsItsPartOnceAndTheModifiedMarkWithIt)
{
    struct Case {
        int code;
        int mapType;
        bool MapClass::*flag; // nullptr: no flag of the map
        bool marksWindow;
    };
    const Case cases[] = {
        { 1, kMapTypeVH3, &MapClass::ChangedBGM, true },
        { 2, kMapTypeVE2, &MapClass::ChangedBridg, true },
        { 2, kMapTypeVH3, nullptr, false },
        { 2, kMapTypeGnab, nullptr, false },
        { 3, kMapTypeVH3, &MapClass::ChangedData, true },
        { 4, kMapTypeVH3, &MapClass::ChangedLos, true },
        { 5, kMapTypeVH3, &MapClass::ChangedMMM, true },
        { 6, kMapTypeVH3, &MapClass::ChangedOVM, true },
        { 7, kMapTypeVH3, &MapClass::ChangedRoof, true },
        { 8, kMapTypeVH3, &MapClass::ChangedShadow, true },
        { 9, kMapTypeVH3, &MapClass::ChangedTrunk, true },
        { 10, kMapTypeVH3, nullptr, true },
    };
    for (const Case& c : cases) {
        comments.changed = false;
        MapClass& map = OpenMap(c.mapType);
        editor->MarkChanged(c.code);
        EXPECT_EQ(editor->isWindowModified(), c.marksWindow) << c.code;
        if (c.flag) {
            EXPECT_TRUE(map.*c.flag) << c.code;
            map.*c.flag = false;
        }
        EXPECT_FALSE(map.AnyChangeFlagSet()) << c.code << ": another flag was set";
        EXPECT_EQ(comments.changed, c.code == 10);
        if (c.flag)
            map.*c.flag = true;

        // A part already marked is not marked again: the window's mark is left as it is.
        editor->setWindowModified(false);
        editor->MarkChanged(c.code);
        EXPECT_FALSE(editor->isWindowModified()) << c.code;
    }
}

TEST_F(MarkChangedTest, ACodeForEveryPartSetsEachFlagByWhetherItsPartIsPresent)
{
    for (int code : { 0, 11, -1 }) {
        MapClass& map = OpenMap();
        map.ChangedLos = true; // its table has gone since
        editor->MarkChanged(code);
        EXPECT_TRUE(map.ChangedBGM && map.ChangedData) << code;
        EXPECT_FALSE(map.ChangedLos || map.ChangedMMM || map.ChangedOVM || map.ChangedRoof || map.ChangedShadow
            || map.ChangedTrunk || map.ChangedBridg)
            << code;
        EXPECT_TRUE(editor->isWindowModified()) << code;
    }

    // The comments: marked exactly while there are any, empty rows counting; unmarked, the editor stays marked.
    for (int rows : { 2, 0 }) {
        OpenMap();
        comments.rows = rows;
        comments.changed = rows == 0;
        editor->MarkChanged(0);
        EXPECT_EQ(comments.changed, rows > 0) << rows;
        EXPECT_TRUE(editor->isWindowModified()) << rows;
    }
    comments.rows = 0;

    // Bridges: VE2 maps only, and only with a defined image record.
    MapClass& ve2 = OpenMap(kMapTypeVE2);
    editor->MarkChanged(0);
    EXPECT_FALSE(ve2.ChangedBridg);
    ve2.Bridge[1].Top = ve2.Bridge[1].Left = 0;
    editor->MarkChanged(0);
    EXPECT_TRUE(ve2.ChangedBridg);

    // Everything present.
    MapClass& full = OpenMap();
    for (QImage* picture : { &editor->state.thisWindowLayer[2], &editor->state.thisWindowLayer[3],
             &editor->state.thisWindowMiniMapPicture, &editor->state.thisWindowOverviewPicture })
        *picture = QImage(4, 4, QImage::Format_RGB32);
    editor->state.thisWindowLOS = std::make_unique<LosDataClass>();
    full.Roof.Append(RoofCoordinatesClass {});
    editor->MarkChanged(0);
    EXPECT_TRUE(full.ChangedShadow && full.ChangedTrunk && full.ChangedMMM && full.ChangedOVM && full.ChangedLos
        && full.ChangedRoof);
}

TEST_F(MarkChangedTest, TheRoofCodeRebuildsTheGotoRoofSubmenuEveryTime)
{
    MapClass& map = OpenMap();
    for (int i = 0; i < 3; ++i)
        map.Roof.Append(RoofCoordinatesClass {});
    map.RoofCount = 3;
    editor->MarkChanged(7);
    EXPECT_EQ(GotoRoofEntries(), (QStringList { "Roof  #0", "Roof  #1", "Roof  #2" }));

    // Already marked, the submenu still follows the list.
    map.Roof.TakeAt(2);
    map.RoofCount = 2;
    editor->MarkChanged(7);
    EXPECT_EQ(GotoRoofEntries(), (QStringList { "Roof  #0", "Roof  #1" }));
    map.Roof.Clear();
    map.RoofCount = 0;
    editor->MarkChanged(7);
    EXPECT_EQ(GotoRoofEntries(), QStringList { "no roofs defined" });

    // No more entries than the settings allow.
    settings.gMaxMenuItemCount = 2;
    for (int i = 0; i < 4; ++i)
        map.Roof.Append(RoofCoordinatesClass {});
    map.RoofCount = 4;
    editor->MarkChanged(7);
    EXPECT_EQ(GotoRoofEntries(), (QStringList { "Roof  #0", "Roof  #1" }));
}

TEST_F(MarkChangedTest, TheRoofCheckNoteIsCutOutOfTheTitleByAnyCode)
{
    const QString note = WindowEditor::RoofsCheckedNote();
    struct Case {
        QString title;
        QString expected;
    };
    for (const Case& c : { Case { QStringLiteral("Map 1") + note, QStringLiteral("Map 1") },
             Case { QStringLiteral("Vörðufell ") + note, QStringLiteral("Vörðufell ") },
             Case { QStringLiteral("A") + note + QStringLiteral("B"), QStringLiteral("AB") },
             Case { QStringLiteral("Plain title"), QStringLiteral("Plain title") } }) {
        for (int code : { 3, 2, 10, 0 }) {
            OpenMap();
            editor->SetTitle(c.title);
            editor->MarkChanged(code);
            EXPECT_EQ(editor->Title(), c.expected) << code;
        }
    }
    // The window shows the shortened title with the modified mark after it.
    OpenMap();
    editor->SetTitle(QStringLiteral("Map 1") + note);
    editor->MarkChanged(3);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Map 1[*]"));
    EXPECT_TRUE(editor->isWindowModified());
}

} // namespace

// The Goto roof entries are one family found by name and index: made once each, in ascending order, then
// only hidden and shown again. The same QAction stands for roof j however often the list changes.
TEST_F(MarkChangedTest, GotoRoofEntriesAreHiddenAndShownNeverDeleted)
{
    MapClass& map = OpenMap();
    const QString name = QStringLiteral("RoofGotoRoof0");
    auto roofs = [&](int count) {
        map.Roof.Clear();
        for (int i = 0; i < count; ++i)
            map.Roof.Append(RoofCoordinatesClass {});
        map.RoofCount = count;
        editor->MarkChanged(7);
    };
    auto visible = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            if (!menus.Item(name, i) || !menus.Item(name, i)->isVisible())
                return false;
        return true;
    };
    auto hidden = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            if (!menus.Item(name, i) || menus.Item(name, i)->isVisible())
                return false;
        return true;
    };

    roofs(1);
    EXPECT_EQ(GotoRoofEntries(), QStringList { "Roof  #0" });
    roofs(40);
    ASSERT_EQ(menus.Array(name).size(), qsizetype(40));
    for (int j = 0; j < 40; ++j) {
        EXPECT_EQ(menus.IndexOf(menus.Array(name)[j]), j);
        EXPECT_EQ(menus.Item(name, j)->text(), QStringLiteral("Roof  #%1").arg(j));
    }
    QAction* entry39 = menus.Item(name, 39);

    roofs(35);
    EXPECT_EQ(menus.Array(name).size(), qsizetype(40));
    EXPECT_TRUE(visible(0, 34));
    EXPECT_TRUE(hidden(35, 39));
    roofs(45);
    EXPECT_EQ(menus.Array(name).size(), qsizetype(45));
    EXPECT_EQ(menus.Item(name, 39), entry39);
    EXPECT_TRUE(visible(0, 44));
    EXPECT_EQ(menus.Item(name, 44)->text(), "Roof  #44");

    // 300 roofs: the default limit of 255 entries
    roofs(300);
    EXPECT_EQ(menus.Array(name).size(), qsizetype(255));
    EXPECT_TRUE(visible(0, 254));
    EXPECT_EQ(GotoRoofEntries().back(), "Roof  #254");

    // a lowered limit leaves the entries below the roof count as they were; only those at or above it go
    settings.gMaxMenuItemCount = 10;
    roofs(300);
    EXPECT_TRUE(visible(0, 254));
    roofs(100);
    EXPECT_TRUE(visible(0, 99));
    EXPECT_TRUE(hidden(100, 254));
    EXPECT_EQ(menus.Array(name).size(), qsizetype(255));

    roofs(0);
    EXPECT_EQ(GotoRoofEntries(), QStringList { "no roofs defined" });
    EXPECT_EQ(menus.Array(name).size(), qsizetype(255));
}
