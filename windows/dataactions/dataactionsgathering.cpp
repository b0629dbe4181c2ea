/*
 * Turns what the user typed and chose in the elevation, terrain, size and auto-code forms into
 * argument sets for map operations, and supplies the texts and rows that those forms show. Nothing
 * here changes a map: the gathering functions return a call description, or an outcome or empty
 * optional when there is nothing to run. Row lists and gathering functions depend on each other,
 * since a row's index is converted back to its value by arithmetic. Changing the order or start of
 * a list therefore means changing the matching conversion.
 */
#include "windows/dataactions/dataactionsgathering.h"

#include "model/terrainelementlist.h"
#include "operations/mapwide/terraintable.h"
#include "platform/macroman.h"
#include "windows/dataactions/fieldreadings.h"

#include <cmath>

// Works in two passes: the restriction gives mode and bounds, then the operation picks its amount
// field and the conversion. Each early return sets an outcome that tells the caller how to respond
// instead of running the operation.
ElevationCall GatherElevation(const ElevationForm& form, ElevationOperation operation, bool hasMap,
    QStringView decimalSeparator, QStringView groupSeparator)
{
    ElevationCall call;
    call.operation = operation;
    bool complete = true;
    switch (form.restriction) {
    case ElevationRestriction::Elevations:
        call.mode = form.logical;
        // a checked box with an empty field leaves its bound unset
        if (form.greaterChecked && !form.greater.isEmpty())
            call.lower = FractionDropped(PlainReading(form.greater));
        if (form.lessChecked && !form.less.isEmpty())
            call.upper = FractionDropped(PlainReading(form.less));
        break;
    case ElevationRestriction::TerrainValue:
        complete = !form.terrainValue.isEmpty();
        call.mode = 10;
        // Equal bounds narrow the range to the single value typed. The mode is fixed here,
        // whatever form.logical holds.
        call.lower = call.upper = FractionDropped(PlainReading(form.terrainValue));
        break;
    case ElevationRestriction::EntireMap:
        // Mode and bounds keep the defaults of ElevationCall.
        break;
    }
    // This comes before the amount is looked at, so a missing map or terrain value gives the plain
    // beep even when the amount is empty too.
    if (!complete || !hasMap) {
        call.outcome = ElevationCall::Outcome::Beep;
        return call;
    }
    const QString* amount = &form.fill;
    switch (operation) {
    case ElevationOperation::Fill:
        break;
    case ElevationOperation::Add:
        amount = &form.add;
        break;
    case ElevationOperation::Multiply:
        amount = &form.multiply;
        break;
    case ElevationOperation::Border:
        amount = &form.border;
        break;
    }
    // Just the chosen operation's field matters; the other amounts may be empty.
    if (amount->isEmpty()) {
        call.outcome = ElevationCall::Outcome::BeepThenRefresh;
        return call;
    }
    const double number = UserFormatReading(*amount, decimalSeparator, groupSeparator);
    call.outcome = ElevationCall::Outcome::Call;
    switch (operation) {
    case ElevationOperation::Fill:
    case ElevationOperation::Add:
        // Fill and Add make the number whole with RoundedDown, Border with FractionDropped, so
        // these cases cannot simply be merged.
        call.value = RoundedDown(number);
        break;
    case ElevationOperation::Multiply:
        call.factor = number;
        break;
    case ElevationOperation::Border:
        call.value = FractionDropped(number);
        // The first row, index 0, is size 1, matching PenSizeRows.
        call.size = form.penSizeIndex + 1;
        // The rows start at -25, so index 0 gives -25, index 25 gives 0 and index 50 gives 25.
        call.slope = form.penSlopeIndex - 25;
        break;
    }
    return call;
}

std::int32_t ElevationSearchValue(QStringView fill, QStringView decimalSeparator, QStringView groupSeparator)
{
    // Reads the field as GatherElevation does for Fill, so a search looks for the same value that
    // a fill would write.
    return RoundedDown(UserFormatReading(fill, decimalSeparator, groupSeparator));
}

QString LowestElevationText(std::int32_t lowest)
{
    return QStringLiteral("lowest elevation = ") + QString::number(lowest);
}

QString HighestElevationText(std::int32_t highest)
{
    return QStringLiteral("highest elevation = ") + QString::number(highest);
}

QString MultiplyInstructions(QStringView decimalSeparator)
{
    // The user's own separator is put into the example, so a comma gives "0,5".
    return QStringLiteral("(enter here a real number in the format: 0") + decimalSeparator.toString()
        + QStringLiteral("5 to get a division by 2)");
}

QStringList PenSizeRows()
{
    QStringList rows;
    for (int size = 1; size <= 25; ++size)
        rows << QString::number(size);
    return rows;
}

QStringList PenSlopeRows()
{
    QStringList rows;
    // There are 51 rows, with zero in the middle at index 25; GatherElevation subtracts 25 on that
    // basis.
    for (int slope = -25; slope <= 25; ++slope)
        rows << (slope == 0 ? QStringLiteral("0 = no slope") : QString::number(slope));
    return rows;
}

RangeCall GatherRange(QStringView referenceLow, QStringView referenceHigh, QStringView newLow, QStringView newHigh)
{
    // The values are filled in by position: reference low and high first, then new low and high.
    // No order between low and high is enforced.
    return RangeCall { FractionDropped(PlainReading(referenceLow)), FractionDropped(PlainReading(referenceHigh)),
        FractionDropped(PlainReading(newLow)), FractionDropped(PlainReading(newHigh)) };
}

std::int32_t TerrainWholeNumber(QStringView text, QStringView decimalSeparator, QStringView groupSeparator)
{
    return RoundedDown(UserFormatReading(text, decimalSeparator, groupSeparator));
}

std::int32_t TerrainRate(int rateIndex)
{
    // Row 0 is 100%, row 1 is 99% and row 99 is 1%. A negative index, meaning no row chosen,
    // counts as 100%.
    return rateIndex < 0 ? 100 : 100 - rateIndex;
}

QStringList RateRows()
{
    QStringList rows { QStringLiteral("100% = always") };
    for (int rate = 99; rate >= 1; --rate)
        rows << QString::number(rate) + QLatin1Char('%');
    return rows;
}

namespace {

// The category of the chosen row; an empty row, or none, is no category.
QByteArray ChosenCategory(const TerrainForm& form)
{
    return form.restriction == TerrainRestriction::Category ? StringToMacRoman(form.categoryRow) : QByteArray();
}

} // namespace

std::optional<TerrainCall> GatherTerrainFill(
    const TerrainForm& form, bool hasMap, QStringView decimalSeparator, QStringView groupSeparator)
{
    TerrainCall call;
    call.rate = TerrainRate(form.rateIndex);
    // Both flags test the same restriction, so at most one is true. With its field empty, the
    // restriction is dropped and oldValue keeps its default.
    const bool byValue = form.restriction == TerrainRestriction::OnlyValue && !form.replace.isEmpty();
    const bool byNeighbour = form.restriction == TerrainRestriction::Neighbour && !form.neighbour.isEmpty();
    if (byValue)
        call.oldValue = TerrainWholeNumber(form.replace, decimalSeparator, groupSeparator);
    else if (byNeighbour)
        call.oldValue = TerrainWholeNumber(form.neighbour, decimalSeparator, groupSeparator);
    call.category = ChosenCategory(form);
    if (!hasMap)
        return std::nullopt;
    call.newValue = TerrainWholeNumber(form.fill, decimalSeparator, groupSeparator);
    // The operation switches to the neighbour variant only when a neighbour value was typed;
    // otherwise the default operation of TerrainCall stands.
    if (byNeighbour) {
        call.operation = TerrainCall::Operation::NeighbouringTerrain;
        call.diagonal = form.diagonal;
        call.orthogonal = form.orthogonal;
    }
    return call;
}

// Unlike the fill, this ignores the neighbour restriction: oldValue then keeps its default and the
// category is empty.
std::optional<TerrainCall> GatherTerrainBorder(
    const TerrainForm& form, bool hasMap, QStringView decimalSeparator, QStringView groupSeparator)
{
    TerrainCall call;
    call.operation = TerrainCall::Operation::BorderingTerrain;
    call.rate = TerrainRate(form.rateIndex);
    if (form.restriction == TerrainRestriction::OnlyValue && !form.replace.isEmpty())
        call.oldValue = TerrainWholeNumber(form.replace, decimalSeparator, groupSeparator);
    call.category = ChosenCategory(form);
    if (!hasMap)
        return std::nullopt;
    call.newValue = TerrainWholeNumber(form.fill, decimalSeparator, groupSeparator);
    // Index 0 is a width of 1.
    call.width = form.penSizeIndex + 1;
    return call;
}

QString TerrainValueLabel(QStringView text, const TerrainElementListClass* table)
{
    if (text.isEmpty() || !table)
        return {};
    const double value = PlainReading(text);
    // Tested before the fraction is dropped, so a reading of -0.5 still counts as negative and not
    // as 0.
    if (value < 0)
        return QStringLiteral("(negative value)");
    // The value is named by the regular entry that carries it, wherever the elements file put that entry.
    const int place = table->GetClassNumber(FractionDropped(value));
    // The range check guards the table access and also leaves out entries that lie beyond the
    // regular ones.
    if (place >= 0 && place < table->ListRegularCount())
        return QLatin1Char('(') + MacRomanToString(table->At(place).Name) + QLatin1Char(')');
    return QStringLiteral("(unknown)");
}

QStringList CategoryRows(const TerrainElementListClass* table)
{
    QStringList rows;
    if (!table)
        return rows;
    std::vector<QByteArray> seen;
    for (int place = 0; place < table->ListAllCount(); ++place) {
        const QByteArray& category = table->At(place).Category;
        bool known = false;
        // Categories are compared by SameTerrainCategory rather than byte by byte; the first one
        // met in table order supplies the row's text.
        for (const QByteArray& row : seen)
            known = known || SameTerrainCategory(row, category);
        if (known)
            continue;
        seen.push_back(category);
        rows << MacRomanToString(category);
    }
    return rows;
}

int RememberedCategoryRow(int remembered, int rowCount)
{
    // A remembered row may no longer exist in a shorter list: row 3 of 3 rows gives -1, no
    // selection, while row 2 is kept.
    return remembered >= 0 && remembered < rowCount ? remembered : -1;
}

ProtectionCall ProtectionFor(int index)
{
    // Index 0 sets the first flag and index 2 the second; any other index leaves both false.
    return ProtectionCall { index == 0, index == 2 };
}

std::optional<AutoCodeCall> GatherAutoCode(const AutoCodeForm& form, bool hasMap)
{
    if (!hasMap)
        return std::nullopt;
    AutoCodeCall call;
    // With the hue model the first value comes from the resolution row instead of the first
    // slider. The other two sliders are passed on either way.
    call.red = form.hueModel ? form.resolutionRow : form.sliders[0];
    call.green = form.sliders[1];
    call.blue = form.sliders[2];
    call.obeyProtection = form.obeyProtection;
    // Row 0, the slowest scan, is quality 1 and row 4, the fastest, is 5.
    call.scanQuality = form.qualityRow + 1;
    call.negate = form.negatives;
    call.hueMode = form.hueModel;
    return call;
}

QStringList QualityRows()
{
    return { QStringLiteral("100 pixels of a terrain element to be scanned (slowest)"),
        QStringLiteral("25 pixels to be scanned"), QStringLiteral("16 pixels to be scanned"),
        QStringLiteral("9 pixels (edges and center) to be scanned"),
        QStringLiteral("only 4 pixels in the center to be scanned (fastest)") };
}

QStringList ResolutionRows()
{
    QStringList rows;
    // Each row's index equals the number it shows, which lets GatherAutoCode pass the index on as
    // the value.
    for (int row = 0; row <= 255; ++row)
        rows << QString::number(row);
    return rows;
}

QString SliderValueText(int value)
{
    return QLatin1Char('(') + QString::number(value) + QLatin1Char(')');
}

ExpandAmounts ReadExpandAmounts(QStringView left, QStringView top, QStringView right, QStringView bottom)
{
    // Widened to 64 bits so that the sums formed from these amounts later do not overflow 32 bits.
    auto read = [](QStringView text) { return std::int64_t(FractionDropped(PlainReading(text))); };
    return ExpandAmounts { read(left), read(top), read(right), read(bottom) };
}

GridCheck CheckExpansionSizeToGrid(
    const ExpandAmounts& amounts, std::int64_t xTiles, std::int64_t yTiles, std::int64_t extraRight, std::int64_t extraBottom)
{
    GridCheck check;
    check.amounts = amounts;
    // The extras go to the right and bottom alone, and the amounts returned include them.
    check.amounts.right += extraRight;
    check.amounts.bottom += extraBottom;
    const ExpandAmounts& a = check.amounts;
    // Left 4, right 20 and 30 tiles give 24 / 4 = 6, then (6 + 30) / 3 = 12. Both divisions drop
    // the remainder, so an expansion of 3 elements adds no tile to the result.
    check.widthMegaTiles = ((a.left + a.right) / 4 + xTiles) / 3;
    check.heightMegaTiles = ((a.top + a.bottom) / 4 + yTiles) / 3;
    check.resultText = QStringLiteral("resulting map size = ") + QString::number(check.widthMegaTiles)
        + QLatin1Char('x') + QString::number(check.heightMegaTiles);
    return check;
}
