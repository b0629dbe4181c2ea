/*
 * Checks ReadRoofFile on files built in memory, in three layouts: big-endian rectangle entries,
 * and little-endian polygon entries with 16-bit or 24-bit pixels. A test assembles header,
 * directory and pixels with the helpers below, reads the result from bytes or from a device, and
 * compares roofs, pictures and messages. A file has a 16-byte header, then its entries, then the
 * pixels that the entries point to by offset. Rectangle entries count those offsets from the end
 * of the directory, polygon entries from the start of the file, and a test must compute them
 * accordingly. Damage to a single picture leaves a message and reading goes on, while damage to
 * the header or impossible sizes refuse the file.
 */
#include "formats/rooffile.h"

#include "formats/pixelcodec.h"
#include "model/appsettings.h"
#include "support/memoryrefused.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QtEndian>

#include <vector>

namespace {

// Builds roof files byte by byte, as the game's writers lay them out.
class Bytes {
public:
    // The byte order holds for each number written later: big-endian for rectangle files,
    // little-endian for polygon files. Raw and Pixels24 write single bytes and ignore it.
    explicit Bytes(bool bigEndian)
        : big_(bigEndian)
    {
    }
    Bytes& Raw(const QByteArray& raw)
    {
        data_ += raw;
        return *this;
    }
    Bytes& Long(qint32 value)
    {
        char buffer[4];
        big_ ? qToBigEndian(value, buffer) : qToLittleEndian(value, buffer);
        data_.append(buffer, 4);
        return *this;
    }
    Bytes& Short(qint16 value)
    {
        char buffer[2];
        big_ ? qToBigEndian(value, buffer) : qToLittleEndian(value, buffer);
        data_.append(buffer, 2);
        return *this;
    }
    Bytes& Pixels16(int count, quint16 value)
    {
        // The cast keeps the bit pattern, so a value with bit 15 set, such as 0x8000, reaches the
        // file unchanged.
        for (int i = 0; i < count; ++i)
            Short(qint16(value));
        return *this;
    }
    Bytes& Pixels24(int count, uchar blue, uchar green, uchar red)
    {
        for (int i = 0; i < count; ++i)
            data_.append(char(blue)).append(char(green)).append(char(red));
        return *this;
    }
    qint32 Size() const { return qint32(data_.size()); }
    const QByteArray& Data() const { return data_; }

private:
    bool big_;
    QByteArray data_;
};

const QByteArray kE0Signature("\xE0\x02\xF0\x01", 4);

// One polygon directory entry. On disk it takes 33 numbers of 4 bytes, 132 in all: two counts,
// twelve vertex pairs, the row length, four bounds and two picture offsets. The defaults give a
// square of 10 x 10 whose 20 row bytes are ten 16-bit pixels.
struct PolygonEntry {
    qint32 imageCount = 2;
    qint32 vertexCount = 4;
    std::vector<std::pair<qint32, qint32>> vertices = { { 10, 20 }, { 20, 20 }, { 20, 30 }, { 10, 30 } };
    qint32 rowBytes = 20;
    qint32 left = 10, top = 20, right = 20, bottom = 30;
    // Offsets from the start of the file. Tests that bring no pixels set imageCount to 0, so that
    // these are not followed.
    qint32 exterior = 0, interior = 0;
};

// Writes all twelve vertex slots whatever vertexCount says, because the fields after them have
// fixed places. The count and the list are separate, so a test can make them disagree.
void Write(Bytes& file, const PolygonEntry& entry)
{
    file.Long(entry.imageCount).Long(entry.vertexCount);
    for (int slot = 0; slot < 12; ++slot) {
        if (slot < int(entry.vertices.size()))
            file.Long(entry.vertices[size_t(slot)].first).Long(entry.vertices[size_t(slot)].second);
        else
            file.Long(qint32(0xCDCDCDCD)).Long(qint32(0xCDCDCDCD));
    }
    file.Long(entry.rowBytes).Long(entry.left).Long(entry.top).Long(entry.right).Long(entry.bottom);
    file.Long(entry.exterior).Long(entry.interior);
}

QByteArray PolygonFile(const QByteArray& signature, std::vector<PolygonEntry> entries, int pixelBytes)
{
    Bytes file(false);
    // The header: signature, number of entries, and two more numbers that are zero in these tests.
    file.Raw(signature).Long(qint32(entries.size())).Long(0).Long(0);
    for (const PolygonEntry& entry : entries)
        Write(file, entry);
    file.Raw(QByteArray(pixelBytes, '\0'));
    return file.Data();
}

// An entry of one 16-bit picture of width x height at `exterior`.
PolygonEntry SizedEntry(qint32 width, qint32 height, qint32 exterior)
{
    PolygonEntry e;
    e.imageCount = 1;
    // Right for 16-bit pixels only; a caller with 24-bit pixels must set rowBytes anew. Since
    // imageCount is 1, the interior offset left at 0 is not used.
    e.rowBytes = 2 * width;
    e.right = e.left + width;
    e.bottom = e.top + height;
    e.exterior = exterior;
    return e;
}

FileResultOf<RoofFileContents> Read(const QByteArray& bytes)
{
    return ReadRoofFile(bytes, QStringLiteral("/maps/Roof123"));
}

} // namespace

TEST(RoofFile, RectangleEntriesGiveTheirCornersAndBothPictures)
{
    // One roof left 10, right 50, top 20, bottom 35: two 40 x 15 pictures behind the directory.
    Bytes file(true);
    file.Raw("ROOF").Long(1).Long(0).Long(0);
    // The order is left, right, top, bottom, then the two offsets. The exterior starts at 0, right
    // behind the directory, and the interior after 40 * 15 * 2 = 1200 bytes.
    file.Short(10).Short(50).Short(20).Short(35).Long(0).Long(1200);
    file.Pixels16(600, 0x7C00).Pixels16(600, 0x7FFF);
    const auto result = Read(file.Data());
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_TRUE(result.value.messages.isEmpty());
    ASSERT_EQ(result.value.roofs.Size(), 1);
    const RoofCoordinatesClass& roof = *result.value.roofs.First();
    EXPECT_EQ(roof.Left, 10);
    EXPECT_EQ(roof.Top, 20);
    EXPECT_EQ(roof.Width, 40);
    EXPECT_EQ(roof.VisibleWidth, 40);
    EXPECT_EQ(roof.Height, 15);
    EXPECT_EQ(roof.ImageCount, 2);
    EXPECT_EQ(roof.VertexCount, 4);
    // The corners run from top left to top right, bottom right and bottom left: (10,20), (50,20),
    // (50,35), (10,35). The remaining nine of the thirteen slots hold -1.
    const std::array<std::int32_t, 13> xs = { 10, 50, 50, 10, -1, -1, -1, -1, -1, -1, -1, -1, -1 };
    const std::array<std::int32_t, 13> ys = { 20, 20, 35, 35, -1, -1, -1, -1, -1, -1, -1, -1, -1 };
    EXPECT_EQ(roof.XVertex, xs);
    EXPECT_EQ(roof.YVertex, ys);
    EXPECT_EQ(roof.ExteriorPic.size(), QSize(40, 15));
    // The last pixel of the exterior, number 14 * 40 + 39 = 599. One pixel further on the interior
    // begins, so an offset or size that is wrong by one would show here. Five bits of red, 31,
    // become 31 * 8 = 248.
    EXPECT_EQ(roof.ExteriorPic.pixel(39, 14), qRgb(248, 0, 0));
    // No white rule in this layout: 0x7FFF is drawn as light grey.
    EXPECT_EQ(roof.InteriorPic.pixel(0, 0), qRgb(248, 248, 248));
    EXPECT_EQ(roof.InteriorOffset, 1200);
}

TEST(RoofFile, SignaturesPickTheLayout)
{
    for (const char* signature : { "ROOF", "roof", "Roof" }) {
        Bytes file(true);
        // The number behind the header is needed even with no roofs: a file that ends exactly
        // after its 16 header bytes is refused.
        file.Raw(signature).Long(0).Long(0).Long(0).Long(-1);
        const auto result = Read(file.Data());
        EXPECT_TRUE(result.ok) << signature;
        EXPECT_TRUE(result.value.messages.isEmpty()) << signature;
        EXPECT_EQ(result.value.layout, RoofFileLayout::Roof) << signature;
    }
    // Any other signature is read big-endian with rectangle entries, after a word.
    Bytes file(true);
    // Left 0, right 2, top 0, bottom 1 make a picture of 2 x 1, which the two pixels at offset 0
    // fill.
    file.Raw("ABCD").Long(1).Long(0).Long(0).Short(0).Short(2).Short(0).Short(1).Long(0).Long(-1).Pixels16(2, 0);
    const auto result = Read(file.Data());
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.value.messages, QStringList { QStringLiteral("file format may be wrong, header found: ABCD") });
    EXPECT_EQ(result.value.roofs.First()->Width, 2);
    EXPECT_EQ(result.value.roofs.First()->ImageCount, 1); // interior offset -1: no interior picture
    EXPECT_TRUE(result.value.roofs.First()->InteriorPic.isNull());

    // The empty roof files the writers make: 32 bytes, no roofs, no word.
    for (const QByteArray& signature : { QByteArray("ROOF"), kE0Signature, QByteArray("RFMS") }) {
        Bytes empty(signature != "ROOF");
        empty.Raw(signature).Long(0).Long(0).Long(0);
        empty.Raw(QByteArray(16, '\xCD'));
        const auto read = Read(empty.Data());
        EXPECT_TRUE(read.ok);
        EXPECT_TRUE(read.value.messages.isEmpty());
        EXPECT_EQ(read.value.roofs.Size(), 0);
    }
}

TEST(RoofFile, DamagedHeadersAndCountsAreRefused)
{
    const QString inHeader = QStringLiteral("Load/import/add ROOF: unexpected end of file in header /maps/Roof123");
    struct Case {
        QByteArray bytes;
        QString message;
    };
    Bytes count(false);
    // Two entries need 264 bytes of directory and only 132 follow, so the count is refused before
    // an entry is used.
    count.Raw(kE0Signature).Long(2).Long(0).Long(0);
    Write(count, PolygonEntry {}); // room for one entry only
    Bytes negative(true);
    // The extra number after the header gets the file past the check for an end right there, so
    // that the count itself is what is refused.
    negative.Raw("ROOF").Long(-1).Long(0).Long(0).Long(0);
    Bytes huge(true);
    // 2147483647 entries of 16 bytes do not fit into 32 bits, so a size computed in that width
    // would wrap and could seem to fit.
    huge.Raw("ROOF").Long(0x7FFFFFFF).Long(0).Long(0).Long(0);
    // The lengths 8 and 12 are given because the literals hold zero bytes; both files stop inside
    // the 16-byte header.
    for (const Case& c : { Case { QByteArray(), inHeader }, { QByteArray("ROOF\0\0\0\1", 8), inHeader },
             { QByteArray("ROOF\0\0\0\1\0\0\0\0", 12), inHeader },
             { QByteArray(16, '\0').replace(0, 4, "ROOF"), QStringLiteral("unexpected end of file after header.") },
             { count.Data(),
                 QStringLiteral("Load/import/add ROOF: the file cannot hold its 2 roof entries: /maps/Roof123") },
             { negative.Data(),
                 QStringLiteral("Load/import/add ROOF: the file cannot hold its -1 roof entries: /maps/Roof123") },
             { huge.Data(),
                 QStringLiteral("Load/import/add ROOF: the file cannot hold its 2147483647 roof entries: "
                                "/maps/Roof123") } }) {
        const auto result = Read(c.bytes);
        EXPECT_FALSE(result.ok) << c.bytes.size();
        EXPECT_EQ(result.message, c.message);
    }
    // A signature word comes before the header's end is found.
    const auto shortFile = Read(QByteArray("AB"));
    EXPECT_FALSE(shortFile.ok);
    // The messages collected so far are handed back even when the result is refused.
    EXPECT_EQ(shortFile.value.messages, QStringList { QStringLiteral("file format may be wrong, header found: AB") });
}

TEST(RoofFile, PolygonEntriesReadTheirFieldsFromTheirOwnPlaces)
{
    PolygonEntry wide;
    // The width comes from the row bytes and the layout's pixel size: 300 / 3 = 100 for RFMS and
    // 300 / 2 = 150 for the other signature. The visible width is right minus left, 20 - 10 = 10,
    // in both.
    wide.rowBytes = 300;
    wide.imageCount = 0;
    PolygonEntry many;
    // One more than the twelve slots of an entry. The count is cut to 12 with a message, and the
    // thirteenth place of the arrays stays -1.
    many.vertexCount = 13;
    many.imageCount = 0;
    many.vertices.assign(12, { 11, 21 });
    // These bounds differ from the vertices at x = 11, which shows that Left and VisibleWidth come
    // from the entry's own fields: 19 - 7 = 12.
    many.left = 7;
    many.right = 19;
    PolygonEntry three;
    three.vertexCount = 3;
    three.imageCount = 0;
    three.vertices = { { 1, 2 }, { 3, 4 }, { 5, 6 } };
    PolygonEntry negative;
    // A count below zero is taken as no vertices, without a message, and the bounds are still
    // read: 44 - 40 gives the height 4.
    negative.vertexCount = -5;
    negative.imageCount = 0;
    negative.top = 40;
    negative.bottom = 44;
    PolygonEntry far;
    far.imageCount = 0;
    // 2147483647 - (-2147483648) is 4294967295, whose 32 bits read as a signed number are -1.
    far.left = INT32_MIN;
    far.right = INT32_MAX;

    const auto rfms = Read(PolygonFile("RFMS", { wide }, 0));
    ASSERT_TRUE(rfms.ok);
    EXPECT_EQ(rfms.value.roofs.First()->Width, 100);
    EXPECT_EQ(rfms.value.roofs.First()->VisibleWidth, 10);

    const auto result = Read(PolygonFile(kE0Signature, { wide, many, three, negative, far }, 0));
    ASSERT_TRUE(result.ok);
    // Only the entry with 13 vertices gives a message, and it is numbered from 0.
    EXPECT_EQ(result.value.messages,
        QStringList { QStringLiteral("number of vertices exceeds limit in roof entry #1") });
    const RoofListClass& roofs = result.value.roofs;
    EXPECT_EQ(roofs.At(0)->Width, 150);
    EXPECT_EQ(roofs.At(1)->VertexCount, 12);
    EXPECT_EQ(roofs.At(1)->XVertex[11], 11);
    EXPECT_EQ(roofs.At(1)->XVertex[12], -1);
    EXPECT_EQ(roofs.At(1)->Left, 7);
    EXPECT_EQ(roofs.At(1)->VisibleWidth, 12);
    EXPECT_EQ(roofs.At(2)->VertexCount, 3);
    EXPECT_EQ(roofs.At(2)->YVertex[2], 6);
    EXPECT_EQ(roofs.At(2)->XVertex[3], -1);
    EXPECT_EQ(roofs.At(3)->VertexCount, 0);
    EXPECT_EQ(roofs.At(3)->XVertex[0], -1);
    EXPECT_EQ(roofs.At(3)->Top, 40);
    EXPECT_EQ(roofs.At(3)->Height, 4);
    EXPECT_EQ(roofs.At(4)->VisibleWidth, -1); // the difference wraps within 32 bits
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(roofs.At(i)->ExteriorPic.isNull() && roofs.At(i)->InteriorPic.isNull()) << i;
}

TEST(RoofFile, PolygonPicturesFollowTheImageCountAndTheirLayoutsPixels)
{
    // Two roofs of 2 x 1: the first with both pictures, the second with its exterior only.
    const qint32 pixels = 16 + 2 * 132;
    PolygonEntry both;
    both.rowBytes = 4;
    both.right = both.left + 2;
    both.bottom = both.top + 1;
    both.exterior = pixels;
    // A picture of 2 x 1 has 4 bytes, so the three pictures start at 280, 284 and 288.
    both.interior = pixels + 4;
    PolygonEntry one = both;
    one.imageCount = 1;
    one.exterior = pixels + 8;
    one.interior = -1;
    Bytes file(false);
    file.Raw(kE0Signature).Long(2).Long(0).Long(0);
    Write(file, both);
    Write(file, one);
    // Two words for each picture in the order of the offsets: the first roof's exterior, its
    // interior, then the second roof's exterior.
    file.Short(0x7FFF).Short(0x7FFE).Short(0x001F).Short(0x03E0).Short(0x7C00).Short(0);
    const auto result = Read(file.Data());
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.value.messages.isEmpty());
    const RoofCoordinatesClass& first = *result.value.roofs.At(0);
    // Here the exact word 0x7FFF becomes full white, unlike in the rectangle layout. Its neighbour
    // 0x7FFE is converted as usual: 31, 31, 30 times 8 gives 248, 248, 240.
    EXPECT_EQ(first.ExteriorPic.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(first.ExteriorPic.pixel(1, 0), qRgb(248, 248, 240));
    EXPECT_EQ(first.InteriorPic.pixel(0, 0), qRgb(0, 0, 248));
    const RoofCoordinatesClass& second = *result.value.roofs.At(1);
    EXPECT_EQ(second.ExteriorPic.pixel(0, 0), qRgb(248, 0, 0));
    EXPECT_TRUE(second.InteriorPic.isNull());

    PolygonEntry colour = both;
    // Two pixels of 3 bytes. The interior offset copied from `both` stays in the entry, but an
    // image count of 1 means that only the exterior is read.
    colour.rowBytes = 6;
    colour.imageCount = 1;
    colour.exterior = 16 + 132;
    Bytes rfms(false);
    rfms.Raw("RFMS").Long(1).Long(0).Long(0);
    Write(rfms, colour);
    // The file holds blue, green, red, so the bytes 1, 2, 3 must come out as red 3, green 2, blue
    // 1.
    rfms.Pixels24(1, 1, 2, 3).Pixels24(1, 255, 255, 255);
    const auto colours = Read(rfms.Data());
    ASSERT_TRUE(colours.ok);
    EXPECT_EQ(colours.value.roofs.First()->ExteriorPic.pixel(0, 0), qRgb(3, 2, 1));
    EXPECT_EQ(colours.value.roofs.First()->ExteriorPic.pixel(1, 0), qRgb(255, 255, 255));
}

TEST(RoofFile, PicturesTheFileCannotFillAreReportedAndReadingGoesOn)
{
    // Roof 0 has no width, roof 1 lies partly past the file's end, roof 2 starts before the file, roof 3 is
    // sound.
    const qint32 pixels = 16 + 4 * 132;
    Bytes file(false);
    file.Raw(kE0Signature).Long(4).Long(0).Long(0);
    Write(file, SizedEntry(0, 5, pixels));
    Write(file, SizedEntry(2, 2, pixels + 4));
    Write(file, SizedEntry(2, 2, -4));
    Write(file, SizedEntry(2, 2, pixels));
    // Eight bytes, exactly one picture of 2 x 2. Roof 1 starts 4 bytes in and so finds only half
    // of what it needs.
    file.Pixels16(4, 0x001F);
    const auto result = Read(file.Data());
    ASSERT_TRUE(result.ok);
    const QString tooFew = QStringLiteral("ReadRGBSurfaceWhiteRespecting16: too few pixel datas in file");
    // One message each for roofs 1 and 2. The roof without width has no picture to read and gives
    // none.
    EXPECT_EQ(result.value.messages, (QStringList { tooFew, tooFew }));
    const RoofListClass& roofs = result.value.roofs;
    EXPECT_TRUE(roofs.At(0)->ExteriorPic.isNull());
    // A picture that cannot be filled stays white rather than null. The file does hold a blue
    // pixel at this roof's offset, so white here shows that the half that was present is not used.
    EXPECT_EQ(roofs.At(1)->ExteriorPic.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(roofs.At(2)->ExteriorPic.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(roofs.At(3)->ExteriorPic.pixel(1, 1), qRgb(0, 0, 248));
}

// A roof whose picture is larger than the whole file can have come from no writer, and kept without its
// picture no writer could save it again: the file is refused as one whose pictures cannot be had.
TEST(RoofFile, APictureLargerThanTheWholeFileRefusesIt)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    // Makes a file of two polygon entries, a sound picture of 1 x 1 and then the huge one, so the
    // refusal must name #1. The row bytes are computed in 32 bits, which the largest case just
    // fits: 1073741823 * 2 = 2147483646.
    const auto polygonFile = [](const QByteArray& signature, int bytesPerPixel, qint32 width, qint32 height) {
        Bytes file(false);
        file.Raw(signature).Long(2).Long(0).Long(0);
        const qint32 pixels = 16 + 2 * 132;
        PolygonEntry sound = SizedEntry(1, 1, pixels);
        sound.rowBytes = bytesPerPixel;
        Write(file, sound);
        PolygonEntry huge = SizedEntry(1, 1, pixels); // its sizes follow: top + height may not fit
        huge.rowBytes = width * bytesPerPixel;
        huge.left = 0;
        huge.right = width;
        huge.top = 0;
        huge.bottom = height;
        Write(file, huge);
        return file.Raw(QByteArray(64, '\0')).Data();
    };
    Bytes rectangles(true);
    rectangles.Raw("ROOF").Long(1).Long(0).Long(0);
    // The widest span that 16-bit bounds allow: 32767 - (-32768) = 65535 each way, over 8 GB of
    // pixels against a file of 96 bytes.
    rectangles.Short(-32768).Short(32767).Short(-32768).Short(32767).Long(0).Long(0);
    rectangles.Pixels16(32, 0);
    const QString second = QStringLiteral("roof file graphics #1 cannot be allocated in RAM.");
    for (const Case& c : {
             Case {
                 "E0 02 F0 01, 1073741823 x 2147483647", polygonFile(kE0Signature, 2, 1073741823, 2147483647), second },
             Case { "E0 02 F0 01, 70000 x 70000", polygonFile(kE0Signature, 2, 70000, 70000), second },
             Case { "RFMS, 70000 x 70000", polygonFile("RFMS", 3, 70000, 70000), second },
             Case { "ROOF, 65535 x 65535", rectangles.Data(),
                 QStringLiteral("roof file graphics #0 cannot be allocated in RAM.") },
         }) {
        SCOPED_TRACE(c.name);
        const auto result = Read(c.bytes);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
        // The refusal stands in the result's message alone; no word about single pictures is
        // added.
        EXPECT_TRUE(result.value.messages.isEmpty());
    }
}

TEST(RoofFile, ManyRoofsOnTheSameBytesAreRefusedAsTooMuchMemory)
{
    // Each picture fits the file, but together they would take far more memory than the file's size.
    const int count = 200;
    const qint32 pixels = 16 + count * 132;
    Bytes file(false);
    file.Raw(kE0Signature).Long(count).Long(0).Long(0);
    PolygonEntry e;
    e.rowBytes = 2 * 100;
    e.right = e.left + 100;
    e.bottom = e.top + 100;
    e.exterior = e.interior = pixels;
    for (int i = 0; i < count; ++i)
        Write(file, e);
    file.Pixels16(100 * 100, 0);
    const auto result = Read(file.Data());
    EXPECT_FALSE(result.ok);
    // The number is left open, because the roof at which the total gets too large is not part of
    // what is tested.
    EXPECT_TRUE(result.message.contains(QStringLiteral("roof file graphics #")));
    EXPECT_TRUE(result.message.endsWith(QStringLiteral(" cannot be allocated in RAM.")));
}

#if !defined(Q7V_UNDER_ASAN)
// A file is read from its device through a window of its own: where memory cannot hold the window the
// read is refused as one whose pictures memory cannot hold, and nothing is handed back.
TEST(RoofFile, AFileWhoseWindowMemoryCannotHoldIsRefusedAsTooMuchMemory)
{
    // QBuffer works on this array through its pointer, so `bytes` has to live as long as the
    // device. The single picture takes 320000 bytes.
    QByteArray bytes = PolygonFile(kE0Signature, { SizedEntry(400, 400, 16 + 132) }, 400 * 400 * 2);
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    // Declared outside the block so that the result outlives `refused`, whose life is limited to
    // the read itself.
    FileResultOf<RoofFileContents> read;
    {
        const MemoryRefused refused;
        ASSERT_TRUE(refused.Refusing());
        read = ReadRoofFile(device, QStringLiteral("Roof123"));
    }
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.message, QStringLiteral("Load/import/add ROOF: roof file graphics #0 cannot be allocated in RAM."));
    // The device ends up at its end even though the read was refused.
    EXPECT_EQ(device.pos(), device.size());
}
#endif

TEST(RoofFile, ProgressCountsTheRoofsOfTheFile)
{
    std::vector<int> steps;
    RoofFileReadOptions options;
    // Packs both arguments into one number: count 3 and roof 1 give 31. The expected 30, 31, 32
    // thus fix the order, the start at 0 and one call for each roof, even for roofs without
    // pictures.
    options.progress = [&](int roof, int count) { steps.push_back(count * 10 + roof); };
    PolygonEntry e;
    e.imageCount = 0;
    const auto result = ReadRoofFile(PolygonFile("RFMS", { e, e, e }, 0), QStringLiteral("x"), options);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(steps, (std::vector<int> { 30, 31, 32 }));
}

TEST(RoofFile, PicturesDecodeAsThePixelCodecsDecodeThemFromBytesAndFromAFile)
{
    // Rows are decoded straight into the pictures: compared with the codecs on the same bytes, for every
    // layout and picture depth, on pixels of every kind (white with and without bit 15, black, noise),
    // with widths that fill no machine word evenly; the file read from a device gives the same. The
    // second file's pictures come to megabytes, enough to be made from one block of memory together.
    const std::vector<QSize> few = { { 1, 1 }, { 7, 3 }, { 33, 5 } };
    // 1021 x 1100 pixels of 2 bytes are 2246200 bytes for one picture. Small pictures stand on
    // both sides of the large one, so a shift in its size would spoil the one behind it.
    const std::vector<QSize> large = { { 1, 1 }, { 7, 3 }, { 1021, 1100 }, { 33, 5 } };
    for (const std::vector<QSize>& sizes : { few, large }) {
        for (const RoofFileLayout layout :
            { RoofFileLayout::Roof, RoofFileLayout::Polygon16, RoofFileLayout::Polygon24 }) {
            const bool polygon = layout != RoofFileLayout::Roof;
            const int bytesPerPixel = layout == RoofFileLayout::Polygon24 ? 3 : 2;
            // A rectangle entry has four 2-byte bounds and two 4-byte offsets, 16 bytes together.
            const int entrySize = polygon ? 132 : 16;
            const qint32 directory = 16 + entrySize * qint32(sizes.size());
            Bytes file(!polygon);
            file.Raw(layout == RoofFileLayout::Roof ? QByteArray("ROOF")
                    : layout == RoofFileLayout::Polygon16 ? kE0Signature
                                                          : QByteArray("RFMS"));
            file.Long(qint32(sizes.size())).Long(0).Long(0);
            std::vector<qint32> offsets; // from the file's start, exterior then interior of each roof
            qint32 at = directory;
            for (const QSize& size : sizes) {
                const qint32 bytes = size.width() * size.height() * bytesPerPixel;
                offsets.push_back(at);
                offsets.push_back(at + bytes);
                at += 2 * bytes;
                // `offsets` holds places from the file's start, as the codec buffer needs them
                // below. Rectangle entries want them from the end of the directory: with three
                // roofs that is 64, so a first picture at 64 is stored as 0.
                const qint32 base = polygon ? 0 : directory;
                if (polygon) {
                    PolygonEntry entry;
                    entry.rowBytes = size.width() * bytesPerPixel;
                    entry.right = entry.left + size.width();
                    entry.bottom = entry.top + size.height();
                    entry.exterior = offsets[offsets.size() - 2] - base;
                    entry.interior = offsets.back() - base;
                    Write(file, entry);
                }
                else {
                    // With left and top at 0, right and bottom are the size itself, which must fit
                    // into 16 signed bits.
                    file.Short(0).Short(qint16(size.width())).Short(0).Short(qint16(size.height()));
                    file.Long(offsets[offsets.size() - 2] - base).Long(offsets.back() - base);
                }
            }
            // A fixed start value gives the same pixels on every run, so a failure can be
            // repeated.
            quint32 noise = 12345;
            const quint16 words[] = { 0x7FFF, 0xFFFF, 0x0000, 0x8000, 0x7FFE, 0x001F };
            // The loop above left `at` behind the last picture, so this fills exactly the bytes
            // that the entries point to.
            for (int i = directory; i < at; i += bytesPerPixel) {
                noise = noise * 1103515245u + 12345u;
                if (bytesPerPixel == 3)
                    file.Pixels24(1, uchar(noise >> 8), uchar(noise >> 16), uchar(noise >> 24));
                else
                    file.Short(qint16(noise % 4 == 0 ? words[(noise >> 8) % 6] : quint16(noise >> 16)));
            }

            for (const int depth : { 16, 24, 32 }) {
                RoofFileReadOptions options;
                options.colorDepth = depth;
                const auto fromBytes = ReadRoofFile(file.Data(), QStringLiteral("x"), options);
                QBuffer device;
                // setData has no effect on an open buffer, so it must come before open.
                device.setData(file.Data());
                ASSERT_TRUE(device.open(QIODevice::ReadOnly));
                const auto fromDevice = ReadRoofFile(device, QStringLiteral("x"), options);
                ASSERT_TRUE(fromBytes.ok && fromDevice.ok);
                EXPECT_TRUE(fromBytes.value.messages.isEmpty());

                QBuffer codec;
                codec.setData(file.Data());
                ASSERT_TRUE(codec.open(QIODevice::ReadOnly));
                // Runs through `offsets` across all roofs. The pairs in the inner loop must keep
                // the order exterior, interior, or pictures would be compared with the wrong
                // bytes.
                int picture = 0;
                for (int roof = 0; roof < int(sizes.size()); ++roof) {
                    const RoofCoordinatesClass& read = *fromBytes.value.roofs.At(roof);
                    const RoofCoordinatesClass& readFromDevice = *fromDevice.value.roofs.At(roof);
                    for (const auto& [got, gotFromDevice] : { std::pair { &read.ExteriorPic, &readFromDevice.ExteriorPic },
                             std::pair { &read.InteriorPic, &readFromDevice.InteriorPic } }) {
                        QImage expected = NewWhitePicture(sizes[roof].width(), sizes[roof].height(), InternalImageFormat(depth));
                        codec.seek(offsets[std::size_t(picture++)]);
                        // The codec has to match the layout in byte order and in the white rule,
                        // which only the 16-bit polygon layout has. With another one the expected
                        // picture would differ for the words 0x7FFF and 0xFFFF, or throughout.
                        const FileResult decoded = layout == RoofFileLayout::Roof
                            ? ReadRGBsurface16(codec, expected, QSysInfo::BigEndian, true)
                            : layout == RoofFileLayout::Polygon16
                            ? ReadRGBSurfaceWhiteRespecting16(codec, expected, QSysInfo::LittleEndian, true)
                            : ReadRGBsurface24(codec, expected, QSysInfo::LittleEndian, true);
                        ASSERT_TRUE(decoded.ok);
                        // QImage equality covers size and format besides the pixels, so a picture
                        // made in another depth than the one asked for fails too.
                        EXPECT_EQ(*got, expected) << "layout " << int(layout) << ", depth " << depth << ", roof " << roof;
                        EXPECT_EQ(*gotFromDevice, expected) << "layout " << int(layout) << ", depth " << depth;
                    }
                }
            }
        }
    }
}
