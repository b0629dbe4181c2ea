#include "operations/newmap/newmapbackground.h"

#include "model/pictureutils_pixels.h"
#include "platform/largepages.h"

#include <algorithm>
#include <cstring>

namespace {

// Rows converted per step: a band small enough to stay in the caches, large enough to spend little on
// setting each conversion up.
constexpr int kBandRows = 16;

void FillWhite(uchar* line, qsizetype bytes, QImage::Format format)
{
    // White is every bit set, but for the pad bit of RGB555, which stays clear as Qt's own white has it.
    if (format == QImage::Format_RGB555) {
        auto* pixels = reinterpret_cast<quint16*>(line);
        std::fill(pixels, pixels + bytes / 2, quint16(0x7FFF));
        return;
    }
    std::memset(line, 0xFF, size_t(bytes));
}

} // namespace

QImage NewMapBackgroundPicture(int width, int height, QImage::Format format, const QImage& templatePicture)
{
    if (width < 1 || height < 1)
        return {};
    if (!templatePicture.isNull() && templatePicture.size() == QSize(width, height)
        && templatePicture.format() == format)
        return templatePicture;
    QImage background = NewLargePicture(width, height, format);
    if (background.isNull())
        return {};
    const qsizetype lineBytes = background.bytesPerLine();
    const int copiedRows = templatePicture.isNull() ? 0 : std::min(height, templatePicture.height());
    const int copiedColumns = templatePicture.isNull() ? 0 : std::min(width, templatePicture.width());
    const int bytesPerPixel = background.depth() / 8;
    const qsizetype copiedBytes = qsizetype(copiedColumns) * bytesPerPixel;
    const bool sameFormat = templatePicture.format() == format && templatePicture.colorCount() == 0;
    // Rows that lie one after the other in both, a whole row each: one copy of them all, which the
    // system library makes far faster than a copy a row.
    if (sameFormat && copiedRows > 0 && copiedBytes == lineBytes && templatePicture.bytesPerLine() == lineBytes) {
        std::memcpy(background.bits(), templatePicture.constBits(), size_t(lineBytes) * size_t(copiedRows));
        for (int y = copiedRows; y < height; ++y)
            FillWhite(background.scanLine(y), lineBytes, format);
        return background;
    }
    // The 16-bit templates of the program's 32-bit maps: each row widened straight into its place.
    const bool widened = templatePicture.format() == QImage::Format_RGB555
        && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32);
    for (int top = 0; top < copiedRows; top += kBandRows) {
        const int rows = std::min(kBandRows, copiedRows - top);
        if (sameFormat) {
            for (int y = top; y < top + rows; ++y)
                std::memcpy(background.scanLine(y), templatePicture.constScanLine(y), size_t(copiedBytes));
        }
        else if (widened) {
            for (int y = top; y < top + rows; ++y)
                Rgb555RowToRgb32AsQt(reinterpret_cast<const quint16*>(templatePicture.constScanLine(y)),
                    copiedColumns, reinterpret_cast<QRgb*>(background.scanLine(y)));
        }
        else {
            // The band of the template's own rows converted at once, read in place without a copy.
            QImage band = templatePicture.colorCount() == 0 ? QImage(templatePicture.constScanLine(top), copiedColumns,
                              rows, templatePicture.bytesPerLine(), templatePicture.format())
                                                            : templatePicture.copy(0, top, copiedColumns, rows);
            const QImage converted = band.convertToFormat(format);
            if (converted.isNull())
                return {};
            for (int y = 0; y < rows; ++y)
                std::memcpy(background.scanLine(top + y), converted.constScanLine(y), size_t(copiedBytes));
        }
        if (copiedBytes < lineBytes)
            for (int y = top; y < top + rows; ++y)
                FillWhite(background.scanLine(y) + copiedBytes, lineBytes - copiedBytes, format);
    }
    for (int y = copiedRows; y < height; ++y)
        FillWhite(background.scanLine(y), lineBytes, format);
    return background;
}
