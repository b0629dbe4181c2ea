/*
 * Drives a shown terrain table window with hand-made mouse, close and resize events. The effects
 * are read from the terrain table's entries, from the calls the fake host records, and from the
 * window's own list and stored geometry. The fixture fills the settings and a four-element table
 * first, then builds the window on them and the host. Layout and geometry reports can arrive
 * through posted events, so several tests pump the event loop before they read a result.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "windows/fakeeditorhost.h"
#include "windows/terrain/windowterrain.h"
#include "windows/trees/windowtrees.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeView>

#include <memory>

namespace {

// The window goes on using the settings, table and host it is given, so it is declared last:
// members are destroyed in reverse order, and the window goes first.
class WindowTerrainTest : public ::testing::Test {
protected:
    WindowTerrainTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        settings.gWeAreLoadingOnStart = false;
        // A flat list keeps row numbers equal to element numbers, which the click tests rely on.
        // Category rows would shift them.
        settings.gTerrainShowHierarchical = false;
        for (int number = 0; number < 4; ++number) {
            TerrainElementClass entry;
            entry.ClassNumber = number;
            entry.Name = QByteArray("Element ") + QByteArray::number(number);
            // Elements 0 and 1 are "Open", 2 and 3 are "Wood", so grouping gives two categories of
            // two elements.
            entry.Category = number < 2 ? "Open" : "Wood";
            entry.Overwriteable = true;
            table.AppendRegular(entry);
        }
        window = std::make_unique<WindowTerrain>(settings, host, &table);
        window->show();
        QApplication::processEvents();
    }

    // visualRect gives the cell in viewport coordinates, so the event goes to the viewport and not
    // to the view. sendEvent delivers it before returning, so callers can check the effect at
    // once. No release follows the press.
    void ClickCell(int row, int column, QEvent::Type type = QEvent::MouseButtonPress)
    {
        QTreeView* view = window->ListBox1();
        const QRect cell = view->visualRect(view->model()->index(row, column));
        const QPointF at = cell.center();
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }

    AppSettings settings;
    TerrainElementListClass table;
    FakeEditorHost host;
    std::unique_ptr<WindowTerrain> window;
};

} // namespace

TEST_F(WindowTerrainTest, ClickPicksTheTerrainAndTheProtectionBoxProtects)
{
    ClickCell(2, 1);
    EXPECT_TRUE(host.calls.contains("PickTerrain(2)"));
    // Column 2 holds the protection box. A click there clears Overwriteable, which the fixture set
    // to true, and must not also pick the element.
    ClickCell(3, 2);
    EXPECT_FALSE(table.At(3).Overwriteable);
    EXPECT_FALSE(host.calls.contains("PickTerrain(3)"));
}

TEST_F(WindowTerrainTest, APickReachesTheTreesWindowOnlyWhileItIsShown)
{
    WindowTrees::SetTable(&table);
    WindowTrees::SetApplicationSettings(&settings);
    WindowTrees& trees = WindowTrees::Instance();
    // The trees window exists here but is hidden, so the pick must leave its selection at -1.
    ClickCell(2, 1);
    EXPECT_EQ(trees.thisSelectedTerrain, -1);
    trees.show();
    ClickCell(1, 1);
    EXPECT_EQ(trees.thisSelectedTerrain, 1);
    EXPECT_EQ(trees.StaticTextTerrain()->text(), "Element 1");
    // The instance goes before its static pointers are cleared. Both point at fixture members that
    // end with this test, so leaving them set would hand dangling pointers to a later user.
    delete &trees;
    WindowTrees::SetTable(nullptr);
    WindowTrees::SetApplicationSettings(nullptr);
}

TEST_F(WindowTerrainTest, CloseHidesUnlessQuittingAndGeometryKeepsItsFloors)
{
    host.menuHandlers.value("MenuFileClose")();
    EXPECT_FALSE(window->isVisible());
    // A QCloseEvent starts out accepted, so finding it not accepted proves that the window refused
    // it.
    QCloseEvent close;
    QApplication::sendEvent(window.get(), &close);
    EXPECT_FALSE(close.isAccepted());
    settings.gAppIsQuitting = true;
    QCloseEvent quitting;
    QApplication::sendEvent(window.get(), &quitting);
    EXPECT_TRUE(quitting.isAccepted());

    WindowCoordinatesClass& entry = settings.gCoordsWindows[WindowTerrain::kWindowNumber];
    entry.Top = 100;
    entry.Left = 50;
    // ShowMeNow comes after the entry is filled, and the event loop runs before the next move, so
    // that reports of the window's own placement are not mixed with those of setGeometry.
    window->ShowMeNow();
    QApplication::processEvents();
    window->setGeometry(20, 30, 200, 300); // top at 30 is under the floor
    QApplication::processEvents();
    EXPECT_EQ(entry.Top, 100);
    EXPECT_EQ(entry.Left, 20);
    EXPECT_EQ(entry.Width, 200);
    EXPECT_EQ(entry.Height, 300);
}

TEST_F(WindowTerrainTest, FontSizeSetsRowHeightAndBelowOneShowsAsOne)
{
    settings.gCoordsWindows[WindowTerrain::kWindowNumber].FontSize = 14;
    window->AdjustFontSizeToGlobalProperties();
    EXPECT_EQ(window->ListBox1()->visualRect(window->ListBox1()->model()->index(0, 0)).height(), 18);
    // Qt refuses a pixel size of zero or less, so the size has to be raised to 1 before it reaches
    // the font.
    settings.gCoordsWindows[WindowTerrain::kWindowNumber].FontSize = -2;
    window->AdjustFontSizeToGlobalProperties();
    EXPECT_EQ(window->ListBox1()->font().pixelSize(), 1);
}

TEST_F(WindowTerrainTest, ContextMenuShowsTheBarsOwnItemsAndCommandsRunByCaption)
{
    // This vector owns the actions, as a QMenu does not take over a QAction added to it. It is
    // declared before the menus and so outlives them.
    std::vector<std::unique_ptr<QAction>> items;
    for (const char* name : TerrainCommandNames()) {
        // The full command name is the key in the host. The caption is what remains after its
        // first 23 characters.
        items.push_back(std::make_unique<QAction>(QString::fromLatin1(name).mid(23)));
        host.menuItems.insert(QString::fromLatin1(name), items.back().get());
    }
    QMenu flat;
    window->MouseDownConstructCMM(flat);
    EXPECT_EQ(flat.actions().size(), 24);
    EXPECT_EQ(flat.actions().at(0), items[0].get());
    window->ContextualMenuAction(QStringLiteral("ShowCategory"));
    EXPECT_TRUE(window->List().Hierarchical());
    QMenu grouped;
    window->MouseDownConstructCMM(grouped);
    EXPECT_EQ(grouped.actions().size(), 28);

    // The triangle of a category expands it; a double click on its name collapses it again.
    ClickCell(0, 0);
    EXPECT_TRUE(window->List().Row(0).expanded);
    // Two category rows plus the two elements of the expanded first one make 4.
    EXPECT_EQ(window->ListBox1()->model()->rowCount(), 4);
    ClickCell(0, 2);
    ClickCell(0, 2, QEvent::MouseButtonDblClick);
    EXPECT_FALSE(window->List().Row(0).expanded);
    EXPECT_FALSE(window->ListBox1()->isColumnHidden(3));
    EXPECT_TRUE(window->ListBox1()->isColumnHidden(8));
}

TEST_F(WindowTerrainTest, SharedColumnsFillTheRowsRoomWhenTheScrollBarComesAndGoes)
{
    // The visible columns must add up to exactly the viewport's width: less leaves a gap, more
    // makes the list scroll sideways.
    auto shownWidth = [this] {
        int width = 0;
        for (int column = 0; column < TerrainListRow::kColumns; ++column)
            if (!window->ListBox1()->isColumnHidden(column))
                width += window->ListBox1()->columnWidth(column);
        return width;
    };
    window->resize(330, 200);
    QApplication::processEvents();
    EXPECT_EQ(shownWidth(), window->ListBox1()->viewport()->width());
    for (int number = 4; number < 40; ++number) {
        TerrainElementClass entry;
        entry.ClassNumber = number;
        entry.Name = QByteArray("Element ") + QByteArray::number(number);
        entry.Category = "Wood";
        table.AppendRegular(entry);
    }
    window->ReFillListBox();
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents(); // the view lays its rows and scroll bar out in a posted event
    ASSERT_EQ(window->ListBox1()->model()->rowCount(), 40);
    // Asserted, because without a scroll bar the last check would merely repeat the one made with
    // four rows.
    ASSERT_TRUE(window->ListBox1()->verticalScrollBar()->isVisible());
    EXPECT_EQ(shownWidth(), window->ListBox1()->viewport()->width());
}
