#include "operations/roofs/roofcomposites.h"

#include "formats/pixelcodec.h"
#include "model/pictureutils_pixels.h"
#include "platform/largepages.h"

#include <algorithm>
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

void LayRoof(QImage& target, const RoofCoordinatesClass& roof, const QImage& picture, std::vector<QRgb>& row)
{
    const qint64 rows = std::min<qint64>(roof.Height, picture.height());
    const qint64 columns = std::min<qint64>({ qint64(roof.Width), qint64(roof.VisibleWidth), qint64(picture.width()) });
    if (rows <= 0 || columns <= 0)
        return;
    // The laid area cut to the target, in 64 bits: a roof far outside the map must not wrap into it.
    const qint64 fromX = std::max<qint64>(0, -qint64(roof.Left));
    const qint64 toX = std::min<qint64>(columns, qint64(target.width()) - roof.Left);
    const qint64 fromY = std::max<qint64>(0, -qint64(roof.Top));
    const qint64 toY = std::min<qint64>(rows, qint64(target.height()) - roof.Top);
    if (fromX >= toX || fromY >= toY)
        return;
    const int count = int(toX - fromX);
    row.resize(std::size_t(count));
    for (qint64 y = fromY; y < toY; ++y) {
        ReadPixelRowWhiteRespecting(picture, int(y), int(fromX), count, row.data());
        LayRow(target, int(roof.Top + y), int(roof.Left + fromX), count, row.data());
    }
}

} // namespace

QImage ComposeRoofsOverBackground(const QImage& background, const RoofListClass& roofs, bool interior, bool overWhite)
{
    if (background.isNull())
        return {};
    QImage composite = NewLargePicture(background.width(), background.height(), background.format());
    if (composite.isNull())
        return {};
    if (overWhite) {
        composite.fill(Qt::white);
    }
    else {
        const std::size_t rowBytes = std::size_t(background.bytesPerLine());
        for (int y = 0; y < background.height(); ++y)
            std::memcpy(composite.scanLine(y), background.constScanLine(y), rowBytes);
    }
    std::vector<QRgb> row;
    for (const RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor) {
        const QImage& picture = interior ? roof->InteriorPic : roof->ExteriorPic;
        if (!picture.isNull())
            LayRoof(composite, *roof, picture, row);
    }
    return composite;
}
