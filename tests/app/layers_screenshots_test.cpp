#include <gtest/gtest.h>

#include "support/sampleshots.h"
#include "support/screenshots.h"

#include "app/app.h"
#include "app/app_graphics.h"
#include "app/app_openmap.h"
#include "app/app_treeimage.h"
#include "app/filechooser.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "resources/pictures.h"
#include "windows/layers/windowlayers.h"
#include "windows/treeimage/treeimagepreview.h"
#include "windows/treeimage/windowtreeimage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

namespace {

// The sample's terrains, the wood drawn with the sprite file's first sprite.
void FillSampleTerrainsWithWoodSprite(TerrainElementListClass& table)
{
    FillSampleTerrains(table);
    for (int place = 0; place < table.ListRegularCount(); ++place)
        if (table.At(place).IsTree)
            table.Edit(place)->TerrainSpriteIdx = 0;
}

// A round crown in greens, lit from the upper left, and its shadow falling to the lower right.
void DrawTree(QImage& image, QImage& shadow)
{
    image = QImage(36, 36, QImage::Format_RGB32);
    image.fill(Qt::white);
    shadow = QImage(36, 36, QImage::Format_RGB32);
    shadow.fill(Qt::white);
    QPainter crown(&image);
    crown.setPen(Qt::NoPen);
    crown.setBrush(QColor(28, 80, 24));
    crown.drawEllipse(2, 2, 24, 24);
    crown.setBrush(QColor(56, 120, 40));
    crown.drawEllipse(5, 4, 16, 16);
    crown.setBrush(QColor(96, 160, 64));
    crown.drawEllipse(8, 6, 7, 7);
    crown.end();
    QPainter cast(&shadow);
    cast.setPen(Qt::NoPen);
    cast.setBrush(Qt::black);
    cast.drawEllipse(9, 9, 26, 24);
    cast.end();
}

// The sprite file as the game writes it (big-endian): each row as runs of transparent, shadow and colour
// pixels.
QByteArray SpriteFile(const QImage& image, const QImage& shadow, int hotX, int hotY)
{
    auto put16 = [](QByteArray& bytes, int value) {
        uchar out[2];
        qToBigEndian(std::uint16_t(value), out);
        bytes.append(reinterpret_cast<const char*>(out), 2);
    };
    QByteArray table, codes;
    for (int y = 0; y < image.height(); ++y) {
        put16(table, 0);
        for (int x = 0; x < image.width();) {
            const QRgb colour = image.pixel(x, y) & 0xFFFFFF;
            const bool shaded = (shadow.pixel(x, y) & 0xFFFFFF) == 0;
            int run = 0;
            if (colour != 0xFFFFFF) {
                while (x + run < image.width() && run < 255 && (image.pixel(x + run, y) & 0xFFFFFF) != 0xFFFFFF)
                    ++run;
                codes.append(char(255));
                codes.append(char(run));
                for (int i = 0; i < run; ++i) {
                    const QRgb c = image.pixel(x + i, y);
                    put16(codes, ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3));
                }
            }
            else {
                while (x + run < image.width() && run < 255 && (image.pixel(x + run, y) & 0xFFFFFF) == 0xFFFFFF
                    && ((shadow.pixel(x + run, y) & 0xFFFFFF) == 0) == shaded)
                    ++run;
                codes.append(char(shaded ? 245 : 0));
                codes.append(char(run));
            }
            x += run;
        }
        codes.append(char(237));
    }
    QByteArray file("SPRI");
    file.append(QByteArray(6, '\0'));
    put16(file, 1);
    file.append(QByteArray(6, '\0'));
    put16(file, 1001);
    put16(file, image.width());
    put16(file, image.height());
    put16(file, hotX);
    put16(file, hotY);
    QByteArray size(4, '\0');
    qToBigEndian(std::uint32_t(table.size() + codes.size()), reinterpret_cast<uchar*>(size.data()));
    file.append(size);
    file.append(table);
    file.append(codes);
    return file;
}

// The exported picture in a window of its own, its part around `centre` at full size.
void ShowPicture(QLabel& view, const QString& path, QPoint centre, const QString& title)
{
    const QImage picture = QImageReader(path).read();
    const QRect part = QRect(centre - QPoint(450, 300), QSize(900, 600)).intersected(picture.rect());
    view.setPixmap(QPixmap::fromImage(picture.copy(part)));
    view.setWindowTitle(title);
    view.setGeometry(60, 60, part.width(), part.height());
    view.show();
    view.raise();
}

} // namespace

// A map maker's walk through the layers palette, the game's sprites on the wood, the "Tree image overlay"
// window and the tree-images and mines exports, on the sample map. Runs only when Q7V_LAYERS_SHOTS names a
// folder and Q7V_VIEW_SAMPLE the sample map set's folder (under a display server).
TEST(LayersScreenshots, PaletteSpritesOverlayWindowAndExports)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_LAYERS_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    SetShotDefaults(app.settings);
    FillSampleTerrainsWithWoodSprite(app.gTerrainElementTable);
    BindMapGraphicsCommands(MenuBar1::Instance());
    InstallTreeImageWindow(app);
    ScriptedFileChoosers choosers;
    app.settings.gCoordsWindows[kWindowEditor] = {};
    WindowEditor& editor = WindowEditor::Instance();
    editor.setGeometry(30, 90, 1100, 780);
    editor.show();
    Wait(300);
    OpenMapSet(editor, NewMapTableOf(app), run.DataFilePath(), false);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    editor.activateWindow();
    editor.TransferWindowSizeToGlobalProperties();
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarHorizontal")))
        bar->setValue(bar->maximum());
    if (auto* bar = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarVertical")))
        bar->setValue(bar->maximum() / 2);

    // The palette at the editor's title bar; the map maker switches the false colours on and off and the
    // tree images on.
    app.settings.gLayerBoundToWindow = kWindowEditor;
    app.settings.gLayerBoundToTopOfWindow = false;
    app.settings.gLayerBoundYOffset = 4;
    app.settings.gLayerBoundXOffset = 10;
    ASSERT_TRUE(editor.RunMenuHandler(QStringLiteral("MenuVisibilityLayers")));
    WindowLayers& palette = WindowLayers::Instance();
    Wait(300);
    ASSERT_TRUE(palette.isVisible());
    QTest::mouseClick(palette.Button(5), Qt::LeftButton);
    Wait(200);
    QTest::mouseClick(palette.Button(5), Qt::LeftButton);
    QTest::mouseClick(palette.Button(4), Qt::LeftButton);
    EXPECT_TRUE(app.settings.gLayerActiveTreeImage);
    Wait(400);
    EXPECT_TRUE(Shot(folder, QStringLiteral("layers-palette.png")));

    // The game's sprite file, drawn here, loaded: the wood is drawn with crowns and their shadows.
    QImage image, shadow;
    DrawTree(image, shadow);
    const QString spritePath = QDir::temp().filePath(QStringLiteral("q7v-shots-Terrain"));
    QFile spriteFile(spritePath);
    ASSERT_TRUE(spriteFile.open(QIODevice::WriteOnly));
    spriteFile.write(SpriteFile(image, shadow, 13, 13));
    spriteFile.close();
    app.settings.gSpriteShadowStyle = 1;
    app.settings.gSpriteShadowCover = 50;
    ASSERT_TRUE(MenuBar1::Instance().Choose(MenuBar1::Instance().Item(QStringLiteral("EditSelectTreeImage"))));
    app.settings.gTreeImageActualPict = Pictures::testtreeVE2();
    WindowTreeImage& overlay = WindowTreeImage::Instance();
    overlay.move(1150, 90);
    Wait(300);
    choosers.openAnswers = { spritePath };
    QTest::mouseClick(overlay.BevelButtonLoadSprites(), Qt::LeftButton);
    EXPECT_EQ(app.settings.gSpriteCount, 1);
    overlay.CheckBoxSpriteLayerShadow()->click();
    auto typeReturn = [](QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    };
    typeReturn(overlay.EditFieldOffsetSpritesHorizontal(), QStringLiteral("4"));
    typeReturn(overlay.EditFieldOffsetSpritesShadowCover(), QStringLiteral("60"));
    EXPECT_EQ(app.settings.gSpriteShadowCover, 60);
    editor.raise();
    overlay.raise();
    Wait(400);
    EXPECT_TRUE(Shot(folder, QStringLiteral("map-with-sprites.png")));

    // The VH5 tree as overlay picture, its hot point clicked in the preview.
    overlay.PopupMenuImage()->setCurrentIndex(1);
    emit overlay.PopupMenuImage()->activated(1);
    QTest::mouseClick(overlay.BevelButtonHotPoint(0), Qt::LeftButton);
    QTest::mouseClick(overlay.CanvasData(), Qt::LeftButton, {}, QPoint(14, 18));
    EXPECT_EQ(app.settings.gTreeImageActualOffsetX, 14);
    overlay.activateWindow();
    Wait(400);
    EXPECT_TRUE(Shot(folder, QStringLiteral("tree-image-overlay.png")));

    // Tree images over the background, exported from the editor as a picture and shown.
    overlay.close();
    editor.activateWindow();
    editor.raise();
    Wait(200);
    const QString trees = QDir::temp().filePath(QStringLiteral("q7v-shots-trees.png"));
    choosers.saveAnswers = { trees };
    ASSERT_TRUE(MenuBar1::Instance().Choose(MenuBar1::Instance().Item(QStringLiteral("ExportTreeImagesBGMpict"), 0)));
    QLabel view;
    ShowPicture(view, trees, QPoint(1500, 1100), QStringLiteral("tree images over BGM"));
    editor.hide();
    palette.hide();
    Wait(400);
    EXPECT_TRUE(Shot(folder, QStringLiteral("export-tree-images.png")));
    view.hide();
    editor.show();
    editor.activateWindow();
    Wait(200);

    // Houses marked explosive: the mines over white.
    for (int place = 0; place < app.gTerrainElementTable.ListAllCount(); ++place)
        if (app.gTerrainElementTable.At(place).ClassNumber == 5)
            app.gTerrainElementTable.Edit(place)->IsExplosive = true;
    const QString mines = QDir::temp().filePath(QStringLiteral("q7v-shots-mines.png"));
    choosers.saveAnswers = { mines };
    MenuBar1::Instance().Choose(MenuBar1::Instance().Item(QStringLiteral("ExportMinesOVMPict"), 2));
    const QImage written = QImageReader(mines).read();
    ASSERT_FALSE(written.isNull());
    ShowPicture(view, mines, QPoint(written.width() / 2, written.height() / 2), QStringLiteral("mines over WHITE"));
    editor.hide();
    Wait(400);
    EXPECT_TRUE(Shot(folder, QStringLiteral("export-mines.png")));
}
