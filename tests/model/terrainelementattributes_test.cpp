/*
 * Checks the functions that derive an element's colour, tree flag and explosive flag from its
 * texts, and the settings that supply their words and factors. They run here without a table, so a
 * failure points to the derivation itself.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/terrainelementattributes.h"

TEST(TerrainElementAttributes, DerivedColour)
{
    const std::array<int, 6> factors { 4, 2, 30, 5, 71, 2 };
    struct Case {
        int place;
        const char* category;
        QRgb colour;
    };
    // A channel is the place times one factor plus a category byte times the next factor, modulo
    // 255. Red takes the second byte, green the first, blue the last. For place 10 and "abc",
    // green is 10 * 30 + 97 * 5 = 785, which leaves 20. With fewer than three bytes the place
    // alone counts, so "ab" and "" give the same colour.
    for (const Case& c : { Case { 0, "abc", qRgb(196, 230, 198) }, { 10, "abc", qRgb(236, 20, 143) },
             { 0, "Unknown value", qRgb(220, 170, 202) }, { 1, "Unknown value", qRgb(224, 200, 18) },
             { 10, "ab", qRgb(40, 45, 200) }, { 10, "", qRgb(40, 45, 200) } })
        EXPECT_EQ(DerivedElementColour(c.place, c.category, factors), c.colour) << c.place << " " << c.category;

    // High bytes count as 0..255, and a negative factor still gives a channel inside 0..254.
    const QRgb high = DerivedElementColour(0, "\xFF\xFF\xFF", factors);
    // Read as a signed char, 0xFF would be -1 and the product -2; as 255 it gives 510, which
    // leaves 0.
    EXPECT_EQ(qRed(high), 255 * 2 % 255);
    const QRgb negative = DerivedElementColour(3, "abc", { -4, 2, 30, 5, 71, 2 });
    EXPECT_GE(qRed(negative), 0);
    EXPECT_LE(qRed(negative), 254);
}

TEST(TerrainElementAttributes, TreeNames)
{
    struct Case {
        const char* name;
        const char* treeWord;
        bool tree;
    };
    // The word street vetoes a name even beside tree or conifer, and conifer counts without the
    // tree word being in the name. An empty tree word matches nothing.
    for (const Case& c :
        { Case { "Oak tree", "TREE", true }, { "TrEe line", "TREE", true }, { "Street", "TREE", false },
            { "street tree", "TREE", false }, { "Conifer wood", "TREE", true }, { "Conifer street", "TREE", false },
            { "Grass", "TREE", false }, { "Baum", "baum", true }, { "Oak tree", "", false } })
        EXPECT_EQ(IsTreeElementName(c.name, c.treeWord), c.tree) << c.name;
}

TEST(TerrainElementAttributes, Explosives)
{
    TerrainElementSettings settings;
    struct Case {
        const char* name;
        const char* category;
        bool explosive;
    };
    // Name and category are matched against separate word lists: Munitions marks a name but not a
    // category.
    for (const Case& c : { Case { "Grass", "AT MINES", true }, { "Crate of Munitions", "Objects", true },
             { "Flammable barrel", "", true }, { "Grass", "Munitions", false }, { "Grass", "Field", false } })
        EXPECT_EQ(IsExplosiveElement(c.name, c.category, settings), c.explosive) << c.name << " / " << c.category;

    for (QByteArray& word : settings.MinesIDcategory)
        word.clear();
    for (QByteArray& word : settings.MinesIDterrname)
        word.clear();
    EXPECT_FALSE(IsExplosiveElement("mine", "mine", settings));
}

TEST(TerrainElementAttributes, SettingsTakenFromTheApplicationDefaults)
{
    AppSettings app;
    app.SetDefaults(QStringLiteral("/opt/q7v"), QStringLiteral("1.0"));
    const TerrainElementSettings taken = TerrainElementSettingsFrom(app);
    const TerrainElementSettings defaults;
    // The defaults exist both in AppSettings and in TerrainElementSettings, so a change to one has
    // to be made in the other.
    EXPECT_EQ(taken.ColoringFaktor, defaults.ColoringFaktor);
    EXPECT_EQ(taken.ColoringUnknownIndividual, defaults.ColoringUnknownIndividual);
    EXPECT_EQ(taken.ColorUnknown, defaults.ColorUnknown);
    EXPECT_EQ(taken.ColorNegativ, defaults.ColorNegativ);
    EXPECT_EQ(taken.MinesIDcategory, defaults.MinesIDcategory);
    EXPECT_EQ(taken.MinesIDterrname, defaults.MinesIDterrname);
    EXPECT_EQ(taken.AddMinusOne, defaults.AddMinusOne);
}
