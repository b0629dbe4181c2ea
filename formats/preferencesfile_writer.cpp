/*
 * Turns the application's settings into the text of the preferences file and saves it: numbered
 * "key = value" lines among comment lines, ended by CR LF. WritePreferencesFile checks the target,
 * has PreferencesFileContent build the whole text in memory, and hands it to WriteFileAtomically.
 * The section writers run in rising key order and share one FileBuffer. A key line is open between
 * KeyStart and EndLine: its value goes in through a raw pointer and counts as written only at
 * EndLine, so nothing else may be appended in between. Building the text also changes the
 * settings, because out-of-range window coordinates are corrected in place.
 */
#include "formats/preferencesfile.h"
#include "formats/savefile.h"
#include "model/appsettings.h"
#include "platform/textutils.h"

#include <QFileInfo>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The file as it is written, of which the first `size` bytes are written so far. The file has some
// thousand lines and is written on every save of the settings: it grows in large steps, and each line
// is written in place.
struct FileBuffer {
    // Its length is the capacity, not the length of the text; PreferencesFileContent cuts it down
    // to `size` at the end.
    QByteArray bytes;
    // Cached start of `bytes`, so that writes skip the sharing check of QByteArray::data(). It
    // holds only until the next Grow.
    char* data = nullptr;
    qsizetype size = 0;
    qsizetype capacity = 0;

    explicit FileBuffer(qsizetype initial) { Grow(initial); }

    // Makes the buffer at least `least` bytes long, and at least doubles it. With a capacity of
    // 32768, a request for 33000 gives 65536 and one for 100000 gives 100000. The text so far is
    // kept, but it may move, so pointers obtained before the call are no longer valid.
    void Grow(qsizetype least)
    {
        bytes.resize(std::max(2 * capacity, least));
        data = bytes.data();
        capacity = bytes.size();
    }
};

// Room for `size` more bytes at the end of the file, which the caller fills.
char* Append(FileBuffer& out, qsizetype size)
{
    // Compares the free room rather than the new total, so a line that fits exactly does not grow
    // the buffer.
    if (out.capacity - out.size < size)
        out.Grow(out.size + size);
    // Taken after the possible Grow, since that may have moved the data.
    char* const at = out.data + out.size;
    out.size += size;
    return at;
}

// The line end, CR LF.
char* LineEnd(char* at)
{
    at[0] = '\r';
    at[1] = '\n';
    return at + 2;
}

// Writes `text` as it stands, slashes included, and adds the line end. Line ends inside the text
// are not blanked as they are for values, so callers pass single-line literals.
void Comment(FileBuffer& out, QByteArrayView text)
{
    char* const line = Append(out, text.size() + 2);
    std::memcpy(line, text.data(), size_t(text.size()));
    LineEnd(line + text.size());
}

// The decimal digits of `value` ending at `end`, a minus before them; returns where they start.
// The decimal digits of `value` written at `at`, a minus before them; returns where they end. Two
// digits a step: nearly every line has a key of four or five digits.
char* Decimal(char* at, int value)
{
    // Built at compile time: the two digits of i stand at 2 * i and 2 * i + 1, so 42 is read from
    // positions 84 and 85 and 7 gives "07".
    static constexpr auto pairs = [] {
        std::array<char, 200> table {};
        for (int i = 0; i < 100; ++i) {
            table[size_t(2 * i)] = char('0' + i / 10);
            table[size_t(2 * i + 1)] = char('0' + i % 10);
        }
        return table;
    }();
    if (value < 0)
        *at++ = '-';
    // Negating as unsigned keeps the lowest int in range: -2147483648 becomes 2147483648, which an
    // int could not hold.
    unsigned int rest = value < 0 ? 0u - unsigned(value) : unsigned(value);
    // The digits are counted first because they are filled in from the right, while the caller's
    // text runs on from the left. Zero counts as one digit.
    int length = 1;
    for (unsigned int left = rest; left >= 10; left /= 10)
        ++length;
    char* const end = at + length;
    char* digit = end;
    // For 40107 the first step writes "07" and leaves 401, the second writes "01" and leaves 4.
    // The leading one or two digits are left for the code below, so no leading zero is written.
    while (rest >= 100) {
        const unsigned int pair = rest % 100;
        rest /= 100;
        digit -= 2;
        digit[0] = pairs[2 * pair];
        digit[1] = pairs[2 * pair + 1];
    }
    // A rest of 10 to 99 fills the last two places; a smaller one, including the value zero, fills
    // a single place.
    if (rest >= 10) {
        digit[-2] = pairs[2 * rest];
        digit[-1] = pairs[2 * rest + 1];
    }
    else
        digit[-1] = char('0' + rest);
    return end;
}

// "<key> = " at the end of the file, with room for `room` more bytes behind it; returns where the value
// goes, which EndLine ends.
char* KeyStart(FileBuffer& out, int key, qsizetype room)
{
    // The longest int, "-2147483648", has 11 characters; " = " adds 3.
    constexpr qsizetype kLongestKey = 11 + 3;
    // Key and value are reserved together, because Decimal and the callers write without checking
    // the room. `room` must therefore cover the longest value plus the two bytes of the line end;
    // too small a figure would let a value run past the buffer.
    if (out.capacity - out.size < kLongestKey + room)
        out.Grow(out.size + kLongestKey + room);
    char* const equals = Decimal(out.data + out.size, key);
    equals[0] = ' ';
    equals[1] = '=';
    equals[2] = ' ';
    // The end of the text now stands at the start of the value. Bytes written from here on are not
    // counted until EndLine sets the size again.
    out.size = equals + 3 - out.data;
    return equals + 3;
}

// Ends the line whose value ends at `end`, and the file there.
void EndLine(FileBuffer& out, char* end)
{
    // The size is worked out from the pointer, so `end` must point into the present buffer: no
    // Grow may happen between KeyStart and this call.
    out.size = LineEnd(end) - out.data;
}

// A line end inside a value (a Linux file name may hold one) would cut the line and hand its rest to
// the reader as a key line of its own; the value keeps its length with a blank in its place. Looked
// for with memchr: nearly no value holds one.
void BlankLineEnds(char* text, char* end)
{
    // The length stays that of the whole value; the search after a hit is given what remains. In
    // "a\nb" the hit is at 1, so one byte is left to search. A CR LF pair becomes two blanks.
    const size_t length = size_t(end - text);
    for (const char lineEnd : { '\r', '\n' })
        for (char* hit = static_cast<char*>(std::memchr(text, lineEnd, length)); hit;
             hit = static_cast<char*>(std::memchr(hit + 1, lineEnd, length - size_t(hit + 1 - text))))
            *hit = ' ';
}

// A line whose value is known to hold no line end: digits, hexadecimal colours.
void PlainLine(FileBuffer& out, int key, QByteArrayView value)
{
    char* const text = KeyStart(out, key, value.size() + 2);
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    // The line is then just "key = ".
    if (!value.isEmpty())
        std::memcpy(text, value.data(), size_t(value.size()));
    EndLine(out, text + value.size());
}

// For byte strings that may hold a line end. The line is written first and cleaned afterwards, in
// the buffer, so the caller's bytes stay unchanged.
void KeyLine(FileBuffer& out, int key, QByteArrayView value)
{
    PlainLine(out, key, value);
    // Steps back over the CR LF that PlainLine has just written; otherwise the blanking would
    // remove the line's own end. The position is read from `out` again because PlainLine may have
    // grown the buffer.
    char* const end = out.data + out.size - 2;
    BlankLineEnds(end - value.size(), end);
}

// Writes the colour as six hexadecimal digits. The view is given its length of 6 explicitly, so
// the array needs no terminating zero.
void Color(FileBuffer& out, int key, QRgb rgb)
{
    char digits[6];
    gmColorHexDigits(rgb, digits);
    PlainLine(out, key, QByteArrayView(digits, 6));
}

void Int(FileBuffer& out, int key, int value)
{
    // A number takes at most 11 characters, so 12 covers it with one to spare; the 2 is for the
    // line end.
    char* const text = KeyStart(out, key, 12 + 2);
    EndLine(out, Decimal(text, value));
}
void Bool(FileBuffer& out, int key, bool value)
{
    PlainLine(out, key, value ? "1" : "0");
}
// Encoded straight into the file, at most three bytes for each UTF-16 unit.
void Text(FileBuffer& out, int key, const QString& value)
{
    // Stateless treats the value as complete. Otherwise a high surrogate in last place would be
    // held back for a following call and go missing without an error.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    // The room is reserved for the longest possible encoding, before its real length is known;
    // only the part up to `end` is counted in.
    char* const text = KeyStart(out, key, utf8.requiredSpace(value.size()) + 2);
    char* end = utf8.appendToBuffer(text, value);
    // A lone surrogate half becomes U+FFFD there; the file has always held "?" for it, as toUtf8 writes.
    if (utf8.hasError()) {
        // Overwrites the first attempt from the start of the value. It fits the room reserved
        // above, since "?" takes one byte where U+FFFD took three: "a" and a lone half shrink from
        // four bytes to two.
        const QByteArray bytes = value.toUtf8();
        std::memcpy(text, bytes.constData(), size_t(bytes.size()));
        end = text + bytes.size();
    }
    // Has to come before EndLine, so that only the value is searched and the CR LF behind it
    // survives.
    BlankLineEnds(text, end);
    EndLine(out, end);
}

// Gives entry i the key firstKey + i, so the array's length decides how many keys it uses. It must
// end before the next key in use: an array starting at 13 may hold at most four entries when 17 is
// the next key written.
template <size_t N> void IntArray(FileBuffer& out, int firstKey, const std::array<int, N>& values)
{
    for (size_t i = 0; i < N; ++i)
        Int(out, firstKey + int(i), values[i]);
}

// Numbers its lines as IntArray does, with the same limit: five texts from key 130 end at 134,
// just before the array that starts at 135.
template <size_t N> void TextArray(FileBuffer& out, int firstKey, const std::array<QString, N>& values)
{
    for (size_t i = 0; i < N; ++i)
        Text(out, firstKey + int(i), values[i]);
}

// Writes the single settings with keys below 200. The keys rise but have gaps, such as 25 to 28
// and 36 to 39, so a key can't be worked out from a line's position. Values are written as they
// are held, without range checks. Giving a setting another key would change the meaning of that
// number against files already saved.
void WriteGeneralSettings(FileBuffer& out, const AppSettings& s)
{
    Comment(out, "// this is the preferences file of Q7V.exe v1.19");
    Comment(out, "// created by program version:");
    Text(out, 1, s.gVersion);
    Comment(out, "// error messages on when reading this prefs file:");
    Bool(out, 2, s.gPreferencesErrorMsgOn);
    Comment(out, "// used mainly for: VE2 or VH3andNewer or VH6");
    Int(out, 3, s.gPreferedVHversion);
    Comment(out, "// last used TerrainElement-File");
    Int(out, 4, s.gTerrainElemActual);
    Comment(out, "// default terrain element value");
    Int(out, 5, s.gDefaultTerrainElement);
    Comment(out, "// default elevation height");
    Int(out, 6, s.gDefaultElevation);
    Comment(out, "// default roof border: rects, polys, rects+polys");
    Int(out, 7, s.gShowRectsOrPolygons);
    Comment(out, "// default VH3 map name when saving as...");
    Text(out, 8, s.gDefaultVH3Name);
    Comment(out, "// default VE2 map slot when saving as...");
    Int(out, 9, s.gDefaultVE2Slot);
    Comment(out, "// default LOS calculation way for menu-entry 'Generate LOS'");
    Int(out, 10, s.gLOSCalcStyle);
    Comment(out, "// use LOS distance restriction for menu-entry 'Generate LOS'");
    Bool(out, 11, s.gLOSPreferDistanceRestriction);
    Comment(out, "// always try to load LOS-file when loading a map");
    Bool(out, 12, s.gPreferedLoadLOStoo);
    Comment(out, "// default LOS distance restrictions for SvS, SvV, VvS, VvV");
    IntArray(out, 13, s.gLOSDistance);
    Comment(out, "// ignore map size limiting to 160x160 megatiles");
    Bool(out, 17, s.gIgnoreMapSizeLimits);
    Comment(out, "// show coordinates window when loading a map");
    Bool(out, 18, s.gPreferedShowCoordinates);
    Comment(out, "// always create OVM and MMM when files were not loaded");
    Bool(out, 19, s.gPreferedGenerateOVMMMM);
    Comment(out, "// default MMM widths: VE2, VH3, VHM-BIG, VHR-2x2, VHR-3x3, VHR-4x4");
    Int(out, 20, s.gMaxWidthMMMVH2);
    Int(out, 21, s.gMaxWidthMMMVH3);
    Int(out, 22, s.gMaxWidthMMMBig);
    Int(out, 23, s.gMaxWidthMMM2x2);
    Int(out, 24, s.gMaxWidthMMM3x3);
    Int(out, 25, s.gMaxWidthMMM4x4);
    Comment(out,
        "// BGM-depending MMM width calculation VH:Dqu (2010): -1 means do not use VH:Dqu style, but VH3 style. "
        "Otherwise: pixels of the MMM representing one mega tile of the BGM");
    Int(out, 28, s.gMMMWidthPixelsPerMegaTile);
    Comment(out, "// MMM generating quality");
    Int(out, 29, s.gQualityCalcMMM);
    Comment(out, "// default OVM widths: VE2, VH3, VHM, VHM-BIG, VHR-2x2, VHR-3x3, VHR-4x4");
    Int(out, 30, s.gMaxWidthOVMVH2);
    Int(out, 31, s.gMaxWidthOVMVH3);
    Int(out, 32, s.gMaxWidthOVMVHM);
    Int(out, 33, s.gMaxWidthOVMBig);
    Int(out, 34, s.gMaxWidthOVM2x2);
    Int(out, 35, s.gMaxWidthOVM3x3);
    Int(out, 36, s.gMaxWidthOVM4x4);
    Comment(out, "// OVM generating quality");
    Int(out, 39, s.gQualityCalcOVM);
    Comment(out, "// enable LiveScroll (only recommended on very fast machines):");
    Bool(out, 40, s.gLiveScroll);
    Comment(out, "// use QuickDraw intead of QuartzExtreme on Macs (will be faster):");
    Bool(out, 41, s.gUseOldRenderer);
    Comment(out, "// set windows Tools, Terrain and Layers always to global floating:");
    Bool(out, 42, s.gFloatingWindowsToGlobal);
    Comment(out, "// fix window Layers always to window (-1=none, 0=editing, 2=coordinates):");
    Int(out, 43, s.gLayerBoundToWindow);
    Comment(out, "// window Layers fixing offsets (horizontal/vertical):");
    Int(out, 44, s.gLayerBoundXOffset);
    Int(out, 45, s.gLayerBoundYOffset);
    Comment(out, "// window Layers fixing location (0=bottom, 1=top):");
    Bool(out, 46, s.gLayerBoundToTopOfWindow);
    Comment(out, "// enable Undo for terrain and elevation editing:");
    Bool(out, 47, s.gUndoEnabled);
    Comment(out, "// enable double buffering for screen-io:");
    Bool(out, 48, s.gOffscreenPainting);
    Comment(out, "// orientation of window tools (0 = vertically; 1 = horizontally):");
    Int(out, 49, s.gWindowToolsStyle);
    Comment(out, "// placing tree patches with doubled shadows:");
    Bool(out, 50, s.gLayerAcceptDoubleShadows);
    Comment(out, "// default opacity for black pixels in tree shadow patches:");
    Int(out, 51, s.gDefaultOpacity);
    Comment(out, "// load all tree patch libraries on program start = 1");
    Bool(out, 52, s.gTerrainPatchLoadAllLibraries);
    Comment(out, "// minimum file size for showing progress window when reading tree library:");
    Int(out, 53, s.gTerrainPatchMinSizeLibraryShowingProgress);
    Comment(out, "// set 'find terrain' value automatical when selecting terrain = 1");
    Bool(out, 54, s.gTerrainSearchActualAutomatic);
    Comment(out, "// keep bridge's rectangle size when pasting in from the clipboard in Bridge Information window");
    Bool(out, 55, s.gBridgeImageSizeKeepingWhenPastingIn);
    Comment(out, "// internally used color depth for clipout-export (should be 16 for MacOS):");
    Int(out, 56, s.gInternalColorDepthClipouts);
    Comment(out,
        "// tolerance for identifying the colors 'white' and 'black' (should be 16 for WinXP, can be 0 for MacOS):");
    Int(out, 57, s.gInternalColorWhiteTolerance);
    Int(out, 58, s.gInternalColorBlackTolerance);
    Comment(out, "// internally used color depth (should be 32 for WinXP, can be 16 for MacOS):");
    Int(out, 59, s.gInternalColorDepth);
    Comment(out, "// add '-1' to terrain element table after loading:");
    Bool(out, 60, s.gTerrainAddMinusOne);
    Comment(out, "// allow writing of negative terrain element values:");
    Bool(out, 61, s.gTerrainAllowMinusWriting);
    Comment(out, "// style of category entries in window terrain: italic, bold");
    Bool(out, 62, s.gTerrainCategoryItalic);
    Bool(out, 63, s.gTerrainCategoryBold);
    Comment(out, "// maximum allowed number of entries of dynamic menus (terrain patches, goto roof, color themes)");
    Int(out, 64, s.gMaxMenuItemCount);
    Comment(out,
        "// Ctrl-mouse click/right-mouse click uses eyedropper functionality instead of showing a contextual menu "
        "(terrain & elevation editing)");
    Bool(out, 65, s.gCMMUseEyedropperInsteadOfMenu);
    Comment(out, "// show roof index number when in roof editing mode");
    Bool(out, 66, s.RoofIndexShowChecked);
    Comment(out, "// jump to roof on Editing window when selecting in Roof Information window");
    Bool(out, 67, s.gRoofJumpWhenSelecting);
    Comment(out, "// keep roof's rectangle size when pasting in from the clipboard in Roof Information window");
    Bool(out, 68, s.gRoofImageSizeKeepingWhenPastingIn);
    Comment(out, "// toggle visibility of Terrain window when selecting another tool");
    Bool(out, 69, s.gWindowTerrainHideToggle);
    Comment(out, "// color-based flood-fill obeys overwrite protection:");
    Bool(out, 70, s.gFloodFillColorObeyProtection);
    Comment(out, "// color-based flood-fill tolerance values (R, G, B), range 0..255:");
    Int(out, 71, s.gFloodFillColorRedTolerance);
    Int(out, 72, s.gFloodFillColorGreenTolerance);
    Int(out, 73, s.gFloodFillColorBlueTolerance);
    Comment(out, "// color-based flood-fill scan quality (1=best=slow..5=only4OfCenter=fast):");
    Int(out, 74, s.gFloodFillColorScanQuality);
    Comment(out, "// LOS blocking values for original LOS-calculation-way: SvS, SvV, VvS, VvV:");
    // The array may use keys 80 to 89 at most, as the next one starts at 90 and has the numbers up
    // to 109.
    IntArray(out, 80, s.gLOSblockingOriginal);
    Comment(out, "// LOS blocking values for Tolp's LOS-calculation-way: 2xSvS, 2xSvV, 2xVvS, 2xVvV:");
    IntArray(out, 90, s.gLOSblockingTolp);
    Comment(out, "// tree image overlay: full path (or style), offset-X, offset-Y");
    Text(out, 110, s.gTreeImageActualPath);
    Int(out, 111, s.gTreeImageActualOffsetX);
    Int(out, 112, s.gTreeImageActualOffsetY);
    Comment(out,
        "// sprite file for tree image overlay: to-be-used, full path, offset-corr-X, offset-corr-Y, "
        "layers-to-be-shown, shadow-cover");
    Bool(out, 113, s.gSpriteTerrainFileLoadOnStartup);
    Text(out, 114, s.gSpriteTerrainFilePath);
    Int(out, 115, s.gSpriteOffsetCorrX);
    Int(out, 116, s.gSpriteOffsetCorrY);
    Int(out, 117, s.gSpriteShadowStyle);
    Int(out, 118, s.gSpriteShadowCover);
    Comment(out, "// six terrain coloring faktors for value generating at runtime");
    // Key 126 follows directly, so there is room for six factors, 120 to 125.
    IntArray(out, 120, s.gTerrainColoringFaktor);
    Comment(out, "// terrain coloring for collapsed categories=1; terrain coloring only expanded categories=0");
    Bool(out, 126, s.gLayerTerrainColoringCollapsedToo);
    Comment(out,
        "// terrain coloring each 'Unknown' value individually calculated=1; terrain coloring all 'Unknown' values "
        "same predefined color=0");
    Bool(out, 127, s.gLayerTerrainColoringUnknownIndividual);
    Comment(out, "// terrain coloring active on startup ON=1; OFF=0");
    Bool(out, 128, s.gLayerTerrainColoringByDefault);
    Comment(out, "// greyscale image import 0=Medium, 1=Median");
    Int(out, 129, s.gGreyScaleImportCalc);
    Comment(out, "// mines/explosives identifying: 5 valid category-name character subsequences");
    TextArray(out, 130, s.gMinesIDcategory);
    Comment(out, "// mines/explosives identifying: 5 valid terrain-value-name character subsequences");
    TextArray(out, 135, s.gMinesIDterrname);
    Comment(out, "// mines/explosives coloring: diameter size (BGM, OVM, MMM):");
    Int(out, 147, s.gColorBGMDiameterExplosives);
    Int(out, 148, s.gColorOVMDiameterExplosives);
    Int(out, 149, s.gColorMMMDiameterExplosives);
    Comment(out, "// roof rectangle marking cursor style NEW=1; OLD=0, CrossHair black=2, CrossHair white=3");
    Int(out, 150, s.gCursorRoofCursorStyle);
    Comment(out, "// roof file loading: do check for logical integrity (VH3 or newer)=1; don't check=0");
    Bool(out, 159, s.gPreferedLoadRoofAndCheck);
    Comment(out, "// progressbar window: will allow event checking ON=1; OFF=0");
    Bool(out, 160, s.gProgressBarAllowEvents);
    Comment(out, "// progressbar window: progress-step resolution (best will be 20 or less)");
    Int(out, 161, s.gProgressBarStepCount);
    Comment(out, "// map editor window: mouse wheel resolution (best will be 3)");
    Int(out, 170, s.gMouseWheelResolution);
    Comment(out, "// map editor window: arrow key linestep (best will be 40)");
    Int(out, 175, s.gArrowKeyResolution);
    Comment(out, "// show only used terrain elements in the listbox of window 'Terrain':");
    Bool(out, 180, s.gTerrainShowOnlyUsed);
    Comment(out, "// keep terrain elements in the listbox of window 'Terrain' sorted by the column:");
    Comment(out, "//          (-99 = no permament sorting; -1 = no column selected yet)");
    Int(out, 181, s.gTerrainShowAlwaysSorted);
    Comment(out, "// show terrain elements in the listbox of window 'Terrain' hierarchical (grouped by categories):");
    Bool(out, 182, s.gTerrainShowHierarchical);
    Comment(out, "// pen sizes of the cutout markings: polygon anchor point, polygon lines");
    Int(out, 190, s.gPenSizeCutOutAsterix);
    Int(out, 191, s.gPenSizeCutOutDoneLine);
    Int(out, 192, s.gPenSizeCutOutNewLine);
}

// Indexed by the same number as gCoordsWindows, so the order must match that array: entry 1 heads
// the lines from key 1010. Too many strings would not compile, but too few would leave null
// pointers at the end without an error.
const char* const kWindowComments[kWindowCount] = {
    "// -- main editor window --",
    "// -- tools window --",
    "// -- navigation window --",
    "// -- ovm window --",
    "// -- mmm window --",
    "// -- roofs window --",
    "// -- map properties window --",
    "// -- prefs window --",
    "// -- terrain elements window --",
    "// -- help window --",
    "// -- LOS actions window --",
    "// -- tree patch window --",
    "// -- layers window --",
    "// -- data actions window --",
    "// -- editing terrain-elements file window --",
    "// -- meta comments window --",
    "// -- bridges window --",
    "// -- bulk data actions window --",
};

// Writes the lists, which have computed keys: a base, plus a step for the entry, plus an offset
// for the field. The settings are not const here because the window loop corrects them.
void WriteListSections(FileBuffer& out, AppSettings& s)
{
    Comment(out, "// tools' keyboard shortcuts - space-char and digits not allowed:");
    TextArray(out, 200, s.gKeyToolSelect);

    Comment(out, "// maximum recently opened maps to remember");
    Int(out, 900, s.gRecentOpenedActualMax);
    Comment(out, "// recently opened maps (full paths) - WARNING: not leading blanks in filename allowed!");
    // Stops at the first of three limits: the entries held, the number the user wants remembered,
    // and the fixed maximum. With 12 entries and a wanted 10, keys 901 to 910 are written. The
    // fixed maximum must not exceed 96, or the list would reach key 997 below.
    for (int n = 0; n < s.gRecentOpenedCount() && n < s.gRecentOpenedActualMax && n < AppSettings::kMaxRecentOpened;
         ++n)
        Text(out, 901 + n, s.gRecentOpened[size_t(n)].FullPath);

    Comment(
        out, "// recently opened Bridges.AZP install (full paths) - WARNING: not leading blanks in filename allowed!");
    Text(out, 997, s.gRecentStratMapPath);
    Text(out, 998, s.gRecentCampaignTxtPath);
    Text(out, 999, s.gRecentBridgesAzpPath);

    Comment(out, "// window sizes: y0, x0, width, height, fontsize, visible at startup:");
    for (int w = 0; w < kWindowCount; ++w) {
        // A reference, so the corrections below also reach the settings in memory and not just the
        // file.
        WindowCoordinatesClass& e = s.gCoordsWindows[size_t(w)];
        Comment(out, kWindowComments[w]);
        // A window pushed off the screen or shrunk to nothing must come back usable next time.
        if (e.Top < 0)
            e.Top = 36;
        // Zero is a valid position and stays; only negative values are replaced.
        if (e.Left < 0)
            e.Left = 1;
        // A lower bound: 19 becomes 20, while 20 and above are kept.
        if (e.Width < 20)
            e.Width = 20;
        if (e.Height < 20)
            e.Height = 20;
        // Ten keys are set aside for a window and six are used. Window 2 gets 1020 to 1025.
        const int key = 1000 + 10 * w;
        Int(out, key, e.Top);
        Int(out, key + 1, e.Left);
        Int(out, key + 2, e.Width);
        Int(out, key + 3, e.Height);
        Int(out, key + 4, e.FontSize);
        Bool(out, key + 5, e.VisibleAtStartup);
    }

    Comment(out, "// TerrainElements-Files:");
    Comment(out, "// absolute paths for VE2, VH3, VH4, VH5, VHM, Kro, VH6");
    // The slots are split in two loops only to put a comment line between them. The keys run on:
    // slot 6 has 1506, slot 7 has 1507.
    for (int slot = 0; slot <= 6; ++slot)
        Text(out, 1500 + slot, s.gTerrainElemFileSlot[size_t(slot)].AbsolutePath);
    Comment(out, "// absolute paths for four user defined files");
    for (int slot = 7; slot < kTerrainElemFileSlotCount; ++slot)
        Text(out, 1500 + slot, s.gTerrainElemFileSlot[size_t(slot)].AbsolutePath);
    Comment(out, "// user interface texts for VE2, VH3, VH4, VH5, VHM, Kro, VH6, user def1, user def2:");
    Comment(out, "// user interface texts for window 'Preferences'");
    // The three slot lists start at 1500, 1530 and 1560, which leaves room for 30 slots before
    // their keys would overlap.
    for (int slot = 0; slot < kTerrainElemFileSlotCount; ++slot)
        Text(out, 1530 + slot, s.gTerrainElemFileSlot[size_t(slot)].TextPrefsWindow);
    Comment(out, "// user interface texts for button(0) in window 'Tools'");
    for (int slot = 0; slot < kTerrainElemFileSlotCount; ++slot)
        Text(out, 1560 + slot, s.gTerrainElemFileSlot[size_t(slot)].TextButtonTools);

    Comment(out, "// file structure description of TerrainElements-Files:");
    Comment(out, "// up to 10 file structure descriptions are possible");
    // The descriptions form a chain linked through `successor`; a null pointer stands for having
    // none, and then only the two comment lines above are written.
    const TerrainElemFileStructureClass* d = s.gTerrainElemStructure ? &*s.gTerrainElemStructure : nullptr;
    // `d` is tested first, so the loop ends at the end of the chain or at the fixed limit,
    // whichever comes first. Entries beyond the limit are not written.
    for (int n = 0; d && n < AppSettings::kMaxStructureDescriptions; ++n, d = d->successor.get()) {
        Comment(out,
            "// file-ID (string), name-column pos, class-column pos, height-column pos, level-column pos, "
            "category-column pos, tree-ID (string), terrain-coloring-color pos, sprite-idx pos");
        // Description 2 gets the keys 1620 to 1628. The step of ten leaves one number unused after
        // the nine fields.
        const int key = 1600 + 10 * n;
        // KeyLine instead of Text, as the ID is held as bytes and needs no encoding; line ends in
        // it are still blanked.
        KeyLine(out, key, d->FileID);
        Int(out, key + 1, d->NameColumn);
        Int(out, key + 2, d->ClassColumn);
        Int(out, key + 3, d->HeightColumn);
        Int(out, key + 4, d->LevelColumn);
        Int(out, key + 5, d->CategoryColumn);
        KeyLine(out, key + 6, d->TreeID);
        Int(out, key + 7, d->CouleurColumn);
        Int(out, key + 8, d->SpriteIdxColumn);
    }

    Text(out, 2000, s.gUserIdentity);
    Text(out, 2001, s.gUserName);

    if (!s.gColorThemes.empty())
        Comment(out, "// color themes - name, active, colors in hex (RGB)");
    // Theme 2 has its name at 10200, its active flag at 10201 and its colours from 10202. With 100
    // keys to a theme, there is room for 98 colours before the next theme's name.
    for (int t = 0; t < s.gColorThemeCount() && t < AppSettings::kMaxColorThemes; ++t) {
        const ColorThemeClass& theme = s.gColorThemes[size_t(t)];
        const int key = 10000 + 100 * t;
        Text(out, key, theme.Name);
        Bool(out, key + 1, theme.IsSelected);
        for (int i = 0; i < kThemeColorCount; ++i)
            Color(out, key + 2 + i, theme.ThemeColor[size_t(i)]);
    }
}

// "<first>;<second>", as a patch's size and its cells' size are written.
void IntPair(FileBuffer& out, int key, int first, int second)
{
    // Room for two numbers of up to 11 characters, the semicolon and the line end: 25 bytes at
    // most, of the 26 reserved. No check is needed between the parts.
    char* at = Decimal(KeyStart(out, key, 2 * 12 + 2), first);
    *at++ = ';';
    EndLine(out, Decimal(at, second));
}

// Walks the chain of patches and gives each written one a block of 100 keys from 40000: fields at
// offsets 0 to 9, grid rows from 10 on. The walk stops at kMaxTreePatches even if the chain is
// longer.
void WriteTreePatches(FileBuffer& out, const AppSettings& s)
{
    Comment(out, "// tree patches:");
    int p = 0;
    for (const TerrainPatchClass* entry = s.gTerrainPatches.get(); entry && p < AppSettings::kMaxTreePatches;
         entry = entry->successor.get(), ++p) {
        const TerrainPatchClass& patch = *entry;
        // Patch 3 starts at 40300; with 25 rows its grid takes 40310 to 40334.
        const int key = 40000 + 100 * p;
        Comment(out,
            "// name, width, height, hot-x, hot-y, image sourceID, file path, opacity, lines with terrain elements");
        Text(out, key, patch.Name);
        IntPair(out, key + 1, patch.Width, patch.ElementWidth);
        IntPair(out, key + 2, patch.Height, patch.ElementHeight);
        Int(out, key + 3, patch.HotpointX);
        Int(out, key + 4, patch.HotpointY);
        Int(out, key + 5, patch.ImageSource);
        // The image source decides which optional keys appear: offsets 8 and 9 for a library
        // reference, 6 and 7 for a patch with a local image. A patch with neither gets none of the
        // four.
        if (patch.ImageSource == 25) {
            Comment(out,
                "// this is an entry referencing to an external tree-patch-library (absolute path, autoload on start)");
            Text(out, key + 8, patch.LibraryAbsolutePath);
            Bool(out, key + 9, patch.AutoloadStartup);
        }
        else if (patch.ImageLocal) {
            Text(out, key + 6, patch.ImageLocal->AbsolutePath);
            Int(out, key + 7, patch.ImageLocal->Opacity);
        }
        // The grid holds 25 x 25 cells; a size beyond it can only come from a damaged record.
        const int width = std::clamp(patch.Width, 0, TerrainPatchClass::kGridSize);
        // The bounded sizes keep the loops inside TerrainElements. A negative size counts as 0: no
        // height means no grid lines, and no width means lines with an empty value.
        const int height = std::clamp(patch.Height, 0, TerrainPatchClass::kGridSize);
        for (int y = 0; y < height; ++y) {
            // Each number and the TAB before it: at most twelve bytes.
            char* at = KeyStart(out, key + 10 + y, 12 * width + 2);
            // The grid is indexed column first, [x][y], but a line holds one row, so x runs in the
            // inner loop.
            for (int x = 0; x < width; ++x) {
                // The TAB goes before all numbers but the first, so the line has no trailing TAB:
                // a width of 3 gives three numbers and two TABs.
                if (x > 0)
                    *at++ = '\t';
                at = Decimal(at, patch.TerrainElements[size_t(x)][size_t(y)]);
            }
            EndLine(out, at);
        }
    }
    Comment(out, "// eof");
}

} // namespace

// Returns the complete file text without touching the disk. The settings are not const, because
// WriteListSections moves off-screen or tiny windows back into range.
QByteArray PreferencesFileContent(AppSettings& settings)
{
    // The usual file is about 12 KB; one with many colour themes or tree patches grows it.
    FileBuffer out(32 * 1024);
    WriteGeneralSettings(out, settings);
    WriteListSections(out, settings);
    WriteTreePatches(out, settings);
    // Growing leaves the bytes beyond `size` without defined content, so they must be cut off
    // before the array leaves here.
    out.bytes.truncate(out.size);
    return out.bytes;
}

// Saves the settings to `path`, or returns a failure without touching the file if the path is
// empty or not writable. The content is built only after these checks, so a refused save leaves
// the window coordinates as they were.
FileResult WritePreferencesFile(AppSettings& settings, const QString& path)
{
    // No folder to write to: nothing is written and there is nothing to tell.
    if (path.isEmpty())
        return FileResult::Failure({});
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    // An existing target must be a writable regular file, so a folder of that name is refused. For
    // a new one the folder has to exist already and be writable; it is not created here.
    const bool writeable
        = target.exists() ? target.isWritable() && target.isFile() : folder.isDir() && folder.isWritable();
    if (!writeable)
        return FileResult::Failure(QStringLiteral("Save Prefs: no write-access to: ") + path);
    // The text is complete before the write starts. The result of the write, including a failure,
    // goes back to the caller unchanged.
    return WriteFileAtomically(
        path, QStringLiteral("Save Prefs: PList-file could not be created: "), PreferencesFileContent(settings));
}
