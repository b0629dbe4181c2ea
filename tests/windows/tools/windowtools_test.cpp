/*
 * Runs the tools palette against a fake host that logs each call as a string. A click or a menu
 * choice goes through a button to the palette, which updates the pressed tool and calls the host.
 * Take() hands over the log and empties it, so each step is judged by its own calls. The fixture
 * builds its palette on first use, so host and settings values meant for its opening must be set
 * before Tools() or Click() is first called.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "resources/pictures.h"
#include "windows/fakeeditorhost.h"
#include "windows/tools/windowtools.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

namespace {

// Sends a press and a release to the middle of the widget. Both are delivered before the function
// returns, so the result can be checked straight away.
void Press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        // Qt's convention for the buttons still held: the pressed one during the press, none at
        // its release.
        QMouseEvent event(type, at, widget->mapToGlobal(at), button,
            type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// The palette refers to the settings and the host, and its option key hook reads alt through the
// fixture. It is declared last so that it is destroyed while they still exist.
class WindowToolsTest : public ::testing::Test {
protected:
    WindowToolsTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        settings.gWeAreLoadingOnStart = false;
    }

    // Builds and shows the palette on the first call and returns the same one afterwards. The
    // option key test is replaced by the alt member, so no real key state is involved. The closing
    // Take() drops the calls made while opening, so that a test's first Take() holds just its own.
    WindowTools& Tools()
    {
        if (!tools) {
            tools = std::make_unique<WindowTools>(settings, host);
            tools->isAltClick = [this] { return alt; };
            tools->show();
            host.Take();
        }
        return *tools;
    }

    void Click(int index) { Press(Tools().Tool(index)); }

    // A row chosen from a tool button's menu, as the user chooses it.
    void Choose(int index, int row)
    {
        // The row counts the menu's actions, separators included. A failed ASSERT leaves this
        // helper but not the calling test, which then fails on its own checks as well.
        QMenu* menu = Tools().Tool(index)->Menu();
        ASSERT_NE(menu, nullptr);
        ASSERT_LT(row, menu->actions().size());
        menu->actions().at(row)->trigger();
    }

    // Lists the pressed buttons in rising order. Comparing it with a one-element list therefore
    // also proves that no other button is pressed.
    QList<int> Pressed()
    {
        QList<int> pressed;
        for (int index = 0; index < WindowTools::kButtonCount; ++index)
            if (Tools().Tool(index)->Value())
                pressed << index;
        return pressed;
    }

    AppSettings settings;
    FakeEditorHost host;
    bool alt = false;
    std::unique_ptr<WindowTools> tools;
};

} // namespace

TEST_F(WindowToolsTest, BuiltHiddenWithItsControlsInPlace)
{
    // Built directly, because Tools() would show the palette and discard its opening calls.
    WindowTools built(settings, host);
    EXPECT_FALSE(built.isVisible());
    EXPECT_EQ(built.windowTitle(), "Tools");
    EXPECT_EQ(built.minimumSize(), QSize(70, 50));
    // the saved geometry of its entry, applied when it opened
    EXPECT_EQ(built.geometry(), QRect(10, 40, 70, 548));

    // The search stays with direct children, so widgets that Qt creates inside a combo box are not
    // counted.
    EXPECT_EQ(built.findChildren<BevelButtonTool*>(QString(), Qt::FindDirectChildrenOnly).size(), 31);
    EXPECT_EQ(built.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 5);
    EXPECT_EQ(built.findChildren<QComboBox*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    // Indexes run from 0 to 30, and the first one past the end gives null.
    EXPECT_EQ(built.Tool(31), nullptr);
    for (int index = 0; index < WindowTools::kButtonCount; ++index) {
        const BevelButtonTool* tool = built.Tool(index);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->Index(), index);
        EXPECT_FALSE(tool->Value()) << index;
        // Button 0 is the wide one that carries a caption, which is why it has neither icon nor
        // help tag.
        EXPECT_EQ(tool->size(), index == 0 ? QSize(68, 22) : QSize(32, 22)) << index;
        EXPECT_EQ(tool->Icon().isNull(), index == 0) << index;
        EXPECT_EQ(tool->HelpTag().isEmpty(), index == 0) << index;
        // Push buttons do not stay pressed. Of these four, 20 and 24 act through their menus,
        // while sticky button 7 has a menu and a pressed state at once.
        const bool push = index == 0 || index == 20 || index == 24 || index == 29;
        const bool sticky = index == 7 || index == 9;
        EXPECT_EQ(tool->ButtonKind(),
            push         ? BevelButtonTool::Kind::Push
                : sticky ? BevelButtonTool::Kind::Sticky
                         : BevelButtonTool::Kind::Toggle)
            << index;
        EXPECT_EQ(tool->HasMenu(), index == 7 || index == 20 || index == 24) << index;
    }
    // Equal cache keys mean that both buttons share one picture instead of holding two that look
    // alike.
    EXPECT_EQ(built.Tool(2)->Icon().cacheKey(), built.Tool(26)->Icon().cacheKey());
    EXPECT_EQ(built.Tool(2)->Icon().cacheKey(), Pictures::imageBridge().cacheKey());
    EXPECT_EQ(built.Tool(23)->pos(), QPoint(1, 417));
    EXPECT_EQ(built.Tool(24)->pos(), QPoint(37, 417));
    EXPECT_EQ(built.Tool(13)->HelpTag(), "set elevation");

    QStringList pens;
    for (int row = 0; row < built.PopupMenuPensize()->count(); ++row)
        pens << built.PopupMenuPensize()->itemText(row);
    EXPECT_EQ(pens.join(' '), "1 2 3 5 7 9 11 13 15 17 19 21 23 25 27 29");
    EXPECT_EQ(built.PopupMenuPensize()->currentIndex(), 0);
    // With 256 rows starting at "0", the row number is the elevation itself, and the elevation
    // tests use it that way.
    ASSERT_EQ(built.PopupMenuElevation()->count(), 256);
    EXPECT_EQ(built.PopupMenuElevation()->itemText(0), "0");
    EXPECT_EQ(built.PopupMenuElevation()->itemText(255), "255");
    // the menus of buttons 20 and 24 as the palette opened
    EXPECT_EQ(built.Tool(20)->RowCount(), 4);
    EXPECT_EQ(built.Tool(20)->RowText(3), "LOS: Vehicle viewing Vehicle");
    EXPECT_EQ(built.Tool(24)->RowCount(), 6);
    EXPECT_EQ(
        built.Tool(24)->RowText(2), "LOS: write to the visible layer and the 2 \"Soldier viewing ...\" LOS layers");
    // the palette's two menu items are bound to its own handlers
    EXPECT_EQ(host.menuHandlers.keys(), QStringList({ "MenuFileClose", "MenuVisibilityTerrain" }));
}

TEST_F(WindowToolsTest, OneToolStaysPressedAndTheEditorTakesIt)
{
    Click(3);
    EXPECT_EQ(Pressed(), QList<int> { 3 });
    Click(13);
    EXPECT_EQ(Pressed(), QList<int> { 13 });
    // a second click on the pressed tool keeps it pressed
    Click(13);
    EXPECT_EQ(Pressed(), QList<int> { 13 });
    Click(9);
    Click(9);
    EXPECT_EQ(Pressed(), QList<int> { 9 });
    // Five clicks give five calls: clicking the pressed tool again sends its mode again, though
    // the button does not change.
    EXPECT_EQ(host.Take(),
        QStringList({ "SetTerrainEditMode(3)", "SetElevationEditMode(13)", "SetElevationEditMode(13)",
            "SetTerrainEditMode(9)", "SetTerrainEditMode(9)" }));

    // the push buttons leave the pressed tool as it was
    Click(0);
    // The choices from buttons 20 and 24 need a LOS table. Without one they end in a message
    // instead of a setter call.
    host.losTable = true;
    // Button 20 turns its row into a mode, row 1 into 71, whereas button 24 passes its row on
    // unchanged as the writing style.
    Choose(20, 1);
    Choose(24, 2);
    Click(29);
    EXPECT_EQ(Pressed(), QList<int> { 9 });
    EXPECT_EQ(host.Take(),
        QStringList({ "ShowPreferences(3)", "SetLosEditMode(71)", "SetLosWritingStyle(2)", "SetRoofEditMode(29)" }));
}

TEST_F(WindowToolsTest, EachToolReachesItsModeSetter)
{
    // In the expected modes the hundreds follow the setter called and the rest is the button:
    // SetTerrainEditMode(1) leaves 101, SetVorazoBridgeEditMode(4) leaves 204 and
    // SetElevationEditMode(18) leaves 318. A tool sent to the wrong setter thus shows in both the
    // call and the mode.
    struct Case {
        int mode; // before the click
        int index;
        const char* call;
        int after;
    };
    host.losTable = true;
    for (const auto& [mode, index, call, after] : {
             Case { 100, 1, "SetTerrainEditMode(1)", 101 },
             Case { 100, 2, "SetVorazoBridgeEditMode(2)", 202 },
             Case { 203, 4, "SetVorazoBridgeEditMode(4)", 204 },
             Case { 203, 1, "SetTerrainEditMode(1)", 101 },
             Case { 311, 10, "SetTerrainEditMode(10)", 110 },
             Case { 205, 8, "SetVorazoBridgeEditMode(8)", 208 },
             Case { 101, 18, "SetElevationEditMode(18)", 318 },
             Case { 101, 19, "SetLosEditMode(19)", 419 },
             Case { 101, 23, "SetLosEditMode(23)", 423 },
             Case { 101, 25, "SetRoofEditMode(25)", 525 },
             Case { 101, 30, "SetRoofEditMode(30)", 530 },
         }) {
        // Set anew for each case, since the previous click has changed it.
        host.mode = mode;
        Click(index);
        EXPECT_EQ(host.Take(), QStringList { call }) << index;
        EXPECT_EQ(host.mode, after) << index;
    }
}

TEST_F(WindowToolsTest, TerrainToolsShowTheSelectedElementInTheTerrainTable)
{
    host.selectedTerrain = -1;
    Click(3);
    EXPECT_EQ(host.Take(), QStringList { "SetTerrainEditMode(3)" });
    // Element 0 is a real selection, and just the negative value means none. A check for nonzero
    // would lose the first element.
    host.selectedTerrain = 0;
    Click(5);
    EXPECT_EQ(host.Take(), QStringList({ "SetTerrainEditMode(5)", "ShowSelectedTerrain(0)" }));
    host.selectedTerrain = 42;
    // An elevation tool leaves the terrain table alone even though element 42 is selected.
    Click(13);
    EXPECT_EQ(host.Take(), QStringList { "SetElevationEditMode(13)" });
}

TEST_F(WindowToolsTest, LosToolsNeedALosTable)
{
    // Taken before the refused commands, so that the icon can be compared with its state at
    // opening.
    const qint64 layerIcon = Tools().Tool(24)->Icon().cacheKey();
    Click(21);
    Choose(24, 3);
    Choose(20, 2);
    EXPECT_EQ(host.Take(), QStringList({ "MsgNoLOSfileLoaded", "MsgNoLOSfileLoaded", "MsgNoLOSfileLoaded" }));
    // the refused tool is pressed all the same; the icons stay
    EXPECT_EQ(Pressed(), QList<int> { 21 });
    EXPECT_EQ(Tools().Tool(24)->Icon().cacheKey(), layerIcon);
    // Row 2 would have changed this icon to imageVvS, as it does further down once a table is
    // there.
    EXPECT_EQ(Tools().Tool(20)->Icon().cacheKey(), Pictures::imageSvS().cacheKey());

    host.losTable = true;
    // Matches the pressed button 21. The menu choices below must leave both this mode and that
    // button as they are, although one of them calls SetLosEditMode(72).
    host.mode = 421;
    Choose(24, 3);
    EXPECT_EQ(Tools().Tool(24)->Icon().cacheKey(), Pictures::imageLayer2LVV().cacheKey());
    EXPECT_TRUE(Tools().Tool(24)->Menu()->actions().at(3)->isChecked());
    EXPECT_FALSE(Tools().Tool(24)->Menu()->actions().at(0)->isChecked());
    Choose(20, 2);
    EXPECT_EQ(Tools().Tool(20)->Icon().cacheKey(), Pictures::imageVvS().cacheKey());
    EXPECT_EQ(host.Take(), QStringList({ "SetLosWritingStyle(3)", "SetLosEditMode(72)" }));
    EXPECT_EQ(host.mode, 421);
    EXPECT_EQ(Pressed(), QList<int> { 21 });
}

TEST_F(WindowToolsTest, OptionClickOpensTheToolsHelpTopic)
{
    // With the option key held, the click still presses the tool but asks for help instead of
    // setting a mode, so the mode stays at 103.
    alt = true;
    host.mode = 103;
    Click(8);
    EXPECT_EQ(Pressed(), QList<int> { 8 });
    EXPECT_EQ(host.Take(), QStringList { "ShowToolHelp(8)" });
    EXPECT_EQ(host.mode, 103);
    // button 0 opens the preferences, option key or not
    Click(0);
    EXPECT_EQ(host.Take(), QStringList { "ShowPreferences(3)" });
}

TEST_F(WindowToolsTest, WithoutAnEditorOnlyThePressedButtonMoves)
{
    // The palette must find out whether there is an editor before it calls a setter. The pressed
    // button is its own state and moves regardless.
    host.editorExists = false;
    Click(13);
    Click(19);
    EXPECT_EQ(Pressed(), QList<int> { 19 });
    EXPECT_TRUE(host.Take().isEmpty());
}

TEST_F(WindowToolsTest, ButtonSixIsTheLineOrTheBrush)
{
    BevelButtonTool* six = Tools().Tool(6);
    EXPECT_EQ(six->HelpTag(), "set terrain element line");
    Tools().SetBevelButtonToolIcon(6, true);
    EXPECT_EQ(six->Icon().cacheKey(), Pictures::imageBrushT().cacheKey());
    EXPECT_EQ(six->HelpTag(), "brush terrain");
    // Going back to the line restores the icon, but the tag becomes "set terrain line" and not the
    // longer text shown at opening.
    Tools().SetBevelButtonToolIcon(6, false);
    EXPECT_EQ(six->Icon().cacheKey(), Pictures::imageLineT().cacheKey());
    EXPECT_EQ(six->HelpTag(), "set terrain line");
    // An index other than 6 has no second icon here: button 5 keeps its rectangle even when the
    // brush is asked for.
    Tools().SetBevelButtonToolIcon(5, true);
    EXPECT_EQ(Tools().Tool(5)->Icon().cacheKey(), Pictures::imageRectT().cacheKey());
}

TEST_F(WindowToolsTest, TreePatchMenuChoosesThePatch)
{
    // The chain has to be in the host before AdjustTreePatchBevelButtonMenu, which builds the rows
    // from it. Row 0 is A, row 1 the separator of L, rows 2 and 3 its members and row 4 is B.
    host.chain = { { "A", false, {} }, { "L", true, { "m1", "m2" } }, { "B", false, {} } };
    Tools().AdjustTreePatchBevelButtonMenu();
    BevelButtonTool* seven = Tools().Tool(7);
    QStringList rows;
    for (int row = 0; row < seven->RowCount(); ++row)
        rows << (seven->RowIsSeparator(row) ? QStringLiteral("-") : seven->RowText(row));
    EXPECT_EQ(rows.join(' '), "A - m1 m2 B");

    // a plain click before any choice takes row 0
    Click(7);
    EXPECT_EQ(host.Take(), QStringList({ "SetTreePatchActual(0,-1)", "SetTerrainEditMode(7)" }));
    // Row 3 is m2, which is member 1 of chain entry 1. The patch is passed on before the mode, so
    // the patch is already set when the tool's mode begins.
    Choose(7, 3);
    EXPECT_EQ(host.Take(), QStringList({ "SetTreePatchActual(1,1)", "SetTerrainEditMode(7)" }));
    EXPECT_EQ(seven->MenuValue(), 3);
    EXPECT_EQ(Pressed(), QList<int> { 7 });
    // a rebuilt menu keeps the row chosen last
    host.chain = {};
    Tools().AdjustTreePatchBevelButtonMenu();
    EXPECT_EQ(seven->RowCount(), 0);
    EXPECT_EQ(seven->menu(), nullptr); // nothing to pop up, no triangle
    // The kept row 3 no longer matches anything in the empty menu, so the choice becomes (-1,-1).
    // The tool's mode is set nevertheless.
    Click(7);
    EXPECT_EQ(host.Take(), QStringList({ "SetTreePatchActual(-1,-1)", "SetTerrainEditMode(7)" }));
}

TEST_F(WindowToolsTest, ElevationPopUpSetsAndShowsTheElevation)
{
    // Has to precede the first Tools() call, because the pop-up takes the value while the palette
    // opens.
    host.selectedElevation = 12;
    // the pop-up shows the editor's elevation when it opens
    EXPECT_EQ(Tools().PopupMenuElevation()->currentIndex(), 12);
    // Changing the index in code raises the combo box's change signal, so this takes the same path
    // as a choice by hand. The editor gets the value first and the layers window is refreshed
    // after it.
    Tools().PopupMenuElevation()->setCurrentIndex(37);
    EXPECT_EQ(host.Take(), QStringList({ "SetSelectedElevation(37)", "ShowSelectedValuesInWindowLayers" }));
    EXPECT_EQ(host.mode, 100);

    // 255 is the last row. 256 and -1 have no row and are ignored, so the pop-up stays at 255
    // instead of going blank.
    for (int elevation : { 255, 256, -1 })
        Tools().ShowSelectedElevation(elevation);
    EXPECT_EQ(Tools().PopupMenuElevation()->currentIndex(), 255);
    // showing never writes the editor's value
    EXPECT_TRUE(host.Take().isEmpty());
    EXPECT_EQ(host.selectedElevation, 37);
    // choosing the row of the editor's own elevation changes nothing
    host.selectedElevation = 40;
    // The pop-up does move, from 255 to 40, but the editor already holds 40 and so gets no call.
    Tools().PopupMenuElevation()->setCurrentIndex(40);
    EXPECT_TRUE(host.Take().isEmpty());

    host.editorExists = false;
    Tools().PopupMenuElevation()->setCurrentIndex(41);
    EXPECT_TRUE(host.Take().isEmpty());
}

TEST_F(WindowToolsTest, PenSizePopUpSetsThePenSize)
{
    struct Case {
        const char* label;
        int size;
    };
    // The size is the row plus one and not the label: "5" is on row 3 and gives 4, "29" is on row
    // 15 and gives 16. "1" comes after a larger pen because the pop-up opens on that row, and
    // choosing the current row raises no change.
    for (auto [label, size] : { Case { "5", 4 }, Case { "29", 16 }, Case { "1", 1 }, Case { "3", 3 } }) {
        QComboBox* pens = Tools().PopupMenuPensize();
        pens->setCurrentIndex(pens->findText(QString::fromLatin1(label)));
        EXPECT_EQ(host.selectedPenSize, size) << label;
    }
    EXPECT_EQ(host.Take(),
        QStringList(
            { "SetSelectedPenSize(4)", "SetSelectedPenSize(16)", "SetSelectedPenSize(1)", "SetSelectedPenSize(3)" }));

    // a palette made anew shows the editor's pen
    host.selectedPenSize = 6;
    // Size 6 belongs to row 5, whose label is "9".
    WindowTools again(settings, host);
    EXPECT_EQ(again.PopupMenuPensize()->currentText(), "9");
}

TEST_F(WindowToolsTest, ButtonZeroNamesTheElementsFile)
{
    struct Case {
        int slot;
        const char* caption;
    };
    // Slot 10 takes its caption from the settings, so the text must be there before the loop
    // reaches it. Slots -1 and 11 lie just outside the range and give "elements ?".
    settings.gTerrainElemFileSlot[10].TextButtonTools = QStringLiteral("user def 4");
    for (auto [slot, caption] : { Case { -1, "elements ?" }, Case { 11, "elements ?" }, Case { 0, "VE2" },
             Case { 4, "Kro / VHMT" }, Case { 10, "user def 4" } }) {
        settings.gTerrainElemActual = slot;
        Tools().ShowTerrainElementsType();
        EXPECT_EQ(Tools().Tool(0)->Caption(), caption) << slot;
        // the caption fits its button
        const BevelButtonTool* zero = Tools().Tool(0);
        // Leaves 8 pixels of the button free: at a width of 68 the caption may take up to 60.
        EXPECT_LE(QFontMetrics(zero->font()).horizontalAdvance(zero->Caption()), zero->width() - 8) << slot;
    }
    // Checked after longer captions have been shown, so a smaller font left over from one of them
    // would be noticed here.
    settings.gTerrainElemActual = 3;
    Tools().ShowTerrainElementsType();
    EXPECT_EQ(Tools().Tool(0)->font().pointSize(), 12);
}

TEST_F(WindowToolsTest, TerrainLabelAndMenuCommandShowTheTerrainTable)
{
    // The press also moves the palette down from (10, 40) to (10, 60). The table is shown first
    // and moved afterwards.
    Press(Tools().StaticTextTerrain());
    EXPECT_EQ(Tools().geometry().topLeft(), QPoint(10, 60));
    EXPECT_EQ(host.Take(), QStringList({ "ShowTerrainTable", "MoveTerrainTable(60,90)" }));
    // The menu command shows the table without moving it.
    EXPECT_FALSE(host.menuHandlers.value("MenuVisibilityTerrain")());
    EXPECT_EQ(host.Take(), QStringList { "ShowTerrainTable" });
}

TEST_F(WindowToolsTest, VerticalArrangement)
{
    // on a palette as built only buttons 23 and 24 move
    QMap<QWidget*, QPoint> before;
    // Direct children are the controls the palette places itself. Parts inside a combo box are
    // laid out by Qt and stay out of the comparison.
    for (QWidget* control : Tools().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        before.insert(control, control->pos());
    Tools().SetControlsToVerticalWindowStyle();
    for (auto [control, at] : before.asKeyValueRange()) {
        const bool moves = control == Tools().Tool(23) || control == Tools().Tool(24);
        EXPECT_EQ(control->pos() != at, moves) << control->objectName().toStdString();
    }
    EXPECT_EQ(Tools().Tool(23)->pos(), QPoint(1, 418));
    EXPECT_EQ(Tools().Tool(24)->pos(), QPoint(37, 418));
    EXPECT_EQ(Tools().size(), QSize(70, 548));
    EXPECT_EQ(Tools().MacProcID, 0);

    // horizontal and back: everything where the vertical arrangement puts it
    QMap<QWidget*, QPoint> vertical;
    // Recorded after the first vertical arrangement and not from the palette as built, because
    // buttons 23 and 24 start at top 417 and are then put at 418.
    for (QWidget* control : Tools().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        vertical.insert(control, control->pos());
    Tools().SetControlsToHorizontalWindowStyle();
    Tools().SetControlsToVerticalWindowStyle();
    for (auto [control, at] : vertical.asKeyValueRange())
        EXPECT_EQ(control->pos(), at) << control->objectName().toStdString();
    EXPECT_EQ(Tools().size(), QSize(70, 548));
}

TEST_F(WindowToolsTest, HorizontalArrangement)
{
    Tools().SetControlsToHorizontalWindowStyle();
    // Two rows of buttons 22 high, at tops 1 and 27, end at 49 and so fit into the height of 50.
    // The last column starts at 835, is 32 wide and ends at 867, inside the width of 876.
    EXPECT_EQ(Tools().size(), QSize(876, 50));
    EXPECT_EQ(Tools().MacProcID, 1993);
    struct Case {
        int index;
        int left;
        int top;
    };
    for (auto [index, left, top] : { Case { 0, 1, 1 }, Case { 1, 111, 1 }, Case { 6, 111, 27 }, Case { 5, 255, 1 },
             Case { 10, 255, 27 }, Case { 11, 435, 1 }, Case { 18, 543, 27 }, Case { 19, 617, 1 }, Case { 24, 689, 27 },
             Case { 25, 763, 1 }, Case { 27, 835, 1 }, Case { 30, 835, 27 } })
        EXPECT_EQ(Tools().Tool(index)->pos(), QPoint(left, top)) << index;
    EXPECT_EQ(Tools().StaticTextTerrain()->pos(), QPoint(73, 1));
    EXPECT_EQ(Tools().StaticTextPensize()->pos(), QPoint(291, 1));
    EXPECT_EQ(Tools().PopupMenuPensize()->pos(), QPoint(295, 27));
    EXPECT_EQ(Tools().StaticTextElevation()->pos(), QPoint(363, 1));
    EXPECT_EQ(Tools().PopupMenuElevation()->pos(), QPoint(367, 27));
    EXPECT_EQ(Tools().StaticTextLos()->pos(), QPoint(579, 1));
    EXPECT_EQ(Tools().StaticTextRoof()->pos(), QPoint(725, 1));

    // no two buttons overlap, everything lies in the window, and twice is the same as once
    QMap<int, QRect> placed;
    const QRect window(QPoint(0, 0), Tools().size());
    for (int index = 0; index < WindowTools::kButtonCount; ++index) {
        const QRect button = Tools().Tool(index)->geometry();
        EXPECT_TRUE(window.contains(button)) << index;
        // Each button is compared with those placed before it, which covers every pair once. The
        // same map then serves as the reference for the second call.
        for (auto [other, rect] : placed.asKeyValueRange())
            EXPECT_FALSE(rect.intersects(button)) << index << " and " << other;
        placed.insert(index, button);
    }
    for (QLabel* label : Tools().findChildren<QLabel*>())
        EXPECT_TRUE(window.contains(label->geometry())) << label->objectName().toStdString();
    // Repeating the call catches an arrangement that shifts controls from where they are instead
    // of giving them fixed places.
    Tools().SetControlsToHorizontalWindowStyle();
    for (int index = 0; index < WindowTools::kButtonCount; ++index)
        EXPECT_EQ(Tools().Tool(index)->geometry(), placed.value(index)) << index;
}

TEST_F(WindowToolsTest, GeometryIsStoredUnderThePalettesRules)
{
    // A reference into the settings, so it shows what the palette stores without being read again.
    WindowCoordinatesClass& entry = settings.gCoordsWindows[WindowTools::kWindowNumber];
    Tools().setGeometry(100, 200, 80, 500);
    EXPECT_EQ(QRect(entry.Left, entry.Top, entry.Width, entry.Height), QRect(100, 200, 80, 500));
    // under the menu bar or off the left edge: the last good top and left stay
    Tools().setGeometry(0, 36, 80, 500);
    EXPECT_EQ(QPoint(entry.Left, entry.Top), QPoint(100, 200));
    // The smallest left and top that are stored, one more than the refused 0 and 36.
    Tools().setGeometry(1, 37, 80, 500);
    EXPECT_EQ(QPoint(entry.Left, entry.Top), QPoint(1, 37));

    // its own placement stores nothing, even of a top the rules would refuse
    entry = WindowCoordinatesClass {};
    entry.Top = 20;
    entry.Left = -5;
    entry.Width = 90;
    entry.Height = 30;
    // Applies the entry as it stands. Height 30 comes out as the least height of 50 while the
    // entry keeps 30, so the saved value is not replaced by the corrected one.
    Tools().InitMe();
    EXPECT_EQ(Tools().geometry(), QRect(-5, 20, 90, 50));
    EXPECT_EQ(QRect(entry.Left, entry.Top, entry.Width, entry.Height), QRect(-5, 20, 90, 30));
    // nor while the program starts
    settings.gWeAreLoadingOnStart = true;
    Tools().setGeometry(300, 300, 100, 100);
    EXPECT_EQ(QRect(entry.Left, entry.Top, entry.Width, entry.Height), QRect(-5, 20, 90, 30));
}

TEST_F(WindowToolsTest, LateReportsOfItsOwnPlacementStoreNothing)
{
    // A hidden palette is told of its new geometry only when it is shown, as X11 tells a shown one late.
    // A stored width below the least width is applied as the least width; storing it would write 70.
    WindowTools hidden(settings, host);
    WindowCoordinatesClass& entry = settings.gCoordsWindows[WindowTools::kWindowNumber];
    entry.Width = 60;
    hidden.ShowMeNow();
    // Lets late geometry reports arrive before the width is checked. Otherwise the test could pass
    // without having met them.
    QApplication::processEvents();
    EXPECT_EQ(hidden.width(), 70);
    EXPECT_EQ(entry.Width, 60);
    // the user's next move is stored again
    hidden.setGeometry(50, 90, 70, 548);
    EXPECT_EQ(QPoint(entry.Left, entry.Top), QPoint(50, 90));
    // and a move back to where the palette was placed too
    hidden.setGeometry(100, 120, 70, 548);
    // Places the palette at the stored (100, 120). Moving away and back produces the same geometry
    // as that placement, and the palette must still take it for the user's move and not for a late
    // report of its own.
    hidden.InitMe();
    hidden.setGeometry(50, 90, 70, 548);
    hidden.setGeometry(100, 120, 70, 548);
    EXPECT_EQ(QPoint(entry.Left, entry.Top), QPoint(100, 120));
}

TEST_F(WindowToolsTest, LayersPaletteFollowsWhenBoundToThePalette)
{
    // Bound to 2 the layers palette does not follow this one, so a move makes no host call at all.
    // Bound to 1 it does.
    settings.gLayerBoundToWindow = 2;
    Tools().setGeometry(100, 200, 70, 548);
    EXPECT_TRUE(host.Take().isEmpty());
    settings.gLayerBoundToWindow = 1;
    Tools().setGeometry(120, 200, 70, 548);
    EXPECT_TRUE(host.calls.contains("LayersFollowParentWindow(1)"));
    host.Take();
    // Only the height differs from the call before, so this checks that a resize is followed as
    // well as a move.
    Tools().setGeometry(120, 200, 70, 300);
    const QStringList calls = host.Take();
    EXPECT_FALSE(calls.isEmpty());
    // One change may be reported more than once, so the number of calls is left open, but no other
    // call may be among them.
    EXPECT_EQ(calls.count("LayersFollowParentWindow(1)"), calls.size());
}

TEST_F(WindowToolsTest, ClosingHidesTheTerrainTableAndStoresTheGeometry)
{
    Tools().setGeometry(100, 200, 70, 548);
    host.Take();
    // Spoils the stored value without moving the palette. Finding 100 again after closing proves
    // that closing itself writes the geometry.
    settings.gCoordsWindows[WindowTools::kWindowNumber].Left = 0;
    EXPECT_FALSE(host.menuHandlers.value("MenuFileClose")());
    EXPECT_FALSE(Tools().isVisible());
    EXPECT_EQ(host.Take(), QStringList { "HideTerrainTable" });
    EXPECT_EQ(settings.gCoordsWindows[WindowTools::kWindowNumber].Left, 100);
}

TEST_F(WindowToolsTest, OnePaletteForTheProgramMadeAnewAfterClosing)
{
    // Instance() takes no arguments and builds the palette from these two pointers, so they must
    // be set before it is called.
    WindowTools::SetApplicationSettings(&settings);
    WindowTools::SetHost(&host);
    EXPECT_FALSE(WindowTools::Exists());
    WindowTools* first = &WindowTools::Instance();
    EXPECT_EQ(&WindowTools::Instance(), first);
    EXPECT_FALSE(first->isVisible());
    first->ShowMeNow();
    EXPECT_TRUE(first->isVisible());
    first->close();
    // Closing merely schedules the deletion. Outside a running event loop the deferred delete has
    // to be sent explicitly, and from here on first must not be used.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowTools::Exists());
    WindowTools& second = WindowTools::Instance();
    // Tested by visibility and not by address, since the new palette may be allocated where the
    // old one was.
    EXPECT_FALSE(second.isVisible());
    // Deleted while the settings and host are still set. Both belong to the fixture, so neither
    // the palette nor the pointers may outlast this test.
    delete &second;
    WindowTools::SetApplicationSettings(nullptr);
    WindowTools::SetHost(nullptr);
}
