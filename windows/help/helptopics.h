#pragma once

#include <QImage>
#include <QString>

#include <array>

// The facts the help topics show that the program states itself: the topic rows, the tool entries, the map size
// table and the texts that are quoted word for word. The prose around them is in the topic files.

// Rows of the topic list that callers open by number. The two folders come last, so rows 0 to 11 never move; with
// the tools folder expanded, row 12 + k is tool entry k.
enum HelpRow : int {
    kHelpRowNews = 0,
    kHelpRowEditable = 1,
    kHelpRowMapSizes = 2,
    kHelpRowLimits = 3,
    kHelpRowExpansions = 4,
    kHelpRowDesignRules = 5,
    kHelpRowTerrainElementFiles = 6,
    kHelpRowEditingTerrainElementFiles = 7,
    kHelpRowPerformanceMacOS9 = 8,
    kHelpRowPerformanceMacOSX = 9,
    kHelpRowBulkReplacement = 10,
    kHelpRowToolsFolder = 11,
    kHelpRowFileFormatsFolder = 12, // while the tools folder is collapsed
    kHelpRowFirstTool = 12, // while the tools folder is expanded
};

// One help page about a tool of the tool palette.
struct HelpToolEntry {
    const char* caption;
    const QImage& (*icon)();
};

constexpr int kHelpToolEntryCount = 32;
const std::array<HelpToolEntry, kHelpToolEntryCount>& HelpToolEntries();

// The entries about LOS tools, which carry the LOS hint: 18 to 23.
constexpr int kHelpFirstLosEntry = 18;
constexpr int kHelpLosEntryCount = 6;
// The roof polygon tool, whose page adds the Shift line.
constexpr int kHelpRoofPolygonEntry = 27;

struct HelpMapSizeRow {
    const char* game;
    const char* bgm;
    const char* mmm;
    const char* ovm;
};
const std::array<HelpMapSizeRow, 12>& HelpMapSizeRows();

namespace HelpTexts {
inline const QString kNewsCaption = QStringLiteral("News Q7V v1.19 (2013)");
inline const QString kPerformancePCCaption = QStringLiteral("Performance PC");
inline const QString kPerformanceMacOS9Caption = QStringLiteral("Performance MacOS-9");
inline const QString kToolsFolderCaption = QStringLiteral("Window \"Tools\"");
inline const QString kLosHint = QStringLiteral(
    "All LOS editing tools are only available if a LOS table is present in RAM (via generating or via loading).");
inline const QString kAltClickHint = QStringLiteral("alt+mouse click will show this help text.");
inline const QString kLimitEntries = QStringLiteral("max. number of entries in terrain element files: ");
} // namespace HelpTexts
