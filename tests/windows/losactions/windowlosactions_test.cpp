#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/losdataclass.h"
#include "windows/losactions/windowlosactions.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <memory>

namespace {

// The editor as the window sees it: a map or none, a table or none, and what the window asked of it.
class FakeEditor : public LosActionsEditor {
public:
    bool map = false;
    std::unique_ptr<LosDataClass> table;
    int marks = 0;
    int captions = 0;
    std::vector<std::pair<int, std::array<int, 4>>> generated;

    bool HasMap() const override { return map; }
    LosDataClass* LosTable() const override { return table.get(); }
    void MarkLosChanged() override { ++marks; }
    void GenerateLos(int way, const std::array<int, 4>& limits) override { generated.emplace_back(way, limits); }
    void SetPlainEditCaptions() override { ++captions; }

    void GiveTable()
    {
        table = std::make_unique<LosDataClass>();
        ASSERT_EQ(table->Build(6, 6), LosDataClass::BuildResult::Built);
    }
};

class WindowLosActionsTest : public ::testing::Test {
protected:
    WindowLosActionsTest() { settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0")); }

    WindowLosActions& Window()
    {
        if (!window)
            window = std::make_unique<WindowLosActions>(settings, editor);
        return *window;
    }

    AppSettings settings;
    FakeEditor editor;
    std::unique_ptr<WindowLosActions> window;
};

bool Shown(const QWidget* widget)
{
    return !widget->isHidden();
}

QColor TextColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace

TEST_F(WindowLosActionsTest, BuiltHiddenOnTheFirstTab)
{
    WindowLosActions& w = Window();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("LOS actions"));
    EXPECT_EQ(w.minimumSize(), QSize(570, 284));
    EXPECT_EQ(w.TabPanelActions()->currentIndex(), 0);
    EXPECT_EQ(w.TabPanelActions()->count(), 3);
    EXPECT_EQ(w.TabPanelActions()->tabText(0), QStringLiteral("initialize complete LOS"));
    EXPECT_EQ(w.TabPanelActions()->tabText(1), QStringLiteral("set entire layer"));
    EXPECT_EQ(w.TabPanelActions()->tabText(2), QStringLiteral("layer copy"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(w.RadioButtonSource(i)->isChecked());
        EXPECT_FALSE(w.RadioButtonDestination(i)->isChecked());
        EXPECT_EQ(w.PushButtonInitON(i)->property("index").toInt(), i);
        EXPECT_EQ(w.PushButtonInitON(i)->objectName(), QStringLiteral("PushButtonInitON"));
    }
    EXPECT_EQ(w.findChildren<QPushButton*>(QStringLiteral("PushButtonInitWithLimit")).size(), 4);
    EXPECT_EQ(w.PushButtonInitWithLimit(1)->text(), QStringLiteral("Generate LOS emulating the original way"));
    EXPECT_EQ(w.PopupMenuDistance(2)->toolTip(), QStringLiteral("limit LOS distance for \"Vehicle viewing Soldier\""));
    EXPECT_TRUE(editor.generated.empty()) << "building the window presses nothing";
    EXPECT_EQ(editor.marks, 0);
}

// The three states of the buttons and texts: no map, a map without a table, a map with a table.
TEST_F(WindowLosActionsTest, ButtonStatesFollowMapAndTable)
{
    WindowLosActions& w = Window();
    const QColor red(255, 0, 0);

    // no map
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(w.PushButtonInitWithLimit(i)->isEnabled());
        EXPECT_FALSE(w.PushButtonInitON(i)->isEnabled());
        EXPECT_FALSE(w.PushButtonInitOFF(i)->isEnabled());
    }
    EXPECT_TRUE(Shown(w.StaticTextInitError()));
    EXPECT_EQ(w.StaticTextInitError()->text(), QStringLiteral("no map data initialized or loaded yet!"));
    EXPECT_EQ(TextColour(w.StaticTextInitError()), red);
    EXPECT_FALSE(Shown(w.PushButtonCopyDoIt()));
    EXPECT_TRUE(Shown(w.StaticTextLayerError()));
    EXPECT_TRUE(Shown(w.StaticTextCopyError()));
    EXPECT_EQ(w.StaticTextCopyError()->text(), QStringLiteral("no LOS data initialized yet!"));

    // a map, no table
    editor.map = true;
    w.ButtonEnablingRoutine();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(w.PushButtonInitWithLimit(i)->isEnabled());
        EXPECT_FALSE(w.PushButtonInitON(i)->isEnabled());
    }
    EXPECT_EQ(w.StaticTextInitError()->text(), QStringLiteral("no LOS data initialized yet!"));
    EXPECT_EQ(TextColour(w.StaticTextInitError()), QColor(0, 0, 0));
    EXPECT_FALSE(Shown(w.PushButtonCopyDoIt()));
    EXPECT_TRUE(Shown(w.StaticTextLayerError()));

    // a map and a table
    editor.GiveTable();
    w.ButtonEnablingRoutine();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(w.PushButtonInitON(i)->isEnabled());
        EXPECT_TRUE(w.PushButtonInitOFF(i)->isEnabled());
    }
    EXPECT_EQ(w.StaticTextInitError()->text(), QStringLiteral("LOS data is present!"));
    EXPECT_EQ(TextColour(w.StaticTextInitError()), red);
    EXPECT_TRUE(Shown(w.PushButtonCopyDoIt()));
    EXPECT_FALSE(w.PushButtonCopyDoIt()->isEnabled()) << "no source and destination chosen yet";
    EXPECT_FALSE(Shown(w.StaticTextLayerError()));
    EXPECT_FALSE(Shown(w.StaticTextCopyError()));

    // a table without a map: the layer buttons work on it, generating does not
    editor.map = false;
    w.TabPanelActions()->setCurrentIndex(1); // a tab change runs the states too
    EXPECT_TRUE(w.PushButtonInitON(0)->isEnabled());
    EXPECT_FALSE(w.PushButtonInitWithLimit(0)->isEnabled());
}

// 253 rows in each popup, the selection taken from gLOSDistance and written back to it.
TEST_F(WindowLosActionsTest, DistancePopups)
{
    const QStringList rows = WindowLosActions::DistanceRows();
    ASSERT_EQ(rows.size(), 253);
    EXPECT_EQ(rows[0], QStringLiteral("total LOS = no LOS limitation"));
    EXPECT_EQ(rows[3], QStringLiteral("nearest neighbours only"));
    EXPECT_EQ(rows[4], QStringLiteral("2"));
    EXPECT_EQ(rows[11], QStringLiteral("9"));
    EXPECT_EQ(rows[12], QStringLiteral("10 = 216 meters"));
    EXPECT_EQ(rows[102], QStringLiteral("100 = 2376 meters"));
    EXPECT_EQ(rows[252], QStringLiteral("250 = 5976 meters"));

    settings.gLOSDistance = { -1, 0, 251, 300 };
    WindowLosActions& w = Window();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.PopupMenuDistance(i)->count(), 253);
    EXPECT_EQ(w.PopupMenuDistance(0)->currentIndex(), 0);
    EXPECT_EQ(w.PopupMenuDistance(1)->currentIndex(), 1);
    EXPECT_EQ(w.PopupMenuDistance(2)->currentIndex(), 252);
    EXPECT_EQ(w.PopupMenuDistance(3)->currentIndex(), -1) << "a value no row stands for selects none";
    EXPECT_EQ(settings.gLOSDistance[3], 300) << "and the setting keeps it";

    w.PopupMenuDistance(0)->setCurrentIndex(3); // nearest neighbours only
    w.PopupMenuDistance(1)->setCurrentIndex(1); // no LOS at all
    EXPECT_EQ(settings.gLOSDistance, (std::array<int, 4> { 2, 0, 251, 300 }));

    // the buttons read the popups; a popup without a selection stands for no limit
    editor.map = true;
    w.ButtonEnablingRoutine();
    w.PushButtonInitWithLimit(3)->click();
    ASSERT_EQ(editor.generated.size(), 1u);
    EXPECT_EQ(editor.generated[0].first, 3);
    EXPECT_EQ(editor.generated[0].second, (std::array<int, 4> { 2, 0, 251, -1 }));

    // without a map nothing is generated
    editor.map = false;
    w.PushButtonInitWithLimit_Action(0);
    EXPECT_EQ(editor.generated.size(), 1u);

    // the next window selects the stored rows again
    window.reset();
    EXPECT_EQ(Window().PopupMenuDistance(0)->currentIndex(), 3);
    EXPECT_EQ(Window().PopupMenuDistance(2)->currentText(), QStringLiteral("250 = 5976 meters"));
}

// A source excludes the same destination; a destination only deselects the same source.
TEST_F(WindowLosActionsTest, RadioButtonRules)
{
    editor.map = true;
    editor.GiveTable();
    WindowLosActions& w = Window();

    w.RadioButtonSource(1)->click();
    EXPECT_TRUE(w.RadioButtonSource(1)->isChecked());
    EXPECT_FALSE(w.RadioButtonDestination(1)->isEnabled());
    for (int j : { 0, 2, 3 })
        EXPECT_TRUE(w.RadioButtonDestination(j)->isEnabled()) << j;
    EXPECT_FALSE(w.PushButtonCopyDoIt()->isEnabled());

    w.RadioButtonSource(1)->click(); // clicking the chosen one keeps it chosen
    EXPECT_TRUE(w.RadioButtonSource(1)->isChecked());

    w.RadioButtonDestination(2)->click();
    EXPECT_TRUE(w.RadioButtonDestination(2)->isChecked());
    EXPECT_TRUE(w.PushButtonCopyDoIt()->isEnabled());

    w.RadioButtonSource(0)->click(); // the other source: destination 1 is free again
    EXPECT_FALSE(w.RadioButtonSource(1)->isChecked());
    EXPECT_TRUE(w.RadioButtonDestination(1)->isEnabled());
    EXPECT_FALSE(w.RadioButtonDestination(0)->isEnabled());
    EXPECT_TRUE(w.RadioButtonDestination(2)->isChecked());

    // destination 3, then source 3: no destination is left, and nothing can be copied
    w.RadioButtonDestination(3)->click();
    EXPECT_FALSE(w.RadioButtonDestination(2)->isChecked());
    w.RadioButtonSource(3)->click();
    for (int j = 0; j < 4; ++j)
        EXPECT_FALSE(w.RadioButtonDestination(j)->isChecked()) << j;
    EXPECT_FALSE(w.RadioButtonDestination(3)->isEnabled());
    EXPECT_FALSE(w.PushButtonCopyDoIt()->isEnabled());

    // choosing a destination deselects the same source but leaves it enabled
    w.RadioButtonDestination(3)->setEnabled(true);
    w.RadioButtonDestination(3)->click();
    EXPECT_FALSE(w.RadioButtonSource(3)->isChecked());
    EXPECT_TRUE(w.RadioButtonSource(3)->isEnabled());
}

// ON and OFF set one layer of every pair; the copy copies the chosen source onto the destination.
TEST_F(WindowLosActionsTest, SwitchAndCopyLayers)
{
    editor.map = true;
    editor.GiveTable();
    WindowLosActions& w = Window();
    LosDataClass& table = *editor.table;

    w.PushButtonInitON(0)->click();
    w.PushButtonInitON(2)->click();
    for (int v = 0; v < 4; ++v)
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(table.Vision(v, t), (LOSVisionClass { true, false, true, false }));
    EXPECT_EQ(editor.marks, 2);
    w.PushButtonInitON(0)->click(); // already on: still marked changed
    EXPECT_EQ(editor.marks, 3);
    w.PushButtonInitOFF(2)->click();
    EXPECT_EQ(table.Vision(3, 3), (LOSVisionClass { true, false, false, false }));

    table.SetFlag(1, 2, 0, false);
    w.RadioButtonSource(0)->click();
    w.RadioButtonDestination(3)->click();
    w.PushButtonCopyDoIt()->click();
    for (int v = 0; v < 4; ++v)
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(table.Flag(v, t, 3), table.Flag(v, t, 0)) << v << " " << t;
    EXPECT_FALSE(table.Flag(1, 2, 3));
    EXPECT_EQ(editor.marks, 5);
    EXPECT_TRUE(w.RadioButtonSource(0)->isChecked()) << "the choice stays after a copy";

    // no map: the layer changes, nothing is marked
    editor.map = false;
    w.PushButtonInitOFF_Action(0);
    EXPECT_FALSE(table.Flag(0, 0, 0));
    EXPECT_EQ(editor.marks, 5);

    // no table: nothing happens
    editor.table.reset();
    w.PushButtonInitON_Action(1);
    w.PushButtonCopyDoIt_Action();
    EXPECT_EQ(editor.marks, 5);
}

// The tab panel keeps its margins on all sides, the headings and error lines their left margin on the
// right; nothing else moves.
TEST_F(WindowLosActionsTest, ResizeRule)
{
    WindowLosActions& w = Window();
    w.show();
    QApplication::processEvents();
    const QPoint generatePlace = w.PushButtonInitWithLimit(2)->mapTo(&w, QPoint(0, 0));
    EXPECT_EQ(w.TabPanelActions()->size(), QSize(550, 256));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("StaticTextInitHeading"))->width(), 520);
    EXPECT_EQ(w.StaticTextInitError()->width(), 520);
    EXPECT_EQ(w.StaticTextLayerError()->width(), 530);
    EXPECT_EQ(w.StaticTextCopyError()->width(), 472);

    w.resize(700, 400);
    QApplication::processEvents();
    EXPECT_EQ(w.TabPanelActions()->size(), QSize(680, 372));
    EXPECT_EQ(w.StaticTextCopyError()->width(), 602);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("StaticTextCopyHeading"))->width(), 650);
    EXPECT_EQ(w.PushButtonInitWithLimit(2)->mapTo(&w, QPoint(0, 0)), generatePlace);
    EXPECT_EQ(w.PushButtonInitWithLimit(2)->size(), QSize(240, 20));
    EXPECT_EQ(w.PushButtonInitWithLimit(2)->mapTo(&w, QPoint(0, 0)), QPoint(20, 162));

    w.resize(100, 100);
    EXPECT_EQ(w.size(), QSize(570, 284));
}

// Entry 10 takes the window's place and size when it closes, not while it moves; a new window opens
// there, fresh.
TEST_F(WindowLosActionsTest, GeometryIsStoredOnCloseOnly)
{
    settings.gWeAreLoadingOnStart = false;
    WindowCoordinatesClass& entry = settings.gCoordsWindows[kWindowLosActions];
    entry.Left = 130;
    entry.Top = 130;
    entry.Width = 570;
    entry.Height = 284;
    WindowLosActions& w = Window();
    w.ShowMeNow();
    QApplication::processEvents();
    EXPECT_EQ(w.geometry(), QRect(130, 130, 570, 284));

    w.setGeometry(200, 160, 600, 300);
    w.RadioButtonSource(2)->click();
    QApplication::processEvents();
    EXPECT_EQ(entry.Left, 130) << "moving stores nothing";
    EXPECT_EQ(entry.Width, 570);

    w.close();
    EXPECT_EQ(QRect(entry.Left, entry.Top, entry.Width, entry.Height), QRect(200, 160, 600, 300));

    window.reset();
    WindowLosActions& again = Window();
    again.ShowMeNow();
    EXPECT_EQ(again.geometry(), QRect(200, 160, 600, 300));
    EXPECT_FALSE(again.RadioButtonSource(2)->isChecked());
    EXPECT_EQ(again.TabPanelActions()->currentIndex(), 0);

    // while the program starts nothing is stored
    settings.gWeAreLoadingOnStart = true;
    again.setGeometry(10, 20, 580, 290);
    again.close();
    EXPECT_EQ(entry.Left, 200);
}

TEST_F(WindowLosActionsTest, ActivationGivesTheEditMenuItsPlainCaptionsAndRunsTheStates)
{
    WindowLosActions& w = Window();
    editor.map = true;
    editor.GiveTable();
    w.ShowMeNow();
    QApplication::processEvents();
    if (!w.isActiveWindow())
        GTEST_SKIP() << "the platform does not activate windows";
    EXPECT_GE(editor.captions, 1);
    EXPECT_TRUE(w.PushButtonInitON(0)->isEnabled());
}

// Ctrl+W closes the window.
TEST_F(WindowLosActionsTest, FileCloseClosesTheWindow)
{
    WindowLosActions& w = Window();
    w.ShowMeNow();
    EXPECT_FALSE(w._MenuFileClose_Action());
    EXPECT_FALSE(w.isVisible());
}
