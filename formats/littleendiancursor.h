#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

// Reads little-endian values from bytes in memory or from a device, never past their end: a value
// that reaches past the end reads its missing bytes as 0 and leaves the cursor at the end. Positions
// are absolute, from where the bytes start.
//
// From a device the cursor holds a window of the bytes only, read again where a position falls outside
// it, so that a large file is never copied whole into memory. The device must allow seeking; its size
// is taken at the start, and a device that ends early later ends the bytes there.
class LittleEndianCursor {
public:
    static constexpr qint64 kDefaultWindow = qint64(1) << 20;

    explicit LittleEndianCursor(QByteArrayView bytes)
        : bytes_(bytes)
        , size_(bytes.size())
    {
    }
    // The bytes from the device's current position to its end, `window` bytes read at a time.
    explicit LittleEndianCursor(QIODevice& device, qint64 window = kDefaultWindow)
        : device_(&device)
        , origin_(device.pos())
        , size_(std::max<qint64>(device.size() - device.pos(), 0))
        , window_(std::max<qint64>(window, 1))
    {
    }

    qint64 Size() const { return size_; }
    qint64 Position() const { return position_; }
    qint64 Remaining() const { return size_ - position_; }
    bool AtEnd() const { return position_ >= size_; }
    // Positions outside the bytes are clamped to them.
    void Seek(qint64 position) { position_ = std::clamp<qint64>(position, 0, size_); }
    void Skip(qint64 count) { Seek(count > Remaining() ? size_ : position_ + std::max<qint64>(count, 0)); }

    // The next `count` bytes without moving, fewer where the bytes end; valid until the next call.
    QByteArrayView Peek(qint64 count)
    {
        const qint64 wanted = std::clamp<qint64>(count, 0, Remaining());
        if (!device_)
            return bytes_.sliced(position_, wanted);
        if (position_ < windowStart_ || position_ + wanted > windowStart_ + windowSize_)
            Fill(wanted);
        const qint64 offset = position_ - windowStart_;
        return QByteArrayView(windowBytes_.get() + offset, std::min(wanted, windowSize_ - offset));
    }
    // The next bytes, up to `count`, that are at hand without reading any: all of them from memory, from a
    // device what its window holds. Valid until the next call.
    QByteArrayView Held(qint64 count) const
    {
        const qint64 wanted = std::clamp<qint64>(count, 0, Remaining());
        if (!device_)
            return bytes_.sliced(position_, wanted);
        const qint64 offset = position_ - windowStart_;
        if (offset < 0 || offset >= windowSize_)
            return {};
        return QByteArrayView(windowBytes_.get() + offset, std::min(wanted, windowSize_ - offset));
    }
    // The next `count` bytes, fewer where the bytes end; valid until the next call.
    QByteArrayView ReadBytes(qint64 count)
    {
        const QByteArrayView part = Peek(count);
        position_ += part.size();
        return part;
    }
    std::int16_t ReadShort() { return std::int16_t(Read<std::uint16_t>()); }
    std::int32_t ReadLong() { return std::int32_t(Read<std::uint32_t>()); }

private:
    template <typename T> T Read()
    {
        uchar buffer[sizeof(T)] = {};
        const QByteArrayView part = ReadBytes(sizeof(T));
        std::memcpy(buffer, part.data(), size_t(part.size()));
        return qFromLittleEndian<T>(buffer);
    }

    // Reads the window from the page of the device that holds the position on, at least `count` bytes
    // from the position where the device has them, into memory that starts on a page: the system
    // copies whole pages of its cache into such memory fastest. A device that gives fewer than its
    // size promised ends the bytes where it stopped.
    void Fill(qint64 count)
    {
        const qint64 lead = std::min((origin_ + position_) % kPage, position_);
        const qint64 start = position_ - lead;
        const qint64 wanted = std::min(std::max(count + lead, window_), size_ - start);
        if (wanted > windowCapacity_) {
            windowBytes_.reset(static_cast<char*>(::operator new[](std::size_t(wanted), std::align_val_t(kPage))));
            windowCapacity_ = wanted;
        }
        qint64 got = -1;
        if (device_->seek(origin_ + start))
            got = device_->read(windowBytes_.get(), wanted);
        got = std::max<qint64>(got, 0);
        windowStart_ = start;
        windowSize_ = got;
        if (got < wanted)
            size_ = std::max(start + got, position_);
        if (start + got < position_) {
            windowStart_ = position_;
            windowSize_ = 0;
        }
    }

    static constexpr qint64 kPage = 4096;
    struct FreeWindow {
        void operator()(char* bytes) const { ::operator delete[](bytes, std::align_val_t(kPage)); }
    };

    QByteArrayView bytes_;
    QIODevice* device_ = nullptr;
    qint64 origin_ = 0;
    qint64 size_ = 0;
    qint64 window_ = 0;
    std::unique_ptr<char[], FreeWindow> windowBytes_;
    qint64 windowCapacity_ = 0;
    qint64 windowSize_ = 0;
    qint64 windowStart_ = 0;
    qint64 position_ = 0;
};
