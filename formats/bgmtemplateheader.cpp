/*
 * Parses a background header from bytes already in memory and reports whether its layout disagrees
 * with the map type the caller expects. An unknown signature only adds a warning; empty or short
 * input returns early with a message.
 */
#include "formats/bgmtemplateheader.h"

#include <QtEndian>

#include <algorithm>

BGMTemplateHeader ReadBGMTemplateHeader(QByteArrayView bytes, const QString& name, int expectedType)
{
    BGMTemplateHeader header;
    if (bytes.isEmpty()) {
        header.message = QStringLiteral("Load/import BGM: empty BGM file: ") + name;
        return header;
    }
    // Capped at the bytes present, since first() must not be asked for more than the view holds.
    const QByteArrayView signature = bytes.first(std::min<qsizetype>(bytes.size(), 4));
    if (signature.toByteArray().toUpper() != "MAPI")
        header.signatureWarning
            = QStringLiteral("file format may be wrong, header found: ") + QString::fromLatin1(signature);
    if (bytes.size() < kBGMTemplateHeaderSize) {
        header.message = QStringLiteral("Load/import BGM: unexpected end of file in header of BGM file ") + name;
        return header;
    }
    const auto* raw = reinterpret_cast<const uchar*>(bytes.data());
    const qint16 a = qFromBigEndian<qint16>(raw + 4);
    const qint16 b = qFromBigEndian<qint16>(raw + 6);
    header.foundType = (a == 1 || a == 2) && b == 0 ? 2 : 3;
    // Only type 2 against the rest matters: expected 4 and found 3 raises no question, expected 3
    // and found 2 does.
    header.question = (expectedType == 2) != (header.foundType == 2);
    header.widthBig = qFromBigEndian<qint32>(raw + 8);
    header.heightBig = qFromBigEndian<qint32>(raw + 12);
    header.widthLittle = qFromLittleEndian<qint32>(raw + 8);
    header.heightLittle = qFromLittleEndian<qint32>(raw + 12);
    return header;
}
