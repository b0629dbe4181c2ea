// The editor's six layer switches with their menu check marks and palette buttons, and the layer pictures
// that tree placing makes and the Clear commands erase.
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "windows/layers/windowlayers.h"
#include "support/editorhooks.h"

#include <QAction>
#include <QToolButton>

#include <array>
#include <cstring>
#include <memory>

namespace {

// The position in this list is the layer number, and the settings listed in Setting() and the
// palette's buttons use the same numbers. A change of order has to be made in all of them.
const char* const kItems[] = { "LayersBGMShow", "LayersAddedIntShow", "LayersShadowShow", "LayersTrunksShow",
    "LayersTreeImageShow", "LayersColorShow" };

// Ties an editor to the layers palette, which is a single shared object and would otherwise carry
// its state from one test into the next.
class EditorLayersTest : public ::testing::Test {
protected:
    EditorLayersTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        // The palette is given its settings before this fixture first asks for the instance, and
        // is bound to the editor only once that exists.
        WindowLayers::SetApplicationSettings(&settings);
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        WindowLayers::Instance().SetSupportedWindow(editor.get());
    }
    ~EditorLayersTest() override
    {
        // The body of the destructor runs before the members are destroyed, so the palette goes
        // while its editor and settings still exist. Only then is the pointer to the settings
        // taken back.
        if (WindowLayers::Exists())
            delete &WindowLayers::Instance();
        WindowLayers::SetApplicationSettings(nullptr);
    }

    // Replaces the map and layer 0 alone. Layers 1 to 3 keep what an earlier round left in them,
    // so tests that call this in a loop set those layers themselves.
    void OpenMap()
    {
        auto map = std::make_unique<MapClass>();
        EXPECT_TRUE(map->MapInit(kMapTypeVH3, 2, 2, MapInitSettings {}));
        QImage background(map->MapPixelWidth(), map->MapPixelHeight(), QImage::Format_RGB888);
        background.fill(QColor(90, 120, 60));
        editor->state.thisWindowLayer[0] = background;
        editor->state.thisWindowMap = std::move(map);
    }
    bool Checked(int layer) { return menus.Item(QLatin1StringView(kItems[layer]))->isChecked(); }
    QToolButton* Button(int layer) { return WindowLayers::Instance().Button(layer); }
    // Returns the setting itself, not a copy. The layer must be 0 to 5, as the index is not
    // checked.
    bool& Setting(int layer)
    {
        bool* settingsOf[] = { &settings.gLayerActiveBGM, &settings.gLayerActiveAddedInterior, &settings.gLayerActiveShadows,
            &settings.gLayerActiveTrunks, &settings.gLayerActiveTreeImage, &settings.gLayerActiveFalschfarben };
        return *settingsOf[layer];
    }
    QString ExportCaption() { return menus.Item(QStringLiteral("ExportExportBGMFile"))->text(); }

    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    std::unique_ptr<WindowEditor> editor;
};

} // namespace

// The steps build on each other: each starts from the state the one before it left. After every
// step all six layers are compared in setting, check mark and button, so a side effect on another
// layer shows too.
TEST_F(EditorLayersTest, SwitchesKeepSettingCheckMarkAndButtonInStep)
{
    struct Step {
        const char* what;
        int layer;
        bool on;
        // The state wanted for layers 0 to 5 after the step, in the order of kItems.
        std::array<bool, 6> expected;
    };
    // Background and interior exclude each other only when one is switched on; switching the
    // background off does not bring the interior back. Shadow and false colours leave the others
    // as they are, so after the last step layers 2 and 5 are both on.
    for (const Step& step : {
             Step { "interior on turns the background off", 1, true, { false, true, false, false, false, false } },
             Step { "background on turns the interior off", 0, true, { true, false, false, false, false, false } },
             Step { "background off leaves the interior off", 0, false, { false, false, false, false, false, false } },
             Step { "a switch whose picture is absent", 2, true, { false, false, true, false, false, false } },
             Step { "layer 7 changes nothing", 7, true, { false, false, true, false, false, false } },
             Step { "false colours", 5, true, { false, false, true, false, false, true } } }) {
        SCOPED_TRACE(step.what);
        editor->LayerMenuItemAction(step.layer, step.on);
        for (int layer = 0; layer < 6; ++layer) {
            EXPECT_EQ(Setting(layer), step.expected[std::size_t(layer)]) << layer;
            EXPECT_EQ(Checked(layer), step.expected[std::size_t(layer)]) << layer;
            EXPECT_EQ(Button(layer)->isChecked(), step.expected[std::size_t(layer)]) << layer;
        }
    }
}

TEST_F(EditorLayersTest, PaletteClickGoesThroughTheEditor)
{
    OpenMap();
    // Starts with the interior on, so that the click on the background has something to turn off.
    editor->LayerMenuItemAction(1, true);
    ASSERT_TRUE(Button(1)->isChecked());
    Button(0)->click(); // "BGM" turns "Interior" off
    EXPECT_TRUE(settings.gLayerActiveBGM);
    EXPECT_FALSE(settings.gLayerActiveAddedInterior);
    EXPECT_FALSE(Button(1)->isChecked());
    EXPECT_TRUE(Checked(0));
}

// Enabling or disabling the interior also applies its present setting again, which is how the
// check mark and the background change here without a switch being used.
TEST_F(EditorLayersTest, EnableActsOnTheInteriorButtonOnly)
{
    // Written straight into the settings, past the editor, so the menu's check mark has not
    // followed yet.
    settings.gLayerActiveAddedInterior = true;
    editor->LayerMenuItemEnable(1, false);
    EXPECT_FALSE(Button(1)->isEnabled());
    EXPECT_TRUE(settings.gLayerActiveAddedInterior); // setting and check mark keep their values
    EXPECT_TRUE(Checked(1));
    EXPECT_FALSE(settings.gLayerActiveBGM); // applying it again switched the background off
    editor->LayerMenuItemEnable(1, true);
    EXPECT_TRUE(Button(1)->isEnabled());
    const bool before = Button(2)->isEnabled();
    // Asks for the opposite of the button's present state, so that any effect on it would be seen.
    // Layer 9 does not exist and must be accepted without effect.
    for (int layer : { 0, 2, 3, 5, 9 })
        editor->LayerMenuItemEnable(layer, !before);
    EXPECT_EQ(Button(2)->isEnabled(), before);
}

// Placing trees needs an interior, a shadow and a trunk layer. With no trunks yet, the interior
// becomes a copy of the background and the trunks start white; with trunks there, nothing is made
// and nothing is enabled.
TEST_F(EditorLayersTest, TreePlacingLayers)
{
    struct Case {
        const char* what;
        bool shadow;
        bool trunks;
        QString caption;
    };
    for (const Case& c : { Case { "background only", false, false, "Export BGM, shadow and trunk files..." },
             Case { "shadow loaded", true, false, "Export BGM, shadow and trunk files..." },
             Case { "trunks present: nothing", false, true, "Export BGM file..." } }) {
        SCOPED_TRACE(c.what);
        OpenMap();
        auto& layers = editor->state.thisWindowLayer;
        layers[1] = QImage();
        // The pixels of this picture are not initialised. Only its presence and size matter, and
        // no check reads them.
        layers[2] = c.shadow ? QImage(layers[0].size(), QImage::Format_RGB888) : QImage();
        layers[3] = c.trunks ? QImage(layers[0].size(), QImage::Format_RGB888) : QImage();
        // Caption and buttons are put into a known state each round, since the round before may
        // have changed them.
        menus.SetCaption(QStringLiteral("ExportExportBGMFile"), QStringLiteral("Export BGM file..."));
        WindowLayers::Instance().SetButtonEnabled(2, false);
        WindowLayers::Instance().SetButtonEnabled(3, false);
        editor->CreateLayersForTreePlacing();
        EXPECT_EQ(ExportCaption(), c.caption);
        if (c.trunks) {
            EXPECT_TRUE(layers[1].isNull());
            EXPECT_FALSE(Button(3)->isEnabled());
            continue;
        }
        EXPECT_EQ(layers[1], layers[0]);
        // The mask drops the alpha byte, which leaves the three colour bytes to compare with
        // white.
        EXPECT_EQ(layers[3].pixel(3, 3) & 0xFFFFFF, 0xFFFFFFu);
        // The shadow button is enabled only when the shadow layer is made here; one that was
        // loaded already leaves the button as it stood.
        EXPECT_EQ(Button(2)->isEnabled(), !c.shadow);
        EXPECT_TRUE(Button(3)->isEnabled());
    }
}

// EraseLayer returns whether it erased. A No leaves the layer and the caption alone, and an empty
// name erases without asking.
TEST_F(EditorLayersTest, ClearCommandsAskThenErase)
{
    ScriptedDialogs dialogs;
    struct Case {
        int index;
        const char* name;
        bool yes;
        bool otherLayerPresent;
        QString caption;
    };
    // The export caption names what is left: with the shadow erased and trunks present it offers
    // the background and trunk files. Erasing the background changes no caption, because that
    // layer remains as a white picture.
    for (const Case& c : { Case { 0, "BGM", true, true, "unchanged" }, Case { 0, "BGM", false, true, "unchanged" },
             Case { 2, "Shadow", true, true, "Export BGM and trunk files..." },
             Case { 2, "Shadow", false, true, "unchanged" }, Case { 3, "Trunks", true, false, "Export BGM file..." },
             Case { 3, "Trunks", false, false, "unchanged" }, Case { 3, "", true, true, "Export BGM and shadow files..." } }) {
        SCOPED_TRACE(std::string(c.name) + (c.yes ? " yes" : " no"));
        OpenMap();
        auto& layers = editor->state.thisWindowLayer;
        layers[1] = layers[0].copy();
        // The layer to be erased is present in every case, the other one only where the case says
        // so.
        for (int layer : { 2, 3 })
            layers[std::size_t(layer)] = layer == c.index || c.otherLayerPresent ? layers[0].copy() : QImage();
        // A text that no command sets, so the caption shows whether the erasing touched it.
        menus.SetCaption(QStringLiteral("ExportExportBGMFile"), QStringLiteral("unchanged"));
        WindowLayers::Instance().SetButtonEnabled(c.index, true);
        dialogs.questions.clear();
        dialogs.answers = { c.yes };
        EXPECT_EQ(editor->EraseLayer(c.index, QLatin1StringView(c.name)), c.yes);
        // With an empty name the scripted answer stays unused, as no question is put.
        EXPECT_EQ(dialogs.questions.size(), std::strlen(c.name) ? 1u : 0u);
        if (std::strlen(c.name)) {
            EXPECT_EQ(dialogs.questions.front(), QStringLiteral("Do you really want to erase the entire contents of the ")
                    + QLatin1StringView(c.name) + QStringLiteral(" layer ?"));
        }
        EXPECT_EQ(ExportCaption(), c.caption);
        if (!c.yes) {
            EXPECT_FALSE(layers[std::size_t(c.index)].isNull());
            continue;
        }
        // The background is blanked rather than removed, since the map still needs one. The
        // interior goes with it, while the shadow stays.
        if (c.index == 0) {
            EXPECT_EQ(layers[0].pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
            EXPECT_TRUE(layers[1].isNull());
            EXPECT_FALSE(layers[2].isNull());
        }
        else {
            EXPECT_TRUE(layers[std::size_t(c.index)].isNull());
            // Erasing the shadow takes the interior layer with it; erasing the trunks leaves the
            // interior.
            EXPECT_EQ(layers[1].isNull(), c.index == 2);
            EXPECT_FALSE(Button(c.index)->isEnabled());
        }
    }
}
