#include "operations/overview/overviewpictures.h"

#include "model/mapclass.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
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
        , layout_(LayoutOf(source.picture.format()))
    {
    }

    void Select(int row)
    {
        if (Crossed(row)) {
            band_ = picture_.copy(0, row, picture_.width(), 1);
            ::PasteOverUndamagedGirder(band_, *girders_, QPoint(0, row));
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

    Rgb At(int x) const
    {
        switch (layout_) {
        case Layout::Rgb888: {
            const uchar* p = bits_ + std::size_t(x) * 3;
            return { p[0], p[1], p[2] };
        }
        case Layout::Rgb555: {
            std::uint16_t v;
            std::memcpy(&v, bits_ + std::size_t(x) * 2, 2);
            const std::uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
            return { (r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2) };
        }
        case Layout::Rgb16: {
            std::uint16_t v;
            std::memcpy(&v, bits_ + std::size_t(x) * 2, 2);
            const std::uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
            return { (r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2) };
        }
        default: {
            std::uint32_t v;
            std::memcpy(&v, bits_ + std::size_t(x) * 4, 4);
            return { (v >> 16) & 255, (v >> 8) & 255, v & 255 };
        }
        }
    }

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
    Layout layout_;
    QImage band_;
    const uchar* bits_ = nullptr;
};

void Write(QImage& picture, Layout layout, uchar* row, int x, Rgb c)
{
    switch (layout) {
    case Layout::Rgb888: {
        uchar* p = row + std::size_t(x) * 3;
        p[0] = uchar(c.r);
        p[1] = uchar(c.g);
        p[2] = uchar(c.b);
        return;
    }
    case Layout::Rgb32: {
        const std::uint32_t v = 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b;
        std::memcpy(row + std::size_t(x) * 4, &v, 4);
        return;
    }
    case Layout::Rgb555: {
        const std::uint16_t v = std::uint16_t(((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3));
        std::memcpy(row + std::size_t(x) * 2, &v, 2);
        return;
    }
    case Layout::Rgb16: {
        const std::uint16_t v = std::uint16_t(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
        std::memcpy(row + std::size_t(x) * 2, &v, 2);
        return;
    }
    case Layout::Other:
        break;
    }
    const int y = int((row - picture.constScanLine(0)) / picture.bytesPerLine());
    picture.setPixel(x, y, qRgb(int(c.r), int(c.g), int(c.b)));
}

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

// The source pixel whose area holds the centre of destination pixel i, -1 outside the source.
std::vector<int> SourceOfCells(int destinationLength, int sourceLength, double scale, double offset)
{
    std::vector<int> sources(std::size_t(std::max(destinationLength, 0)), -1);
    for (int i = 0; i < destinationLength; ++i) {
        const double at = std::floor((i + 0.5 - offset) / scale);
        if (at >= 0 && at < sourceLength)
            sources[std::size_t(i)] = int(at);
    }
    return sources;
}

// Reducing: every source pixel inside (0, 0, sourceSize) is read once and added to the cell its centre
// falls in; a destination row is written when the source rows that feed it are done.
void Reduce(const SourcePicture& source, QSize sourceSize, QImage& destination, const Placement& place)
{
    const int dw = destination.width();
    const int dh = destination.height();
    const std::vector<int> columns = CellsOfSource(sourceSize.width(), dw, place.scaleX, place.offsetX);
    const std::vector<int> rows = CellsOfSource(sourceSize.height(), dh, place.scaleY, place.offsetY);
    std::vector<std::uint64_t> columnCount(std::size_t(dw), 0);
    int firstColumn = -1;
    int endColumn = -1;
    for (int u = 0; u < int(columns.size()); ++u) {
        if (columns[std::size_t(u)] < 0)
            continue;
        ++columnCount[std::size_t(columns[std::size_t(u)])];
        if (firstColumn < 0)
            firstColumn = u;
        endColumn = u + 1;
    }
    if (firstColumn < 0)
        return;

    const Layout layout = LayoutOf(destination.format());
    std::vector<std::uint64_t> sums(std::size_t(dw) * 3, 0);
    std::uint64_t rowsSummed = 0;
    int current = -1;
    auto flush = [&] {
        if (current < 0 || rowsSummed == 0)
            return;
        uchar* line = destination.scanLine(current);
        for (int x = 0; x < dw; ++x) {
            const std::uint64_t n = columnCount[std::size_t(x)] * rowsSummed;
            if (n == 0)
                continue;
            const std::uint64_t* s = &sums[std::size_t(x) * 3];
            Write(destination, layout, line, x,
                { std::uint32_t((s[0] + n / 2) / n), std::uint32_t((s[1] + n / 2) / n),
                    std::uint32_t((s[2] + n / 2) / n) });
        }
        std::fill(sums.begin(), sums.end(), 0);
        rowsSummed = 0;
    };

    RowReader reader(source);
    for (int v = 0; v < int(rows.size()); ++v) {
        const int cell = rows[std::size_t(v)];
        if (cell < 0)
            continue;
        if (cell != current) {
            flush();
            current = cell;
        }
        reader.Select(v);
        for (int u = firstColumn; u < endColumn; ++u) {
            const int x = columns[std::size_t(u)];
            if (x < 0)
                continue;
            const Rgb c = reader.At(u);
            std::uint64_t* s = &sums[std::size_t(x) * 3];
            s[0] += c.r;
            s[1] += c.g;
            s[2] += c.b;
        }
        ++rowsSummed;
    }
    flush();
}

// Enlarging (or reducing along one side only): each destination pixel takes the nearest source pixel.
void Sample(const SourcePicture& source, QSize sourceSize, QImage& destination, const Placement& place)
{
    const std::vector<int> columns
        = SourceOfCells(destination.width(), std::min(sourceSize.width(), source.picture.width()), place.scaleX,
            place.offsetX);
    const std::vector<int> rows = SourceOfCells(
        destination.height(), std::min(sourceSize.height(), source.picture.height()), place.scaleY, place.offsetY);
    const Layout layout = LayoutOf(destination.format());
    RowReader reader(source);
    int selected = -1;
    for (int y = 0; y < destination.height(); ++y) {
        const int v = rows[std::size_t(y)];
        if (v < 0)
            continue;
        if (v != selected) {
            reader.Select(v);
            selected = v;
        }
        uchar* line = destination.scanLine(y);
        for (int x = 0; x < destination.width(); ++x) {
            const int u = columns[std::size_t(x)];
            if (u >= 0)
                Write(destination, layout, line, x, reader.At(u));
        }
    }
}

void Resample(const SourcePicture& source, QSize sourceSize, QImage& destination, const Placement& place)
{
    if (place.scaleX < 1.0 && place.scaleY < 1.0)
        Reduce(source, sourceSize, destination, place);
    else
        Sample(source, sourceSize, destination, place);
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
    QImage picture(int(width), int(height), format);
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
    const std::int64_t ow = size.width();
    const std::int64_t oh = size.height();
    const Layout layout = LayoutOf(picture.format());
    RowReader reader(from);
    for (std::int64_t y = 0; y < oh; ++y) {
        if (y % 30 == 0 && progress)
            progress(int(y));
        const std::int64_t sy = y * basis.height() / oh;
        const std::int64_t y0 = std::max<std::int64_t>(0, sy - q);
        const std::int64_t y1 = std::min<std::int64_t>(sy + q, h - 1);
        // Sums per destination column, built row by row so each source row is selected once per box.
        std::vector<std::uint64_t> sums(std::size_t(ow) * 4, 0);
        for (std::int64_t v = y0; v <= y1; ++v) {
            reader.Select(int(v));
            for (std::int64_t x = 0; x < ow; ++x) {
                const std::int64_t sx = x * basis.width() / ow;
                const std::int64_t x0 = std::max<std::int64_t>(0, sx - q);
                const std::int64_t x1 = std::min<std::int64_t>(sx + q, w - 1);
                std::uint64_t* s = &sums[std::size_t(x) * 4];
                for (std::int64_t u = x0; u <= x1; ++u) {
                    const Rgb c = reader.At(int(u));
                    s[0] += c.r;
                    s[1] += c.g;
                    s[2] += c.b;
                    ++s[3];
                }
            }
        }
        uchar* line = picture.scanLine(int(y));
        for (std::int64_t x = 0; x < ow; ++x) {
            const std::uint64_t* s = &sums[std::size_t(x) * 4];
            const std::uint64_t n = s[3];
            const Rgb mean = n == 0 ? Rgb { 0, 0, 0 }
                                    : Rgb { std::uint32_t(s[0] / n), std::uint32_t(s[1] / n), std::uint32_t(s[2] / n) };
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

bool PasteOverUndamagedGirder(QImage& picture, const MapClass& map, QPoint origin)
{
    if (picture.isNull())
        return false;
    bool drawn = false;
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
        for (std::int64_t y = top; y < bottom; ++y) {
            const int v = int((y - undamaged.Top) * image.height() / undamaged.Height);
            for (std::int64_t x = left; x < right; ++x) {
                const int u = int((x - undamaged.Left) * image.width() / undamaged.Width);
                const QRgb pixel = image.pixel(u, v);
                if (!IsWhite(pixel))
                    picture.setPixel(int(x - origin.x()), int(y - origin.y()), pixel);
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
    QImage space(int(width), int(height), picture.format());
    if (space.isNull())
        return {};
    return space;
}

void FillExpandedPicture(QImage& expanded, const QImage& picture, std::int64_t left, std::int64_t top)
{
    if (expanded.isNull() || picture.isNull())
        return;
    expanded.fill(Qt::white);
    const int depth = picture.depth();
    if (depth < 8 || depth % 8 != 0) {
        QPainter painter(&expanded);
        painter.drawImage(QPoint(int(left), int(top)), picture);
        return;
    }
    // Row by row: the part of each old row that lands inside the new picture.
    const std::int64_t bytes = depth / 8;
    const std::int64_t fromX = std::max<std::int64_t>(0, -left);
    const std::int64_t toX = std::min<std::int64_t>(picture.width(), expanded.width() - left);
    const std::int64_t fromY = std::max<std::int64_t>(0, -top);
    const std::int64_t toY = std::min<std::int64_t>(picture.height(), expanded.height() - top);
    if (fromX >= toX)
        return;
    for (std::int64_t y = fromY; y < toY; ++y)
        std::memcpy(expanded.scanLine(int(y + top)) + (fromX + left) * bytes,
            picture.constScanLine(int(y)) + fromX * bytes, std::size_t((toX - fromX) * bytes));
}

QImage ExpandedPicture(
    const QImage& picture, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    QImage expanded = ExpandedPictureSpace(picture, left, top, right, bottom);
    FillExpandedPicture(expanded, picture, left, top);
    return expanded;
}

QImage RescaledPicture(const QImage& picture, QSize oldSize, QSize newSize, QImage::Format format)
{
    if (picture.isNull() || oldSize.width() < 1 || oldSize.height() < 1)
        return {};
    QImage rescaled = NewWhitePicture(newSize.width(), newSize.height(), format);
    if (rescaled.isNull())
        return {};
    const Placement place { double(newSize.width()) / oldSize.width(), double(newSize.height()) / oldSize.height(), 0,
        0 };
    const QSize read(std::min(oldSize.width(), picture.width()), std::min(oldSize.height(), picture.height()));
    Resample(SourcePicture { picture }, read, rescaled, place);
    return rescaled;
}
