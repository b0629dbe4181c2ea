// The Bridges.azp reader on any bytes: stopped with a message, or complete with 4N + 1 places for the N
// entries the file can hold, every picture's pixels held in the file.
#include "formats/bridgesazp.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The two passes set byName and alwaysTopDown to opposite values, so each option is tried both
    // on and off.
    for (const bool byName : { true, false }) {
        BridgesAzpOptions options;
        options.byName = byName;
        options.alwaysTopDown = !byName;
        // With -1 as the start, a completed read that never called progressStart fails the check
        // below, even for a file with no entries.
        int steps = -1, last = 0;
        options.progressStart = [&](int count) { steps = count; };
        options.progressGo = [&](int step) {
            // Steps must come as 1, 2, 3 and so on, with none skipped or repeated.
            if (step != last + 1)
                std::abort();
            last = step;
        };
        const BridgesAzpContents contents = ReadBridgesAzp(content, QStringLiteral("Bridges.azp"), options);
        if (!contents.completed) {
            // A stopped read must hand over no partial pictures or marks.
            if (contents.messages.isEmpty() || !contents.pictures.empty() || !contents.marks.empty())
                std::abort();
            continue;
        }
        // Two entries mean 9 pictures and at least 4 + 2 * 264 = 532 bytes. An empty list wraps
        // around here, but the remainder test below then aborts first.
        const std::size_t entries = (contents.pictures.size() - 1) / 4;
        if (contents.pictures.size() % 4 != 1 || 4 + 264 * entries > size || steps != int(entries)
            || last != steps)
            std::abort();
        for (const QImage& picture : contents.pictures)
            if (!picture.isNull() && 2 * std::int64_t(picture.width()) * picture.height() > std::int64_t(size))
                std::abort();
        for (const BridgesAzpMark& mark : contents.marks)
            if (mark.bridge < 0 || std::size_t(mark.bridge) >= entries || mark.marker.isEmpty())
                std::abort();
    }
    return 0;
}
