/*
 * Checks the readers of two text files of a campaign: ReadStratmapTxt for the list of maps and
 * ReadCampaignTxt for the records with their bridges. Both skip lines that begin with # and take
 * any of the three line ends. The stratmap result tells an empty list from no list, as rows is an
 * optional; the campaign reader keeps the records read before a fault and explains it in message.
 * The last test covers the helpers that cut fields and numbers out of a line.
 */
#include <gtest/gtest.h>

#include "formats/campaignfiles.h"
#include "support/campaignfixtures.h"

#include <QFile>

using namespace campaignfixtures;

namespace {

// Also checks that the rows are numbered from 0 without gaps. The rows must be present, so callers
// assert that first.
QList<QByteArray> Names(const StratmapContents& contents)
{
    QList<QByteArray> names;
    for (const StratmapRow& row : *contents.rows) {
        EXPECT_EQ(row.index, names.size());
        names << row.name;
    }
    return names;
}

} // namespace

TEST(StratmapTxt, MapLinesBecomeRowsWhateverTheComments)
{
    struct Case {
        const char* what;
        QByteArray text;
        QList<QByteArray> names;
    };
    // The first line that is no comment gives the count, and a name is the text before the first
    // blank: "A x" gives A. A line that is empty or begins with a blank therefore gives an empty
    // name but still uses up one of the counted maps.
    const Case cases[] = {
        { "CR LF", StratmapText({ "Grave", "Arnhem" }), { "Grave", "Arnhem" } },
        { "LF, comments between map lines", "#c\n3 maps\nA x\n# not a map\n#\nB y\nC\n", { "A", "B", "C" } },
        { "CR, an empty line is a map", "2\r\r Lead\r", { "", "" } },
        { "a blank before # is data", "2\n #x\nZ\n", { "", "Z" } },
        { "count beyond the lines", "9\nA\nB", { "A", "B" } },
        { "nothing after the last map is read", "1\nA\nB\nC\n", { "A" } },
    };
    for (const Case& c : cases) {
        const StratmapContents contents = ReadStratmapTxt(c.text);
        ASSERT_TRUE(contents.rows) << c.what;
        EXPECT_EQ(Names(contents), c.names) << c.what;
    }
}

TEST(StratmapTxt, ACountFollowedByCommentsOnlyEmptiesTheList)
{
    QFile file(QStringLiteral(Q7V_FIXTURES "/stratmap_fuzz_onlycomments.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const StratmapContents contents = ReadStratmapTxt(file.readAll());
    // Present but empty: the caller's list is to be emptied. In the next test rows is absent, and
    // the list stays as it was.
    ASSERT_TRUE(contents.rows);
    EXPECT_TRUE(contents.rows->empty());
}

TEST(StratmapTxt, ACountBelowOneOrNothingAfterItKeepsTheList)
{
    // Besides counts below 1 and texts without a count, this holds texts that end with their first
    // line, such as "2\n". The bytes with a zero among them need their length given, or the text
    // would end at that zero.
    for (const QByteArray& text : { QByteArray(), QByteArray("0\nA\n"), QByteArray("-2\nA\n"), QByteArray("2\n"),
             QByteArray("# only\n# comments\n"), QByteArray("2 A B C"), QByteArray("\x01\xff\x00\x9c", 4),
             QByteArray(" 2\nA\nB\n") }) // a blank first: the count is the empty word before it
        EXPECT_FALSE(ReadStratmapTxt(text).rows) << text.toHex().constData();
}

TEST(CampaignTxt, RecordsCarryCountIndicesAndTheWholeRecord)
{
    // The first number of a bridge line is its picture index, 7 here; the rest is carried along in
    // recordText only.
    const QByteArray bridge0 = BridgeLine(7, { 100, 200, 50, 20, 100, 200, 50, 20, 90, 190, 70, 40, 90, 190, 70, 40 });
    const QByteArray bridge1 = " 8,1,2,3,4"; // a blank before the number
    const QByteArray bridge2 = "9,5";
    const CampaignContents contents = ReadCampaignTxt(
        CampaignText({ { 1, { bridge0, bridge1, bridge2 } }, { 4, {} }, { 1, { "3" } } }, 5, "\n"), QStringLiteral("C"));
    EXPECT_TRUE(contents.message.isEmpty());
    ASSERT_EQ(contents.records.size(), 3u);
    const CampaignRecord& first = contents.records[0];
    // The map index is field 1 of the record line and the bridge count field 10, behind eight
    // others.
    EXPECT_EQ(first.mapIndex, 1);
    EXPECT_EQ(first.bridgeCount, 3);
    // The third bridge, with index 9, is counted and kept in the text but adds no index.
    EXPECT_EQ(first.pictureIndices, (std::vector<int> { 7, 8 })) << "the list shows the first two";
    // The lines are joined with | exactly as they stood, including the blank before the 8.
    EXPECT_EQ(first.recordText, "1,a,b,c,d,e,f,g,h,3,x|" + bridge0 + "|" + bridge1 + "|" + bridge2);
    EXPECT_EQ(contents.records[1].bridgeCount, 0);
    EXPECT_EQ(contents.records[1].recordText, "4,a,b,c,d,e,f,g,h,0,x") << "B = 0: the record line alone";
    EXPECT_TRUE(contents.records[1].pictureIndices.empty());
    EXPECT_EQ(contents.records[2].mapIndex, 1) << "a second record of one index is read as well";
}

TEST(CampaignTxt, CommentsAndEmptyLinesCountAsTheyShould)
{
    // A = 0: 97 lines passed over, among which an empty one counts and comments do not.
    QList<QByteArray> lines { "#", "0" };
    // The sixth of these lines is empty. If it did not count, the reader would pass over one line
    // more, the 1 included, and take the record line for the count.
    for (int i = 0; i < 96; ++i)
        lines << (i == 5 ? QByteArray() : "u");
    lines << "# no count" << "last passed over line" << "#" << "passed over" << "# before the count" << "1"
          << "# before the record" << "2,,,,,,,,,2" << "# between" << "" << "5,1";
    const CampaignContents contents = ReadCampaignTxt(Lines(lines, "\r"), QStringLiteral("C"));
    ASSERT_EQ(contents.records.size(), 1u);
    EXPECT_EQ(contents.records[0].mapIndex, 2);
    EXPECT_EQ(contents.records[0].pictureIndices, (std::vector<int> { 0, 5 })) << "an empty bridge line reads 0";
    // The comment between the lines is gone, while the empty bridge line remains as nothing
    // between two strokes.
    EXPECT_EQ(contents.records[0].recordText, "2,,,,,,,,,2||5,1");
}

TEST(CampaignTxt, AFileThatEndsEarlyKeepsWhatWasRead)
{
    QByteArray text = CampaignText({ { 0, { "1", "2" } }, { 1, { "3", "4", "5" } } });
    // Takes away the last two bridge lines whole, so the second record declares three bridges and
    // finds one.
    text.chop(QByteArray("4\r\n5\r\n").size());
    const CampaignContents contents = ReadCampaignTxt(text, QStringLiteral("C"));
    ASSERT_EQ(contents.records.size(), 2u);
    EXPECT_EQ(contents.records[1].bridgeCount, 3) << "the declared count stays";
    EXPECT_EQ(contents.records[1].recordText, "1,a,b,c,d,e,f,g,h,3,x|3");
    EXPECT_TRUE(contents.message.isEmpty());

    // No line end followed by text: one single line, after which the file has nothing more.
    EXPECT_TRUE(ReadCampaignTxt("1,2,3\n", QStringLiteral("C")).records.empty());
    EXPECT_TRUE(ReadCampaignTxt("", QStringLiteral("C")).records.empty());
}

TEST(CampaignTxt, AnImpossibleBridgeCountEndsTheReadingWithAMessage)
{
    // 2147483600 + 97 is 50 more than a 32-bit number can hold. Wrapped to a negative number, it
    // would pass over nothing and reach the records.
    for (int declared : { -1, 1000, 2147483647 }) {
        const QByteArray text
            = CampaignText({ { 0, { "1" } }, { 1, { "2" }, std::optional<int>(declared) }, { 2, { "3" } } }, 2147483600, "\n");
        const CampaignContents contents = ReadCampaignTxt(text, QStringLiteral("Campaign.txt"));
        EXPECT_TRUE(contents.records.empty()) << "A + 97 beyond 32 bits passes over every line";
    }
    for (int declared : { -1, 1000 }) {
        // The optional third value replaces the count in the record line, while the one bridge
        // line stays. Map 0 before it must be kept, and map 2 after it must not be read.
        const QByteArray text = CampaignText({ { 0, { "1" } }, { 1, { "2" }, std::optional<int>(declared) }, { 2, { "3" } } });
        const CampaignContents contents = ReadCampaignTxt(text, QStringLiteral("Campaign.txt"));
        ASSERT_EQ(contents.records.size(), 1u) << declared;
        EXPECT_EQ(contents.message,
            QStringLiteral("Load Campaign.txt: the record of map 1 in Campaign.txt declares %1 bridges, a count that "
                           "the file cannot hold. Operation stopped.")
                .arg(declared));
    }
}

TEST(CampaignTxt, FieldsAndWords)
{
    // Parts count from 1. A number past the last part gives an empty view, equal to that of an
    // empty field because views compare by content.
    EXPECT_EQ(CampaignPart("a,,b", ',', 2), QByteArrayView(""));
    EXPECT_EQ(CampaignPart("a,,b", ',', 3), QByteArrayView("b"));
    EXPECT_EQ(CampaignPart("a,,b", ',', 4), QByteArrayView());
    EXPECT_EQ(CampaignPart("a  b", ' ', 3), QByteArrayView("b")) << "two blanks enclose an empty word";
    // Leading blanks are skipped, a sign is accepted and reading stops at the first other
    // character. Without digits at the front the result is 0, and a number too large for 32 bits
    // is held at the maximum.
    EXPECT_EQ(CampaignNumber("  -12px"), -12);
    EXPECT_EQ(CampaignNumber("x12"), 0);
    EXPECT_EQ(CampaignNumber("99999999999"), 2147483647);
}
