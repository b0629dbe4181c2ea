#pragma once

#include "formats/fileresult.h"

#include <QImage>
#include <QString>

class QIODevice;

// Uncompressed 16-bit true-colour TARGA files (image type 2, 5 bits per channel, little-endian), the
// form of the map's shadow and trunk layers and of tree images. A depth of 15 bits is read as 16.

// The name of a TARGA image type for messages ("Uncompressed, True-color Image").
QString TargaImageTypeToText(int imageType);

// Reads the picture into a new QImage of `format` (Format_RGB555 keeps the file's 5-bit channels; the
// other formats get each channel as the 5-bit value times 8). Rows stored bottom-up or top-down are
// both placed top-down. On failure the result carries the message; it is empty when the file is
// missing or unreadable, which the callers pass over silently. With `showMessages` false no progress
// window appears, and the callers do not show the message either.
FileResultOf<QImage> gmLoad16bitTARGA(
    const QString& path, bool showMessages, QImage::Format format = QImage::Format_RGB555);
// The same from an open device; `name` is the file's name for the messages.
FileResultOf<QImage> gmLoad16bitTARGA(
    QIODevice& device, const QString& name, bool showMessages, QImage::Format format = QImage::Format_RGB555);

// Writes the picture top-down as an 18-byte header and its pixels, nothing after them, with the
// progress window "saving <what> TARGA file..." (the bar moves every rows / progressStepCount rows).
// A null or empty picture writes nothing and fails without a message; a picture wider or taller than
// 65,535 pixels, which the header cannot hold, is refused with a message.
FileResult gmWrite16bitTargaFile(
    const QString& path, const QImage& picture, const QString& what, int progressStepCount = 20);
