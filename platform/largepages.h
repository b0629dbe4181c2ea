#pragma once

#include <QImage>

#include <cstddef>

// Asks the system to back a freshly allocated, not yet written block with large memory pages. A map's
// tile layers and a data file's text run to tens of megabytes, and filling them page by page spends
// more time in the system's page handling than in the writing itself. A hint only: where the system
// has no such pages, or declines, nothing changes.
void AdviseLargePages(void* data, std::size_t bytes);

// A new picture whose pixels, not yet written, are advised for large pages: for the map's background
// and layers, hundreds of megabytes that are written whole right after. Null when its memory cannot
// be had.
QImage NewLargePicture(int width, int height, QImage::Format format);
