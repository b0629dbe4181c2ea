/*
 * Reads one topic file from the resources on each call, splits it at its "@@ " heading lines and
 * returns the section asked for.
 */
#include "windows/help/helptexts.h"

#include "resources/pictures.h"

#include <QFile>
#include <QStringList>

QHash<QString, QString> ParseHelpTopic(const QString& content)
{
    QHash<QString, QString> sections;
    QString heading;
    QStringList lines;
    bool inSection = false;
    auto finish = [&] {
        if (!inSection)
            return;
        while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
            lines.removeFirst();
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        // A heading that occurs twice keeps its last text, as insert replaces the earlier one.
        sections.insert(heading, lines.join(QLatin1Char('\n')));
        lines.clear();
    };
    QString text = content;
    // The pair \r\n goes first; otherwise its \r would turn into a second line feed and double the
    // line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("@@ "))) {
            finish();
            heading = line.mid(3).simplified();
            inSection = true;
        }
        else if (inSection) {
            lines.append(line);
        }
    }
    // No heading follows the last section, so it is stored here.
    finish();
    return sections;
}

QString HelpTopicText(const QString& topic, const QString& section)
{
    InitResources();
    QFile file(QStringLiteral(":/help/%1.txt").arg(topic));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseHelpTopic(QString::fromUtf8(file.readAll())).value(section);
}
