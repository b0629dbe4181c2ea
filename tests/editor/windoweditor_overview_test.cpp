/*
 * Checks how the editor window makes its overview and minimap pictures from the background layer.
 * The fixture puts a small map and a plain blue background into the editor's state; the tests call
 * a generator, some after choosing a quality, and read the result back from that state, the map's
 * sizes and change marks, and the recorded dialogs. The minimap can come from the overview, which
 * must then be made first, or straight from the background. A run that yields no picture has to
 * leave the former one, its size and its mark alone.
 */
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"

#include <memory>

namespace {

// An editor holding a map of 6 x 3 tiles at scale 5 (240 x 120 pixels) and its background.
class WindowEditorOverviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        auto map = std::make_unique<MapClass>();
        ASSERT_TRUE(map->MapInit(kMapTypeVH3, 6, 3, MapInitSettingsFrom(settings)));
        map->MapBGMSizeCalculation();
        editor->state.thisWindowMap = std::move(map);
        // Full blue survives the 5-bit channel: 255 is stored as 31 and read back as 255, so the
        // tests can compare with exactly 0x0000FF.
        QImage background(240, 120, QImage::Format_RGB555);
        background.fill(QColor(0, 0, 255));
        editor->state.thisWindowLayer[0] = background;
    }
    MapClass& Map() { return *editor->state.thisWindowMap; }

    ScriptedDialogs dialogs;
    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    std::unique_ptr<WindowEditor> editor;
};

} // namespace

TEST_F(WindowEditorOverviewTest, ScaledDrawingMakesBothPicturesAndMarksThem)
{
    settings.gQualityCalcMMM = 3; // the minimap from the background is drawn scaled all the same
    editor->CreateOverviewFromBackground(false, false);
    const QImage& overview = editor->state.thisWindowOverviewPicture;
    ASSERT_FALSE(overview.isNull());
    EXPECT_EQ(overview.size(), QSize(Map().MapOVMWidth, Map().MapOVMHeight));
    EXPECT_EQ(overview.format(), InternalImageFormat(settings.gInternalColorDepth));
    EXPECT_EQ(overview.pixel(overview.width() / 2, overview.height() / 2) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_TRUE(Map().ChangedOVM);
    // With nothing drawn over it, the work picture shares the background's pixels.
    EXPECT_EQ(editor->state.thisWindowTreeImagePicture.cacheKey(), editor->state.thisWindowLayer[0].cacheKey());

    editor->CreateMiniMapFromBackgroundFast(false, false);
    EXPECT_EQ(editor->state.thisWindowMiniMapPicture.size(), QSize(Map().MapMMMWidth, Map().MapMMMHeight));
    EXPECT_TRUE(Map().ChangedMMM);
    // The empty list shows that neither picture took the averaging path, which reports its
    // progress, although the minimap's quality is 3.
    EXPECT_TRUE(dialogs.progressTexts.empty());
}

TEST_F(WindowEditorOverviewTest, BoxMeanShowsItsProgress)
{
    settings.gQualityCalcOVM = 2;
    settings.gQualityCalcMMM = 1;
    // The order matters: the minimap is reduced from the overview picture, so the overview has to
    // exist before the second call.
    editor->CreateOverviewFromBackground(false, false);
    editor->CreateMiniMapFromOverview();
    EXPECT_EQ(dialogs.progressTexts,
        (std::vector<QString> {
            QStringLiteral("generating OVM graphics..."), QStringLiteral("generating MMM graphics...") }));
    EXPECT_EQ(editor->state.thisWindowMiniMapPicture.pixel(1, 1) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_TRUE(Map().ChangedOVM);
    EXPECT_TRUE(Map().ChangedMMM);
}

TEST_F(WindowEditorOverviewTest, GirdersAreDrawnOverTheSourceAndTheBackgroundStays)
{
    Map().GirderCount = 1;
    // Entry 1 spans the whole 240 x 120 background, and its picture is a single red pixel, so it
    // has to be stretched over that area for the minimap's centre to turn red.
    Map().Girder[1] = BridgeCoordinatesClass { 0, 0, 240, 120, 1, QImage() };
    Map().Girder[1].ImageBridge = QImage(1, 1, QImage::Format_RGB32);
    Map().Girder[1].ImageBridge.fill(QColor(255, 0, 0));
    editor->CreateMiniMapFromBackgroundFast(false, true);
    const QImage& minimap = editor->state.thisWindowMiniMapPicture;
    EXPECT_EQ(minimap.pixel(minimap.width() / 2, minimap.height() / 2) & 0xFFFFFFu, 0xFF0000u);
    // Pixel (2, 2) lies under the girder, so it would be red had the girder been painted into the
    // layer itself.
    EXPECT_EQ(editor->state.thisWindowLayer[0].pixel(2, 2) & 0xFFFFFFu, 0x0000FFu) << "the background stays";
    // Drawn as the background is read: no second background is made for them.
    EXPECT_EQ(editor->state.thisWindowTreeImagePicture.cacheKey(), editor->state.thisWindowLayer[0].cacheKey());
}

TEST_F(WindowEditorOverviewTest, MissingInputOrAPictureThatCannotBeMadeKeepTheOldPicture)
{
    const QImage old(5, 5, QImage::Format_RGB32);
    editor->state.thisWindowOverviewPicture = old;
    editor->state.thisWindowLayer[0] = QImage();
    // A missing background is not a failure: the call ends without a new picture, a mark or a
    // warning, as the single message expected at the end confirms.
    editor->CreateOverviewFromBackground(false, false);
    EXPECT_EQ(editor->state.thisWindowOverviewPicture, old);
    EXPECT_FALSE(Map().ChangedOVM);
    EXPECT_FALSE(editor->LastGenerationFailed());

    // A map whose overview size comes out empty: no picture can be made; the old one stays, unmarked.
    editor->state.thisWindowLayer[0] = QImage(10, 10, QImage::Format_RGB32);
    const int width = Map().MapOVMWidth;
    Map().MapXTiles = 0;
    editor->CreateOverviewFromBackground(false, false);
    Map().MapXTiles = 6;
    EXPECT_TRUE(editor->LastGenerationFailed());
    EXPECT_EQ(editor->state.thisWindowOverviewPicture, old);
    EXPECT_EQ(Map().MapOVMWidth, width);
    EXPECT_FALSE(Map().ChangedOVM);
    EXPECT_EQ(dialogs.messages,
        std::vector<QString> {
            "Warning (CreateOverviewFromBackground-PixMapShape): RGBSurface is NIL, no graphics processed." });
}

// Sizes whose pictures no allocator gives (2^24 pixels a side, past the address space): each generator
// warns naming itself, keeps the former picture and its size, and marks nothing.
TEST_F(WindowEditorOverviewTest, APictureWhoseMemoryIsRefusedWarnsNamingTheGeneratorAndKeepsTheOldOne)
{
    const QImage old(5, 5, QImage::Format_RGB32);
    // One generator at one quality. Plain function pointers are enough because the lambdas capture
    // nothing and get the editor as an argument; the last field is the name the warning must
    // carry.
    struct Case {
        bool minimap;
        int quality;
        void (*generate)(WindowEditor&);
        const char* where;
    };
    const auto overview = [](WindowEditor& e) { e.CreateOverviewFromBackground(false, false); };
    const auto fromOverview = [](WindowEditor& e) { e.CreateMiniMapFromOverview(); };
    const auto fast = [](WindowEditor& e) { e.CreateMiniMapFromBackgroundFast(false, false); };
    // Quality 0 ends in the names with the suffix, quality 2 in those without. The fast generator
    // appears once, since it draws scaled whatever the minimap quality.
    for (const Case& c : { Case { false, 2, overview, "CreateOverviewFromBackground" },
             Case { false, 0, overview, "CreateOverviewFromBackground-PixMapShape" },
             Case { true, 2, fromOverview, "CreateMiniMapFromOverview" },
             Case { true, 0, fromOverview, "CreateMiniMapFromOverview-PixMapShape" },
             Case { true, 2, fast, "CreateMiniMapFromBackgroundFast" } }) {
        SCOPED_TRACE(c.where);
        // Messages add up over the cases, so the list is emptied to leave exactly one warning to
        // compare.
        dialogs.messages.clear();
        editor->state.thisWindowOverviewPicture = old;
        editor->state.thisWindowMiniMapPicture = old;
        Map().ChangedOVM = Map().ChangedMMM = false;
        settings.gQualityCalcOVM = settings.gQualityCalcMMM = c.quality;
        // A map of 4 x 4 mega-tiles takes the overview width of its own setting; the minimap, pixels a
        // mega-tile.
        Map().MapXTiles = Map().MapYTiles = 480;
        settings.gMaxWidthOVM4x4 = 1 << 24;
        // 104858 x 160 = 16,777,280 is the first such product above 2^24 = 16,777,216; 104857
        // would give 16,777,120. A row of 2^24 pixels at 4 bytes is 2^26 bytes and still fits an
        // int, but the whole picture needs 2^50 bytes, so it is the allocation that fails.
        settings.gMMMWidthPixelsPerMegaTile = 104858; // 16,777,280 pixels a side
        const QSize oldSize
            = c.minimap ? QSize(Map().MapMMMWidth, Map().MapMMMHeight) : QSize(Map().MapOVMWidth, Map().MapOVMHeight);
        c.generate(*editor);
        Map().MapXTiles = 6;
        Map().MapYTiles = 3;
        EXPECT_TRUE(editor->LastGenerationFailed());
        EXPECT_EQ(dialogs.messages,
            std::vector<QString> { QStringLiteral("Warning (%1): RGBSurface is NIL, no graphics processed.")
                                       .arg(QLatin1StringView(c.where)) });
        // Both pictures are compared in each case, so a minimap run that damaged the overview it
        // reads from would show as well.
        EXPECT_EQ(editor->state.thisWindowOverviewPicture, old);
        EXPECT_EQ(editor->state.thisWindowMiniMapPicture, old);
        EXPECT_EQ(
            c.minimap ? QSize(Map().MapMMMWidth, Map().MapMMMHeight) : QSize(Map().MapOVMWidth, Map().MapOVMHeight),
            oldSize);
        EXPECT_FALSE(Map().ChangedOVM || Map().ChangedMMM);
    }
}
