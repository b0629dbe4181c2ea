#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

class QIODevice;
class TextLineReader;

// One meta comment: a free key and value the user attaches to the map. Both are Mac Roman bytes.
struct MetaCommentRow {
    QByteArray key;
    QByteArray value;

    bool IsEmpty() const { return key.isEmpty() && value.isEmpty(); }
    friend bool operator==(const MetaCommentRow&, const MetaCommentRow&) = default;
};

// The map's meta comments in their stored order. The data file carries them as one tag string on
// its column header line: "<KEY>key</KEY>" TAB "<STRING>value</STRING>" per row, rows joined by TAB.
class MetaCommentList {
public:
    std::vector<MetaCommentRow> Rows;

    void MetaTagInitList() { Rows.clear(); }
    // Empty rows count too, although the tag string leaves them out.
    int MetaTagCount() const { return static_cast<int>(Rows.size()); }

    // The tag string of every row that is not empty; empty when there is none. CR, LF and TAB inside
    // a key or value would split the data file's header line or its fields, so each becomes a blank.
    QByteArray MetaTagGenerateString() const;

    // Appends the rows found in one line: its TAB-separated fields are searched for "<KEY>…</KEY>"
    // and "<STRING>…</STRING>" pairs, tags in any letter case. A value pair after a key (on this line
    // only) becomes that key's value; a value pair without a key before it becomes a key of its own.
    void MetaTagParseAndAddString(QByteArrayView line);

    friend bool operator==(const MetaCommentList&, const MetaCommentList&) = default;
};

// Feeds lines to the parser up to and including the first line that begins with "&", or to the end;
// the reader is left on the line after it. Without `append` the list is emptied first.
void LoadMapMetaCommentsDataFileCompatible(TextLineReader& lines, MetaCommentList& list, bool append);
void LoadMapMetaCommentsDataFileCompatible(QIODevice& device, int lineEndMode, MetaCommentList& list, bool append);
