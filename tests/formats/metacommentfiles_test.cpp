// The meta comment exports byte for byte, their entities, their refusals, and the import that reads an
// XML export, a data file's header or a plain file of tags back.
#include <gtest/gtest.h>

#include "formats/metacommentfiles.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Sets the rows directly, so empty keys and empty rows reach the exporters as given.
MetaCommentList ListOf(std::initializer_list<MetaCommentRow> rows)
{
    MetaCommentList list;
    list.Rows = rows;
    return list;
}

// The XML form ends its lines with a bare line feed, the HTML form below with carriage return and
// line feed.
const QByteArray kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
const QByteArray kHtmlHead = "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<body>\r\n"
                             "<dl>\r\n";

} // namespace

TEST(MetaCommentFiles, ExportsByteExact)
{
    // a lower-case key, an empty key, an empty row, "&" and "<", a Mac Roman e-acute (0x8E)
    const MetaCommentList list = ListOf({ { "author", "Rock & Roll" }, { "", "orphan" }, { "", "" },
        { "Tag", "<b>\x8e" }, { "1st", "x" } });
    // Rows with an empty key are left out, even when they have a text. A key's first letter is
    // capitalised, "1st" stays as it is, and the Mac Roman byte 0x8E becomes the UTF-8 pair C3 A9.
    EXPECT_EQ(MetaCommentsFileBytes(list, MetaCommentsForm::XML),
        kXmlHead
            + "\t<key>Author</key>\t<string>Rock &amp; Roll</string>\n"
              "\t<key>Tag</key>\t<string>&lt;b&gt;\xc3\xa9</string>\n"
              "\t<key>1st</key>\t<string>x</string>\n"
              "</dict>\n</plist>\n");
    EXPECT_EQ(MetaCommentsFileBytes(list, MetaCommentsForm::HTML),
        kHtmlHead
            + "<dt>Author</dt>\t<dd>Rock &amp; Roll</dd>\r\n<dt>Tag</dt>\t<dd>&lt;b&gt;\xc3\xa9</dd>\r\n"
              "<dt>1st</dt>\t<dd>x</dd>\r\n</dl>\r\n</body>\r\n</html>\r\n");
    // Plain text keeps every row, the empty ones too, and leaves keys and "&" untouched; only the
    // character set is converted.
    EXPECT_EQ(MetaCommentsFileBytes(list, MetaCommentsForm::TXT),
        QByteArray("author\tRock & Roll\r\n\torphan\r\n\t\r\nTag\t<b>\xc3\xa9\r\n1st\tx\r\n"));

    const MetaCommentList empties = ListOf({ { "", "" }, { "", "" } });
    EXPECT_EQ(MetaCommentsFileBytes(empties, MetaCommentsForm::XML), kXmlHead + "</dict>\n</plist>\n");
    // Four line ends in the head and three in the closing tags, so no row was written.
    EXPECT_EQ(MetaCommentsFileBytes(empties, MetaCommentsForm::HTML).count("\r\n"), 7);
    EXPECT_EQ(MetaCommentsFileBytes(empties, MetaCommentsForm::TXT), QByteArray("\t\r\n\t\r\n"));
}

TEST(MetaCommentFiles, WriteRefusesAnEmptyListAndReportsFailedWrites)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meta.xml"));
    // The message names the form asked for, TXT, whatever the suffix of the path.
    FileResult result = WriteMetaCommentsFile(path, MetaCommentList(), MetaCommentsForm::TXT);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, QStringLiteral("Save MetaCommentsTXT: no map meta comments stored in RAM. Nothing saved."));
    EXPECT_FALSE(QFile::exists(path));

    const MetaCommentList list = ListOf({ { "a", "b" } });
    // The folder does not exist, so creating the file fails. Only the start of the message is
    // compared, since the rest depends on the cause.
    result = WriteMetaCommentsFile(dir.filePath(QStringLiteral("missing/meta.xml")), list, MetaCommentsForm::XML);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("Save MetaCommentsXML: XML meta comments file could not be created: ")))
        << result.message.toStdString();
    EXPECT_TRUE(WriteMetaCommentsFile(path, list, MetaCommentsForm::HTML).ok);
}

TEST(MetaCommentFiles, ImportReplaceAddAndOtherFiles)
{
    const MetaCommentList exported = ListOf({ { "author", "Rock & Roll" }, { "", "orphan" }, { "Tag", "<b>\x8e" } });
    const QByteArray xml = MetaCommentsFileBytes(exported, MetaCommentsForm::XML);

    // The old row must be gone after the replace, so the list does not start empty.
    MetaCommentList list = ListOf({ { "Old", "row" } });
    ReadMetaCommentsFile(xml, list, false);
    // A round trip is not exact: the row without a key was never exported and "author" comes back
    // as "Author". The UTF-8 text returns to the single byte 0x8E.
    const MetaCommentList back = ListOf({ { "Author", "Rock & Roll" }, { "Tag", "<b>\x8e" } });
    EXPECT_EQ(list, back) << "replace: capitalised keys, entities back, no empty-key rows";
    // Adding does not look for duplicates: the 2 rows already there and the 2 read make 4.
    ReadMetaCommentsFile(xml, list, true);
    EXPECT_EQ(list.MetaTagCount(), 4) << "twice with add gives every row twice";

    // a data file's header line carries the tag string as it is, entities and all
    MetaCommentList fromData;
    // Tags in capitals are accepted as well. The key "No" stands after the header line and has no
    // string, so it must not turn up in the list.
    ReadMetaCommentsFile(QByteArray("VH3\r\n<KEY>Map</KEY>\t<STRING>a &amp; b</STRING>\r\n&\r\n<KEY>No</KEY>\r\n"),
        fromData, false);
    EXPECT_EQ(fromData, ListOf({ { "Map", "a &amp; b" } }));

    // the text and HTML exports hold no tags: replace empties the list
    for (MetaCommentsForm form : { MetaCommentsForm::TXT, MetaCommentsForm::HTML }) {
        // Starts with a row for each form, so a count of 0 shows that the list was emptied and not
        // merely left alone.
        MetaCommentList replaced = ListOf({ { "Old", "row" } });
        ReadMetaCommentsFile(MetaCommentsFileBytes(exported, form), replaced, false);
        EXPECT_EQ(replaced.MetaTagCount(), 0);
    }
}
