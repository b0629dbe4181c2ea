#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_openmap.h"
#include "editor/canvas/canvascontroller.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "support/sampleshots.h"

#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>

#include <cstdlib>

namespace {

constexpr int kHouse = 5; // the sample map's house terrain

// The element rectangles of the sample map's houses, each 4 x 3 elements, found by their top-left corners.
QList<QRect> HouseRects(const MapClass& map)
{
    const int columns = 4 * map.MapXTiles;
    const int rows = 4 * map.MapYTiles;
    auto house = [&map, columns, rows](int x, int y) {
        if (x < 0 || y < 0 || x >= columns || y >= rows)
            return false;
        const MapElementPosition at = map.ElementPosition(x, y);
        return map.MapData.Data[std::size_t(at.tile)].TerrainElements[std::size_t(at.element)] == kHouse;
    };
    QList<QRect> houses;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            if (house(x, y) && !house(x - 1, y) && !house(x, y - 1))
                houses.append(QRect(x, y, 4, 3));
    return houses;
}

RoofCoordinatesClass RoofOver(const QRect& pixels, QImage picture)
{
    RoofCoordinatesClass roof;
    roof.Left = pixels.left();
    roof.Top = pixels.top();
    roof.Width = pixels.width();
    roof.Height = pixels.height();
    roof.VisibleWidth = pixels.width();
    roof.ImageCount = 1;
    roof.ExteriorPic = std::move(picture);
    const QPoint corners[] = { pixels.topLeft(), { pixels.right() + 1, pixels.top() },
        { pixels.right() + 1, pixels.bottom() + 1 }, { pixels.left(), pixels.bottom() + 1 } };
    roof.VertexCount = 4;
    for (int i = 0; i < 4; ++i) {
        roof.XVertex[std::size_t(i)] = corners[i].x();
        roof.YVertex[std::size_t(i)] = corners[i].y();
    }
    return roof;
}

// A slate roof, grey-blue with its ridge and rows of tiles, unlike the sample's red roofs.
QImage SlateRoof(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(84, 96, 118));
    QPainter painter(&picture);
    painter.fillRect(0, height / 2, width, height - height / 2, QColor(62, 72, 92));
    painter.setPen(QColor(44, 50, 64));
    for (int y = 3; y < height; y += 4)
        painter.drawLine(0, y, width - 1, y);
    painter.setPen(QPen(QColor(200, 205, 215), 2));
    painter.drawLine(0, height / 2, width - 1, height / 2);
    return picture;
}

} // namespace

// A map maker copies the picture of one roof, pastes it into another roof and takes the paste back with
// Edit > Undo, through the Edit menu as it stands after each step; a picture of the screen is saved at each
// step. The sample map has no roof file, so two of its houses get roofs here: one with a slate picture,
// one cut out of the background. Runs only when Q7V_EDIT_SHOTS names a folder and Q7V_VIEW_SAMPLE a sample
// map set's folder (under a display server).
TEST(EditRoofScreenshots, CopyARoofPicturePasteItIntoAnotherRoofAndUndo)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_EDIT_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    SetShotDefaults(app.settings);
    WindowEditor& editor = WindowEditor::Instance();
    editor.setGeometry(30, 30, 1100, 820);
    editor.show();
    Wait(300);
    OpenMapSet(editor, NewMapTableOf(app), run.DataFilePath(), false);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    WindowEditorState& state = editor.state;
    MapClass& map = *state.thisWindowMap;
    MenuBar1& menus = editor.Menus();

    const QList<QRect> houses = HouseRects(map);
    ASSERT_GE(houses.size(), 2);
    const int element = map.MapWidthOfElement;
    auto pixels = [element](const QRect& elements) {
        return QRect(
            elements.x() * element, elements.y() * element, elements.width() * element, elements.height() * element);
    };
    const QRect slate = pixels(houses[0]);
    const QRect red = pixels(houses[1]);
    map.Roof.Append(RoofOver(slate, SlateRoof(slate.width(), slate.height())));
    map.Roof.Append(RoofOver(red, state.thisWindowLayer[0].copy(red)));
    map.RoofCount = map.Roof.Size();
    editor.AdjustGotoRoofMenuItems();
    state.thisRoofNumbering = true;

    // The village in view, the two roofs a little left of the middle.
    if (auto* scroll = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarHorizontal")))
        scroll->setValue(std::max(0, slate.left() - 300));
    if (auto* scroll = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarVertical")))
        scroll->setValue(std::max(0, slate.top() - 300));
    editor.AdjustControlsOnThisWindow(true, true, false);
    editor.SetRoofEditMode(25);
    const QImage redBefore = map.GetRoof(1)->ExteriorPic;

    QMenuBar* bar = editor.menuBar();
    QMenu* editMenu = menus.Menu(QStringLiteral("EditMenu"));
    ASSERT_NE(editMenu, nullptr);
    auto shotWithEditMenu = [&](const char* name) {
        editor.Canvas1Refresh();
        Wait(200);
        bar->setActiveAction(editMenu->menuAction());
        Wait(400);
        EXPECT_TRUE(Shot(folder, QLatin1StringView(name)));
        editMenu->hide();
        Wait(200);
    };
    auto click = [&](const QRect& roof) {
        const QPoint at(roof.center().x() - state.thisXOffset, roof.center().y() - state.thisYOffset);
        editor.Controller().Canvas1_MouseDown(at, {});
        editor.Controller().Canvas1_MouseUp();
    };
    auto choose = [&](const char* item) { return menus.Choose(menus.Item(QLatin1StringView(item))); };

    click(slate);
    ASSERT_EQ(state.thisRoofHighlighted, map.GetRoof(0));
    shotWithEditMenu("editroof-1-slate-roof-selected.png");
    EXPECT_EQ(menus.Caption(QStringLiteral("EditCopy")), QStringLiteral("Copy Roof"));
    ASSERT_TRUE(choose("EditCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), slate.size());

    click(red);
    ASSERT_EQ(state.thisRoofHighlighted, map.GetRoof(1));
    shotWithEditMenu("editroof-2-red-roof-selected-before-paste.png");
    ASSERT_TRUE(choose("EditPaste"));
    EXPECT_NE(map.GetRoof(1)->ExteriorPic, redBefore);
    // The clipboard holds the roof at 16 bits per pixel, as the preferences ask by default.
    const QRgb pasted = map.GetRoof(1)->ExteriorPic.pixel(2, 1);
    const QRgb copied = map.GetRoof(0)->ExteriorPic.pixel(2, 1);
    EXPECT_LE(std::abs(qRed(pasted) - qRed(copied)) + std::abs(qGreen(pasted) - qGreen(copied))
            + std::abs(qBlue(pasted) - qBlue(copied)),
        24);
    EXPECT_TRUE(map.ChangedRoof);
    shotWithEditMenu("editroof-3-pasted-undo-offered.png");

    ASSERT_TRUE(choose("EditUndo"));
    EXPECT_EQ(map.GetRoof(1)->ExteriorPic, redBefore);
    EXPECT_FALSE(state.EditUndoMustBeEnabled());
    shotWithEditMenu("editroof-4-undone.png");
    map.ClearChangeFlags();
}
