/*
 * Checks that tree libraries are written byte for byte in their format and that the reader copes
 * with damaged, reordered and truncated input. Tests of the writer build a chain of members and
 * its settings, write them, and compare the bytes with worked offsets or with a second, plain
 * writer kept here. Tests of the reader put the bytes together field by field, so that a single
 * size, count or tag can be wrong. Most of them read through a helper that takes the same bytes
 * from memory and from a device and expects one result. The members of a library that was read are
 * borrowed from its root, so the read result has to outlive them.
 */
#include <gtest/gtest.h>

#include "formats/chunkwriter_testing.h"
#include "formats/treelibrary_testing.h"
#include "model/pictureutils_pixels.h"
#include "platform/userdialogs.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <random>
#include <vector>

namespace {

// Goes through the program's own row reader, which takes the row before the column, so pictures of
// different formats can be compared as plain colours.
QRgb Pixel(const QImage& picture, int x, int y)
{
    QRgb rgb;
    ReadPixelRow(picture, y, x, 1, &rgb);
    return rgb;
}

// Follows the successor links from the head of the queue. The pointers are borrowed: the chain
// owns the members, and they are gone when the root is.
std::vector<TerrainPatchClass*> Members(const TerrainPatchClass& root)
{
    std::vector<TerrainPatchClass*> members;
    for (TerrainPatchClass* p = root.LibraryPatchQueue.get(); p; p = p->successor.get())
        members.push_back(p);
    return members;
}

// The library in the bytes; read from a device too (as a file is, a window at a time), it gives the
// same messages and the same library.
TreeLibraryReadResult Read(const QByteArray& bytes)
{
    TreeLibraryReadResult read = ReadTreeLibraryBytes(bytes, TreeLibraryTestSettings());
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    const TreeLibraryReadResult fromDevice = ReadTreeLibrary(&device, TreeLibraryTestSettings());
    EXPECT_EQ(fromDevice.messages, read.messages);
    EXPECT_EQ(bool(fromDevice.root), bool(read.root));
    if (read.root && fromDevice.root) {
        EXPECT_EQ(Members(*fromDevice.root).size(), Members(*read.root).size());
        // Writing both libraries out again compares names, grids, offsets and pixels in one step,
        // without a comparison for each field.
        const TerrainPatchClass& root = *read.root;
        EXPECT_EQ(WrittenLibrary(fromDevice.root->LibraryPatchQueue.get(), TreeLibrarySettingsOf(*fromDevice.root)),
            WrittenLibrary(root.LibraryPatchQueue.get(), TreeLibrarySettingsOf(root)));
    }
    return read;
}

// The complete 614-byte example library: comment "abc", 10 x 10 elements, depth 16, the default
// colour, no cover, one 1 x 1 entry "t" holding element 9.
QByteArray ExampleBytes()
{
    LibraryBytes b;
    // The header takes 16 bytes and a text field 255, so the sections before the index end at 303.
    // One entry of 307 bytes and the 9000 tag lead to 612, where the only element lies; its two
    // bytes make 614.
    b.Header(2, 1).Short(1000).Text("abc").Short(2001).Short(10).Short(10).Short(2002).Short(16);
    b.Short(6000).Long(1).Short(0x0E5D).Short(7000).Longs({ 0, 0 }).Short(8000);
    // After the name come 13 numbers: grid size, hotpoint, element size and terrain offset, then
    // six for the picture, which are all 0 when there is none.
    b.Text("t").Longs({ 1, 1, 0, 0, 10, 10, 612, 0, 0, 0, 0, 0, 0 }).Short(9000).Short(9);
    return b.bytes;
}

// Two libraries' worth of members: without picture, 16-bit, 24-bit and 32-bit pictures.
std::shared_ptr<TerrainPatchClass> MixedChain()
{
    auto a = NewPatch("plain", 3, 3);
    auto b = NewPatch("sixteen", 5, 4);
    GivePicture(*b, 40, 30, QImage::Format_RGB555);
    auto c = NewPatch("Eiche \u00fc", 25, 25);
    GivePicture(*c, 7, 9, QImage::Format_RGB888);
    // Values other than 0 in the last member, so that a hotpoint or an opacity lost on the way
    // shows up after reading.
    c->HotpointX = 12, c->HotpointY = 3;
    c->ImageLocal->Opacity = 80;
    // Each link shares ownership of the next member, so returning the head keeps the whole chain
    // alive.
    a->successor = b;
    b->successor = c;
    return a;
}

// A picture of random colours in `format`.
QImage RandomPicture(int width, int height, QImage::Format format, unsigned seed)
{
    // A fixed seed gives the same picture on each run, so a failure can be repeated.
    std::mt19937 random(seed);
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(int(random() & 0xFF), int(random() & 0xFF), int(random() & 0xFF));
    }
    // Colours may lose bits in this conversion. That does no harm: the expected bytes and the
    // later comparison both start from the converted picture.
    return picture.convertToFormat(format);
}

// The pixels as the file holds them, rows from the top: an RGB555 short, or blue, green, red (and 0) of
// the colours the program reads from the picture.
void PlainPixels(LibraryBytes& b, const QImage& picture, int bytesPerPixel)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = Pixel(picture, x, y);
            if (bytesPerPixel == 2) {
                // Five bits a colour, red highest: (200, 100, 50) becomes 25, 12 and 6, stored as
                // 0x6586. The low three bits of each colour are lost.
                b.Short((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3);
                continue;
            }
            b.bytes.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
            if (bytesPerPixel == 4)
                b.bytes.append('\0');
        }
    }
}

// The file of `members` (ASCII names, grids of at most 25 x 25) written field by field.
QByteArray PlainLibrary(
    const std::vector<std::shared_ptr<TerrainPatchClass>>& members, const TreeLibrarySettings& library)
{
    // A deliberately simple counterpart of the writer, with no pieces and no buffering, so that
    // the two can be compared byte by byte. It takes the members as a list and does not follow
    // their successor links.
    const int bytesPerPixel = library.depth / 8;
    const int count = int(members.size());
    const QRgb colour = library.colour;
    LibraryBytes b;
    // Latin-1 and the Mac Roman of the file agree on ASCII and differ above it, which is why the
    // texts given here must be ASCII.
    b.Header(2, count).Short(1000).Text(library.comment.toLatin1());
    b.Short(2001).Short(library.elementWidth).Short(library.elementHeight).Short(2002).Short(library.depth);
    b.Short(6000).Long(1).Short((qRed(colour) >> 3) << 10 | (qGreen(colour) >> 3) << 5 | qBlue(colour) >> 3);
    b.Short(7000).Longs({ library.cover.width(), library.cover.height() });
    // The cover is stored with two bytes a pixel whatever the depth of the library.
    PlainPixels(b, library.cover, 2);
    b.Short(8000);
    // The data begin after the index of 307 bytes an entry and the two bytes of the 9000 tag. For
    // one member with the default sections that is 303 + 307 + 2 = 612.
    qint64 offset = b.Size() + 307 * count + 2;
    for (const auto& patch : members) {
        b.Text(patch->Name.toLatin1());
        b.Longs({ patch->Width, patch->Height, patch->HotpointX, patch->HotpointY, library.elementWidth,
            library.elementHeight, offset });
        // An entry's terrain comes first and its picture directly after it, so the offset has to
        // move past the terrain before it is written as the picture's offset.
        offset += 2 * patch->Width * patch->Height;
        if (!patch->ImageLocal) {
            // The six picture numbers are written even without a picture; leaving them out would
            // shorten the entry and shift all that follow.
            b.Longs({ 0, 0, 0, 0, 0, 0 });
            continue;
        }
        const QImage& picture = patch->ImageLocal->ImageCutOut;
        b.Longs({ 1, picture.width(), picture.height(), patch->ImageLocal->Opacity, library.depth, offset });
        offset += qint64(picture.width()) * picture.height() * bytesPerPixel;
    }
    b.Short(9000);
    for (const auto& patch : members) {
        // The file holds the grid row by row, while the array in memory has the column as its
        // first index.
        for (int y = 0; y < patch->Height; ++y)
            for (int x = 0; x < patch->Width; ++x)
                b.Short(patch->TerrainElements[size_t(x)][size_t(y)]);
        if (patch->ImageLocal)
            PlainPixels(b, patch->ImageLocal->ImageCutOut, bytesPerPixel);
    }
    return b.bytes;
}

// The colour a pixel comes back with from a picture stored at `depth`: 16 bits keep five bits of eight.
QRgb AtDepth(QRgb colour, int depth)
{
    // The mask clears the low three bits of each colour, so 0x1D comes back as 0x18. At the other
    // depths only the alpha is set to opaque, because the file does not keep it.
    return depth == 16 ? (colour & 0xFFF8F8F8u) : (colour | 0xFF000000u);
}

// Every picture read back holds every pixel of the one written, at the library's depth (the cover at 16).
void ExpectPixelForPixel(const QImage& read, const QImage& written, int depth)
{
    ASSERT_EQ(read.size(), written.size());
    // The pixels are counted and checked once, so a wrong picture gives one failure instead of one
    // for each of its pixels.
    int wrong = 0;
    for (int y = 0; y < written.height(); ++y)
        for (int x = 0; x < written.width(); ++x)
            wrong += Pixel(read, x, y) != AtDepth(Pixel(written, x, y), depth);
    EXPECT_EQ(wrong, 0);
}

// The library read from `bytes` holds the members and the cover as they were written, pixel for pixel.
void ExpectSameLibrary(const QByteArray& bytes, const std::vector<std::shared_ptr<TerrainPatchClass>>& members,
    const TreeLibrarySettings& library)
{
    // A failed ASSERT leaves this helper only; the calling test goes on with its next depth or
    // piece size.
    const TreeLibraryReadResult read = ReadTreeLibraryBytes(bytes, TreeLibraryTestSettings());
    ASSERT_TRUE(read.root);
    EXPECT_TRUE(read.messages.isEmpty());
    EXPECT_EQ(read.root->LibraryComment, library.comment);
    EXPECT_EQ(read.root->ColorDepthForSaving, library.depth);
    ASSERT_TRUE(read.root->HasPicture());
    ExpectPixelForPixel(read.root->ImageLocal->ImageCutOut, library.cover, 16);
    const auto got = Members(*read.root);
    ASSERT_EQ(got.size(), members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        const TerrainPatchClass& want = *members[i];
        SCOPED_TRACE(want.Name.toStdString());
        EXPECT_EQ(got[i]->Name, want.Name);
        // The sizes are asserted, not just expected, because the loops below index both grids with
        // them.
        ASSERT_EQ(got[i]->Width, want.Width);
        ASSERT_EQ(got[i]->Height, want.Height);
        EXPECT_EQ(got[i]->HotpointX, want.HotpointX);
        for (int x = 0; x < want.Width; ++x)
            for (int y = 0; y < want.Height; ++y)
                EXPECT_EQ(got[i]->TerrainElements[size_t(x)][size_t(y)], want.TerrainElements[size_t(x)][size_t(y)]);
        ASSERT_EQ(got[i]->HasPicture(), bool(want.ImageLocal));
        if (want.ImageLocal) {
            EXPECT_EQ(got[i]->ImageLocal->Opacity, want.ImageLocal->Opacity);
            ExpectPixelForPixel(got[i]->ImageLocal->ImageCutOut, want.ImageLocal->ImageCutOut, library.depth);
        }
    }
}

// Members whose pictures are `width` x `height` in each of the program's formats, and one without.
std::vector<std::shared_ptr<TerrainPatchClass>> MembersOfEveryFormat(int width, int height)
{
    // The members are returned as a list and are also linked as a chain: the plain writer takes
    // the list, the program's writer the head of the chain.
    std::vector<std::shared_ptr<TerrainPatchClass>> members;
    members.push_back(NewPatch("plain", 3, 3));
    unsigned seed = 1;
    // The seed also sets the sizes, so no two members look alike. From a width of 400 the first
    // picture is 401 wide: 802 bytes of pixels in a memory row of 804. Padding that got into the
    // file would shift each later byte.
    for (const QImage::Format format : { QImage::Format_RGB555, QImage::Format_RGB888, QImage::Format_RGB32 }) {
        auto patch = NewPatch(QStringLiteral("member %1").arg(seed), 25, int(seed) * 7);
        // Called for the picture object it sets up; the 1 x 1 picture itself is replaced by the
        // random one.
        GivePicture(*patch, 1, 1);
        // Odd sides: the 16- and 24-bit pictures' rows are padded in memory.
        patch->ImageLocal->ImageCutOut = RandomPicture(width + int(seed), height, format, seed);
        patch->ImageLocal->Opacity = 40 + int(seed);
        patch->HotpointX = int(seed);
        members.push_back(patch);
        ++seed;
    }
    for (std::size_t i = 0; i + 1 < members.size(); ++i)
        members[i]->successor = members[i + 1];
    return members;
}

} // namespace

// Written with pieces of any size, every byte of the library is the byte of the format, and it reads
// back to the same members and cover, at every depth and with covers of every format.
TEST(TreeLibraryWriter, EveryByteAsTheFormatWithPiecesOfAnySize)
{
    const auto members = MembersOfEveryFormat(13, 7);
    for (const int depth : { 16, 24, 32 }) {
        for (const QImage::Format coverFormat :
            { QImage::Format_RGB555, QImage::Format_RGB888, QImage::Format_RGB32 }) {
            TreeLibrarySettings library;
            library.comment = "Pieces";
            library.cover = RandomPicture(9, 5, coverFormat, 99);
            library.depth = depth;
            library.colour = qRgb(10, 200, 30);
            const QByteArray expected = PlainLibrary(members, library);
            for (const qsizetype piece : kTestPieceSizes) {
                SCOPED_TRACE(testing::Message() << depth << " cover " << coverFormat << " piece " << piece);
                // Lives to the end of the loop body, so the piece size holds during the write and
                // the next round starts with its own.
                const ChunkWriter::PieceBytesForTests pieces(piece);
                const QByteArray written = WrittenLibrary(members.front().get(), library);
                // A result of -1 means no difference. A position says more in a failure than two
                // printed libraries would.
                EXPECT_EQ(FirstDifference(written, expected), -1);
                ExpectSameLibrary(written, members, library);
            }
        }
    }
}

// A library over a megabyte, its members' pictures and its cover in each format, comes back pixel for
// pixel at every depth: the rows that cross a piece's end among them.
TEST(TreeLibraryFile, ALibraryOverAMegabyteComesBackPixelForPixelAtEveryDepth)
{
    const auto members = MembersOfEveryFormat(400, 400);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.q7t"));
    for (const int depth : { 16, 24, 32 }) {
        for (const QImage::Format coverFormat :
            { QImage::Format_RGB555, QImage::Format_RGB888, QImage::Format_RGB32 }) {
            SCOPED_TRACE(testing::Message() << depth << " cover " << coverFormat);
            TreeLibrarySettings library;
            library.cover = RandomPicture(401, 399, coverFormat, 7);
            library.depth = depth;
            ASSERT_TRUE(WriteTreeLibraryFile(path, {}, members.front().get(), library).ok);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray written = file.readAll();
            // Holds at the smallest depth too: at 16 bits the three pictures take 964,800 bytes
            // and the cover 319,998, together above the 1,048,576 asked for.
            ASSERT_GT(written.size(), 1 << 20);
            EXPECT_EQ(FirstDifference(written, PlainLibrary(members, library)), -1);
            ExpectSameLibrary(written, members, library);
        }
    }
}

// The worked example in both directions: the written bytes equal the ones put together by hand,
// and reading them gives back each value and the defaults around them.
TEST(TreeLibraryFile, TheCompleteExampleByteForByte)
{
    auto entry = NewPatch("t", 1, 1);
    entry->TerrainElements[0][0] = 9;
    TreeLibrarySettings library;
    library.comment = "abc";
    const QByteArray written = WrittenLibrary(entry.get(), library);
    ASSERT_EQ(written.size(), 614);
    EXPECT_EQ(written, ExampleBytes());

    const TreeLibraryReadResult read = Read(written);
    ASSERT_TRUE(read.root);
    EXPECT_TRUE(read.messages.isEmpty());
    EXPECT_EQ(read.root->LibraryComment, "abc");
    // The default colour is stored as 0x0E5D: red 3, green 18 and blue 29, each times 8, give
    // 0x18, 0x90 and 0xE8.
    EXPECT_EQ(read.root->LibraryColor, qRgb(0x18, 0x90, 0xE8));
    EXPECT_EQ(read.root->ImageSource, 0) << "no cover";
    EXPECT_FALSE(read.root->ImageLocal);
    EXPECT_EQ(read.root->Name, "new patch");
    const auto members = Members(*read.root);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0]->Name, "t");
    EXPECT_EQ(members[0]->TerrainElements[0][0], 9);
    // Outside its 1 x 1 grid the member keeps -1, the value of an element that was not read.
    EXPECT_EQ(members[0]->TerrainElements[1][0], -1);
    EXPECT_EQ(members[0]->OffsetTerraindata, 612);
    EXPECT_EQ(members[0]->ImageSource, 0);
    EXPECT_EQ(members[0]->ColorDepthForSaving, 16);
}

TEST(TreeLibraryFile, WorkedOffsets)
{
    auto single = NewPatch("A", 3, 3);
    QByteArray bytes = WrittenLibrary(single.get(), {});
    // The data start at 612 and nine elements of two bytes end the file at 630.
    EXPECT_EQ(bytes.size(), 630);
    // The terrain offset lies 279 bytes into an entry: 255 for the name and six numbers of four
    // bytes.
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 303 + 279), 612);

    auto b = NewPatch("B", 5, 5);
    GivePicture(*b, 40, 30);
    single->successor = b;
    bytes = WrittenLibrary(single.get(), {});
    EXPECT_EQ(bytes.size(), 3387);
    // A second entry moves the data by 307, to 919. The 18 bytes of "A" put the terrain of "B" at
    // 937, its 50 bytes put the picture at 987, and 40 x 30 pixels of two bytes end the file at
    // 3387.
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 303 + 279), 919);
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 303 + 307 + 279), 937);
    // The picture's offset is the last number of an entry, 303 bytes into it.
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 303 + 307 + 303), 987);
    const TreeLibraryReadResult read = Read(bytes);
    ASSERT_TRUE(read.root);
    const auto members = Members(*read.root);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[1]->OffsetImage, 987);
    EXPECT_EQ(members[1]->ImageLocal->ImageCutOut.size(), QSize(40, 30));
}

// Read-only is stored as the sign of the section tags; it has no field of its own, and nothing
// else in the file changes.
TEST(TreeLibraryFile, ReadOnlyDiffersInTheFourteenTagBytesOnly)
{
    TreeLibrarySettings library;
    library.comment = "Birches";
    library.cover = QImage(6, 4, QImage::Format_RGB32);
    library.cover.fill(qRgb(40, 80, 120));
    const auto chain = MixedChain();
    const QByteArray plain = WrittenLibrary(chain.get(), library);
    library.readOnly = true;
    const QByteArray readOnly = WrittenLibrary(chain.get(), library);
    ASSERT_EQ(plain.size(), readOnly.size());
    int differing = 0;
    for (qsizetype i = 0; i < plain.size(); ++i)
        differing += plain[i] != readOnly[i];
    // Seven tags of two bytes. Both bytes of each tag change with the sign: 1000 is e8 03 and
    // -1000 is 18 fc.
    EXPECT_EQ(differing, 14);
    for (const int tag : { 1000, 2001, 2002, 6000, 7000, 8000, 9000 }) {
        char negated[2];
        qToLittleEndian<qint16>(qint16(-tag), negated);
        EXPECT_TRUE(readOnly.contains(QByteArray(negated, 2))) << tag;
    }
    const TreeLibraryReadResult read = Read(readOnly);
    ASSERT_TRUE(read.root);
    EXPECT_TRUE(read.root->LibraryProtected);
    EXPECT_FALSE(Read(plain).root->LibraryProtected);
}

// Shows that reading loses nothing the writer needs: the library read back gives the first file
// again. At 16 bits this holds because a colour already cut to five bits is stored the same the
// second time.
TEST(TreeLibraryFile, WriteReadWriteGivesTheSameBytesAtEveryDepth)
{
    for (const int depth : { 16, 24, 32 }) {
        SCOPED_TRACE(depth);
        TreeLibrarySettings library;
        library.comment = "R\u00e9serve";
        library.cover = QImage(5, 3, QImage::Format_RGB888);
        library.cover.fill(qRgb(200, 100, 50));
        library.depth = depth;
        // Not the default of 10, so the value must have come from the file.
        library.elementWidth = library.elementHeight = 16;
        library.colour = qRgb(10, 200, 30);
        const auto chain = MixedChain();
        const QByteArray first = WrittenLibrary(chain.get(), library);
        const TreeLibraryReadResult read = Read(first);
        ASSERT_TRUE(read.root);
        EXPECT_TRUE(read.messages.isEmpty());
        const TerrainPatchClass& root = *read.root;
        EXPECT_EQ(root.LibraryComment, library.comment);
        EXPECT_EQ(root.ColorDepthForSaving, depth);
        EXPECT_EQ(root.ElementWidth, 16);
        EXPECT_EQ(root.ImageSource, 25);
        ASSERT_TRUE(root.HasPicture());
        EXPECT_EQ(Pixel(root.ImageLocal->ImageCutOut, 0, 0), qRgb(200, 96, 48)) << "the cover is always 16-bit";
        const auto members = Members(root);
        ASSERT_EQ(members.size(), 3u);
        EXPECT_EQ(members[0]->ImageSource, 0);
        EXPECT_EQ(members[0]->ColorDepthForSaving, depth);
        EXPECT_EQ(members[1]->ImageSource, 24);
        EXPECT_EQ(members[2]->Name, "Eiche \u00fc");
        EXPECT_EQ(members[2]->HotpointX, 12);
        EXPECT_EQ(members[2]->ImageLocal->Opacity, 80);
        // 264 does not fit in one byte, so this last cell of the largest grid also shows that
        // elements are stored whole.
        EXPECT_EQ(members[2]->TerrainElements[24][24], 24 + 240);
        EXPECT_EQ(members[2]->ElementWidth, 16);
        // 24 and 32 bits keep the colours whole at the program's depth of 32; 16 bits keep five of eight.
        const QImage& original = chain->successor->successor->ImageLocal->ImageCutOut;
        const QRgb expected = Pixel(original, 5, 7);
        const QRgb got = Pixel(members[2]->ImageLocal->ImageCutOut, 5, 7);
        EXPECT_EQ(got, depth == 16 ? (expected & 0xFFF8F8F8u) : expected);

        EXPECT_EQ(WrittenLibrary(root.LibraryPatchQueue.get(), TreeLibrarySettingsOf(root)), first);
    }
}

// The bytes a colour is stored as, and the colour it comes back as, at each depth. In the middle
// pixel 0x1D, 0x91 and 0xEF become 3, 18 and 29, which is 0x0E5D, or 5d 0e in the file.
TEST(TreeLibraryFile, ColourRules)
{
    QImage picture(3, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 255, 255));
    picture.setPixel(1, 0, qRgb(0x1D, 0x91, 0xEF));
    picture.setPixel(2, 0, qRgb(255, 0, 0));
    struct Case {
        int depth;
        QByteArray pixels;
    };
    for (const auto& [depth, pixels] : {
             Case { 16, QByteArray::fromHex("ff7f5d0e007c") },
             Case { 24, QByteArray::fromHex("ffffffef911d0000ff") },
             Case { 32, QByteArray::fromHex("ffffff00ef911d000000ff00") },
         }) {
        // A grid of 0 x 0 has no terrain bytes, so the file ends with the picture and its last
        // bytes are exactly the pixels.
        auto patch = NewPatch("c", 0, 0);
        GivePicture(*patch, 3, 1);
        patch->ImageLocal->ImageCutOut = picture;
        TreeLibrarySettings library;
        library.depth = depth;
        library.colour = qRgb(255, 255, 255);
        const QByteArray bytes = WrittenLibrary(patch.get(), library);
        EXPECT_EQ(bytes.right(pixels.size()), pixels) << depth;
        // The colour lies at 289: 16 bytes of header, 257 of comment, 6 of element size, 4 of
        // depth, and the tag and count of the colour section.
        EXPECT_EQ(bytes.mid(289, 2), QByteArray::fromHex("ff7f")) << "white as the library colour";
        const TreeLibraryReadResult read = Read(bytes);
        ASSERT_TRUE(read.root);
        // The largest five-bit value, 31, comes back as 31 times 8, so white returns as 248 and
        // not as 255.
        EXPECT_EQ(read.root->LibraryColor, qRgb(248, 248, 248));
        const QImage& back = read.root->LibraryPatchQueue->ImageLocal->ImageCutOut;
        EXPECT_EQ(Pixel(back, 0, 0), depth == 16 ? qRgb(248, 248, 248) : qRgb(255, 255, 255));
        EXPECT_EQ(Pixel(back, 1, 0), depth == 16 ? qRgb(0x18, 0x90, 0xE8) : qRgb(0x1D, 0x91, 0xEF));
        EXPECT_EQ(Pixel(back, 2, 0), depth == 16 ? qRgb(248, 0, 0) : qRgb(255, 0, 0));
    }
}

TEST(TreeLibraryFile, TextFieldsAreMacRomanCutAt254Bytes)
{
    // The result has exactly the given size and ends in a NUL: of five bytes four can hold text,
    // so "abcdef" loses its last two characters, and a shorter text is filled up with NULs.
    EXPECT_EQ(gmTrimASCIIZ("abc", 5), QByteArray("abc\0\0", 5));
    EXPECT_EQ(gmTrimASCIIZ("abcd", 5), QByteArray("abcd\0", 5));
    EXPECT_EQ(gmTrimASCIIZ("abcdef", 5), QByteArray("abcd\0", 5));
    EXPECT_EQ(gmTrimASCIIZ("", 3), QByteArray(3, '\0'));

    auto patch = NewPatch(QString(300, QChar(u'\u00e9')), 1, 1);
    // The Chinese character has no place in Mac Roman and is written as a question mark; the rest
    // of the name is kept.
    patch->successor = NewPatch("\u4e2d tree", 1, 1);
    const QByteArray bytes = WrittenLibrary(patch.get(), {});
    EXPECT_EQ(bytes.mid(303, 255), QByteArray(254, char(0x8E)) + QByteArray(1, '\0')) << "one byte a character";
    const TreeLibraryReadResult read = Read(bytes);
    ASSERT_TRUE(read.root);
    EXPECT_EQ(read.root->LibraryPatchQueue->Name, QString(254, QChar(u'\u00e9')));
    EXPECT_EQ(read.root->LibraryPatchQueue->successor->Name, "? tree");

    // A name of 255 bytes without a NUL is taken whole.
    LibraryBytes b;
    b.Header(2, 1).Short(8000).Text(QByteArray(255, 'n')).Longs({ 1, 1, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 0 });
    EXPECT_EQ(Read(b.bytes).root->LibraryPatchQueue->Name, QString(255, u'n'));
}

// Which header faults stop the reader and which do not. A wrong signature alone is reported but
// the library is still read; a count of 0 with an entry size of 200 passes without a message; all
// three together end the reading.
TEST(TreeLibraryReader, Failures)
{
    const QString emptyAfterHeader = "Tree library: Empty file after header.";
    const QString newer = "Tree library: cannot import libraries of newer version. Loading stopped.";
    const QString tooMany = "Tree library: too many wrong entries in header. Loading stopped.";
    auto wrong = [](const QString& found) {
        return "Tree library: Wrong header found '" + found + "'. Might be wrong filetype.";
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList messages;
        bool root;
    };
    // A comment section after the header keeps the file from counting as empty, and its "x" shows
    // in the root whether reading went on.
    const QByteArray tail = LibraryBytes().Short(1000).Text("x").bytes;
    for (const Case& c : {
             Case { "empty", {}, { wrong(""), emptyAfterHeader }, false },
             Case { "header only", LibraryBytes().Header(2, 1).bytes, { emptyAfterHeader }, false },
             Case { "short header", QByteArray("EER"), { wrong("EER"), emptyAfterHeader }, false },
             Case { "version 3", LibraryBytes().Header(3, 1).Raw(tail).bytes, { newer }, false },
             Case { "version 0", LibraryBytes().Header(0, 1).Raw(tail).bytes, { newer }, false },
             Case { "version -1, wrong signature", LibraryBytes().Header(-1, 1, "TREE").Raw(tail).bytes,
                 { wrong("TREE"), newer }, false },
             Case { "three faults", LibraryBytes().Header(2, 0, "TREE", 200).Raw(tail).bytes,
                 { wrong("TREE"), tooMany }, false },
             Case {
                 "wrong signature only", LibraryBytes().Header(2, 1, "tree").Raw(tail).bytes, { wrong("tree") }, true },
             Case { "entry size 200 and count 0", LibraryBytes().Header(2, 0, "EERT", 200).Short(8000).Raw(tail).bytes,
                 {}, true },
         }) {
        SCOPED_TRACE(c.what);
        const TreeLibraryReadResult read = Read(c.bytes);
        EXPECT_EQ(read.messages, c.messages);
        EXPECT_EQ(bool(read.root), c.root);
        if (read.root) {
            EXPECT_EQ(read.root->LibraryComment, "x");
            // With a count of 0 the index section gives no members, so the queue has no head.
            EXPECT_FALSE(read.root->LibraryPatchQueue);
        }
    }
    // A null device gives a result without a root, like a file that could not be read.
    EXPECT_FALSE(ReadTreeLibrary(nullptr, TreeLibraryTestSettings()).root);
}

// A picture or cover that cannot be held stops the loading with one message, but the root read so
// far is still returned. A fault in the cover comes before the index and leaves no members; one in
// the index still gives as many members as the header announces.
TEST(TreeLibraryReader, MemoryFaultsGiveAPartialRoot)
{
    const auto imageData = [](int j) {
        return "Tree library: Memory error when creating tree patch image data of element #" + QString::number(j)
            + ". Further loading stopped.";
    };
    const auto imageMemory = [](int j) {
        return "Tree library: Memory error when creating tree patch image memory of element #" + QString::number(j)
            + ". Further loading stopped.";
    };
    const QString coverData = "Tree library: Memory error when creating cover data. Further loading stopped.";
    const QString coverImage = "Tree library: Memory error when creating cover image. Further loading stopped.";
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList messages;
        int members;
        bool cover;
    };
    const QByteArray header = LibraryBytes().Header(2, 2).bytes;
    // In the case of two pictures, each needs 30 x 30 x 2 = 1800 bytes, and the file has 2534. One
    // fits, both do not, so sizes must be summed over the pictures and the second, element 1, is
    // refused. A cover of 5 x 0 counts as no cover and is no fault.
    for (const Case& c : {
             Case { "cover ends after its size", LibraryBytes().Header(2, 1).Short(7000).Longs({ 2, 2 }).bytes,
                 { coverData }, 0, false },
             Case { "cover larger than the file",
                 LibraryBytes().Header(2, 1).Short(7000).Longs({ 1000000, 1000000 }).Raw(QByteArray(50, 0)).bytes,
                 { coverImage }, 0, false },
             Case { "cover of 5 x 0",
                 LibraryBytes().Header(2, 1).Short(7000).Longs({ 5, 0 }).Short(8000).Entry("a", 1, 1, 0).bytes, {}, 1,
                 false },
             Case { "picture larger than the file",
                 LibraryBytes()
                     .Raw(header)
                     .Short(8000)
                     .Entry("a", 1, 1, 0)
                     .Entry("b", 1, 1, 0, 1, 60000, 60000, 50, 32, 0)
                     .Short(9000)
                     .bytes,
                 { imageMemory(1) }, 2, false },
             Case { "two pictures each fitting the file, together larger than it",
                 LibraryBytes()
                     .Raw(header)
                     .Short(8000)
                     .Entry("a", 1, 1, 0, 1, 30, 30, 50, 16, 0)
                     .Entry("b", 1, 1, 0, 1, 30, 30, 50, 16, 0)
                     .Short(9000)
                     .Raw(QByteArray(1900, 0))
                     .bytes,
                 { imageMemory(1) }, 2, false },
             Case { "picture of 2^31 - 1 squared at 32 bits, whose bytes overflow 64 bits",
                 LibraryBytes()
                     .Raw(header)
                     .Short(8000)
                     .Entry("a", 1, 1, 0, 1, 0x7FFFFFFF, 0x7FFFFFFF, 50, 32, 0)
                     .Short(9000)
                     .bytes,
                 { imageMemory(0) }, 2, false },
             Case { "picture of negative width",
                 LibraryBytes().Raw(header).Short(8000).Entry("a", 1, 1, 0, 1, -4, 3, 50, 16, 0).Short(9000).bytes,
                 { imageMemory(0) }, 2, false },
             Case { "index ends after picture present",
                 LibraryBytes().Header(2, 1).Short(8000).Text("a").Longs({ 1, 1, 0, 0, 10, 10, 0, 1 }).bytes,
                 { imageData(0) }, 1, false },
         }) {
        SCOPED_TRACE(c.what);
        const TreeLibraryReadResult read = Read(c.bytes);
        EXPECT_EQ(read.messages, c.messages);
        ASSERT_TRUE(read.root);
        EXPECT_EQ(int(Members(*read.root).size()), c.members);
        EXPECT_EQ(read.root->HasPicture(), c.cover);
        // These cells would hold an element number if the reader had gone on to the data section.
        for (const TerrainPatchClass* member : Members(*read.root))
            EXPECT_EQ(member->TerrainElements[0][0], -1) << "no data section read after a fault";
    }
}

TEST(TreeLibraryReader, SizesAndCountsFromTheFileStayWithinItAndTheGrid)
{
    // An entry count of 2,147,483,647 in a 300-byte file: no more entries than the file could hold.
    LibraryBytes huge;
    // The number of colours is as absurd as the number of entries, so that loop too has to end
    // with the file.
    huge.Header(2, 0x7FFFFFFF).Short(6000).Long(0x7FFFFFFF).Raw(QByteArray(300 - 32, char(0x11)));
    const TreeLibraryReadResult hugeRead = Read(huge.bytes);
    ASSERT_TRUE(hugeRead.root);
    // The bytes that follow are all 0x11, so whichever colour is read last has this value.
    EXPECT_EQ(hugeRead.root->LibraryColor, Rgb555ToRgb(0x1111));
    LibraryBytes manyEntries;
    manyEntries.Header(2, 0x7FFFFFFF).Short(8000).Raw(QByteArray(2000, 0));
    const TreeLibraryReadResult entriesRead = Read(manyEntries.bytes);
    ASSERT_TRUE(entriesRead.root);
    // At most seven members, a bound set by the file's size instead of by the announced count.
    EXPECT_LE(Members(*entriesRead.root).size(), size_t(2024 / 307 + 1));

    // Grids outside 0 to 25 and offsets before the file or past it end the data section silently at
    // that entry: the entries before it are whole, it and those after keep no terrain.
    struct Case {
        // An offset of 0 stands for the proper place in the data, so that only the width or the
        // height is wrong in that case.
        const char* what;
        int width, height, offset;
    };
    for (const Case& c : { Case { "width 26", 26, 1, 0 }, Case { "height -1", 1, -1, 0 },
             Case { "width 1,000,000", 1000000, 1000000, 0 }, Case { "negative offset", 1, 1, -2 },
             Case { "offset past the end", 1, 1, 100000 } }) {
        SCOPED_TRACE(c.what);
        LibraryBytes b;
        b.Header(2, 3).Short(8000);
        // The 18 bytes before the index, three entries and the 9000 tag put the first element at
        // 941.
        const int data = b.Size() + 3 * 307 + 2;
        b.Entry("first", 1, 1, data).Entry("bad", c.width, c.height, c.offset ? c.offset : data + 2);
        // The third entry is valid and would read 7. That its cell stays at -1 shows that reading
        // ended at the bad entry and did not just skip it.
        b.Entry("after", 1, 1, data + 4).Short(9000).Short(5).Short(6).Short(7).Short(8);
        const TreeLibraryReadResult read = Read(b.bytes);
        EXPECT_TRUE(read.messages.isEmpty());
        ASSERT_TRUE(read.root);
        const auto members = Members(*read.root);
        ASSERT_EQ(members.size(), 3u);
        EXPECT_EQ(members[0]->TerrainElements[0][0], 5);
        EXPECT_EQ(members[1]->TerrainElements[0][0], -1);
        EXPECT_EQ(members[2]->TerrainElements[0][0], -1);
        // A size outside the grid must not stay in the member, because later loops over width and
        // height would index past the grid.
        EXPECT_LE(members[1]->Width, 25);
        EXPECT_LE(members[1]->Height, 25);
        EXPECT_GE(members[1]->Height, 0);
    }
}

TEST(TreeLibraryReader, SectionsInAnyOrderAndVersionOne)
{
    // Version 1: 295-byte entries, every picture 16-bit, element size and depth tags start no section.
    LibraryBytes v1;
    // 2001 and 2002 stand here without the values they carry in version 2. A reader that took them
    // as sections would swallow the next tags. 1999 starts a comment, as 1000 does.
    v1.Header(1, 2).Short(2001).Short(1999).Text("old").Short(2002).Short(8000);
    const int data = v1.Size() + 2 * 295 + 2;
    // A version 1 entry has ten numbers after the name, without element size and depth: 255 + 40 =
    // 295 bytes. The picture of "one" follows its single element, and its two pixels of two bytes
    // put the terrain of "two" at data + 6.
    v1.Text("one").Longs({ 1, 1, 0, 0, data, 1, 2, 1, 40, data + 2 });
    v1.Text("two").Longs({ 2, 1, 1, 0, data + 6, 0, 0, 0, 0, 0 });
    v1.Short(9000).Short(3).Short(0x7C00).Short(0x001F).Short(4).Short(5);
    TreeLibraryReadResult read = Read(v1.bytes);
    ASSERT_TRUE(read.root);
    EXPECT_TRUE(read.messages.isEmpty());
    EXPECT_EQ(read.root->LibraryComment, "old");
    auto members = Members(*read.root);
    ASSERT_EQ(members.size(), 2u);
    for (const TerrainPatchClass* member : members) {
        // Not in a version 1 file, so these are the defaults for the element size and the depth.
        EXPECT_EQ(member->ElementWidth, 10);
        EXPECT_EQ(member->ColorDepthForSaving, 16);
    }
    EXPECT_EQ(members[0]->TerrainElements[0][0], 3);
    EXPECT_EQ(members[0]->ImageLocal->Opacity, 40);
    EXPECT_EQ(Pixel(members[0]->ImageLocal->ImageCutOut, 0, 0), qRgb(248, 0, 0));
    EXPECT_EQ(Pixel(members[0]->ImageLocal->ImageCutOut, 1, 0), qRgb(0, 0, 248));
    EXPECT_EQ(members[1]->TerrainElements[1][0], 5);
    EXPECT_EQ(members[1]->HotpointX, 1);

    // Version 2 out of order: a tag that starts no section, three colours, the depth after the index,
    // a second comment tag, a section after the data section that is never read.
    LibraryBytes v2;
    // The section holds three colours and the last one counts, 0x0E5D.
    v2.Header(2, 3).Short(3000).Short(-2500).Short(6000).Long(3).Short(0x7FFF).Short(0).Short(0x0E5D);
    v2.Short(1000).Text("first").Short(8000);
    // The second comment and the depth section lie between index and data, 257 and 4 bytes, and
    // have to be counted for the offsets to be right.
    const int at = v2.Size() + 3 * 307 + 2 + 257 + 4;
    v2.Entry("no picture", 1, 1, at).Entry("depth 8", 1, 1, at + 2, 1, 2, 2, 50, 8, at + 4);
    // Has the same offsets as the entry before it: data are found by their offset and not by
    // reading on. The bytes 00 00 ff, taken as blue, green and red, are one red pixel.
    v2.Entry("depth 24", 1, 1, at + 2, 1, 1, 1, 50, 24, at + 4);
    v2.Short(1999).Text("second").Short(2002).Short(24);
    v2.Short(9000).Short(1).Short(2).Raw(QByteArray::fromHex("0000ff")).Short(1000).Text("never");
    read = Read(v2.bytes);
    ASSERT_TRUE(read.root);
    EXPECT_TRUE(read.root->LibraryProtected) << "a negative tag that starts no section";
    EXPECT_EQ(read.root->LibraryColor, qRgb(0x18, 0x90, 0xE8));
    // The later comment replaces the first, and "never" is not reached because reading ends with
    // the data section.
    EXPECT_EQ(read.root->LibraryComment, "second");
    EXPECT_EQ(read.root->ColorDepthForSaving, 24);
    members = Members(*read.root);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0]->ColorDepthForSaving, 16) << "the depth section came after the index";
    // An entry with a picture keeps the depth given in the entry itself, even one whose pixels are
    // not read.
    EXPECT_EQ(members[1]->ColorDepthForSaving, 8);
    EXPECT_EQ(members[1]->ImageLocal->ImageCutOut.size(), QSize(2, 2));
    EXPECT_EQ(Pixel(members[1]->ImageLocal->ImageCutOut, 0, 0), qRgb(255, 255, 255)) << "depth 8 is not read";
    EXPECT_EQ(members[1]->TerrainElements[0][0], 2);
    EXPECT_EQ(Pixel(members[2]->ImageLocal->ImageCutOut, 0, 0), qRgb(255, 0, 0));

    // Without an index the root has no members; a second index appends its entries.
    LibraryBytes twice;
    // Each index section holds as many entries as the header announces, here one, so two sections
    // give two members in the order of the file.
    twice.Header(2, 1).Short(8000).Entry("a", 0, 0, 0).Short(8000).Entry("b", 0, 0, 0).Short(1000).Text("c");
    read = Read(twice.bytes);
    members = Members(*read.root);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[1]->Name, "b");
    EXPECT_FALSE(Read(LibraryBytes().Header(2, 1).Short(1000).Text("c").bytes).root->LibraryPatchQueue);
}

TEST(TreeLibraryReader, IndexEndingEarlyStillGivesEveryAnnouncedEntry)
{
    LibraryBytes b;
    // The cover of 20 x 20 pixels adds 800 bytes. With them the file has 1135, more than three
    // entries of 307, so the announced count stays within what a file of this size could hold.
    b.Header(2, 3).Short(7000).Longs({ 20, 20 }).Raw(QByteArray(800, char(0xFF))).Short(8000);
    b.Entry("only", 2, 2, 0);
    const TreeLibraryReadResult read = Read(b.bytes);
    ASSERT_TRUE(read.root);
    EXPECT_TRUE(read.messages.isEmpty());
    EXPECT_TRUE(read.root->HasPicture());
    const auto members = Members(*read.root);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0]->Name, "only");
    // Entries past the end of the file are still created and keep the values of a new member, so
    // the count matches the header.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(members[i]->Name, "new patch");
        EXPECT_EQ(members[i]->Width, 0);
        EXPECT_FALSE(members[i]->ImageLocal);
    }
}

// Guards against a truncated picture being dropped, or blanked from the wrong place on. No message
// is expected, because a missing end is not a fault here.
TEST(TreeLibraryReader, APictureCutShortByTheEndKeepsEveryPixelTheFileHolds)
{
    // A picture of more than a megabyte, lying across the windows a file is read in, at every depth:
    // whole, cut after two whole rows, and cut inside a row a pixel and a byte into it. Every pixel whose
    // bytes the file holds is decoded as the codecs decode it; the rest is white.
    constexpr int kWidth = 641;
    constexpr int kHeight = 700;
    constexpr int kPadding = 200000; // before the data, so that the picture fits the file when cut
    for (const int depth : { 16, 24, 32 }) {
        const int bytesPerPixel = depth / 8;
        QByteArray pixels(qsizetype(kWidth) * kHeight * bytesPerPixel, '\0');
        quint32 noise = 12345;
        for (char& byte : pixels) {
            // A small generator whose 32-bit product wraps around by design; the bytes are the
            // same on each run and differ along the picture, so shifted pixels would be noticed.
            noise = noise * 1103515245u + 12345u;
            byte = char(noise >> 16);
        }
        const qsizetype rowBytes = qsizetype(kWidth) * bytesPerPixel;
        // The last cut leaves one whole pixel and one byte of a row. At 24 bits 5765 of 1,346,100
        // bytes are missing, and the 1,340,335 left hold 446,778 pixels: 697 rows of 641 and one
        // more.
        for (const qsizetype cut : { qsizetype(0), 2 * rowBytes, 3 * rowBytes - bytesPerPixel - 1 }) {
            SCOPED_TRACE(testing::Message() << "depth " << depth << ", cut " << cut);
            LibraryBytes b;
            b.Header(2, 1).Short(8000);
            // At 200,327: 18 bytes, the entry, the 9000 tag and the padding. The padding belongs
            // to no entry and is passed over by the offset.
            const int terrainAt = b.Size() + 307 + 2 + kPadding;
            b.Entry("big", 1, 1, terrainAt, 1, kWidth, kHeight, 50, depth, terrainAt + 2);
            b.Short(9000).Raw(QByteArray(kPadding, char(0x55))).Short(7);
            b.Raw(pixels.first(pixels.size() - cut));
            const TreeLibraryReadResult read = Read(b.bytes);
            ASSERT_TRUE(read.root);
            EXPECT_TRUE(read.messages.isEmpty());
            const auto members = Members(*read.root);
            ASSERT_EQ(members.size(), 1u);
            EXPECT_EQ(members[0]->TerrainElements[0][0], 7);
            QImage expected(kWidth, kHeight, QImage::Format_RGB32);
            expected.fill(Qt::white);
            // The division drops a pixel of which only some bytes are there, so it has to stay
            // white.
            const qsizetype held = (pixels.size() - cut) / bytesPerPixel;
            for (qsizetype i = 0; i < held; ++i) {
                const auto* p = reinterpret_cast<const uchar*>(pixels.constData()) + i * bytesPerPixel;
                QRgb colour;
                if (depth == 16)
                    Rgb555WordsToRgb(p, 1, &colour, false, false);
                else if (depth == 24)
                    Bgr24ToRgb(p, 1, &colour);
                else
                    colour = 0xFF000000u | (qFromLittleEndian<quint32>(p) & 0xFFFFFFu);
                expected.setPixel(int(i % kWidth), int(i / kWidth), colour);
            }
            EXPECT_TRUE(members[0]->ImageLocal->ImageCutOut == expected);
        }
    }
}

TEST(TreeLibraryFile, ProgressFollowsTheRule)
{
    ScriptedDialogs dialogs;
    std::shared_ptr<TerrainPatchClass> head;
    TerrainPatchClass* last = nullptr;
    // Each of the first 20 entries is followed by a reference, so the chain has 95 links but only
    // 75 entries for the file. The raw pointer to the last link is safe to keep because the link
    // before it owns it.
    for (int i = 0; i < 75; ++i) {
        auto patch = NewPatch(QString::number(i), 1, 1);
        (last ? last->successor : head) = patch;
        last = patch.get();
        auto reference = std::make_shared<TerrainPatchClass>();
        reference->ImageSource = 25;
        if (i < 20) {
            last->successor = reference;
            last = reference.get();
        }
    }
    TreeLibrarySettings library;
    library.comment = "Forest";
    const QByteArray bytes = WrittenLibrary(head.get(), library);
    EXPECT_EQ(dialogs.progressTexts, std::vector<QString> { "Writing tree library with 75 entries..." });
    EXPECT_EQ(dialogs.progressSteps, 75);
    // The last step shown is 60 of 75: the progress is not moved for each entry, and it closes
    // without reaching its end.
    EXPECT_EQ(dialogs.lastProgressStep, 60);
    EXPECT_FALSE(dialogs.progressOpen);

    struct Case {
        bool loadingAll, errorMessages;
        int minimum;
        bool shown;
    };
    // The progress appears only when the file is larger than the minimum: equal hides it, one byte
    // less shows it. While all libraries load at the start, the minimum does not matter and the
    // setting for error messages decides, shown even at 1 << 30 and hidden even at 0.
    for (const Case& c :
        { Case { false, false, int(bytes.size()), false }, Case { false, false, int(bytes.size()) - 1, true },
            Case { true, true, 1 << 30, true }, Case { true, false, 0, false } }) {
        // A new recorder for each case, so that texts from an earlier one cannot be counted.
        ScriptedDialogs reading;
        AppSettings settings = TreeLibraryTestSettings();
        settings.gWeAreLoadingOnStart = settings.gTerrainPatchLoadAllLibraries = c.loadingAll;
        settings.gPreferencesErrorMsgOn = c.errorMessages;
        settings.gTerrainPatchMinSizeLibraryShowingProgress = c.minimum;
        ASSERT_TRUE(ReadTreeLibraryBytes(bytes, settings).root);
        if (!c.shown) {
            EXPECT_TRUE(reading.progressTexts.empty());
            continue;
        }
        // The text changes once the comment has been read, so the second one can name the library.
        EXPECT_EQ(reading.progressTexts,
            (std::vector<QString> { "Reading tree library with 75 entries...", "Reading tree library: Forest" }));
        EXPECT_EQ(reading.lastProgressStep, 60);
        EXPECT_FALSE(reading.progressOpen);
    }
}

TEST(TreeLibraryWriter, NothingToWriteAndFailedWrites)
{
    // An entry with code 25 is a reference and is not written. A chain of nothing else gives no
    // bytes at all, not even a header, and opens no progress.
    auto reference = std::make_shared<TerrainPatchClass>();
    reference->ImageSource = 25;
    ScriptedDialogs dialogs;
    EXPECT_TRUE(WrittenLibrary(reference.get(), {}).isEmpty());
    EXPECT_TRUE(WrittenLibrary(nullptr, {}).isEmpty());
    EXPECT_TRUE(dialogs.progressTexts.empty());

    // An entry with code 0 is written without the picture it holds.
    auto patch = NewPatch("p", 2, 2);
    GivePicture(*patch, 10, 10);
    patch->ImageSource = 0;
    // 303 bytes before the index and 2 for the 9000 tag, one entry, and 2 x 2 elements of two
    // bytes: 620, with nothing for the picture.
    EXPECT_EQ(WrittenLibrary(patch.get(), {}).size(), 305 + 307 + 8);

    // A device that takes only part of the bytes fails the write.
    class FullDisk : public QIODevice {
    public:
        // Less than the 820 bytes this library has with its picture, so the device runs full
        // during the write.
        qint64 room = 700;
        FullDisk() { open(QIODevice::WriteOnly); }

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char*, qint64 size) override
        {
            // Reports the smaller number as a device may, without an error of its own; the writer
            // has to compare the numbers to notice.
            const qint64 taken = std::min(size, room);
            room -= taken;
            return taken;
        }
    };
    // With its code back at 24 the picture is written again, which adds 10 x 10 x 2 = 200 bytes.
    patch->ImageSource = 24;
    FullDisk disk;
    EXPECT_FALSE(WriteTreeLibrary(disk, patch.get(), {}));

    // A file that cannot be created is reported with its name, its code and the code's text.
    QTemporaryDir folder;
    // The folders do not exist, so creating the file fails before any byte is written. The message
    // names the file without its folder, after the caller's prefix.
    const FileResult result = WriteTreeLibraryFile(folder.filePath("no/such/new.q7t"), "Prefix: ", patch.get(), {});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Prefix: new.q7t  -  last error code=100 Destination does not exist.");
}
