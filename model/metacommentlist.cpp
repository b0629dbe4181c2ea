/*
 * Writes the list of key and value rows as one tab-separated line of tagged fields, and reads such
 * lines back into rows. Parsing goes field by field: a KEY field adds a row and the next STRING
 * field fills it. The two loaders feed lines from different sources to the same parser and stop
 * after a line that starts with '&'.
 */
#include "model/metacommentlist.h"

#include "platform/textlines.h"

#include <QIODevice>

namespace {

constexpr char kTab = '\t';

// The first place of `tag` (upper-case ASCII) in `text`, letters compared without case; -1 if none.
qsizetype FindTagIgnoringCase(QByteArrayView text, QByteArrayView tag)
{
    // Negative when the tag is longer than the text, so the loop does not run.
    const qsizetype last = text.size() - tag.size();
    for (qsizetype start = 0; start <= last; ++start) {
        qsizetype i = 0;
        while (i < tag.size()) {
            char c = text[start + i];
            // Only the text is folded, so a tag with lower-case letters would never match.
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            if (c != tag[i])
                break;
            ++i;
        }
        if (i == tag.size())
            return start;
    }
    return -1;
}

// The text between the first `open` tag and the first `close` tag of the field; found is false when
// `open` is missing, and the pair is valid only when `open` stands before `close`.
struct TagSearch {
    bool openFound = false;
    bool pairValid = false;
    QByteArrayView inner;
};

TagSearch FindPair(QByteArrayView field, QByteArrayView open, QByteArrayView close)
{
    TagSearch search;
    const qsizetype openAt = FindTagIgnoringCase(field, open);
    if (openAt < 0)
        return search;
    search.openFound = true;
    const qsizetype closeAt = FindTagIgnoringCase(field, close);
    const qsizetype innerStart = openAt + open.size();
    // Equality is allowed and gives an empty inner text, so "<KEY></KEY>" is a valid pair.
    if (closeAt >= innerStart) {
        search.pairValid = true;
        // A view into the field, usable only as long as the line's bytes exist; the parser copies
        // it into the row.
        search.inner = field.sliced(innerStart, closeAt - innerStart);
    }
    return search;
}

void AppendWithoutBreaks(QByteArray& out, const QByteArray& text)
{
    // Only the newly added part is changed; the tabs already in the line separate its fields.
    const qsizetype start = out.size();
    out.append(text);
    for (qsizetype i = start; i < out.size(); ++i) {
        const char c = out[i];
        // A tab inside a key or value would split its field on reading, and a break would end the
        // line. The replaced characters do not come back on loading.
        if (c == '\r' || c == '\n' || c == kTab)
            out[i] = ' ';
    }
}

} // namespace

QByteArray MetaCommentList::MetaTagGenerateString() const
{
    QByteArray result;
    for (const MetaCommentRow& row : Rows) {
        if (row.IsEmpty())
            continue;
        if (!result.isEmpty())
            result.append(kTab);
        result.append("<KEY>");
        AppendWithoutBreaks(result, row.key);
        result.append("</KEY>\t<STRING>");
        AppendWithoutBreaks(result, row.value);
        result.append("</STRING>");
    }
    return result;
}

void MetaCommentList::MetaTagParseAndAddString(QByteArrayView line)
{
    // Tells whether a STRING field belongs to a preceding KEY. For "<KEY>a</KEY>",
    // "<STRING>b</STRING>" and "<STRING>c</STRING>" as three fields, the rows are a with value b,
    // then c as a key with an empty value.
    bool keySeen = false;
    qsizetype fieldStart = 0;
    for (;;) {
        qsizetype fieldEnd = line.indexOf(kTab, fieldStart);
        if (fieldEnd < 0)
            fieldEnd = line.size();
        const QByteArrayView field = line.sliced(fieldStart, fieldEnd - fieldStart);

        const TagSearch key = FindPair(field, "<KEY>", "</KEY>");
        if (key.openFound) {
            if (key.pairValid)
                Rows.push_back({ key.inner.toByteArray(), QByteArray() });
            keySeen = true;
        }
        const TagSearch value = FindPair(field, "<STRING>", "</STRING>");
        if (value.openFound) {
            if (keySeen) {
                // A value whose key tag gave no row, with no row before it at all, has nowhere to go.
                if (value.pairValid && !Rows.empty())
                    Rows.back().value = value.inner.toByteArray();
                keySeen = false;
            }
            else if (value.pairValid) {
                Rows.push_back({ value.inner.toByteArray(), QByteArray() });
            }
        }

        // Tested after the field is handled, so the last field, which has no tab behind it, is
        // parsed too.
        if (fieldEnd >= line.size())
            break;
        fieldStart = fieldEnd + 1;
    }
}

void LoadMapMetaCommentsDataFileCompatible(TextLineReader& lines, MetaCommentList& list, bool append)
{
    if (!append)
        list.MetaTagInitList();
    while (!lines.AtEnd()) {
        const QByteArrayView line = lines.ReadLine();
        list.MetaTagParseAndAddString(line);
        // The '&' line itself has already been parsed; what follows it stays unread for the
        // caller.
        if (line.startsWith('&'))
            break;
    }
}

void LoadMapMetaCommentsDataFileCompatible(QIODevice& device, int lineEndMode, MetaCommentList& list, bool append)
{
    if (!append)
        list.MetaTagInitList();
    while (!device.atEnd()) {
        // Held as a QByteArray because the parser works on views into it.
        const QByteArray line = gmReadLine(device, lineEndMode);
        list.MetaTagParseAndAddString(line);
        if (line.startsWith('&'))
            break;
    }
}
