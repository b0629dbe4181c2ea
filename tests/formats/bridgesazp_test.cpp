/*
 * Checks how ReadBridgesAzp unpacks an archive of 16-bit Targa pictures into a table of slots. An
 * archive starts with a 4-byte count N, followed by N directory records of 264 bytes with the name
 * first and the picture's offset at byte 256; the pictures come after. The tests build archives
 * with BridgesAzpBytes, sometimes patch single bytes, and look at the pictures, messages and marks
 * that come back. A bad picture costs only its own slot, while a bad count or directory stops the
 * reading before any picture.
 */
#include <gtest/gtest.h>

#include "formats/bridgesazp.h"
#include "support/campaignfixtures.h"
#include "support/memoryrefused.h"

#include <QtEndian>

using namespace campaignfixtures;

namespace {

using Entries = std::vector<std::pair<QByteArray, QByteArray>>;

// One pixel is enough where only its colour or the entry itself matters.
QByteArray Pixel(quint16 word)
{
    return TargaBytes(1, 1, { word });
}

// A w x h picture of one colour word.
QByteArray Plain(int width, int height, quint16 word = 0x1234)
{
    // The tests give pictures different widths, so that a width tells which entry landed in a
    // slot.
    return TargaBytes(width, height, std::vector<quint16>(std::size_t(width * height), word));
}

// Sets both options itself, by name and top-down unless the test says otherwise. The archive name
// Bridges.azp returns in the expected messages.
BridgesAzpContents Read(const QByteArray& bytes, bool byName = true, bool alwaysTopDown = true)
{
    BridgesAzpOptions options;
    options.byName = byName;
    options.alwaysTopDown = alwaysTopDown;
    return ReadBridgesAzp(bytes, QStringLiteral("Bridges.azp"), options);
}

// The same text serves for a name that is left out and for one that is placed by its position
// instead.
QString UnexpectedName(const char* name)
{
    return QStringLiteral("Load TGA out of 'Bridges.azp': unexpected file name %1.").arg(QLatin1String(name));
}

// Which of the indices hold a picture, and its width.
std::vector<int> Widths(const BridgesAzpContents& contents)
{
    std::vector<int> widths;
    for (const QImage& picture : contents.pictures)
        widths.push_back(picture.isNull() ? 0 : picture.width());
    return widths;
}

} // namespace

// Each bridge number takes four slots, two for BRIDGE and two for GIRDER. BRIDGE03_001 goes to 4 x
// 3 + 1 + 1 = 14 and girder03_000 to 4 x 3 + 2 + 0 + 1 = 15. Slots count from 1 and the vector
// from 0. A named slot must lie within 1 to N, although the table is larger.
TEST(BridgesAzp, EntriesArePlacedByNameOrByPosition)
{
    const QByteArray bytes = BridgesAzpBytes(
        { { "BRIDGE03_001", Plain(2, 1) }, { "girder03_000.tga", Plain(3, 1) }, { "TREE01", Plain(4, 1) } });
    // Three entries: slots 14 and 15 lie beyond the table of three, so by name they are left out with
    // the name message, and the tree takes the slot of its place.
    const BridgesAzpContents byName = Read(bytes);
    EXPECT_TRUE(byName.completed);
    EXPECT_EQ(Widths(byName), (std::vector<int> { 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(byName.messages,
        QStringList({ UnexpectedName("BRIDGE03_001"), UnexpectedName("girder03_000.tga"), UnexpectedName("TREE01") }));

    const BridgesAzpContents byPosition = Read(bytes, false);
    EXPECT_EQ(Widths(byPosition), (std::vector<int> { 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_TRUE(byPosition.messages.isEmpty());

    // With sixteen entries the same names reach slots 14 and 15, BridgePicts 13 and 14.
    Entries sixteen { { "BRIDGE03_001", Plain(2, 1) }, { "girder03_000", Plain(3, 1) } };
    // Fills the archive up to N = 16, the least round number of bridges that makes slots 14 and 15
    // valid. Repeated names are allowed and overwrite each other.
    for (int i = 0; i < 14; ++i)
        sixteen.emplace_back("BRIDGE00_000", Plain(5, 1)); // all to slot 1, the last one stays
    const BridgesAzpContents placed = Read(BridgesAzpBytes(sixteen));
    EXPECT_EQ(placed.pictures.size(), 65u);
    EXPECT_EQ(placed.pictures[13].width(), 2);
    EXPECT_EQ(placed.pictures[14].width(), 3);
    EXPECT_EQ(placed.pictures[0].width(), 5);
    EXPECT_TRUE(placed.messages.isEmpty()) << "slots that no entry names stay empty without a word";

    // A name whose numbers point outside 1 to N, a negative one included, is left out with the name message.
    const BridgesAzpContents outside = Read(BridgesAzpBytes({ { "BRIDGE-1_000", Plain(2, 1) } }));
    EXPECT_EQ(outside.messages, QStringList { UnexpectedName("BRIDGE-1_000") });
    EXPECT_EQ(Widths(outside), (std::vector<int> { 0, 0, 0, 0, 0 }));
}

TEST(BridgesAzp, ColourWordsAndTheirTransparentWhite)
{
    // Five bits per channel are moved up by three: 31 becomes 248 and 30 becomes 240. Full white
    // is the exception and becomes 255, so that it differs from the nearly white 0x7FFE at 248,
    // 248, 240.
    const struct {
        quint16 word;
        QRgb colour;
    } cases[] = {
        { 0x7FFF, qRgb(255, 255, 255) }, // left white: transparent
        { 0x7FFE, qRgb(248, 248, 240) },
        { 0x7C00, qRgb(248, 0, 0) },
        { 0x03E0, qRgb(0, 248, 0) },
        { 0x001F, qRgb(0, 0, 248) },
        { 0x0000, qRgb(0, 0, 0) },
        { 0xFFFF, qRgb(255, 255, 255) }, // the top bit plays no part
        { 0x8000, qRgb(0, 0, 0) },
    };
    Entries entries;
    // All entries share one name, which does no harm because they are read by position.
    for (const auto& c : cases)
        entries.emplace_back("x", Pixel(c.word));
    const BridgesAzpContents contents = Read(BridgesAzpBytes(entries), false);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(contents.pictures[i].pixel(0, 0), cases[i].colour) << std::hex << cases[i].word;

    BridgesAzpOptions sixteenBits;
    sixteenBits.byName = false;
    sixteenBits.format = QImage::Format_RGB555;
    const BridgesAzpContents kept = ReadBridgesAzp(BridgesAzpBytes(entries), QStringLiteral("B"), sixteenBits);
    // In a 16-bit picture the word itself is kept, and QImage widens the channels when asked for a
    // colour: 31 becomes 255 here, not 248. Index 2 is the red word 0x7C00.
    EXPECT_EQ(kept.pictures[2].format(), QImage::Format_RGB555);
    EXPECT_EQ(kept.pictures[2].pixel(0, 0), qRgb(255, 0, 0)) << "the depth the program works at";
}

TEST(BridgesAzp, RowOrderFollowsTheDescriptorOrTheOption)
{
    // Bit 0x20 of the Targa descriptor says that the first stored row is the top one. 0x28 has
    // further bits set, which must not disturb the test of that bit. alwaysTopDown overrules a
    // descriptor without it.
    const struct {
        int descriptor;
        bool alwaysTopDown;
        bool firstRowOnTop;
    } cases[] = { { 0, false, false }, { 0x20, false, true }, { 0, true, true }, { 0x28, false, true } };
    for (const auto& c : cases) {
        // The first stored row is red and the second blue, so the colour of the top row shows
        // which way the picture was laid.
        const QByteArray picture = TargaBytes(2, 2, { 0x7C00, 0x7C00, 0x001F, 0x001F }, c.descriptor);
        const BridgesAzpContents contents = Read(BridgesAzpBytes({ { "x", picture } }), false, c.alwaysTopDown);
        EXPECT_EQ(contents.pictures[0].pixel(1, 0), c.firstRowOnTop ? qRgb(248, 0, 0) : qRgb(0, 0, 248))
            << c.descriptor << c.alwaysTopDown;
    }
    // An image ID and a colour map (an entry size of 15 counting as 16) come before the pixels.
    QByteArray mapped = TargaBytes(1, 1, { 0x03E0 }, 0x20, 16, 2, "id");
    mapped[1] = 1;
    mapped[5] = 2; // two entries of 15 bits: 4 bytes
    mapped[7] = 15;
    mapped.insert(18 + 2, QByteArray(4, '\x55'));
    EXPECT_EQ(Read(BridgesAzpBytes({ { "x", mapped } }), false).pictures[0].pixel(0, 0), qRgb(0, 248, 0));
}

TEST(BridgesAzp, EachBadEntryGetsItsMessageAndTheRestStillLoads)
{
    // The map claims 60000 entries of 4 bytes, 240000 in all, which puts the pixels far behind the
    // end of the file.
    QByteArray mapBeyond = Plain(1, 1);
    mapBeyond[1] = 1;
    qToLittleEndian<quint16>(60000, mapBeyond.data() + 5);
    mapBeyond[7] = 32;
    // The good picture stands last, so it only loads if none of the six before it stops the
    // reading. The huge one would need 65535 x 65535 x 2 = 8,589,672,450 bytes, more than 32 bits
    // can count.
    const Entries entries { { "deep", TargaBytes(1, 1, { 0, 0 }, 0x20, 24) }, { "rle", Pixel(0) },
        { "short", TargaBytes(100, 100, { 1, 2, 3 }) }, { "huge", TargaBytes(65535, 65535, {}) },
        { "zero", TargaBytes(0, 5, {}) }, { "map", mapBeyond }, { "good", Plain(3, 2) } };
    QByteArray bytes = BridgesAzpBytes(entries);
    // Finds the second picture through its directory record: 4 bytes of count, one record of 264
    // and 256 bytes of name. Byte 2 of a Targa header is the image type, and 10 stands for
    // run-length coded true colour.
    const qint64 rleOffset = qFromLittleEndian<qint32>(bytes.constData() + 4 + 264 + 256);
    bytes[rleOffset + 2] = 10;
    const BridgesAzpContents contents = Read(bytes, false);
    EXPECT_TRUE(contents.completed);
    EXPECT_EQ(contents.messages,
        QStringList({ QStringLiteral("Load TGA: image is not 16-bit encoded: file deep is a 24-bit Uncompressed, "
                                     "True-color Image. Operation stopped."),
            QStringLiteral("Load TGA: image is not 16-bit encoded: file rle is a 16-bit RLE-compressed, True-color "
                           "Image. Operation stopped."),
            QStringLiteral("Load TGA: too few pixel datas in file short"),
            QStringLiteral("Load TGA: too few pixel datas in file huge"),
            QStringLiteral("Load TGA: unexpected end of file after header in map") }));
    // Seven entries make 4 x 7 + 1 = 29 slots; only index 6, the last entry's place, is filled.
    std::vector<int> widths(29, 0);
    widths[6] = 3;
    EXPECT_EQ(Widths(contents), widths) << "a width of 0 leaves its slot empty without a word";

    BridgesAzpOptions quiet;
    quiet.byName = false;
    quiet.showMessages = false;
    EXPECT_TRUE(ReadBridgesAzp(bytes, QStringLiteral("B"), quiet).messages.isEmpty());

    // Offsets before the file's start or past its end, and a picture whose file ends with its header.
    QByteArray offsets
        = BridgesAzpBytes({ { "before", Plain(1, 1) }, { "after", Plain(1, 1) }, { "header", TargaBytes(2, 2, {}) } });
    // Both offsets must be checked before use. 0x7FFFFFF0 is 2147483632, and adding just the 18
    // bytes of a Targa header would already pass the 32-bit limit.
    qToLittleEndian<qint32>(-100, offsets.data() + 4 + 256);
    qToLittleEndian<qint32>(0x7FFFFFF0, offsets.data() + 4 + 264 + 256);
    EXPECT_EQ(Read(offsets, false).messages,
        QStringList({ QStringLiteral("Load TGA: unexpected end of file after header in before"),
            QStringLiteral("Load TGA: unexpected end of file after header in after"),
            QStringLiteral("Load TGA: unexpected end of file after header in header") }));
}

#if !defined(Q7V_UNDER_ASAN)
// A picture whose memory the allocator refuses cannot be created: its slot stays empty, with the message for
// it where entry messages are on, in the program's depth as in the decoder's own.
TEST(BridgesAzp, APictureWhoseMemoryIsRefusedLeavesItsSlotEmpty)
{
    // Built before memory is refused, and large enough to be hit: 131072 and 120000 bytes at 16
    // bits per pixel, twice that at 32.
    const QByteArray bytes = BridgesAzpBytes({ { "a", Plain(256, 256) }, { "b", Plain(300, 200) } });
    const QStringList told { QStringLiteral("Load TGA: not enough memory to create picture for a"),
        QStringLiteral("Load TGA: not enough memory to create picture for b") };
    struct Case {
        bool showMessages;
        QImage::Format format;
        QStringList messages;
    };
    for (const Case& c : { Case { true, QImage::Format_RGB555, told }, Case { true, QImage::Format_RGB32, told },
             Case { false, QImage::Format_RGB555, {} } }) {
        BridgesAzpOptions options;
        options.byName = false;
        options.showMessages = c.showMessages;
        options.format = c.format;
        // Declared outside the block so that the result outlives the refusal.
        BridgesAzpContents contents;
        {
            // Covers the reading alone. The checks after the block build strings and vectors and
            // need memory themselves.
            const MemoryRefused refused;
            // Without a refusal in force the pictures would load and the test would prove nothing,
            // so it stops here.
            ASSERT_TRUE(refused.Refusing());
            contents = ReadBridgesAzp(bytes, QStringLiteral("B"), options);
        }
        EXPECT_TRUE(contents.completed) << c.showMessages << c.format;
        EXPECT_EQ(contents.messages, c.messages) << c.showMessages << c.format;
        EXPECT_EQ(Widths(contents), std::vector<int>(9, 0)) << c.showMessages << c.format;
    }
}
#endif

TEST(BridgesAzp, FileLevelFaultsStopBeforeAnyPicture)
{
    // The number in the message is how many 264-byte records the file has room for after the
    // count: 1 for a file with one small picture, 0 for the ten bytes of noise.
    const QString tooMany
        = QStringLiteral("More than %1 entries defined, maybe that it is no AZP file at all. Operation stopped.");
    QByteArray negative = BridgesAzpBytes({ { "x", Plain(1, 1) } });
    qToLittleEndian<qint32>(-1, negative.data());
    QByteArray larger = BridgesAzpBytes({ { "x", Plain(1, 1) } });
    qToLittleEndian<qint32>(0x7FFFFFFF, larger.data());
    // Two records with nothing behind them: the file ends exactly where the first picture should
    // start. That counts as an early end, just like a count of 0 in a file of four bytes.
    QByteArray directoryOnly = BridgesAzpBytes({ { "x", QByteArray() }, { "y", QByteArray() } });
    const struct {
        const char* what;
        QByteArray bytes;
        QString message;
    } cases[] = {
        { "empty", QByteArray(), QStringLiteral("empty file: Bridges.azp") },
        { "negative N", negative, tooMany.arg(1) },
        { "N beyond the file", larger, tooMany.arg(1) },
        { "N = 0 and nothing more", QByteArray(4, '\0'), QStringLiteral("unexpected end of file after header") },
        { "directory only", directoryOnly, QStringLiteral("unexpected end of file after header") },
        { "noise", QByteArray("\xde\xad\xbe\xef noise"), tooMany.arg(0) },
    };
    for (const auto& c : cases) {
        const BridgesAzpContents contents = Read(c.bytes, false);
        EXPECT_FALSE(contents.completed) << c.what;
        EXPECT_TRUE(contents.pictures.empty()) << c.what;
        EXPECT_EQ(contents.messages, QStringList { c.message }) << c.what;
    }

    // The same count of 0 with bytes behind it is a valid archive without entries. The table then
    // has its single extra slot, 4 x 0 + 1.
    QByteArray zero(4, '\0');
    zero += "more";
    const BridgesAzpContents none = Read(zero);
    EXPECT_TRUE(none.completed) << "N = 0 in a longer file";
    EXPECT_EQ(none.pictures.size(), 1u);
}

TEST(BridgesAzp, MarksNameEachBridgeWhoseFourthPictureStands)
{
    // Eight names for two complete bridges, but the last picture has a header without pixels and
    // fails. Bridge 1 thereby lacks its fourth picture.
    Entries entries { { "BRIDGE00_000", Plain(30, 10) }, { "BRIDGE00_001", Plain(30, 10) },
        { "GIRDER00_000", Plain(1, 1) }, { "GIRDER00_001", Plain(1, 1) }, { "BRIDGE01_000", Plain(5, 5) },
        { "BRIDGE01_001", Plain(5, 5) }, { "GIRDER01_000", Plain(5, 5) }, { "GIRDER01_001", TargaBytes(2, 2, {}) } };
    // Starts at -1 so that a start call with 0 differs from no call at all.
    int steps = -1;
    std::vector<int> goes;
    int closes = 0;
    BridgesAzpOptions options;
    options.progressStart = [&](int count) { steps = count; };
    // Steps run from 1 to 8, one for each entry, the failed one included, so the progress display
    // reaches its end.
    options.progressGo = [&](int step) { goes.push_back(step); };
    options.progressClose = [&] { ++closes; };
    const BridgesAzpContents contents = ReadBridgesAzp(BridgesAzpBytes(entries), QStringLiteral("B"), options);
    ASSERT_EQ(contents.marks.size(), 1u) << "a bridge whose fourth picture is missing is not marked";
    EXPECT_EQ(contents.marks[0].bridge, 0);
    EXPECT_EQ(contents.marks[0].marker, QStringLiteral("**.."));
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(goes, (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8 }));
    EXPECT_EQ(closes, 1);
}
