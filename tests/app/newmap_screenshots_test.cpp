/*
 * Drives the editor window, the new map dialog and the properties window through menu actions and
 * mouse clicks, and saves a picture of each stage as a PNG file. One App and its settings serve
 * the whole run, and each step builds on the state left by the one before: the loaded picture
 * fixes the map size, Create puts the map in the editor, and the properties window reports on that
 * map. The expectations between the pictures check that each one shows the intended stage.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_graphics.h"
#include "app/filechooser.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "support/sampleshots.h"
#include "support/screenshots.h"
#include "windows/mapproperties/windowmapproperties.h"
#include "windows/newmap/windownewmapdialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// A new user's first map: File > New, "big VHR map 2x2", the template area opened, a picture loaded as the
// template, Create; the map shows the picture; then the map properties. Runs only when Q7V_NEWMAP_SHOTS names
// a folder (under a display server).
TEST(NewMapScreenshots, NewMapFromAPictureAndItsProperties)
{
    const QString folder = qEnvironmentVariable("Q7V_NEWMAP_SHOTS");
    // GTEST_SKIP returns from the test, so without the variable neither the folder nor a window is
    // made.
    if (folder.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "set Q7V_NEWMAP_SHOTS and run with QT_QPA_PLATFORM=xcb under a display server";
    QDir().mkpath(folder);

    // The template: a landscape of fields, a river and a road, 1920 x 1440 pixels.
    QTemporaryDir files;
    // The temporary folder is deleted when its object leaves scope, so it is declared outside the
    // drawing block and still holds the picture when the dialog loads it.
    const QString picturePath = files.filePath(QStringLiteral("landscape.png"));
    {
        QImage picture(1920, 1440, QImage::Format_RGB32);
        picture.fill(QColor(120, 170, 80));
        QPainter painter(&picture);
        painter.fillRect(200, 150, 600, 400, QColor(220, 200, 110));
        painter.fillRect(1100, 700, 500, 500, QColor(90, 140, 60));
        painter.setPen(QPen(QColor(60, 110, 200), 60));
        painter.drawLine(0, 1000, 1920, 500);
        painter.setPen(QPen(QColor(150, 120, 90), 24));
        painter.drawLine(900, 0, 1000, 1440);
        painter.end();
        ASSERT_TRUE(picture.save(picturePath));
    }

    App app;
    SetShotDefaults(app.settings);
    app.settings.gNewCreateType = 3;
    BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(app));
    BindMapGraphicsCommands(MenuBar1::Instance());
    ScriptedFileChoosers choosers;
    PlaceWindow(app.settings, kWindowMapProperties, QRect(700, 120, 446, 440));
    app.settings.gCoordsWindows[kWindowEditor] = {};
    WindowEditor& editor = WindowEditor::Instance();
    editor.setGeometry(30, 60, 1000, 760);
    editor.show();
    editor.activateWindow();
    Wait(300);

    MenuBar1::Instance().Item(QStringLiteral("MenuFileNew"))->trigger();
    Wait(300);
    ASSERT_TRUE(WindowNewMapDialog::Exists());
    WindowNewMapDialog& dialog = WindowNewMapDialog::Instance();
    ASSERT_TRUE(dialog.isVisible());
    dialog.move(200, 200);
    dialog.PopupMenuType()->setCurrentIndex(4);
    Wait(300);
    EXPECT_EQ(dialog.EditFieldWidth()->text(), "80");
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/newmap-dialog-narrow.png")));
    EXPECT_TRUE(Shot(folder, QStringLiteral("newmap-dialog-narrow-screen.png")));

    QTest::mouseClick(dialog.PushButtonTemplate(), Qt::LeftButton);
    Wait(300);
    EXPECT_EQ(dialog.width(), 660);
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/newmap-dialog-wide-empty.png")));
    // The answer is queued before the click, because mouseClick delivers its events before it
    // returns.
    choosers.openAnswers = { picturePath };
    QTest::mouseClick(dialog.PushButtonLoadGraphicFile(), Qt::LeftButton);
    Wait(300);
    // The picture replaces the 80 chosen from the list: 1920 / 16 and 1440 / 12 both give 120
    // pixels to a deployment tile.
    EXPECT_EQ(dialog.EditFieldWidth()->text(), "16");
    EXPECT_EQ(dialog.EditFieldHeight()->text(), "12");
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/newmap-dialog-wide.png")));
    EXPECT_TRUE(Shot(folder, QStringLiteral("newmap-dialog-wide-screen.png")));

    QTest::mouseClick(dialog.PushButtonCreate(), Qt::LeftButton);
    Wait(600);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    // The point lies in the first rectangle, which covers x 200 to 799 and y 150 to 549. At x =
    // 300 the river's middle is near y = 922, and the road starts at about x = 888, so neither
    // paints over it.
    EXPECT_EQ(editor.state.thisWindowLayer[0].pixel(300, 300), qRgb(220, 200, 110));
    EXPECT_TRUE(editor.state.thisWindowMap->ChangedBGM);
    EXPECT_TRUE(Shot(folder, QStringLiteral("newmap-editor.png")));

    MenuBar1::Instance().Item(QStringLiteral("MenuVisibilityShowProperties"))->trigger();
    Wait(500);
    ASSERT_TRUE(WindowMapProperties::Exists());
    WindowMapProperties& properties = WindowMapProperties::Instance();
    EXPECT_TRUE(properties.isVisible());
    // A deployment tile is 3 x 3 tiles, hence 16 x 3 = 48 and 12 x 3 = 36.
    EXPECT_EQ(
        properties.Output(QStringLiteral("OutputTextMapSizeTiles"))->text(), "16x12 Deployment tiles  =  48x36 Tiles");
    EXPECT_TRUE(properties.grab().save(folder + QStringLiteral("/map-properties.png")));
    EXPECT_TRUE(Shot(folder, QStringLiteral("map-properties-screen.png")));
    // Only the width grows, so this last picture shows how the layout uses the extra room.
    properties.resize(700, properties.height());
    Wait(300);
    EXPECT_TRUE(properties.grab().save(folder + QStringLiteral("/map-properties-700.png")));
}
