#include <gtest/gtest.h>

#include "editor/menus/menubar1.h"
#include "openmap_testing.h"
#include "support/campaignfixtures.h"
#include "windows/bridgeimport/windowaddbridgesazp.h"
#include "windows/tools/bevelbuttontool.h"
#include "windows/tools/windowtools.h"

#include <QPushButton>
#include <QTreeWidget>

using namespace campaignfixtures;

namespace {

// Chooses the item as the user would: the enabling pass, then the handler.
void Choose(const char* name)
{
    MenuBar1& menus = MenuBar1::Instance();
    menus.RefreshEnabling(&WindowEditor::Instance());
    QAction* item = menus.Item(QLatin1StringView(name));
    ASSERT_TRUE(item && item->isEnabled()) << name;
    menus.Choose(item);
}

} // namespace

// File > Import > Import Bridges.AZP file... on a type-3 map: the window opens on the editor's map, reads
// the three campaign files through the application's open dialogs and remembers them for the preferences,
// and Import brings the chosen map's bridges into the open map with the bridge tool shown.
TEST(BridgeImport, FromTheFileMenuIntoTheOpenMap)
{
    OpenedMapSet set(3);
    ScriptedApp& scripted = set.scripted;
    ASSERT_NE(scripted.Map(), nullptr);
    const SmallCampaign campaign = MakeSmallCampaign();
    const QString stratmap = set.root.filePath(QStringLiteral("Stratmap.txt"));
    const QString records = set.root.filePath(QStringLiteral("Campaign.txt"));
    const QString bridges = set.root.filePath(QStringLiteral("Bridges.azp"));
    ASSERT_TRUE(WriteFixture(stratmap, campaign.stratmap));
    ASSERT_TRUE(WriteFixture(records, campaign.campaign));
    ASSERT_TRUE(WriteFixture(bridges, campaign.bridgesAzp));

    Choose("ImportImportBridgesAZP");
    ASSERT_TRUE(WindowAddBridgesAZP::Exists());
    WindowAddBridgesAZP& window = WindowAddBridgesAZP::Instance();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.myTargetMap, scripted.Map());

    scripted.choosers.openAnswers = { stratmap, records, bridges };
    window.PushButtonLoadStratmap()->click();
    window.PushButtonLoadCampaign()->click();
    window.PushButtonLoadBridgesAZP()->click();
    EXPECT_EQ(scripted.choosers.openRequests.back().title, QStringLiteral("Select a Bridges.AZP-File for Input"));
    EXPECT_EQ(scripted.app->settings.gRecentBridgesAzpPath, bridges);
    window.ListBox1()->topLevelItem(1)->setSelected(true);
    ASSERT_TRUE(window.PushButtonImport()->isEnabled());
    window.PushButtonImport()->click();

    MapClass& map = *scripted.Map();
    EXPECT_EQ(map.BridgeCount, 2);
    EXPECT_EQ(map.Girder[3].ImageBridge.size(), QSize(140, 70));
    EXPECT_FALSE(map.ChangedBridg) << "a type-3 map has no bridge file";
    ASSERT_TRUE(WindowTools::Exists());
    EXPECT_FALSE(WindowTools::Instance().Tool(26)->isHidden());
    EXPECT_TRUE(scripted.dialogs->messages.empty());
}
