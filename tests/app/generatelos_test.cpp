/*
 * Runs the LOS calculation and the LOS actions window against a real editor and checks the table,
 * the change mark and the window's texts. Two tests open a map set written to a temporary folder,
 * while the cancel test builds its map in memory and hands it to the editor. The editor's state
 * holds both the map and the LOS table, so each test reads its results there.
 */
#include <gtest/gtest.h>

#include "app/app_save.h"
#include "openmap_testing.h"
#include "windows/dialogs/windowprogress.h"
#include "windows/losactions/windowlosactions.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

// Appends one regular terrain and sets only its name, so its other fields keep their defaults.
void AddGrass(TerrainElementListClass& table)
{
    TerrainElementClass grass;
    grass.Name = "Grass";
    table.AppendRegular(grass);
}

} // namespace

// A completed run marks the LOS changed, and Save writes a LOS file that reads back as the same table.
TEST(GenerateLos, SavedTableReadsBackTheSame)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), kMapTypeVH3);
    ScriptedApp scripted(root.path());
    AddGrass(scripted.app->gTerrainElementTable);
    scripted.app->OpenMap(files.data);
    WindowEditor& editor = scripted.Editor();
    ASSERT_NE(scripted.Map(), nullptr);
    ASSERT_FALSE(scripted.Map()->ChangedLos);
    // Kept from before the run, so that the comparison after saving shows the file was really
    // rewritten.
    const QByteArray before = FileBytes(files.los);

    scripted.app->settings.gLOSCalcStyle = 2;
    editor.RunMenuHandler(QStringLiteral("MenuFileGenerateLOS"));
    ASSERT_NE(editor.state.thisWindowLOS, nullptr);
    EXPECT_TRUE(scripted.Map()->ChangedLos);
    EXPECT_TRUE(editor.isWindowModified());

    SaveItAll(editor, false, true);
    EXPECT_FALSE(scripted.Map()->ChangedLos);
    EXPECT_NE(FileBytes(files.los), before);
    // The reader gets the shape of the open map to read the file against.
    const LosFileMap shape = LosFileMapOf(*scripted.Map());
    FileResultOf<LosDataClass> read = ReadLosFile(files.los, &shape);
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    // Tables of different lengths compare unequal too, so a shortened file fails here.
    EXPECT_TRUE(std::ranges::equal(read.value.Bits(), editor.state.thisWindowLOS->Bits()));
}

// While the calculation runs, its progress window is the one modal window of the program; its Cancel
// button stops the run, and the editor keeps what it had.
TEST(GenerateLos, CancelFromTheProgressWindow)
{
    App app;
    app.settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("v-test"));
    AddGrass(app.gTerrainElementTable);
    WindowEditor& editor = WindowEditor::Instance();
    auto map = std::make_unique<MapClass>();
    ASSERT_TRUE(map->MapInit(kMapTypeVH3, 300, 200, MapInitSettingsFrom(app.settings)));
    editor.state.thisWindowMap = std::move(map);

    bool modal = false;
    bool pressed = false;
    QTimer watch;
    // generateLos returns only when the run has ended, so the test reaches the progress window
    // from a timer that ticks during the calculation.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        WindowProgress* progress = app.Progress();
        // Ticks before the window exists, and those after the click, do nothing.
        if (!progress || pressed)
            return;
        const QString text = progress->findChild<QLabel*>(QStringLiteral("StaticTextProgress"))->text();
        // Cancel waits for this caption, so the click lands in the tile calculation and not in
        // another stage.
        if (!text.startsWith(QStringLiteral("LOS tile calculation...")))
            return;
        // Read before the click, since cancelling closes the window.
        modal = QApplication::activeModalWidget() == progress && progress->isModal();
        progress->findChild<QPushButton*>(QStringLiteral("PushButtonCancel"))->click();
        pressed = true;
    });
    watch.start(5);
    editor.services.generateLos(1, { -1, -1, -1, -1 });
    watch.stop();

    EXPECT_TRUE(pressed);
    EXPECT_TRUE(modal);
    EXPECT_EQ(editor.state.thisWindowLOS, nullptr);
    EXPECT_FALSE(editor.state.thisWindowMap->ChangedLos);
    EXPECT_EQ(app.Progress(), nullptr) << "the progress window is closed";
}

// Actions > LOS actions... shows the window; it follows the editor's map and table as they change.
TEST(GenerateLos, LosActionsWindowFollowsTheEditor)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), kMapTypeVH3);
    ScriptedApp scripted(root.path());
    // With this off, opening the map leaves the table unset although the set has a LOS file, which
    // the text checked below relies on.
    scripted.app->settings.gPreferedLoadLOStoo = false;
    AddGrass(scripted.app->gTerrainElementTable);
    WindowEditor& editor = scripted.Editor();
    editor.RunMenuHandler(QStringLiteral("ActionsLOS"));
    ASSERT_TRUE(WindowLosActions::Exists());
    WindowLosActions& window = WindowLosActions::Instance();
    EXPECT_TRUE(window.isVisible());
    // No map is open yet; the same window must enable the button once one is.
    EXPECT_FALSE(window.PushButtonInitWithLimit(0)->isEnabled());

    scripted.app->OpenMap(files.data);
    ASSERT_NE(scripted.Map(), nullptr);
    EXPECT_TRUE(window.PushButtonInitWithLimit(0)->isEnabled());
    EXPECT_EQ(window.StaticTextInitError()->text(), QStringLiteral("no LOS data initialized yet!"));

    window.PushButtonInitWithLimit(0)->click();
    ASSERT_NE(editor.state.thisWindowLOS, nullptr);
    EXPECT_EQ(window.StaticTextInitError()->text(), QStringLiteral("LOS data is present!"));
    EXPECT_TRUE(window.PushButtonInitON(3)->isEnabled());
    EXPECT_TRUE(scripted.Map()->ChangedLos);
}
