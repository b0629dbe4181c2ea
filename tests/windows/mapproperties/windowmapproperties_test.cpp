/*
 * Builds the map properties window on a fixture's map and stub services, then reads its controls
 * back by name. The window asks a callback for its map and comment count, and its buttons and File
 * Close item end in other callbacks, which the fixture logs or keeps for the test to call. As the
 * callbacks read the fixture's members when they run, a test can change the map after Build() and
 * then trigger a refresh. The tests cover the built-in texts, full and partial refreshes, the
 * widths that follow the window, activation, and the geometry kept in the settings.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/mapclass.h"
#include "windows/mapproperties/windowmapproperties.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Holds everything the window's callbacks reach into. The window is not made in the constructor,
// so a test can still change the map or withMap before the first fill.
class MapPropertiesWindowTest : public ::testing::Test {
protected:
    MapPropertiesWindowTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        settings.gAllowNewFeatures2012 = true;
        // While this flag is set, closing the window does not store its geometry, so the last test
        // needs it cleared at first.
        settings.gWeAreLoadingOnStart = false;
        // Entry 6 is the slot this window reads its place from and writes it back to.
        WindowCoordinatesClass& entry = settings.gCoordsWindows[6];
        entry.Left = 110;
        entry.Top = 100;
        entry.Width = 446;
        entry.Height = 440;
        map.MapType = 2;
        map.MapXTiles = map.MapYTiles = 120;
        map.MapWidthOfElement = map.MapHeightOfElement = 10;
        map.MapColorDepth = 16;
    }

    WindowMapProperties& Build()
    {
        MapPropertiesServices services;
        // Evaluated anew for each request. A null map stands for "no map open", while the comment
        // count is passed on in both cases.
        services.source = [this] {
            MapPropertiesSource source;
            source.map = withMap ? &map : nullptr;
            source.metaCommentCount = metaCount;
            return source;
        };
        // Keeps the handler under its item name, so a test can fire a menu command without a menu
        // bar.
        services.bindMenuItem = [this](QWidget*, const QString& item, std::function<bool()> handler) {
            menuHandlers[item] = std::move(handler);
        };
        services.resetEditCaptions = [this] { ++captionResets; };
        // Changes the count as a real scan would. The click test can then tell whether the window
        // refreshes its line after the service has returned.
        services.rescanTrees = [this] {
            calls << "trees";
            map.TreeCount = 12;
        };
        services.showRoofInspector = [this] { calls << "roofs"; };
        services.checkRoofs = [this] { calls << "check"; };
        services.showBridgeInspector = [this] { calls << "bridges"; };
        services.showMetaComments = [this] { calls << "meta"; };
        window = std::make_unique<WindowMapProperties>(settings, services);
        return *window;
    }

    // The label is used unchecked, so the name must be that of an existing output.
    QString Text(const char* name) const { return window->Output(QLatin1StringView(name))->text(); }

    AppSettings settings;
    MapClass map;
    bool withMap = true;
    int metaCount = 0;
    int captionResets = 0;
    QStringList calls;
    std::map<QString, std::function<bool()>> menuHandlers;
    // Declared last and therefore destroyed first, while the settings, the map and the members
    // used by its callbacks still exist.
    std::unique_ptr<WindowMapProperties> window;
};

} // namespace

TEST_F(MapPropertiesWindowTest, AsBuiltWithoutAMap)
{
    withMap = false;
    WindowMapProperties& w = Build();
    EXPECT_EQ(w.windowTitle(), "Map properties");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.Controls().size(), 53);
    EXPECT_EQ(w.size(), QSize(446, 440)); // no menu bar here: the window is its content
    // These are the texts the controls are built with. Without a map the first fill leaves them
    // alone, hence "0" bridges here instead of the "no bridge" that an open map gives.
    EXPECT_EQ(Text("OutputTextMapType"), "not defined");
    EXPECT_EQ(Text("OutputTextMapSizePixelMMM"), "not defined");
    EXPECT_EQ(Text("OutputTextFileBRDG"), "none");
    EXPECT_EQ(Text("OutputTextFileInterior"), "no additional interior pict loaded yet!");
    EXPECT_EQ(Text("OutputTextMapTreeCount"), "no elements file loaded");
    EXPECT_EQ(Text("OutputTextMapBridgeCount"), "0");
    EXPECT_FALSE(w.DisclosureTriangle1()->isChecked());
    // isVisibleTo tells whether a mark would show once the window does. Plain isVisible would be
    // false for every child of a hidden window and prove nothing.
    for (const char* canvas : { "CanvasTXT", "CanvasBRDG", "CanvasMeta" })
        EXPECT_FALSE(w.Control(QLatin1StringView(canvas))->isVisibleTo(&w)) << canvas;
    // "check roofs" reaches 5 pixels past the built width
    EXPECT_EQ(w.Control("PushButtonCheckRoofs")->geometry().right() + 1 - w.width(), 5);

    // a refresh without a map changes nothing but the meta comment count
    metaCount = 3;
    // The count stays at "0" after this full refresh; the new 3 appears once the meta comments
    // line is refreshed by its own call.
    w.UpdateProperties();
    EXPECT_EQ(Text("OutputTextMapType"), "not defined");
    EXPECT_EQ(Text("OutputTextMapMetaCount"), "0");
    w.UpdateMetaCommentsProperties();
    EXPECT_EQ(Text("OutputTextMapMetaCount"), "3");

    // the buttons do nothing without a map
    for (const char* button : { "PushButtonUpdateTreeCount", "PushButtonShowRoofInformations", "PushButtonCheckRoofs",
             "PushButtonShowBridgeInformations", "PushButtonEditMetaComments" })
        qobject_cast<QPushButton*>(w.Control(QLatin1StringView(button)))->click();
    // Each of the five services would have added a word to the list, so an empty list shows that
    // none was reached.
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(MapPropertiesWindowTest, OpenFillsTheOutputsAndButtonsStartTheirWork)
{
    WindowMapProperties& w = Build();
    EXPECT_EQ(Text("OutputTextMapType"), "VE2 - JORV (5 pixels per meter; 16-bit graphics)");
    EXPECT_EQ(Text("OutputTextMapSizeTiles"), "40x40 Deployment tiles  =  120x120 Elevation tiles");
    EXPECT_EQ(Text("OutputTextMapSizePixelBGM"), "BGM = 4800x4800 pixels");
    // The fixture's map has no overview size, so the optional text is unset and the built-in one
    // stays.
    EXPECT_EQ(Text("OutputTextMapSizePixelOVM"), "not defined");
    EXPECT_EQ(Text("OutputTextFileTXT"), "");
    EXPECT_EQ(Text("OutputTextMapBridgeCount"), "no bridge");
    // Type 2 offers its bridges even when it has none, while the roof check needs roofs to work
    // on.
    EXPECT_TRUE(w.Control("PushButtonShowBridgeInformations")->isEnabled());
    EXPECT_FALSE(w.Control("PushButtonCheckRoofs")->isEnabled());
    EXPECT_EQ(w.Output("OutputTextMapTreeCount")->font().pixelSize(), 9);

    // No refresh is called here: the click itself must run the scan and then rewrite the line,
    // including the font size that changes from 9 for the sentence to 12 for the number.
    qobject_cast<QPushButton*>(w.Control("PushButtonUpdateTreeCount"))->click();
    EXPECT_EQ(Text("OutputTextMapTreeCount"), "12");
    EXPECT_EQ(w.Output("OutputTextMapTreeCount")->font().pixelSize(), 12);
    for (const char* button :
        { "PushButtonShowRoofInformations", "PushButtonShowBridgeInformations", "PushButtonEditMetaComments" })
        qobject_cast<QPushButton*>(w.Control(QLatin1StringView(button)))->click();
    EXPECT_EQ(calls, QStringList({ "trees", "roofs", "bridges", "meta" }));
}

// The partial refreshes write into a hidden window; the other lines wait for the next full refresh.
TEST_F(MapPropertiesWindowTest, PartialRefreshesWriteAHiddenWindow)
{
    WindowMapProperties& w = Build();
    ASSERT_FALSE(w.isVisible());
    map.MapRoofFileName = "/maps/a.rfm";
    map.ChangedRoof = true;
    map.RoofCount = 5;
    map.ChangedData = true;
    // Both the data and the roofs are marked as changed, but this call touches the roof lines
    // alone. The TXT mark therefore stays off until the full refresh at the end.
    w.UpdateRoofProperties();
    EXPECT_EQ(Text("OutputTextFileRFM"), "/maps/a.rfm");
    EXPECT_EQ(Text("OutputTextMapRoofCount"), "5");
    EXPECT_TRUE(w.Control("CanvasRFM")->isVisibleTo(&w));
    EXPECT_FALSE(w.Control("CanvasTXT")->isVisibleTo(&w));
    map.Bridge[0].Top = map.Bridge[0].Left = 3;
    w.UpdateBridgeProperties();
    EXPECT_EQ(Text("OutputTextMapBridgeCount"), "blown bridge");
    w.UpdateProperties();
    EXPECT_TRUE(w.Control("CanvasTXT")->isVisibleTo(&w));
    EXPECT_TRUE(w.Control("PushButtonCheckRoofs")->isEnabled());
}

TEST_F(MapPropertiesWindowTest, WidthsFollowTheWindowAndTheTriangleAligns)
{
    WindowMapProperties& w = Build();
    w.show();
    struct Case {
        int width;
        int files;
        int interior;
        int sizes;
        int triangle;
    };
    // Each width is the window's less a fixed margin: 95 for the file lines, 20 for the interior
    // line and 115 for the sizes, with the triangle 30 pixels from the right edge. At 446 that
    // makes 351, 426, 331 and 416.
    for (const auto& c : { Case { 446, 351, 426, 331, 416 }, Case { 700, 605, 680, 585, 670 } }) {
        w.resize(c.width, w.height());
        // Lets pending resize and layout events arrive before the widths are read.
        QApplication::processEvents();
        EXPECT_EQ(w.Control("OutputTextMapType")->width(), c.files) << c.width;
        EXPECT_EQ(w.Control("OutputTextFileBRDG")->width(), c.files) << c.width;
        EXPECT_EQ(w.Control("OutputTextFileInterior")->width(), c.interior) << c.width;
        EXPECT_EQ(w.Control("OutputTextMapSizePixelMMM")->width(), c.sizes) << c.width;
        EXPECT_EQ(w.DisclosureTriangle1()->x(), c.triangle) << c.width;
    }
    w.resize(800, w.height());
    QApplication::processEvents();
    // The content stops growing at 700 pixels, even when a wider window is asked for.
    EXPECT_EQ(w.Content()->width(), 700);
    // a window narrower than the widths allow gives zero widths, never negative ones
    w.setMinimumSize(0, 0);
    // The minimum size had to go first, or the window would refuse this width. 64 - 95 is -31,
    // which must be held at 0.
    w.resize(64, w.height());
    QApplication::processEvents();
    EXPECT_EQ(w.Control("OutputTextMapType")->width(), 0);

    // The first click turns the file lines to the right, so the end of a long path can be read,
    // and the second turns them back. The map type and size lines stay on the left throughout.
    QTest::mouseClick(w.DisclosureTriangle1(), Qt::LeftButton);
    EXPECT_TRUE(w.Output("OutputTextFileInterior")->alignment() & Qt::AlignRight);
    EXPECT_TRUE(w.Output("OutputTextFileTXT")->alignment() & Qt::AlignRight);
    EXPECT_TRUE(w.Output("OutputTextMapType")->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(w.Output("OutputTextMapSizeTiles")->alignment() & Qt::AlignLeft);
    QTest::mouseClick(w.DisclosureTriangle1(), Qt::LeftButton);
    EXPECT_TRUE(w.Output("OutputTextFileTXT")->alignment() & Qt::AlignLeft);
}

TEST_F(MapPropertiesWindowTest, ActivateResetsTheEditCaptionsAndRefreshes)
{
    WindowMapProperties& w = Build();
    map.MapDataFileName = "/maps/b.txt";
    QEvent activate(QEvent::WindowActivate);
    // Sent directly and handled before the call returns, so the test does not depend on the window
    // system giving the window focus.
    QApplication::sendEvent(&w, &activate);
    EXPECT_EQ(captionResets, 1);
    EXPECT_EQ(Text("OutputTextFileTXT"), "/maps/b.txt");
}

// The place is stored on closing only, never while the program starts; ShowMeNow puts it back.
TEST_F(MapPropertiesWindowTest, GeometryStoredOnCloseAndFileCloseClosesOnlyThisWindow)
{
    WindowMapProperties& w = Build();
    w.ShowMeNow();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Content()->size(), QSize(446, 440));
    w.setGeometry(200, 150, 500, w.height());
    // Asserted first because the subscript below would insert an empty handler for a missing name,
    // and calling that throws.
    ASSERT_TRUE(menuHandlers.count("MenuFileClose"));
    EXPECT_FALSE(menuHandlers["MenuFileClose"]());
    EXPECT_FALSE(w.isVisible());
    const WindowCoordinatesClass& entry = settings.gCoordsWindows[6];
    EXPECT_EQ(entry.Left, 200);
    EXPECT_EQ(entry.Top, 150);
    EXPECT_EQ(entry.Width, 500);
    EXPECT_EQ(entry.Height, 440);

    w.ShowMeNow();
    // The window was closed at this place, so showing it again must bring it back from the
    // settings entry.
    EXPECT_EQ(w.geometry().topLeft(), QPoint(200, 150));
    settings.gWeAreLoadingOnStart = true;
    w.setGeometry(10, 10, 300, w.height());
    w.close();
    // The window was closed at 10, but with the loading flag set the entry keeps the 200 of the
    // earlier close.
    EXPECT_EQ(settings.gCoordsWindows[6].Left, 200);
}
