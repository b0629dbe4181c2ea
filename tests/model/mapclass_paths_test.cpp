/*
 * Checks how a map derives the names of its companion files from the names it already has. Each
 * table row sets a type and up to four file names, and one helper asks the map for eight paths and
 * compares them. The VE2 type works on the word Map inside a name and may change the folder, while
 * the later types tested here swap or append an ending. Several paths try more than one source
 * name in turn, so many rows exist to pin down which source wins.
 */
#include <gtest/gtest.h>

#include "model/mapclass.h"

namespace {

// The names set on the map before its paths are asked for. The defaults let a row stop after the
// last name it needs, but names before that one must be written out, as in the rows that start
// with empty strings.
struct Names {
    const char* data = "";
    const char* bgm = "";
    const char* ovm = "";
    const char* mmm = "";
};

// There are no defaults here: a field left out of a row would be a null pointer, and comparing a
// std::string with that is undefined behaviour. So a row lists all eight, with an empty string
// where no path can be built.
struct Paths {
    const char* bgm;
    const char* ovm;
    const char* mmm;
    const char* bridge;
    const char* roof;
    const char* los;
    const char* shadow;
    const char* trunks;
};

struct Case {
    int type;
    // Goes to each generator but GenerateLosPath, which takes no such argument.
    bool keepFolder;
    Names names;
    Paths expected;
};

// The paths come from the type and the four names, so a default map without MapInit will do. The
// checks are not fatal, so one run reports every wrong path of a row.
void ExpectPaths(const Case& c)
{
    MapClass map;
    map.MapType = c.type;
    map.MapDataFileName = QString::fromUtf8(c.names.data);
    map.MapBGMFileName = QString::fromUtf8(c.names.bgm);
    map.MapOVMFileName = QString::fromUtf8(c.names.ovm);
    map.MapMMMFileName = QString::fromUtf8(c.names.mmm);
    const bool keep = c.keepFolder;
    // The two names are filled in by one call, in the order %2, %3. The bool goes in as a number.
    const QString where = QStringLiteral("type %1, data \"%2\", bgm \"%3\", keepFolder %4")
                              .arg(c.type)
                              .arg(map.MapDataFileName, map.MapBGMFileName)
                              .arg(keep);
    // Adds the row's inputs to any failure until the function returns; the line of the failed
    // check is the same for each row and would not tell them apart.
    SCOPED_TRACE(where.toStdString());
    // std::string compares by content with the expected text and is printed readably by gtest.
    EXPECT_EQ(map.GenerateBGMPath(keep).toStdString(), c.expected.bgm);
    EXPECT_EQ(map.GenerateOVMPath(keep).toStdString(), c.expected.ovm);
    EXPECT_EQ(map.GenerateMMMPath(keep).toStdString(), c.expected.mmm);
    EXPECT_EQ(map.GenerateBridgPath(keep).toStdString(), c.expected.bridge);
    EXPECT_EQ(map.GenerateRoofPath(keep).toStdString(), c.expected.roof);
    EXPECT_EQ(map.GenerateLosPath().toStdString(), c.expected.los);
    EXPECT_EQ(map.GenerateShadowPath(keep).toStdString(), c.expected.shadow);
    EXPECT_EQ(map.GenerateTrunkPath(keep).toStdString(), c.expected.trunks);
}

} // namespace

// The data file's name is rebuilt around its Map: BG, OV and MM go in front of it, while Bridg and
// Roof take its place. With keepFolder false and Data somewhere in the path, the folder name
// before Sets becomes Graphics. If no background path can be built, the shadow and trunks paths
// are empty too, as they are that path with an ending added.
TEST(MapPaths, VE2NamesFollowTheDataFilesMap)
{
    // In HD/Data/Game/Sets/Map123, Map stands at index 18. The six characters before it, /Sets/,
    // are kept, the four before those, Game, give way to Graphics, and the Data further left
    // stays. In HD/Map123 only three characters come before Map, too few for that span, so the
    // names are empty, but a bare Map123 has no folder to change and works. The los path just
    // appends to the data name, so an empty name still gives .los.
    for (const Case& c : {
             Case { kMapTypeVE2, false, { "HD/Game/Data/Sets/Map123" },
                 { "HD/Game/Graphics/Sets/BGMap123", "HD/Game/Graphics/Sets/OVMap123", "HD/Game/Graphics/Sets/MMMap123",
                     "HD/Game/Graphics/Sets/Bridg123", "HD/Game/Graphics/Sets/Roof123", "HD/Game/Data/Sets/Map123.los",
                     "HD/Game/Graphics/Sets/BGMap123-shadow.tga", "HD/Game/Graphics/Sets/BGMap123-trunks.tga" } },
             Case { kMapTypeVE2, true, { "HD/Game/Data/Sets/Map123" },
                 { "HD/Game/Data/Sets/BGMap123", "HD/Game/Data/Sets/OVMap123", "HD/Game/Data/Sets/MMMap123",
                     "HD/Game/Data/Sets/Bridg123", "HD/Game/Data/Sets/Roof123", "HD/Game/Data/Sets/Map123.los",
                     "HD/Game/Data/Sets/BGMap123-shadow.tga", "HD/Game/Data/Sets/BGMap123-trunks.tga" } },
             // "MAP" too close to the start: no rule-1 name at all
             Case { kMapTypeVE2, false, { "HD/Map123" }, { "", "", "", "", "", "HD/Map123.los", "", "" } },
             Case { kMapTypeVE2, false, { "Map123" },
                 { "BGMap123", "OVMap123", "MMMap123", "Bridg123", "Roof123", "Map123.los", "BGMap123-shadow.tga",
                     "BGMap123-trunks.tga" } },
             Case { kMapTypeVE2, true, { "Map123" },
                 { "BGMap123", "OVMap123", "MMMap123", "Bridg123", "Roof123", "Map123.los", "BGMap123-shadow.tga",
                     "BGMap123-trunks.tga" } },
             Case { kMapTypeVE2, false, { "HD/Game/Data/Sets/Hill123" },
                 { "", "", "", "", "", "HD/Game/Data/Sets/Hill123.los", "", "" } },
             // the prefix as written, the rest in the data file's own case
             Case { kMapTypeVE2, false, { "HD/Game/Data/Sets/map123" },
                 { "HD/Game/Graphics/Sets/BGmap123", "HD/Game/Graphics/Sets/OVmap123", "HD/Game/Graphics/Sets/MMmap123",
                     "HD/Game/Graphics/Sets/Bridg123", "HD/Game/Graphics/Sets/Roof123", "HD/Game/Data/Sets/map123.los",
                     "HD/Game/Graphics/Sets/BGmap123-shadow.tga", "HD/Game/Graphics/Sets/BGmap123-trunks.tga" } },
             // a fixed span of characters gives way to "Graphics", wherever "Data" stands
             Case { kMapTypeVE2, false, { "HD/Data/Game/Sets/Map123" },
                 { "HD/Data/Graphics/Sets/BGMap123", "HD/Data/Graphics/Sets/OVMap123", "HD/Data/Graphics/Sets/MMMap123",
                     "HD/Data/Graphics/Sets/Bridg123", "HD/Data/Graphics/Sets/Roof123", "HD/Data/Game/Sets/Map123.los",
                     "HD/Data/Graphics/Sets/BGMap123-shadow.tga", "HD/Data/Graphics/Sets/BGMap123-trunks.tga" } },
             Case { kMapTypeVE2, false, { "HD/Game/Misc/Sets/Map123" },
                 { "HD/Game/Misc/Sets/BGMap123", "HD/Game/Misc/Sets/OVMap123", "HD/Game/Misc/Sets/MMMap123",
                     "HD/Game/Misc/Sets/Bridg123", "HD/Game/Misc/Sets/Roof123", "HD/Game/Misc/Sets/Map123.los",
                     "HD/Game/Misc/Sets/BGMap123-shadow.tga", "HD/Game/Misc/Sets/BGMap123-trunks.tga" } },
             Case { kMapTypeVE2, false, { "HD/Game/Data/Sets/Map123.txt" },
                 { "HD/Game/Graphics/Sets/BGMap123.txt", "HD/Game/Graphics/Sets/OVMap123.txt",
                     "HD/Game/Graphics/Sets/MMMap123.txt", "HD/Game/Graphics/Sets/Bridg123.txt",
                     "HD/Game/Graphics/Sets/Roof123.txt", "HD/Game/Data/Sets/Map123.txt.los",
                     "HD/Game/Graphics/Sets/BGMap123.txt-shadow.tga",
                     "HD/Game/Graphics/Sets/BGMap123.txt-trunks.tga" } },
             Case { kMapTypeVE2, false, { "" }, { "", "", "", "", "", ".los", "", "" } },
         })
        ExpectPaths(c);
}

// OVM, MMM, Bridg and Roof look for BGMap in the background's name first and so land in its
// folder, even with keepFolder false. Failing that, OVM tries the MMM name and MMM the OVM name,
// while Bridg and Roof turn to the data file. The background, los, shadow and trunks paths still
// come from the data file, whatever the background is called.
TEST(MapPaths, VE2CompanionsFollowTheBackgroundsName)
{
    // In the second row Back.pct holds no BGMap, so mmmap123 has its first two letters swapped and
    // gives OVmap123, with the rest in its own case. In the last row the data file yields no
    // background path, yet the companions are found through the background's name, so an empty
    // background path does not mean that the others are empty.
    for (const Case& c : {
             Case { kMapTypeVE2, false, { "HD/Game/Data/Sets/Map123", "HD/Art/BGMap123" },
                 { "HD/Game/Graphics/Sets/BGMap123", "HD/Art/OVMap123", "HD/Art/MMMap123", "HD/Art/Bridg123",
                     "HD/Art/Roof123", "HD/Game/Data/Sets/Map123.los", "HD/Game/Graphics/Sets/BGMap123-shadow.tga",
                     "HD/Game/Graphics/Sets/BGMap123-trunks.tga" } },
             // the overview follows the minimap's name and the other way round
             Case { kMapTypeVE2, false,
                 { "HD/Game/Data/Sets/Map123", "HD/Art/Back.pct", "HD/Art/OVMap123", "HD/Art/mmmap123" },
                 { "HD/Game/Graphics/Sets/BGMap123", "HD/Art/OVmap123", "HD/Art/MMMap123",
                     "HD/Game/Graphics/Sets/Bridg123", "HD/Game/Graphics/Sets/Roof123", "HD/Game/Data/Sets/Map123.los",
                     "HD/Game/Graphics/Sets/BGMap123-shadow.tga", "HD/Game/Graphics/Sets/BGMap123-trunks.tga" } },
             // the first "BGMAP" counts, even in a folder's name
             Case { kMapTypeVE2, false, { "HD/Game/Data/Sets/Map123", "HD/BGMaps/BGMap123" },
                 { "HD/Game/Graphics/Sets/BGMap123", "HD/OVMaps/BGMap123", "HD/MMMaps/BGMap123", "HD/Bridgs/BGMap123",
                     "HD/Roofs/BGMap123", "HD/Game/Data/Sets/Map123.los", "HD/Game/Graphics/Sets/BGMap123-shadow.tga",
                     "HD/Game/Graphics/Sets/BGMap123-trunks.tga" } },
             Case { kMapTypeVE2, false, { "HD/Map123", "HD/Art/BGMap123" },
                 { "", "HD/Art/OVMap123", "HD/Art/MMMap123", "HD/Art/Bridg123", "HD/Art/Roof123", "HD/Map123.los", "",
                     "" } },
         })
        ExpectPaths(c);
}

// The data file's ending is swapped, and its case decides that of the new one: .txt gives .bgm,
// but .TXT and the mixed .Txt both give .BGM. Without an ending to swap, a lower-case one is
// appended, provided the name is long enough: abc gives abc.bgm, while ab gives nothing. The Bridg
// path is empty in all these rows, and keepFolder makes no difference between the first two.
TEST(MapPaths, LaterTypesSwapTheDataFilesEnding)
{
    // The roof tries three steps: swap the data file's ending, swap the background's, then append
    // to the data name. So Hilltop with Other.bgm gives Other.rfm, but Hilltop alone gives
    // Hilltop.rfm. OVM and MMM can also be derived from one another, each taking the case of the
    // ending it replaces, while the roof ignores both. An empty data name gives an empty los path
    // here, unlike for VE2.
    for (const Case& c : {
             Case { kMapTypeVH3, false, { "HD/Maps/Hilltop.txt" },
                 { "HD/Maps/Hilltop.bgm", "HD/Maps/Hilltop.ovm", "HD/Maps/Hilltop.mmm", "", "HD/Maps/Hilltop.rfm",
                     "HD/Maps/Hilltop.los", "HD/Maps/Hilltop-shadow.tga", "HD/Maps/Hilltop-trunks.tga" } },
             Case { kMapTypeGnab, true, { "HD/Maps/Hilltop.txt" },
                 { "HD/Maps/Hilltop.bgm", "HD/Maps/Hilltop.ovm", "HD/Maps/Hilltop.mmm", "", "HD/Maps/Hilltop.rfm",
                     "HD/Maps/Hilltop.los", "HD/Maps/Hilltop-shadow.tga", "HD/Maps/Hilltop-trunks.tga" } },
             Case { kMapTypeVH3, false, { "HD/Maps/HILLTOP.TXT" },
                 { "HD/Maps/HILLTOP.BGM", "HD/Maps/HILLTOP.OVM", "HD/Maps/HILLTOP.MMM", "", "HD/Maps/HILLTOP.RFM",
                     "HD/Maps/HILLTOP.LOS", "HD/Maps/HILLTOP-shadow.TGA", "HD/Maps/HILLTOP-trunks.TGA" } },
             Case { kMapTypeVH3, false, { "HD/Maps/Hilltop.Txt" },
                 { "HD/Maps/Hilltop.BGM", "HD/Maps/Hilltop.OVM", "HD/Maps/Hilltop.MMM", "", "HD/Maps/Hilltop.RFM",
                     "HD/Maps/Hilltop.LOS", "HD/Maps/Hilltop-shadow.TGA", "HD/Maps/Hilltop-trunks.TGA" } },
             // the overview and minimap follow the background first, the roof the data file first
             Case { kMapTypeVH3, false, { "HD/Maps/Hilltop.txt", "HD/Art/Other.BGM" },
                 { "HD/Maps/Hilltop.bgm", "HD/Art/Other.OVM", "HD/Art/Other.MMM", "", "HD/Maps/Hilltop.rfm",
                     "HD/Maps/Hilltop.los", "HD/Maps/Hilltop-shadow.tga", "HD/Maps/Hilltop-trunks.tga" } },
             Case { kMapTypeVH3, false, { "HD/Maps/Hilltop", "HD/Art/Other.bgm" },
                 { "HD/Maps/Hilltop.bgm", "HD/Art/Other.ovm", "HD/Art/Other.mmm", "", "HD/Art/Other.rfm",
                     "HD/Maps/Hilltop.los", "HD/Maps/Hilltop-shadow.tga", "HD/Maps/Hilltop-trunks.tga" } },
             Case { kMapTypeVH3, false, { "HD/Maps/Hilltop" },
                 { "HD/Maps/Hilltop.bgm", "HD/Maps/Hilltop.ovm", "HD/Maps/Hilltop.mmm", "", "HD/Maps/Hilltop.rfm",
                     "HD/Maps/Hilltop.los", "HD/Maps/Hilltop-shadow.tga", "HD/Maps/Hilltop-trunks.tga" } },
             Case { kMapTypeVH3, false, { "abc" },
                 { "abc.bgm", "abc.ovm", "abc.mmm", "", "abc.rfm", "abc.los", "abc-shadow.tga", "abc-trunks.tga" } },
             Case { kMapTypeVH3, false, { "ab" }, { "", "", "", "", "", "", "", "" } },
             Case { kMapTypeVH3, false, { "", "HD/Art/Other.bgm" },
                 { "", "HD/Art/Other.ovm", "HD/Art/Other.mmm", "", "HD/Art/Other.rfm", "", "", "" } },
             Case { kMapTypeVH3, false, { "", "", "HD/Art/Other.ovm", "HD/Art/Other.MMM" },
                 { "", "HD/Art/Other.OVM", "HD/Art/Other.mmm", "", "", "", "", "" } },
             // a name of four characters has no ending to swap, and a background of another kind is
             // passed over: the fallback appends
             Case { kMapTypeVH3, false, { ".txt", "x.pct" },
                 { ".txt.bgm", ".txt.ovm", ".txt.mmm", "", ".txt.rfm", ".txt.los", ".txt-shadow.tga",
                     ".txt-trunks.tga" } },
         })
        ExpectPaths(c);
}

TEST(MapPaths, MapNameIsTheDataFilesOwnName)
{
    struct NameCase {
        const char* data;
        const char* expected;
    };
    // What follows the last slash is the name, ending included, so a path that stops at a slash
    // has an empty one.
    for (auto [data, expected] : { NameCase { "/home/me/Maps/Hilltop.txt", "Hilltop.txt" },
             NameCase { "Hilltop.txt", "Hilltop.txt" }, NameCase { "/home/me/", "" }, NameCase { "", "" } }) {
        MapClass map;
        map.MapDataFileName = QString::fromUtf8(data);
        EXPECT_EQ(map.GenerateMapNameFromDataPath().toStdString(), expected) << data;
    }
}
