/*
 * Checks the modified mark on window titles and the computed placing of the program's windows on
 * one screen.
 */
#include <gtest/gtest.h>

#include "windows/common/windowhousekeeping.h"

#include <QString>

TEST(WindowHousekeeping, ModifiedMarkIsSetAndTakenOffOnce)
{
    const QString bullet = QString(QChar(0x2022));
    struct Case {
        QString title;
        bool modified;
        QString expected;
    };
    // The mark is a space plus the bullet, so "x" followed directly by a bullet is unmarked, and
    // marking twice adds nothing.
    for (const auto& [title, modified, expected] : {
             Case { "Map", true, "Map " + bullet },
             Case { "Map " + bullet, true, "Map " + bullet },
             Case { "Map " + bullet, false, "Map" },
             Case { "Map", false, "Map" },
             Case { bullet, true, bullet + " " + bullet }, // too short to count as marked
             Case { "x" + bullet, false, "x" + bullet },
         })
        EXPECT_EQ(TitleWithModifiedMark(title, modified), expected) << title.toStdString();
}

TEST(WindowHousekeeping, OptimizedLayoutOfTheWorkedExample)
{
    // The numbers build on each other: 112 = 4 + 100 + 8, 370 = 112 + 250 + 8 and 198 = 30 + 150 +
    // 18. The editor ends at 54 + 520 = 574, 4 above the lower windows.
    const OptimizedScreenLayout layout = ComputeOptimizedScreenLayout(
        QRect(0, 22, 1280, 778), QSize(100, 600), QSize(250, 200), QSize(300, 200), QSize(180, 150));
    EXPECT_EQ(layout.tools, QPoint(4, 44));
    EXPECT_EQ(layout.navigation, QPoint(112, 578));
    EXPECT_EQ(layout.mapProperties, QPoint(370, 578));
    EXPECT_EQ(layout.layers, QPoint(1020, 30));
    EXPECT_EQ(layout.terrain, QPoint(1020, 198));
    EXPECT_EQ(layout.terrainWidth, 180);
    EXPECT_EQ(layout.editor, QRect(108, 54, 892, 520));
}
