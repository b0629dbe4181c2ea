#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>

// Reads little-endian values from bytes in memory, never past their end: a value that reaches past
// the end reads its missing bytes as 0 and leaves the cursor at the end. Positions are absolute.
class LittleEndianCursor {
public:
    explicit LittleEndianCursor(QByteArrayView bytes)
        : bytes_(bytes)
    {
    }

    qint64 Size() const { return bytes_.size(); }
    qint64 Position() const { return position_; }
    qint64 Remaining() const { return bytes_.size() - position_; }
    bool AtEnd() const { return position_ >= bytes_.size(); }
    // Positions outside the bytes are clamped to them.
    void Seek(qint64 position) { position_ = std::clamp<qint64>(position, 0, bytes_.size()); }
    void Skip(qint64 count) { Seek(count > Remaining() ? bytes_.size() : position_ + std::max<qint64>(count, 0)); }

    // The next `count` bytes, fewer where the bytes end.
    QByteArrayView ReadBytes(qint64 count)
    {
        const qint64 taken = std::clamp<qint64>(count, 0, Remaining());
        const QByteArrayView part = bytes_.sliced(position_, taken);
        position_ += taken;
        return part;
    }
    std::int16_t ReadShort() { return std::int16_t(Read<std::uint16_t>()); }
    std::int32_t ReadLong() { return std::int32_t(Read<std::uint32_t>()); }

    // The bytes from the cursor on, for readers that decode whole rows.
    const uchar* Here() const { return reinterpret_cast<const uchar*>(bytes_.data()) + position_; }

private:
    template <typename T> T Read()
    {
        uchar buffer[sizeof(T)] = {};
        const QByteArrayView part = ReadBytes(sizeof(T));
        std::memcpy(buffer, part.data(), size_t(part.size()));
        return qFromLittleEndian<T>(buffer);
    }

    QByteArrayView bytes_;
    qint64 position_ = 0;
};

// Writes little-endian values to a device through a buffer of its own, and remembers whether every
// write went through.
class LittleEndianWriter {
public:
    explicit LittleEndianWriter(QIODevice& device)
        : device_(device)
    {
    }

    void Short(std::int16_t value) { Put<std::uint16_t>(std::uint16_t(value)); }
    void Long(std::int32_t value) { Put<std::uint32_t>(std::uint32_t(value)); }
    void Bytes(QByteArrayView bytes)
    {
        buffer_.append(bytes);
        FlushWhenFull();
    }
    // Room for `count` bytes at the end of the buffer, to be filled before the next call.
    uchar* Append(qsizetype count)
    {
        FlushWhenFull();
        const qsizetype at = buffer_.size();
        buffer_.resize(at + count);
        return reinterpret_cast<uchar*>(buffer_.data()) + at;
    }
    // Writes what is left; false when any write failed.
    bool Finish()
    {
        Flush();
        return ok_;
    }

private:
    static constexpr qsizetype kFlushSize = 1 << 20;

    template <typename T> void Put(T value)
    {
        uchar bytes[sizeof(T)];
        qToLittleEndian(value, bytes);
        buffer_.append(reinterpret_cast<const char*>(bytes), sizeof(T));
        FlushWhenFull();
    }
    void FlushWhenFull()
    {
        if (buffer_.size() >= kFlushSize)
            Flush();
    }
    void Flush()
    {
        if (ok_ && !buffer_.isEmpty() && device_.write(buffer_) != buffer_.size())
            ok_ = false;
        buffer_.resize(0); // keeps the capacity
    }

    QIODevice& device_;
    QByteArray buffer_;
    bool ok_ = true;
};
