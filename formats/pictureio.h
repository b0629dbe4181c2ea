#pragma once

#include "formats/fileresult.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// Picture files other than the map's own: whatever Qt's image plugins read and write (PNG, JPEG, BMP,
// TIFF, ...) and QuickDraw pictures (formats/pict.h), which Qt does not know.
//
// Decoded pictures are kept small: 16-bit and 24-bit pictures stay as they are, every other picture
// becomes Format_RGB888. Transparent parts are laid on white, the colour that the shadow and trunk
// layers leave transparent, so a picture with an alpha channel imports as it looks.

// Reads a picture file, PICT recognised by its content. A file that is missing, unreadable or that
// no decoder knows fails with an empty message (the imports pass over it silently); a PICT file that
// is damaged fails with the PICT reader's message. Map-sized pictures (up to about a billion pixels)
// are allowed past Qt's usual allocation limit.
FileResultOf<QImage> ReadPictureFile(const QString& path);

// The picture as the imports keep it (see above).
QImage CompactPicture(QImage picture);

// The formats the picture export offers, lower case ("bmp", "jpeg", "pict", "png", ...).
QList<QByteArray> PictureExportFormats();

// The format that a file name's suffix stands for ("pct" and "pic" are PICT), empty for none.
QByteArray PictureFormatForPath(const QString& path);

// Writes the picture in `format` (by the path's suffix when empty) through one atomic save. Failures:
// "Save picture: unknown picture format: <name>" and the file error message "Save picture:
// picture-file could not be created: <name>  -  last error code=<code> <text>".
FileResult WritePictureFile(const QString& path, const QImage& picture, QByteArray format = {});
