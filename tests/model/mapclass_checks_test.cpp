#include <gtest/gtest.h>

#include "model/mapclass.h"
#include "platform/userdialogs.h"

#include <functional>

namespace {

const QString kAllClear = QStringLiteral("No negative values found in the map's terrain and elevation datas.");

// The findings are joined to the closing sentence without a separator, so the text passed in has
// to end with a space.
QString Warning(const char* findings)
{
    return QStringLiteral("Warning: ") + QString::fromUtf8(findings)
        + QStringLiteral("You should correct this prior to use this map.");
}

class FakeMetaComments : public MapMetaCommentsMark {
public:
    bool changed = false;
    bool IsChanged() const override { return changed; }
    void MarkChanged(bool value) override { changed = value; }
};

} // namespace

TEST(MapChecks, ScanForNegativeValuesReportsWhatItFinds)
{
    // The damage runs after MapInit, since the tiles it writes to must exist. An empty message
    // list means that the scan stays silent.
    struct Case {
        const char* what;
        int type;
        std::function<void(MapClass&)> damage;
        bool showAllClear;
        bool expected;
        std::vector<QString> messages;
    };
    const std::vector<Case> cases = {
        { "clean, quiet", kMapTypeVH3, [](MapClass&) {}, false, true, {} },
        { "clean, all-clear asked", kMapTypeVH3, [](MapClass&) {}, true, true, { kAllClear } },
        { "negative terrain in the last tile", kMapTypeVH3,
            [](MapClass& m) { m.MapData.Data[m.MapMaxTile()].TerrainElements[15] = -1; }, false, false,
            { Warning("Negative terrain values found. ") } },
        { "negative elevation 5 counts on later types", kMapTypeVH3,
            [](MapClass& m) { m.MapData.Data[0].Elevations[5] = -3; }, true, false,
            { Warning("Negative elevation values found. ") } },
        { "VE2 tiles carry elevation 0 only", kMapTypeVE2, [](MapClass& m) { m.MapData.Data[0].Elevations[5] = -3; },
            false, true, {} },
        { "VE2 negative elevation 0", kMapTypeVE2, [](MapClass& m) { m.MapData.Data[2].Elevations[0] = -3; }, false,
            false, { Warning("Negative elevation values found. ") } },
        { "VE2 bridge data only", kMapTypeVE2,
            [](MapClass& m) {
                // The bridge tile has to be created before Find can return it for writing. A
                // failed ASSERT leaves only this lambda, and the scan still runs.
                ASSERT_TRUE(m.VorazoBridgeTileInit(1));
                m.MapBridgeData.Find(1)->TerrainElements[4] = -2;
                m.MapBridgeData.Find(1)->Elevations[0] = -2;
            },
            false, false,
            { Warning("Negative terrain values in repaired bridge data area found. Negative elevation values in "
                      "repaired bridge data area found. ") } },
        { "bridge data is not looked at on later types", kMapTypeVH3,
            [](MapClass& m) {
                ASSERT_TRUE(m.VorazoBridgeTileInit(1));
                m.MapBridgeData.Find(1)->TerrainElements[4] = -2;
            },
            false, true, {} },
        { "everything", kMapTypeVE2,
            [](MapClass& m) {
                // Several findings come as one message in a fixed order: terrain, elevation, then
                // bridge data.
                m.MapData.Data[3].TerrainElements[1] = -7;
                m.MapData.Data[4].Elevations[0] = -7;
                ASSERT_TRUE(m.VorazoBridgeTileInit(5));
                m.MapBridgeData.Find(5)->Elevations[0] = -1;
            },
            false, false,
            { Warning("Negative terrain values found. Negative elevation values found. Negative elevation values "
                      "in repaired bridge data area found. ") } },
    };
    for (const Case& c : cases) {
        // Declared anew for each case so that its message list starts empty. It is not passed to
        // the map, yet the scan's messages arrive in it, so it has to exist before the scan.
        ScriptedDialogs dialogs;
        MapClass map;
        ASSERT_TRUE(map.MapInit(c.type, 3, 2, {}));
        c.damage(map);
        EXPECT_EQ(map.ScanForNegativeValues(c.showAllClear), c.expected) << c.what;
        EXPECT_EQ(dialogs.messages, c.messages) << c.what;
    }

    ScriptedDialogs dialogs;
    EXPECT_TRUE(MapClass().ScanForNegativeValues(true)); // no tile data: nothing negative
    EXPECT_EQ(dialogs.messages, std::vector<QString> { kAllClear });
}

TEST(MapChecks, BridgeAndGirderPictures)
{
    struct Case {
        bool blown, repaired;
        int count;
        const char* report;
    };
    for (auto [blown, repaired, count, report] :
        { Case { false, false, 0, "no bridge" }, Case { true, false, 1, "blown bridge" },
            Case { false, true, 1, "repaired bridge" }, Case { true, true, 2, "blown && repaired bridge" } }) {
        MapClass map;
        // Position 0 is a valid place and -1 means not set. This entry lacks only Top when
        // undefined and the next one only Left, so both are shown to be needed.
        map.Bridge[0].Top = blown ? 0 : -1;
        map.Bridge[0].Left = 0;
        map.Bridge[1].Top = 5;
        map.Bridge[1].Left = repaired ? 7 : -1; // Top alone does not define it
        EXPECT_EQ(map.GetBridgeImageCount(), count) << report;
        EXPECT_EQ(map.GetBridgeStringReport().toStdString(), report);
    }

    MapClass map;
    map.Girder[1].Top = map.Girder[1].Left = 0;
    map.Girder[2].Top = map.Girder[2].Left = 4; // only the first two girders are counted
    map.Girder[3].Top = map.Girder[3].Left = 4;
    EXPECT_EQ(map.GetGirderImageCount(), 1);
}

// A cutout tile is split into column and row by the cutout's width and numbered again with the
// map's 8 columns. Tile 23 of width 10 is column 3, row 2, hence 2 * 8 + 3 = 19. Column 9 or row 5
// lies outside the 8 x 5 map and gives -1. Width 0 leaves tile 7 as it is, but tile 8 gives -1.
TEST(MapChecks, CalibrateCutoutTileNumber)
{
    MapClass map;
    map.MapXTiles = 8;
    map.MapYTiles = 5;
    struct Case {
        int tile, width, expected;
    };
    for (auto [tile, width, expected] :
        { Case { 23, 10, 19 }, Case { 9, 10, -1 }, Case { 55, 10, -1 }, Case { 0, 10, 0 }, Case { -5, 10, -5 },
            Case { 7, 0, 7 }, Case { 8, 0, -1 }, Case { 39, 8, 39 }, Case { 40, 8, -1 }, Case { 5, 2, 17 },
            // numbers from a damaged file: no overflow, and never a tile of the map
            Case { INT32_MIN, -1, -1 }, Case { 5, -1, -40 }, Case { -2000000000, 1, -1 }, Case { INT32_MAX, 1, -1 } })
        EXPECT_EQ(map.CalibrateCutoutTileNumber(tile, width), expected) << tile << " of width " << width;

    // A cutout as wide as the map has to keep every tile number.
    for (int tile = 0; tile <= map.MapMaxTile(); ++tile)
        EXPECT_EQ(map.CalibrateCutoutTileNumber(tile, map.MapXTiles), tile);
}

TEST(MapChecks, MetaCommentsChangedMarkComesFromTheirOwner)
{
    EXPECT_FALSE(MapClass().ChangedMetaComments());
    FakeMetaComments meta;
    // The map keeps a pointer to meta, which is declared first and so is destroyed after the map.
    MapClass map(&meta);
    meta.changed = true;
    EXPECT_TRUE(map.ChangedMetaComments());
    // MapInit has to clear the mark, as a newly set up map has no changed comments.
    ASSERT_TRUE(map.MapInit(kMapTypeVH3, 2, 2, {}));
    EXPECT_FALSE(map.ChangedMetaComments());
}
