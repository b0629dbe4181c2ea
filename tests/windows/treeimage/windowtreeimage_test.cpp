/*
 * Drives a WindowTreeImage with simulated keys, clicks, pastes and drops, and checks what arrives
 * in the AppSettings object behind it. The fixture fills the settings before it builds the window,
 * because the window takes its first field values from them. From then on the settings are the
 * shared state: actions write to them and the fields show them. Outside services come in as
 * callbacks in TreeImageServices, so a test can count redraws or answer a file question without a
 * dialog. A test that replaces a callback builds another window afterwards.
 */
#include "windows/treeimage/windowtreeimage.h"

#include "model/appsettings.h"
#include "support/namedpipe.h"
#include "windows/treeimage/treeimagepreview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

class WindowTreeImageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The defaults go in first, since the assignments below override some of them; the tests
        // then start from offsets 3 and 17.
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        settings.gTreeImageActualPath = QStringLiteral(":5");
        settings.gTreeImageActualOffsetX = 3;
        settings.gTreeImageActualOffsetY = 17;
        // The redraw callback depends on this layer being active; with it off, the counts expected
        // below would stay at zero.
        settings.gLayerActiveTreeImage = true;
        services.redrawEditorMap = [this] { ++redraws; };
        window = std::make_unique<WindowTreeImage>(settings, services);
    }

    // Types into a field as the user does, then presses `key`.
    void Type(QLineEdit* field, const QString& text, Qt::Key key)
    {
        field->setFocus();
        // Selecting the old text makes the typed characters replace it instead of being added to
        // it.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, key);
    }

    AppSettings settings;
    TreeImageServices services;
    int redraws = 0;
    // Declared last so that it is destroyed first, while the settings, callbacks and counter it
    // was built with still exist.
    std::unique_ptr<WindowTreeImage> window;
};

} // namespace

// Path ":5" shows as popup entry 1, yet the offset field keeps the stored 3. Opening must only
// display the entry, because choosing entry 1 would set the horizontal offset to 14.
TEST_F(WindowTreeImageTest, OpensWithTheSettings)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tree image overlay"));
    EXPECT_EQ(window->Controls().size(), 35);
    EXPECT_EQ(window->Content()->size(), QSize(640, 400));
    EXPECT_EQ(window->PopupMenuImage()->currentIndex(), 1);
    EXPECT_EQ(window->PopupMenuImage()->itemText(3), QStringLiteral("load an external file with a single image"));
    EXPECT_EQ(window->EditFieldOffsetHorizontal()->text(), QStringLiteral("3"));
    EXPECT_EQ(window->EditFieldOffsetSpritesShadowCover()->text(), QString::number(settings.gSpriteShadowCover));
    // Bit 0 of the style stands for the solid layer, so the stored 1 gives a ticked box.
    EXPECT_EQ(window->CheckBoxSpriteLayerSolid()->isChecked(), (settings.gSpriteShadowStyle & 1) == 1);
    EXPECT_EQ(window->CanvasData()->geometry(), QRect(21, 23, 200, 200));
    EXPECT_EQ(window->BevelButtonLoadSprites()->text(), QStringLiteral("Load file \"Terrain\""));
    // The style stays as stored while the boxes are set.
    EXPECT_EQ(settings.gSpriteShadowStyle, 1);
}

TEST_F(WindowTreeImageTest, NumberFieldsApplyOnReturnOnly)
{
    struct Case {
        QLineEdit* field;
        int* setting;
        QString text;
        Qt::Key key;
        int expected;
    };
    // Read before any typing, because the Tab case expects the setting to be unchanged.
    const int before = settings.gSpriteOffsetCorrX;
    // The cases run in sequence on one window. Leading digits count and the rest is dropped, so
    // "75%" gives 75 and "25px" gives 25. Text without a number gives 0, 150 is not capped at 100,
    // and a minus sign is accepted.
    for (const Case& c : { Case { window->EditFieldOffsetSpritesShadowCover(), &settings.gSpriteShadowCover, "75%", Qt::Key_Return, 75 },
             Case { window->EditFieldOffsetSpritesShadowCover(), &settings.gSpriteShadowCover, "abc", Qt::Key_Return, 0 },
             Case { window->EditFieldOffsetSpritesShadowCover(), &settings.gSpriteShadowCover, "150", Qt::Key_Return, 150 },
             Case { window->EditFieldOffsetSpritesHorizontal(), &settings.gSpriteOffsetCorrX, "9", Qt::Key_Tab, before },
             Case { window->EditFieldOffsetHorizontal(), &settings.gTreeImageActualOffsetX, "25px", Qt::Key_Return, 25 },
             Case { window->EditFieldOffsetVertical(), &settings.gTreeImageActualOffsetY, "-8", Qt::Key_Return, -8 } }) {
        SCOPED_TRACE(c.text.toStdString());
        const int redrawsBefore = redraws;
        Type(c.field, c.text, c.key);
        EXPECT_EQ(*c.setting, c.expected);
        EXPECT_EQ(c.field->text(), c.text); // the text stays as typed
        // Return asks for exactly one redraw and Tab for none, so the difference is taken around a
        // single entry.
        EXPECT_EQ(redraws - redrawsBefore, c.key == Qt::Key_Return ? 1 : 0);
    }
    // The popup keeps its entry after a typed offset.
    EXPECT_EQ(window->PopupMenuImage()->currentIndex(), 1);
}

// Closing reads the two image offset fields even when Return was never pressed: 30 is stored, and
// "letters" becomes 0. The sprite cover field is ignored, so its 99 is lost and the old value
// stays.
TEST_F(WindowTreeImageTest, ClosingStoresTheImageOffsetsNotTheSpriteFields)
{
    Type(window->EditFieldOffsetHorizontal(), QStringLiteral("30"), Qt::Key_Tab);
    window->EditFieldOffsetVertical()->setText(QStringLiteral("letters"));
    const int cover = settings.gSpriteShadowCover;
    window->EditFieldOffsetSpritesShadowCover()->setText(QStringLiteral("99"));
    EXPECT_EQ(settings.gTreeImageActualOffsetX, 3);
    window->close();
    EXPECT_EQ(settings.gTreeImageActualOffsetX, 30);
    EXPECT_EQ(settings.gTreeImageActualOffsetY, 0);
    EXPECT_EQ(settings.gSpriteShadowCover, cover);
}

TEST_F(WindowTreeImageTest, HotPointClickAndFivePixelStep)
{
    // Both offsets drop by five, 3 to -2 and 17 to 12, and may go below zero. The position no
    // longer belongs to a popup entry, so the popup shows none.
    window->ReduceByFiveAction();
    EXPECT_EQ(settings.gTreeImageActualOffsetX, -2);
    EXPECT_EQ(settings.gTreeImageActualOffsetY, 12);
    EXPECT_EQ(window->EditFieldOffsetHorizontal()->text(), QStringLiteral("-2"));
    EXPECT_EQ(window->PopupMenuImage()->currentIndex(), -1);
    // Button 1 runs the same step, -2 to -7, and springs back; button 0 stays down as a mode
    // switch.
    window->BevelButtonHotPoint(1)->click();
    EXPECT_EQ(settings.gTreeImageActualOffsetX, -7);
    EXPECT_FALSE(window->BevelButtonHotPoint(1)->isChecked());

    window->BevelButtonHotPoint(0)->click();
    ASSERT_TRUE(window->BevelButtonHotPoint(0)->isChecked());
    window->show();
    // The click position inside the canvas becomes the offset directly, here 33 and 41.
    QTest::mouseClick(window->CanvasData(), Qt::LeftButton, {}, QPoint(33, 41));
    EXPECT_EQ(settings.gTreeImageActualOffsetX, 33);
    EXPECT_EQ(settings.gTreeImageActualOffsetY, 41);
    EXPECT_EQ(window->EditFieldOffsetVertical()->text(), QStringLiteral("41"));
    // The button is not pressed again, so this click shows that the first one did not end the hot
    // point mode.
    QTest::mouseClick(window->CanvasData(), Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_EQ(settings.gTreeImageActualOffsetX, 5);
}

TEST_F(WindowTreeImageTest, PopupEntriesAndPastedOrDroppedPicturesKeepThePath)
{
    // Choosing an entry sets path and offsets together. Entry 0 gives ":2" with 17 across, entry 1
    // gives ":5" with 14 and 16; the paste below must leave these last values alone.
    window->PopupMenuImage_Change(0);
    EXPECT_EQ(settings.gTreeImageActualPath, QStringLiteral(":2"));
    EXPECT_EQ(settings.gTreeImageActualOffsetX, 17);
    window->PopupMenuImage_Change(1);
    EXPECT_EQ(settings.gTreeImageActualOffsetX, 14);
    EXPECT_EQ(settings.gTreeImageActualOffsetY, 16);

    QImage pasted(7, 5, QImage::Format_RGB32);
    pasted.fill(Qt::blue);
    QApplication::clipboard()->setImage(pasted);
    // Pasting replaces the picture but neither path nor offset. The popup goes to -1 because the
    // overlay is no longer one of its entries.
    window->EditPasteAction();
    EXPECT_EQ(settings.gTreeImageActualPict.size(), QSize(7, 5));
    EXPECT_EQ(settings.gTreeImageActualPath, QStringLiteral(":5"));
    EXPECT_EQ(settings.gTreeImageActualOffsetX, 14);
    EXPECT_EQ(window->PopupMenuImage()->currentIndex(), -1);

    QMimeData dropped;
    QImage picture(9, 9, QImage::Format_RGB32);
    picture.fill(Qt::green);
    dropped.setImageData(picture);
    EXPECT_TRUE(window->DropObjectActionPictureToCanvas(&dropped));
    EXPECT_EQ(settings.gTreeImageActualPict.size(), QSize(9, 9));
    EXPECT_EQ(settings.gTreeImageActualPath, QStringLiteral(":5"));
    QMimeData text;
    text.setText(QStringLiteral("no picture"));
    // The return value tells whether the data held a picture; text alone is turned down.
    EXPECT_FALSE(window->DropObjectActionPictureToCanvas(&text));

    // The contextual menu offers Paste only while the clipboard holds a picture.
    QMenu menu;
    // Relies on the clipboard still holding the image pasted above; replacing it with text takes
    // one of the two actions away.
    window->MouseDownConstructCMM(menu, 0, 0);
    EXPECT_EQ(menu.actions().size(), 2);
    QApplication::clipboard()->setText(QStringLiteral("text"));
    QMenu textOnly;
    window->MouseDownConstructCMM(textOnly, 0, 0);
    EXPECT_EQ(textOnly.actions().size(), 1);
}

// A named pipe chosen as the overlay picture is no picture file: refused before it is read, the overlay kept.
TEST_F(WindowTreeImageTest, ANamedPipeChosenAsThePictureIsRefused)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("tree.png"));
    ASSERT_TRUE(MakeNamedPipe(pipe));
    int asked = 0;
    // The callback stands in for the file dialog and counts its calls, which shows that entry 3
    // really asked for a file.
    services.choosePictureFile = [&](const QString&) {
        ++asked;
        return pipe;
    };
    // The window is built again so that it works with the callback just set.
    window = std::make_unique<WindowTreeImage>(settings, services);
    // Entry 1 loads a picture first, so there is an overlay that the refused choice could have
    // damaged.
    window->PopupMenuImage_Change(1);
    window->PopupMenuImage_Change(3);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(settings.gTreeImageActualPath, QStringLiteral(":5"));
    EXPECT_FALSE(settings.gTreeImageActualPict.isNull());
}

TEST_F(WindowTreeImageTest, SpriteFileInfosAndShortenedPath)
{
    settings.gSpriteTerrainFilePath = QStringLiteral("/maps/Terrain");
    settings.gSpriteTerrainFileHeaderID = QStringLiteral("IRPS");
    settings.gSpriteCount = 120;
    window->SetLoadedSpriteFileInfos();
    EXPECT_EQ(window->StaticTextSpritesCount()->text(), QStringLiteral("120"));
    EXPECT_EQ(window->StaticTextSpritesHeaderIDFound()->toolTip(), QStringLiteral("IRPS = VH4/VH5-sprite file format"));
    EXPECT_EQ(window->StaticTextSpritesPathLoaded()->toolTip(), QStringLiteral("/maps/Terrain"));
    // The fake unload clears just the path, and the count label is still expected to be empty
    // afterwards.
    services.unloadSprites = [this] { settings.gSpriteTerrainFilePath.clear(); };
    WindowTreeImage unloading(settings, services);
    unloading.BevelButtonUnloadSprites_Action();
    EXPECT_TRUE(unloading.StaticTextSpritesCount()->text().isEmpty());

    const QString path = QStringLiteral("/long/path/to/the/game/folder/of/the/terrain/sprites/Terrain"); // 60
    ASSERT_EQ(path.size(), 60);
    // With 300 as the last argument the text keeps ten characters at either end around four dots.
    // With 115 it comes back whole, and with 20 as the second argument nothing but the dots
    // remains.
    EXPECT_EQ(WindowTreeImage::ShortenedToSpace(path, 135, 10, 300), path.left(10) + QStringLiteral("....") + path.right(10));
    EXPECT_EQ(WindowTreeImage::ShortenedToSpace(path, 135, 10, 115), path);
    EXPECT_EQ(WindowTreeImage::ShortenedToSpace(path, 20, 10, 300), QStringLiteral("...."));
}

TEST_F(WindowTreeImageTest, LayerBoxesMakeTheStyle)
{
    struct Case {
        bool solid;
        bool shadow;
        int style;
    };
    // Solid adds 1 and shadow adds 2, so both boxes together make 3. The style is recalculated by
    // an explicit call after both boxes are set.
    for (const Case& c : { Case { false, false, 0 }, Case { true, false, 1 }, Case { false, true, 2 }, Case { true, true, 3 } }) {
        window->CheckBoxSpriteLayerSolid()->setChecked(c.solid);
        window->CheckBoxSpriteLayerShadow()->setChecked(c.shadow);
        window->RecalculateSpriteLayerStyle();
        EXPECT_EQ(settings.gSpriteShadowStyle, c.style);
    }
    // With the tree image layer off nothing redraws.
    settings.gLayerActiveTreeImage = false;
    const int before = redraws;
    window->ReduceByFiveAction();
    EXPECT_EQ(redraws, before);
}
