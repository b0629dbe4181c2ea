/*
 * Assembles a small sprite file by hand, lets the application read it together with a freshly
 * written map set, and then runs the exports through the menu with a scripted file name. The files
 * are read back and checked for their size and for one colour that stands for the drawn sprites or
 * mine marks. The terrain table, the colours and the sprites are set up before the map is opened,
 * and the expected sizes are taken from the opened map.
 */
#include <gtest/gtest.h>

#include "app/app_graphics.h"
#include "editor/menus/menubar1.h"
#include "formats/targa16.h"
#include "openmap_testing.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

constexpr int kWood = 2;
constexpr int kMines = 3;

// One sprite 3 x 1 of pure green (the file's 0x03E0), hot spot (1, 0), as the game writes it.
QByteArray GreenSpriteFile()
{
    QByteArray bytes("SPRI");
    // Narrows the value to 16 bits and appends the high byte first, so 1001 becomes the bytes 03
    // E9. The longer variant below does the same with four bytes.
    auto shortOf = [&bytes](int value) {
        uchar out[2];
        qToBigEndian(std::uint16_t(value), out);
        bytes.append(reinterpret_cast<const char*>(out), 2);
    };
    auto longOf = [&bytes](int value) {
        uchar out[4];
        qToBigEndian(std::uint32_t(value), out);
        bytes.append(reinterpret_cast<const char*>(out), 4);
    };
    longOf(0);
    shortOf(0);
    shortOf(1);
    shortOf(0);
    shortOf(0);
    shortOf(0);
    shortOf(1001);
    shortOf(3);
    shortOf(1);
    shortOf(1);
    shortOf(0);
    // The length of the data that follows: 2 bytes for the next short, then 9 for the byte 255,
    // the count 3, three colours of 2 bytes and the closing 237. It has to change along with the
    // number of pixels.
    longOf(2 + 9);
    shortOf(0);
    bytes.append(char(255));
    bytes.append(char(3));
    for (int i = 0; i < 3; ++i)
        shortOf(0x03E0);
    bytes.append(char(237));
    return bytes;
}

// Looks for an exact match and ignores alpha: RGB32 pixels carry 0xFF in the top byte, which the
// mask removes, so colours are passed as plain 0xRRGGBB.
bool HasColour(const QImage& picture, QRgb colour)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if ((rgb.pixel(x, y) & 0xFFFFFF) == colour)
                return true;
    return false;
}

} // namespace

// The tree-images and mines exports write real pictures and TARGA files, with the game's sprites on the
// wood and red marks on the tiles that hold mines.
TEST(TreeImageExports, EachExportWritesAPictureAndATargaThatReadBack)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), 3);
    ScriptedApp scripted(root.path());
    App& app = *scripted.app;
    BindMapGraphicsCommands(MenuBar1::Instance());
    for (int number = 0; number < 5; ++number) {
        TerrainElementClass entry;
        entry.ClassNumber = number;
        entry.IsTree = number == kWood;
        // Index 0 refers to the single sprite of the file written below; the other entries get -1.
        entry.TerrainSpriteIdx = number == kWood ? 0 : -1;
        entry.IsExplosive = number == kMines;
        app.gTerrainElementTable.AppendRegular(entry);
    }
    app.settings.gSpriteShadowStyle = 3;
    app.settings.gColorOVMExplosives = qRgb(255, 0, 0);
    app.settings.gColorOVMDiameterExplosives = 10;
    QFile sprites(root.filePath(QStringLiteral("Terrain")));
    ASSERT_TRUE(sprites.open(QIODevice::WriteOnly));
    sprites.write(GreenSpriteFile());
    // Closing flushes the bytes to disk before the application opens the file by its name.
    sprites.close();
    app.ReadSpriteFile(sprites.fileName());
    ASSERT_EQ(app.settings.gSpriteCount, 1);
    EXPECT_EQ(app.settings.gSpriteTerrainFileHeaderID, QStringLiteral("SPRI"));
    app.OpenMap(files.data);
    ASSERT_NE(scripted.Map(), nullptr);
    const QSize mapSize(scripted.Map()->MapPixelWidth(), scripted.Map()->MapPixelHeight());
    const QSize overviewSize = scripted.Editor().state.thisWindowOverviewPicture.size();
    ASSERT_FALSE(overviewSize.isEmpty());

    struct Export {
        const char* item;
        int index;
        bool targa;
        QSize size;
        QRgb mustShow;
    };
    // The expected colours differ by format. A 16-bit TARGA keeps five bits a channel, so a full
    // 255 comes back as 31 * 8 = 248, that is 0xF8, while the PNG keeps 0xFF.
    for (const Export& e : { Export { "ExportTreeImagesBGMpict", 0, false, mapSize, 0x00FF00 },
             Export { "ExportTreeImagesBGMpict", 1, true, mapSize, 0x00F800 },
             Export { "ExportTreeImagesBGMpict", 2, false, mapSize, 0x00FF00 },
             Export { "ExportTreeImagesBGMpict", 3, true, mapSize, 0x00F800 },
             Export { "ExportMinesOVMPict", 0, false, overviewSize, 0xFF0000 },
             Export { "ExportMinesOVMPict", 1, true, overviewSize, 0xF80000 },
             Export { "ExportMinesOVMPict", 2, false, overviewSize, 0xFF0000 },
             Export { "ExportMinesOVMPict", 3, true, overviewSize, 0xF80000 } }) {
        SCOPED_TRACE(std::string(e.item) + " " + std::to_string(e.index));
        // Item and index make the name unique, so an export that writes nothing cannot pass on a
        // file left by an earlier one.
        const QString path = root.filePath(QStringLiteral("%1-%2%3").arg(QLatin1StringView(e.item)).arg(e.index).arg(e.targa ? ".tga" : ".png"));
        scripted.choosers.saveAnswers = { path };
        MenuBar1& menus = MenuBar1::Instance();
        // The application's handler answers as the command's own result, not whether it ran.
        menus.Choose(menus.Item(QLatin1StringView(e.item), e.index));
        const QImage written = e.targa ? gmLoad16bitTARGA(path, false, QImage::Format_RGB32).value : QImageReader(path).read();
        ASSERT_FALSE(written.isNull());
        EXPECT_EQ(written.size(), e.size);
        EXPECT_TRUE(HasColour(written, e.mustShow));
    }
}
