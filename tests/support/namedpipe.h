#pragma once

// A named pipe (FIFO) no program writes into: opening it for reading waits for a writer that never comes,
// so a reader that does not refuse it first hangs the test that hands it one.

#include <QFile>
#include <QString>

#include <sys/stat.h>

inline bool MakeNamedPipe(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}
