// The questions of the map-wide commands, worded from their arguments.
#include <gtest/gtest.h>

#include "editor/mapwide/mapwidequestions.h"
#include "model/terrainelementlist.h"

namespace {

// Grass 0 to 2, Road 3 and 4 ("Road 4" has class number 40, at place 4), and an added entry for 9999.
TerrainElementListClass Table()
{
    TerrainElementListClass table;
    for (int place = 0; place < 5; ++place) {
        TerrainElementClass entry;
        // Place and class number differ on purpose at place 4: a lookup by place would find "Road
        // 4" for the value 4, while the right lookup finds it for 40 only.
        entry.ClassNumber = place == 4 ? 40 : place;
        entry.Name = (place <= 2 ? "Grass " : "Road ") + QByteArray::number(place);
        entry.Category = place <= 2 ? "Grass" : "Road";
        entry.Overwriteable = true;
        table.AppendRegular(entry);
    }
    // Enters 9999 outside the regular entries, which lets the tests check that such an entry lends
    // a question neither a name nor a category warning.
    table.MarkUsedOrAddAsUnknown(9999, {});
    return table;
}

} // namespace

// The suffix is looked up by class number among the regular entries. A value without one gets an
// empty suffix, so the questions can append the result without checking it.
TEST(MapWideQuestions, NameSuffixIsTheRegularEntryCarryingTheClassNumber)
{
    const TerrainElementListClass table = Table();
    struct Case {
        std::int32_t value;
        const char* suffix;
    };
    // 4 and 5 are tempting as places in the table but are nobody's class number, and 9999 is in
    // the table but not regular; all three stay without a name.
    for (const Case& c : { Case { 0, " = Grass 0" }, Case { 3, " = Road 3" }, Case { 40, " = Road 4" }, Case { 4, "" },
             Case { 5, "" }, Case { 9999, "" }, Case { -1, "" } })
        EXPECT_EQ(TerrainNameSuffix(&table, c.value), QString::fromLatin1(c.suffix)) << c.value;
    // A missing table is allowed and gives no names.
    EXPECT_EQ(TerrainNameSuffix(nullptr, 0), QString());
}

// The arguments are the new value, the value it is set against, for bordering also a category, and
// the rate. The rate is worded whenever it is not 100, even for 0 and 150. A category that is not
// empty takes the place of the old value, so the 0 passed beside "Road" is not mentioned.
TEST(MapWideQuestions, TerrainQuestions)
{
    const TerrainElementListClass table = Table();
    struct Case {
        QString question;
        const char* expected;
    };
    // The warning needs a regular entry for the new value whose category matches without regard to
    // case: 1 is in "Grass" and warns for 'grass', while 4 has no entry and does not warn for
    // 'Road'. The last two cases both mean the entire map but differ by a "the", which the exact
    // comparison keeps apart.
    const Case cases[] = {
        { NeighbouringTerrainQuestion(&table, 3, 1, 100),
            "Do you really want to replace the terrain values with a neighbouring value of 1 = Grass 1 by the value 3 = "
            "Road 3 ?" },
        { NeighbouringTerrainQuestion(&table, -1, 7, 99),
            "Do you really want to replace (at a rate of 99%) the terrain values with a neighbouring value of 7 by the "
            "value -1 ?" },
        { BorderingTerrainQuestion(&table, 3, 0, {}, 100),
            "Do you really want to border the terrain value 0 = Grass 0 with the value 3 = Road 3 ?" },
        { BorderingTerrainQuestion(&table, 3, 0, {}, 0),
            "Do you really want to border (at a rate of 0%) the terrain value 0 = Grass 0 with the value 3 = Road 3 ?" },
        { BorderingTerrainQuestion(&table, 40, 0, "Road", 150),
            "Do you really want to border (at a rate of 150%) the terrain values of members of category 'Road' with "
            "the value 40 = Road 4 ? Warning: bordering value is member of the same category. This will lead to "
            "unexpected results !" },
        { BorderingTerrainQuestion(&table, 4, 0, "Road", 100),
            "Do you really want to border the terrain values of members of category 'Road' with the value 4 ?" },
        { BorderingTerrainQuestion(&table, 1, 0, "grass", 100),
            "Do you really want to border the terrain values of members of category 'grass' with the value 1 = Grass 1 "
            "? Warning: bordering value is member of the same category. This will lead to unexpected results !" },
        { BorderingTerrainQuestion(&table, 9999, 0, "Unknown value", 100),
            "Do you really want to border the terrain values of members of category 'Unknown value' with the value "
            "9999 ?" },
        { BorderingTerrainQuestion(&table, 2, kValueNotGiven, {}, 100),
            "Do you really want to border on the entire map the terrain value 2 = Grass 2 ?" },
        { BorderingTerrainQuestion(&table, 2, -2147483647 - 1, {}, 50),
            "Do you really want to border (at a rate of 50%) on the entire map terrain value 2 = Grass 2 ?" },
    };
    // Whole sentences are compared, so a changed space or word in a question fails here.
    for (const Case& c : cases)
        EXPECT_EQ(c.question, QString::fromLatin1(c.expected));
}

// The wording depends on the bounds first and the mode second. With both bounds open it is the
// entire map, whatever the mode. Otherwise mode 10 means a selected terrain value and the other
// modes tried mean an elevation range.
TEST(MapWideQuestions, ElevationQuestions)
{
    const QString entire = QStringLiteral("Do you really want to border the entire map's elevation with the value ");
    const QString terrain
        = QStringLiteral("Do you really want to border the elevations of the selected terrain value with the value ");
    const QString range = QStringLiteral("Do you really want to border the selected elevation range with the value ");
    struct Case {
        std::int32_t lowest, highest, mode;
        QString start;
    };
    // One open bound is not enough for the entire map: no lower bound with an upper one of 5 is
    // still a range, or a terrain value in mode 10. The smallest 32-bit number, written as a
    // subtraction because 2147483648 does not fit an int, counts as an open lower bound too.
    for (const Case& c : { Case { kValueNotGiven, kUpperBoundNotGiven, 0, entire },
             Case { kValueNotGiven, kUpperBoundNotGiven, 2, entire }, Case { -2147483647 - 1, 2147483647, 1, entire },
             Case { kValueNotGiven, kUpperBoundNotGiven, 10, entire }, Case { kValueNotGiven, 5, 0, range },
             Case { kValueNotGiven, 5, 10, terrain }, Case { 7, 7, 10, terrain }, Case { 10, 20, 3, range } })
        EXPECT_EQ(BorderElevationQuestion(-12, c.lowest, c.highest, c.mode), c.start + QStringLiteral("-12 ?"))
            << c.lowest << ' ' << c.highest << ' ' << c.mode;
    EXPECT_EQ(RecalcElevationRangeQuestion(),
        QStringLiteral("Do you really want to recalculate the elevation range of the entire map ?"));
}
