/*
 * Checks the helpers that turn a tree patch into canvas sizes, captions, tool cells and painted
 * marks, without opening a window. The tests build small patches through one shared helper and
 * compare the returned value directly. The painting tests go through a fixture that holds the
 * settings, draws the marks onto a white picture and then reads single pixels back, so an expected
 * colour depends on cell size, hotpoint and selected terrain together.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "model/terrainpatchclass.h"
#include "resources/pictures.h"
#include "windows/trees/patchcanvas.h"
#include "windows/trees/treeslogic.h"

#include <QLocale>
#include <QPainter>

namespace {

// Cells are square, so the grid measures columns * element by rows * element pixels. A default
// QSize is -1 by -1 and therefore invalid, which leaves the patch without a picture from here. The
// picture's pixels are never filled, so tests may rely on its size only.
std::shared_ptr<TerrainPatchClass> Patch(int columns, int rows, int element, QSize picture = {})
{
    auto patch = std::make_shared<TerrainPatchClass>();
    patch->Init();
    patch->Width = columns;
    patch->Height = rows;
    patch->ElementWidth = patch->ElementHeight = element;
    if (picture.isValid()) {
        patch->ImageLocal = std::make_shared<GraphicsCutOutClass>();
        patch->ImageLocal->ImageCutOut = QImage(picture, QImage::Format_RGB32);
    }
    return patch;
}

// Width and height are settled separately. With a 40 x 40 grid and a 100 x 30 picture, the picture
// wins the width and the grid the height, giving 100 x 40. The cap of 240 applies to the picture,
// not the grid: 24 cells of 16 give 384, more than the picture's 300, and stay 384. At 16 cells
// the grid is 256, the picture's 300 is larger and is taken, and the cap then brings it to 240,
// below the grid.
TEST(TreesLogic, CanvasFollowsTheGridAndTheCappedPicture)
{
    auto library = Patch(0, 0, 10, QSize(300, 100));
    library->ImageSource = TerrainPatchClass::kImageLibraryRoot;
    auto bareLibrary = Patch(0, 0, 10);
    bareLibrary->ImageSource = TerrainPatchClass::kImageLibraryRoot;
    struct Case {
        std::shared_ptr<TerrainPatchClass> entry;
        QSize expected;
    } cases[] = {
        { bareLibrary, QSize(50, 50) }, // a library without cover keeps the canvas
        { library, QSize(240, 100) },
        { Patch(4, 4, 10, QSize(100, 30)), QSize(100, 40) },
        { Patch(24, 24, 16, QSize(300, 300)), QSize(384, 384) },
        { Patch(16, 16, 16, QSize(300, 300)), QSize(240, 240) },
        { nullptr, QSize(50, 50) },
    };
    for (const Case& each : cases)
        EXPECT_EQ(PatchCanvasSize(each.entry.get(), QSize(50, 50)), each.expected);
}

// One library is changed step by step, so the order of the lines matters. The missing path is
// reported even though an entry is already queued, which shows that the path is tested before the
// entries.
TEST(TreesLogic, LibraryStatusTexts)
{
    auto library = Patch(0, 0, 10);
    EXPECT_EQ(GetLibraryStatusText(nullptr), "(not defined - error)");
    library->LibraryPatchQueue = Patch(1, 1, 10);
    EXPECT_EQ(GetLibraryStatusText(library.get()), "(no file path)");
    library->LibraryAbsolutePath = "/maps/Oaks.q7t";
    EXPECT_EQ(GetLibraryStatusText(library.get()), "(1 entries)");
    // The count follows the successor links, so hanging a second patch on the first is enough to
    // get 2.
    library->LibraryPatchQueue->successor = Patch(1, 1, 10);
    EXPECT_EQ(GetLibraryStatusText(library.get()), "(2 entries)");
    library->LibraryPatchQueue.reset();
    EXPECT_EQ(GetLibraryStatusText(library.get()), "(not yet loaded)");
}

TEST(TreesLogic, TextsOfTheEditorAndTheLibraryFiles)
{
    TerrainElementListClass table;
    for (int number = 0; number < 3; ++number) {
        TerrainElementClass entry;
        entry.ClassNumber = number;
        entry.Name = QByteArray("Element ") + QByteArray::number(number);
        table.AppendRegular(entry);
    }
    // The table does hold an entry 0 named "Element 0", yet 0 and -1 both read as transparency. A
    // number without an entry falls back to the number itself.
    EXPECT_EQ(TreesTerrainCaption(0, &table), "transparency");
    EXPECT_EQ(TreesTerrainCaption(-1, &table), "transparency");
    EXPECT_EQ(TreesTerrainCaption(2, &table), "Element 2");
    EXPECT_EQ(TreesTerrainCaption(4000, &table), "Terrain #4000");

    auto patch = Patch(6, 6, 10);
    patch->HotpointX = 3;
    patch->HotpointY = 5;
    EXPECT_EQ(HotpointText(patch.get()), "(3,5)");
    EXPECT_EQ(HotpointText(nullptr), "");

    // The ending is cut whatever its case, while the case of the remaining name is kept. A bare
    // ".q7t" stays whole, since cutting it would leave an empty name.
    for (const auto& [file, name] : std::vector<std::pair<QString, QString>> { { "Forest.q7t", "Forest" },
             { "Forest.Q7T", "Forest" }, { "OAKS.Q7T", "OAKS" }, { "Forest.lib", "Forest.lib" }, { ".q7t", ".q7t" } })
        EXPECT_EQ(LibraryNameFromFileName(file), name) << qPrintable(file);

    // The long date format varies with the system locale, so the expected text is built with the
    // same locale instead of being spelled out.
    const QDate date(2026, 12, 17);
    EXPECT_EQ(RootExportComment(date, "v1.23b4"),
        "Export of Q7V internal root-level Tree-Patch table, Date: "
            + QLocale::system().toString(date, QLocale::LongFormat) + " (Q7V v1.23b4)");
}

// The grid covers 30 x 20 pixels, so 29 and 19 are the last ones inside and 30 and 20 the first
// outside. Negative positions need their own cases because integer division rounds towards zero:
// -3 / 10 is 0 and would pass for the first column.
TEST(TreesLogic, ToolCellsOutsideTheGridAreNone)
{
    auto patch = Patch(3, 2, 10);
    struct Case {
        int x, y;
        std::optional<QPoint> cell;
    } cases[] = { { 0, 0, QPoint(0, 0) }, { 29, 19, QPoint(2, 1) }, { 30, 5, std::nullopt }, { 5, 20, std::nullopt },
        { -3, 5, std::nullopt }, { 5, -1, std::nullopt } };
    for (const Case& each : cases)
        EXPECT_EQ(PatchCellAt(*patch, each.x, each.y), each.cell) << each.x << "," << each.y;
}

// Highlight colours are pure red and pure blue on white, so a pixel's colour tells which stroke
// was drawn there.
class PatchMarks : public ::testing::Test {
protected:
    PatchMarks()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"),
            { Pictures::patternPurple(), Pictures::patternShiftPurple(), Pictures::patternLightGrey(),
                Pictures::patternDottedHoriz(), Pictures::patternDottedVert() });
        settings.gColorTerrainHighlight = qRgb(255, 0, 0);
        settings.gColorBridgeTileHighlight = qRgb(0, 0, 255);
    }

    QImage Painted(const TerrainPatchClass& patch, int selected, QSize size = QSize(60, 60))
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        PaintPatchMarks(painter, &patch, selected, settings);
        return picture;
    }

    AppSettings settings;
};

TEST_F(PatchMarks, HotpointOutlineAndFill)
{
    // hotpoint (1, 1) of 10-pixel cells: thick strokes from (12, 12), thin ones from (11, 11)
    auto patch = Patch(3, 3, 10);
    patch->HotpointX = patch->HotpointY = 1;
    const QImage hot = Painted(*patch, 7);
    EXPECT_EQ(hot.pixel(15, 15), qRgb(0, 0, 255)); // the thin stroke lies over the thick one's middle
    EXPECT_EQ(hot.pixel(13, 17), qRgb(255, 0, 0));
    EXPECT_EQ(hot.pixel(17, 13), qRgb(255, 0, 0));
    EXPECT_EQ(hot.pixel(5, 5), qRgb(255, 255, 255)); // no fill: nothing holds 7

    // 3 x 2 cells of 16 pixels: the outline is 48 x 32 at (0, 0)
    auto outlined = Patch(3, 2, 16);
    // Column 9 starts at pixel 144, beyond the 60-pixel picture, which keeps the hotpoint's
    // strokes away from the pixels tested below.
    outlined->HotpointX = 9;
    const QImage frame = Painted(*outlined, 7);
    EXPECT_EQ(frame.pixel(0, 20), qRgb(255, 0, 0));
    EXPECT_EQ(frame.pixel(47, 20), qRgb(255, 0, 0));
    EXPECT_EQ(frame.pixel(20, 31), qRgb(255, 0, 0));
    EXPECT_EQ(frame.pixel(48, 20), qRgb(255, 255, 255));
    EXPECT_EQ(frame.pixel(20, 32), qRgb(255, 255, 255));

    // all -1 with -1 selected: every cell carries the fill pattern and no border marks
    const QImage filled = Painted(*outlined, -1);
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 2; ++row) {
            int marked = 0;
            // The cell's edge pixels are left out so that the outline cannot count as fill. A
            // pattern may leave gaps, hence the test for some marked pixels and not for all.
            for (int y = 1; y < 15; ++y)
                for (int x = 1; x < 15; ++x)
                    marked += filled.pixel(column * 16 + x, row * 16 + y) != qRgb(255, 255, 255);
            EXPECT_GT(marked, 0) << column << "," << row;
        }
    // a library's root gets no hotpoint cross
    outlined->ImageSource = TerrainPatchClass::kImageLibraryRoot;
    // The hotpoint moves back inside the grid, to the cell covering pixels 16 to 31. A white pixel
    // at (24, 24) is then due to the library root and not to a hotpoint out of sight.
    outlined->HotpointX = outlined->HotpointY = 1;
    const QImage library = Painted(*outlined, 7);
    EXPECT_EQ(library.pixel(24, 24), qRgb(255, 255, 255));
}

TEST_F(PatchMarks, DifferentNeighboursShareADottedBorder)
{
    // The second cell starts at x = 10, where the shared border is looked for. Rows 0 and 9 belong
    // to the outline and are skipped. Neither 5 nor 6 is the selected 7, so no fill can colour
    // these pixels.
    auto patch = Patch(2, 1, 10);
    patch->TerrainElements[0][0] = 5;
    patch->TerrainElements[1][0] = 6;
    patch->HotpointX = 20;
    const QImage apart = Painted(*patch, 7);
    int border = 0;
    for (int y = 1; y < 9; ++y)
        border += apart.pixel(10, y) != qRgb(255, 255, 255);
    EXPECT_GT(border, 0);
    // one value everywhere: no border
    patch->TerrainElements[1][0] = 5;
    const QImage alike = Painted(*patch, 7);
    for (int y = 1; y < 9; ++y)
        EXPECT_EQ(alike.pixel(10, y), qRgb(255, 255, 255));
}

} // namespace
