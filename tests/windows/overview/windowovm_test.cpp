/*
 * Tests the overview and minimap windows, first through free functions that work out layout,
 * scroll steps and menu states from plain values, then through the widgets. FakeViewerEditor plays
 * the editor: its services are lambdas over its own fields, so a test changes a field, calls the
 * window and checks the effect. WindowOVMTest owns the settings and that fake, and both have to
 * outlive the windows built on them. A window hands over its menu rules when it is built and
 * RunRules runs them later, so the window comes first.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "windows/fakeeditorhost.h"
#include "windows/layers/windowlayers.h"
#include "windows/overview/overviewlayout.h"
#include "windows/overview/overviewmenuenabling.h"
#include "windows/overview/windowmmm.h"
#include "windows/overview/windowovm.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

#include <map>
#include <memory>

namespace {

// The editor's side as a test keeps it: an overview and a minimap picture, menu items by name, and the mines
// overlay builder counting its work.
struct FakeViewerEditor {
    // When false, both picture services return nullptr and hasMap reports false, so a window sees
    // an editor with no open map.
    bool map = true;
    QImage overview;
    QImage minimap;
    QSize minimapSize;
    std::uint64_t minesKey = 1;
    int showEditor = 0;
    // Actions are made on first request and owned here, so the window and the test get the same
    // QAction for a name and see one check mark.
    std::map<QString, std::unique_ptr<QAction>> items;
    // Outcome of the last RunRules, keyed by item name with the index appended when it is 0 or
    // more, such as ExportMinesOVMPict3. The pair is the enabled flag and the check mark, empty
    // where the rule gives none.
    std::map<QString, std::pair<bool, std::optional<bool>>> states;

    QAction* Item(const QString& name)
    {
        auto& item = items[name];
        if (!item) {
            // The layer item starts with the caption BGM so that a test can see the overview
            // window rename it to OVM.
            item = std::make_unique<QAction>(name == QLatin1String("LayersBGMShow") ? QStringLiteral("BGM")
                    : name == QLatin1String("LayersMinesShow")                      ? QStringLiteral("Mines/Explosives")
                                                               : QStringLiteral("Show map editor"));
        }
        return item.get();
    }

    OverviewViewerServices Services()
    {
        OverviewViewerServices services;
        services.menuItem = [this](const QString& name) { return Item(name); };
        services.showEditor = [this] { ++showEditor; };
        services.overview = [this]() -> const QImage* { return map ? &overview : nullptr; };
        services.minimap = [this]() -> const QImage* { return map ? &minimap : nullptr; };
        services.hasMap = [this] { return map; };
        services.minimapSize = [this] { return minimapSize; };
        // The overlay is transparent but for one red pixel at (1, 1), which tells a mine from the
        // picture under it.
        services.minefieldLayer = [](int width, int height, int) {
            QImage mines(width, height, QImage::Format_ARGB32);
            mines.fill(Qt::transparent);
            mines.setPixel(1, 1, qRgb(255, 0, 0));
            return mines;
        };
        services.minesKey = [this] { return minesKey; };
        services.setEnableRules
            = [this](QWidget*, std::function<void(const OverviewViewerServices::ItemSetter&)> rules) {
                  apply = std::move(rules);
              };
        return services;
    }
    // Needs a window built beforehand, since calling an empty std::function throws
    // std::bad_function_call. Clearing first keeps the results of an earlier run out.
    void RunRules()
    {
        states.clear();
        apply([this](const QString& name, int index, bool enabled, std::optional<bool> checked) {
            states[name + (index >= 0 ? QString::number(index) : QString())] = { enabled, checked };
        });
    }
    std::function<void(const OverviewViewerServices::ItemSetter&)> apply;
};

QImage Picture(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

class WindowOVMTest : public testing::Test {
protected:
    void SetUp() override
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        settings.gWeAreLoadingOnStart = false;
        settings.gLayerActiveOVM = true;
        settings.gLayerActiveExplosives = false;
        // Starts from default coordinates, so the size is the one thing the window takes from the
        // test. The picture set below is larger than that size both ways and gives both scroll
        // bars a range.
        settings.gCoordsWindows[WindowOVM::kWindowNumber] = WindowCoordinatesClass {};
        settings.gCoordsWindows[WindowOVM::kWindowNumber].Width = 300;
        settings.gCoordsWindows[WindowOVM::kWindowNumber].Height = 300;
        editor.overview = Picture(716, 1024, qRgb(0, 0, 255));
    }
    std::unique_ptr<WindowOVM> Window() { return std::make_unique<WindowOVM>(settings, editor.Services()); }

    AppSettings settings;
    FakeViewerEditor editor;
};

} // namespace

TEST(OverviewLayout, FitsTheWindowToThePicture)
{
    struct Case {
        QSize window, picture;
        QSize expectedWindow, expectedCanvas;
        int horizontalMaximum, verticalMaximum;
        std::optional<int> horizontalPage, verticalPage;
    };
    // The canvas is the window less 16 pixels each way, 300 - 16 = 284. A maximum is what the
    // picture has beyond the canvas: 716 - 284 = 432 and 1024 - 284 = 740. The page step is the
    // canvas less 20, so 264. The second picture fits whole, so the window shrinks to 216 by 166
    // and no page steps are given. The third is exactly as wide as the canvas, which gives a
    // maximum of 0 but still a page step.
    for (const Case& c : { Case { { 300, 300 }, { 716, 1024 }, { 300, 300 }, { 284, 284 }, 432, 740, 264, 264 },
             Case { { 300, 300 }, { 200, 150 }, { 216, 166 }, { 200, 150 }, 0, 0, std::nullopt, std::nullopt },
             Case { { 300, 300 }, { 284, 1000 }, { 300, 300 }, { 284, 284 }, 0, 716, 264, 264 } }) {
        const OverviewLayout layout = LayOutOverview(c.window, c.picture);
        EXPECT_EQ(layout.window, c.expectedWindow) << c.picture.width();
        EXPECT_EQ(layout.canvas, c.expectedCanvas);
        EXPECT_EQ(layout.horizontalMaximum, c.horizontalMaximum);
        EXPECT_EQ(layout.verticalMaximum, c.verticalMaximum);
        EXPECT_EQ(layout.horizontalPageStep, c.horizontalPage);
        EXPECT_EQ(layout.verticalPageStep, c.verticalPage);
    }
    // Without a picture the canvas still follows the window, 300 - 16 by 200 - 16, and there is
    // nothing to scroll.
    const OverviewLayout empty = LayOutOverview({ 300, 200 }, std::nullopt);
    EXPECT_EQ(empty.canvas, QSize(284, 184));
    EXPECT_EQ(empty.horizontalMaximum, 0);
}

TEST(OverviewLayout, WheelAndArrowSteps)
{
    struct Case {
        int dx, dy, resolution;
        bool control, shift;
        QSize expected;
    };
    // The step is the movement times the resolution, 1 * 3 = 3 or 40 * 3 = 120. Control doubles
    // it, and Shift swaps the axes, so a vertical wheel turn scrolls sideways.
    for (const Case& c : { Case { 0, 1, 3, false, false, { 0, 3 } }, Case { 0, 1, 3, true, false, { 0, 6 } },
             Case { 0, 1, 3, false, true, { 3, 0 } }, Case { 40, 0, 3, false, false, { 120, 0 } },
             Case { 40, 0, 3, true, false, { 240, 0 } }, Case { 40, 0, 3, false, true, { 0, 120 } } })
        EXPECT_EQ(OverviewScrollDelta(c.dx, c.dy, c.resolution, c.control, c.shift), c.expected);
}

TEST(OverviewMenuEnabling, FollowsMapPicturesAndGirders)
{
    // A name that is not found fails the test by itself, because the false returned for it would
    // otherwise satisfy an EXPECT_FALSE.
    auto enabled = [](const std::vector<OverviewMenuItemState>& states, const char* name, int index = -1) {
        for (const OverviewMenuItemState& state : states)
            if (state.name == QLatin1StringView(name) && state.index == index)
                return state.enabled;
        ADD_FAILURE() << name;
        return false;
    };
    // No map: every item off, the check marks still following the settings.
    const auto none = OverviewWindowMenuStates({ false, true, true, true, true }, true, false);
    for (const OverviewMenuItemState& state : none)
        EXPECT_FALSE(state.enabled) << qPrintable(state.name);
    // The two arguments after the flags are the check marks of the last two entries, here true and
    // false, and they hold even while the items are disabled.
    EXPECT_EQ(none.back().checked, false);
    EXPECT_EQ(none[none.size() - 2].checked, true);
    EXPECT_EQ(none.size(), 21u);

    // No background: the generators from it are off, "MMM from OVM" is on with an overview.
    const auto noBackground = OverviewWindowMenuStates({ true, false, true, false, true }, true, true);
    EXPECT_FALSE(enabled(noBackground, "GenerateOVMfromBGM"));
    EXPECT_FALSE(enabled(noBackground, "GenerateMMMfromBGMWithTreeImages"));
    EXPECT_TRUE(enabled(noBackground, "GenerateMMMfromOVM"));
    EXPECT_TRUE(enabled(noBackground, "ExportMinesOVMPict", 3));

    // No girders: the four girder generators off in the overview window, two in the minimap window.
    const auto noGirders = OverviewWindowMenuStates({ true, true, false, false, false }, true, true);
    // Trees alone need no girders, so this generator stays on while those that draw girders go
    // off.
    EXPECT_TRUE(enabled(noGirders, "GenerateOVMfromBGMWithTreeImages"));
    EXPECT_FALSE(enabled(noGirders, "GenerateOVMfromBGMWithGirder"));
    EXPECT_FALSE(enabled(noGirders, "GenerateMMMfromBGMWithGirderAndTreeImages"));
    EXPECT_FALSE(enabled(noGirders, "LayersBGMShow"));
    const auto minimap = MinimapWindowMenuStates({ true, true, false, false, false });
    EXPECT_EQ(minimap.size(), 10u);
    // Importing is possible before there is a minimap picture, whereas exporting waits for one;
    // the last check below turns on just the map and the minimap flag to show it.
    EXPECT_TRUE(enabled(minimap, "ImportImportMinimapTarga"));
    EXPECT_FALSE(enabled(minimap, "ExportExportMMMFile"));
    EXPECT_FALSE(enabled(minimap, "GenerateMMMfromBGMWithGirder"));
    EXPECT_TRUE(enabled(minimap, "GenerateMMMfromBGM"));
    EXPECT_TRUE(enabled(MinimapWindowMenuStates({ true, false, false, true, false }), "ExportExportMinimapPict"));
}

TEST_F(WindowOVMTest, LaysItselfOutForThePictureAndTitlesItsSize)
{
    auto window = Window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("OVM (716x1024 pixels)"));
    EXPECT_EQ(window->CanvasOVM()->size(), QSize(284, 284));
    EXPECT_EQ(window->ScrollBarHorizontal()->maximum(), 432);
    EXPECT_EQ(window->ScrollBarVertical()->maximum(), 740);
    EXPECT_EQ(window->ScrollBarVertical()->pageStep(), 264);
    // The vertical bar starts at the canvas's right edge, is 16 pixels wide and ends where the
    // canvas does.
    EXPECT_EQ(window->ScrollBarVertical()->geometry(), QRect(284, 0, 16, 284));

    // Scrolled to the far corner, then a smaller picture: the offsets come back into range.
    window->ScrollBarHorizontal()->setValue(432);
    window->ScrollBarVertical()->setValue(740);
    EXPECT_EQ(window->thisXOffset, 432);
    editor.overview = Picture(200, 150, qRgb(0, 255, 0));
    // RepaintCanvas fetches the picture again and lays the window out anew. 200 by 150 fits whole,
    // so both maxima fall to 0 and the old offsets of 432 and 740 have to follow.
    window->RepaintCanvas();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("OVM (200x150 pixels)"));
    EXPECT_EQ(window->AreaSize(), QSize(216, 166));
    EXPECT_EQ(window->CanvasOVM()->size(), QSize(200, 150));
    EXPECT_EQ(window->thisXOffset, 0);
    EXPECT_EQ(window->thisYOffset, 0);
}

TEST_F(WindowOVMTest, ScrollsByWheelAndArrowsAndKeepsTheMinesOverlay)
{
    settings.gMouseWheelResolution = 3;
    settings.gArrowKeyResolution = 40;
    auto window = Window();
    window->MouseWheelAction(0, 1, Qt::NoModifier);
    EXPECT_EQ(window->thisYOffset, 3);
    // The arrow goes in as 40 units and is then multiplied by the wheel resolution, so with
    // Control it moves 40 * 3 * 2 = 240.
    EXPECT_TRUE(window->KeyDown(Qt::Key_Right, Qt::ControlModifier));
    EXPECT_EQ(window->thisXOffset, 240);
    EXPECT_FALSE(window->KeyDown(Qt::Key_A, Qt::NoModifier));

    // The overlay is built once and kept over paints until what it shows changes.
    settings.gLayerActiveExplosives = true;
    QImage canvas(284, 284, QImage::Format_RGB32);
    for (int paint = 0; paint < 3; ++paint) {
        // The painter lives for one pass only, because a QImage takes one active painter at a
        // time.
        QPainter g(&canvas);
        window->CanvasOVM_Paint(g);
    }
    EXPECT_EQ(window->MinesOverlayBuilds(), 1);
    // The key and the diameter both change before the next paint, and together they cost a single
    // rebuild.
    editor.minesKey = 2;
    settings.gColorOVMDiameterExplosives += 2;
    QPainter g(&canvas);
    window->CanvasOVM_Paint(g);
    EXPECT_EQ(window->MinesOverlayBuilds(), 2);
}

TEST_F(WindowOVMTest, MenuPaletteAndContextualMenuSwitchTheLayersAlike)
{
    NoEditorHost host;
    // The palette takes its settings and host from static setters, so both are set before the
    // instance is fetched.
    WindowLayers::SetApplicationSettings(&settings);
    WindowLayers::SetHost(&host);
    WindowLayers& palette = WindowLayers::Instance();
    auto window = Window();
    window->Event_Activate();
    EXPECT_EQ(editor.Item(QStringLiteral("LayersBGMShow"))->text(), QStringLiteral("OVM"));
    EXPECT_EQ(palette.Button(0)->text(), QStringLiteral("OVM"));
    EXPECT_EQ(palette.Button(4)->text(), QStringLiteral("Mines"));

    // A layer's state shows in three places: the settings flag, the menu item's check mark and the
    // palette button. Each switching route below has to leave the three equal.
    auto agree = [&](bool ovm, bool mines) {
        EXPECT_EQ(settings.gLayerActiveOVM, ovm);
        EXPECT_EQ(settings.gLayerActiveExplosives, mines);
        EXPECT_EQ(editor.Item(QStringLiteral("LayersBGMShow"))->isChecked(), ovm);
        EXPECT_EQ(editor.Item(QStringLiteral("LayersMinesShow"))->isChecked(), mines);
        EXPECT_EQ(palette.Button(0)->isChecked(), ovm);
        EXPECT_EQ(palette.Button(4)->isChecked(), mines);
    };
    // SetUp left the overview on and the mines off, so this toggle turns the overview off.
    window->_LayersBGMShow_Action();
    agree(false, false);
    palette.ThisBevelButtonAction(0, true);
    agree(true, false);
    QMenu menu;
    ASSERT_TRUE(window->MouseDownConstructCMM(menu));
    const QList<QAction*> entries = menu.actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("OVM"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("Mines/Explosives"));
    EXPECT_TRUE(entries[2]->isSeparator());
    EXPECT_EQ(entries[3]->text(), QStringLiteral("Show map editor"));
    // The contextual menu passes the chosen entry's caption, so the action is picked by text. An
    // unknown caption, as below, still counts as handled but switches no layer.
    EXPECT_TRUE(window->ContextualMenuOVMDoMenuAction(entries[1]->text()));
    agree(true, true);
    EXPECT_TRUE(window->ContextualMenuOVMDoMenuAction(QStringLiteral("Show map editor")));
    EXPECT_EQ(editor.showEditor, 1);
    EXPECT_TRUE(window->ContextualMenuOVMDoMenuAction(QStringLiteral("nothing")));
    agree(true, true);

    // The drag carries the composed picture: the overview with the mines over it.
    const QImage dragged = qvariant_cast<QImage>(std::unique_ptr<QMimeData>(window->DragMimeData())->imageData());
    // The whole picture is dragged, not just the 284 by 284 part on the canvas. The masks below
    // drop the alpha byte, so only the colours are compared.
    EXPECT_EQ(dragged.size(), QSize(716, 1024));
    EXPECT_EQ(dragged.pixel(1, 1) & 0xFFFFFFu, 0xFF0000u) << "the mine over the picture";
    EXPECT_EQ(dragged.pixel(5, 5) & 0xFFFFFFu, 0x0000FFu);
    // The host is local to this test and the settings belong to the fixture, so the palette is
    // deleted and the static pointers are cleared before they go.
    delete &palette;
    WindowLayers::SetApplicationSettings(nullptr);
    WindowLayers::SetHost(nullptr);
}

TEST_F(WindowOVMTest, TheMenuRulesAndCloseStoreTheWindow)
{
    auto window = Window();
    editor.RunRules();
    EXPECT_TRUE(editor.states[QStringLiteral("LayersBGMShow")].first);
    EXPECT_EQ(editor.states[QStringLiteral("LayersBGMShow")].second, true);
    EXPECT_FALSE(editor.states[QStringLiteral("GenerateOVMfromBGM")].first) << "no background service: none";
    window->move(40, 50);
    window->_MenuFileClose_Action();
    // Closing writes the window's place into the same settings entry that SetUp filled; the width
    // stored is that of the area.
    EXPECT_EQ(settings.gCoordsWindows[WindowOVM::kWindowNumber].Width, window->AreaSize().width());
    EXPECT_EQ(settings.gCoordsWindows[WindowOVM::kWindowNumber].Left, 40);

    // Without a map no drag starts and the title stays.
    editor.map = false;
    auto empty = Window();
    EXPECT_EQ(empty->windowTitle(), QStringLiteral("OVM"));
    EXPECT_EQ(empty->DragMimeData(), nullptr);
    EXPECT_TRUE(empty->CanvasOVM_MouseDown());
}

TEST_F(WindowOVMTest, TheMinimapWindowShowsTheMapsMinimapSize)
{
    // The map stays open, so the service returns a pointer to a null image, not nullptr. The rules
    // have to take that as no overview, which keeps GenerateMMMfromOVM off at the end.
    editor.overview = QImage();
    editor.minimap = Picture(250, 180, qRgb(0, 128, 0));
    // Smaller than the picture on purpose: the map's stated size, not the picture's, decides the
    // title, area, backdrop and dragged image.
    editor.minimapSize = QSize(200, 150);
    WindowMMM window(settings, editor.Services());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("MMM (200x150 pixels)"));
    EXPECT_EQ(window.AreaSize(), QSize(200, 150));
    EXPECT_EQ(window.Backdrop().size(), QSize(200, 150));
    EXPECT_EQ(window.Backdrop().pixel(199, 149) & 0xFFFFFFu, 0x008000u);
    const QImage dragged = qvariant_cast<QImage>(std::unique_ptr<QMimeData>(window.DragMimeData())->imageData());
    EXPECT_EQ(dragged.size(), QSize(200, 150));
    editor.RunRules();
    EXPECT_TRUE(editor.states[QStringLiteral("ExportExportMMMFile")].first);
    EXPECT_FALSE(editor.states[QStringLiteral("GenerateMMMfromOVM")].first);
}

TEST_F(WindowOVMTest, TheMinimapWindowsLimitsAreThoseOfItsPictureBelowTheMenuBar)
{
    editor.minimap = Picture(40, 30, qRgb(0, 128, 0));
    editor.minimapSize = QSize(40, 30);
    OverviewViewerServices services = editor.Services();
    // A menu bar inside the window takes height of its own, which must not come out of the picture
    // area.
    services.installMenuBar = [](QMainWindow* window) { window->menuBar()->addMenu(QStringLiteral("File")); };
    WindowMMM window(settings, services);
    // A minimap smaller than 64 x 64 pixels: the picture area keeps the minimum, the menu bar comes on top.
    EXPECT_EQ(window.AreaSize(), QSize(64, 64));
    EXPECT_EQ(window.CanvasMMM()->size(), QSize(64, 64));
    EXPECT_EQ(window.Backdrop().size(), QSize(40, 30));
    window.show();
    // Asks for less than the minimum. The events are processed so that pending resizes and layouts
    // have taken effect before the sizes are read.
    window.resize(20, 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.AreaSize(), QSize(64, 64));
    EXPECT_EQ(window.height(), 64 + window.menuBar()->height());
}
