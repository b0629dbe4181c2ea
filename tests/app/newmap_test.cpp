/*
 * Exercises the way from a menu command or a start of the program to the editor's map and the
 * properties window, without a user at the screen. Menu commands are dispatched by name, the
 * dialog's fields and buttons are set directly, and the results are read from the editor's state
 * and from the text of the properties window. The menu bar and the windows are reached through
 * shared instances, so each test sets up an App of its own before it touches them.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "formats/preferencesfile.h"
#include "platform/userdialogs.h"
#include "windows/mapproperties/windowmapproperties.h"
#include "windows/newmap/windownewmapdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Holds what a menu test needs for its whole length: the application and the scripted dialogs that
// collect its messages. Members are destroyed in reverse order, so the dialogs go before the App.
struct Running {
    App app;
    ScriptedDialogs dialogs;

    Running()
    {
        // The defaults come first, so that the single settings below have the last word.
        app.settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        app.settings.gWeAreLoadingOnStart = false;
        app.settings.gNewCreateType = 3;
        // The menu bar is not owned here, so its handlers are bound to the App of this object each
        // time one is built.
        BindApplicationMenuHandlers(MenuBar1::Instance(), ApplicationMenuContextFor(app));
    }
};

} // namespace

// File > New opens a fresh dialog each time; its Create sets the editor up and refreshes a shown
// properties window.
TEST(NewMapCommand, FileNewCreatesTheMapAndShowPropertiesShowsIt)
{
    Running running;
    MenuBar1& menus = MenuBar1::Instance();
    WindowEditor& editor = WindowEditor::Instance();
    // The properties window is opened before a map is made, so the size it shows further down has
    // to come from a refresh.
    menus.Dispatch(QStringLiteral("MenuVisibilityShowProperties"), -1, &editor);
    ASSERT_TRUE(WindowMapProperties::Exists());
    WindowMapProperties& properties = WindowMapProperties::Instance();
    EXPECT_TRUE(properties.isVisible());

    menus.Dispatch(QStringLiteral("MenuFileNew"), -1, &editor);
    ASSERT_TRUE(WindowNewMapDialog::Exists());
    WindowNewMapDialog* dialog = &WindowNewMapDialog::Instance();
    EXPECT_TRUE(dialog->isVisible());
    dialog->PopupMenuType()->setCurrentIndex(2);
    dialog->PushButtonCreate()->click();
    // Lets events that the click left in the queue run before the results are checked.
    QApplication::processEvents();
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    EXPECT_EQ(editor.state.thisWindowMap->MapXTiles, 120);
    EXPECT_TRUE(editor.isVisible());
    // 40 deployment tiles of 3 tiles each make the 120 tiles checked above.
    EXPECT_EQ(properties.Output(QStringLiteral("OutputTextMapSizeTiles"))->text(),
        "40x40 Deployment tiles  =  120x120 Tiles");

    // the next File > New starts afresh
    menus.Dispatch(QStringLiteral("MenuFileNew"), -1, &editor);
    // The map just made has a size, so an empty width shows that nothing was carried over into the
    // new dialog.
    EXPECT_TRUE(WindowNewMapDialog::Instance().EditFieldWidth()->text().isEmpty());
    WindowNewMapDialog::Instance().PushButtonCancel()->click();
}

// A map that cannot be made is told, and the open map stays.
TEST(NewMapCommand, AMapThatCannotBeMadeIsTold)
{
    Running running;
    // With the size limits ignored, the huge numbers below get as far as the attempt to make the
    // map. Their product is 160,000,000,000, far more than a 32-bit integer holds.
    running.app.settings.gIgnoreMapSizeLimits = true;
    WindowEditor& editor = WindowEditor::Instance();
    MenuBar1::Instance().Dispatch(QStringLiteral("MenuFileNew"), -1, &editor);
    WindowNewMapDialog& dialog = WindowNewMapDialog::Instance();
    dialog.EditFieldWidth()->setText(QStringLiteral("400000"));
    dialog.EditFieldHeight()->setText(QStringLiteral("400000"));
    dialog.PushButtonCreate()->click();
    EXPECT_EQ(editor.state.thisWindowMap, nullptr);
    // An assertion rather than an expectation, because the next line reads the first message and
    // needs it to exist.
    ASSERT_EQ(running.dialogs.messages.size(), 1u);
    EXPECT_TRUE(running.dialogs.messages[0].startsWith("The new map could not be created"));
}

// The change marking rewrites the roof or bridge lines, or the whole window, also while it is hidden.
TEST(NewMapCommand, ChangeMarkingRefreshesAHiddenPropertiesWindow)
{
    Running running;
    WindowEditor& editor = WindowEditor::Instance();
    AppSettings& settings = running.app.settings;
    settings.gNewCreateType = 3;
    settings.gNewCreateWidth = settings.gNewCreateHeight = 30;
    MenuBar1::Instance().Dispatch(QStringLiteral("MenuFileNew"), -1, &editor);
    WindowNewMapDialog::Instance().EditFieldWidth()->setText(QStringLiteral("10"));
    WindowNewMapDialog::Instance().EditFieldHeight()->setText(QStringLiteral("10"));
    WindowNewMapDialog::Instance().PushButtonCreate()->click();
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    WindowMapProperties& properties = WindowMapProperties::Instance();
    // The test has a meaning only while the window is hidden, so it stops here if the window is
    // showing.
    ASSERT_FALSE(properties.isVisible());

    // Plain assignments tell the window nothing; the names can reach it only through the
    // MarkChanged calls that follow.
    editor.state.thisWindowMap->MapRoofFileName = QStringLiteral("/maps/x.rfm");
    editor.state.thisWindowMap->MapDataFileName = QStringLiteral("/maps/x.txt");
    editor.MarkChanged(7);
    EXPECT_EQ(properties.Output(QStringLiteral("OutputTextFileRFM"))->text(), "/maps/x.rfm");
    EXPECT_EQ(properties.Output(QStringLiteral("OutputTextFileTXT"))->text(), ""); // code 7: the roof lines only
    editor.MarkChanged(3); // refreshes nothing
    EXPECT_EQ(properties.Output(QStringLiteral("OutputTextFileTXT"))->text(), "");
    // Code 0 refreshes the whole window, so the data file name, set before the first marking,
    // appears only now.
    editor.MarkChanged(0);
    EXPECT_EQ(properties.Output(QStringLiteral("OutputTextFileTXT"))->text(), "/maps/x.txt");
}

// Takes the setting through a real preferences file: one settings object is written out, and a new
// App reads it back as it starts. Both values are tried, so a window that is shown or hidden
// regardless of the file fails one of the passes.
TEST(NewMapCommand, StartUpShowsThePropertiesWindowAsSaved)
{
    for (bool visible : { true, false }) {
        QTemporaryDir folder;
        AppSettings saved;
        saved.SetDefaults(folder.path() + "/", "v1");
        saved.gCoordsWindows[kWindowMapProperties].VisibleAtStartup = visible;
        const QString path = folder.filePath("Q7V.ini");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PreferencesFileContent(saved));
        // Closing writes out the buffered bytes before the App reads the file.
        file.close();
        auto app = std::make_unique<App>();
        ScriptedDialogs dialogs;
        app->SetPreferencesFilePath(path);
        WindowEditor::CreateForStartUp();
        app->Event_Open();
        ASSERT_TRUE(WindowMapProperties::Exists());
        EXPECT_EQ(WindowMapProperties::Instance().isVisible(), visible);
        // The App is held by pointer so that it can be destroyed here. The properties window has
        // to go with it, or the next pass would find the old one and prove nothing about its own
        // start.
        app.reset();
        EXPECT_FALSE(WindowMapProperties::Exists());
    }
}
