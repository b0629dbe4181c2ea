#include "formats/overlappedwrite.h"

#include "platform/writeback.h"

#include <QFileDevice>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Hands what has been written of a file to the disk every few megabytes, so that the disk is busy
// while the chunks after it are being made, rather than all at once when the file is closed. Devices
// other than files are left alone.
class EarlyWriteback {
public:
    explicit EarlyWriteback(QIODevice& device)
        : file_(qobject_cast<QFileDevice*>(&device))
        , written_(file_ ? file_->pos() : 0)
        , handed_(written_)
    {
    }

    void Written(qint64 bytes)
    {
        if (!file_)
            return;
        written_ += bytes;
        // What the device still holds in its buffer is not in the file yet.
        if (written_ - handed_ < kStep || !file_->flush())
            return;
        StartWriteback(file_->handle(), handed_, written_ - handed_);
        handed_ = written_;
    }

private:
    static constexpr qint64 kStep = qint64(4) << 20;
    QFileDevice* const file_;
    qint64 written_;
    qint64 handed_;
};

// The chunks made and written one after the other in the calling thread.
bool WriteInTurn(QIODevice& device, int count, const MakeChunk& make)
{
    QByteArray bytes;
    EarlyWriteback writeback(device);
    for (int index = 0; index < count; ++index) {
        try {
            make(index, bytes);
        }
        catch (...) {
            return false;
        }
        if (device.write(bytes.constData(), bytes.size()) != bytes.size())
            return false;
        writeback.Written(bytes.size());
    }
    return true;
}

// Worker w makes chunks w, w + workers, w + 2 · workers and so on, each into the buffer of its slot
// (chunk index % slots). With two slots a worker, a slot belongs to one worker only, who refills it
// once the chunk it held has been written: each worker runs up to two chunks ahead of the writing.
class Pipeline {
public:
    Pipeline(int count, int workers, const MakeChunk& make)
        : count_(count)
        , make_(make)
        , slots_(std::size_t(2 * workers))
    {
        try {
            for (int first = 0; first < workers; ++first)
                workers_.emplace_back([this, first, workers] { Work(first, workers); });
        }
        catch (...) {
            Finish();
            throw;
        }
    }
    ~Pipeline() { Finish(); }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    bool Write(QIODevice& device)
    {
        EarlyWriteback writeback(device);
        for (int index = 0; index < count_; ++index) {
            Slot& slot = SlotOf(index);
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopped_ || slot.index == index; });
                if (stopped_)
                    return false;
            }
            // The slot's buffer is the writer's until the chunk is marked written.
            const qsizetype size = slot.bytes.size();
            if (device.write(slot.bytes.constData(), size) != size) {
                Stop();
                return false;
            }
            {
                const std::lock_guard lock(mutex_);
                written_ = index + 1;
            }
            changed_.notify_all();
            writeback.Written(size);
        }
        return true;
    }

private:
    struct Slot {
        int index = -1; // the chunk the buffer holds, once it is made
        QByteArray bytes;
    };

    Slot& SlotOf(int index) { return slots_[std::size_t(index) % slots_.size()]; }

    void Work(int first, int workers)
    {
        const int slotCount = int(slots_.size());
        for (int index = first; index < count_; index += workers) {
            Slot& slot = SlotOf(index);
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopped_ || written_ > index - slotCount; });
                if (stopped_)
                    return;
            }
            // The slot's buffer is this worker's until the chunk is marked made.
            try {
                make_(index, slot.bytes);
            }
            catch (...) {
                Stop();
                return;
            }
            {
                const std::lock_guard lock(mutex_);
                slot.index = index;
            }
            changed_.notify_all();
        }
    }

    void Stop()
    {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
    }

    void Finish()
    {
        Stop();
        for (std::thread& worker : workers_)
            worker.join();
        workers_.clear();
    }

    const int count_;
    const MakeChunk& make_;
    std::vector<Slot> slots_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int written_ = 0; // chunks 0 to written_ - 1 are on the device
    bool stopped_ = false;
};

int WorkerCount(int chunks)
{
    // One core stays with the writing; a few makers already outrun the writing of what they make.
    const int cores = int(std::thread::hardware_concurrency());
    return std::min(std::clamp(cores - 1, 1, 4), chunks);
}

} // namespace

bool WriteChunksOverlapped(QIODevice& device, int count, const MakeChunk& make)
{
    if (count <= 1)
        return WriteInTurn(device, count, make);
    std::optional<Pipeline> pipeline;
    try {
        pipeline.emplace(count, WorkerCount(count), make);
    }
    catch (const std::system_error&) {
        // No thread to be had: the chunks are made in turn.
        return WriteInTurn(device, count, make);
    }
    return pipeline->Write(device);
}
