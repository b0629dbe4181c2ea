#pragma once

#include "model/vhspriteclass.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

// What one read of a game sprite file ("SPRI" big-endian, "IRPS" little-endian) gives: the header ID
// and the sprite list in file order, with the messages to show. `read` is false only for an empty file:
// then nothing else changes. Entries that this file did not fill are empty records.
struct SpriteFileReadResult {
    bool read = false;
    QString headerID;
    std::vector<VHSpriteClass> sprites;
    QStringList messages;
};

// The most pixels one sprite picture may have; a larger sprite is read without pictures.
inline constexpr qint64 kLargestSpritePixels = 16 * 1024 * 1024;

// Reads the bytes of a sprite file named `fileName` (for the messages). The sprite count is cut to the
// records the bytes can hold (12 bytes each); a record lying outside the bytes ends the read with a
// message, the sprites read so far kept. Pictures are made in the format of `depth` bits, white where
// nothing is drawn; a sprite gets an image only when it has colour pixels and a shadow mask only when
// it has shadow codes.
SpriteFileReadResult ReadSpriteBytes(QByteArrayView bytes, const QString& fileName, int depth);
