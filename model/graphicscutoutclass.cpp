/*
 * Converts cut-out pictures to the program's format for a colour depth, and resets or duplicates
 * cut-out entries. DrawnCopyAtDepth paints pictures with alpha over white and converts others row
 * by row; it returns a null picture for a null source or when none can be allocated.
 * TransferMyDatas uses it to give a duplicate pixels of its own.
 */
#include "model/graphicscutoutclass.h"

#include "model/appsettings.h"
#include "model/pictureutils_pixels.h"

#include <QPainter>

#include <vector>

QImage DrawnCopyAtDepth(const QImage& source, int colorDepth)
{
    if (source.isNull())
        return {};
    QImage copy(source.size(), InternalImageFormat(colorDepth));
    if (copy.isNull())
        return {};
    if (source.hasAlphaChannel()) {
        // What the picture leaves out shows the new picture's white.
        copy.fill(Qt::white);
        QPainter painter(&copy);
        painter.drawImage(0, 0, source);
        return copy;
    }
    // Opaque pictures row by row, so that 16-bit colours widen as everywhere else in the program.
    std::vector<QRgb> row(size_t(source.width()));
    // One buffer of 32-bit colours serves every row, so source and copy may differ in pixel
    // format.
    for (int y = 0; y < source.height(); ++y) {
        ReadPixelRow(source, y, 0, source.width(), row.data());
        WritePixelRow(copy, y, 0, source.width(), row.data());
    }
    return copy;
}

void GraphicsCutOutClass::Init(int defaultOpacity)
{
    ImageCutOut = QImage();
    Top = 0;
    Left = 0;
    AbsolutePath.clear();
    Opacity = defaultOpacity;
    ImageTransparent = false;
}

std::shared_ptr<GraphicsCutOutClass> GraphicsCutOutClass::TransferMyDatas(int colorDepth) const
{
    auto copy = std::make_shared<GraphicsCutOutClass>();
    copy->AbsolutePath = AbsolutePath;
    copy->Left = Left;
    copy->Top = Top;
    copy->Opacity = Opacity;
    // Without a picture the flag is not copied either, and the new object keeps its own initial
    // ImageTransparent.
    if (!ImageCutOut.isNull()) {
        copy->ImageCutOut = DrawnCopyAtDepth(ImageCutOut, colorDepth);
        copy->ImageTransparent = ImageTransparent;
    }
    return copy;
}
