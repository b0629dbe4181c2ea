#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_elementsfile.h"
#include "app/filechooser.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "support/screenshots.h"
#include "windows/elementsfileeditor/elementsfilemenubar.h"
#include "windows/elementsfileeditor/elementstablewidget.h"
#include "windows/elementsfileeditor/windowelementsfileeditor.h"
#include "windows/preferences/windowuitexts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

// The elements file editor on the sample map's elements file, as a new user meets it: opened from the Edit
// menu, the file loaded, a name edited, a colour picked and the file saved, the context menu and the Edit
// menu, at the size it opens with and at its widest. Runs only when Q7V_VIEW_SHOTS names a folder and
// Q7V_VIEW_SAMPLE a sample map set's folder (under a display server).
TEST(ElementsEditorScreenshots, SampleElementsFile)
{
    const QString folder = qEnvironmentVariable("Q7V_VIEW_SHOTS");
    const QString sample = qEnvironmentVariable("Q7V_VIEW_SAMPLE");
    if (folder.isEmpty() || sample.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "set Q7V_VIEW_SHOTS and Q7V_VIEW_SAMPLE and run under a display server";
    QDir().mkpath(folder);
    const QString elements = QDir(sample).entryList({ QStringLiteral("*_elements.txt") }).value(0);
    ASSERT_FALSE(elements.isEmpty());
    // a copy, so that the sample stays as it was written
    QTemporaryDir work;
    const QString file = work.filePath(elements);
    ASSERT_TRUE(QFile::copy(QDir(sample).filePath(elements), file));

    App app;
    app.settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("shots"));
    app.settings.gWeAreLoadingOnStart = false;
    WindowCoordinatesClass& entry = app.settings.gCoordsWindows[WindowElementsFileEditor::kWindowNumber];
    entry.Left = 60;
    entry.Top = 60;
    entry.Width = 550;
    entry.Height = 507;
    entry.FontSize = 12;
    BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(app));
    InstallElementsFileEditor(app, MenuBar1::Instance());
    ScriptedFileChoosers choosers;
    choosers.openAnswers = { file };
    ScriptedDialogs dialogs;
    dialogs.colorAnswers = { qRgb(0x4A, 0x9A, 0xE0) };

    QAction* edit = MenuBar1::Instance().Item(QStringLiteral("EditElementsFile"));
    ASSERT_NE(edit, nullptr);
    MenuBar1::Instance().Choose(edit);
    Wait(400);
    WindowElementsFileEditor& window = WindowElementsFileEditor::Instance();
    ASSERT_TRUE(window.isVisible());
    window.Menus().Choose(QStringLiteral("FileElementsOpen"));
    Wait(300);
    ElementsTableWidget& list = *window.ListBox1();
    ASSERT_EQ(list.rowCount(), 13);
    EXPECT_TRUE(Shot(folder, QStringLiteral("elements-01-loaded.png")));

    ASSERT_EQ(list.item(6, kColumnName)->text(), "Tree wood");
    list.item(6, kColumnName)->setText(QStringLiteral("Tree wood, dense"));
    list.selectRow(3);
    window.ListBox1_CellClick(3, kColumnColor, list.columnWidth(kColumnColor) - 6, false);
    Wait(300);
    EXPECT_EQ(list.item(3, kColumnColor)->text(), "4A9AE0");
    EXPECT_TRUE(Shot(folder, QStringLiteral("elements-02-edited-colour-picked.png")));

    QMenu menu(&window);
    window.PopupMenuClipboardHandling(menu);
    menu.popup(list.viewport()->mapToGlobal(QPoint(80, 60)));
    Wait(400);
    EXPECT_TRUE(Shot(folder, QStringLiteral("elements-03-context-menu.png")));
    menu.close();

    window.Menus().RefreshEnabling();
    window.menuBar()->actions().at(1)->menu()->popup(window.mapToGlobal(QPoint(40, 22)));
    Wait(400);
    EXPECT_TRUE(Shot(folder, QStringLiteral("elements-04-edit-menu.png")));
    window.menuBar()->actions().at(1)->menu()->close();

    window.Menus().Choose(QStringLiteral("FileElementsSave"));
    Wait(200);
    EXPECT_FALSE(window.thisChanged);
    window.resize(800, 420);
    window.ListBox1_HeaderPressed(kColumnCategory);
    Wait(400);
    EXPECT_TRUE(Shot(folder, QStringLiteral("elements-05-saved-wide-sorted-by-category.png")));
    window.CheckBoxDragReorderAction(true);
    Wait(200);
    EXPECT_TRUE(Shot(folder, QStringLiteral("elements-06-drag-reorder-on.png")));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().toStdString();

    // the captions of a user slot, as a contextual click in the preferences window opens them
    WindowUITexts::Instance().ShowMeNow(7);
    WindowUITexts::Instance().move(200, 200);
    Wait(400);
    EXPECT_TRUE(Shot(folder, QStringLiteral("elements-07-slot-captions.png")));
    WindowUITexts::Instance().PushButtonCancel()->click();
}
