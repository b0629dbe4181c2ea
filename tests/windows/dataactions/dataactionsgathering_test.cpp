/*
 * Checks the step between the dialogs' text fields and the map operations, without opening a
 * dialog. A test fills a plain form, hands it to a gathering function, and compares the resulting
 * call with the expected one, or sees that there is none. The field readings come first because
 * the gathering rests on them: how far a text is read, which way it is rounded, and how values
 * beyond 32 bits are clamped. The later tests cover elevation, range, terrain, automatic coding,
 * map expansion and picture scaling, each with its own rules for empty fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/mapclass.h"
#include "model/mapexpand.h"
#include "model/terrainelementlist.h"
#include "windows/dataactions/dataactionsgathering.h"
#include "windows/dataactions/fieldreadings.h"
#include "windows/dataactions/graphicactionsrules.h"

namespace {

// These are passed in pairs, the decimal mark first and the grouping mark second. Swapping them
// gives the comma format.
const QString kPoint = QStringLiteral(".");
const QString kComma = QStringLiteral(",");

ElevationCall Elevation(const ElevationForm& form, ElevationOperation operation, bool hasMap = true)
{
    return GatherElevation(form, operation, hasMap, kPoint, kComma);
}

// The defaults describe an operation that uses neither a factor nor a pen: factor 0, size 1, slope
// 0. Comparing whole calls thus also checks that unused members stay at these values.
ElevationCall Called(ElevationOperation operation, std::int32_t value, std::int32_t lower, std::int32_t upper,
    std::int32_t mode, double factor = 0, std::int32_t size = 1, std::int32_t slope = 0)
{
    ElevationCall call;
    call.outcome = ElevationCall::Outcome::Call;
    call.operation = operation;
    call.value = value;
    call.factor = factor;
    call.lower = lower;
    call.upper = upper;
    call.mode = mode;
    call.size = size;
    call.slope = slope;
    return call;
}

// Entries whose class numbers are their places unless `numbers` says otherwise.
TerrainElementListClass Table(int count, std::vector<std::int32_t> numbers = {},
    std::vector<const char*> categories = {})
{
    TerrainElementListClass table;
    for (int place = 0; place < count; ++place) {
        TerrainElementClass entry;
        // The list of numbers may be shorter than the table; the remaining entries take their
        // place as number.
        entry.ClassNumber = place < int(numbers.size()) ? numbers[std::size_t(place)] : place;
        // The name carries the class number and not the place, so a label shows which of the two
        // the lookup went by.
        entry.Name = "Element " + QByteArray::number(entry.ClassNumber);
        if (place < int(categories.size()))
            entry.Category = categories[std::size_t(place)];
        table.AppendRegular(entry);
    }
    return table;
}

} // namespace

TEST(FieldReadings, PlainAndUserFormatReadings)
{
    struct Case {
        const char* text;
        double plain;
        double point; // "." decimal, "," grouping
        double comma; // "," decimal, "." grouping
    };
    // Reading stops at the first character that does not fit, and a leading space already gives 0.
    // Grouping marks are skipped before the decimal mark but end the number after it: with a
    // decimal comma "1,234.5" reads as 1.234, and "-2.5" loses its point and becomes -25.
    for (const Case& c : { Case { "12abc", 12, 12, 12 }, { "abc", 0, 0, 0 }, { "", 0, 0, 0 }, { " 5", 0, 0, 0 },
             { "-2.5", -2.5, -2.5, -25 }, { "0.5", 0.5, 0.5, 5 }, { "0,5", 0, 5, 0.5 }, { "1,234.5", 1, 1234.5, 1.234 },
             { "1.234,5", 1.234, 1.234, 1234.5 }, { "7,", 7, 7, 7 } }) {
        EXPECT_DOUBLE_EQ(PlainReading(QString::fromLatin1(c.text)), c.plain) << c.text;
        EXPECT_DOUBLE_EQ(UserFormatReading(QString::fromLatin1(c.text), kPoint, kComma), c.point) << c.text;
        EXPECT_NEAR(UserFormatReading(QString::fromLatin1(c.text), kComma, kPoint), c.comma, 1e-9) << c.text;
    }
}

TEST(FieldReadings, NumbersBeyondThirtyTwoBitsSaturate)
{
    // The three roundings differ on negative halves: down gives -3 for -2.5, dropping the fraction
    // gives -2, and Rounded takes -0.5 away from zero to -1.
    EXPECT_EQ(RoundedDown(-2.5), -3);
    EXPECT_EQ(FractionDropped(-2.5), -2);
    EXPECT_EQ(Rounded(37.5), 38);
    EXPECT_EQ(Rounded(-0.5), -1);
    EXPECT_EQ(RoundedDown(1e10), 2147483647);
    // The lowest 32-bit value is written as a subtraction because 2147483648 alone does not fit an
    // int.
    EXPECT_EQ(FractionDropped(-1e10), -2147483647 - 1);
    EXPECT_EQ(Rounded(std::nan("")), 0);
    EXPECT_EQ(RoundedDown(std::numeric_limits<double>::infinity()), 2147483647);
    EXPECT_EQ(Saturated(std::int64_t(1) << 40), 2147483647);
    // "10000000000" in Fill and in a bound
    ElevationForm form;
    form.fill = QStringLiteral("10000000000");
    form.restriction = ElevationRestriction::Elevations;
    form.greaterChecked = true;
    form.greater = QStringLiteral("-10000000000");
    // The typed lower bound clamps to -2147483648, one below the -2147483647 that stands for an
    // unset bound.
    EXPECT_EQ(Elevation(form, ElevationOperation::Fill), Called(ElevationOperation::Fill, 2147483647, -2147483647 - 1, 2147483647, 0));
}

TEST(ElevationGathering, RestrictionsAndAmounts)
{
    ElevationForm entire;
    entire.fill = QStringLiteral("7");
    // Without a restriction both bounds are at their unset values and the mode is 0.
    EXPECT_EQ(Elevation(entire, ElevationOperation::Fill), Called(ElevationOperation::Fill, 7, -2147483647, 2147483647, 0));

    ElevationForm restricted;
    restricted.fill = QStringLiteral("5");
    restricted.restriction = ElevationRestriction::Elevations;
    restricted.greaterChecked = true;
    restricted.greater = QStringLiteral("10");
    restricted.less = QStringLiteral("99"); // ignored: its box is not checked
    restricted.logical = 2;
    // The "greater" field becomes the lower bound, and the chosen logical mode is handed on
    // unchanged.
    EXPECT_EQ(Elevation(restricted, ElevationOperation::Fill), Called(ElevationOperation::Fill, 5, 10, 2147483647, 2));

    // both boxes unchecked: both bounds unset, the mode as chosen
    restricted.greaterChecked = false;
    restricted.logical = 1;
    EXPECT_EQ(Elevation(restricted, ElevationOperation::Fill), Called(ElevationOperation::Fill, 5, -2147483647, 2147483647, 1));
    // a checked box with an empty field: unset, no beep
    restricted.lessChecked = true;
    restricted.less.clear();
    restricted.greaterChecked = true;
    restricted.greater = QStringLiteral("12abc");
    // The upper field is empty and so stays unset despite its checked box, while "12abc" is read
    // as far as 12.
    EXPECT_EQ(Elevation(restricted, ElevationOperation::Fill), Called(ElevationOperation::Fill, 5, 12, 2147483647, 1));

    // terrain 43, border "3" and slope "-2"; -2.5 borders with -2, fills with -3
    ElevationForm terrain;
    terrain.restriction = ElevationRestriction::TerrainValue;
    terrain.terrainValue = QStringLiteral("43");
    terrain.border = QStringLiteral("-2.5");
    terrain.fill = QStringLiteral("-2.5");
    terrain.penSizeIndex = 2;
    terrain.penSlopeIndex = 23;
    // A terrain restriction puts the same value in both bounds and uses mode 10. The pen counts
    // for bordering alone: index 2 becomes size 3, and the fill below keeps size 1 and slope 0.
    EXPECT_EQ(Elevation(terrain, ElevationOperation::Border), Called(ElevationOperation::Border, -2, 43, 43, 10, 0, 3, -2));
    EXPECT_EQ(Elevation(terrain, ElevationOperation::Fill), Called(ElevationOperation::Fill, -3, 43, 43, 10));

    // 0.5 in the user's format, with a point and with a comma
    ElevationForm multiply;
    multiply.multiply = QStringLiteral("0.5");
    EXPECT_DOUBLE_EQ(Elevation(multiply, ElevationOperation::Multiply).factor, 0.5);
    multiply.multiply = QStringLiteral("0,5");
    // The same factor with the marks swapped: read with a decimal point, "0,5" would come out as
    // 5.
    EXPECT_DOUBLE_EQ(GatherElevation(multiply, ElevationOperation::Multiply, true, kComma, kPoint).factor, 0.5);
    EXPECT_EQ(MultiplyInstructions(kComma), QStringLiteral("(enter here a real number in the format: 0,5 to get a division by 2)"));
}

TEST(ElevationGathering, BeepsAndTheStatistics)
{
    using Outcome = ElevationCall::Outcome;
    // One form is carried through the steps below, so their order matters.
    ElevationForm form;
    EXPECT_EQ(Elevation(form, ElevationOperation::Add).outcome, Outcome::BeepThenRefresh); // empty amount
    form.add = QStringLiteral("  ");
    // Blanks count as an entry and read as 0; just a truly empty field is refused.
    EXPECT_EQ(Elevation(form, ElevationOperation::Add), Called(ElevationOperation::Add, 0, -2147483647, 2147483647, 0));
    EXPECT_EQ(Elevation(form, ElevationOperation::Add, false).outcome, Outcome::Beep); // no map
    form.restriction = ElevationRestriction::TerrainValue; // with an empty terrain value field
    // The amount is still filled in, so the empty terrain value alone causes the beep, this time
    // without a refresh.
    EXPECT_EQ(Elevation(form, ElevationOperation::Add).outcome, Outcome::Beep);
    EXPECT_EQ(ElevationSearchValue(QString(), kPoint, kComma), 0);
    // The search value is rounded down, so -0.5 looks for -1 and not 0.
    EXPECT_EQ(ElevationSearchValue(QStringLiteral("-0.5"), kPoint, kComma), -1);
}

TEST(RangeGathering, FourPlainReadings)
{
    EXPECT_EQ(GatherRange({}, {}, {}, {}), (RangeCall { 0, 0, 0, 0 }));
    EXPECT_EQ(GatherRange(u"0", u"255", u"0", u"510"), (RangeCall { 0, 255, 0, 510 }));
    EXPECT_EQ(GatherRange(u"5", u"5", u"10", u"99"), (RangeCall { 5, 5, 10, 99 }));
    EXPECT_EQ(GatherRange(u"10", u"0", u"0", u"10"), (RangeCall { 10, 0, 0, 10 }));
    // Fractions are dropped toward zero here, -2.9 to -2, unlike the rounding down of fill values.
    // The case before shows that a reversed range is passed on without being sorted.
    EXPECT_EQ(GatherRange(u"12abc", u"2.9", u"-2.9", u"x"), (RangeCall { 12, 2, -2, 0 }));
}

TEST(TerrainGathering, EveryRowOfTheCallTable)
{
    using Op = TerrainCall::Operation;
    struct Case {
        TerrainRestriction restriction;
        const char* field; // the replace or neighbour field, or the category row
        Op operation;
        std::int32_t old;
        const char* category;
    };
    // An empty field lifts the restriction instead of refusing the call: the old value is then
    // unset, and an empty neighbour field even turns the operation into a plain erase. A category
    // travels by name and leaves the old value unset.
    for (const Case& c : { Case { TerrainRestriction::EntireMap, "9", Op::EraseTerrain, kUnsetValue, "" },
             { TerrainRestriction::OnlyValue, "9", Op::EraseTerrain, 9, "" },
             { TerrainRestriction::OnlyValue, "", Op::EraseTerrain, kUnsetValue, "" },
             { TerrainRestriction::Category, "Wood", Op::EraseTerrain, kUnsetValue, "Wood" },
             { TerrainRestriction::Category, "", Op::EraseTerrain, kUnsetValue, "" },
             { TerrainRestriction::Neighbour, "9", Op::NeighbouringTerrain, 9, "" },
             { TerrainRestriction::Neighbour, "", Op::EraseTerrain, kUnsetValue, "" } }) {
        TerrainForm form;
        form.fill = QStringLiteral("3.9");
        form.restriction = c.restriction;
        // All three fields get the same text, so a value taken over from a field the restriction
        // does not use would show up in the result.
        form.replace = form.neighbour = form.categoryRow = QString::fromLatin1(c.field);
        form.rateIndex = 20;
        form.orthogonal = false;
        const std::optional<TerrainCall> call = GatherTerrainFill(form, true, kPoint, kComma);
        // Ends the test if there is no call, as the lines below dereference it.
        ASSERT_TRUE(call) << c.field;
        EXPECT_EQ(call->operation, c.operation) << int(c.restriction) << c.field;
        EXPECT_EQ(call->newValue, 3);
        EXPECT_EQ(call->oldValue, c.old) << int(c.restriction) << c.field;
        EXPECT_EQ(call->category, QByteArray(c.category)) << int(c.restriction);
        // The rate rows count down from 100, so row 20 means 100 - 20 = 80 percent.
        EXPECT_EQ(call->rate, 80);
        EXPECT_FALSE(call->diagonal || call->orthogonal); // both boxes passed as they stand
        EXPECT_FALSE(GatherTerrainFill(form, false, kPoint, kComma)) << "no map, nothing";
    }
    TerrainForm form;
    form.fill = QStringLiteral("-0.5");
    form.restriction = TerrainRestriction::OnlyValue; // with its field empty
    form.rateIndex = 99;
    form.penSizeIndex = 24;
    // Here -0.5 rounds down to -1, rate row 99 gives 100 - 99 = 1, and pen index 24 gives size 25.
    // The empty field leaves the old value unset.
    EXPECT_EQ(GatherTerrainBorder(form, true, kPoint, kComma),
        (TerrainCall { TerrainCall::Operation::BorderingTerrain, -1, kUnsetValue, {}, 1, 25, false, false }));
    form.restriction = TerrainRestriction::Neighbour; // plays no part in bordering
    form.neighbour = QStringLiteral("4");
    EXPECT_EQ(GatherTerrainBorder(form, true, kPoint, kComma)->oldValue, kUnsetValue);
    EXPECT_EQ(TerrainRate(0), 100);
    // With no row chosen the rate falls back to 100 percent.
    EXPECT_EQ(TerrainRate(-1), 100);
    const QStringList rates = RateRows();
    ASSERT_EQ(rates.size(), 100);
    EXPECT_EQ(rates.front(), QStringLiteral("100% = always"));
    EXPECT_EQ(rates.back(), QStringLiteral("1%"));
    EXPECT_EQ(ProtectionFor(0), (ProtectionCall { true, false }));
    EXPECT_EQ(ProtectionFor(1), (ProtectionCall { false, false }));
    EXPECT_EQ(ProtectionFor(2), (ProtectionCall { false, true }));
}

TEST(TerrainGathering, TypedValuesAreNamedByTheirClassNumber)
{
    const TerrainElementListClass table = Table(50);
    struct Case {
        const char* text;
        const char* label;
    };
    // The table holds numbers 0 to 49, so 50 is the first unknown one. The text is read like a
    // fill value: "3.9" names element 3, "-0.5" is already negative, and "x" reads as 0. An empty
    // field gets no label at all.
    for (const Case& c : { Case { "12", "(Element 12)" }, { "50", "(unknown)" }, { "60", "(unknown)" },
             { "-1", "(negative value)" }, { "3.9", "(Element 3)" }, { "-0.5", "(negative value)" }, { "", "" },
             { "x", "(Element 0)" } })
        EXPECT_EQ(TerrainValueLabel(QString::fromLatin1(c.text), &table), QString::fromLatin1(c.label)) << c.text;
    EXPECT_EQ(TerrainValueLabel(u"12", nullptr), QString());

    // class numbers that skip: place 12 holds 14; typing 14 names that element, typing 12 names none
    std::vector<std::int32_t> numbers;
    // The numbers run from 0 to 11 and then from 14 to 21, leaving 12 and 13 free.
    for (int place = 0; place < 20; ++place)
        numbers.push_back(place < 12 ? place : place + 2);
    const TerrainElementListClass skipping = Table(20, numbers);
    EXPECT_EQ(TerrainValueLabel(u"14", &skipping), QStringLiteral("(Element 14)"));
    EXPECT_EQ(TerrainValueLabel(u"12", &skipping), QStringLiteral("(unknown)"));

    // an entry added for a map value the file lacks is not named
    TerrainElementListClass added = Table(5);
    added.MarkUsedOrAddAsUnknown(77, {});
    EXPECT_EQ(TerrainValueLabel(u"77", &added), QStringLiteral("(unknown)"));
}

TEST(TerrainGathering, CategoryRows)
{
    const TerrainElementListClass table = Table(6, {}, { "Wood", "Water", "Wood", "", "Road", "wood" });
    // Categories appear once, in the order of their first entry. The empty one is kept, and the
    // comparison minds upper and lower case; the last entry, "wood", differs from "Wood" by case
    // alone.
    EXPECT_EQ(CategoryRows(&table), (QStringList { "Wood", "Water", "", "Road" }));
    EXPECT_TRUE(CategoryRows(nullptr).isEmpty());
    const TerrainElementListClass empty = Table(0);
    EXPECT_TRUE(CategoryRows(&empty).isEmpty());
    // A remembered row beyond the current list is dropped to -1, no choice, because the list may
    // have become shorter.
    EXPECT_EQ(RememberedCategoryRow(5, 3), -1);
    EXPECT_EQ(RememberedCategoryRow(2, 3), 2);
    EXPECT_EQ(RememberedCategoryRow(-1, 3), -1);
}

TEST(AutoCodeGathering, ModelsQualityAndWeights)
{
    AutoCodeForm form;
    form.sliders = { 10, 20, 30 };
    EXPECT_EQ(GatherAutoCode(form, true), (AutoCodeCall { 10, 20, 30, true, 2, true, false }));
    EXPECT_FALSE(GatherAutoCode(form, false));
    // the hue model hands the resolution in the red weight's place, -1 while no row is chosen
    form.hueModel = true;
    // The row is passed on raw, including -1, so whoever receives the call has to expect it. The
    // green weight still comes from its slider.
    for (int row : { -1, 0, 200 }) {
        form.resolutionRow = row;
        EXPECT_EQ(GatherAutoCode(form, true)->red, row);
    }
    EXPECT_EQ(GatherAutoCode(form, true)->green, 20);
    EXPECT_TRUE(GatherAutoCode(form, true)->hueMode);
    // The quality is the row plus one, so the five rows cover 1 to 5.
    for (auto [row, quality] : { std::pair { 0, 1 }, { 1, 2 }, { 4, 5 } }) {
        form.qualityRow = row;
        EXPECT_EQ(GatherAutoCode(form, true)->scanQuality, quality);
    }
    form.negatives = false;
    form.obeyProtection = false;
    EXPECT_FALSE(GatherAutoCode(form, true)->negate || GatherAutoCode(form, true)->obeyProtection);
    EXPECT_EQ(QualityRows().size(), 5);
    EXPECT_EQ(ResolutionRows().size(), 256);
    EXPECT_EQ(SliderValueText(255), QStringLiteral("(255)"));
}

TEST(ExpandGathering, AmountsRaisedToTheGrid)
{
    struct Case {
        int xTiles;
        const char* left;
        const char* right;
        std::int64_t newRight;
        std::int64_t widthMegaTiles;
    };
    // The sizes fit a grid of 12 elements, with 4 elements to a tile. 12 tiles are 48 elements; 5
    // more on the left make 53, so the right side is raised by 7 to 60, which is 5 units. With -5
    // the 43 elements are filled up to 48. A negative right amount can turn positive: -1 and -1
    // leave 46, and the right becomes 1.
    for (const Case& c : { Case { 12, "5", "", 7, 5 }, { 12, "-5", "", 5, 4 }, { 12, "-1", "-1", 1, 4 },
             { 10, "", "", 8, 4 }, { 12, "7.9", "", 5, 5 }, { 12, "12", "", 0, 5 }, { 12, "abc", "x", 0, 4 } }) {
        MapClass map;
        map.MapXTiles = c.xTiles;
        map.MapYTiles = 12;
        const ExpandAmounts amounts = ReadExpandAmounts(QString::fromLatin1(c.left), u"-12", QString::fromLatin1(c.right), u"");
        const GridCheck check = CheckExpansionSizeToGrid(amounts, map.MapXTiles, map.MapYTiles,
            MapExpandSizeRespectGridWidth(map, amounts.left, amounts.right),
            MapExpandSizeRespectGridHeight(map, amounts.top, amounts.bottom));
        EXPECT_EQ(check.amounts.right, c.newRight) << c.left << " " << c.right;
        EXPECT_EQ(check.amounts.bottom, 0) << "top -12 on a 48-element height";
        EXPECT_EQ(check.widthMegaTiles, c.widthMegaTiles) << c.left;
        // The height is the same in all cases: 48 - 12 = 36 elements, 3 units.
        EXPECT_EQ(check.resultText, QStringLiteral("resulting map size = %1x3").arg(c.widthMegaTiles)) << c.left;
    }
    EXPECT_EQ(ReadExpandAmounts(u"10000000000", u"-10000000000", u"", u"").left, 2147483647);
    EXPECT_EQ(ReadExpandAmounts(u"10000000000", u"-10000000000", u"", u"").top, -2147483647 - 1);
}

TEST(GraphicActionsRules, SizesFactorMaskAndDepth)
{
    // The original picture is 1000 by 800, so a height is 0.8 of its width and a factor is the
    // width divided by 10.
    const auto check = [](const char* width, const char* height, const char* factor) {
        return CheckScalingFactor(ScalingFields { QString::fromLatin1(width), QString::fromLatin1(height),
                                      QString::fromLatin1(factor) },
            1000, 800);
    };
    // A given width or height decides the other two fields, while its own text stays as typed,
    // even "500.6". A lone factor is no input here and is overwritten with 0.
    EXPECT_EQ(check("750", "", ""), (ScalingFields { "750", "600", "75" }));
    // 300 of 800 is 37.5 percent, which rounds up to 38, and the width is 375.
    EXPECT_EQ(check("", "300", ""), (ScalingFields { "375", "300", "38" }));
    EXPECT_EQ(check("500.6", "", ""), (ScalingFields { "500.6", "400", "50" }));
    // The height, 0.8, rounds to 1, but the factor of 0.1 percent rounds to 0.
    EXPECT_EQ(check("1", "", ""), (ScalingFields { "1", "1", "0" }));
    EXPECT_EQ(check("", "", "9"), (ScalingFields { "", "", "0" }));
    // The typed width is not clamped before the calculation, so the factor is exact, while the
    // height of 2400000000 is cut to the 32-bit limit.
    EXPECT_EQ(check("3000000000", "", ""), (ScalingFields { "3000000000", "2147483647", "300000000" }));

    const std::optional<ScalingFields> percent
        = ApplyScalingFactor(ScalingFields { "", "", "12.99" }, 1000, 800);
    ASSERT_TRUE(percent);
    // Sizes from a factor lose their fraction: 129.9 gives 129 and 103.92 gives 103. Checking them
    // again replaces the typed 12.99 by 13, so the two functions do not undo each other exactly.
    EXPECT_EQ(*percent, (ScalingFields { "129", "103", "12.99" }));
    EXPECT_EQ(CheckScalingFactor(*percent, 1000, 800), (ScalingFields { "129", "103", "13" }));
    EXPECT_EQ(ApplyScalingFactor(ScalingFields { "", "", "50" }, 1000, 800), (ScalingFields { "500", "400", "50" }));
    EXPECT_EQ(ApplyScalingFactor(ScalingFields { "", "", "abc" }, 1000, 800), (ScalingFields { "0", "0", "abc" }));
    // An empty factor gives no result, so the sizes already entered are not overwritten. A factor
    // without digits does count, as 0.
    EXPECT_FALSE(ApplyScalingFactor(ScalingFields { "1", "2", "" }, 1000, 800));
    // Exponents are not read: "1e300" stops after the 1, and 1 percent of 1000 is 10.
    EXPECT_EQ(ApplyScalingFactor(ScalingFields { "", "", "1e300" }, 1000, 800)->width, QStringLiteral("10"));
    EXPECT_EQ(ApplyScalingFactor(ScalingFields { "", "", "99999999999999999999" }, 1000, 800)->width,
        QStringLiteral("2147483647"));

    EXPECT_EQ(LayerMask({}), 31);
    EXPECT_EQ(LayerMask({ true, false, false, false, false }), 1);
    EXPECT_EQ(LayerMask({ false, true, false, false, false }), 4);
    // The first two choices together give 7 and not 1 + 4 = 5, so the mask is not a plain sum of
    // the single ones. The default choices give 31, not 0.
    EXPECT_EQ(LayerMask({ true, true, false, false, false }), 7);
    // The sizes are cut to whole numbers, and the flag selects a depth of 32 or 16. Empty sizes
    // are passed on as 0 and not refused.
    EXPECT_EQ(GatherScale(ScalingFields { "500.6", "400", "50" }, true, {}), (ScaleCall { 500, 400, 32, 31 }));
    EXPECT_EQ(GatherScale(ScalingFields { "", "", "" }, false, {}), (ScaleCall { 0, 0, 16, 31 }));
}
