#include "model/pictureutils_opacity.h"

#include "model/pictureutils_pixels.h"
#include "platform/userdialogs.h"

#include <algorithm>
#include <vector>

namespace {

// Scaling all three channels by the same factor keeps hue and saturation and scales the value.
QRgb Darken(QRgb image, QRgb shadow)
{
    const int shadowValue = std::max({ qRed(shadow), qGreen(shadow), qBlue(shadow) });
    const auto scale = [shadowValue](int channel) { return (channel * shadowValue + 127) / 255; };
    return qRgb(scale(qRed(image)), scale(qGreen(image)), scale(qBlue(image)));
}

} // namespace

void gmDrawPictureWithOpacity(QImage& target, const QImage& image, const QImage& shadow, int left, int top, int width,
    int height, int sourceLeft, int sourceTop)
{
    if (target.isNull() || image.isNull() || shadow.isNull())
        return;

    // Source positions are target positions moved by this offset; the reads stay inside both sources.
    const QPoint offset(sourceLeft - left, sourceTop - top);
    const QRect area = QRect(left, top, width, height) & target.rect() & image.rect().translated(-offset)
        & shadow.rect().translated(-offset);

    Dialogs().ProgressStart(height, QStringLiteral("pasting shadow over image..."), false);
    if (!area.isEmpty()) {
        const int columns = area.width();
        std::vector<QRgb> imageRow(static_cast<size_t>(columns));
        std::vector<QRgb> shadowRow(static_cast<size_t>(columns));
        for (int row = area.top(); row <= area.bottom(); ++row) {
            if (row % 30 == 0)
                Dialogs().ProgressGo(row);
            const int sourceRow = row + offset.y();
            const int sourceColumn = area.left() + offset.x();
            ReadPixelRow(image, sourceRow, sourceColumn, columns, imageRow.data());
            ReadPixelRow(shadow, sourceRow, sourceColumn, columns, shadowRow.data());
            for (int i = 0; i < columns; ++i) {
                if ((shadowRow[size_t(i)] & 0xFFFFFFu) != 0xFFFFFFu)
                    imageRow[size_t(i)] = Darken(imageRow[size_t(i)], shadowRow[size_t(i)]);
            }
            WritePixelRow(target, row, area.left(), columns, imageRow.data());
        }
    }
    Dialogs().ProgressClose();
}
