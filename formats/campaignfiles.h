#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// The two text files of a game campaign that the bridge import reads, never writes: "Stratmap.txt" (the
// campaign's maps in order) and "Campaign.txt" (among much else, the bridge lines of every map). Both are
// read from bytes already in memory, line by line with the file's own line end; a line whose first
// character is "#" is a comment and counts for nothing, every other line (an empty one included) is a data
// line. A number is the one written at the start of a word or field after any leading blanks, 0 when there
// is none, as a 32-bit integer.

// One map of Stratmap.txt: its 0-based place among the map lines and the first blank-separated word.
struct StratmapRow {
    int index = 0;
    QByteArray name;
};

// What Stratmap.txt gave: the new rows of the list, or none when the list keeps its rows (a count below 1,
// or a file that ends at its count line or holds nothing).
struct StratmapContents {
    std::optional<std::vector<StratmapRow>> rows;
};

StratmapContents ReadStratmapTxt(QByteArrayView bytes);

// One map record of Campaign.txt as the list takes it.
struct CampaignRecord {
    int mapIndex = 0; // field 1 of the record line: the map's place in Stratmap.txt
    int bridgeCount = 0; // field 10: the bridge lines declared
    // The picture index (field 1) of each bridge line read, in order; the list shows the first two.
    std::vector<int> pictureIndices;
    // The record line, then "|" and each bridge line read: the whole record the transfer takes apart.
    QByteArray recordText;
};

struct CampaignContents {
    std::vector<CampaignRecord> records; // in file order
    // Set when a record's bridge count cannot be right (below 0, or more lines than the rest of the file could
    // hold); the reading ended at that record, which is not among `records`.
    QString message;
};

CampaignContents ReadCampaignTxt(QByteArrayView bytes, const QString& fileName);

// The number a word or field begins with after its leading blanks; 0 when it begins with no number.
int CampaignNumber(QByteArrayView text);
// The n-th (from 1) part of `line` between single `separator` characters; empty beyond the last.
QByteArrayView CampaignPart(QByteArrayView line, char separator, int n);
