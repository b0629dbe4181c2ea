#include "operations/roofs/roofcomposites.h"

#include "formats/pixelcodec.h"
#include "model/pictureutils_pixels.h"
#include "operations/overview/overviewpictures.h"
#include "platform/largepages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr QRgb kWhiteRgb = 0x00FFFFFFu;

bool IsPureWhite(QRgb pixel)
{
    return (pixel & kWhiteRgb) == kWhiteRgb;
}

// Lays `count` roof pixels over the target row from `x` on, leaving out the pure white ones.
void LayRow(QImage& target, int y, int x, int count, const QRgb* pixels)
{
    uchar* row = target.scanLine(y);
    switch (target.format()) {
    case QImage::Format_RGB555: {
        auto* out = reinterpret_cast<quint16*>(row) + x;
        for (int i = 0; i < count; ++i)
            if (!IsPureWhite(pixels[i]))
                out[i] = RgbToRgb555(pixels[i]);
        break;
    }
    case QImage::Format_RGB888: {
        uchar* out = row + std::ptrdiff_t(x) * 3;
        for (int i = 0; i < count; ++i, out += 3)
            if (!IsPureWhite(pixels[i])) {
                out[0] = uchar(qRed(pixels[i]));
                out[1] = uchar(qGreen(pixels[i]));
                out[2] = uchar(qBlue(pixels[i]));
            }
        break;
    }
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: {
        auto* out = reinterpret_cast<QRgb*>(row) + x;
        for (int i = 0; i < count; ++i)
            if (!IsPureWhite(pixels[i]))
                out[i] = 0xFF000000u | pixels[i];
        break;
    }
    default:
        for (int i = 0; i < count; ++i)
            if (!IsPureWhite(pixels[i]))
                target.setPixel(x + i, y, 0xFF000000u | pixels[i]);
        break;
    }
}

// The columns [fromX, toX) and rows [fromY, toY) of a roof's picture that are laid over a composite of
// `size`; empty when none is.
struct LaidArea {
    qint64 fromX = 0, toX = 0, fromY = 0, toY = 0;
    bool Empty() const { return fromX >= toX || fromY >= toY; }
};

LaidArea LaidAreaOf(const RoofCoordinatesClass& roof, const QImage& picture, QSize size)
{
    const qint64 rows = std::min<qint64>(roof.Height, picture.height());
    const qint64 columns = std::min<qint64>({ qint64(roof.Width), qint64(roof.VisibleWidth), qint64(picture.width()) });
    if (rows <= 0 || columns <= 0)
        return {};
    // In 64 bits: a roof far outside the map must not wrap into it.
    return { std::max<qint64>(0, -qint64(roof.Left)), std::min<qint64>(columns, qint64(size.width()) - roof.Left),
        std::max<qint64>(0, -qint64(roof.Top)), std::min<qint64>(rows, qint64(size.height()) - roof.Top) };
}

// Lays the roof over `target`, which holds the composite's pixels from `origin` on; the roof is cut to the
// composite of `size`, and then to the target.
void LayRoof(QImage& target, const RoofCoordinatesClass& roof, const QImage& picture, std::vector<QRgb>& row,
    QSize size, QPoint origin)
{
    LaidArea area = LaidAreaOf(roof, picture, size);
    area.fromX = std::max<qint64>(area.fromX, qint64(origin.x()) - roof.Left);
    area.toX = std::min<qint64>(area.toX, qint64(origin.x()) + target.width() - roof.Left);
    area.fromY = std::max<qint64>(area.fromY, qint64(origin.y()) - roof.Top);
    area.toY = std::min<qint64>(area.toY, qint64(origin.y()) + target.height() - roof.Top);
    if (area.Empty())
        return;
    const int count = int(area.toX - area.fromX);
    row.resize(std::size_t(count));
    for (qint64 y = area.fromY; y < area.toY; ++y) {
        ReadPixelRowWhiteRespecting(picture, int(y), int(area.fromX), count, row.data());
        LayRow(target, int(roof.Top + y - origin.y()), int(roof.Left + area.fromX - origin.x()), count, row.data());
    }
}

} // namespace

QImage ComposeRoofsOverBackground(const QImage& background, const RoofListClass& roofs, bool interior, bool overWhite)
{
    if (background.isNull())
        return {};
    // Hundreds of megabytes on the largest maps, written whole right after: large pages spare most of the
    // system's page handling.
    QImage composite = NewLargePicture(background.width(), background.height(), background.format());
    if (composite.isNull())
        return {};
    if (overWhite) {
        composite.fill(Qt::white);
    }
    else {
        // The rows lie one after the other in both, as QImage lays out a picture of its own.
        const std::size_t rowBytes = std::size_t(background.bytesPerLine());
        if (composite.bytesPerLine() == background.bytesPerLine())
            std::memcpy(composite.bits(), background.constBits(), rowBytes * std::size_t(background.height()));
        else
            for (int y = 0; y < background.height(); ++y)
                std::memcpy(composite.scanLine(y), background.constScanLine(y), rowBytes);
    }
    std::vector<QRgb> row;
    for (const RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor) {
        const QImage& picture = interior ? roof->InteriorPic : roof->ExteriorPic;
        if (!picture.isNull())
            LayRoof(composite, *roof, picture, row, composite.size(), QPoint());
    }
    return composite;
}

namespace {

// The roofs laid over the background's rows as they are read: for each row the roofs that cross it, in
// list order, each with its columns.
class RoofRows : public RowOverlay {
public:
    RoofRows(const QImage& background, const RoofListClass& roofs, bool interior)
        : firstOfRow_(std::size_t(background.height()) + 1, 0)
    {
        for (const RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor) {
            const QImage& picture = interior ? roof->InteriorPic : roof->ExteriorPic;
            if (picture.isNull())
                continue;
            const LaidArea area = LaidAreaOf(*roof, picture, background.size());
            if (area.Empty())
                continue;
            laid_.push_back({ roof, &picture, area });
            widest_ = std::max(widest_, int(area.toX - area.fromX));
            for (qint64 y = roof->Top + area.fromY; y < roof->Top + area.toY; ++y)
                ++firstOfRow_[std::size_t(y) + 1];
        }
        for (std::size_t y = 1; y < firstOfRow_.size(); ++y)
            firstOfRow_[y] += firstOfRow_[y - 1];
        roofsOfRows_.resize(firstOfRow_.back());
        std::vector<std::size_t> next(firstOfRow_.begin(), firstOfRow_.end() - 1);
        for (std::uint32_t i = 0; i < laid_.size(); ++i) {
            const Laid& roof = laid_[i];
            for (qint64 y = roof.roof->Top + roof.area.fromY; y < roof.roof->Top + roof.area.toY; ++y)
                roofsOfRows_[next[std::size_t(y)]++] = i;
        }
    }

    bool Covers(int row) const override { return firstOfRow_[std::size_t(row) + 1] > firstOfRow_[std::size_t(row)]; }

    void Lay(QImage& copy, int row) const override
    {
        std::vector<QRgb> pixels(static_cast<std::size_t>(widest_));
        for (std::size_t k = firstOfRow_[std::size_t(row)]; k < firstOfRow_[std::size_t(row) + 1]; ++k) {
            const Laid& laid = laid_[roofsOfRows_[k]];
            const int count = int(laid.area.toX - laid.area.fromX);
            ReadPixelRowWhiteRespecting(
                *laid.picture, int(row - laid.roof->Top), int(laid.area.fromX), count, pixels.data());
            LayRow(copy, 0, int(laid.roof->Left + laid.area.fromX), count, pixels.data());
        }
    }

private:
    struct Laid {
        const RoofCoordinatesClass* roof;
        const QImage* picture;
        LaidArea area;
    };
    std::vector<Laid> laid_;
    std::vector<std::size_t> firstOfRow_;
    std::vector<std::uint32_t> roofsOfRows_;
    int widest_ = 0;
};

} // namespace

QImage RescaledRoofComposite(const QImage& background, const RoofListClass& roofs, bool interior, QSize oldSize,
    QSize newSize, QImage::Format format)
{
    if (background.isNull())
        return {};
    QImage scaled = RescaledPictureSpace(newSize, format);
    if (scaled.isNull())
        return {};
    const RoofRows overlay(background, roofs, interior);
    const RescaledParts parts(background, oldSize, newSize, format, &overlay);
    parts.Fill(scaled);
    return scaled;
}
