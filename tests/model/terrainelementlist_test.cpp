/*
 * Drives the terrain element table through reading, marking, editing, moving, removing and
 * clearing, and checks that its lookup index, its kept expansion answers and its reset to defaults
 * follow. Regular entries are laid down first, entries for values met later go behind them, and
 * the free places after those still hold default contents, so several checks look past the count
 * in use. The random tests compare the table after a step with a plain recomputation from its
 * readable contents, while the others pin single rules with fixed numbers.
 */
#include <gtest/gtest.h>

#include "model/terrainelementattributes.h"
#include "model/terrainelementlist.h"

#include <functional>
#include <random>
#include <utility>

namespace {

// The lookup as the table defines it, by plain search; the fast index must agree with it always.
int PlainSearch(const TerrainElementListClass& table, std::int32_t v)
{
    // The direct try comes first and covers regular places: with the numbers 0, 1, 2, 5, 4, 5 the
    // value 5 gives place 5, although place 3 holds it too. Without this step the result would be
    // 3. The bounds are tested before At, so a negative or large value is not used as a place.
    if (v >= 0 && v < table.ListRegularCount() && table.At(v).ClassNumber == v)
        return v;
    // The search stops at the count in use because a free place carries its own place as
    // ClassNumber and would otherwise match.
    for (int place = 0; place < table.ListAllCount(); ++place) {
        if (table.At(place).ClassNumber == v)
            return place;
    }
    return -1;
}

TerrainElementClass Entry(std::int32_t classNumber, QByteArray name = {})
{
    TerrainElementClass entry;
    entry.ClassNumber = classNumber;
    entry.Name = std::move(name);
    entry.Overwriteable = true;
    return entry;
}

TerrainElementListClass TableOf(std::initializer_list<std::int32_t> classNumbers)
{
    TerrainElementListClass table;
    for (const std::int32_t number : classNumbers)
        table.AppendRegular(Entry(number));
    return table;
}

// Compares the index with PlainSearch over small values, where hits and duplicates lie, and around
// the ends of its flat part: -256 and 65535 are inside, -257 and 65536 outside. A failing ASSERT
// leaves this helper but not the calling test, so later steps can report failures as well.
void ExpectIndexAgrees(const TerrainElementListClass& table, const char* step)
{
    for (std::int32_t v = -3; v < 80; ++v)
        ASSERT_EQ(table.GetClassNumber(v), PlainSearch(table, v)) << step << ", value " << v;
    for (const std::int32_t v : { 70000, -70000, 123456, 65535, 65536, -256, -257, INT32_MIN, INT32_MAX })
        ASSERT_EQ(table.GetClassNumber(v), PlainSearch(table, v)) << step << ", value " << v;
}

} // namespace

TEST(TerrainElementList, LookupRules)
{
    struct Case {
        const char* what;
        TerrainElementListClass table;
        std::int32_t value;
        int place;
    };
    // The expected place is the position in the braces, since TableOf appends in that order. In
    // the free place case the ten entries fill places 0 to 9; place 10 holds the number 10 by
    // default, yet the value must not be found.
    Case cases[] = {
        { "nothing in use after Init", TerrainElementListClass(), 0, -1 },
        { "numbers equal to places", TableOf({ 0, 1, 2, 3 }), 2, 2 },
        { "place equal to the number wins", TableOf({ 0, 1, 2, 5, 4, 5 }), 5, 5 },
        { "lowest place when the direct try misses", TableOf({ 0, 1, 2, 7, 4, 7, 6, 8, 9, 10 }), 7, 3 },
        { "free place is never found", TableOf({ 20, 21, 22, 23, 24, 25, 26, 27, 28, 29 }), 10, -1 },
        { "negative numbers", TableOf({ 0, -5, 2 }), -5, 1 },
        { "large numbers", TableOf({ 0, 1000000, 2 }), 1000000, 1 },
        { "lowest negative number of the flat index", TableOf({ 0, -256, 2 }), -256, 1 },
        { "negative number below the flat index", TableOf({ 0, 1, -257, -257 }), -257, 2 },
        { "highest number of the flat index", TableOf({ 65535, 1, 65535 }), 65535, 0 },
        { "number above the flat index", TableOf({ 0, 65536, 2 }), 65536, 1 },
        { "number in the flat range above all in use", TableOf({ 0, 1, 2 }), 7000, -1 },
        { "negative number in the flat range not in use", TableOf({ 0, -1, 2 }), -2, -1 },
    };
    for (Case& c : cases)
        EXPECT_EQ(c.table.GetClassNumber(c.value), c.place) << c.what;

    // An added entry is found only by the search, also when its place equals its value.
    TerrainElementListClass table = TableOf({ 20, 21, 22, 23, 24, 25, 26, 27, 28, 29 });
    const TerrainElementSettings settings;
    EXPECT_EQ(table.MarkUsedOrAddAsUnknown(10, settings), 10);
    EXPECT_EQ(table.GetClassNumber(10), 10);
    EXPECT_EQ(table.ListRegularCount(), 10);
    EXPECT_EQ(table.ListAllCount(), 11);
}

TEST(TerrainElementList, IndexStaysInStepThroughEveryChange)
{
    const TerrainElementSettings settings;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> smallValue(-3, 60);
    for (int round = 0; round < 40; ++round) {
        TerrainElementListClass table;
        const int regular = static_cast<int>(random() % 40);
        // About a third of the numbers are random and the others equal their place, so the direct
        // try, the search after a miss and duplicates all come up.
        for (int i = 0; i < regular; ++i)
            table.AppendRegular(Entry(random() % 3 == 0 ? smallValue(random) : i));
        ExpectIndexAgrees(table, "after reading");
        for (int step = 0; step < 30; ++step) {
            // Taken before the change because it bounds the random places. The guards on it below
            // avoid a remainder by zero.
            const int all = table.ListAllCount();
            switch (random() % 7) {
            case 0:
                table.MarkUsedOrAddAsUnknown(smallValue(random), settings);
                break;
            case 1:
                // The number is written after Edit has returned, so the index has to take account
                // of it later than the call itself.
                if (all > 0)
                    table.Edit(static_cast<int>(random() % all))->ClassNumber = smallValue(random);
                break;
            case 2:
                if (all > 0)
                    table.RemoveAt(static_cast<int>(random() % all));
                break;
            case 3:
                if (all > 1)
                    table.MoveEntry(static_cast<int>(random() % all), static_cast<int>(random() % all));
                break;
            case 4:
                if (random() % 4 == 0)
                    table.DeleteAllUnknowns();
                break;
            case 5:
                // These values run from 69997 to 70060, above the flat part of the index;
                // ExpectIndexAgrees asks for 70000 among them.
                table.MarkUsedOrAddAsUnknown(70000 + smallValue(random), settings);
                break;
            }
            ExpectIndexAgrees(table, "after a change");
        }
    }
}

TEST(TerrainElementList, ExpansionScanFollowsEveryChangeOfACategory)
{
    // The scan asks once per spelling and hands the answer to every place of it: after any change, each
    // place must hold what asking for its own category gives. The answers' version stays the same
    // throughout, so the answers kept from the last scan must not outlive a change of the categories, and a
    // flag set from elsewhere is set right again.
    const TerrainElementSettings settings;
    const QByteArray spellings[] = { "Field", "field", "FIELD", "Wood", "", "Unknown value", "Negative value" };
    // True for odd lengths and for Wood: the spellings of field have 5 letters and Unknown value
    // has 13 characters, so they expand, while the empty text and Negative value with 14 do not. A
    // stale answer shows once a place changes between the two groups.
    const auto expanded = [](const QByteArray& category) { return category.size() % 2 == 1 || category == "Wood"; };
    std::mt19937 random(777);
    std::uniform_int_distribution<int> smallValue(-3, 60);
    for (int round = 0; round < 20; ++round) {
        TerrainElementListClass table;
        for (int i = 0; i < int(random() % 30); ++i) {
            TerrainElementClass entry = Entry(i);
            entry.Category = spellings[random() % 7];
            table.AppendRegular(entry);
        }
        for (int step = 0; step < 30; ++step) {
            const int all = table.ListAllCount();
            switch (random() % 7) {
            case 0:
                table.MarkUsedOrAddAsUnknown(smallValue(random), settings);
                break;
            case 1:
            case 2:
                if (all > 0)
                    table.Edit(static_cast<int>(random() % all))->Category = spellings[random() % 7];
                break;
            case 3:
                if (all > 0)
                    table.RemoveAt(static_cast<int>(random() % all));
                break;
            case 4:
                if (all > 1)
                    table.MoveEntry(static_cast<int>(random() % all), static_cast<int>(random() % all));
                break;
            case 5:
                table.DeleteAllUnknowns();
                break;
            case 6:
                // The place is drawn from all kPlaces, free ones included, and its flag is flipped
                // while the category stays. The scan may therefore not skip a place just because
                // its category and the version are unchanged.
                table.Edit(static_cast<int>(random() % TerrainElementListClass::kPlaces))->CategoryIsExpanded ^= true;
                break;
            }
            table.ReScanCategoryExpansionStates(expanded, 7);
            for (int place = 0; place < TerrainElementListClass::kPlaces; ++place)
                ASSERT_EQ(table.At(place).CategoryIsExpanded, expanded(table.At(place).Category))
                    << "round " << round << ", step " << step << ", place " << place;
        }
    }
}

TEST(TerrainElementList, InitDefaults)
{
    // Init remakes only the places changed since the last Init: every way of changing a place, alone,
    // and Init again over a table that was already cleared once.
    TerrainElementSettings explosiveUnknowns;
    // Free places have the category Unknown value, so this word makes the rescan mark places far
    // beyond the two in use.
    explosiveUnknowns.MinesIDcategory[0] = "unknown";
    const std::pair<const char*, std::function<void(TerrainElementListClass&)>> changes[] = {
        { "every field of a place in use and of a free one",
            [](TerrainElementListClass& table) {
                // Place 1 is in use in the first round, while 4000 is free in both, so Init cannot
                // stop at the count in use.
                for (const int place : { 1, 4000 }) {
                    auto entry = table.Edit(place);
                    entry->Name = "n";
                    entry->Height = entry->Level = 2;
                    entry->Category = "Unknown value"; // the same text, not the shared one
                    entry->Used = entry->IsTree = entry->CategoryIsExpanded = entry->IsExplosive = true;
                    entry->Couleur = qRgb(1, 2, 3);
                    entry->RawData = "raw";
                    entry->TerrainSpriteIdx = 4;
                }
            } },
        { "a flag over all places", [](TerrainElementListClass& table) { table.SetAllToOverwriteable(false); } },
        { "a flag inverted", [](TerrainElementListClass& table) { table.SetAllToInvertOverwriteable(); } },
        { "unknown values recoloured",
            [](TerrainElementListClass& table) { table.ActualizeUnknownCouleurs(TerrainElementSettings {}); } },
        { "unknown values explosive",
            [&](TerrainElementListClass& table) { table.ReScanExplosiveState(explosiveUnknowns); } },
        { "every category expanded",
            [](TerrainElementListClass& table) {
                table.ReScanCategoryExpansionStates([](const QByteArray&) { return true; });
            } },
        { "entries added, moved and removed",
            [](TerrainElementListClass& table) {
                // In the first round the table holds 7, 8, -5, 40 before the move, so the move
                // spans all places in use.
                table.MarkUsedOrAddAsUnknown(-5, TerrainElementSettings {});
                table.AppendAdded(Entry(40, "added"));
                table.MoveEntry(0, 3);
                table.RemoveAt(1);
            } },
        { "entries replaced", [](TerrainElementListClass& table) { table.ReplaceEntries({ Entry(9), Entry(9) }); } },
    };
    const TerrainElementListClass fresh;
    for (const auto& [what, change] : changes) {
        TerrainElementListClass table = TableOf({ 7, 8 });
        // The second round repeats the change on the table Init has just cleared, which catches a
        // place that is not noted as changed a second time.
        for (int round = 0; round < 2; ++round) {
            change(table);
            table.Init();
            for (int place = 0; place < TerrainElementListClass::kPlaces; ++place) {
                const TerrainElementClass& entry = table.At(place);
                const TerrainElementClass& made = fresh.At(place);
                // A field added to TerrainElementClass has to be compared here as well, or Init
                // could leave it stale unnoticed.
                ASSERT_TRUE(entry.Name == made.Name && entry.ClassNumber == made.ClassNumber
                    && entry.Height == made.Height && entry.Level == made.Level && entry.Category == made.Category
                    && entry.Used == made.Used && entry.Overwriteable == made.Overwriteable
                    && entry.IsTree == made.IsTree && entry.Couleur == made.Couleur
                    && entry.CategoryIsExpanded == made.CategoryIsExpanded && entry.RawData == made.RawData
                    && entry.IsExplosive == made.IsExplosive && entry.TerrainSpriteIdx == made.TerrainSpriteIdx)
                    << what << ", round " << round << ", place " << place;
            }
            EXPECT_EQ(table.ListAllCount(), 0) << what;
            EXPECT_EQ(table.ListRegularCount(), 0) << what;
        }
    }
    const TerrainElementListClass& table = fresh;
    for (const int place : { 0, 1, 5000 }) {
        const TerrainElementClass& entry = table.At(place);
        EXPECT_EQ(entry.ClassNumber, place);
        EXPECT_EQ(entry.Category, "Unknown value");
        EXPECT_TRUE(entry.Overwriteable);
        EXPECT_EQ(entry.Couleur, qRgb(255, 255, 255));
        EXPECT_EQ(entry.TerrainSpriteIdx, -1);
        EXPECT_TRUE(entry.Name.isEmpty());
        EXPECT_FALSE(entry.Used || entry.IsTree || entry.IsExplosive);
    }
}

TEST(TerrainElementList, AddedEntries)
{
    TerrainElementSettings settings;
    settings.ColorNegativ = qRgb(1, 2, 3);
    settings.ColorUnknown = qRgb(4, 5, 6);
    TerrainElementListClass table = TableOf({ 0, 1 });

    struct Case {
        std::int32_t value;
        const char* name;
        const char* category;
        QRgb colour;
    };
    // The sign of the value picks category and colour. Of the two negative values, -1 also gets a
    // name, while -7 stays without one.
    for (const Case& c : { Case { -1, "not defined", "Negative value", qRgb(1, 2, 3) },
             { -7, "", "Negative value", qRgb(1, 2, 3) }, { 123456, "", "Unknown value", qRgb(4, 5, 6) } }) {
        const int place = table.MarkUsedOrAddAsUnknown(c.value, settings);
        ASSERT_GE(place, 2);
        const TerrainElementClass& entry = table.At(place);
        EXPECT_EQ(entry.ClassNumber, c.value);
        EXPECT_EQ(entry.Name, c.name);
        EXPECT_EQ(entry.Category, c.category);
        EXPECT_EQ(entry.Couleur, c.colour);
        EXPECT_TRUE(entry.Used && entry.Overwriteable);
        EXPECT_FALSE(table.LastMarkUsedOrAddedWasTree());
    }
    EXPECT_EQ(table.ListRegularCount(), 2);
    EXPECT_EQ(table.ListAllCount(), 5);

    // Individual colours go by the place an entry was added at.
    settings.ColoringUnknownIndividual = true;
    TerrainElementListClass empty;
    // The result matches DerivedElementColour with the factors 4, 2, 30, 5, 71, 2. At place 0 the
    // letters n, U and e of Unknown value give 110 * 2 = 220, 85 * 5 = 425, which leaves 170, and
    // 101 * 2 = 202. At place 10, red is 40 + 220 = 260, which leaves 5.
    EXPECT_EQ(empty.At(empty.MarkUsedOrAddAsUnknown(500, settings)).Couleur, qRgb(220, 170, 202));
    TerrainElementListClass ten = TableOf({ 20, 21, 22, 23, 24, 25, 26, 27, 28, 29 });
    EXPECT_EQ(ten.At(ten.MarkUsedOrAddAsUnknown(500, settings)).Couleur, qRgb(5, 215, 147));

    // Dropped and met again: added anew at the first free place.
    ten.DeleteAllUnknowns();
    EXPECT_EQ(ten.GetClassNumber(500), -1);
    EXPECT_FALSE(ten.At(10).Used);
    // The value 77 takes place 10, which the deletion freed, so 500 lands at 11 this time. The ten
    // regular entries have stayed.
    ten.MarkUsedOrAddAsUnknown(77, settings);
    EXPECT_EQ(ten.MarkUsedOrAddAsUnknown(500, settings), 11);
    EXPECT_TRUE(ten.At(11).Used);
}

TEST(TerrainElementList, TableFullAtFiveThousand)
{
    const TerrainElementSettings settings;
    TerrainElementListClass table;
    // Places 0 to 4998 are filled here, so the value -1 takes place 4999, the last that can be
    // used. From then on a returned -1 means that there is no place; it is not the value -1 stored
    // in the table.
    for (int i = 0; i < 4999; ++i)
        table.AppendRegular(Entry(i));
    EXPECT_EQ(table.MarkUsedOrAddAsUnknown(-1, settings), 4999);
    EXPECT_EQ(table.ListAllCount(), 5000);

    EXPECT_EQ(table.MarkUsedOrAddAsUnknown(9999, settings), -1);
    EXPECT_EQ(table.GetClassNumber(9999), -1);
    EXPECT_EQ(table.ListAllCount(), 5000);
    EXPECT_FALSE(table.LastMarkUsedOrAddedWasTree());
    EXPECT_EQ(table.AppendRegular(Entry(1)), -1);
    EXPECT_EQ(table.AppendAdded(Entry(1)), -1);
    // The place past the last in use is never handed out.
    EXPECT_EQ(table.At(5000).ClassNumber, 5000);
    EXPECT_EQ(table.GetClassNumber(5000), -1);
}

TEST(TerrainElementList, TreeFlagOfTheLastMark)
{
    const TerrainElementSettings settings;
    TerrainElementListClass table = TableOf({ 0, 1 });
    table.Edit(1)->IsTree = true;
    table.MarkUsedOrAddAsUnknown(1, settings);
    EXPECT_TRUE(table.LastMarkUsedOrAddedWasTree());
    table.MarkUsedOrAddAsUnknown(0, settings);
    EXPECT_FALSE(table.LastMarkUsedOrAddedWasTree());
    // Marking 1 again raises the flag first, so the false after 44 shows that adding an entry
    // clears it.
    table.MarkUsedOrAddAsUnknown(1, settings);
    table.MarkUsedOrAddAsUnknown(44, settings);
    EXPECT_FALSE(table.LastMarkUsedOrAddedWasTree());
}

TEST(TerrainElementList, WholeTableFlags)
{
    const TerrainElementSettings settings;
    TerrainElementListClass table = TableOf({ 0, 1, 2 });
    table.Edit(1)->Overwriteable = false;
    // Inverting twice has to bring back the mixed state: place 0 goes true, false, true and place
    // 1 goes false, true, false.
    table.SetAllToInvertOverwriteable();
    table.SetAllToInvertOverwriteable();
    EXPECT_TRUE(table.At(0).Overwriteable);
    EXPECT_FALSE(table.At(1).Overwriteable);

    table.SetAllToOverwriteable(false);
    EXPECT_FALSE(table.At(4000).Overwriteable);
    // The new entry lands on place 3, whose flag was just set to false, so adding has to set
    // Overwriteable itself. It also sets Used there, which gives SetAllToUnused something to
    // clear.
    EXPECT_TRUE(table.At(table.MarkUsedOrAddAsUnknown(99, settings)).Overwriteable);

    table.SetAllToUnused();
    EXPECT_FALSE(table.At(3).Used);

    table.Edit(0)->Category = "Field";
    table.ReScanCategoryExpansionStates([](const QByteArray& category) { return category == "Field"; });
    EXPECT_TRUE(table.At(0).CategoryIsExpanded);
    EXPECT_FALSE(table.At(1).CategoryIsExpanded);
    // Without a predicate nothing counts as expanded, so the scan has to clear the flag and not
    // leave the last answer standing.
    table.ReScanCategoryExpansionStates(nullptr);
    EXPECT_FALSE(table.At(0).CategoryIsExpanded);
}

TEST(TerrainElementList, ExpansionScanAsksAgainOnlyForANewVersion)
{
    TerrainElementListClass table = TableOf({ 0, 1, 2 });
    table.Edit(0)->Category = "Field";
    int asked = 0;
    bool fieldExpanded = true;
    const auto expanded = [&](const QByteArray& category) {
        ++asked;
        return category == "Field" && fieldExpanded;
    };
    table.ReScanCategoryExpansionStates(expanded, 1);
    // The count of one scan is measured and not fixed, because how many spellings the table asks
    // about is its own matter. Later totals are multiples of it: one scan each for versions 1 and
    // 2 and two for version 0 make four.
    const int perScan = asked;
    EXPECT_GT(perScan, 0);
    table.ReScanCategoryExpansionStates(expanded, 1);
    EXPECT_EQ(asked, perScan); // the answers of version 1 still hold
    // The answer changes together with the version; a caller that kept version 1 would go on
    // getting the old flags.
    fieldExpanded = false;
    table.ReScanCategoryExpansionStates(expanded, 2);
    EXPECT_EQ(asked, 2 * perScan);
    EXPECT_FALSE(table.At(0).CategoryIsExpanded);
    table.ReScanCategoryExpansionStates(expanded, 0); // no version: always asks
    table.ReScanCategoryExpansionStates(expanded, 0);
    EXPECT_EQ(asked, 4 * perScan);
}

TEST(TerrainElementList, DerivedAttributesOverTheWholeTable)
{
    TerrainElementSettings settings;
    TerrainElementListClass table = TableOf({ 0, 1 });
    table.Edit(0)->Category = "Field";
    table.Edit(0)->Couleur = qRgb(1, 1, 1);
    table.Edit(1)->Category = "unknown VALUE";

    settings.ColoringUnknownIndividual = true;
    table.ActualizeUnknownCouleurs(settings);
    EXPECT_EQ(table.At(0).Couleur, qRgb(1, 1, 1));
    EXPECT_NE(table.At(2).Couleur, table.At(3).Couleur);
    // The places differ by 255, and a whole factor times 255 vanishes modulo 255, so the colours
    // repeat.
    EXPECT_EQ(table.At(2).Couleur, table.At(257).Couleur);
    // The category is recognised regardless of letter case, but its colour comes from the bytes as
    // spelled, so the expected value uses the same spelling.
    EXPECT_EQ(table.At(1).Couleur, DerivedElementColour(1, "unknown VALUE", settings.ColoringFaktor));
    settings.ColoringUnknownIndividual = false;
    table.ActualizeUnknownCouleurs(settings);
    EXPECT_EQ(table.At(1).Couleur, settings.ColorUnknown);
    EXPECT_EQ(table.At(4000).Couleur, settings.ColorUnknown);
    EXPECT_EQ(table.At(0).Couleur, qRgb(1, 1, 1));

    table.Edit(0)->Name = "AT Mine field";
    table.ReScanExplosiveState(settings);
    EXPECT_TRUE(table.At(0).IsExplosive);
    // Clearing the one word that matches the name shows that a rescan works the flag out afresh
    // and can take it back to false.
    settings.MinesIDterrname[1].clear();
    table.ReScanExplosiveState(settings);
    EXPECT_FALSE(table.At(0).IsExplosive);
}
