#pragma once

#include <QImage>
#include <QSize>

// The size template's preview in the "Create new map" dialog: the picture in small, by box means.

// The preview's size for a picture: 144 along its longer side, the other side in proportion
// (truncated); a square gives 144 x 144. Empty when a side comes out as 0.
QSize TemplatePreviewSize(QSize picture);
// The preview by box means: for each preview pixel the source pixel at the truncated centre and the
// pixels up to q around it (clipped to the picture) averaged per channel; q below 0 gives black. The
// source is read in its own format, only the rows that the boxes touch, and of those only the boxes' pixels
// are converted while the boxes take less than a row. Null when the size is empty, and when the memory for
// the preview or for a row of the source in 32-bit pixels cannot be had.
QImage TemplatePreview(const QImage& source, int q, QImage::Format format);
