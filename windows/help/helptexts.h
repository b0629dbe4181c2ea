#pragma once

#include <QHash>
#include <QString>

// The help window's prose lives in UTF-8 text files among the program's resources, one per topic
// (":/help/limits.txt"). A file holds one or more sections, each opened by a line "@@ " followed by the name of
// the control that shows it and its index where it has one ("@@ StaticTextLimits 4"); a word after them names a
// second text for the same control ("@@ StaticTextRecommPerf 1 MacOS9"). A section's lines are joined by line
// feeds; empty lines at its start and end are dropped, so an empty line between paragraphs stays.

// The sections of a topic file's content, by their heading (the text after "@@ ").
QHash<QString, QString> ParseHelpTopic(const QString& content);

// The text of one section of a topic file of the resources; empty when the file or the section is missing.
QString HelpTopicText(const QString& topic, const QString& section);
