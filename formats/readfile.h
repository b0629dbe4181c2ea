#pragma once

#include "formats/fileresult.h"

#include <QByteArray>
#include <QString>

// Every outside file that a reader takes into memory in one go comes through here, so that no file can
// make the program read more than its caller allows, and every failure has its message.

// At most `largest` bytes are taken. A longer file is refused, or with `startOnly` only its first `largest`
// bytes are taken (a header read from a file of any size). With `refuseEmpty` an empty file is refused too.
struct FileReadLimits {
    qint64 largest = 0;
    bool startOnly = false;
    bool refuseEmpty = false;
};

enum class FileReadFailure { None, NotOpened, Empty, TooLarge, OutOfMemory };

// On failure `message` tells it in the program's words, each beginning with the caller's `what` (such as
// "Load/import BGM") and naming the file, not its path:
//   a file that is missing, a folder, not readable, or that fails while it is read:
//       "<what>: file not found or access denied: <name>"
//   "<what>: empty file: <name>"
//   "<what>: file too large (more than <largest in MB, else bytes>): <name>"
//   "<what>: not enough memory to read file: <name>"
struct FileBytes : FileResultOf<QByteArray> {
    FileReadFailure failure = FileReadFailure::None;
};

// Reads the file. Its size is taken first, so a file longer than allowed is refused before a byte of it
// is read; a file whose size the system does not tell, or that grows meanwhile, is refused once it has
// given one byte more than allowed.
FileBytes ReadFileBytes(const QString& path, const QString& what, const FileReadLimits& limits);
