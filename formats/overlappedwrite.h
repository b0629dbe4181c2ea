#pragma once

#include <QByteArray>

#include <functional>

class QIODevice;

// Writing a large file while its content is still being made. The content comes in numbered chunks
// that worker threads make ahead, a few at a time, each into a buffer of its own, while the calling
// thread writes the chunks to the device in order as soon as each is there. The bytes written are
// those of the chunks made one after the other.

// Makes chunk `index` into `bytes`, replacing what the buffer held before (its memory may be reused).
// It runs on worker threads, several chunks at once: it may only read what nobody changes meanwhile.
// An exception it throws fails the write.
using MakeChunk = std::function<void(int index, QByteArray& bytes)>;

// Writes chunks 0 to count - 1 to `device`, which only the calling thread touches. A single chunk is
// made and written in the calling thread. False when a write came short or a chunk could not be made;
// then no further chunk is made, and every worker has finished when this returns.
bool WriteChunksOverlapped(QIODevice& device, int count, const MakeChunk& make);
