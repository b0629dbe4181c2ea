#pragma once

#include "formats/fileresult.h"
#include "model/metacommentlist.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The map's meta comments in files of their own: an XML property list, an HTML definition list and plain
// text, and the import that reads any file of key and value tags (an XML export, a map data file) back.
// Keys and values are Mac Roman bytes in the list and UTF-8 in the files.

enum class MetaCommentsForm { XML, TXT, HTML };

// "XML", "TXT" or "HTML", as the messages name the form.
QString MetaCommentsFormTag(MetaCommentsForm form);

// The file's bytes. XML (lines ended by LF) and HTML (CR LF) write a row per non-empty key, its first
// character upper-cased, with "&", "<" and ">" as entities; text (CR LF) writes every row, key TAB value,
// as it stands.
QByteArray MetaCommentsFileBytes(const MetaCommentList& list, MetaCommentsForm form);

// Writes the list atomically. Refused with the form's message when the list has no rows; a failed write
// gives the file error message and keeps the old file.
FileResult WriteMetaCommentsFile(const QString& path, const MetaCommentList& list, MetaCommentsForm form);

// Reads the rows of a file as a map data file's header carries them, up to the first line beginning with
// "&". A file that begins with the XML declaration is UTF-8 with entities, which come back as characters;
// any other file is taken byte for byte. Without `append` the list is emptied first.
void ReadMetaCommentsFile(QByteArrayView bytes, MetaCommentList& list, bool append);
