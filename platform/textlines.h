#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

// A text file's line end is kept apart from its lines, as a line-end mode that travels with every
// line read or written. A line in memory never holds its line end.
enum LineEndMode : int {
    kLineEndNone = -1, // nothing detected: reading gives the rest of the file as one line
    kLineEndLF = 0,
    kLineEndCR = 2,
    kLineEndCRLF = 3,
};

// The mode of the first run of CR and LF bytes, settled only when another byte follows the run;
// kLineEndNone when the bytes end inside that run or hold no line end at all.
int DetermineLineEnd(QByteArrayView bytes);

// The same for a file; a missing, unreadable or folder path gives kLineEndNone.
int gmDetermineEOL_Delimiter(const QString& path);

// The bytes that end a line written in `mode`: CR for 2, LF for 0, CR LF for every other value.
QByteArrayView LineEndBytes(int mode);

// Reads the next line from `device` at its position and consumes exactly the line, the bytes dropped
// on the way and the byte that ended it. Modes 0 and 3 end a line at LF and drop CR, mode 2 ends it at
// CR and drops LF; any other mode reads the rest of the stream as one line without CR and LF bytes.
QByteArray gmReadLine(QIODevice& device, int mode);

// Writes `text` followed by the line end of `mode` in one write.
void gmWriteLine(QIODevice& device, int mode, QByteArrayView text);

// Appends `text` and its line end to a buffer that a writer fills before saving it in one go.
void AppendLine(QByteArray& out, int mode, QByteArrayView text);

// Reads lines out of bytes already in memory, with the same rules as gmReadLine. A line comes back as
// a view into the bytes when it holds no byte to drop, so most lines cost no allocation; the view
// stays valid until the next ReadLine call.
class TextLineReader {
public:
    TextLineReader(QByteArrayView bytes, int mode)
        : bytes(bytes)
        , mode(mode)
    {
    }

    bool AtEnd() const { return position >= bytes.size(); }
    qsizetype Position() const { return position; }
    int Mode() const { return mode; }
    QByteArrayView ReadLine();

private:
    QByteArrayView bytes;
    int mode;
    qsizetype position = 0;
    QByteArray scratch;
};
