/*
 * Exports map meta comments as XML, HTML or tab-separated text, and reads such files back into a
 * list. In memory, keys and values are Mac Roman bytes; the exports are UTF-8, so text passes
 * through QString on its way out. Reading leaves the line parsing to a shared loader, and for XML
 * adds a second step that turns entities and UTF-8 back into the list's own form.
 */
#include "formats/metacommentfiles.h"

#include "formats/savefile.h"
#include "platform/macroman.h"
#include "platform/textlines.h"

namespace {

constexpr QByteArrayView kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Works in one pass over the source, so the "&" of an inserted entity is not escaped again. Quotes
// stay as they are, which suffices for text between tags but not for attribute values.
QString Escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

// The entities an XML writer may use, back as characters; any other "&" stays as it is.
QString Unescaped(const QString& text)
{
    static const std::pair<QLatin1String, QChar> kEntities[] = { { QLatin1String("&amp;"), u'&' },
        { QLatin1String("&lt;"), u'<' }, { QLatin1String("&gt;"), u'>' }, { QLatin1String("&quot;"), u'"' },
        { QLatin1String("&apos;"), u'\'' } };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == u'&') {
            for (const auto& [entity, character] : kEntities) {
                // After a match the scan continues behind the entity, so nothing is decoded twice:
                // "&amp;lt;" becomes "&lt;" and not "<".
                if (QStringView(text).sliced(i).startsWith(entity)) {
                    out += character;
                    i += entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

// K: the key with its first character upper-cased.
QString Capitalised(const QByteArray& key)
{
    QString text = MacRomanToString(key);
    // An empty key has no first character to index.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

QString MetaCommentsFormTag(MetaCommentsForm form)
{
    switch (form) {
    case MetaCommentsForm::XML:
        return QStringLiteral("XML");
    case MetaCommentsForm::TXT:
        return QStringLiteral("TXT");
    case MetaCommentsForm::HTML:
        return QStringLiteral("HTML");
    }
    return {};
}

QByteArray MetaCommentsFileBytes(const MetaCommentList& list, MetaCommentsForm form)
{
    QByteArray out;
    switch (form) {
    case MetaCommentsForm::XML:
        // The XML form ends its lines with LF, the other two with CRLF; the reader determines the
        // line end from the bytes.
        out += kXmlDeclaration.toByteArray() + '\n';
        out += "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
        out += "<plist version=\"1.0\">\n<dict>\n";
        for (const MetaCommentRow& row : list.Rows) {
            if (row.key.isEmpty())
                continue;
            out += "\t<key>" + Escaped(Capitalised(row.key)).toUtf8() + "</key>\t<string>"
                + Escaped(MacRomanToString(row.value)).toUtf8() + "</string>\n";
        }
        out += "</dict>\n</plist>\n";
        break;
    case MetaCommentsForm::HTML:
        out += "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<body>\r\n<dl>\r\n";
        for (const MetaCommentRow& row : list.Rows) {
            if (row.key.isEmpty())
                continue;
            out += "<dt>" + Escaped(Capitalised(row.key)).toUtf8() + "</dt>\t<dd>"
                + Escaped(MacRomanToString(row.value)).toUtf8() + "</dd>\r\n";
        }
        out += "</dl>\r\n</body>\r\n</html>\r\n";
        break;
    // Unlike the other forms, this one keeps rows with an empty key, leaves the key's case alone
    // and escapes nothing.
    case MetaCommentsForm::TXT:
        for (const MetaCommentRow& row : list.Rows)
            out += MacRomanToString(row.key).toUtf8() + '\t' + MacRomanToString(row.value).toUtf8() + "\r\n";
        break;
    }
    return out;
}

FileResult WriteMetaCommentsFile(const QString& path, const MetaCommentList& list, MetaCommentsForm form)
{
    const QString tag = MetaCommentsFormTag(form);
    // An empty list is refused before the target is touched, so an existing file is not replaced
    // by an empty one.
    if (list.MetaTagCount() < 1)
        return FileResult::Failure(
            QStringLiteral("Save MetaComments%1: no map meta comments stored in RAM. Nothing saved.").arg(tag));
    return WriteFileAtomically(path,
        QStringLiteral("Save MetaComments%1: %1 meta comments file could not be created: ").arg(tag),
        MetaCommentsFileBytes(list, form));
}

void ReadMetaCommentsFile(QByteArrayView bytes, MetaCommentList& list, bool append)
{
    // Compares just the five bytes "<?xml", so a declaration with another version or encoding is
    // still recognised.
    const bool xml = bytes.startsWith(kXmlDeclaration.first(5));
    TextLineReader lines(bytes, DetermineLineEnd(bytes));
    if (!xml) {
        LoadMapMetaCommentsDataFileCompatible(lines, list, append);
        return;
    }
    // XML rows are gathered in a list of their own, because they still need decoding; when
    // appending, the rows already in the caller's list must not be decoded along with them.
    MetaCommentList read;
    LoadMapMetaCommentsDataFileCompatible(lines, read, false);
    if (!append)
        list.MetaTagInitList();
    // The order matters: UTF-8 is decoded first, then entities, and the plain text is converted to
    // Mac Roman last. An "é" arrives as the two bytes C3 A9 and is stored as the single byte 8E.
    for (const MetaCommentRow& row : read.Rows)
        list.Rows.push_back({ StringToMacRoman(Unescaped(QString::fromUtf8(row.key))),
            StringToMacRoman(Unescaped(QString::fromUtf8(row.value))) });
}
