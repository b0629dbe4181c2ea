#include "operations/overview/overviewpictures.h"

#include "model/mapclass.h"
#include "platform/largepages.h"
#include "platform/processor.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace {

struct Rgb {
    std::uint32_t r, g, b;
};

// Pixel access in the picture's own format. The formats the program's pictures come in are read
// directly; any other is converted one row at a time.
enum class Layout { Rgb888, Rgb32, Rgb555, Rgb16, Other };

Layout LayoutOf(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB888:
        return Layout::Rgb888;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return Layout::Rgb32;
    case QImage::Format_RGB555:
        return Layout::Rgb555;
    case QImage::Format_RGB16:
        return Layout::Rgb16;
    default:
        return Layout::Other;
    }
}

// The rows [top, bottom) of the source that a drawable girder crosses.
struct RowSpan {
    std::int64_t top, bottom;
};

std::vector<RowSpan> GirderRows(const MapClass* map, std::int64_t height)
{
    std::vector<RowSpan> spans;
    if (!map)
        return spans;
    for (std::int64_t k = 0; k < map->GirderCount && 2 * k + 1 < std::int64_t(map->Girder.size()); ++k) {
        const BridgeCoordinatesClass& undamaged = map->Girder[std::size_t(2 * k + 1)];
        if (!undamaged.IsDefined() || undamaged.ImageBridge.isNull() || undamaged.Width <= 0 || undamaged.Height <= 0)
            continue;
        const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(undamaged.Top) + undamaged.Height, height);
        if (undamaged.Top < bottom)
            spans.push_back({ undamaged.Top, bottom });
    }
    return spans;
}

// One source row, readable pixel by pixel without a copy where the format allows it and no girder crosses
// the row; a crossed row is copied and the girders drawn into the copy.
class RowReader {
public:
    explicit RowReader(const SourcePicture& source)
        : picture_(source.picture)
        , girders_(source.girdersOf)
        , girderRows_(GirderRows(source.girdersOf, source.picture.height()))
        , overlay_(source.overlay)
        , layout_(LayoutOf(source.picture.format()))
    {
    }

    void Select(int row)
    {
        const bool crossed = Crossed(row);
        if (crossed || (overlay_ && overlay_->Covers(row))) {
            band_ = picture_.copy(0, row, picture_.width(), 1);
            if (crossed)
                ::PasteOverUndamagedGirder(band_, *girders_, QPoint(0, row));
            if (overlay_)
                overlay_->Lay(band_, row);
            if (layout_ == Layout::Other)
                band_ = band_.convertToFormat(QImage::Format_RGB32);
            bits_ = band_.constScanLine(0);
        }
        else if (layout_ == Layout::Other) {
            band_ = picture_.copy(0, row, picture_.width(), 1).convertToFormat(QImage::Format_RGB32);
            bits_ = band_.constScanLine(0);
        }
        else {
            bits_ = picture_.constScanLine(row);
        }
    }

    Rgb At(int x) const;

    // The layout of the selected row's bits: a row of any other format comes converted to 32 bits.
    Layout RowLayout() const { return layout_ == Layout::Other ? Layout::Rgb32 : layout_; }
    const uchar* Bits() const { return bits_; }

private:
    bool Crossed(int row) const
    {
        for (const RowSpan& span : girderRows_)
            if (span.top <= row && row < span.bottom)
                return true;
        return false;
    }

    const QImage& picture_;
    const MapClass* girders_;
    std::vector<RowSpan> girderRows_;
    const RowOverlay* overlay_;
    Layout layout_;
    QImage band_;
    const uchar* bits_ = nullptr;
};

// Where the source lands in the destination: destination coordinate = offset + source coordinate x factor.
struct Placement {
    double scaleX, scaleY;
    double offsetX, offsetY;
};

// The destination cell into which the centre of source pixel i falls, -1 outside.
std::vector<int> CellsOfSource(int sourceLength, int destinationLength, double scale, double offset)
{
    std::vector<int> cells(std::size_t(std::max(sourceLength, 0)), -1);
    for (int i = 0; i < sourceLength; ++i) {
        const double at = std::floor(offset + (i + 0.5) * scale);
        if (at >= 0 && at < destinationLength)
            cells[std::size_t(i)] = int(at);
    }
    return cells;
}

// The source pixel whose area holds the centre of destination pixel i, -1 outside the source, for the
// destination pixels first to first + count - 1.
std::vector<int> SourceOfCells(int first, int count, int sourceLength, double scale, double offset)
{
    std::vector<int> sources(std::size_t(std::max(count, 0)), -1);
    for (int k = 0; k < count; ++k) {
        const int i = first + k;
        const double at = std::floor((i + 0.5 - offset) / scale);
        if (at >= 0 && at < sourceLength)
            sources[std::size_t(k)] = int(at);
    }
    return sources;
}

// Which pixels feed which along both sides, worked out once for the whole destination: reducing, the
// destination cell of every source column and row (-1 outside); otherwise the source column and row of
// every destination pixel (-1 outside the source).
struct ResampleMap {
    bool reducing = false;
    std::vector<int> columns;
    std::vector<int> rows;
    QSize whole;
};

ResampleMap MapOf(const SourcePicture& source, QSize sourceSize, QSize whole, const Placement& place)
{
    ResampleMap map;
    map.whole = whole;
    map.reducing = place.scaleX < 1.0 && place.scaleY < 1.0;
    if (map.reducing) {
        map.columns = CellsOfSource(sourceSize.width(), whole.width(), place.scaleX, place.offsetX);
        map.rows = CellsOfSource(sourceSize.height(), whole.height(), place.scaleY, place.offsetY);
    }
    else {
        map.columns = SourceOfCells(
            0, whole.width(), std::min(sourceSize.width(), source.picture.width()), place.scaleX, place.offsetX);
        map.rows = SourceOfCells(
            0, whole.height(), std::min(sourceSize.height(), source.picture.height()), place.scaleY, place.offsetY);
    }
    return map;
}

// ---- sampling, format by format

// The 16-bit formats widen a channel of 5 bits to (c << 3) | (c >> 2), c x 8.25 rounded down, and one of 6 bits
// to (c << 2) | (c >> 4), c x 4.0625 rounded down: taken as the upper half of one 16-bit product, which vectorises
// to one step a channel.
template <Layout L> Rgb ReadPixel(const uchar* bits, int x)
{
    if constexpr (L == Layout::Rgb888) {
        const uchar* p = bits + std::size_t(x) * 3;
        return { p[0], p[1], p[2] };
    }
    else if constexpr (L == Layout::Rgb555) {
        std::uint16_t v;
        std::memcpy(&v, bits + std::size_t(x) * 2, 2);
        return { (std::uint32_t(v & 0x7C00) * 528) >> 16, (std::uint32_t(v & 0x03E0) * 16896) >> 16,
            (std::uint32_t(std::uint16_t(v << 11)) * 264) >> 16 };
    }
    else if constexpr (L == Layout::Rgb16) {
        std::uint16_t v;
        std::memcpy(&v, bits + std::size_t(x) * 2, 2);
        return { (std::uint32_t(v & 0xF800) * 264) >> 16, (std::uint32_t(v & 0x07E0) * 8320) >> 16,
            (std::uint32_t(std::uint16_t(v << 11)) * 264) >> 16 };
    }
    else {
        static_assert(L == Layout::Rgb32);
        std::uint32_t v;
        std::memcpy(&v, bits + std::size_t(x) * 4, 4);
        return { (v >> 16) & 255, (v >> 8) & 255, v & 255 };
    }
}

Rgb RowReader::At(int x) const
{
    switch (RowLayout()) {
    case Layout::Rgb888:
        return ReadPixel<Layout::Rgb888>(bits_, x);
    case Layout::Rgb555:
        return ReadPixel<Layout::Rgb555>(bits_, x);
    case Layout::Rgb16:
        return ReadPixel<Layout::Rgb16>(bits_, x);
    default:
        return ReadPixel<Layout::Rgb32>(bits_, x);
    }
}

template <Layout L> constexpr int kBytesPerPixel = L == Layout::Rgb32 ? 4 : L == Layout::Rgb888 ? 3 : 2;

template <Layout L> void WritePixel(uchar* row, int x, Rgb c)
{
    if constexpr (L == Layout::Rgb888) {
        uchar* p = row + std::size_t(x) * 3;
        p[0] = uchar(c.r);
        p[1] = uchar(c.g);
        p[2] = uchar(c.b);
    }
    else if constexpr (L == Layout::Rgb555) {
        const std::uint16_t v = std::uint16_t(((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3));
        std::memcpy(row + std::size_t(x) * 2, &v, 2);
    }
    else if constexpr (L == Layout::Rgb16) {
        const std::uint16_t v = std::uint16_t(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
        std::memcpy(row + std::size_t(x) * 2, &v, 2);
    }
    else {
        static_assert(L == Layout::Rgb32);
        const std::uint32_t v = 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b;
        std::memcpy(row + std::size_t(x) * 4, &v, 4);
    }
}

void Write(QImage& picture, Layout layout, uchar* row, int x, Rgb c)
{
    switch (layout) {
    case Layout::Rgb888:
        return WritePixel<Layout::Rgb888>(row, x, c);
    case Layout::Rgb32:
        return WritePixel<Layout::Rgb32>(row, x, c);
    case Layout::Rgb555:
        return WritePixel<Layout::Rgb555>(row, x, c);
    case Layout::Rgb16:
        return WritePixel<Layout::Rgb16>(row, x, c);
    case Layout::Other:
        break;
    }
    const int y = int((row - picture.constScanLine(0)) / picture.bytesPerLine());
    picture.setPixel(x, y, qRgb(int(c.r), int(c.g), int(c.b)));
}

// The source pixels first to first + count - 1 of a row, each turned into the destination's pixel once.
using PackRowFunction = void (*)(const uchar* from, int first, int count, uchar* packed);

template <Layout S, Layout D> void PackRow(const uchar* from, int first, int count, uchar* packed)
{
    for (int k = 0; k < count; ++k)
        WritePixel<D>(packed, k, ReadPixel<S>(from, first + k));
}

template <Layout D> PackRowFunction PackRowFrom(Layout source)
{
    switch (source) {
    case Layout::Rgb888:
        return &PackRow<Layout::Rgb888, D>;
    case Layout::Rgb555:
        return &PackRow<Layout::Rgb555, D>;
    case Layout::Rgb16:
        return &PackRow<Layout::Rgb16, D>;
    default:
        return &PackRow<Layout::Rgb32, D>;
    }
}

// The destination row from the packed source pixels: pixel x is the packed pixel columns[x] - first.
template <int Bytes> void GatherRow(const uchar* packed, const int* columns, int first, int count, uchar* to)
{
    for (int x = 0; x < count; ++x)
        std::memcpy(to + std::size_t(x) * Bytes, packed + std::size_t(columns[x] - first) * Bytes, Bytes);
}

// The destination's white, as QImage::fill gives it, repeated along part of a row.
class WhiteRun {
public:
    explicit WhiteRun(QImage::Format format)
    {
        QImage one(1, 1, format);
        one.fill(Qt::white);
        bytes_ = one.depth() / 8;
        std::memcpy(pixel_, one.constScanLine(0), std::size_t(bytes_));
    }
    void Fill(uchar* row, int from, int to) const
    {
        for (int x = from; x < to; ++x)
            std::memcpy(row + std::size_t(x) * std::size_t(bytes_), pixel_, std::size_t(bytes_));
    }

private:
    uchar pixel_[4] {};
    int bytes_ = 4;
};

} // namespace

int PictureThreadsFor(std::int64_t pixels)
{
    constexpr std::int64_t kPixelsPerThread = 4 << 20;
    const std::int64_t wanted = pixels / kPixelsPerThread;
    // Asking for the processors is a call to the system: not for the many small pictures.
    if (wanted <= 1)
        return 1;
    return int(std::clamp<std::int64_t>(wanted, 1, std::min(UsableProcessors(), 8)));
}

void InRowBands(int rows, int threads, const std::function<void(int top, int bottom)>& band)
{
    threads = std::min(threads, std::max(rows, 1));
    if (threads <= 1) {
        band(0, rows);
        return;
    }
    const auto bandTop = [&](int k) { return int(std::int64_t(rows) * k / threads); };
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(threads), nullptr);
    const auto guarded = [&](int k) {
        try {
            band(bandTop(k), bandTop(k + 1));
        } catch (...) {
            failures[std::size_t(k)] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(std::size_t(threads - 1));
    int started = 1;
    for (; started < threads; ++started) {
        try {
            workers.emplace_back(guarded, started);
        } catch (const std::system_error&) {
            break;
        }
    }
    guarded(0);
    for (int k = started; k < threads; ++k)
        guarded(k);
    for (std::thread& worker : workers)
        worker.join();
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

namespace {

// The 64-bit sums of a destination pixel's source pixels, a channel each.
struct CellSums {
    std::uint64_t r, g, b;
};

// Reducing, the source rows summed in one pass over the column sums: a pass costs more than reading its rows.
constexpr int kRowsAtOnce = 8;

// Reducing, kRowsAtOnce source rows of the same cell row: the channels of their pixels first to first + count - 1
// added to the sums of their columns, a channel an array of 16-bit sums, so that the compiler steps along eight
// columns at a time (the sums share no memory with the rows or each other). A group of fewer rows is made up
// with a row of zeros.
template <Layout L>
void AddRowsToColumns(const uchar* const* rows, int first, int count, std::uint16_t* __restrict red,
    std::uint16_t* __restrict green, std::uint16_t* __restrict blue)
{
    for (int k = 0; k < count; ++k) {
        std::uint16_t r = 0, g = 0, b = 0;
        for (int j = 0; j < kRowsAtOnce; ++j) {
            const Rgb c = ReadPixel<L>(rows[j], first + k);
            r = std::uint16_t(r + c.r);
            g = std::uint16_t(g + c.g);
            b = std::uint16_t(b + c.b);
        }
        red[k] = std::uint16_t(red[k] + r);
        green[k] = std::uint16_t(green[k] + g);
        blue[k] = std::uint16_t(blue[k] + b);
    }
}

// The same built for AVX2, sixteen columns a step, where the processor has it: with eight, widening the pixels
// bounds the reduction of a whole background on its threads. Flattened, so that the loop is built inside it.
template <Layout L>
__attribute__((target("avx2"), flatten)) void AddRowsToColumnsAvx2(const uchar* const* rows, int first, int count,
    std::uint16_t* __restrict red, std::uint16_t* __restrict green, std::uint16_t* __restrict blue)
{
    AddRowsToColumns<L>(rows, first, count, red, green, blue);
}

using AddColumnsFunction = void (*)(const uchar* const*, int, int, std::uint16_t*, std::uint16_t*, std::uint16_t*);

template <Layout L> AddColumnsFunction AddColumnsFor(bool avx2)
{
    return avx2 ? &AddRowsToColumnsAvx2<L> : &AddRowsToColumns<L>;
}

AddColumnsFunction AddColumnsOf(Layout layout)
{
    const bool avx2 = ProcessorHas(InstructionSet::Avx2);
    switch (layout) {
    case Layout::Rgb888:
        return AddColumnsFor<Layout::Rgb888>(avx2);
    case Layout::Rgb555:
        return AddColumnsFor<Layout::Rgb555>(avx2);
    case Layout::Rgb16:
        return AddColumnsFor<Layout::Rgb16>(avx2);
    default:
        return AddColumnsFor<Layout::Rgb32>(avx2);
    }
}

// Reducing: every source pixel whose centre falls in the destination is read once and added to the cell it
// falls in; a destination row is written when the source rows that feed it are done. The rows of a cell row
// are summed column by column first (a plain pass along each row), and the columns into their cells once the
// rows are done. Bands of destination rows go to threads of their own. The destination holds the part of the
// whole from `origin` on, and starts white.
void Reduce(const SourcePicture& source, const ResampleMap& map, QImage& destination, QPoint origin)
{
    const int dw = destination.width();
    const int dh = destination.height();
    const auto cellOf = [](int cell, int first, int length) {
        return cell < 0 || cell - first >= length || cell < first ? -1 : cell - first;
    };
    // The source columns of each destination column: one run [begin, end) each, the mapping being monotonic.
    std::vector<int> begins(std::size_t(dw), 0), ends(std::size_t(dw), 0);
    int firstColumn = -1;
    int endColumn = -1;
    for (int u = 0; u < int(map.columns.size()); ++u) {
        const int x = cellOf(map.columns[std::size_t(u)], origin.x(), dw);
        if (x < 0)
            continue;
        if (ends[std::size_t(x)] == 0)
            begins[std::size_t(x)] = u;
        ends[std::size_t(x)] = u + 1;
        if (firstColumn < 0)
            firstColumn = u;
        endColumn = u + 1;
    }
    if (firstColumn < 0)
        return;
    const int width = endColumn - firstColumn;

    const Layout layout = LayoutOf(destination.format());
    // The rows are taken once before any band starts: a band writes only its own rows.
    uchar* const bits = destination.bits();
    const std::size_t bytesPerLine = std::size_t(destination.bytesPerLine());
    // Each band of destination rows sums the source rows that feed it, with sums of its own.
    const auto band = [&](int top, int bottom) {
        std::vector<CellSums> sums(std::size_t(dw), CellSums {});
        std::vector<std::uint16_t> red(std::size_t(width), 0), green(std::size_t(width), 0),
            blue(std::size_t(width), 0);
        std::uint64_t rowsSummed = 0;
        std::uint32_t rowsInColumns = 0;
        int current = -1;
        // The column sums added into the cells' sums, at the latest every 257 rows: 257 x 255 is the most a
        // 16-bit sum holds.
        const auto fold = [&] {
            if (rowsInColumns == 0)
                return;
            for (int x = 0; x < dw; ++x) {
                // Relative to the first column; a cell that takes no column (begins and ends 0) has an empty run.
                // A 32-bit sum holds 65,537 column sums.
                const int end = ends[std::size_t(x)] - firstColumn;
                for (int u = begins[std::size_t(x)] - firstColumn; u < end;) {
                    const int stop = u + std::min(end - u, 65537);
                    std::uint32_t r = 0, g = 0, b = 0;
                    for (; u < stop; ++u) {
                        r += red[std::size_t(u)];
                        g += green[std::size_t(u)];
                        b += blue[std::size_t(u)];
                    }
                    sums[std::size_t(x)].r += r;
                    sums[std::size_t(x)].g += g;
                    sums[std::size_t(x)].b += b;
                }
            }
            std::fill(red.begin(), red.end(), 0);
            std::fill(green.begin(), green.end(), 0);
            std::fill(blue.begin(), blue.end(), 0);
            rowsInColumns = 0;
        };
        const auto flush = [&] {
            fold();
            if (current < 0 || rowsSummed == 0)
                return;
            uchar* line = bits + bytesPerLine * std::size_t(current);
            for (int x = 0; x < dw; ++x) {
                const std::uint64_t n = std::uint64_t(ends[std::size_t(x)] - begins[std::size_t(x)]) * rowsSummed;
                if (n == 0)
                    continue;
                const CellSums& s = sums[std::size_t(x)];
                Write(destination, layout, line, x,
                    { std::uint32_t((s.r + n / 2) / n), std::uint32_t((s.g + n / 2) / n),
                        std::uint32_t((s.b + n / 2) / n) });
            }
            std::fill(sums.begin(), sums.end(), CellSums {});
            rowsSummed = 0;
        };

        std::vector<RowReader> readers(std::size_t(kRowsAtOnce), RowReader { source });
        // Wide enough for the widest pixels the readers give.
        const std::vector<uchar> zeros(std::size_t(endColumn) * 4, 0);
        const AddColumnsFunction addRows = AddColumnsOf(readers[0].RowLayout());
        const int rows = int(map.rows.size());
        for (int v = 0; v < rows;) {
            const int cell = cellOf(map.rows[std::size_t(v)], origin.y(), dh);
            if (cell < top || cell >= bottom) {
                ++v;
                continue;
            }
            if (cell != current) {
                flush();
                current = cell;
            }
            else if (rowsInColumns + kRowsAtOnce > 257) {
                fold();
            }
            const uchar* group[kRowsAtOnce];
            int taken = 0;
            for (; taken < kRowsAtOnce && v < rows && cellOf(map.rows[std::size_t(v)], origin.y(), dh) == cell;
                 ++taken, ++v) {
                readers[std::size_t(taken)].Select(v);
                group[taken] = readers[std::size_t(taken)].Bits();
            }
            for (int j = taken; j < kRowsAtOnce; ++j)
                group[j] = zeros.data();
            addRows(group, firstColumn, width, red.data(), green.data(), blue.data());
            rowsSummed += std::uint64_t(taken);
            rowsInColumns += std::uint32_t(taken);
        }
        flush();
    };
    // Pictures of a format written pixel by pixel through QImage stay on one thread.
    const std::int64_t read = std::int64_t(width) * std::int64_t(map.rows.size());
    InRowBands(dh, layout == Layout::Other ? 1 : PictureThreadsFor(read), band);
}

// Enlarging in a destination format the program's pictures come in: the columns in the destination that
// take a source pixel form one run (the mapping is monotonic), so a row is the source pixels it needs,
// turned into the destination's format once each, gathered along that run, with white on either side; a
// row that takes the same source row as the one above is a copy of it. Bands of rows go to threads of
// their own, each with its own reader. The destination holds the part of the whole from `origin` on, and
// every pixel of it is written.
template <Layout D>
void SampleRows(const SourcePicture& source, const ResampleMap& map, QImage& destination, QPoint origin)
{
    const int dw = destination.width();
    const int dh = destination.height();
    const int* columns = map.columns.data() + origin.x();
    const int* rows = map.rows.data() + origin.y();
    int x0 = 0;
    while (x0 < dw && columns[x0] < 0)
        ++x0;
    int x1 = x0;
    while (x1 < dw && columns[x1] >= 0)
        ++x1;
    const int first = x0 < x1 ? *std::min_element(columns + x0, columns + x1) : 0;
    const int last = x0 < x1 ? *std::max_element(columns + x0, columns + x1) : -1;
    const WhiteRun white(destination.format());
    uchar* const bits = destination.bits();
    const qsizetype bytesPerLine = destination.bytesPerLine();
    constexpr int kBytes = kBytesPerPixel<D>;

    const auto band = [&](int top, int bottom) {
        RowReader reader(source);
        std::vector<uchar> packed(std::size_t(std::max(last - first + 1, 0)) * kBytes);
        PackRowFunction pack = nullptr;
        const uchar* previous = nullptr;
        int selected = -1;
        for (int y = top; y < bottom; ++y) {
            uchar* line = bits + bytesPerLine * y;
            const int v = rows[y];
            if (v < 0 || x0 == x1) {
                white.Fill(line, 0, dw);
                previous = nullptr;
                continue;
            }
            if (v == selected && previous) {
                std::memcpy(line, previous, std::size_t(dw) * kBytes);
                previous = line;
                continue;
            }
            reader.Select(v);
            selected = v;
            if (!pack)
                pack = PackRowFrom<D>(reader.RowLayout());
            pack(reader.Bits(), first, last - first + 1, packed.data());
            white.Fill(line, 0, x0);
            GatherRow<kBytes>(packed.data(), columns + x0, first, x1 - x0, line + std::size_t(x0) * kBytes);
            white.Fill(line, x1, dw);
            previous = line;
        }
    };

    InRowBands(dh, PictureThreadsFor(std::int64_t(dw) * dh), band);
}

// Enlarging (or reducing along one side only): each destination pixel takes the nearest source pixel.
// The destination holds the part of the whole from `origin` on; it need not start white.
void Sample(const SourcePicture& source, const ResampleMap& map, QImage& destination, QPoint origin)
{
    switch (LayoutOf(destination.format())) {
    case Layout::Rgb32:
        return SampleRows<Layout::Rgb32>(source, map, destination, origin);
    case Layout::Rgb888:
        return SampleRows<Layout::Rgb888>(source, map, destination, origin);
    case Layout::Rgb555:
        return SampleRows<Layout::Rgb555>(source, map, destination, origin);
    case Layout::Rgb16:
        return SampleRows<Layout::Rgb16>(source, map, destination, origin);
    case Layout::Other:
        break;
    }
    destination.fill(Qt::white);
    const Layout layout = Layout::Other;
    RowReader reader(source);
    int selected = -1;
    for (int y = 0; y < destination.height(); ++y) {
        const int v = map.rows[std::size_t(origin.y() + y)];
        if (v < 0)
            continue;
        if (v != selected) {
            reader.Select(v);
            selected = v;
        }
        uchar* line = destination.scanLine(y);
        for (int x = 0; x < destination.width(); ++x) {
            const int u = map.columns[std::size_t(origin.x() + x)];
            if (u >= 0)
                Write(destination, layout, line, x, reader.At(u));
        }
    }
}

// The part of the resampled whole from `origin` on, the size of `destination`, which starts white when
// reducing and may hold anything otherwise.
void Resample(const SourcePicture& source, const ResampleMap& map, QImage& destination, QPoint origin = {})
{
    if (map.reducing)
        Reduce(source, map, destination, origin);
    else
        Sample(source, map, destination, origin);
}

void Resample(const SourcePicture& source, QSize sourceSize, QImage& destination, const Placement& place)
{
    Resample(source, MapOf(source, sourceSize, destination.size(), place), destination);
}

bool IsWhite(QRgb pixel)
{
    return (pixel & 0xFFFFFFu) == 0xFFFFFFu;
}

} // namespace

QImage NewWhitePicture(std::int64_t width, std::int64_t height, QImage::Format format)
{
    if (width < 1 || height < 1 || width > INT_MAX || height > INT_MAX)
        return {};
    QImage picture = NewLargePicture(int(width), int(height), format);
    if (picture.isNull())
        return {};
    picture.fill(Qt::white);
    return picture;
}

QImage ScaledDrawing(const SourcePicture& from, QSize size, QImage::Format format)
{
    const QImage& source = from.picture;
    if (source.isNull())
        return {};
    QImage picture = NewWhitePicture(size.width(), size.height(), format);
    if (picture.isNull())
        return {};
    const double dw = size.width();
    const double dh = size.height();
    const double scale = size.height() < size.width() ? dw / source.width() : dh / source.height();
    // The picture's centre goes to (width div 2, height div 2).
    const Placement place { scale, scale, (size.width() / 2) - source.width() * scale / 2.0,
        (size.height() / 2) - source.height() * scale / 2.0 };
    Resample(from, source.size(), picture, place);
    return picture;
}

namespace {

// The three channels of pixels summed in one 64-bit word, 21 bits a channel (red at 42, green at 21, blue at
// 0): up to kPixelsPerPackedSum pixels cannot carry one channel into the next.
constexpr std::int64_t kPixelsPerPackedSum = 8192;
constexpr std::uint64_t kChannelMask = (std::uint64_t(1) << 21) - 1;

constexpr std::uint64_t Packed(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return (std::uint64_t(r) << 42) | (std::uint64_t(g) << 21) | b;
}

// Every 15-bit colour (the top bit plays no part) as its packed 8-bit channels.
const std::uint64_t* PackedRgb555()
{
    static const std::vector<std::uint64_t> table = [] {
        std::vector<std::uint64_t> packed(std::size_t(1) << 15);
        for (std::uint32_t v = 0; v < packed.size(); ++v) {
            const std::uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
            packed[v] = Packed((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
        }
        return packed;
    }();
    return table.data();
}

template <Layout L> std::uint64_t PackedPixel(const uchar* bits, std::int64_t x, const std::uint64_t* rgb555)
{
    if constexpr (L == Layout::Rgb555) {
        std::uint16_t v;
        std::memcpy(&v, bits + std::size_t(x) * 2, 2);
        return rgb555[v & 0x7FFF];
    }
    else {
        const Rgb c = ReadPixel<L>(bits, int(x));
        return Packed(c.r, c.g, c.b);
    }
}

void Unpack(std::uint64_t packed, CellSums& sums)
{
    sums.r += packed >> 42;
    sums.g += (packed >> 21) & kChannelMask;
    sums.b += packed & kChannelMask;
}

// Adds the pixels of one source row that fall in each destination column's box, columns first[x] to last[x],
// to the packed sums of the boxes; a box too wide for one packed sum goes straight into its channel sums.
template <Layout L>
void AddBoxRow(const uchar* bits, const std::int64_t* first, const std::int64_t* last, std::size_t count,
    std::uint64_t* packedSums, CellSums* sums)
{
    const std::uint64_t* rgb555 = L == Layout::Rgb555 ? PackedRgb555() : nullptr;
    for (std::size_t x = 0; x < count; ++x) {
        const std::int64_t end = last[x];
        if (end - first[x] < kPixelsPerPackedSum) {
            std::uint64_t packed = 0;
            for (std::int64_t u = first[x]; u <= end; ++u)
                packed += PackedPixel<L>(bits, u, rgb555);
            packedSums[x] += packed;
            continue;
        }
        for (std::int64_t u = first[x]; u <= end;) {
            const std::int64_t runEnd = std::min(end, u + kPixelsPerPackedSum - 1);
            std::uint64_t packed = 0;
            for (; u <= runEnd; ++u)
                packed += PackedPixel<L>(bits, u, rgb555);
            Unpack(packed, sums[x]);
        }
    }
}

using AddBoxRowFunction
    = void (*)(const uchar*, const std::int64_t*, const std::int64_t*, std::size_t, std::uint64_t*, CellSums*);

AddBoxRowFunction AddBoxRowFor(Layout layout)
{
    switch (layout) {
    case Layout::Rgb888:
        return &AddBoxRow<Layout::Rgb888>;
    case Layout::Rgb555:
        return &AddBoxRow<Layout::Rgb555>;
    case Layout::Rgb16:
        return &AddBoxRow<Layout::Rgb16>;
    default:
        return &AddBoxRow<Layout::Rgb32>;
    }
}

} // namespace

QImage BoxMean(const SourcePicture& from, QSize size, QSize basis, int q, QImage::Format format,
    const std::function<void(int row)>& progress)
{
    const QImage& source = from.picture;
    if (source.isNull())
        return {};
    QImage picture = NewWhitePicture(size.width(), size.height(), format);
    if (picture.isNull())
        return {};
    const std::int64_t w = source.width();
    const std::int64_t h = source.height();
    const std::size_t ow = std::size_t(size.width());
    const std::int64_t oh = size.height();
    const Layout layout = LayoutOf(picture.format());
    // The columns of each destination column's box, the same for every row.
    std::vector<std::int64_t> first(ow), last(ow), columns(ow);
    for (std::size_t x = 0; x < ow; ++x) {
        const std::int64_t sx = std::int64_t(x) * basis.width() / std::int64_t(ow);
        first[x] = std::max<std::int64_t>(0, sx - q);
        last[x] = std::min<std::int64_t>(sx + q, w - 1);
        columns[x] = std::max<std::int64_t>(0, last[x] - first[x] + 1);
    }
    RowReader reader(from);
    const AddBoxRowFunction addRow = AddBoxRowFor(reader.RowLayout());
    // The packed sums take whole boxes while a box holds few enough pixels, else they are emptied into the
    // channel sums after every row.
    const std::int64_t boxSide = 2 * std::int64_t(std::max(q, 0)) + 1;
    const bool packedBoxes = boxSide * boxSide <= kPixelsPerPackedSum;
    std::vector<CellSums> sums(ow);
    std::vector<std::uint64_t> packedSums(ow);
    const auto unpackAll = [&] {
        for (std::size_t x = 0; x < ow; ++x)
            Unpack(packedSums[x], sums[x]);
        std::fill(packedSums.begin(), packedSums.end(), 0);
    };
    for (std::int64_t y = 0; y < oh; ++y) {
        if (y % 30 == 0 && progress)
            progress(int(y));
        const std::int64_t sy = y * basis.height() / oh;
        const std::int64_t y0 = std::max<std::int64_t>(0, sy - q);
        const std::int64_t y1 = std::min<std::int64_t>(sy + q, h - 1);
        // Sums per destination column, built row by row so each source row is selected once per box.
        std::fill(sums.begin(), sums.end(), CellSums {});
        for (std::int64_t v = y0; v <= y1; ++v) {
            reader.Select(int(v));
            addRow(reader.Bits(), first.data(), last.data(), ow, packedSums.data(), sums.data());
            if (!packedBoxes)
                unpackAll();
        }
        if (packedBoxes)
            unpackAll();
        const std::uint64_t rows = std::uint64_t(std::max<std::int64_t>(0, y1 - y0 + 1));
        uchar* line = picture.scanLine(int(y));
        for (std::size_t x = 0; x < ow; ++x) {
            const std::uint64_t n = rows * std::uint64_t(columns[x]);
            const CellSums& s = sums[x];
            const Rgb mean = n == 0 ? Rgb { 0, 0, 0 }
                                    : Rgb { std::uint32_t(s.r / n), std::uint32_t(s.g / n), std::uint32_t(s.b / n) };
            Write(picture, layout, line, int(x), mean);
        }
    }
    return picture;
}

bool HasDrawableGirders(const MapClass& map)
{
    for (std::int64_t k = 0; k < map.GirderCount && 2 * k + 1 < std::int64_t(map.Girder.size()); ++k) {
        const BridgeCoordinatesClass& undamaged = map.Girder[std::size_t(2 * k + 1)];
        if (undamaged.IsDefined() && !undamaged.ImageBridge.isNull() && undamaged.Width > 0 && undamaged.Height > 0)
            return true;
    }
    return false;
}

namespace {

// Writes colours into a picture as QImage::setPixel does. In a format of whole bytes a pixel without a colour
// table, the colour is set once into a picture of one pixel of that format and its bytes copied from there
// for as long as the same colour follows (a girder's picture stretched repeats its pixels): setPixel takes
// the format's general conversion for every pixel of some formats, RGB555 among them. Other formats are
// written by setPixel.
class ColourWriter {
public:
    explicit ColourWriter(QImage& picture)
        : picture_(picture)
        , one_(1, 1, picture.format())
        , size_(std::size_t(one_.depth() / 8))
        , copied_(one_.depth() >= 8 && one_.depth() % 8 == 0 && one_.depth() <= 32
              && picture.format() != QImage::Format_Indexed8)
    {
    }

    void Write(int x, int y, QRgb colour)
    {
        if (!copied_) {
            picture_.setPixel(x, y, colour);
            return;
        }
        if (!known_ || colour != colour_) {
            one_.setPixel(0, 0, colour);
            std::memcpy(bytes_, one_.constScanLine(0), size_);
            colour_ = colour;
            known_ = true;
        }
        // The row is taken at its first write, as setPixel takes the picture (a shared one is copied then).
        if (y != row_) {
            line_ = picture_.scanLine(y);
            row_ = y;
        }
        uchar* to = line_ + std::size_t(x) * size_;
        switch (size_) {
        case 2:
            std::memcpy(to, bytes_, 2);
            return;
        case 4:
            std::memcpy(to, bytes_, 4);
            return;
        default:
            std::memcpy(to, bytes_, size_);
        }
    }

private:
    QImage& picture_;
    QImage one_;
    std::size_t size_;
    bool copied_;
    bool known_ = false;
    QRgb colour_ = 0;
    uchar bytes_[4] {};
    int row_ = -1;
    uchar* line_ = nullptr;
};

// The colour of pixel (u, v) as QImage::pixel gives it, read in place in the 32-bit formats without a colour
// of their own for alpha (RGB32 reads as opaque).
QRgb ColourAt(const QImage& image, QImage::Format format, const uchar* row, int u, int v)
{
    QRgb raw;
    switch (format) {
    case QImage::Format_RGB32:
        std::memcpy(&raw, row + std::size_t(u) * 4, 4);
        return 0xFF000000u | raw;
    case QImage::Format_ARGB32:
        std::memcpy(&raw, row + std::size_t(u) * 4, 4);
        return raw;
    default:
        return image.pixel(u, v);
    }
}

} // namespace

bool PasteOverUndamagedGirder(QImage& picture, const MapClass& map, QPoint origin)
{
    if (picture.isNull())
        return false;
    bool drawn = false;
    ColourWriter writer(picture);
    for (std::int64_t k = 0; k < map.GirderCount && 2 * k + 1 < std::int64_t(map.Girder.size()); ++k) {
        const BridgeCoordinatesClass& undamaged = map.Girder[std::size_t(2 * k + 1)];
        const QImage& image = undamaged.ImageBridge;
        if (!undamaged.IsDefined() || image.isNull() || undamaged.Width <= 0 || undamaged.Height <= 0)
            continue;
        // Stretched to its rectangle, nearest pixel; white counts as transparent, as on the canvas. Only the
        // part inside the picture is visited, in the map's pixel coordinates.
        const std::int64_t left = std::max<std::int64_t>(undamaged.Left, origin.x());
        const std::int64_t top = std::max<std::int64_t>(undamaged.Top, origin.y());
        const std::int64_t right
            = std::min<std::int64_t>(std::int64_t(undamaged.Left) + undamaged.Width, std::int64_t(origin.x()) + picture.width());
        const std::int64_t bottom = std::min<std::int64_t>(
            std::int64_t(undamaged.Top) + undamaged.Height, std::int64_t(origin.y()) + picture.height());
        // The column of the girder's picture, (x - Left) x width / Width rounded down, stepped along the
        // row: the whole part and the remainder of each step are added.
        const QImage::Format format = image.format();
        const std::int64_t across = image.width();
        const std::int64_t wide = undamaged.Width;
        for (std::int64_t y = top; y < bottom; ++y) {
            const int v = int((y - undamaged.Top) * image.height() / undamaged.Height);
            const uchar* row = image.constScanLine(v);
            const std::int64_t start = (left - undamaged.Left) * across;
            std::int64_t u = start / wide;
            std::int64_t remainder = start % wide;
            for (std::int64_t x = left; x < right; ++x) {
                const QRgb pixel = ColourAt(image, format, row, int(u), v);
                if (!IsWhite(pixel))
                    writer.Write(int(x - origin.x()), int(y - origin.y()), pixel);
                u += across / wide;
                remainder += across % wide;
                if (remainder >= wide) {
                    remainder -= wide;
                    ++u;
                }
            }
        }
        drawn = true;
    }
    return drawn;
}

QImage ExpandedPictureSpace(
    const QImage& picture, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    if (picture.isNull())
        return {};
    const std::int64_t width = picture.width() + left + right;
    const std::int64_t height = picture.height() + top + bottom;
    if (width < 1 || height < 1 || width > INT_MAX || height > INT_MAX)
        return {};
    // Pages advised for large ones: a background's hundreds of megabytes are written whole right after.
    QImage space = NewLargePicture(int(width), int(height), picture.format());
    if (space.isNull())
        return {};
    return space;
}

void FillExpandedPicture(QImage& expanded, const QImage& picture, std::int64_t left, std::int64_t top)
{
    if (expanded.isNull() || picture.isNull())
        return;
    const int depth = picture.depth();
    if (depth < 8 || depth % 8 != 0 || expanded.format() != picture.format()) {
        expanded.fill(Qt::white);
        QPainter painter(&expanded);
        painter.drawImage(QPoint(int(left), int(top)), picture);
        return;
    }
    // Row by row, each byte written once: the part of each old row that lands inside the new picture, white
    // on either side of it, and white rows above and below.
    const std::int64_t bytes = depth / 8;
    const std::int64_t fromX = std::max<std::int64_t>(0, -left);
    const std::int64_t toX = std::min<std::int64_t>(picture.width(), expanded.width() - left);
    const std::int64_t fromY = std::max<std::int64_t>(0, -top);
    const std::int64_t toY = std::min<std::int64_t>(picture.height(), expanded.height() - top);
    const std::size_t rowBytes = std::size_t(expanded.bytesPerLine());
    uchar* const bits = expanded.bits();
    const uchar* const old = picture.constBits();
    const std::size_t oldBytes = std::size_t(picture.bytesPerLine());
    const std::int64_t firstRow = fromX < toX ? std::max<std::int64_t>(fromY + top, 0) : 0;
    const std::int64_t endRow = fromX < toX ? std::min<std::int64_t>(toY + top, expanded.height()) : 0;
    // White is every bit set in the formats of whole bytes the program's pictures come in; another format
    // gets its white from QImage.
    QImage whiteRow(expanded.width(), 1, expanded.format());
    whiteRow.fill(Qt::white);
    const uchar* const white = whiteRow.constBits();
    const std::size_t inside = fromX < toX ? std::size_t((toX - fromX) * bytes) : 0;
    const std::size_t before = fromX < toX ? std::size_t((fromX + left) * bytes) : 0;
    for (std::int64_t y = 0; y < expanded.height(); ++y) {
        uchar* row = bits + rowBytes * std::size_t(y);
        if (y < firstRow || y >= endRow) {
            std::memcpy(row, white, rowBytes);
            continue;
        }
        std::memcpy(row, white, before);
        std::memcpy(row + before, old + oldBytes * std::size_t(y - top) + std::size_t(fromX * bytes), inside);
        std::memcpy(row + before + inside, white + before + inside, rowBytes - before - inside);
    }
}

QImage ExpandedPicture(
    const QImage& picture, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    QImage expanded = ExpandedPictureSpace(picture, left, top, right, bottom);
    FillExpandedPicture(expanded, picture, left, top);
    return expanded;
}

struct RescaledParts::Plan {
    const QImage& picture;
    QSize newSize;
    QImage::Format format;
    ResampleMap map;
    const RowOverlay* overlay;
};

RescaledParts::RescaledParts(
    const QImage& picture, QSize oldSize, QSize newSize, QImage::Format format, const RowOverlay* overlay)
{
    if (picture.isNull() || oldSize.width() < 1 || oldSize.height() < 1 || newSize.width() < 1
        || newSize.height() < 1)
        return;
    const Placement place { double(newSize.width()) / oldSize.width(), double(newSize.height()) / oldSize.height(), 0,
        0 };
    const QSize read(std::min(oldSize.width(), picture.width()), std::min(oldSize.height(), picture.height()));
    plan_ = std::make_unique<Plan>(
        Plan { picture, newSize, format, MapOf(SourcePicture { picture }, read, newSize, place), overlay });
}

RescaledParts::~RescaledParts() = default;

QImage RescaledParts::Part(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) const
{
    if (!plan_ || width < 1 || height < 1)
        return {};
    const std::int64_t fromX = std::max<std::int64_t>(left, 0);
    const std::int64_t fromY = std::max<std::int64_t>(top, 0);
    const std::int64_t toX = std::min<std::int64_t>(left + width, plan_->newSize.width());
    const std::int64_t toY = std::min<std::int64_t>(top + height, plan_->newSize.height());
    if (fromX >= toX || fromY >= toY)
        return {};
    // Sampling writes every pixel; reducing leaves the cells that no source pixel falls in white.
    QImage part = plan_->map.reducing ? NewWhitePicture(toX - fromX, toY - fromY, plan_->format)
                                      : NewLargePicture(int(toX - fromX), int(toY - fromY), plan_->format);
    if (part.isNull())
        return {};
    Resample(
        SourcePicture { plan_->picture, nullptr, plan_->overlay }, plan_->map, part, QPoint(int(fromX), int(fromY)));
    return part;
}

QImage RescaledPicture(const QImage& picture, QSize oldSize, QSize newSize, QImage::Format format)
{
    return RescaledParts(picture, oldSize, newSize, format).Part(0, 0, newSize.width(), newSize.height());
}

QImage RescaledPictureSpace(QSize newSize, QImage::Format format)
{
    if (newSize.width() < 1 || newSize.height() < 1)
        return {};
    return NewLargePicture(newSize.width(), newSize.height(), format);
}

void FillRescaledPicture(QImage& space, const QImage& picture, QSize oldSize)
{
    if (space.isNull())
        return;
    const RescaledParts parts(picture, oldSize, space.size(), space.format());
    parts.Fill(space);
}

void RescaledParts::Fill(QImage& whole) const
{
    if (!plan_) {
        whole.fill(Qt::white);
        return;
    }
    // Sampling writes every pixel; reducing leaves the cells that no source pixel falls in white.
    if (plan_->map.reducing)
        whole.fill(Qt::white);
    Resample(SourcePicture { plan_->picture, nullptr, plan_->overlay }, plan_->map, whole, QPoint(0, 0));
}
