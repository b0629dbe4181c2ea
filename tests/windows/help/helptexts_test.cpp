/*
 * Checks how a help topic is cut into named sections and that an unknown topic or section gives an
 * empty text.
 */
#include <gtest/gtest.h>

#include "windows/help/helptexts.h"

TEST(HelpTexts, TopicFilesSplitIntoSections)
{
    // The sample mixes the line ends \r\n, \r and \n. Text before the first "@@" is dropped, runs
    // of blanks in a name shrink to one, and empty lines around a body go, but a blank ending a
    // line of text stays.
    const QHash<QString, QString> sections = ParseHelpTopic(
        QStringLiteral("before any section\r\n@@ StaticTextGeneral 1\r\n\r\nfirst line\r\n\r\nsecond paragraph\r\n\r\n"
                       "@@  StaticTextRecommPerf 1   MacOS9\rends with a blank \r@@ Empty\n\n"));
    EXPECT_EQ(sections.size(), 3);
    EXPECT_EQ(sections.value("StaticTextGeneral 1"), "first line\n\nsecond paragraph");
    EXPECT_EQ(sections.value("StaticTextRecommPerf 1 MacOS9"), "ends with a blank ");
    EXPECT_TRUE(sections.contains("Empty"));
    EXPECT_TRUE(sections.value("Empty").isEmpty());
    EXPECT_TRUE(HelpTopicText("no such topic", "StaticTextGeneral 1").isEmpty());
    EXPECT_TRUE(HelpTopicText("editable", "no such section").isEmpty());
    EXPECT_TRUE(HelpTopicText("editable", "StaticTextGeneral 1").startsWith("Q7V edits the maps of VE2"));
}
