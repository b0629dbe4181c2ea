#include "operations/autocoding/autocoding.h"

#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "operations/fills/elementmeancolor.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The parameters as the coding uses them: weights at least 0, the hue resolution at least 1.
AutoCodingParameters Clamped(AutoCodingParameters parameters)
{
    parameters.redWeight = std::max(parameters.redWeight, 0);
    parameters.greenWeight = std::max(parameters.greenWeight, 0);
    parameters.blueWeight = std::max(parameters.blueWeight, 0);
    if (parameters.useHueModel && parameters.redWeight < 1)
        parameters.redWeight = 255;
    // A damaged setting below 1 would give a sampling step of 0.
    parameters.scanQuality = std::clamp(parameters.scanQuality, 1, 5);
    return parameters;
}

// QColor's HSV hue of a colour as a fraction of the circle, -1 for a grey, worked out the way QColor does
// (from 16-bit channels, in single precision, the hue kept in hundredths of a degree) without building one.
float HsvHueFraction(QRgb colour)
{
    const float red = float(qRed(colour) * 257) / 65535.0f;
    const float green = float(qGreen(colour) * 257) / 65535.0f;
    const float blue = float(qBlue(colour) * 257) / 65535.0f;
    const float max = std::max(std::max(red, green), blue);
    const float min = std::min(std::min(red, green), blue);
    const float delta = max - min;
    if (qFuzzyIsNull(delta))
        return -1.0f;
    float hue = 0;
    if (qFuzzyCompare(red, max))
        hue = (green - blue) / delta;
    else if (qFuzzyCompare(green, max))
        hue = 2.0f + (blue - red) / delta;
    else
        hue = 4.0f + (red - green) / delta;
    hue *= 60.0f;
    if (hue < 0.0f)
        hue += 360.0f;
    return float(std::uint16_t(qRound(hue * 100.0f))) / 36000.0f;
}

std::int32_t CodedValue(QRgb colour, const AutoCodingParameters& parameters)
{
    std::int64_t value = 0;
    if (parameters.useHueModel) {
        const double hue = std::max(HsvHueFraction(colour), 0.0f);
        value = std::llround(hue * parameters.redWeight);
    }
    else {
        value = std::int64_t(qRed(colour)) * parameters.redWeight / 255
            + std::int64_t(qGreen(colour)) * parameters.greenWeight / 255
            + std::int64_t(qBlue(colour)) * parameters.blueWeight / 255;
    }
    if (parameters.generateNegatives)
        value = -value;
    return std::int32_t(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The values of the colours met so far in one run of the hue model, whose conversion costs several times a
// look-up: neighbouring elements mostly share a mean colour. Each place keeps the last colour
// that fell on it.
class HueValueCache {
public:
    explicit HueValueCache(const AutoCodingParameters& parameters)
        : parameters_(parameters)
    {
        places_.fill({ kEmpty, 0 });
    }

    std::int32_t Of(int red, int green, int blue)
    {
        const std::uint32_t key = std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | std::uint32_t(blue);
        Place& place = places_[(key * 0x9E3779B1u) >> (32 - kPlaceBits)];
        if (place.key != key) {
            place.key = key;
            place.value = CodedValue(qRgb(red, green, blue), parameters_);
        }
        return place.value;
    }

private:
    struct Place {
        std::uint32_t key;
        std::int32_t value;
    };
    static constexpr int kPlaceBits = 12;
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu; // no colour of 24 bits
    const AutoCodingParameters& parameters_;
    std::array<Place, std::size_t(1) << kPlaceBits> places_;
};

bool IsProtected(std::int32_t value, const TerrainElementListClass* table)
{
    if (!table)
        return false;
    const int place = table->GetClassNumber(value);
    return place >= 0 && place < table->ListAllCount() && !table->At(place).Overwriteable;
}

// The RGB model as three tables of 256 values, one per channel, negated with generateNegatives.
class RgbValues {
public:
    explicit RgbValues(const AutoCodingParameters& parameters)
    {
        const std::int64_t sign = parameters.generateNegatives ? -1 : 1;
        for (std::int64_t c = 0; c < 256; ++c) {
            red_[std::size_t(c)] = sign * (c * parameters.redWeight / 255);
            green_[std::size_t(c)] = sign * (c * parameters.greenWeight / 255);
            blue_[std::size_t(c)] = sign * (c * parameters.blueWeight / 255);
        }
    }

    std::int32_t Of(int red, int green, int blue) const
    {
        const std::int64_t value = red_[std::size_t(red)] + green_[std::size_t(green)] + blue_[std::size_t(blue)];
        return std::int32_t(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    }

private:
    std::array<std::int64_t, 256> red_ {};
    std::array<std::int64_t, 256> green_ {};
    std::array<std::int64_t, 256> blue_ {};
};

// The three channel sums of an element in one 64-bit word, blue in bits 0-19, green 20-39, red 40-59: an
// element has at most 64 x 64 samples, whose sum of 255s needs 20 bits.
constexpr int kGreenShift = 20;
constexpr int kRedShift = 40;
constexpr std::uint64_t kFieldMask = (std::uint64_t(1) << 20) - 1;

std::uint64_t Packed(std::uint64_t red, std::uint64_t green, std::uint64_t blue)
{
    return blue | green << kGreenShift | red << kRedShift;
}

// The pixels of one picture format as packed channel values. `unit` is what one step of a packed channel
// stands for: 16-bit pixels keep their 5-bit channels in place, each worth 8.
struct Rgb555Pixels {
    static constexpr std::uint32_t unit = 8;
    const uchar* line = nullptr;
    std::uint64_t At(int x) const
    {
        const std::uint64_t v = reinterpret_cast<const quint16*>(line)[x];
        return (v & 0x1F) | (v & 0x3E0) << (kGreenShift - 5) | (v & 0x7C00) << (kRedShift - 10);
    }
    // Pixels x and x + 1 of both rows: the sums of four 5-bit channels fit 7 bits, so red and blue add up
    // together in one word.
    static std::uint64_t Four(const Rgb555Pixels& upper, const Rgb555Pixels& lower, int x)
    {
        const auto* a = reinterpret_cast<const quint16*>(upper.line) + x;
        const auto* b = reinterpret_cast<const quint16*>(lower.line) + x;
        const std::uint32_t redBlue = (a[0] & 0x7C1Fu) + (a[1] & 0x7C1Fu) + (b[0] & 0x7C1Fu) + (b[1] & 0x7C1Fu);
        const std::uint32_t green = (a[0] & 0x3E0u) + (a[1] & 0x3E0u) + (b[0] & 0x3E0u) + (b[1] & 0x3E0u);
        return Packed(redBlue >> 10, green >> 5, redBlue & 0x7F);
    }
};

struct Rgb888Pixels {
    static constexpr std::uint32_t unit = 1;
    const uchar* line = nullptr;
    std::uint64_t At(int x) const
    {
        const uchar* p = line + 3 * std::ptrdiff_t(x);
        return Packed(p[0], p[1], p[2]);
    }
    static std::uint64_t Four(const Rgb888Pixels& upper, const Rgb888Pixels& lower, int x)
    {
        const uchar* a = upper.line + 3 * std::ptrdiff_t(x);
        const uchar* b = lower.line + 3 * std::ptrdiff_t(x);
        return Packed(std::uint32_t(a[0] + a[3] + b[0] + b[3]), std::uint32_t(a[1] + a[4] + b[1] + b[4]),
            std::uint32_t(a[2] + a[5] + b[2] + b[5]));
    }
};

struct Rgb32Pixels {
    static constexpr std::uint32_t unit = 1;
    const uchar* line = nullptr;
    std::uint64_t At(int x) const
    {
        const QRgb c = reinterpret_cast<const QRgb*>(line)[x];
        return Packed(qRed(c), qGreen(c), qBlue(c));
    }
};

struct OtherPixels {
    static constexpr std::uint32_t unit = 1;
    const QImage* picture = nullptr;
    int y = 0;
    std::uint64_t At(int x) const
    {
        const QRgb c = picture->pixel(x, y);
        return Packed(qRed(c), qGreen(c), qBlue(c));
    }
};

// The values of the elements of one element row at a time, from their mean colours read row by row across
// the picture the way ElementMeanColor samples each element (samples outside the picture white, channel
// means with the remainder dropped). An element's value is worked out as its last picture row is read.
class ElementRowCoder {
public:
    ElementRowCoder(const QImage& picture, int elementWidth, int elementHeight, int quality, int columns)
        : picture_(picture)
        , width_(elementWidth)
        , height_(elementHeight)
        , offsets_(picture.isNull() ? ElementSampleSpacing {} : ElementSampleSpacingOf(elementWidth, quality))
        , format_(picture.format())
        , sums_(std::size_t(columns))
        , insideColumns_(std::size_t(columns))
    {
        const int samples = offsets_.count * offsets_.count;
        // (sum * reciprocal) >> 40 is sum / samples for every sum below 2^20 and samples below 2^20.
        if (samples > 0)
            reciprocal_ = (std::uint64_t(1) << 40) / std::uint64_t(samples) + 1;
        for (int c = 0; c < columns; ++c) {
            insideColumns_[std::size_t(c)] = ElementSamplesBefore(std::int64_t(c) * width_, picture_.width(), offsets_);
            if (insideColumns_[std::size_t(c)] == offsets_.count && fullColumns_ == c)
                ++fullColumns_;
        }
    }

    // Writes to `values` the values `code(red, green, blue)` of element row `row`'s element columns 0 to
    // `columns` - 1.
    template <class Code> void Row(int row, int columns, const Code& code, std::int32_t* values)
    {
        if (offsets_.count == 0) {
            std::fill(values, values + columns, code(255, 255, 255));
            return;
        }
        const std::int64_t top = std::int64_t(row) * height_;
        Pass pass;
        pass.columns = columns;
        pass.full = std::min(fullColumns_, columns);
        pass.insideRows = ElementSamplesBefore(top, picture_.height(), offsets_);
        pass.whitesOutsideRows = std::uint32_t((offsets_.count - pass.insideRows) * offsets_.count);
        if (pass.insideRows == 0) {
            std::fill(sums_.begin(), sums_.begin() + columns, 0);
            Finish(pass, code, values);
            return;
        }
        const bool two = offsets_.count == 2 && offsets_.step == 1;
        if (two && pass.insideRows == 2) {
            const int y = int(top + offsets_.first);
            const uchar* upper = picture_.constScanLine(y);
            const uchar* lower = picture_.constScanLine(y + 1);
            switch (format_) {
            case QImage::Format_RGB555:
                TwoRows(Rgb555Pixels { upper }, Rgb555Pixels { lower }, pass, code, values);
                return;
            case QImage::Format_RGB888:
                TwoRows(Rgb888Pixels { upper }, Rgb888Pixels { lower }, pass, code, values);
                return;
            default:
                break;
            }
        }
        if (format_ == QImage::Format_RGB555 && std::endian::native == std::endian::little) {
            Rgb555Columns(top, pass, code, values);
            return;
        }
        if (format_ == QImage::Format_RGB888) {
            Rgb888Columns(top, pass, code, values);
            return;
        }
        for (int i = 0; i < pass.insideRows; ++i) {
            const int y = int(top + offsets_.first + std::int64_t(i) * offsets_.step);
            const uchar* line = picture_.constScanLine(y);
            const bool first = i == 0;
            const bool last = i == pass.insideRows - 1;
            switch (format_) {
            case QImage::Format_RGB555:
                AddRow(Rgb555Pixels { line }, first, last, pass, code, values);
                break;
            case QImage::Format_RGB888:
                AddRow(Rgb888Pixels { line }, first, last, pass, code, values);
                break;
            case QImage::Format_RGB32:
            case QImage::Format_ARGB32:
                AddRow(Rgb32Pixels { line }, first, last, pass, code, values);
                break;
            default:
                AddRow(OtherPixels { &picture_, y }, first, last, pass, code, values);
                break;
            }
        }
    }

private:
    struct Pass {
        int columns = 0;
        int full = 0; // the columns whose samples all lie inside the picture's width
        int insideRows = 0;
        std::uint32_t whitesOutsideRows = 0;
    };

    std::uint32_t Whites(const Pass& pass, int column) const
    {
        return pass.whitesOutsideRows
            + std::uint32_t(pass.insideRows * (offsets_.count - insideColumns_[std::size_t(column)]));
    }

    // The value of an element from its packed sums, `unit` a channel step's worth, and its white samples.
    // `samples`, when not 0, is the element's number of samples, known to the compiler.
    template <int samples = 0, class Code>
    std::int32_t Value(std::uint64_t sum, std::uint32_t unit, std::uint32_t whites, const Code& code) const
    {
        const std::uint64_t white = 255 * std::uint64_t(whites);
        const auto mean = [this, unit, white](std::uint64_t channel) {
            const std::uint64_t total = channel * unit + white;
            return int(samples ? total / samples : total * reciprocal_ >> 40);
        };
        return code(mean(sum >> kRedShift & kFieldMask), mean(sum >> kGreenShift & kFieldMask), mean(sum & kFieldMask));
    }

    // The values of every element from the sums, for rows whose samples all lie below the picture.
    template <class Code> void Finish(const Pass& pass, const Code& code, std::int32_t* values) const
    {
        for (int c = 0; c < pass.columns; ++c)
            values[c] = Value(sums_[std::size_t(c)], 1, Whites(pass, c), code);
    }

    // Adds one picture row's samples to the sums: of every element for the first `full` columns, of those
    // inside the picture for the rest. The first row starts the sums; after the last the values are
    // written.
    template <class Pixels, class Code>
    void AddRow(const Pixels& pixels, bool first, bool last, const Pass& pass, const Code& code, std::int32_t* values)
    {
        const int start = offsets_.first;
        const int step = offsets_.step;
        const int count = offsets_.count;
        std::uint64_t* sums = sums_.data();
        const auto samples = [&](int x, int n) {
            std::uint64_t sum = 0;
            for (int k = 0; k < n; ++k)
                sum += pixels.At(x + k * step);
            return sum;
        };
        if (last) {
            const std::uint32_t whites = pass.whitesOutsideRows;
            for (int c = 0; c < pass.full; ++c) {
                const std::uint64_t sum = samples(c * width_ + start, count) + (first ? 0 : sums[c]);
                values[c] = Value(sum, Pixels::unit, whites, code);
            }
        }
        else if (first) {
            for (int c = 0; c < pass.full; ++c)
                sums[c] = samples(c * width_ + start, count);
        }
        else {
            for (int c = 0; c < pass.full; ++c)
                sums[c] += samples(c * width_ + start, count);
        }
        for (int c = pass.full; c < pass.columns; ++c) {
            const int inside = insideColumns_[std::size_t(c)];
            const std::uint64_t sum = (inside > 0 ? samples(c * width_ + start, inside) : 0) + (first ? 0 : sums[c]);
            if (last)
                values[c] = Value(sum, Pixels::unit, Whites(pass, c), code);
            else
                sums[c] = sum;
        }
    }

    // The picture rows of the element row starting at `top` that hold samples, those on the picture.
    std::array<const uchar*, 64> SampledLines(std::int64_t top, const Pass& pass) const
    {
        std::array<const uchar*, 64> lines {};
        for (int i = 0; i < pass.insideRows; ++i)
            lines[std::size_t(i)] = picture_.constScanLine(int(top + offsets_.first + std::int64_t(i) * offsets_.step));
        return lines;
    }

    // 16-bit pictures: the sampled rows summed column by column first, in one plain pass along each row with
    // four pixels to a 64-bit word and each channel of each pixel in a 16-bit lane of its own (64 rows of 31
    // fit), then each element's sampled columns added up from the lanes.
    template <class Code> void Rgb555Columns(std::int64_t top, const Pass& pass, const Code& code, std::int32_t* values)
    {
        constexpr std::uint64_t kLanes = 0x001F001F001F001Full;
        const int width = picture_.width();
        const std::size_t fullWords = std::size_t(width) / 4;
        const std::size_t words = (std::size_t(width) + 3) / 4;
        columnSums_.resize(3 * words);
        std::uint64_t* const red = columnSums_.data();
        std::uint64_t* const green = red + words;
        std::uint64_t* const blue = green + words;
        const std::array<const uchar*, 64> lines = SampledLines(top, pass);
        // A block of words at a time through all the sampled rows, its sums held in arrays of their own: the
        // compiler does the block's two words side by side in registers, and each sum is written once.
        constexpr std::size_t kBlock = 2;
        std::size_t k = 0;
        for (; k + kBlock <= fullWords; k += kBlock) {
            std::uint64_t r[kBlock] {}, g[kBlock] {}, b[kBlock] {};
            for (int i = 0; i < pass.insideRows; ++i) {
                std::uint64_t w[kBlock];
                std::memcpy(w, lines[std::size_t(i)] + 8 * k, sizeof w);
                for (std::size_t j = 0; j < kBlock; ++j) {
                    b[j] += w[j] & kLanes;
                    g[j] += w[j] >> 5 & kLanes;
                    r[j] += w[j] >> 10 & kLanes;
                }
            }
            std::memcpy(blue + k, b, sizeof b);
            std::memcpy(green + k, g, sizeof g);
            std::memcpy(red + k, r, sizeof r);
        }
        for (; k < words; ++k) {
            std::uint64_t r = 0, g = 0, b = 0;
            for (int i = 0; i < pass.insideRows; ++i) {
                std::uint64_t w = 0;
                std::memcpy(&w, lines[std::size_t(i)] + 8 * k, k < fullWords ? 8 : std::size_t(width % 4) * 2);
                b += w & kLanes;
                g += w >> 5 & kLanes;
                r += w >> 10 & kLanes;
            }
            blue[k] = b;
            green[k] = g;
            red[k] = r;
        }
        // Lane x % 4 of word x / 4 is the 16 bits at byte 2x on the little-endian machines this runs on.
        const auto lane = [](const std::uint64_t* sums, int x) {
            std::uint16_t value;
            std::memcpy(&value, reinterpret_cast<const uchar*>(sums) + 2 * std::size_t(x), sizeof value);
            return std::uint64_t(value);
        };
        const auto add = [&](int x, std::uint64_t& r, std::uint64_t& g, std::uint64_t& b) {
            r += lane(red, x);
            g += lane(green, x);
            b += lane(blue, x);
        };
        ValuesOfColumnSums(pass, Rgb555Pixels::unit, add, code, values);
    }

    // Each element's value from the sums of its sampled picture columns; `add(x, red, green, blue)` adds
    // the sums of picture column x.
    template <class Add, class Code>
    void ValuesOfColumnSums(
        const Pass& pass, std::uint32_t unit, const Add& add, const Code& code, std::int32_t* values) const
    {
        const int start = offsets_.first;
        const int step = offsets_.step;
        const int count = offsets_.count;
        for (int c = 0; c < pass.columns; ++c) {
            const int inside = c < pass.full ? count : insideColumns_[std::size_t(c)];
            std::uint64_t r = 0, g = 0, b = 0;
            for (int k = 0; k < inside; ++k)
                add(c * width_ + start + k * step, r, g, b);
            values[c] = Value(Packed(r, g, b), unit, Whites(pass, c), code);
        }
    }

    // 24-bit pictures: the sampled rows summed byte by byte first (64 rows of 255 fit 16 bits), a block of
    // bytes at a time through all the rows, then each element's sampled columns added up, channel by channel.
    template <class Code> void Rgb888Columns(std::int64_t top, const Pass& pass, const Code& code, std::int32_t* values)
    {
        const std::size_t bytes = 3 * std::size_t(picture_.width());
        byteSums_.resize(bytes);
        std::uint16_t* const sums = byteSums_.data();
        const std::array<const uchar*, 64> lines = SampledLines(top, pass);
        constexpr std::size_t kBlock = 16;
        std::size_t k = 0;
        for (; k + kBlock <= bytes; k += kBlock) {
            std::uint16_t sum[kBlock] {};
            for (int i = 0; i < pass.insideRows; ++i) {
                uchar in[kBlock];
                std::memcpy(in, lines[std::size_t(i)] + k, sizeof in);
                for (std::size_t j = 0; j < kBlock; ++j)
                    sum[j] = std::uint16_t(sum[j] + in[j]);
            }
            std::memcpy(sums + k, sum, sizeof sum);
        }
        for (; k < bytes; ++k) {
            std::uint16_t sum = 0;
            for (int i = 0; i < pass.insideRows; ++i)
                sum = std::uint16_t(sum + lines[std::size_t(i)][k]);
            sums[k] = sum;
        }
        const auto add = [sums](int x, std::uint64_t& r, std::uint64_t& g, std::uint64_t& b) {
            const std::uint16_t* column = sums + 3 * std::size_t(x);
            r += column[0];
            g += column[1];
            b += column[2];
        };
        ValuesOfColumnSums(pass, Rgb888Pixels::unit, add, code, values);
    }

    // The 2 x 2 samples at the centre of the elements, both rows inside the picture: two picture rows in one
    // pass, each element's value as soon as its samples are read.
    template <class Pixels, class Code>
    void TwoRows(const Pixels& upper, const Pixels& lower, const Pass& pass, const Code& code, std::int32_t* values)
    {
        const int start = offsets_.first;
        for (int c = 0; c < pass.full; ++c) {
            const int x = c * width_ + start;
            values[c] = Value<4>(Pixels::Four(upper, lower, x), Pixels::unit, 0, code);
        }
        for (int c = pass.full; c < pass.columns; ++c) {
            const int inside = insideColumns_[std::size_t(c)];
            std::uint64_t sum = 0;
            for (int k = 0; k < inside; ++k)
                sum += upper.At(c * width_ + start + k) + lower.At(c * width_ + start + k);
            values[c] = Value<4>(sum, Pixels::unit, Whites(pass, c), code);
        }
    }

    const QImage& picture_;
    int width_;
    int height_;
    ElementSampleSpacing offsets_;
    QImage::Format format_;
    std::uint64_t reciprocal_ = 0;
    int fullColumns_ = 0;
    std::vector<std::uint64_t> sums_;
    std::vector<std::uint64_t> columnSums_; // 16-bit pictures: red, green and blue lanes of every sample column
    std::vector<std::uint16_t> byteSums_; // 24-bit pictures: the sum of every byte of the sampled rows
    std::vector<int> insideColumns_; // per element column, the sample columns inside the picture
};

} // namespace

std::int32_t AutoCodedValue(QRgb colour, const AutoCodingParameters& parameters)
{
    return CodedValue(colour, Clamped(parameters));
}

void AutoCodeTerrainFromBackground(MapClass& map, const QImage& background, const TerrainElementListClass* table,
    const AutoCodingParameters& given, const std::function<void(int tile)>& eachTile)
{
    if (background.isNull() || !map.MapData.Exists() || map.MapXTiles < 1)
        return;
    const AutoCodingParameters parameters = Clamped(given);
    const int tiles = map.MapData.Size();
    const int xTiles = map.MapXTiles;
    const int columns = xTiles * kElementsPerTileSide;
    ElementRowCoder coder(background, map.MapWidthOfElement, map.MapHeightOfElement, parameters.scanQuality, columns);
    HueValueCache hues(parameters);
    const RgbValues rgb(parameters);
    const auto byHue = [&hues](int red, int green, int blue) { return hues.Of(red, green, blue); };
    const auto byRgb = [&rgb](int red, int green, int blue) { return rgb.Of(red, green, blue); };
    std::vector<std::int32_t> values(std::size_t(columns) * kElementsPerTileSide);
    for (int rowStart = 0; rowStart < tiles; rowStart += xTiles) {
        const int rowTiles = std::min(xTiles, tiles - rowStart);
        const int rowColumns = rowTiles * kElementsPerTileSide;
        const int tileRow = rowStart / xTiles;
        for (int r = 0; r < kElementsPerTileSide; ++r) {
            std::int32_t* rowValues = values.data() + std::size_t(r) * std::size_t(columns);
            if (parameters.useHueModel)
                coder.Row(tileRow * kElementsPerTileSide + r, rowColumns, byHue, rowValues);
            else
                coder.Row(tileRow * kElementsPerTileSide + r, rowColumns, byRgb, rowValues);
        }
        for (int t = 0; t < rowTiles; ++t) {
            const int i = rowStart + t;
            if (eachTile)
                eachTile(i);
            ElevationTileClass& tile = map.MapData.Data[std::size_t(i)];
            if (!parameters.obeyProtection) {
                for (int r = 0; r < kElementsPerTileSide; ++r)
                    std::copy_n(
                        values.data() + std::size_t(r) * std::size_t(columns) + std::size_t(t) * kElementsPerTileSide,
                        kElementsPerTileSide, tile.TerrainElements.data() + std::size_t(r) * kElementsPerTileSide);
                continue;
            }
            for (int j = 0; j < kElementsPerTile; ++j) {
                std::int32_t& terrain = tile.TerrainElements[std::size_t(j)];
                if (IsProtected(terrain, table))
                    continue;
                terrain = values[std::size_t(ElementRowInTile(j)) * std::size_t(columns)
                    + std::size_t(t * kElementsPerTileSide + ElementColumnInTile(j))];
            }
        }
    }
}
