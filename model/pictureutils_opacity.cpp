/*
 * Multiplies an image by the brightness of a shadow picture and puts the result into a target, row
 * by row. The rectangle is first cut down to what the target, the image and the shadow have in
 * common, because the row helpers do no range check of their own. Two row buffers are then filled
 * from the sources, the image's buffer is darkened in place, and that buffer is written to the
 * target.
 */
#include "model/pictureutils_opacity.h"

#include "model/pictureutils_pixels.h"
#include "platform/userdialogs.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Scaling all three channels by the same factor keeps hue and saturation and scales the value.
QRgb Darken(QRgb image, QRgb shadow)
{
    const int shadowValue = std::max({ qRed(shadow), qGreen(shadow), qBlue(shadow) });
    // Adding 127 rounds to the nearest value: channel 50 under a shadow value of 100 gives 5127 /
    // 255 = 20, where plain division would give 19.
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
    // 64 bits, so that no far-off rectangle or source position can overflow.
    const std::int64_t dx = std::int64_t(sourceLeft) - left;
    const std::int64_t dy = std::int64_t(sourceTop) - top;
    // -dx is the target column that reads source column 0: with left 10 and sourceLeft -4, dx is
    // -14 and drawing starts at column 14.
    const std::int64_t first = std::max({ std::int64_t(left), std::int64_t(0), -dx });
    const std::int64_t last = std::min({ std::int64_t(left) + width, std::int64_t(target.width()), image.width() - dx,
                                  shadow.width() - dx })
        - 1;
    const std::int64_t firstRow = std::max({ std::int64_t(top), std::int64_t(0), -dy });
    const std::int64_t lastRow = std::min({ std::int64_t(top) + height, std::int64_t(target.height()),
                                     image.height() - dy, shadow.height() - dy })
        - 1;
    const QRect area = first > last || firstRow > lastRow
        ? QRect()
        : QRect(QPoint(int(first), int(firstRow)), QPoint(int(last), int(lastRow)));
    const QPoint offset(static_cast<int>(dx), static_cast<int>(dy)); // fits whenever the area is not empty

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
                // The mask keeps alpha out of the test. White would scale by 255 / 255 and change
                // nothing, so skipping it just saves work.
                if ((shadowRow[size_t(i)] & 0xFFFFFFu) != 0xFFFFFFu)
                    imageRow[size_t(i)] = Darken(imageRow[size_t(i)], shadowRow[size_t(i)]);
            }
            WritePixelRow(target, row, area.left(), columns, imageRow.data());
        }
    }
    Dialogs().ProgressClose();
}
