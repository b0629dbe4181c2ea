// The least reading of the pixels the element colours are measured from (the colour fill's first fill,
// auto-coding): the floors of both read the sampled picture rows of each element row this way.

#pragma once

#include "bench/support/freshmemory.h"
#include "operations/fills/elementmeancolor.h"

#include <QImage>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The sum of the picture rows that hold the samples of element row `row` (of elements `elementWidth` x
// `elementHeight` pixels), each read once eight bytes at a time: the samples of a row lie on all of its
// cache lines. When the samples are the few at each element's centre, only the word of them in each row.
inline std::uint64_t SumOfSampledRows(
    const QImage& picture, int row, int elementWidth, int elementHeight, const ElementSampleSpacing& spacing)
{
    const std::size_t stride = std::size_t(picture.bytesPerLine());
    const std::uint8_t* bits = picture.constBits();
    const bool centre = spacing.count < elementHeight && spacing.step == 1;
    const std::size_t pixelBytes = std::size_t(picture.depth() / 8);
    const std::size_t elementBytes = std::size_t(elementWidth) * pixelBytes;
    const auto lineOf = [&](int i) {
        return bits + stride * std::size_t(row * elementHeight + spacing.first + i * spacing.step);
    };
    std::uint64_t sum = 0;
    if (!centre) {
        // The rows side by side, a block of four words of each in turn, as the measuring reads them: the
        // reads of the rows then overlap.
        std::array<const std::uint8_t*, 64> lines {};
        for (int i = 0; i < spacing.count; ++i)
            lines[std::size_t(i)] = lineOf(i);
        std::uint64_t lanes[4] {};
        const std::size_t words = stride / 8;
        std::size_t k = 0;
        for (; k + 4 <= words; k += 4)
            for (int i = 0; i < spacing.count; ++i) {
                const std::uint8_t* line = lines[std::size_t(i)] + 8 * k;
                for (std::size_t l = 0; l < 4; ++l) {
                    std::uint64_t word;
                    std::memcpy(&word, line + 8 * l, 8);
                    lanes[l] += word;
                }
            }
        for (int i = 0; i < spacing.count; ++i)
            sum += SumOfWords(lineOf(i) + 8 * k, words - k);
        return sum + lanes[0] + lanes[1] + lanes[2] + lanes[3];
    }
    for (int i = 0; i < spacing.count; ++i) {
        const std::uint8_t* line = lineOf(i);
        for (std::size_t x = std::size_t(spacing.first) * pixelBytes; x + 8 <= stride; x += elementBytes) {
            std::uint64_t word;
            std::memcpy(&word, line + x, 8);
            sum += word;
        }
    }
    return sum;
}
