#include <gtest/gtest.h>

#include "model/metacommentlist.h"
#include "platform/textlines.h"

#include <QBuffer>

namespace {

MetaCommentList Parsed(QByteArrayView line)
{
    MetaCommentList list;
    list.MetaTagParseAndAddString(line);
    return list;
}

std::vector<MetaCommentRow> Rows(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    std::vector<MetaCommentRow> rows;
    for (auto [key, value] : pairs)
        rows.push_back({ QByteArray(key), QByteArray(value) });
    return rows;
}

} // namespace

TEST(MetaCommentTagString, EmptyRowsAreLeftOutAndTheRestReadsBack)
{
    MetaCommentList list;
    list.Rows = Rows({ { "Author", "X" }, { "", "" }, { "", "Y" }, { "MapName", "" } });
    const QByteArray tags = list.MetaTagGenerateString();
    EXPECT_EQ(tags,
        QByteArray("<KEY>Author</KEY>\t<STRING>X</STRING>\t<KEY></KEY>\t<STRING>Y</STRING>\t"
                   "<KEY>MapName</KEY>\t<STRING></STRING>"));
    EXPECT_EQ(list.MetaTagCount(), 4);
    EXPECT_EQ(Parsed(tags).Rows, Rows({ { "Author", "X" }, { "", "Y" }, { "MapName", "" } }));

    MetaCommentList onlyEmpty;
    onlyEmpty.Rows = Rows({ { "", "" }, { "", "" } });
    EXPECT_TRUE(onlyEmpty.MetaTagGenerateString().isEmpty());
    EXPECT_EQ(onlyEmpty.MetaTagCount(), 2);
}

TEST(MetaCommentTagString, LineBreaksAndTabsInsideAKeyOrValueBecomeBlanks)
{
    MetaCommentList list;
    list.Rows = Rows({ { "Au\tthor", "line1\r\nline2\rline3\n" } });
    const QByteArray tags = list.MetaTagGenerateString();
    EXPECT_EQ(tags, QByteArray("<KEY>Au thor</KEY>\t<STRING>line1  line2 line3 </STRING>"));
    EXPECT_EQ(Parsed(tags).Rows, Rows({ { "Au thor", "line1  line2 line3 " } }));
}

TEST(MetaCommentTagString, ParserCases)
{
    struct Case {
        const char* line;
        std::vector<MetaCommentRow> rows;
    };
    const Case cases[] = {
        // the column header line of a data file
        { "Idx\tE0\tE15\tElev\t<KEY>a</KEY>\t<STRING>b</STRING>", Rows({ { "a", "b" } }) },
        // tags in any case; the key keeps its own case
        { "<key>MiXed</Key>\t<sTrInG>Val</STRING>", Rows({ { "MiXed", "Val" } }) },
        // text around the pair is dropped; only the first pair of a field counts
        { "pre<KEY>k</KEY>post<KEY>other</KEY>", Rows({ { "k", "" } }) },
        // a value pair before a key pair in one field still makes one complete row
        { "<STRING>v</STRING><KEY>k</KEY>", Rows({ { "k", "v" } }) },
        // the second value after a key becomes a key of its own
        { "<KEY>k</KEY>\t<STRING>X</STRING>\t<STRING>Y</STRING>", Rows({ { "k", "X" }, { "Y", "" } }) },
        // a value with no key before it
        { "<STRING>lonely</STRING>", Rows({ { "lonely", "" } }) },
        // an empty key pair gives a row with an empty key
        { "<KEY></KEY>\t<STRING>v</STRING>", Rows({ { "", "v" } }) },
        // closing tag missing or before the opening one: no row, but the value after it is swallowed
        { "<KEY>k\t<STRING>v</STRING>", {} },
        { "</KEY>k<KEY>\t<STRING>v</STRING>", {} },
        // two neighbouring TABs give an empty field, which carries nothing
        { "<KEY>k</KEY>\t\t<STRING>v</STRING>", Rows({ { "k", "v" } }) },
        { "", {} },
        { "&", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parsed(c.line).Rows, c.rows) << c.line;
}

TEST(MetaCommentTagString, AKeyWithoutItsClosingTagLetsTheValueReplaceTheLastRow)
{
    MetaCommentList list;
    list.Rows = Rows({ { "old", "kept?" } });
    list.MetaTagParseAndAddString("<KEY>broken\t<STRING>new</STRING>");
    EXPECT_EQ(list.Rows, Rows({ { "old", "new" } }));
}

TEST(MetaCommentTagString, AKeyAtTheEndOfALineIsNotPairedWithTheNextLine)
{
    MetaCommentList list;
    list.MetaTagParseAndAddString("<KEY>k</KEY>");
    list.MetaTagParseAndAddString("<STRING>v</STRING>");
    EXPECT_EQ(list.Rows, Rows({ { "k", "" }, { "v", "" } }));
}

TEST(MetaCommentLoader, ReadsUpToAndIncludingTheFirstAmpersandLine)
{
    const QByteArray bytes("<KEY>a</KEY>\t<STRING>1</STRING>\r\n"
                           " &not the end\r\n"
                           "&<KEY>b</KEY>\t<STRING>2</STRING>\r\n"
                           "<KEY>c</KEY>\t<STRING>3</STRING>\r\n");
    TextLineReader lines(bytes, kLineEndCRLF);
    MetaCommentList list;
    list.Rows = Rows({ { "before", "" } });
    LoadMapMetaCommentsDataFileCompatible(lines, list, false);
    EXPECT_EQ(list.Rows, Rows({ { "a", "1" }, { "b", "2" } }));
    EXPECT_EQ(lines.ReadLine(), QByteArrayView("<KEY>c</KEY>\t<STRING>3</STRING>"));

    // the device form leaves the stream on the same line, and appending keeps the rows there were
    QBuffer device;
    device.setData(bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    LoadMapMetaCommentsDataFileCompatible(device, kLineEndCRLF, list, true);
    EXPECT_EQ(list.Rows, Rows({ { "a", "1" }, { "b", "2" }, { "a", "1" }, { "b", "2" } }));
    EXPECT_EQ(gmReadLine(device, kLineEndCRLF), QByteArray("<KEY>c</KEY>\t<STRING>3</STRING>"));

    // no "&" line: everything is read; an empty stream leaves the list empty
    TextLineReader noEnd(QByteArrayView("<KEY>x</KEY>\n<KEY>y</KEY>\n"), kLineEndLF);
    LoadMapMetaCommentsDataFileCompatible(noEnd, list, false);
    EXPECT_EQ(list.Rows, Rows({ { "x", "" }, { "y", "" } }));
    EXPECT_TRUE(noEnd.AtEnd());
    TextLineReader empty(QByteArrayView(), kLineEndLF);
    LoadMapMetaCommentsDataFileCompatible(empty, list, false);
    EXPECT_TRUE(list.Rows.empty());
}
