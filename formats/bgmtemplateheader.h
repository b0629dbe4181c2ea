#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// The 16 header bytes of a background file taken as a size template for a new map: only the layout the
// file claims and its two sizes are read, whatever the picture after them holds.

// `message` set: the reading ends there (after `signatureWarning`, when there is one). Otherwise `question`
// tells whether the map type must be asked (exactly one of the expected and the found type is VE2).
struct BGMTemplateHeader {
    QString signatureWarning; // for any signature but "MAPI" in any letter case
    QString message;
    int foundType = 3;
    bool question = false;
    std::int32_t widthBig = 0, heightBig = 0, widthLittle = 0, heightLittle = 0;

    // The sizes in the byte order of a type: 2 big-endian, any other little-endian.
    std::int32_t Width(int type) const { return type == 2 ? widthBig : widthLittle; }
    std::int32_t Height(int type) const { return type == 2 ? heightBig : heightLittle; }
};

inline constexpr int kBGMTemplateHeaderSize = 16;

// `bytes` are the file's first bytes, at most 16 of them; a file shorter than 16 bytes is refused whole,
// so no size is read past its end. `name` names the file in the messages.
BGMTemplateHeader ReadBGMTemplateHeader(QByteArrayView bytes, const QString& name, int expectedType);
