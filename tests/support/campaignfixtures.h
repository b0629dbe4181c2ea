#pragma once

// Campaign files of our own making for the bridge import tests: Stratmap.txt, Campaign.txt and Bridges.azp
// with small 16-bit TARGA pictures drawn here. Nothing of any game is used.

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <QtEndian>

#include <optional>
#include <utility>
#include <vector>

namespace campaignfixtures {

inline void AppendLittle16(QByteArray& bytes, int value)
{
    char buffer[2];
    qToLittleEndian<quint16>(quint16(value), buffer);
    bytes.append(buffer, 2);
}

inline void AppendLittle32(QByteArray& bytes, qint32 value)
{
    char buffer[4];
    qToLittleEndian<qint32>(value, buffer);
    bytes.append(buffer, 4);
}

inline QByteArray Lines(const QList<QByteArray>& lines, const QByteArray& lineEnd = "\r\n")
{
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + lineEnd;
    return text;
}

// A Stratmap.txt: a comment, the count line, one map line per name (a second word after each).
inline QByteArray StratmapText(const QList<QByteArray>& names, const QByteArray& lineEnd = "\r\n")
{
    QList<QByteArray> lines { "# maps of the campaign", QByteArray::number(names.size()) + " maps" };
    for (const QByteArray& name : names)
        lines << name + " 1 0";
    return Lines(lines, lineEnd);
}

// One map of a Campaign.txt: the map index and its bridge lines, each the picture index and 16 numbers.
struct CampaignMap {
    int mapIndex = 0;
    QList<QByteArray> bridgeLines;
    std::optional<int> declared = std::nullopt; // the bridge count written in the record line; none: the lines'
};

inline QByteArray BridgeLine(int picture, const std::vector<int>& rectangles)
{
    QByteArray line = QByteArray::number(picture);
    for (int value : rectangles)
        line += "," + QByteArray::number(value);
    return line;
}

// A Campaign.txt: the first data line with A, A + 97 lines passed over, one more, the record count, the records.
inline QByteArray CampaignText(const std::vector<CampaignMap>& maps, int a = 2, const QByteArray& lineEnd = "\r\n")
{
    QList<QByteArray> lines { "# campaign of our own", QByteArray::number(a) + " units" };
    // An absurd A stands for a file far shorter than it says: no lines are passed over then.
    const qint64 passedOver = qint64(a) + 97;
    for (qint64 i = 0; passedOver <= 100000 && i < passedOver; ++i)
        lines << "unit line " + QByteArray::number(i);
    lines << "passed over" << QByteArray::number(int(maps.size())) + " map records";
    for (const CampaignMap& map : maps) {
        const int declared = map.declared.value_or(int(map.bridgeLines.size()));
        lines << QByteArray::number(map.mapIndex) + ",a,b,c,d,e,f,g,h," + QByteArray::number(declared) + ",x";
        lines << map.bridgeLines;
    }
    return Lines(lines, lineEnd);
}

// An uncompressed true-colour TARGA of 16-bit words, stored in the given row order.
inline QByteArray TargaBytes(int width, int height, const std::vector<quint16>& words, int descriptor = 0x20,
    int depth = 16, int imageType = 2, const QByteArray& id = {})
{
    QByteArray bytes;
    bytes.append(char(id.size()));
    bytes.append(char(0));
    bytes.append(char(imageType));
    bytes.append(QByteArray(9, '\0'));
    AppendLittle16(bytes, width);
    AppendLittle16(bytes, height);
    bytes.append(char(depth));
    bytes.append(char(descriptor));
    bytes += id;
    for (quint16 word : words)
        AppendLittle16(bytes, word);
    return bytes;
}

inline quint16 Word555(QColor colour)
{
    return quint16(((colour.red() >> 3) << 10) | ((colour.green() >> 3) << 5) | (colour.blue() >> 3));
}

// A picture as a top-down 16-bit TARGA; white stays 7FFF hex, the transparent colour.
inline QByteArray TargaOf(const QImage& picture)
{
    std::vector<quint16> words;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            words.push_back(colour == QColor(Qt::white) ? quint16(0x7FFF) : Word555(colour));
        }
    return TargaBytes(picture.width(), picture.height(), words);
}

// A plain bridge picture of our own: a deck in `deck` with railings, on white.
inline QImage BridgePicture(int width, int height, QColor deck, bool blown)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(0, height / 4, width, height / 2, deck);
    painter.setPen(QColor(60, 40, 20));
    painter.drawLine(0, height / 4, width - 1, height / 4);
    painter.drawLine(0, height * 3 / 4, width - 1, height * 3 / 4);
    if (blown)
        painter.fillRect(width * 2 / 5, 0, width / 5, height, Qt::white);
    return picture;
}

// A Bridges.azp of named TARGA entries, the pictures after the directory in entry order.
inline QByteArray BridgesAzpBytes(const std::vector<std::pair<QByteArray, QByteArray>>& entries)
{
    QByteArray bytes;
    AppendLittle32(bytes, qint32(entries.size()));
    qint32 offset = qint32(4 + 264 * entries.size());
    for (const auto& entry : entries) {
        QByteArray name = entry.first.left(255);
        name.append(QByteArray(256 - name.size(), '\0'));
        bytes += name;
        AppendLittle32(bytes, offset);
        AppendLittle32(bytes, qint32(entry.second.size()));
        offset += qint32(entry.second.size());
    }
    for (const auto& entry : entries)
        bytes += entry.second;
    return bytes;
}

inline bool WriteFixture(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A small campaign of three maps: "Arnhem" with two bridges and "Nijmegen" with one. The pictures of bridge
// number n are bridge images 0 and 1 (blown, repaired) and girder images 0 and 1 (blown, undamaged).
struct SmallCampaign {
    QByteArray stratmap;
    QByteArray campaign;
    QByteArray bridgesAzp;
};

inline SmallCampaign MakeSmallCampaign()
{
    SmallCampaign files;
    files.stratmap = StratmapText({ "Grave", "Arnhem", "Nijmegen" });
    files.campaign = CampaignText({
        { 1,
            { BridgeLine(0, { 120, 100, 160, 60, 120, 100, 160, 60, 110, 90, 180, 80, 110, 90, 180, 80 }),
                BridgeLine(1, { 420, 300, 120, 50, 420, 300, 120, 50, 410, 290, 140, 70, 410, 290, 140, 70 }) } },
        { 2, { BridgeLine(2, { 200, 200, 100, 40, 200, 200, 100, 40, 190, 190, 120, 60, 190, 190, 120, 60 }) } },
    });
    std::vector<std::pair<QByteArray, QByteArray>> entries;
    const QColor decks[3] = { QColor(150, 120, 90), QColor(120, 120, 128), QColor(170, 90, 60) };
    const int sizes[3][2] = { { 160, 60 }, { 120, 50 }, { 100, 40 } };
    for (int n = 0; n < 3; ++n) {
        const QByteArray number = QByteArray::number(n).rightJustified(2, '0');
        const int w = sizes[n][0], h = sizes[n][1];
        entries.emplace_back("BRIDGE" + number + "_000.TGA", TargaOf(BridgePicture(w, h, decks[n], true)));
        entries.emplace_back("BRIDGE" + number + "_001.TGA", TargaOf(BridgePicture(w, h, decks[n], false)));
        entries.emplace_back("GIRDER" + number + "_000.TGA", TargaOf(BridgePicture(w + 20, h + 20, Qt::darkGray, true)));
        entries.emplace_back("GIRDER" + number + "_001.TGA", TargaOf(BridgePicture(w + 20, h + 20, Qt::gray, false)));
    }
    files.bridgesAzp = BridgesAzpBytes(entries);
    return files;
}

} // namespace campaignfixtures
