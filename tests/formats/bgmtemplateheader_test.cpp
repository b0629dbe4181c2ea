/*
 * Builds small BGM headers in memory and checks what ReadBGMTemplateHeader reports for them. One
 * test varies byte order, expected type and signature; the other cuts a good header short. Results
 * come back in one struct, where message holds a refusal and signatureWarning a doubt that does
 * not stop the reading.
 */
#include <gtest/gtest.h>

#include "formats/bgmtemplateheader.h"

#include <QtEndian>

namespace {

// Lays out 4 signature bytes, a and b, then width and height, 16 bytes in all. The two short
// fields stay big-endian in both forms; bigEndian turns only the sizes, as the reader has to tell
// the order from the fields before them. Four bytes of signature are copied without looking for
// its end.
QByteArray Header(const char* signature, qint16 a, qint16 b, qint32 width, qint32 height, bool bigEndian)
{
    QByteArray bytes(signature, 4);
    uchar raw[12];
    qToBigEndian(a, raw);
    qToBigEndian(b, raw + 2);
    if (bigEndian) {
        qToBigEndian(width, raw + 4);
        qToBigEndian(height, raw + 8);
    }
    else {
        qToLittleEndian(width, raw + 4);
        qToLittleEndian(height, raw + 8);
    }
    bytes.append(reinterpret_cast<const char*>(raw), 12);
    return bytes;
}

} // namespace

TEST(BGMTemplateHeader, BackgroundHeaderReadsByteOrderAndAsksOnlyAcrossVE2)
{
    const QByteArray vh3 = Header("MAPI", 0, 0, 1920, 1440, false);
    struct Case {
        int expected;
        bool question;
    };
    // The found type stays 3 whatever is expected. Only 2 against 3 raises the question, in either
    // direction: the ve2 case below finds 2 where 3 is expected.
    for (const auto& c : { Case { 3, false }, Case { 2, true }, Case { 6, false }, Case { 7, false } }) {
        const BGMTemplateHeader header = ReadBGMTemplateHeader(vh3, QStringLiteral("a.bgm"), c.expected);
        EXPECT_TRUE(header.message.isEmpty());
        EXPECT_EQ(header.foundType, 3);
        EXPECT_EQ(header.question, c.question) << c.expected;
        EXPECT_EQ(header.Width(3), 1920);
        EXPECT_EQ(header.Height(3), 1440);
    }
    const BGMTemplateHeader ve2 = ReadBGMTemplateHeader(Header("MAPI", 2, 0, 960, 480, true), QString(), 3);
    EXPECT_EQ(ve2.foundType, 2);
    EXPECT_TRUE(ve2.question);
    EXPECT_EQ(ve2.Width(2), 960);
    EXPECT_EQ(ve2.Height(2), 480);
    EXPECT_EQ(ReadBGMTemplateHeader(Header("MAPS", 0, 0, 1, 1, false), QString(), 3).signatureWarning,
        QStringLiteral("file format may be wrong, header found: MAPS"));
    EXPECT_TRUE(ReadBGMTemplateHeader(Header("mapi", 0, 0, 1, 1, false), QString(), 3).signatureWarning.isEmpty());
}

// Any file shorter than the 16 header bytes is refused whole: no size is read past its end.
TEST(BGMTemplateHeader, ShortBackgroundFilesAreRefused)
{
    const QByteArray full = Header("MAPI", 0, 0, 1920, 1440, false);
    const QString end = QStringLiteral("Load/import BGM: unexpected end of file in header of BGM file b.bgm");
    for (int size : { 4, 8, 12, 13, 14, 15 }) {
        const BGMTemplateHeader header = ReadBGMTemplateHeader(full.left(size), QStringLiteral("b.bgm"), 3);
        EXPECT_EQ(header.message, end) << size;
        EXPECT_TRUE(header.signatureWarning.isEmpty()) << size;
    }
    // Two bytes do not even fill the signature, so the warning about "MA" comes along with the
    // refusal.
    const BGMTemplateHeader two = ReadBGMTemplateHeader(full.left(2), QStringLiteral("b.bgm"), 3);
    EXPECT_EQ(two.signatureWarning, QStringLiteral("file format may be wrong, header found: MA"));
    EXPECT_EQ(two.message, end);
    EXPECT_EQ(ReadBGMTemplateHeader({}, QStringLiteral("b.bgm"), 3).message,
        QStringLiteral("Load/import BGM: empty BGM file: b.bgm"));
}
