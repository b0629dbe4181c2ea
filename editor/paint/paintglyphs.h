#pragma once

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

// Text of the map view, drawn from glyphs rendered once per font and kept: the view writes the same few
// characters (digits, "x", "#", a few words) thousands of times per paint, so no text is laid out while
// painting. Fonts are taken at pixel sizes; "Helvetica", which the system lacks, is DejaVu Sans
// (UseProgramFonts, platform/fonts.h). Characters are set one after the other by their advance, without
// kerning.
struct PaintGlyph {
    std::vector<std::uint8_t> coverage; // width x height, 0 to 255
    int width = 0;
    int height = 0;
    int left = 0; // from the pen position to the glyph's left column
    int top = 0; // from the baseline to the glyph's top row (negative above it)
    int advance = 0;
};

class PaintFont {
public:
    PaintFont(const QString& family, int pixelSize, bool bold);
    const QString& Family() const { return family_; }
    int PixelSize() const { return pixelSize_; }
    bool Bold() const { return bold_; }
    const PaintGlyph& Glyph(char32_t character) const;
    // The whole text set on one line as one glyph (its advance the text's width), kept for the next
    // time: the view writes the same numbers over and over.
    const PaintGlyph& Text(const QString& text) const;
    // Text(text) for a text of Latin-1 characters, found without making a QString: the grid writes a
    // few thousand labels a paint.
    const PaintGlyph& Text(std::string_view latin1) const;
    // Text(format(value)) kept by value for 0 to 999, where the view writes most of its numbers: the
    // elevations of every element on a contour. `format` must give the same text for the same value.
    const PaintGlyph& Number(int value, QString (*format)(int)) const;

    // The font of that family, size and weight, made on first use and kept for the program's life.
    static const PaintFont& Get(const QString& family, int pixelSize, bool bold);

private:
    PaintGlyph Render(char32_t character) const;
    // The text's glyphs set on one line as one glyph.
    PaintGlyph Compose(const QString& text) const;

    QString family_;
    int pixelSize_;
    bool bold_;
    mutable std::vector<PaintGlyph> ascii_;
    mutable std::vector<bool> asciiMade_;
    mutable std::deque<std::pair<char32_t, PaintGlyph>> others_; // a deque keeps handed-out glyphs in place
    struct TextHash {
        std::size_t operator()(const QString& text) const { return qHash(text); }
    };
    mutable std::unordered_map<QString, PaintGlyph, TextHash> texts_;
    // Texts of up to 15 Latin-1 characters, packed with their length into two words, in a table probed
    // from the key's hash: one look at memory per text, where a QString key costs several.
    struct ShortText {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::int32_t glyph = -1; // into shortGlyphs_; -1 for an empty slot
    };
    mutable std::vector<ShortText> shortTexts_;
    mutable std::deque<PaintGlyph> shortGlyphs_;
    mutable std::vector<PaintGlyph> numbers_; // by value, made with numberFormat_
    mutable std::vector<bool> numbersMade_;
    mutable QString (*numberFormat_)(int) = nullptr;
};
