#pragma once

#include "formats/fileresult.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Every file the program writes goes through here: a temporary file beside the target, then one
// atomic rename. On any failure the old file stays as it was and the result carries the file error
// message "<errorPrefix><name>  -  last error code=<code> <text>".
// `write` puts the whole content into the device and returns false if it could not; memory it cannot
// have (std::bad_alloc) fails the save as out of memory.
FileResult WriteFileAtomically(
    const QString& path, const QString& errorPrefix, const std::function<bool(QIODevice&)>& write);

// The same for content that is already in memory.
FileResult WriteFileAtomically(const QString& path, const QString& errorPrefix, const QByteArray& content);
