#include <gtest/gtest.h>

#include "support/sampleshots.h"
#include "support/screenshots.h"
#include "support/terrainandelevations.h"

#include "app/app.h"
#include "app/app_graphics.h"
#include "app/app_openmap.h"
#include "app/filechooser.h"
#include "app/menuapplication.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "platform/userdialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QScrollBar>

// The sample map's elevations exported through File > Export as a picture and as a 16-bit TARGA, the picture
// changed with ImageMagick and set back through File > Add, the elevation view before and after, then the
// terrain auto-coded through the command with a scripted "Yes" and taken back with Edit > Undo. Runs only when
// Q7V_VIEW_SHOTS names a folder and Q7V_VIEW_SAMPLE a sample map set's folder (under a display server).
TEST(MapWideScreenshots, GreyscaleElevationsAndAutoCoding)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_VIEW_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    WindowEditor& editor = OpenSampleInEditor(app, run, QRect(150, 30, 1000, 760));
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    MapClass& map = *editor.state.thisWindowMap;
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarHorizontal")))
        bar->setValue(bar->maximum() / 3);
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarVertical")))
        bar->setValue(bar->maximum() / 3);
    auto shot = [&](const QString& name) {
        editor.Canvas1Refresh();
        Wait(400);
        EXPECT_TRUE(Shot(folder, name + QStringLiteral(".png"))) << qPrintable(name);
    };
    MenuBar1& menus = MenuBar1::Instance();
    auto choose = [&](const char* item) {
        menus.RefreshEnabling(&editor);
        // The file commands answer "not handled" to the menu bar whatever they did: what they did is checked.
        menus.Choose(menus.Item(QLatin1StringView(item)));
    };

    editor.SetElevationEditMode(0);
    shot(QStringLiteral("01-elevations-before"));

    ScriptedFileChoosers files;
    const QString exported = folder + QStringLiteral("/elevations.png");
    const QString targa = folder + QStringLiteral("/elevations.tga");
    files.saveAnswers = { exported };
    choose("ExportExportElevationGreyscalePicture");
    files.saveAnswers = { targa };
    choose("ExportExportElevationGreyscaleTARGA");
    const QImage picture(exported);
    ASSERT_EQ(picture.size(), QSize(map.MapPixelWidth(), map.MapPixelHeight()));
    EXPECT_TRUE(QFileInfo(targa).size() > 18);

    // A raised plateau and a dark valley drawn into the picture with ImageMagick.
    const QString changed = folder + QStringLiteral("/elevations-changed.png");
    const int w = picture.width(), h = picture.height();
    const QString plateau = QStringLiteral("circle %1,%2 %3,%2").arg(w / 2).arg(h / 2).arg(w / 2 + w / 8);
    const QString valley = QStringLiteral("rectangle %1,%2 %3,%4").arg(w / 3).arg(h / 3).arg(w / 3 + w / 10).arg(h / 3 + h / 4);
    QProcess convert;
    convert.start(QStringLiteral("convert"),
        { exported, QStringLiteral("-fill"), QStringLiteral("rgb(200,200,200)"), QStringLiteral("-draw"), plateau,
            QStringLiteral("-fill"), QStringLiteral("rgb(5,5,5)"), QStringLiteral("-draw"), valley, changed });
    ASSERT_TRUE(convert.waitForFinished(60000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();

    const std::vector<std::int32_t> beforeImport = TerrainAndElevations(map);
    files.openAnswers = { changed };
    choose("AddAddElevationGreyscalePicture");
    EXPECT_NE(TerrainAndElevations(map), beforeImport);
    const MapElementPosition middle = map.ElementPosition(w / 2 / map.MapWidthOfElement, h / 2 / map.MapHeightOfElement);
    EXPECT_EQ(map.MapData.Data[std::size_t(middle.tile)].Elevations[std::size_t(middle.element)], 200);
    shot(QStringLiteral("02-elevations-from-changed-picture"));
    editor.EditUndoAction();
    EXPECT_EQ(TerrainAndElevations(map), beforeImport);
    shot(QStringLiteral("03-elevations-after-undo"));

    // Auto-coding by hue at a resolution of 24 over a terrain table of 25 values.
    for (int number = 0; number <= 24; ++number) {
        TerrainElementClass entry;
        entry.ClassNumber = number;
        entry.Name = "Hue " + QByteArray::number(number);
        entry.Couleur = QColor::fromHsv(number * 15 % 360, 200, 220).rgb();
        entry.Overwriteable = true;
        app.gTerrainElementTable.AppendRegular(entry);
    }
    editor.SetTerrainEditMode(0);
    editor.LayerMenuItemAction(5, true);
    shot(QStringLiteral("04-terrain-before"));
    const std::vector<std::int32_t> beforeCoding = TerrainAndElevations(map);
    ScriptedDialogs dialogs;
    dialogs.answers = { true };
    editor.AutoCodeTerrain(24, 0, 0, false, 2, false, true);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0], QStringLiteral("Do you really want to erase the entire map via auto-coding ?"));
    EXPECT_NE(TerrainAndElevations(map), beforeCoding);
    shot(QStringLiteral("05-terrain-auto-coded"));
    editor.EditUndoAction();
    EXPECT_EQ(TerrainAndElevations(map), beforeCoding);
    shot(QStringLiteral("06-terrain-after-undo"));
}
