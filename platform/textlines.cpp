#include "platform/textlines.h"

#include "platform/fileerror.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';

bool EndsAtLF(int mode)
{
    return mode == kLineEndLF || mode == kLineEndCRLF;
}

// What a line is cut at, and which bytes vanish from it, for `mode`: with no terminator the line
// runs to the end and both CR and LF vanish.
struct LineRule {
    int terminator; // -1: none
    char dropped;
    bool dropsBoth;
};

LineRule RuleFor(int mode)
{
    if (EndsAtLF(mode))
        return { kLF, kCR, false };
    if (mode == kLineEndCR)
        return { kCR, kLF, false };
    return { -1, 0, true };
}

bool IsDropped(const LineRule& rule, char byte)
{
    return rule.dropsBoth ? (byte == kCR || byte == kLF) : byte == rule.dropped;
}

// The piece of a line in `chunk` up to the terminator (or the whole chunk), with the dropped bytes
// left out; returns how many bytes of the chunk were consumed and whether the line ended.
qsizetype TakeLinePiece(QByteArrayView chunk, const LineRule& rule, QByteArray& line, bool& ended)
{
    qsizetype length = chunk.size();
    ended = false;
    if (rule.terminator >= 0) {
        if (const void* hit = std::memchr(chunk.data(), rule.terminator, static_cast<size_t>(chunk.size()))) {
            length = static_cast<const char*>(hit) - chunk.data();
            ended = true;
        }
    }
    const char* begin = chunk.data();
    const char* end = begin + length;
    while (begin < end) {
        const char* stop = begin;
        if (rule.dropsBoth) {
            while (stop < end && !IsDropped(rule, *stop))
                ++stop;
        }
        else if (const void* hit = std::memchr(begin, rule.dropped, static_cast<size_t>(end - begin)))
            stop = static_cast<const char*>(hit);
        else
            stop = end;
        line.append(begin, stop - begin);
        if (stop == end)
            break;
        begin = stop + 1;
    }
    return ended ? length + 1 : length;
}

} // namespace

namespace {

// Finds the line end of a text by its first run of CR and LF bytes, fed block after block: it is settled
// at the first other byte after that run (a run that straddles two blocks is carried over).
class LineEndScan {
public:
    // True once settled, with the line end in `lineEnd`.
    bool Feed(QByteArrayView bytes, int& lineEnd)
    {
        for (const char byte : bytes) {
            if (byte == kCR)
                crSeen_ = true;
            else if (byte == kLF)
                lfSeen_ = true;
            else if (crSeen_ || lfSeen_) {
                lineEnd = crSeen_ && lfSeen_ ? kLineEndCRLF : (crSeen_ ? kLineEndCR : kLineEndLF);
                return true;
            }
        }
        return false;
    }

private:
    bool crSeen_ = false;
    bool lfSeen_ = false;
};

} // namespace

int DetermineLineEnd(QByteArrayView bytes)
{
    int lineEnd = kLineEndNone;
    LineEndScan().Feed(bytes, lineEnd);
    return lineEnd;
}

int gmDetermineEOL_Delimiter(const QString& path)
{
    if (path.isEmpty())
        return kLineEndNone;
    const QFileInfo info(path);
    if (!IsReadableFile(info))
        return kLineEndNone;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kLineEndNone;
    // Only the first run of line-end bytes counts, so read in blocks until a block settles it.
    LineEndScan scan;
    char block[16384];
    for (;;) {
        const qint64 got = file.read(block, sizeof block);
        int lineEnd = kLineEndNone;
        if (got <= 0)
            return kLineEndNone;
        if (scan.Feed(QByteArrayView(block, got), lineEnd))
            return lineEnd;
    }
}

QByteArrayView LineEndBytes(int mode)
{
    if (mode == kLineEndCR)
        return QByteArrayView("\r", 1);
    if (mode == kLineEndLF)
        return QByteArrayView("\n", 1);
    return QByteArrayView("\r\n", 2);
}

QByteArray gmReadLine(QIODevice& device, int mode)
{
    const LineRule rule = RuleFor(mode);
    QByteArray line;
    // peek() lets us consume exactly up to the line's end, so the device can go on to another reader.
    char block[4096];
    for (;;) {
        const qint64 got = device.peek(block, sizeof block);
        if (got <= 0)
            return line;
        bool ended = false;
        const qsizetype used = TakeLinePiece(QByteArrayView(block, got), rule, line, ended);
        device.skip(used);
        if (ended)
            return line;
    }
}

void AppendLine(QByteArray& out, int mode, QByteArrayView text)
{
    out.append(text);
    out.append(LineEndBytes(mode));
}

void gmWriteLine(QIODevice& device, int mode, QByteArrayView text)
{
    QByteArray joined;
    joined.reserve(text.size() + 2);
    AppendLine(joined, mode, text);
    device.write(joined);
}

QByteArrayView TextLineReader::ReadLine()
{
    if (AtEnd())
        return {};
    const LineRule rule = RuleFor(mode);
    const QByteArrayView rest = bytes.sliced(position);
    qsizetype length = rest.size();
    bool ended = false;
    if (rule.terminator >= 0) {
        if (const void* hit = std::memchr(rest.data(), rule.terminator, static_cast<size_t>(rest.size()))) {
            length = static_cast<const char*>(hit) - rest.data();
            ended = true;
        }
    }
    const QByteArrayView line = rest.first(length);
    position += ended ? length + 1 : length;

    // Looked for with memchr: most lines hold no byte to drop, or (CR LF ends) only their last one.
    const auto find = [line](char byte) {
        return static_cast<const char*>(std::memchr(line.data(), byte, static_cast<size_t>(line.size())));
    };
    if (rule.dropsBoth) {
        if (!find(kCR) && !find(kLF))
            return line;
    }
    else if (const char* hit = find(rule.dropped); !hit)
        return line;
    else if (hit == line.data() + line.size() - 1)
        return line.chopped(1);
    scratch.clear();
    bool dummy = false;
    TakeLinePiece(line, LineRule { -1, rule.dropped, rule.dropsBoth }, scratch, dummy);
    return scratch;
}
