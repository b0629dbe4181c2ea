/*
 * Checks the table of file types and the file dialog filters made from it. A filter is a text of
 * type names with semicolons between them; Join builds such a text, and NameFilters turns its
 * names into entries with their patterns.
 */
#include <gtest/gtest.h>

#include "platform/filetypes.h"

TEST(FileTypes, TableHoldsTheTwentyFiveTypesInOrder)
{
    const auto& all = FileTypes::All();
    ASSERT_EQ(all.size(), 25u);
    EXPECT_EQ(all.front().name, "text");
    EXPECT_EQ(all.back().name, "PNG graphics file");
    // the codes are kept exactly: case and the odd characters matter
    const FileType* pict = FileTypes::Find("PICT graphics file");
    // Asserted because the next line reads through the pointer, and Find gives null for a name
    // outside the table.
    ASSERT_NE(pict, nullptr);
    EXPECT_EQ(pict->macCreator, "text");
    EXPECT_EQ(FileTypes::Find("text")->macCreator, "R*ch");
    EXPECT_EQ(FileTypes::Find("special/VE2LOS")->macType, "LOSM");
    EXPECT_EQ(FileTypes::Find("special/any"), nullptr);
    for (const FileType& type : all) {
        EXPECT_EQ(type.macType.size(), 4) << type.name.toStdString();
        EXPECT_EQ(type.macCreator.size(), 4) << type.name.toStdString();
    }
}

TEST(FileTypes, FiltersOfferBothLetterCasesInTheFiltersOrder)
{
    // A pattern in capitals is offered in two spellings, one in mixed case in three: Map*.*,
    // MAP*.* and map*.*.
    EXPECT_EQ(FileTypes::NameFilters("special/TXT;any file;special/VE2TXT"),
        QStringList(
            { "special/TXT (*.TXT *.txt)", "any file (*)", "special/VE2TXT (Map*.* MAP*.* map*.* Map* MAP* map*)" }));
    EXPECT_EQ(FileTypes::NameFilters("TARGA graphics file"),
        QStringList({ "TARGA graphics file (*.TGA *.tga *.TARGA *.targa)" }));
}

TEST(FileTypes, UnknownAndEmptyNamesAreLeftOut)
{
    // The closing semicolon leaves an empty name behind it, which adds no entry.
    EXPECT_EQ(FileTypes::NameFilters("any file;text;"), QStringList({ "any file (*)", "text (*)" }));
    // Find knows no special/any, yet this filter yields the any file entry and not an empty list.
    EXPECT_EQ(FileTypes::NameFilters("special/any"), QStringList({ "any file (*)" }));
    EXPECT_EQ(FileTypes::NameFilters("special/BRDG;any file"), QStringList({ "any file (*)" }));
}

TEST(FileTypes, JoiningBuildsTheTreeImageFilter)
{
    const QString filter = FileTypes::Join(
        FileTypes::Join(FileTypes::Join(FileTypes::Join(FileTypes::AnyFile(), FileTypes::TARGAGraphicsFile()),
                            FileTypes::BMPGraphicsFile()),
            FileTypes::JPEGGraphicsFile()),
        FileTypes::PICTGraphicsFile());
    EXPECT_EQ(filter, "any file;TARGA graphics file;BMP graphics file;JPEG graphics file;PICT graphics file");
}
