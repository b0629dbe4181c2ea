#include "operations/newmap/templatepreview.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kPreviewSide = 144;

// The pixels of the preview's boxes in one row of the picture, as 32-bit pixels. Each box takes `span`
// pixels from column `left`. A picture stored in 32 bits is read in place; one of whole bytes to a pixel
// whose boxes take less than its width has just their pixels gathered, side by side, into a row of its
// own format, and converts that; any other picture converts its rows whole. Either way every pixel is
// converted as a conversion of the whole picture converts it.
class BoxPixels {
public:
    BoxPixels(const QImage& source, const std::vector<int>& left, const std::vector<int>& span)
        : source_(source)
        , left_(left)
        , span_(span)
        , start_(left)
    {
        const QImage::Format format = source_.format();
        if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32)
            return;
        std::int64_t taken = 0;
        for (const int pixels : span_)
            taken += pixels;
        if (source_.depth() < 8 || taken >= source_.width()) {
            wholeRows_ = true;
            return;
        }
        gathered_ = QImage(int(taken), 1, format);
        if (gathered_.isNull())
            return;
        if (source_.colorCount() > 0)
            gathered_.setColorTable(source_.colorTable());
        int at = 0;
        for (std::size_t x = 0; x < span_.size(); ++x) {
            start_[x] = at;
            at += span_[x];
        }
    }

    // The row's pixels, box x's from Start(x) on; null when the memory for the conversion cannot be had.
    const QRgb* Row(int y)
    {
        const QImage::Format format = source_.format();
        if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32)
            return reinterpret_cast<const QRgb*>(source_.constScanLine(y));
        if (wholeRows_) {
            if (source_.colorCount() == 0) {
                const QImage row(source_.constScanLine(y), source_.width(), 1, source_.bytesPerLine(), format);
                converted_ = row.convertToFormat(QImage::Format_RGB32);
            }
            else {
                converted_ = source_.copy(0, y, source_.width(), 1).convertToFormat(QImage::Format_RGB32);
            }
        }
        else {
            if (gathered_.isNull())
                return nullptr;
            const std::size_t bytes = std::size_t(source_.depth() / 8);
            const uchar* from = source_.constScanLine(y);
            uchar* to = gathered_.bits();
            for (std::size_t x = 0; x < span_.size(); ++x)
                std::memcpy(to + std::size_t(start_[x]) * bytes, from + std::size_t(left_[x]) * bytes,
                    std::size_t(span_[x]) * bytes);
            converted_ = gathered_.convertToFormat(QImage::Format_RGB32);
        }
        return reinterpret_cast<const QRgb*>(converted_.constScanLine(0));
    }
    int Start(std::size_t x) const { return start_[x]; }

private:
    const QImage& source_;
    const std::vector<int>& left_;
    const std::vector<int>& span_;
    std::vector<int> start_;
    bool wholeRows_ = false;
    QImage gathered_;
    QImage converted_;
};

} // namespace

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
