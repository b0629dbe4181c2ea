/*
 * Builds the starting table of element file slots. The first seven get their captions and file
 * paths from one list of edition names, and the remaining four get numbered user captions and no
 * path.
 */
#include "model/elementfileslot.h"

#include <QStringList>

std::array<TerrainElemFileSlotClass, kTerrainElemFileSlotCount> DefaultTerrainElemFileSlots(const QString& homeFolder)
{
    QString folder = homeFolder;
    // An empty folder stays empty, which gives relative file names; adding a slash would point
    // them at the root.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');

    std::array<TerrainElemFileSlotClass, kTerrainElemFileSlotCount> result;
    // The order here decides the slot numbers, and the loop below needs all seven captions.
    const QStringList captions = QStringLiteral("VE2;VH3 / Uvm;VH4;VH5;Kro / VHMT;VHZel;VHDqu").split(QLatin1Char(';'));
    for (int slot = 0; slot <= 6; ++slot) {
        const QString& caption = captions[slot];
        TerrainElemFileSlotClass& entry = result[slot];
        entry.TextButtonTools = caption;
        // A caption that names two editions ("VH3 / Uvm") takes its file from the second one.
        const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // "VH3 / Uvm" splits into three words and gives UvmElements.txt; "VE2" is one word and
        // gives VE2Elements.txt.
        if (words.size() >= 3) {
            entry.AbsolutePath = folder + words[2] + QStringLiteral("Elements.txt");
            entry.TextPrefsWindow = QStringLiteral("for ") + caption + QStringLiteral(":");
        }
        else {
            entry.AbsolutePath = folder + caption + QStringLiteral("Elements.txt");
            entry.TextPrefsWindow = QStringLiteral("for ") + caption + QStringLiteral(" maps:");
        }
    }
    // Slot 7 becomes user slot 1 and slot 10 becomes user slot 4.
    for (int slot = 7; slot < kTerrainElemFileSlotCount; ++slot) {
        const QString k = QString::number(slot - 6);
        result[slot].TextButtonTools = QStringLiteral("user def ") + k;
        result[slot].TextPrefsWindow = QStringLiteral("user defined ") + k + QStringLiteral(":");
    }
    return result;
}
