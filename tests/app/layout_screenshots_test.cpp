#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_openmap.h"
#include "editor/canvas/canvas1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "support/sampleshots.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QWheelEvent>

namespace {

// What a user does with the mouse and the window frame, through xdotool where it is installed (the window
// manager then sees it as it sees a user), else as Qt's own events.
class User {
public:
    explicit User(WindowEditor& editor)
        : editor_(editor)
        , xdotool_(QStandardPaths::findExecutable(QStringLiteral("xdotool")))
    {
    }

    void ResizeWindow(QSize size)
    {
        if (!xdotool_.isEmpty())
            Run({ QStringLiteral("windowsize"), QString::number(editor_.winId()), QString::number(size.width()),
                QString::number(size.height()) });
        else
            editor_.resize(size);
        Wait(600);
    }

    // Turns the wheel by `notches` over the middle of the canvas: positive towards the user, which scrolls down.
    void Wheel(int notches, bool shift = false)
    {
        const QPoint middle = editor_.Canvas()->mapToGlobal(editor_.Canvas()->rect().center());
        if (!xdotool_.isEmpty()) {
            Run({ QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()) });
            QStringList click { QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(std::abs(notches)),
                QStringLiteral("--delay"), QStringLiteral("30"),
                notches > 0 ? QStringLiteral("5") : QStringLiteral("4") };
            if (shift)
                Run({ QStringLiteral("keydown"), QStringLiteral("shift") });
            Run(click);
            if (shift)
                Run({ QStringLiteral("keyup"), QStringLiteral("shift") });
        }
        else {
            for (int i = 0; i < std::abs(notches); ++i) {
                QWheelEvent event(editor_.mapFromGlobal(QPointF(middle)), QPointF(middle), QPoint(),
                    QPoint(0, notches > 0 ? -120 : 120), Qt::NoButton, shift ? Qt::ShiftModifier : Qt::NoModifier,
                    Qt::NoScrollPhase, false);
                QApplication::sendEvent(&editor_, &event);
            }
        }
        Wait(400);
    }

private:
    void Run(const QStringList& arguments)
    {
        QProcess::execute(xdotool_, arguments);
        Wait(50);
    }

    WindowEditor& editor_;
    QString xdotool_;
};

// A small map cut out of the open one: its top-left tiles with their background.
void OpenPartOfTheMap(WindowEditor& editor, const MapClass& from, const QImage& background, int xTiles, int yTiles)
{
    auto map = std::make_unique<MapClass>();
    ASSERT_TRUE(map->MapInit(from.MapType, xTiles, yTiles, MapInitSettingsFrom(editor.Settings())));
    map->SetScale(from.MapWidthOfElement == 16 ? 8 : 5);
    for (int y = 0; y < yTiles; ++y)
        for (int x = 0; x < xTiles; ++x)
            map->MapData.Data[std::size_t(y * xTiles + x)] = from.MapData.Data[std::size_t(y * from.MapXTiles + x)];
    map->MapName = QByteArrayLiteral("Ford");
    editor.state.thisWindowLayer[0] = background.copy(0, 0, map->MapPixelWidth(), map->MapPixelHeight());
    editor.state.thisWindowMiniMapPicture = QImage();
    editor.state.thisWindowMap = std::move(map);
    editor.AdjustControlsOnThisWindow(true, true, true);
    editor.AdjustPopupMenusOnThisWindow();
}

} // namespace

// Opens the sample map, narrows the window over it and scrolls with the wheel, then opens smaller maps and
// resizes the window over them, saving a picture of the screen at each step. Runs only when Q7V_LAYOUT_SHOTS
// names a folder and Q7V_LAYOUT_SAMPLE a sample map set's folder, under a display server, best with a window
// manager, e.g.
//     Q7V_LAYOUT_SHOTS=shots Q7V_LAYOUT_SAMPLE=sample QT_QPA_PLATFORM=xcb
//         xvfb-run -s "-screen 0 1920x1080x24" tests/tests_app --gtest_filter=LayoutScreenshots.*
TEST(LayoutScreenshots, ResizingTheWindowOverLargeAndSmallMaps)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_LAYOUT_SHOTS", "Q7V_LAYOUT_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    SetShotDefaults(app.settings);
    WindowCoordinatesClass& entry = app.settings.gCoordsWindows[kWindowEditor];
    entry = {};
    PlaceWindow(app.settings, kWindowEditor, QRect(40, 40, 1000, 760));
    WindowEditor& editor = WindowEditor::Instance();
    editor.ShowMeNow();
    Wait(600);
    OpenMapSet(editor, NewMapTableOf(app), run.DataFilePath(), false);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    Wait(600);
    User user(editor);
    auto shot = [&](const char* name, QRect expectedStore = {}) {
        Wait(400);
        EXPECT_TRUE(Shot(folder, QLatin1StringView(name)));
        // What the window shows is what its entry holds, once the window system has reported it.
        if (!expectedStore.isNull()) {
            EXPECT_EQ(QRect(entry.Left, entry.Top, entry.Width, entry.Height), expectedStore) << name;
        }
    };
    shot("layout-01-sample-map.png", editor.geometry());

    // Narrowed by the user, then scrolled down and right with the wheel.
    user.ResizeWindow(QSize(560, 420));
    shot("layout-02-narrowed.png", editor.geometry());
    user.Wheel(20);
    user.Wheel(20, true);
    shot("layout-03-wheel-scrolled.png");

    // A map smaller than the window: the window shrinks around it.
    const std::unique_ptr<MapClass> sampleData = std::move(editor.state.thisWindowMap);
    const QImage background = editor.state.thisWindowLayer[0];
    user.ResizeWindow(QSize(1000, 760));
    OpenPartOfTheMap(editor, *sampleData, background, 10, 7);
    shot("layout-04-small-map.png", editor.geometry());
    // Widening it snaps back to the map.
    user.ResizeWindow(QSize(900, 700));
    shot("layout-05-widened-snaps-back.png", editor.geometry());
    // Narrower than the map: the bars scroll what is left over.
    user.ResizeWindow(QSize(300, 220));
    user.Wheel(10);
    shot("layout-06-small-map-narrowed.png");

    // A map smaller than the window's least size sits in the top left corner.
    OpenPartOfTheMap(editor, *sampleData, background, 3, 2);
    shot("layout-07-tiny-map.png");
    EXPECT_EQ(editor.state.thisXOffset, 0);
    EXPECT_EQ(editor.state.thisYOffset, 0);

    editor.state.thisWindowMap->ClearChangeFlags();
}
