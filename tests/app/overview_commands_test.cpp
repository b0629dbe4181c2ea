#include <gtest/gtest.h>

#include "app/app_graphics.h"
#include "app/app_save.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "openmap_testing.h"
#include "windows/newmap/windownewmapdialog.h"
#include "windows/overview/windowmmm.h"
#include "windows/overview/windowovm.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// What the screen shows of a viewer's canvas: its window's pixels as last drawn, once pending paints are done.
QImage Shown(QWidget& window, const QWidget& canvas)
{
    QCoreApplication::processEvents();
    const QPoint at = canvas.mapTo(&window, QPoint(0, 0));
    return window.screen()->grabWindow(window.winId(), at.x(), at.y(), canvas.width(), canvas.height()).toImage();
}

// Whether `shown` is `picture` from its top left, pixel for pixel as far as both go.
bool ShowsPicture(const QImage& shown, const QImage& picture)
{
    if (shown.isNull() || picture.isNull())
        return false;
    for (int y = 0; y < std::min(shown.height(), picture.height()); ++y)
        for (int x = 0; x < std::min(shown.width(), picture.width()); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFFu) != (picture.pixel(x, y) & 0xFFFFFFu))
                return false;
    return true;
}

// Whether `shown` is the canvas's own ground alone, with no picture on it.
bool ShowsNone(const QImage& shown, const QWidget& canvas)
{
    if (shown.isNull())
        return false;
    const QRgb ground = canvas.palette().window().color().rgb() & 0xFFFFFFu;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFFu) != ground)
                return false;
    return true;
}

} // namespace

// A VE2 set without its overview and minimap files: opening computes both, Save writes them, and the set
// opened again carries no change marks.
TEST(OverviewCommands, AVE2SetWithoutOverviewAndMinimapSavesClean)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), kMapTypeVE2);
    ASSERT_TRUE(QFile::remove(files.ovm));
    ASSERT_TRUE(QFile::remove(files.mmm));
    {
        ScriptedApp scripted(root.path());
        scripted.app->settings.gPreferedGenerateOVMMMM = true;
        scripted.app->OpenMap(files.data);
        MapClass* map = scripted.Map();
        ASSERT_NE(map, nullptr);
        EXPECT_FALSE(scripted.Editor().state.thisWindowOverviewPicture.isNull());
        EXPECT_FALSE(scripted.Editor().state.thisWindowMiniMapPicture.isNull());
        EXPECT_TRUE(map->ChangedOVM);
        EXPECT_TRUE(map->ChangedMMM);
        SaveItAll(scripted.Editor(), false, true);
        EXPECT_FALSE(map->AnyChangeFlagSet());
        EXPECT_FALSE(scripted.Editor().isWindowModified());
    }
    EXPECT_TRUE(QFile::exists(files.ovm));
    EXPECT_TRUE(QFile::exists(files.mmm));
    ScriptedApp again(root.path());
    again.app->OpenMap(files.data);
    ASSERT_NE(again.Map(), nullptr);
    EXPECT_FALSE(again.Map()->AnyChangeFlagSet());
    EXPECT_EQ(again.Map()->MapOVMFileName, files.ovm);
}

// The Generate commands by name: each makes its picture, marks its part and refreshes the viewer shown.
TEST(OverviewCommands, GenerateCommandsMarkTheirPartAndRefreshTheViewers)
{
    OpenedMapSet set(kMapTypeVH3);
    auto& [root, files, scripted] = set;
    MapClass* map = scripted.Map();
    ASSERT_NE(map, nullptr);
    WindowEditor& editor = scripted.Editor();
    MenuBar1& menus = MenuBar1::Instance();
    // The commands bound as the program binds them at start-up.
    BindApplicationMenuHandlers(menus, ApplicationMenuContextFor(*scripted.app));
    BindMapGraphicsCommands(menus);
    ASSERT_FALSE(map->AnyChangeFlagSet());

    EXPECT_TRUE(menus.Dispatch(QStringLiteral("GenerateOVMfromBGM")));
    EXPECT_TRUE(map->ChangedOVM);
    EXPECT_FALSE(map->ChangedMMM);
    EXPECT_EQ(editor.state.thisWindowOverviewPicture.size(), QSize(map->MapOVMWidth, map->MapOVMHeight));

    menus.Dispatch(QStringLiteral("MenuVisibilityMMM"));
    ASSERT_TRUE(WindowMMM::Exists());
    EXPECT_TRUE(WindowMMM::Instance().isVisible());
    EXPECT_EQ(WindowMMM::Instance().windowTitle(),
        QStringLiteral("MMM (%1x%2 pixels)").arg(map->MapMMMWidth).arg(map->MapMMMHeight));
    editor.state.thisWindowMiniMapPicture.fill(Qt::red);
    EXPECT_TRUE(menus.Dispatch(QStringLiteral("GenerateMMMfromOVM")));
    EXPECT_TRUE(map->ChangedMMM);
    EXPECT_NE(WindowMMM::Instance().Backdrop().pixel(2, 2), qRgb(255, 0, 0)) << "the shown minimap follows";

    // Without a background the command still marks its part, as the game's editor does.
    map->ClearChangeFlags();
    editor.state.thisWindowLayer[0] = QImage();
    EXPECT_TRUE(menus.Dispatch(QStringLiteral("GenerateMMMfromBGM")));
    EXPECT_TRUE(map->ChangedMMM);

    // Shown, the overview window comes in front of the editor.
    editor.show();
    editor.activateWindow();
    QCoreApplication::processEvents();
    menus.Dispatch(QStringLiteral("MenuVisibilityOVM"));
    ASSERT_TRUE(WindowOVM::Exists());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &WindowOVM::Instance());
    EXPECT_EQ(WindowOVM::Instance().windowTitle(),
        QStringLiteral("OVM (%1x%2 pixels)").arg(map->MapOVMWidth).arg(map->MapOVMHeight));
    // File > Close while the overview window is in front closes it.
    EXPECT_TRUE(WindowOVM::Instance()._MenuFileClose_Action());
}

// A viewer shows the open map's picture, or none when it has none. After a set with an overview and a
// minimap comes a new map from a template picture (the largest size row, the picture as its background),
// a set without an overview file, or no map (File > Close); the viewers are kept open through it, shown
// again, shown for the first time from where start-up built them hidden, or shown after they were closed.
TEST(OverviewCommands, TheViewersShowTheOpenMapsPicturesOrNone)
{
    enum class Next { NewFromTemplate, OpenWithoutOverview, Close };
    enum class Way { KeptOpen, ShownAgain, ShownFromHidden, ShownAfterClosing };
    for (Next next : { Next::NewFromTemplate, Next::OpenWithoutOverview, Next::Close })
        for (Way way : { Way::KeptOpen, Way::ShownAgain, Way::ShownFromHidden, Way::ShownAfterClosing }) {
            SCOPED_TRACE(testing::Message() << "next " << int(next) << ", way " << int(way));
            OpenedMapSet set(kMapTypeVH3);
            auto& [root, files, scripted] = set;
            ASSERT_NE(scripted.Map(), nullptr);
            ASSERT_FALSE(scripted.Editor().state.thisWindowOverviewPicture.isNull());
            MenuBar1& menus = MenuBar1::Instance();
            BindApplicationMenuHandlers(menus, ApplicationMenuContextFor(*scripted.app));
            BindMapGraphicsCommands(menus);
            scripted.Editor().show();
            const auto showViewers = [&menus] {
                menus.Dispatch(QStringLiteral("MenuVisibilityOVM"));
                menus.Dispatch(QStringLiteral("MenuVisibilityMMM"));
            };

            if (way == Way::ShownFromHidden) {
                WindowOVM::Instance();
                WindowMMM::Instance();
            }
            else {
                showViewers();
                // The set's own pictures first, so that the screen is known to show a picture when there is one.
                WindowOVM& ovm = WindowOVM::Instance();
                WindowMMM& mmm = WindowMMM::Instance();
                EXPECT_TRUE(
                    ShowsPicture(Shown(ovm, *ovm.CanvasOVM()), scripted.Editor().state.thisWindowOverviewPicture));
                EXPECT_TRUE(
                    ShowsPicture(Shown(mmm, *mmm.CanvasMMM()), scripted.Editor().state.thisWindowMiniMapPicture));
            }
            if (way == Way::ShownAfterClosing) {
                WindowOVM::Instance()._MenuFileClose_Action();
                WindowMMM::Instance()._MenuFileClose_Action();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                ASSERT_FALSE(WindowOVM::Exists());
                ASSERT_FALSE(WindowMMM::Exists());
            }

            if (next == Next::NewFromTemplate) {
                const QString templatePath = root.filePath(QStringLiteral("template.png"));
                ASSERT_TRUE(Drawn(720, 480, QColor(220, 200, 110)).save(templatePath));
                menus.Dispatch(QStringLiteral("MenuFileNew"), -1, &scripted.Editor());
                ASSERT_TRUE(WindowNewMapDialog::Exists());
                WindowNewMapDialog& dialog = WindowNewMapDialog::Instance();
                dialog.PopupMenuType()->setCurrentIndex(dialog.PopupMenuType()->findText("bigger VHR map 4x4"));
                dialog.PushButtonTemplate()->click();
                scripted.choosers.openAnswers = { templatePath };
                dialog.PushButtonLoadGraphicFile()->click();
                dialog.PushButtonCreate()->click();
                ASSERT_NE(scripted.Map(), nullptr);
                ASSERT_EQ(scripted.Map()->MapXTiles, 18) << "the template's size";
                EXPECT_TRUE(scripted.Editor().state.thisWindowOverviewPicture.isNull());
            }
            else if (next == Next::OpenWithoutOverview) {
                const MapSetFiles second = WriteMapSet(root.path(), kMapTypeVH3, QStringLiteral("Second"));
                ASSERT_TRUE(QFile::remove(second.ovm));
                ASSERT_TRUE(SaveMapPictureFile(second.mmm, Drawn(120, 120, Qt::red), MapPictureKind::MMM, 16, 3).ok);
                scripted.app->settings.gPreferedGenerateOVMMMM = false;
                scripted.app->OpenMap(second.data);
                ASSERT_NE(scripted.Map(), nullptr);
                ASSERT_EQ(scripted.Map()->MapDataFileName, second.data);
                EXPECT_TRUE(scripted.Editor().state.thisWindowOverviewPicture.isNull());
            }
            else {
                menus.Dispatch(QStringLiteral("MenuFileClose"), -1, &scripted.Editor());
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                ASSERT_EQ(scripted.Map(), nullptr);
            }
            if (way != Way::KeptOpen)
                showViewers();

            ASSERT_TRUE(WindowOVM::Exists());
            WindowOVM& ovm = WindowOVM::Instance();
            EXPECT_TRUE(ovm.isVisible());
            EXPECT_EQ(ovm.windowTitle().toStdString(), "OVM");
            EXPECT_TRUE(ShowsNone(Shown(ovm, *ovm.CanvasOVM()), *ovm.CanvasOVM()));

            ASSERT_TRUE(WindowMMM::Exists());
            WindowMMM& mmm = WindowMMM::Instance();
            EXPECT_TRUE(mmm.isVisible());
            const QImage minimapShown = Shown(mmm, *mmm.CanvasMMM());
            if (const MapClass* map = scripted.Map()) {
                EXPECT_EQ(mmm.windowTitle().toStdString(),
                    QStringLiteral("MMM (%1x%2 pixels)").arg(map->MapMMMWidth).arg(map->MapMMMHeight).toStdString());
                EXPECT_TRUE(ShowsPicture(minimapShown, scripted.Editor().state.thisWindowMiniMapPicture));
            }
            else {
                EXPECT_EQ(mmm.windowTitle().toStdString(), "MMM");
                EXPECT_TRUE(ShowsNone(minimapShown, *mmm.CanvasMMM()));
            }
            EXPECT_TRUE(scripted.dialogs->messages.empty()) << scripted.dialogs->messages.front().toStdString();
        }
}
