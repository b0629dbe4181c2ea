/*
 * Turns text into coverage masks and caches them at several levels. Render draws one character
 * with Qt, Glyph keeps it, Compose joins glyphs into one mask for a whole text, and the Text
 * overloads and Number keep those masks under different keys. The caches are filled from const
 * methods without locking, so a font must stay on one thread. A returned reference lasts until its
 * cache is emptied or rebuilt, so it should be used at once and not stored.
 */
#include "editor/paint/paintglyphs.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

// The size is clamped because Qt accepts only pixel sizes above 0. The ASCII table gets its full
// length here and never grows, which keeps references into it valid.
PaintFont::PaintFont(const QString& family, int pixelSize, bool bold)
    : family_(family)
    , pixelSize_(std::clamp(pixelSize, 1, 512))
    , bold_(bold)
    , ascii_(128)
    , asciiMade_(128, false)
{
}

const PaintFont& PaintFont::Get(const QString& family, int pixelSize, bool bold)
{
    // Painting runs on the one event thread only; the fonts live as long as the program.
    static std::deque<PaintFont> fonts;
    for (const PaintFont& font : fonts)
        if (font.pixelSize_ == pixelSize && font.bold_ == bold && font.family_ == family)
            return font;
    // Adding at the end of a deque does not move its elements, so fonts returned earlier stay
    // valid.
    return fonts.emplace_back(family, pixelSize, bold);
}

const PaintGlyph& PaintFont::Glyph(char32_t character) const
{
    if (character < 128) {
        // A separate flag is needed because a character without ink, such as the space, has an
        // empty mask even after it was rendered.
        if (!asciiMade_[character]) {
            ascii_[character] = Render(character);
            asciiMade_[character] = true;
        }
        return ascii_[character];
    }
    for (const auto& [made, glyph] : others_)
        if (made == character)
            return glyph;
    others_.emplace_back(character, Render(character));
    return others_.back().second;
}

namespace {

// Texts are short and few (numbers, labels); a full cache is emptied rather than sorted out.
constexpr std::size_t kTextsKept = 8192;
constexpr std::size_t kShortTextSlots = 2 * kTextsKept; // a power of two, at most half full

} // namespace

const PaintGlyph& PaintFont::Text(const QString& text) const
{
    if (auto found = texts_.find(text); found != texts_.end())
        return found->second;
    // Emptying the map ends the life of every glyph this overload returned before. Mere growth
    // does not, since the map's elements stay in place when it rehashes.
    if (texts_.size() >= kTextsKept)
        texts_.clear();
    return texts_.emplace(text, Compose(text)).first->second;
}

const PaintGlyph& PaintFont::Text(std::string_view latin1) const
{
    constexpr std::size_t kLongest = 15;
    if (latin1.size() > kLongest)
        return Text(QString::fromLatin1(latin1.data(), qsizetype(latin1.size())));
    char bytes[16] = {};
    std::memcpy(bytes, latin1.data(), latin1.size());
    // The length takes the last byte, which is why 15 characters are the limit. It tells a text
    // from the same text followed by null characters, which the zero padding alone would not.
    bytes[15] = char(latin1.size());
    ShortText key;
    std::memcpy(&key.low, bytes, 8);
    std::memcpy(&key.high, bytes + 8, 8);
    if (shortTexts_.empty())
        shortTexts_.resize(kShortTextSlots);
    // Glyphs and slots are cleared together, since the slots hold indexes into the glyphs.
    if (shortGlyphs_.size() >= kTextsKept) {
        shortGlyphs_.clear();
        std::fill(shortTexts_.begin(), shortTexts_.end(), ShortText());
    }
    const std::uint64_t hash = (key.low * 0x9E3779B97F4A7C15ull) ^ (key.high * 0xC2B2AE3D27D4EB4Full);
    // The low bits of a product depend only on the low bits of its factors, so the slot is taken
    // from bit 32 upwards. Texts that share a slot are told apart by comparing both words.
    std::size_t slot = std::size_t(hash >> 32) & (kShortTextSlots - 1);
    for (;; slot = (slot + 1) & (kShortTextSlots - 1)) {
        const ShortText& held = shortTexts_[slot];
        // Slots are never freed one by one, so an empty one proves that the text is not in the
        // table. As half the slots stay empty, the loop always ends.
        if (held.glyph < 0)
            break;
        if (held.low == key.low && held.high == key.high)
            return shortGlyphs_[std::size_t(held.glyph)];
    }
    // The index is the deque's size before the glyph is appended below.
    key.glyph = std::int32_t(shortGlyphs_.size());
    shortTexts_[slot] = key;
    return shortGlyphs_.emplace_back(Compose(QString::fromLatin1(latin1.data(), qsizetype(latin1.size()))));
}

PaintGlyph PaintFont::Compose(const QString& text) const
{
    // The glyphs at their pen positions, then their union box.
    struct Placed {
        // Pointers stay valid while later characters are rendered, as neither glyph store moves
        // its elements.
        const PaintGlyph* glyph;
        int x;
    };
    std::vector<Placed> placed;
    PaintGlyph whole;
    int left = 0, right = 0, top = 0, bottom = 0;
    bool any = false;
    for (char32_t character : text.toUcs4()) {
        const PaintGlyph& glyph = Glyph(character);
        // A glyph without ink only moves the pen.
        if (glyph.width > 0) {
            const int x = whole.advance + glyph.left;
            left = any ? std::min(left, x) : x;
            right = any ? std::max(right, x + glyph.width) : x + glyph.width;
            top = any ? std::min(top, glyph.top) : glyph.top;
            bottom = any ? std::max(bottom, glyph.top + glyph.height) : glyph.top + glyph.height;
            any = true;
            placed.push_back({ &glyph, x });
        }
        whole.advance += glyph.advance;
    }
    if (any) {
        // Rows a whole number of four pixels wide (blank on the right): the blending takes four at a time.
        right = left + (right - left + 3) / 4 * 4;
        // A box 9 pixels wide has become (9 + 3) / 4 * 4 = 12 wide by now.
        whole.left = left;
        whole.top = top;
        whole.width = right - left;
        whole.height = bottom - top;
        whole.coverage.assign(std::size_t(whole.width) * std::size_t(whole.height), 0);
        for (const Placed& p : placed)
            for (int y = 0; y < p.glyph->height; ++y)
                for (int x = 0; x < p.glyph->width; ++x) {
                    std::uint8_t& into = whole.coverage[std::size_t(y + p.glyph->top - top) * std::size_t(whole.width)
                        + std::size_t(x + p.x - left)];
                    // Where neighbouring glyphs overlap, the stronger coverage wins, so a later
                    // glyph's blank pixels do not erase an earlier one's ink.
                    into = std::max(into, p.glyph->coverage[std::size_t(y) * std::size_t(p.glyph->width) + x]);
                }
    }
    return whole;
}

const PaintGlyph& PaintFont::Number(int value, QString (*format)(int)) const
{
    constexpr int kNumbersKept = 1000;
    if (value < 0 || value >= kNumbersKept || !format)
        return Text(format ? format(value) : QString::number(value));
    // The table serves one format at a time; another format discards all its numbers.
    if (format != numberFormat_) {
        numbers_.assign(kNumbersKept, PaintGlyph());
        numbersMade_.assign(kNumbersKept, false);
        numberFormat_ = format;
    }
    if (!numbersMade_[std::size_t(value)]) {
        // The glyph is copied, so it outlives an emptying of the text cache.
        numbers_[std::size_t(value)] = Text(format(value));
        numbersMade_[std::size_t(value)] = true;
    }
    return numbers_[std::size_t(value)];
}

PaintGlyph PaintFont::Render(char32_t character) const
{
    QFont font(family_);
    font.setPixelSize(pixelSize_);
    font.setBold(bold_);
    font.setStyleHint(QFont::SansSerif);
    // The view's texts are set for Helvetica's narrow figures: two digits of size 8 fill one element of
    // 10 pixels. A substituted face with wider figures (DejaVu Sans on Debian) is taken in its narrower
    // cut, so that neighbouring numbers do not run into each other.
    if (QFontInfo(font).family() != family_)
        font.setStretch(QFont::SemiCondensed);
    const QFontMetrics metrics(font);
    const QString text = QString::fromUcs4(&character, 1);
    PaintGlyph glyph;
    glyph.advance = metrics.horizontalAdvance(text);

    // Room around the advance box for overhanging strokes.
    const int pad = pixelSize_ / 2 + 2;
    const int imageWidth = glyph.advance + 2 * pad;
    const int imageHeight = metrics.ascent() + metrics.descent() + 2 * pad;
    if (imageWidth <= 0 || imageHeight <= 0)
        return glyph;
    QImage image(imageWidth, imageHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter ends with this block, before the pixels are read. White on a transparent
        // ground leaves each pixel's coverage in its alpha.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(pad, pad + metrics.ascent(), text);
    }
    // Keep only the rows and columns that hold ink.
    int left = imageWidth, right = -1, top = imageHeight, bottom = -1;
    for (int y = 0; y < imageHeight; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < imageWidth; ++x)
            if (qAlpha(row[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    // No ink was found: the glyph keeps its advance and a width of 0.
    if (right < 0)
        return glyph;
    glyph.width = right - left + 1;
    glyph.height = bottom - top + 1;
    glyph.left = left - pad;
    // Measured from the baseline at pad + ascent: with pad 6 and ascent 8, ink starting in image
    // row 8 gives -6.
    glyph.top = top - pad - metrics.ascent();
    glyph.coverage.resize(std::size_t(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(top + y));
        for (int x = 0; x < glyph.width; ++x)
            glyph.coverage[std::size_t(y) * glyph.width + x] = std::uint8_t(qAlpha(row[left + x]));
    }
    return glyph;
}
