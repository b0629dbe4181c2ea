#include <gtest/gtest.h>

#include "support/sampleshots.h"

#include "app/app.h"
#include "app/app_openmap.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

// Opens a map set the way a user does: File > Open, the data file dialog, typing the file's name and
// pressing Open; then looks at the map and at File > Open recent. Saves pictures of the screen on the
// way. Runs only when Q7V_OPEN_SHOTS names a folder and Q7V_OPEN_SAMPLE a sample map set's folder, under
// a display server (the test programs start offscreen unless QT_QPA_PLATFORM says otherwise), e.g.
//     Q7V_OPEN_SHOTS=shots Q7V_OPEN_SAMPLE=sample QT_QPA_PLATFORM=xcb
//         xvfb-run -s "-screen 0 1920x1080x24" tests/tests_app --gtest_filter=OpenMapScreenshots.*
TEST(OpenMapScreenshots, FileOpenThroughTheDialog)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_OPEN_SHOTS", "Q7V_OPEN_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    SetShotDefaults(app.settings);
    app.settings.gRecentOpenedActualMax = 16;
    BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(app));
    BindMapFileCommands(MenuBar1::Instance(), app);
    app.settings.gCoordsWindows[kWindowEditor] = {};
    WindowEditor& editor = WindowEditor::Instance();
    editor.setGeometry(30, 30, 1100, 820);
    PlaceWindow(app.settings, kWindowEditor, QRect(30, 30, 1100, 820));
    editor.show();
    Wait(400);

    bool dialogSeen = false;
    QTimer::singleShot(600, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialogSeen = true;
        dialog->setDirectory(run.sample);
        Wait(600);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name)
            name->setText(run.dataFile);
        Wait(300);
        EXPECT_TRUE(Shot(folder, QStringLiteral("opensave-01-open-dialog.png")));
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (buttons && buttons->button(QDialogButtonBox::Open))
            buttons->button(QDialogButtonBox::Open)->click();
        else
            QMetaObject::invokeMethod(dialog, "accept");
    });
    MenuBar1::Instance().Choose(MenuBar1::Instance().Item(QStringLiteral("MenuFileOpen")));
    EXPECT_TRUE(dialogSeen);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    Wait(600);
    EXPECT_TRUE(Shot(folder, QStringLiteral("opensave-02-opened.png")));

    // the village and the ford lie east of the map's top-left corner
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarHorizontal")))
        bar->setValue(bar->maximum() * 2 / 5);
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarVertical")))
        bar->setValue(bar->maximum() / 2);
    Wait(600);
    EXPECT_TRUE(Shot(folder, QStringLiteral("opensave-03-scrolled.png")));

    QMenuBar* bar = editor.menuBar();
    QMenu* file = MenuBar1::Instance().TopLevelMenus().value(0);
    ASSERT_NE(file, nullptr);
    bar->setActiveAction(file->menuAction());
    Wait(400);
    if (QAction* recent = MenuBar1::Instance().Item(QStringLiteral("MenuFileRecent")))
        file->setActiveAction(recent);
    Wait(600);
    EXPECT_TRUE(Shot(folder, QStringLiteral("opensave-04-open-recent.png")));
    file->close();
    Wait(200);
    EXPECT_EQ(app.settings.gRecentOpened.size(), 1u);

    // File > Save as: the data file is named in the save dialog, every other part follows its name (the
    // sample's houses carry roofs: the roof file too)
    QTemporaryDir copies;
    bool saveDialogSeen = false;
    QTimer::singleShot(600, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        saveDialogSeen = true;
        dialog->setDirectory(copies.path());
        Wait(600);
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QStringLiteral("Copy.txt"));
        Wait(300);
        EXPECT_TRUE(Shot(folder, QStringLiteral("opensave-05-save-as-dialog.png")));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    MenuBar1::Instance().Choose(MenuBar1::Instance().Item(QStringLiteral("MenuFileSaveAs")));
    EXPECT_TRUE(saveDialogSeen);
    EXPECT_EQ(
        QDir(copies.path()).entryList(QDir::Files), QStringList({ "Copy.bgm", "Copy.mmm", "Copy.ovm", "Copy.rfm", "Copy.txt" }));
    EXPECT_FALSE(editor.isWindowModified());
    editor.state.thisWindowMap->ClearChangeFlags();
}
