/*
 * Exercises reading and writing picture files on disk, from a saved image to the pixels that come
 * back. Each test works in a temporary folder of its own, which is removed with its contents when
 * the test ends, so the tests share no state and run in any order. Pixels are compared as QRgb
 * values, so the format a picture is read into matters only where a test checks it.
 */
#include <gtest/gtest.h>

#include "formats/pictureio.h"
#include "formats/pictureio_testing.h"

#include <QDir>
#include <QTemporaryDir>

using namespace picturetesting;

namespace {

TEST(PictureFile, DecodedPicturesAreKeptCompactAndTransparencyLiesOnWhite)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("layer.png"));
    QImage transparent(2, 1, QImage::Format_ARGB32);
    // Black under zero alpha: merely dropping the alpha would give (0, 0, 0), while laying the
    // pixel on white gives the (255, 255, 255) expected below.
    transparent.setPixel(0, 0, qRgba(0, 0, 0, 0));
    transparent.setPixel(1, 0, qRgba(10, 20, 30, 255));
    ASSERT_TRUE(transparent.save(path));
    const FileResultOf<QImage> read = ReadPictureFile(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.value.format(), QImage::Format_RGB888);
    EXPECT_EQ(Pixel(read.value, 0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(Pixel(read.value, 1, 0), qRgb(10, 20, 30));

    EXPECT_EQ(CompactPicture(Pattern(3, 3, QImage::Format_RGB32)).format(), QImage::Format_RGB888);
    EXPECT_EQ(CompactPicture(Pattern(3, 3, QImage::Format_RGB555)).format(), QImage::Format_RGB555);
}

TEST(PictureFile, WrittenInTheFormatOfTheSuffixAndReadBack)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // The upper-case suffix shows that letter case does not matter when the format is chosen.
    for (const char* name : { "a.png", "a.bmp", "a.pict", "a.PCT", "a.tiff" }) {
        const QString path = dir.filePath(QLatin1StringView(name));
        // Pixel (1, 0) is (8, 8, 72) and (0, 1) is (40, 32, 24), so swapped channels or flipped
        // rows would show.
        const QImage original = Pattern(20, 4, QImage::Format_RGB888);
        ASSERT_TRUE(WritePictureFile(path, original).ok) << name;
        const FileResultOf<QImage> read = ReadPictureFile(path);
        ASSERT_TRUE(read.ok) << name;
        EXPECT_TRUE(SamePixels(original, read.value)) << name;
    }
    EXPECT_TRUE(PictureExportFormats().contains("pict"));
    EXPECT_TRUE(PictureExportFormats().contains("png"));
}

TEST(PictureFile, FailuresAndSilentRefusals)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // Nothing a decoder knows: refused without a message, the imports pass over it.
    const QString text = dir.filePath(QStringLiteral("notes.png"));
    ASSERT_TRUE(WriteAll(text, "not a picture"));
    EXPECT_FALSE(ReadPictureFile(text).ok);
    EXPECT_TRUE(ReadPictureFile(text).message.isEmpty());
    EXPECT_FALSE(ReadPictureFile(dir.filePath(QStringLiteral("missing.png"))).ok);
    EXPECT_FALSE(ReadPictureFile(folder.path()).ok);

    const QImage picture = Pattern(2, 2, QImage::Format_RGB888);
    EXPECT_EQ(WritePictureFile(dir.filePath(QStringLiteral("a.xyz")), picture).message,
        QStringLiteral("Save picture: unknown picture format: a.xyz"));
    // The suffix is known here, so the failure comes from the folder that does not exist; the
    // message gives the bare file name, not the path.
    const FileResult denied = WritePictureFile(dir.filePath(QStringLiteral("no/such/b.png")), picture);
    EXPECT_FALSE(denied.ok);
    EXPECT_TRUE(denied.message.startsWith(QStringLiteral("Save picture: picture-file could not be created: b.png")));
}

} // namespace
