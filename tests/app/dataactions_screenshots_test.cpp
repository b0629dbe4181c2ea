/*
 * Takes a sample map through a series of bulk edits in the data actions window, then opens the
 * graphic actions window, saving pictures along the way. The terrain and elevation values read
 * right after opening are the reference: each edit is followed by one undo that must bring the map
 * back to them, so no stage builds on the result of an earlier one. Confirmation questions are
 * answered from a scripted list that is filled just before the button that asks. The questions and
 * messages collected over the whole run are checked at the end.
 */
#include <gtest/gtest.h>

#include "support/sampleshots.h"
#include "support/screenshots.h"
#include "support/terrainandelevations.h"

#include "app/app.h"
#include "app/app_dataactions.h"
#include "app/app_graphics.h"
#include "app/app_openmap.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "platform/userdialogs.h"
#include "windows/dataactions/windowdataactions.h"
#include "windows/dataactions/windowgraphicactions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

// The data actions window on the sample map as a new user meets it: an elevation range filled, a category
// replaced and bordered with scripted answers "Yes", a terrain searched and searched again, the map auto-coded
// with the hue model, each taken back with Edit > Undo; every tab at the designed 540 x 362 and widened, and
// the graphic actions window. Runs only when Q7V_VIEW_SHOTS names a folder and Q7V_VIEW_SAMPLE a sample map
// set's folder (under a display server).
TEST(DataActionsScreenshots, SampleMap)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_VIEW_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    // A reason to skip ends the test quietly. Once there is none, an empty data file name is a
    // failure, so the test cannot pass without a map.
    ASSERT_FALSE(run.dataFile.isEmpty());

    App app;
    FillSampleTerrains(app.gTerrainElementTable);
    WindowEditor& editor = OpenSampleInEditor(app, run, QRect(20, 30, 760, 700));
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    // The place is written to the settings before the menu command first asks for the window.
    PlaceWindow(app.settings, kWindowDataActions, QRect(560, 80, 540, 362));
    InstallDataActions(app, MenuBar1::Instance());
    // Must be read before the first edit, since every undo below is compared with it.
    const std::vector<std::int32_t> before = TerrainAndElevations(*editor.state.thisWindowMap);

    MenuBar1& menus = MenuBar1::Instance();
    menus.RefreshEnabling(&editor);
    ASSERT_TRUE(menus.Dispatch(QStringLiteral("ActionsData"), -1, &editor));
    WindowDataActions& window = WindowDataActions::Instance();
    ASSERT_TRUE(window.isVisible());
    auto field = [&window](const char* name) { return window.findChild<QLineEdit*>(QLatin1String(name)); };
    auto press = [&window](const char* name) { window.findChild<QPushButton*>(QLatin1String(name))->click(); };
    // The canvas is redrawn first, then the window is raised so the editor does not cover it, and
    // the wait lets both reach the screen before the picture is taken.
    auto shot = [&](const QString& name) {
        editor.Canvas1Refresh();
        window.raise();
        Wait(400);
        EXPECT_TRUE(Shot(run.folder, name + QStringLiteral(".png"))) << qPrintable(name);
    };
    ScriptedDialogs dialogs;
    // Calls undo once only, so an action that took more than one undo step would fail here.
    auto undo = [&](const char* what) {
        editor.EditUndoAction();
        EXPECT_EQ(TerrainAndElevations(*editor.state.thisWindowMap), before) << what;
    };

    // every tab at the designed size and widened
    for (int width : { 540, 900 }) {
        // The wide window starts further left: from 300 it ends at 1200, while from 560 it would
        // end at 1460.
        window.setGeometry(width > 540 ? 300 : 560, window.y(), width, window.height());
        for (int tab = 0; tab < 5; ++tab) {
            window.TabPanelActions()->setCurrentIndex(tab);
            shot(QStringLiteral("dataactions-%1-tab%2").arg(width).arg(tab));
        }
    }
    window.setGeometry(560, window.y(), 540, window.height());

    // an elevation range filled: the elevations from 0 to 20 become 30
    window.TabPanelActions()->setCurrentIndex(WindowDataActions::TabElevation);
    window.findChild<QRadioButton*>(QStringLiteral("RadioButtonElevRestrict"))->click();
    window.findChild<QAbstractButton*>(QStringLiteral("CheckBoxElevGreater"))->setChecked(true);
    field("EditFieldElevGreater")->setText(QStringLiteral("0"));
    window.findChild<QAbstractButton*>(QStringLiteral("CheckBoxElevLess"))->setChecked(true);
    field("EditFieldElevLess")->setText(QStringLiteral("20"));
    field("EditFieldElevFill")->setText(QStringLiteral("30"));
    editor.SetElevationEditMode(1);
    // The click runs the action before it returns, so the answer has to be waiting before the
    // press.
    dialogs.answers = { true };
    press("PushButtonElevFill");
    shot(QStringLiteral("dataactions-elevation-range-filled"));
    // Without this check a fill that changed nothing would still pass the undo comparison.
    EXPECT_NE(TerrainAndElevations(*editor.state.thisWindowMap), before);
    undo("elevation fill");

    // a category replaced, then bordered
    editor.SetTerrainEditMode(1);
    window.TabPanelActions()->setCurrentIndex(WindowDataActions::TabTerrain);
    window.findChild<QRadioButton*>(QStringLiteral("RadioButtonTerrCategory"))->click();
    auto* categories = window.findChild<QComboBox*>(QStringLiteral("PopupMenuTerrCategory"));
    // Chosen by its text, so the category's place in the list does not matter.
    categories->setCurrentIndex(categories->findText(QStringLiteral("Buildings")));
    field("EditFieldTerrFill")->setText(QStringLiteral("2"));
    dialogs.answers = { true };
    press("PushButtonTerrFill");
    shot(QStringLiteral("dataactions-category-replaced"));
    undo("category replaced");
    categories->setCurrentIndex(categories->findText(QStringLiteral("Water")));
    field("EditFieldTerrFill")->setText(QStringLiteral("7"));
    window.findChild<QComboBox*>(QStringLiteral("PopupMenuPenSize"))->setCurrentIndex(2);
    dialogs.answers = { true };
    press("PushButtonTerrBorder");
    shot(QStringLiteral("dataactions-category-bordered"));
    undo("category bordered");

    // search and search next
    field("EditFieldTerrFill")->setText(QStringLiteral("5"));
    press("PushButtonTerrSearch");
    // Kept before the second search overwrites it. The two checks together need terrain 5 at two
    // positions at least, the second one further on.
    const int first = window.thisLastSearchPos;
    press("PushButtonTerrNextSearch");
    EXPECT_GE(first, 0);
    EXPECT_GT(window.thisLastSearchPos, first);
    shot(QStringLiteral("dataactions-searched-next"));

    // auto-coded with the hue model
    window.TabPanelActions()->setCurrentIndex(WindowDataActions::TabAutoCode);
    // The search by name returns a list here, and its first radio button is the hue model.
    window.findChildren<QRadioButton*>(QStringLiteral("RadioButtonAutoCodeModel"))[0]->click();
    window.findChild<QComboBox*>(QStringLiteral("PopupMenuAutoCodeResolution"))->setCurrentIndex(12);
    dialogs.answers = { true };
    press("PushButtonAutoCode");
    shot(QStringLiteral("dataactions-autocoded"));
    undo("auto-coded");
    // One question each for the elevation fill, the replacement, the border and the auto-coding;
    // the two searches ask nothing.
    EXPECT_EQ(dialogs.questions.size(), 4u);

    ASSERT_TRUE(menus.Dispatch(QStringLiteral("ActionsSetScaleFreeGraphics"), -1, &editor));
    WindowGraphicActions& graphics = WindowGraphicActions::Instance();
    graphics.move(600, 200);
    graphics.findChild<QLineEdit*>(QStringLiteral("EditFieldWidth"))->setText(QStringLiteral("750"));
    // Text set from code does not send the signals that typing does, so the factor is checked by a
    // direct call.
    graphics.CheckScalingFactor();
    graphics.raise();
    Wait(400);
    EXPECT_TRUE(Shot(run.folder, QStringLiteral("graphicactions.png")));
    EXPECT_TRUE(dialogs.messages.empty());
    // Closed while the app that the commands were installed with still exists.
    CloseDataActions();
}
