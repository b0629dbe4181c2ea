/*
 * Walks one import from the file choosers to the drawn map inside a single App. The editor's open
 * map is the shared state: the import window puts bridges into it, and the Roof commands then show
 * them on the editor's canvas. Scripted choosers and dialogs answer in place of a user. The
 * campaign files must be written before the window loads them, and the import must be done before
 * the Roof pictures are taken.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_graphics.h"
#include "app/app_openmap.h"
#include "app/filechooser.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "platform/userdialogs.h"
#include "support/campaignfixtures.h"
#include "support/sampleshots.h"
#include "support/screenshots.h"
#include "windows/bridgeimport/windowaddbridgesazp.h"

#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

using namespace campaignfixtures;

// A map maker opens the sample map (type 3), chooses File > Import > Import Bridges.AZP file..., loads a
// campaign's Stratmap.txt, Campaign.txt and Bridges.azp of our own making through the file dialogs, picks the
// map "Arnhem", presses Import and shows the imported bridges and girders from the Roof menu; a picture of the
// screen is saved at each step. Runs only when Q7V_BRIDGE_SHOTS names a folder and Q7V_VIEW_SAMPLE a sample map
// set's folder (under a display server).
TEST(BridgeImportScreenshots, ImportTheBridgesOfACampaignMap)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_BRIDGE_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    WindowEditor& editor = OpenSampleInEditor(app, run, QRect(30, 30, 1100, 800));
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    MapClass& map = *editor.state.thisWindowMap;
    ASSERT_EQ(map.MapType, 3);

    const QString campaignFolder = folder + QStringLiteral("/campaign");
    QDir().mkpath(campaignFolder);
    const SmallCampaign campaign = MakeSmallCampaign();
    const QString stratmap = campaignFolder + QStringLiteral("/Stratmap.txt");
    const QString records = campaignFolder + QStringLiteral("/Campaign.txt");
    const QString bridges = campaignFolder + QStringLiteral("/Bridges.azp");
    ASSERT_TRUE(WriteFixture(stratmap, campaign.stratmap));
    ASSERT_TRUE(WriteFixture(records, campaign.campaign));
    ASSERT_TRUE(WriteFixture(bridges, campaign.bridgesAzp));

    MenuBar1& menus = MenuBar1::Instance();
    // Enabling is refreshed first because the check below reads the action's enabled state. A
    // failed ASSERT leaves only this lambda, so the test goes on with its next step.
    auto choose = [&](const char* item) {
        menus.RefreshEnabling(&editor);
        QAction* action = menus.Item(QLatin1StringView(item));
        ASSERT_TRUE(action && action->isEnabled()) << item;
        menus.Choose(action);
    };
    auto shot = [&](const QString& name) {
        Wait(500);
        EXPECT_TRUE(Shot(folder, name + QStringLiteral(".png"))) << qPrintable(name);
    };

    ScriptedFileChoosers files;
    ScriptedDialogs dialogs;
    choose("ImportImportBridgesAZP");
    ASSERT_TRUE(WindowAddBridgesAZP::Exists());
    WindowAddBridgesAZP& window = WindowAddBridgesAZP::Instance();
    window.move(260, 140);
    shot(QStringLiteral("bridgeimport-1-window-opened"));

    // The answers stand in the order of the three clicks below; changing one order without the
    // other would hand a loader the wrong file.
    files.openAnswers = { stratmap, records, bridges };
    window.PushButtonLoadStratmap()->click();
    window.PushButtonLoadCampaign()->click();
    window.PushButtonLoadBridgesAZP()->click();
    EXPECT_TRUE(dialogs.messages.empty());
    // Rows count from zero, so index 1 is the second map of the list.
    window.ListBox1()->topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(window.PushButtonImport()->isEnabled());
    shot(QStringLiteral("bridgeimport-2-campaign-read-arnhem-picked"));

    window.PushButtonImport()->click();
    EXPECT_EQ(map.BridgeCount, 2);
    window.resize(695, 300);
    shot(QStringLiteral("bridgeimport-3-imported-window-smaller"));
    window.close();
    EXPECT_FALSE(window.isVisible());

    // findChild gives null when no child bears the name, and the bar is then left alone. At 0 on
    // both bars the pictures start from the map's top left corner.
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarHorizontal")))
        bar->setValue(0);
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarVertical")))
        bar->setValue(0);
    editor.activateWindow();
    choose("RoofGirderUntouched");
    editor.Canvas1Refresh();
    shot(QStringLiteral("bridgeimport-4-girders-undamaged"));
    // The Roof items work as switches: choosing one again turns it off, so picture 5 shows the
    // repaired bridges without the girders.
    choose("RoofGirderUntouched");
    choose("RoofBridgeRepaired");
    editor.Canvas1Refresh();
    shot(QStringLiteral("bridgeimport-5-bridges-repaired"));
    choose("RoofBridgeRepaired");
    choose("RoofBridgeBlown");
    editor.Canvas1Refresh();
    shot(QStringLiteral("bridgeimport-6-bridges-blown"));
    // The map now holds two more bridge records, yet the flag stays clear, because a type-3 map
    // has no bridge file to save.
    EXPECT_FALSE(map.ChangedBridg);
}
