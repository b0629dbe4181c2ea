/*
 * Checks that 16-bit Targa files are read and written exactly. Files are assembled in memory by
 * TargaFile and read through Load, or saved to a temporary folder and compared byte by byte
 * through ReadAll. A colour channel keeps five bits, so expected values are multiples of 8 and
 * full intensity comes back as 248. ScriptedDialogs is not passed to the calls under test, so it
 * has to be alive before a load or save whose progress is inspected. Refusals come with a message
 * or with an empty one, and the tests keep the two apart.
 */
#include <gtest/gtest.h>

#include "formats/targa16.h"
#include "model/pictureutils_pixels.h"
#include "platform/userdialogs.h"
#include "support/memoryrefused.h"
#include "support/ordinaryuser.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <vector>

namespace {

// A file that cannot be opened gives an empty array, so a save that wrote nothing shows up as a
// byte mismatch in the caller.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A header as the format lays it out; the pixel words follow in the order given.
QByteArray TargaFile(int width, int height, const std::vector<quint16>& pixels, int imageType = 2, int depth = 16,
    int descriptor = 0x20, QByteArray beforePixels = {}, QByteArray header = {})
{
    // A caller's own header replaces the built one whole: imageType, depth and descriptor then
    // have no effect, and only the two sides are still written into it.
    if (header.isEmpty()) {
        header = QByteArray(18, '\0');
        header[2] = char(imageType);
        header[16] = char(depth);
        header[17] = char(descriptor);
    }
    qToLittleEndian<quint16>(quint16(width), header.data() + 12);
    qToLittleEndian<quint16>(quint16(height), header.data() + 14);
    QByteArray bytes = header + beforePixels;
    for (quint16 pixel : pixels) {
        bytes.append(char(pixel & 0xFF));
        bytes.append(char(pixel >> 8));
    }
    return bytes;
}

// Reads from memory under the fixed name tree.tga, which is the name the expected messages
// contain.
FileResultOf<QImage> Load(const QByteArray& bytes, bool showMessages = true)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return gmLoad16bitTARGA(buffer, QStringLiteral("tree.tga"), showMessages);
}

QRgb Pixel(const QImage& picture, int x, int y)
{
    QRgb rgb;
    ReadPixelRow(picture, y, x, 1, &rgb);
    return rgb;
}

// A picture whose every pixel differs from its neighbours, channels already multiples of 8.
QImage Pattern(int width, int height, QImage::Format format = QImage::Format_RGB888)
{
    QImage picture(width, height, format);
    std::vector<QRgb> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        // Multiples of 8 lose nothing when cut to five bits: 40 becomes 5 and returns as 40. The
        // mask makes colours repeat after 32 columns: x = 32 gives red 256 & 0xF8 = 0, as x = 0
        // does.
        for (int x = 0; x < width; ++x)
            row[size_t(x)] = qRgb((x * 8) & 0xF8, (y * 24) & 0xF8, ((x + y) * 40) & 0xF8);
        WritePixelRow(picture, y, 0, width, row.data());
    }
    return picture;
}

} // namespace

TEST(Targa16, WritesHeaderAndLittleEndianPixels)
{
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("white.tga"));
    QImage white(1, 1, QImage::Format_RGB888);
    white.fill(Qt::white);
    ASSERT_TRUE(gmWrite16bitTargaFile(path, white, QStringLiteral("tree image")).ok);
    // Byte 2 is the image type, bytes 12 to 15 are the sides, byte 16 is the depth 0x10 and byte
    // 17 the descriptor, where 0x20 marks top-down rows. White is 31 in each channel, 0x7FFF,
    // stored as FF 7F with bit 15 clear.
    EXPECT_EQ(ReadAll(path), QByteArray::fromHex("000002000000000000000000010001001021ff7f"));
    EXPECT_EQ(dialogs.progressTexts, std::vector<QString> { QStringLiteral("saving tree image TARGA file...") });
    EXPECT_FALSE(dialogs.progressOpen);

    QImage red(2, 1, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(gmWrite16bitTargaFile(path, red, QStringLiteral("layer")).ok);
    // Skipping twelve bytes leaves sides, depth, descriptor and pixels. Red 255 >> 3 is 31, and 31
    // << 10 is 0x7C00, so each pixel is stored as 00 7C.
    EXPECT_EQ(ReadAll(path).mid(12), QByteArray::fromHex("020001001021007c007c"));

    const FileResultOf<QImage> back = gmLoad16bitTARGA(path, true);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.value.size(), QSize(2, 1));
    EXPECT_EQ(Pixel(back.value, 1, 0), qRgb(248, 0, 0));
    EXPECT_EQ(dialogs.progressTexts.back(), QStringLiteral("loading white.tga picture file..."));
}

TEST(Targa16, RoundTripsEveryPixelAtRowWidthsAroundTheBlockSize)
{
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pattern.tga"));
    // Rows of 24 and 48 end on a multiple of 24; widths 1, 23 and 25 leave 1, 23 and 1 pixels
    // over, so an error in handling the rest of a row would show.
    for (int width : { 1, 23, 24, 25, 48 }) {
        for (QImage::Format format : { QImage::Format_RGB888, QImage::Format_RGB555, QImage::Format_RGB32 }) {
            const QImage picture = Pattern(width, 3, format);
            ASSERT_TRUE(gmWrite16bitTargaFile(path, picture, QStringLiteral("test")).ok);
            const QByteArray file = ReadAll(path);
            // Rows are packed without padding: width 25 gives 18 + 150 = 168 bytes. QImage pads
            // its own rows to four bytes, so the writer cannot simply copy them out by their
            // stride.
            EXPECT_EQ(file.size(), 18 + 2 * width * 3) << width;

            const FileResultOf<QImage> back = gmLoad16bitTARGA(path, false, format);
            ASSERT_TRUE(back.ok) << back.message.toStdString();
            EXPECT_EQ(back.value.format(), format);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(Pixel(back.value, x, y), Pixel(picture, x, y)) << width << ": " << x << "," << y;
            }
            // Writing what was read changes nothing further.
            ASSERT_TRUE(gmWrite16bitTargaFile(path, back.value, QStringLiteral("test")).ok);
            EXPECT_EQ(ReadAll(path), file) << width;
        }
    }
}

TEST(Targa16, BottomUpAndTopDownFilesGiveTheSamePicture)
{
    const std::vector<quint16> topDown { 0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0000, 0x4210 };
    const std::vector<quint16> bottomUp { 0x7FFF, 0x0000, 0x4210, 0x7C00, 0x03E0, 0x001F };
    ScriptedDialogs dialogs;
    const FileResultOf<QImage> a = Load(TargaFile(3, 2, topDown, 2, 16, 0x21));
    // Checked before the second load, which records its steps in the same object.
    EXPECT_EQ(dialogs.lastProgressStep, 0);
    // Without 0x20 in the descriptor the first stored row is the bottom one.
    const FileResultOf<QImage> b = Load(TargaFile(3, 2, bottomUp, 2, 16, 0x01));
    EXPECT_EQ(dialogs.lastProgressStep, 2); // reading upward, the bar counts the rows done
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(a.value, b.value);
    EXPECT_EQ(Pixel(a.value, 0, 0), qRgb(248, 0, 0));
    // 0x4210 holds 16 in each channel, and 16 * 8 = 128.
    EXPECT_EQ(Pixel(a.value, 2, 1), qRgb(128, 128, 128));

    // The writer always stores top-down: a bottom-up file is rewritten with its rows swapped.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.tga"));
    ASSERT_TRUE(gmWrite16bitTargaFile(path, b.value, QStringLiteral("x")).ok);
    // The whole file is compared, so the expected one needs descriptor 0x21 instead of TargaFile's
    // default 0x20: the writer also sets bit 0.
    EXPECT_EQ(ReadAll(path), TargaFile(3, 2, topDown, 2, 16, 0x21));
}

TEST(Targa16, ReadsPastIdFieldAndColourMapAndIgnoresAttributeBitAndTrailer)
{
    struct Case {
        const char* what;
        int idLength, mapEntries, entryBits, depth, mapBytes;
    };
    // A map entry takes whole bytes: 256 entries of 24 bits fill 768 bytes, while 15 bits round up
    // to two bytes and give 512. Pixels of depth 15 are still two bytes wide.
    for (auto [what, idLength, mapEntries, entryBits, depth, mapBytes] : { Case { "24-bit map", 10, 256, 24, 16, 768 },
             { "15-bit map", 0, 256, 15, 16, 512 }, { "15-bit depth", 0, 0, 0, 15, 0 } }) {
        QByteArray header(18, '\0');
        header[0] = char(idLength);
        header[1] = mapEntries ? 1 : 0;
        header[2] = 2;
        qToLittleEndian<quint16>(quint16(mapEntries), header.data() + 5);
        header[7] = char(entryBits);
        header[16] = char(depth);
        header[17] = 0x20;
        // A reader that started too early would take this filler for pixels and give other
        // colours. With the 10-byte id and the 768-byte map the pixels start at 18 + 778 = 796.
        const QByteArray skipped(idLength + mapBytes, '\x55');
        QByteArray file = TargaFile(2, 1, { 0x801F, 0x7C00 }, 2, depth, 0x20, skipped, header);
        file += QByteArray("TRUEVISION-XFILE.");
        const FileResultOf<QImage> result = Load(file);
        ASSERT_TRUE(result.ok) << what << ": " << result.message.toStdString();
        // 0x801F is blue 31 with bit 15 set; the bit changes nothing and the colour is 31 * 8 =
        // 248.
        EXPECT_EQ(Pixel(result.value, 0, 0), qRgb(0, 0, 248)) << what;
        EXPECT_EQ(Pixel(result.value, 1, 0), qRgb(248, 0, 0)) << what;
    }
}

TEST(Targa16, RefusedFilesNameTheirFault)
{
    const std::vector<quint16> pixels(6, 0x1234);
    const QByteArray good = TargaFile(3, 2, pixels);
    QByteArray shortHeader = good.left(17);
    struct Case {
        const char* what;
        QByteArray file;
        const char* message;
    };
    // The RLE file has no pixels and is still refused for its type, so the encoding has to be
    // judged before the amount of data. Sides of 65535 need 8,589,672,450 bytes, more than 32 bits
    // can count, so the size has to be computed in a wider type. In the noise, byte 16 is 0xC3,
    // which must be read unsigned to give 195.
    const Case cases[] = {
        { "header only", good.left(18), "Load TGA: unexpected end of file after header in tree.tga" },
        { "one byte short", good.chopped(1), "Load TGA: too few pixel datas in file tree.tga" },
        { "short header", shortHeader, "Load TGA: unexpected end of file in header of tree.tga" },
        { "zero width", TargaFile(0, 2, pixels),
            "Load TGA: picture has no pixels (width or height 0) in file tree.tga" },
        { "zero height", TargaFile(3, 0, pixels),
            "Load TGA: picture has no pixels (width or height 0) in file tree.tga" },
        { "24-bit", TargaFile(3, 2, pixels, 2, 24),
            "Load TGA: image is not 16-bit encoded: file tree.tga is a 24-bit Uncompressed, True-color Image. "
            "Operation stopped." },
        { "RLE 16-bit, before any length test", TargaFile(3, 2, {}, 10, 16),
            "Load TGA: image is not 16-bit encoded: file tree.tga is a 16-bit RLE-compressed, True-color Image. "
            "Operation stopped." },
        { "colour-mapped", TargaFile(3, 2, pixels, 1, 8),
            "Load TGA: image is not 16-bit encoded: file tree.tga is a 8-bit Uncompressed, Color-mapped Image. "
            "Operation stopped." },
        { "type 5", TargaFile(3, 2, pixels, 5, 16),
            "Load TGA: image is not 16-bit encoded: file tree.tga is a 16-bit unknown Image Type. Operation stopped." },
        { "width above 32767 with too few pixels", TargaFile(40000, 1, pixels),
            "Load TGA: too few pixel datas in file tree.tga" },
        { "largest sides, a few pixels", TargaFile(65535, 65535, pixels),
            "Load TGA: too few pixel datas in file tree.tga" },
        { "empty file", QByteArray(), "Load TGA: unexpected end of file in header of tree.tga" },
        { "binary noise", QByteArray::fromHex("9fe3a7114200ff07808013374e2dbe0fc35a0102fffe00017f80"),
            "Load TGA: image is not 16-bit encoded: file tree.tga is a 195-bit unknown Image Type. "
            "Operation stopped." },
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        // With messages switched off the reason still comes back in the result.
        const FileResultOf<QImage> result = Load(c.file, false);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_TRUE(result.value.isNull()) << c.what;
        EXPECT_EQ(result.message, QString::fromLatin1(c.message)) << c.what;
        EXPECT_TRUE(dialogs.progressTexts.empty()) << c.what;
    }
}

#if !defined(Q7V_UNDER_ASAN)
// A picture whose memory the allocator refuses cannot be created: the file is refused for want of memory
// before any progress, and the reader reads again once memory is given back.
TEST(Targa16, APictureWhoseMemoryIsRefusedIsRefusedForWantOfMemory)
{
    // Built before memory is refused, because its pixels alone take 131,072 bytes.
    const QByteArray file = TargaFile(256, 256, std::vector<quint16>(256 * 256, 0x1234));
    ScriptedDialogs dialogs;
    // Declared outside the block so that the checks run after the refusal has ended and can
    // allocate for their own output.
    FileResultOf<QImage> result;
    {
        const MemoryRefused refused;
        ASSERT_TRUE(refused.Refusing());
        result = Load(file);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.value.isNull());
    EXPECT_EQ(result.message, QStringLiteral("Load TGA: not enough memory to create picture for tree.tga"));
    EXPECT_TRUE(dialogs.progressTexts.empty());
    EXPECT_TRUE(Load(file).ok) << "memory is given again";
}
#endif

TEST(Targa16, TypeNames)
{
    struct Case {
        int type;
        const char* name;
    };
    // The first entry names Case to give the list its element type; the bare braces after it could
    // not be deduced alone.
    for (auto [type, name] : { Case { 0, "No Image Data Included" }, { 1, "Uncompressed, Color-mapped Image" },
             { 3, "Uncompressed, Black-and-white Image" }, { 9, "RLE-compressed, Color-mapped Image" },
             { 11, "RLE-compressed, Black-and-white Image" }, { -1, "unknown Image Type" } })
        EXPECT_EQ(TargaImageTypeToText(type), QString::fromLatin1(name)) << type;
}

TEST(Targa16, MissingFilesAndUnwritablePictures)
{
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.tga"));
    // The silent kind of refusal: ok is false and the message is empty, even though messages are
    // asked for.
    const auto refused = [](const QString& path) {
        const FileResultOf<QImage> result = gmLoad16bitTARGA(path, true);
        EXPECT_FALSE(result.ok) << path.toStdString();
        EXPECT_TRUE(result.message.isEmpty()) << result.message.toStdString();
    };
    for (const QString& path : { QString(), missing, dir.path() })
        refused(path);
    // a file its owner may not read, which the administrator reads all the same (where it can be tried)
    if (NoOrdinaryRightsFor(dir.path()).empty()) {
        const QString locked = dir.filePath(QStringLiteral("locked.tga"));
        {
            // The file closes at the end of this block, before its rights change. It holds a valid
            // picture, leaving the missing read right as the only ground for refusal.
            QFile file(locked);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(TargaFile(1, 1, { 0x1234 }));
        }
        GiveToOrdinaryUser(dir.path());
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        RunWithOrdinaryRights([&] {
            // Shows that the file really is closed to this user before the reader is tried. A
            // failed ASSERT leaves only the lambda, not the whole test.
            ASSERT_FALSE(QFile(locked).open(QIODevice::ReadOnly));
            refused(locked);
        });
    }

    // Qt makes a null picture when a side is 0, so both entries are null and are refused without a
    // message.
    for (const QImage& picture : { QImage(), QImage(0, 5, QImage::Format_RGB555) }) {
        const FileResult result = gmWrite16bitTargaFile(missing, picture, QStringLiteral("x"));
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.isEmpty());
    }
    // 65536 is one more than the two-byte side fields can hold and would be stored as 0.
    for (const QSize size : { QSize(65536, 1), QSize(1, 65536) }) {
        const FileResult tooLarge
            = gmWrite16bitTargaFile(missing, QImage(size, QImage::Format_RGB555), QStringLiteral("x"));
        EXPECT_FALSE(tooLarge.ok);
        EXPECT_EQ(tooLarge.message,
            QStringLiteral("Save 16bit-TARGA-file: picture is too large for a TARGA file (at most "
                           "65535 pixels wide and high): missing.tga"));
    }
    // The four refused saves above must stop before creating the file, so that no empty one is
    // left behind.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(dialogs.progressTexts.empty());

    // The folder is never made, so the file cannot be created. This failure does carry a message,
    // which names the file without its folder.
    const QString noFolder = dir.filePath(QStringLiteral("none/layer-shadow.tga"));
    const FileResult failed = gmWrite16bitTargaFile(noFolder, QImage(2, 2, QImage::Format_RGB555), QStringLiteral("x"));
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.message,
        QStringLiteral("Save 16bit-TARGA-file: TARGA-file could not be created: "
                       "layer-shadow.tga  -  last error code=100 Destination does not exist."));
}

TEST(Targa16, LargestSideRoundTrips)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.tga"));
    QImage picture(65535, 1, QImage::Format_RGB555);
    picture.fill(0);
    ASSERT_TRUE(gmWrite16bitTargaFile(path, picture, QStringLiteral("x")).ok);
    const FileResultOf<QImage> back = gmLoad16bitTARGA(path, false);
    ASSERT_TRUE(back.ok);
    // 65535 is stored as FF FF, which read as a signed 16-bit number would give -1.
    EXPECT_EQ(back.value.width(), 65535);
}
