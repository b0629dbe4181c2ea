/*
 * Checks the chain of elements-file layouts and the start-up contents of the file slots. A layout
 * owns its successor, so DefaultChain gives a linked list that FindElementsFileLayout searches by
 * the first word of a file. The tests damage single members, restore them in place and compare
 * addresses, which tells a repaired member from a replaced one.
 */
#include <gtest/gtest.h>

#include "model/elementfileslot.h"
#include "model/structuredescription.h"

TEST(StructureDescription, ChecksAndRepairs)
{
    TerrainElemFileStructureClass vh3;
    vh3.InitAsVH3ElementsFile();
    EXPECT_TRUE(vh3.CheckForValidVH3Structure());
    EXPECT_FALSE(vh3.CheckForValidVE2Structure());
    EXPECT_FALSE(vh3.CheckForValidQ7VStructure());

    TerrainElemFileStructureClass chain = TerrainElemFileStructureClass::DefaultChain();
    const TerrainElemFileStructureClass* second = chain.successor.get();
    chain.SpriteIdxColumn = 45;
    EXPECT_FALSE(chain.CheckForValidVE2Structure());
    // The repair restores SpriteIdxColumn but must leave the successor alone; the address taken
    // before the damage shows that the tail was not rebuilt. InitAsQ7VElementsFile below drops the
    // tail instead.
    chain.ReInitAsVE2ElementsFile();
    EXPECT_TRUE(chain.CheckForValidVE2Structure());
    EXPECT_EQ(chain.successor.get(), second);

    // Checks go by the member's own fields; IDs compare without letter case.
    chain.successor->successor->FileID = "q7v";
    EXPECT_TRUE(chain.successor->successor->CheckForValidQ7VStructure());
    chain.successor->ReInitAsQ7VElementsFile();
    EXPECT_TRUE(chain.successor->CheckForValidQ7VStructure());

    chain.InitAsQ7VElementsFile();
    EXPECT_EQ(chain.successor, nullptr);
}

TEST(StructureDescription, FindingALayoutByFirstWord)
{
    const TerrainElemFileStructureClass chain = TerrainElemFileStructureClass::DefaultChain();
    EXPECT_EQ(FindElementsFileLayout(&chain, "46"), &chain);
    EXPECT_EQ(FindElementsFileLayout(&chain, "14"), chain.successor.get());
    EXPECT_EQ(FindElementsFileLayout(&chain, "q7v"), chain.successor->successor.get());
    // The whole word has to match: Q7V2 begins with a known ID and still finds nothing.
    EXPECT_EQ(FindElementsFileLayout(&chain, "Q7V2"), nullptr);
    EXPECT_EQ(FindElementsFileLayout(nullptr, "Q7V"), nullptr);

    // A copy is a chain of its own.
    TerrainElemFileStructureClass copy = chain;
    copy.successor->FileID = "99";
    EXPECT_EQ(chain.successor->FileID, "14");
    EXPECT_TRUE(copy.successor->successor->SameLayoutAs(*chain.successor->successor));
    // The source is owned by the object being assigned, so it has to be copied before the old tail
    // is released. The chain 46, 99, Q7V becomes 99, Q7V.
    copy = *copy.successor; // assigning a member of its own tail
    EXPECT_EQ(copy.FileID, "99");
    ASSERT_NE(copy.successor, nullptr);
    EXPECT_EQ(copy.successor->FileID, "Q7V");
}

TEST(ElementFileSlots, StartUpContents)
{
    const auto defaults = DefaultTerrainElemFileSlots(QStringLiteral("/opt/q7v"));
    struct Case {
        int slot;
        const char* button;
        const char* prefs;
        const char* path;
    };
    for (const Case& c : { Case { 0, "VE2", "for VE2 maps:", "/opt/q7v/VE2Elements.txt" },
             { 1, "VH3 / Uvm", "for VH3 / Uvm:", "/opt/q7v/UvmElements.txt" },
             { 4, "Kro / VHMT", "for Kro / VHMT:", "/opt/q7v/VHMTElements.txt" },
             { 6, "VHDqu", "for VHDqu maps:", "/opt/q7v/VHDquElements.txt" },
             { 7, "user def 1", "user defined 1:", "" }, { 10, "user def 4", "user defined 4:", "" } }) {
        EXPECT_EQ(defaults[c.slot].TextButtonTools, QLatin1String(c.button));
        EXPECT_EQ(defaults[c.slot].TextPrefsWindow, QLatin1String(c.prefs));
        EXPECT_EQ(defaults[c.slot].AbsolutePath, QLatin1String(c.path));
    }
}
