/*
 * Checks how bridges from an imported map entry reach a map's bridge and girder lists. The count
 * comes as text, the places as a record whose lines are parted by "|", and the pictures as a table
 * with four per index. Each bridge fills a pair of entries in both lists, the blown state before
 * the intact one. A count that makes no sense must come back as a message with the map untouched,
 * while an empty return value means success.
 */
#include <gtest/gtest.h>

#include "model/mapclass.h"
#include "operations/bridges/bridgetransfer.h"

#include <vector>

namespace {

// Pictures of Bridges.azp, each as wide as its index plus one, so that a test can tell which one an entry got.
std::vector<QImage> Pictures(int count)
{
    std::vector<QImage> pictures;
    for (int i = 0; i < count; ++i)
        pictures.emplace_back(i + 1, 1, QImage::Format_RGB32);
    return pictures;
}

// Places are listed left before top here, while BridgeCoordinatesClass starts with Top; mixing up
// the two orders is easy. A pictureWidth of 0 stands for no picture.
struct Expected {
    int left, top, width, height, pictureWidth, imageCount;
};

void ExpectEntry(const BridgeCoordinatesClass& entry, const Expected& e, const char* what)
{
    EXPECT_EQ(entry.Left, e.left) << what;
    EXPECT_EQ(entry.Top, e.top) << what;
    EXPECT_EQ(entry.Width, e.width) << what;
    EXPECT_EQ(entry.Height, e.height) << what;
    EXPECT_EQ(entry.ImageBridge.isNull() ? 0 : entry.ImageBridge.width(), e.pictureWidth) << what;
    EXPECT_EQ(entry.ImageCount, e.imageCount) << what;
}

MapClass TypeThreeMap()
{
    MapClass map;
    map.MapType = 3;
    return map;
}

// Goes in front of the bridge lines in each record; reading of the bridges starts after the first
// "|".
const QByteArray kRecordLine = "5,a,b,c,d,e,f,g,h,1,x";
// The picture index, then four groups of left, top, width and height: blown bridge, repaired
// bridge, blown girder, undamaged girder. Index 7 leads to pictures 4 * 7 = 28 to 31.
const QByteArray kSeventeen = "7,100,200,50,20,100,200,50,20,90,190,70,40,90,190,70,40";

} // namespace

TEST(BridgeTransfer, OneBridgeFillsTheFirstPairOfBothLists)
{
    MapClass map = TypeThreeMap();
    map.Bridge[1].Left = 5; // overwritten
    map.Girder[2] = BridgeCoordinatesClass { 1, 2, 3, 4, 0, QImage() }; // left alone
    const std::vector<QImage> pictures = Pictures(33);
    // The count is read from the start of the text, so what follows the 1 does not matter.
    EXPECT_TRUE(TransferToTargetMap(map, QStringLiteral("1 (**..)"), kRecordLine + "|" + kSeventeen, pictures).isEmpty());
    EXPECT_EQ(map.BridgeCount, 1);
    EXPECT_EQ(map.GirderCount, 1);
    // The lists hold two entries per bridge but no fewer than four.
    ASSERT_EQ(map.Bridge.size(), 4u);
    ASSERT_EQ(map.Girder.size(), 4u);
    ExpectEntry(map.Bridge[0], { 100, 200, 50, 20, 29, 1 }, "blown bridge: picture 28");
    ExpectEntry(map.Bridge[1], { 100, 200, 50, 20, 30, 1 }, "repaired bridge: picture 29");
    ExpectEntry(map.Girder[0], { 90, 190, 70, 40, 31, 1 }, "blown girder: picture 30");
    ExpectEntry(map.Girder[1], { 90, 190, 70, 40, 32, 1 }, "undamaged girder: picture 31");
    // Top is the first member of the entry set above, hence 1. Index 2 belongs to a second bridge,
    // which this import does not have.
    EXPECT_EQ(map.Girder[2].Top, 1);
    EXPECT_FALSE(map.Bridge[2].IsDefined());
    // Equal cache keys mean that both QImage objects refer to the same pixel data.
    EXPECT_EQ(map.Bridge[0].ImageBridge.cacheKey(), pictures[28].cacheKey()) << "shared with the table, not copied";
    EXPECT_FALSE(map.ChangedBridg || map.ChangedRoof || map.ChangedData) << "the transfer marks nothing";
}

TEST(BridgeTransfer, ThreeBridgesGrowBothListsAndMissingLinesReadZero)
{
    MapClass map = TypeThreeMap();
    // Eight pictures cover indexes 0 and 1, so index 1 takes 4 to 7, the last ones present.
    const std::vector<QImage> pictures = Pictures(8);
    // Three declared, two lines: the third bridge gets 0, 0, 0, 0 and the pictures of index 0. Index 1 lies
    // beyond the pictures present except its first; index -1 has none at all.
    const QByteArray record = kRecordLine + "|1,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16|-1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1";
    EXPECT_TRUE(TransferToTargetMap(map, QStringLiteral("3"), record, pictures).isEmpty());
    // Two entries for each of three bridges, so both lists go beyond their minimum of four.
    ASSERT_EQ(map.Bridge.size(), 6u);
    ASSERT_EQ(map.Girder.size(), 6u);
    ExpectEntry(map.Bridge[0], { 1, 2, 3, 4, 5, 1 }, "index 1, picture 4");
    ExpectEntry(map.Girder[1], { 13, 14, 15, 16, 8, 1 }, "index 1, picture 7");
    for (std::size_t e : { 2u, 3u }) {
        // Index -1 would start at picture -4, outside the table, so ImageCount is 0, unlike the
        // null pictures tried further down.
        ExpectEntry(map.Bridge[e], { 1, 1, 1, 1, 0, 0 }, "index -1: no picture");
        ExpectEntry(map.Girder[e], { 1, 1, 1, 1, 0, 0 }, "index -1: no picture");
    }
    ExpectEntry(map.Bridge[4], { 0, 0, 0, 0, 1, 1 }, "a missing line: index 0");
    ExpectEntry(map.Girder[5], { 0, 0, 0, 0, 4, 1 }, "a missing line: index 0");

    // An index whose entries exist but hold no picture: none, counted as one.
    std::vector<QImage> empty(4);
    MapClass other = TypeThreeMap();
    // The line ends after the first group, so this also runs a record with fields missing; the
    // check looks at the group that is there.
    TransferToTargetMap(other, QStringLiteral("1"), kRecordLine + "|0,1,1,1,1", empty);
    ExpectEntry(other.Bridge[0], { 1, 1, 1, 1, 0, 1 }, "an empty index");

    // Importing fewer bridges again drops the entries above the new size.
    EXPECT_TRUE(TransferToTargetMap(map, QStringLiteral("2"), record, pictures).isEmpty());
    EXPECT_EQ(map.Bridge.size(), 4u);
    EXPECT_EQ(map.BridgeCount, 2);
}

TEST(BridgeTransfer, AnEmptyOrImpossibleCount)
{
    MapClass map = TypeThreeMap();
    // Put in beforehand to show that an import without bridges sets the counts to 0 but does not
    // clear entries.
    map.Bridge[0] = BridgeCoordinatesClass { 10, 10, 5, 5, 0, QImage() };
    map.BridgeCount = 1;
    EXPECT_TRUE(TransferToTargetMap(map, QString(), QByteArrayView(), Pictures(4)).isEmpty());
    EXPECT_EQ(map.BridgeCount, 0);
    EXPECT_EQ(map.GirderCount, 0);
    EXPECT_EQ(map.Bridge.size(), 4u) << "an empty column 2: four entries each";
    EXPECT_EQ(map.Girder.size(), 4u);
    EXPECT_EQ(map.Bridge[0].Top, 10) << "no entry is changed";

    // One value below the range, one above it and the largest int, which would overflow if it were
    // doubled to size the lists.
    for (const QString& count : { QStringLiteral("-1"), QStringLiteral("10001"), QStringLiteral("2147483647") }) {
        MapClass kept = TypeThreeMap();
        EXPECT_EQ(TransferToTargetMap(kept, count, kRecordLine, Pictures(4)),
            QStringLiteral("Import of Bridges.azp: the map entry declares %1 bridges, which no map can hold. Nothing "
                           "imported.")
                .arg(count));
        // Still the two entries of a new map: the count is turned down before the lists are
        // resized to four or more.
        EXPECT_EQ(kept.Bridge.size(), 2u);
        EXPECT_EQ(kept.BridgeCount, 0);
    }
}
