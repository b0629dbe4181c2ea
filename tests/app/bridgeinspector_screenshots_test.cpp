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
#include "windows/bridgeinspector/windowbridgeinspector.h"
#include "windows/common/picturecanvas.h"

#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

using namespace campaignfixtures;

// A map maker imports the bridges of the campaign map "Arnhem" into the sample map (type 3), opens "Bridge
// Informations" from the Visibility menu, clicks the repaired bridge's canvas, pastes a repaired bridge picture of
// another colour with Edit > Paste, stores it back and shows the repaired bridges on the map; a picture of the
// screen is saved at each step. Runs only when Q7V_BRIDGEINSPECTOR_SHOTS names a folder and Q7V_VIEW_SAMPLE a
// sample map set's folder (under a display server).
TEST(BridgeInspectorScreenshots, PasteARepairedBridgeAndStoreItBack)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_BRIDGEINSPECTOR_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    WindowEditor& editor = OpenSampleInEditor(app, run, QRect(20, 30, 600, 700));
    PlaceWindow(app.settings, WindowBridgeInspector::kWindowNumber, QRect(640, 60, 570, 423));
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    MapClass& map = *editor.state.thisWindowMap;
    ASSERT_EQ(map.MapType, 3);

    MenuBar1& menus = MenuBar1::Instance();
    auto choose = [&](QWidget* front, const char* item) {
        front->activateWindow();
        Wait(100);
        menus.RefreshEnabling(front);
        QAction* action = menus.Item(QLatin1StringView(item));
        ASSERT_TRUE(action && action->isEnabled()) << item;
        EXPECT_TRUE(menus.Dispatch(QLatin1StringView(item), -1, front)) << item;
    };
    auto shot = [&](const QString& name) {
        Wait(500);
        EXPECT_TRUE(Shot(folder, name + QStringLiteral(".png"))) << qPrintable(name);
    };

    // The campaign's bridges come in as a map maker brings them: through the import window.
    const QString campaignFolder = folder + QStringLiteral("/campaign");
    QDir().mkpath(campaignFolder);
    const SmallCampaign campaign = MakeSmallCampaign();
    const QStringList files { campaignFolder + QStringLiteral("/Stratmap.txt"),
        campaignFolder + QStringLiteral("/Campaign.txt"), campaignFolder + QStringLiteral("/Bridges.azp") };
    ASSERT_TRUE(WriteFixture(files[0], campaign.stratmap));
    ASSERT_TRUE(WriteFixture(files[1], campaign.campaign));
    ASSERT_TRUE(WriteFixture(files[2], campaign.bridgesAzp));
    ScriptedFileChoosers choosers;
    ScriptedDialogs dialogs;
    choose(&editor, "ImportImportBridgesAZP");
    WindowAddBridgesAZP& import = WindowAddBridgesAZP::Instance();
    choosers.openAnswers = { files[0], files[1], files[2] };
    import.PushButtonLoadStratmap()->click();
    import.PushButtonLoadCampaign()->click();
    import.PushButtonLoadBridgesAZP()->click();
    import.ListBox1()->topLevelItem(1)->setSelected(true);
    import.PushButtonImport()->click();
    import.close();
    ASSERT_EQ(map.BridgeCount, 2);
    EXPECT_TRUE(dialogs.messages.empty());
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarHorizontal")))
        bar->setValue(0);
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarVertical")))
        bar->setValue(0);

    // Visibility > Show bridge informations: the map's first pair.
    choose(&editor, "MenuVisibilityBridgeInfos");
    ASSERT_TRUE(WindowBridgeInspector::Exists());
    WindowBridgeInspector& inspector = WindowBridgeInspector::Instance();
    inspector.activateWindow();
    EXPECT_EQ(inspector.EditFieldLeftRepaired->text(), QStringLiteral("120"));
    EXPECT_EQ(inspector.StaticTextRepaired->text(), QStringLiteral("repaired bridge image: 160x60"));
    shot(QStringLiteral("bridgeinspector-1-imported-pair"));

    // A repaired bridge of another colour, pasted into the framed repaired canvas at its own size.
    QGuiApplication::clipboard()->setImage(BridgePicture(160, 60, QColor(60, 140, 200), false));
    QTest::mouseClick(inspector.CanvasRepaired, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(inspector.myHighlightedCanvas, inspector.CanvasRepaired);
    choose(&inspector, "EditPaste");
    EXPECT_TRUE(inspector.thisChangesMade);
    EXPECT_TRUE(inspector.PushButtonWriteBack->isEnabled());
    shot(QStringLiteral("bridgeinspector-2-picture-pasted"));

    QTest::mouseClick(inspector.PushButtonWriteBack, Qt::LeftButton);
    EXPECT_FALSE(inspector.thisChangesMade);
    EXPECT_EQ(map.Bridge[1].ImageBridge.pixelColor(80, 30).blue(),
        inspector.CanvasRepaired->Picture().pixelColor(80, 30).blue());
    EXPECT_FALSE(map.ChangedBridg); // a map of type 3 keeps its bridges in no file of their own
    shot(QStringLiteral("bridgeinspector-3-stored-back"));

    choose(&editor, "RoofBridgeRepaired");
    editor.Canvas1Refresh();
    shot(QStringLiteral("bridgeinspector-4-repaired-bridges-on-the-map"));
    inspector.close();
    EXPECT_FALSE(WindowBridgeInspector::Exists() && WindowBridgeInspector::Instance().isVisible());
}
