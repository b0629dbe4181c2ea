// The least reading of the pixels the element colours are measured from (the colour fill's first fill,
// auto-coding): the floors of both read the sampled picture rows of each element row this way.

#pragma once

#include "bench/support/freshmemory.h"
#include "operations/fills/elementmeancolor.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstring>

// The sum of the picture rows that hold the samples of element row `row` (of elements `elementWidth` x
// `elementHeight` pixels), each read once eight bytes at a time, four rows side by side as the measure reads
// them: the samples of a row lie on all of its cache lines. When the samples are the few at each element's
// centre, only the word of them in each row.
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
        // Four rows side by side, as the measure reads them; the rows left over one at a time.
        constexpr int kSideBySide = 4;
        const std::size_t words = stride / 8;
        int i = 0;
        for (; i + kSideBySide <= spacing.count; i += kSideBySide) {
            const std::uint8_t* lines[kSideBySide];
            for (int j = 0; j < kSideBySide; ++j)
                lines[j] = lineOf(i + j);
            for (std::size_t k = 0; k < words; ++k)
                for (int j = 0; j < kSideBySide; ++j) {
                    std::uint64_t word;
                    std::memcpy(&word, lines[j] + 8 * k, 8);
                    sum += word;
                }
        }
        for (; i < spacing.count; ++i)
            sum += SumOfWords(lineOf(i), words);
        return sum;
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
