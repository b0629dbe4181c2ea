#include "windows/newmap/newmapchoices.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::int64_t kLargestEntry = 1'000'000'000'000;
constexpr int kPreviewSide = 144;

// The pixels of the preview's boxes in one row of the picture, as 32-bit pixels. Each box takes `span`
// pixels from column `left`. A picture stored in 32 bits is read in place; one of whole bytes to a pixel
// whose boxes take less than its width has just their pixels gathered, side by side, into a row of its
// own format, and converts that; any other picture converts its rows whole. Either way every pixel is
// converted as a conversion of the whole picture converts it.
class BoxPixels {
public:
    BoxPixels(const QImage& source, const std::vector<int>& left, const std::vector<int>& span)
        : source(source)
        , left(left)
        , span(span)
        , start(left)
    {
        const QImage::Format format = source.format();
        if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32)
            return;
        std::int64_t taken = 0;
        for (const int pixels : span)
            taken += pixels;
        if (source.depth() < 8 || taken >= source.width()) {
            wholeRows = true;
            return;
        }
        gathered = QImage(int(taken), 1, format);
        if (gathered.isNull())
            return;
        if (source.colorCount() > 0)
            gathered.setColorTable(source.colorTable());
        int at = 0;
        for (std::size_t x = 0; x < span.size(); ++x) {
            start[x] = at;
            at += span[x];
        }
    }

    // The row's pixels, box x's from Start(x) on; null when the memory for the conversion cannot be had.
    const QRgb* Row(int y)
    {
        const QImage::Format format = source.format();
        if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32)
            return reinterpret_cast<const QRgb*>(source.constScanLine(y));
        if (wholeRows) {
            if (source.colorCount() == 0) {
                const QImage row(source.constScanLine(y), source.width(), 1, source.bytesPerLine(), format);
                converted = row.convertToFormat(QImage::Format_RGB32);
            }
            else {
                converted = source.copy(0, y, source.width(), 1).convertToFormat(QImage::Format_RGB32);
            }
        }
        else {
            if (gathered.isNull())
                return nullptr;
            const std::size_t bytes = std::size_t(source.depth() / 8);
            const uchar* from = source.constScanLine(y);
            uchar* to = gathered.bits();
            for (std::size_t x = 0; x < span.size(); ++x)
                std::memcpy(to + std::size_t(start[x]) * bytes, from + std::size_t(left[x]) * bytes,
                    std::size_t(span[x]) * bytes);
            converted = gathered.convertToFormat(QImage::Format_RGB32);
        }
        return reinterpret_cast<const QRgb*>(converted.constScanLine(0));
    }
    int Start(std::size_t x) const { return start[x]; }

private:
    const QImage& source;
    const std::vector<int>& left;
    const std::vector<int>& span;
    std::vector<int> start;
    bool wholeRows = false;
    QImage gathered;
    QImage converted;
};

} // namespace

NewMapTypeRow NewMapRow(int row, bool allowNewFeatures2012)
{
    switch (row) {
    case 0:
        return { 2, 0, 0, true };
    case 2:
        return { 3, 40, 40, false };
    case 3:
        return { 3, 160, 40, false };
    case 4:
        return { 3, 80, 80, false };
    case 5:
        return { 3, 120, 120, false };
    case 6:
        return { 3, 160, 160, false };
    case 7:
        return { 6, 0, 0, false };
    case 8:
        return { allowNewFeatures2012 ? 7 : 6, 0, 0, false };
    default:
        return { 3, 0, 0, false };
    }
}

int NewMapRowForType(int type)
{
    switch (type) {
    case 2:
        return kNewMapRowVE2;
    case 6:
        return kNewMapRowVHMT;
    case 7:
        return kNewMapRowGnab;
    default:
        return 1;
    }
}

std::int64_t WholeNumberOf(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
        negative = text[at] == u'-';
        ++at;
    }
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
        value = std::min(kLargestEntry, value * 10 + (text[at].unicode() - u'0'));
    return negative ? -value : value;
}

std::int64_t ArrowUp(std::int64_t value)
{
    return value <= 0 ? 1 : std::min(kLargestEntry, value + 1);
}

std::int64_t ArrowDown(std::int64_t value)
{
    return value <= 1 ? 0 : value - 1;
}

QString MapSizeInPixelsLine(const QString& widthText, const QString& heightText, int type, bool allowNewFeatures2012)
{
    const std::int64_t factor = type >= 7 && allowNewFeatures2012 ? 192 : 120;
    return QStringLiteral("map size in pixels = %1x%2")
        .arg(WholeNumberOf(widthText) * factor)
        .arg(WholeNumberOf(heightText) * factor);
}

QString NormalisedSlotText(const QString& text)
{
    const std::int64_t slot = WholeNumberOf(text);
    if (slot < 0)
        return QStringLiteral("100");
    if (slot <= 9)
        return QString::number(slot * 100);
    if (slot <= 99)
        return QString::number(slot * 10);
    if (slot > 999)
        return QStringLiteral("999");
    return text;
}

int StoredVE2Slot(const QString& text)
{
    return int(std::clamp<std::int64_t>(WholeNumberOf(text), 100, 999));
}

std::optional<QString> NewMapSizeRefusal(std::int64_t width, std::int64_t height, bool ignoreMapSizeLimits)
{
    // A side below 1 makes no map, whatever the product of the sides.
    if (width < 1 || height < 1)
        return QStringLiteral("empty map cannot be created");
    // 9 x width x height above the limit, tested without forming a product that could wrap round.
    constexpr std::int64_t largestProduct = kNewMapTileLimit / 9;
    if (!ignoreMapSizeLimits && width > largestProduct / height)
        return QStringLiteral("sorry, out of internal bounds, tile limit is %1 (= 160x160 megatiles)")
            .arg(largestProduct);
    return std::nullopt;
}

int TemplateTileSide(int type)
{
    return type == 7 ? 192 : 120;
}

QString TemplateMultiplesMessage(const QString& words, std::int64_t width, std::int64_t height, int side)
{
    const bool wide = width % side != 0;
    const bool high = height % side != 0;
    QString text;
    if (wide && high)
        text = QStringLiteral("the selected %1 width and height are not multiples of ").arg(words);
    else if (wide)
        text = QStringLiteral("the selected %1 width is not a multiple of ").arg(words);
    else if (high)
        text = QStringLiteral("the selected %1 height is not a multiple of ").arg(words);
    else
        return {};
    return text + QString::number(side) + QStringLiteral(" pixels.");
}

QSize TemplatePreviewSize(QSize picture)
{
    const std::int64_t width = picture.width();
    const std::int64_t height = picture.height();
    if (width < 1 || height < 1)
        return {};
    if (height <= width)
        return { kPreviewSide, int(height * kPreviewSide / width) };
    return { int(width * kPreviewSide / height), kPreviewSide };
}

QImage TemplatePreview(const QImage& source, int q, QImage::Format format)
{
    const QSize size = TemplatePreviewSize(source.size());
    if (size.width() < 1 || size.height() < 1)
        return {};
    QImage preview(size, QImage::Format_RGB32);
    if (preview.isNull())
        return {};
    const std::int64_t width = source.width();
    const std::int64_t height = source.height();
    const int w = size.width();
    const int h = size.height();
    // Each column's box: its first pixel and how many it takes (none for q below 0).
    const auto columns = static_cast<std::size_t>(w);
    std::vector<int> left(columns), span(columns);
    for (int x = 0; x < w; ++x) {
        const std::int64_t centre = x * width / w;
        const std::int64_t first = std::max<std::int64_t>(0, centre - q);
        const std::int64_t last = std::min<std::int64_t>(width - 1, centre + std::int64_t(q));
        left[std::size_t(x)] = int(std::min(first, width - 1));
        span[std::size_t(x)] = int(std::max<std::int64_t>(0, last - first + 1));
    }
    BoxPixels boxes(source, left, span);
    std::vector<std::int64_t> sums(columns * 3);
    std::vector<std::int64_t> counts(columns);
    for (int y = 0; y < h; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        std::fill(counts.begin(), counts.end(), 0);
        const std::int64_t centre = y * height / h;
        const std::int64_t top = std::max<std::int64_t>(0, centre - q);
        const std::int64_t bottom = std::min<std::int64_t>(height - 1, centre + std::int64_t(q));
        for (std::int64_t row = top; row <= bottom; ++row) {
            const QRgb* pixels = boxes.Row(int(row));
            if (!pixels)
                return {};
            for (std::size_t x = 0; x < columns; ++x) {
                const QRgb* box = pixels + boxes.Start(x);
                std::int64_t* sum = &sums[x * 3];
                for (int i = 0; i < span[x]; ++i) {
                    sum[0] += qRed(box[i]);
                    sum[1] += qGreen(box[i]);
                    sum[2] += qBlue(box[i]);
                }
                counts[x] += span[x];
            }
        }
        auto* out = reinterpret_cast<QRgb*>(preview.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::int64_t n = counts[std::size_t(x)];
            const std::int64_t* sum = &sums[std::size_t(x) * 3];
            out[x] = n == 0 ? qRgb(0, 0, 0) : qRgb(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n));
        }
    }
    return format == QImage::Format_RGB32 ? preview : preview.convertToFormat(format);
}
