/*
 * Turns terrain element entries into the eight cell texts of a table row and back, and holds the
 * rules for column widths, sorting and menu state. ElementCellsOf and ReadElementCells are the two
 * directions of one mapping, so a change to the text form of a column belongs in both. No function
 * here keeps state: MergeSortRows, for instance, asks the caller's comparison about row numbers
 * and returns an order without touching the rows.
 */
#include "windows/elementsfileeditor/elementstable.h"

#include "formats/elementsfilefields.h"
#include "platform/macroman.h"
#include "platform/texttests.h"
#include "platform/textutils.h"
#include "windows/common/listeditorrules.h"

#include <QColor>

namespace {

constexpr QChar kRawTab = QChar(0x1F);

std::int32_t CellNumber(const QString& text)
{
    return ElementsFileNumber(text.toUtf8());
}

} // namespace

QStringList ElementsTableHeadings()
{
    return { QStringLiteral("Class"), QStringLiteral("Name"), QStringLiteral("Height"), QStringLiteral("Level"),
        QStringLiteral("Category"), QStringLiteral("Color"), QStringLiteral("Sprite-Idx"), QStringLiteral("RawData") };
}

Qt::Alignment ElementsColumnAlignment(int column)
{
    switch (column) {
    case kColumnClass:
    case kColumnHeight:
    case kColumnLevel:
    case kColumnSprite:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QString ElementsClassText(std::int32_t classNumber)
{
    if (classNumber < 0)
        return QString::number(classNumber);
    return QStringLiteral("%1").arg(classNumber, 3, 10, QLatin1Char('0'));
}

QString RawLineToCell(const QByteArray& rawLine)
{
    QString cell = MacRomanToString(rawLine);
    cell.replace(u'\t', kRawTab);
    return cell;
}

QByteArray CellToRawLine(const QString& cell)
{
    QString line = cell;
    line.replace(kRawTab, u'\t');
    return StringToMacRoman(line);
}

ElementRowCells ElementCellsOf(const TerrainElementClass& entry)
{
    ElementRowCells cells;
    cells[kColumnClass] = ElementsClassText(entry.ClassNumber);
    cells[kColumnName] = MacRomanToString(entry.Name);
    cells[kColumnHeight] = QString::number(entry.Height);
    cells[kColumnLevel] = QString::number(entry.Level);
    cells[kColumnCategory] = MacRomanToString(entry.Category);
    cells[kColumnColor] = QString::fromLatin1(gmColorToHexString(QColor::fromRgb(entry.Couleur)));
    cells[kColumnSprite] = entry.TerrainSpriteIdx < 0 ? QString() : QString::number(entry.TerrainSpriteIdx);
    cells[kColumnRawData] = RawLineToCell(entry.RawData);
    return cells;
}

void ReadElementCells(const ElementRowCells& cells, TerrainElementClass& entry)
{
    entry.ClassNumber = CellNumber(cells[kColumnClass]);
    entry.Name = StringToMacRoman(cells[kColumnName]);
    entry.Height = CellNumber(cells[kColumnHeight]);
    entry.Level = CellNumber(cells[kColumnLevel]);
    entry.Category = StringToMacRoman(cells[kColumnCategory]);
    entry.Couleur = gmHexStringToColor(QStringView(cells[kColumnColor])).rgb();
    const QString& sprite = cells[kColumnSprite];
    // An empty cell is caught before parsing, because a text without a number reads as 0, and 0 is
    // an index the table shows.
    const std::int32_t spriteIndex = sprite.isEmpty() ? -1 : CellNumber(sprite);
    entry.TerrainSpriteIdx = spriteIndex < 0 ? -1 : spriteIndex;
    entry.RawData = CellToRawLine(cells[kColumnRawData]);
}

QString CleanClassCell(const QString& text)
{
    const std::int32_t number = CellNumber(text);
    // Typing 7 leaves 007 and 12abc leaves 012; -3 is returned exactly as typed.
    return number < 0 ? text : ElementsClassText(number);
}

QString CleanColorCell(const QString& text, QRgb& colour)
{
    // The text is rebuilt from the parsed colour, so the cell and `colour` agree whatever was
    // typed.
    colour = gmHexStringToColor(QStringView(text)).rgb();
    return QString::fromLatin1(gmColorToHexString(QColor::fromRgb(colour)));
}

std::array<int, kElementsColumnCount> ElementsColumnWidths(int width)
{
    // For a width of 550 base is 64, small 48, large 123 and medium 72: the seven shown columns
    // take 534 and leave 16 pixels free.
    const int base = (width - 32) / kElementsColumnCount;
    const int small = 3 * base / 4;
    const int large = (width - 3 * small - 2 * base - 32) / 2;
    const int medium = (width - 3 * small - 2 * large - 16) / 2;
    return { small, large, small, small, large, medium, medium, 0 };
}

int CompareElementCells(const QString& first, const QString& second)
{
    if (const std::optional<int> numeric = gmCompareNumericCells(first, second))
        return *numeric;
    const int text = QStringView(first).compare(QStringView(second), Qt::CaseSensitive);
    return text < 0 ? -1 : (text > 0 ? 1 : 0);
}

QString RightAlignedSortKey(const QString& text)
{
    // A space sorts before a digit, so a padded 5 comes before a padded 12, which it would follow
    // as plain text.
    return text.trimmed().rightJustified(15, u' ', false);
}

// Merges bottom-up: with 5 rows, three passes join runs of 1, 2 and 4 rows. A descending sort
// swaps the comparison's arguments instead of negating its result, since a -1 for equal numbers
// would then become 1 and move equal rows. A count of zero or less gives an empty order.
std::vector<int> MergeSortRows(int count, bool ascending, const std::function<int(int a, int b)>& compare)
{
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    for (int row = 0; row < count; ++row)
        order[static_cast<std::size_t>(row)] = row;
    std::vector<int> merged(order.size());
    // the right-hand row goes first only when it is strictly before the left-hand one
    const auto rightFirst
        = [&](int left, int right) { return ascending ? compare(left, right) > 0 : compare(right, left) > 0; };
    const std::size_t n = order.size();
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t start = 0; start < n; start += 2 * width) {
            // Both bounds stop at n, so a run without a partner is just copied: with 5 rows and
            // width 1, start 4 gives middle 5 and end 5.
            const std::size_t middle = std::min(start + width, n);
            const std::size_t end = std::min(start + 2 * width, n);
            std::size_t left = start;
            std::size_t right = middle;
            std::size_t out = start;
            while (left < middle && right < end) {
                if (rightFirst(order[left], order[right]))
                    merged[out++] = order[right++];
                else
                    merged[out++] = order[left++];
            }
            while (left < middle)
                merged[out++] = order[left++];
            while (right < end)
                merged[out++] = order[right++];
        }
        order.swap(merged);
    }
    return order;
}

bool ElementsMenuItemEnabled(const QString& name, const ElementsEditorState& state)
{
    // Save needs a change but no rows, so an emptied table can still be saved; Save As needs rows
    // but no change.
    if (name == QLatin1String("FileElementsSave"))
        return state.changed && state.hasList;
    if (name == QLatin1String("FileElementsSaveAs"))
        return state.hasList && state.rowCount > 0;
    return ListEditItemEnabled(name, state.undoLine, state.rowCount, state.selectedCount).value_or(true);
}

QStringList ElementsContextMenuNames(const ElementsEditorState& state, bool hasCurrentRow, bool clipboardHasText)
{
    return ListContextMenuNames(
        ListUndoHeld(state.undoLine), hasCurrentRow || state.selectedCount > 1, clipboardHasText, state.rowCount);
}
