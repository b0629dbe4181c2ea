#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_openmap.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "support/sampleshots.h"
#include "support/screenshots.h"
#include "windows/checkroofs/windowcheckroofs.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

constexpr int kHouse = 5; // the sample map's house terrain

void Long(QByteArray& bytes, qint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

// The pixel rectangles of the sample map's first houses (4 x 3 elements each).
QList<QRect> Houses(const MapClass& map)
{
    const int columns = 4 * map.MapXTiles;
    const int rows = 4 * map.MapYTiles;
    auto house = [&map, columns, rows](int x, int y) {
        if (x < 0 || y < 0 || x >= columns || y >= rows)
            return false;
        const MapElementPosition at = map.ElementPosition(x, y);
        return map.MapData.Data[std::size_t(at.tile)].TerrainElements[std::size_t(at.element)] == kHouse;
    };
    const int element = map.MapWidthOfElement;
    QList<QRect> houses;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            if (house(x, y) && !house(x - 1, y) && !house(x, y - 1))
                houses.append(QRect(x * element, y * element, 4 * element, 3 * element));
    return houses;
}

struct FileRoof {
    QRect rect;
    int visibleWidth;
    QImage picture; // Width x Height
};

// An E0 02 F0 01 roof file, as the VH3 to VH5 games' editor writes it: each roof with its exterior picture
// only, its polygon a gable-ended outline inside the rectangle.
QByteArray RoofFile(const QList<FileRoof>& roofs)
{
    QByteArray bytes("\xE0\x02\xF0\x01", 4);
    Long(bytes, qint32(roofs.size()));
    Long(bytes, 0);
    Long(bytes, 0);
    qint64 offset = 16 + 132 * roofs.size();
    QByteArray pixels;
    for (const FileRoof& roof : roofs) {
        const QRect& r = roof.rect;
        Long(bytes, 1);
        Long(bytes, 6);
        const int x0 = r.left(), x1 = r.left() + r.width(), y0 = r.top(), y1 = r.top() + r.height();
        const int mid = (y0 + y1) / 2;
        const QPoint outline[6] = { { x0, y0 + 3 }, { x0 + 4, y0 }, { x1 - 4, y0 }, { x1, mid }, { x1 - 4, y1 },
            { x0, y1 } };
        for (int slot = 0; slot < 12; ++slot) {
            Long(bytes, slot < 6 ? outline[slot].x() : qint32(0xCDCDCDCD));
            Long(bytes, slot < 6 ? outline[slot].y() : qint32(0xCDCDCDCD));
        }
        Long(bytes, 2 * r.width());
        Long(bytes, x0);
        Long(bytes, y0);
        Long(bytes, x0 + roof.visibleWidth);
        Long(bytes, y1);
        Long(bytes, qint32(offset));
        Long(bytes, -1);
        const QImage picture = roof.picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y) {
            for (int x = 0; x < r.width(); ++x) {
                const QRgb c = picture.pixel(x, y);
                const quint16 word = quint16((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3));
                char two[2];
                qToLittleEndian(word, two);
                pixels.append(two, 2);
            }
        }
        offset += 2 * qint64(r.width()) * r.height();
    }
    return bytes + pixels;
}

// A red tiled roof, darker on its far half.
QImage TiledRoof(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, (y / 3 + x / 5) % 2 ? qRgb(168, 64, 48) : qRgb(140, 48, 36));
    return picture;
}

} // namespace

// A map maker imports a roof file made by another tool for the sample map: one roof has the Vozar2-error
// (its pictures' rows narrower than the part that shows) and one lies outside the map. The roof check window
// opens on reading; the map maker compensates the error, clears the roof outside, checks again and closes
// the window; a picture of the screen is saved at each step. Runs only when Q7V_CHECK_SHOTS names a folder and
// Q7V_VIEW_SAMPLE a sample map set's folder (under a display server).
TEST(CheckRoofsScreenshots, ImportAFaultyRoofFileAndRepairItInTheCheckWindow)
{
    const SampleShotRun run = SampleShotRunFrom("Q7V_CHECK_SHOTS", "Q7V_VIEW_SAMPLE");
    if (!run.skip.isEmpty())
        GTEST_SKIP() << qPrintable(run.skip);
    ASSERT_FALSE(run.dataFile.isEmpty());
    const QString& folder = run.folder;

    App app;
    app.settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("shots"));
    app.settings.gPreferedLoadRoofAndCheck = true;
    WindowEditor& editor = WindowEditor::Instance();
    editor.setGeometry(30, 30, 1100, 820);
    editor.show();
    Wait(300);
    OpenMapSet(editor, NewMapTableOf(app), run.DataFilePath(), false);
    ASSERT_NE(editor.state.thisWindowMap, nullptr);
    MapClass& map = *editor.state.thisWindowMap;
    const QImage& background = editor.state.thisWindowLayer[0];

    const QList<QRect> houses = Houses(map);
    ASSERT_GE(houses.size(), 3);
    QList<FileRoof> roofs;
    roofs.append({ houses[0], houses[0].width(), TiledRoof(houses[0].width(), houses[0].height()) });
    // The faulty one: its rows are 4 pixels narrower than the roof that shows.
    const QRect narrow = houses[1].adjusted(0, 0, -4, 0);
    roofs.append({ narrow, houses[1].width(), background.copy(narrow) });
    roofs.append({ houses[2], houses[2].width(), TiledRoof(houses[2].width(), houses[2].height()) });
    const QRect beyond(map.MapPixelWidth() + 50, 40, 40, 30);
    roofs.append({ beyond, beyond.width(), TiledRoof(beyond.width(), beyond.height()) });
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("Village.rfm"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(RoofFile(roofs));
    }

    if (auto* scroll = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarHorizontal")))
        scroll->setValue(std::max(0, houses[0].left() - 250));
    if (auto* scroll = editor.findChild<QScrollBar*>(QStringLiteral("ScrollBarVertical")))
        scroll->setValue(std::max(0, houses[0].top() - 250));
    editor.AdjustControlsOnThisWindow(true, true, false);
    editor.SetRoofEditMode(25);
    editor.state.thisRoofNumbering = true;

    editor.services.chooseGraphicsFile = [path](const QString&) { return path; };
    ASSERT_TRUE(editor.Menus().Choose(editor.Menus().Item(QStringLiteral("ImportImportRoofFile"))));
    EXPECT_EQ(map.RoofCount, 4);
    ASSERT_TRUE(WindowCheckRoofs::Exists());
    WindowCheckRoofs& window = WindowCheckRoofs::Instance();
    window.move(editor.geometry().center() - QPoint(286, 150));
    Wait(500);
    EXPECT_TRUE(Shot(folder, QStringLiteral("checkroofs-1-faults-found.png")));

    window.PushButtonCompensateVozar2Error()->click();
    EXPECT_EQ(map.GetRoof(1)->VisibleWidth, map.GetRoof(1)->Width);
    Wait(300);
    EXPECT_TRUE(Shot(folder, QStringLiteral("checkroofs-2-compensated.png")));

    window.PushButtonDeleteOutsideRoofs()->click();
    EXPECT_EQ(map.RoofCount, 3);
    Wait(300);
    EXPECT_TRUE(Shot(folder, QStringLiteral("checkroofs-3-outside-cleared.png")));

    window.PushButtonReCheck()->click();
    EXPECT_EQ(window.PushButtonCancel()->text(), QStringLiteral("OK"));
    Wait(300);
    EXPECT_TRUE(Shot(folder, QStringLiteral("checkroofs-4-rechecked.png")));

    window.PushButtonCancel()->click();
    editor.Canvas1Refresh();
    Wait(500);
    EXPECT_TRUE(Shot(folder, QStringLiteral("checkroofs-5-roofs-on-the-map.png")));
    EXPECT_TRUE(map.ChangedRoof);
    map.ClearChangeFlags();
}
