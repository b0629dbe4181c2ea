/*
 * Checks what a key press does on the canvas and which cursor number belongs to an edit mode. The
 * key tests pass Event_KeyDown a key text and modifiers, then read the fake host's call list, the
 * editor state and the map. What a digit means depends on the mode: in the elevation modes the
 * first one is held in thisEditFieldText until a second completes the value, so the order of calls
 * matters there, while elsewhere it is looked up as a shortcut.
 */
#include <gtest/gtest.h>

#include "editor/canvas/editcursor.h"
#include "tests/editor/canvas/fakecanvashost.h"

using canvastest::ControllerFixture;

namespace {

// Turns a character code into the key text Event_KeyDown takes. The codes used here, 9 for Tab and
// 28 to 31 for the arrows, are control characters and have no printable letter.
QString Key(int code)
{
    return QString(QChar(code));
}

} // namespace

TEST(CanvasKeys, ArrowKeysScrollByTheirStepAndModifiers)
{
    struct Case {
        int code;
        Qt::KeyboardModifiers modifiers;
        const char* call;
    };
    // The host records modifiers as decimal numbers, so the rows below carry placeholder words
    // that are replaced by these values before comparing.
    const int shift = int(Qt::ShiftModifier), control = int(Qt::ControlModifier), alt = int(Qt::AltModifier);
    // The plain step is 40. Control and Alt each double it, so both together give 40 * 2 * 2 =
    // 160, while Shift leaves the amount alone.
    const Case cases[] = {
        { 29, {}, "MouseWheelAction(40,0,0)" },
        { 28, {}, "MouseWheelAction(-40,0,0)" },
        { 30, {}, "MouseWheelAction(0,-40,0)" },
        { 31, {}, "MouseWheelAction(0,40,0)" },
        { 29, Qt::ShiftModifier, "MouseWheelAction(40,0,SHIFT)" }, // the wheel action swaps the bars
        { 28, Qt::ControlModifier, "MouseWheelAction(-80,0,CONTROL)" }, // and doubles once more
        { 31, Qt::AltModifier, "MouseWheelAction(0,80,ALT)" },
        { 31, Qt::AltModifier | Qt::ControlModifier, "MouseWheelAction(0,160,BOTH)" },
    };
    for (const Case& c : cases) {
        ControllerFixture f;
        EXPECT_TRUE(f.controller.Event_KeyDown(Key(c.code), c.modifiers));
        QString expected = QString::fromLatin1(c.call);
        expected.replace(QStringLiteral("SHIFT"), QString::number(shift))
            .replace(QStringLiteral("CONTROL"), QString::number(control))
            .replace(QStringLiteral("ALT"), QString::number(alt))
            .replace(QStringLiteral("BOTH"), QString::number(alt | control));
        EXPECT_EQ(f.host.calls.first(), expected) << c.call;
        EXPECT_EQ(f.host.calls.last(), QStringLiteral("TakeFocus")) << "the map keeps the keys";
    }
}

TEST(CanvasKeys, TabStepsThroughTheRoofs)
{
    ControllerFixture f;
    for (int i = 0; i < 5; ++i) {
        RoofCoordinatesClass roof;
        roof.Left = roof.Top = 10 * i;
        f.Map().Roof.Append(roof);
    }
    // The count is a field beside the list, so the test has to keep the two in step, here and
    // again after the list is cleared.
    f.Map().RoofCount = 5;
    struct Case {
        int highlighted; // -1 none, 9 a roof not in the list
        Qt::KeyboardModifiers modifiers;
        const char* jump;
    };
    RoofCoordinatesClass stranger;
    // Tab steps up and wraps from 4 to 0; with Shift it steps down and wraps from 0 to 4. A
    // highlighted roof that is not in the list acts like a position before the first, so Shift
    // leads to roof 4. With no highlight, both directions start at roof 0.
    for (const Case& c : { Case { 4, {}, "JumpToRoof(0,1)" }, Case { 0, Qt::ShiftModifier, "JumpToRoof(4,1)" },
             Case { 2, {}, "JumpToRoof(3,1)" }, Case { -1, {}, "JumpToRoof(0,1)" },
             Case { -1, Qt::ShiftModifier, "JumpToRoof(0,1)" }, Case { 9, {}, "JumpToRoof(0,1)" },
             Case { 9, Qt::ShiftModifier, "JumpToRoof(4,1)" } }) {
        f.host.Clear();
        f.state.thisRoofHighlighted = c.highlighted < 0 ? nullptr
            : c.highlighted == 9                        ? &stranger
                                                        : f.Map().GetRoof(c.highlighted);
        EXPECT_TRUE(f.controller.Event_KeyDown(Key(9), c.modifiers));
        EXPECT_EQ(f.host.calls.first(), QString::fromLatin1(c.jump)) << c.highlighted;
    }
    // Without roofs Tab is a key like any other.
    f.Map().Roof.Clear();
    f.Map().RoofCount = 0;
    f.host.Clear();
    f.controller.Event_KeyDown(Key(9), {});
    EXPECT_EQ(f.host.calls, QStringList { QStringLiteral("TakeFocus") });
}

TEST(CanvasKeys, TwoDigitsTypeAnElevation)
{
    ControllerFixture f;
    f.state.thisMode = 313;
    f.state.thisTileHighlighted = 7;
    f.state.thisElementHighlighted = 5;
    // The 4 is held and drawn with a last argument of 1, leaving the map alone. The 2 completes 4
    // * 10 + 2 = 42, which is written, becomes the selected elevation and empties the held text.
    f.controller.Event_KeyDown(QStringLiteral("4"), {});
    EXPECT_EQ(f.Elevation(7, 5), 0) << "the first digit only shows";
    EXPECT_EQ(f.state.thisEditFieldText, QStringLiteral("4"));
    EXPECT_TRUE(f.host.Called(QStringLiteral("DrawTypedElevation(7,5,4,1)")));
    EXPECT_TRUE(f.host.marks.empty());
    f.controller.Event_KeyDown(QStringLiteral("2"), {});
    EXPECT_EQ(f.Elevation(7, 5), 42);
    EXPECT_EQ(f.state.thisSelectedElevation, 42);
    EXPECT_TRUE(f.state.thisEditFieldText.isEmpty());
    EXPECT_TRUE(f.host.Called(QStringLiteral("DrawTypedElevation(7,5,42,0)")));
    EXPECT_EQ(f.host.marks, std::vector<int> { 3 });

    // A value below 10 needs its leading zero, because a lone 7 would wait for a second digit.
    f.controller.Event_KeyDown(QStringLiteral("0"), {});
    f.controller.Event_KeyDown(QStringLiteral("7"), {});
    EXPECT_EQ(f.Elevation(7, 5), 7);

    // A pending digit survives a click and goes into the element clicked last.
    f.state.thisMode = 311;
    // The target is read when the second digit arrives, so the press in between moves it to tile
    // 8, element 2.
    f.controller.Event_KeyDown(QStringLiteral("4"), {});
    f.Press(8, 2);
    f.controller.Event_KeyDown(QStringLiteral("2"), {});
    EXPECT_EQ(f.Elevation(8, 2), 42);

    // Outside the elevation modes a digit is a shortcut key.
    f.state.thisMode = 103;
    f.host.Clear();
    f.controller.Event_KeyDown(QStringLiteral("5"), {});
    EXPECT_TRUE(f.state.thisEditFieldText.isEmpty());
    EXPECT_EQ(f.host.calls, QStringList { QStringLiteral("TakeFocus") });
}

TEST(CanvasKeys, ATypedElevationIsAnUndoStepOfItsOwn)
{
    ControllerFixture f;
    f.state.thisMode = 313;
    f.state.thisSelectedElevation = 9;
    f.Press(7, 5); // a stroke...
    f.Drag(7, 6);
    f.Release();
    // Elements 5 and 6 both hold 9 here. If typing reused the stroke's snapshot instead of taking
    // its own, the undo below would wipe out those two values as well.
    const std::vector<int> afterStroke = f.Snapshot();
    f.controller.Event_KeyDown(QStringLiteral("4"), {}); // ...then 42 typed into element 6
    f.controller.Event_KeyDown(QStringLiteral("2"), {});
    EXPECT_EQ(f.Elevation(7, 6), 42);
    EXPECT_TRUE(f.state.thisUndoTotalDataLoaded);
    f.Map().UndoRestore();
    EXPECT_EQ(f.Snapshot(), afterStroke) << "undo takes back the typed value alone";
}

TEST(CanvasKeys, TypingNeedsATileOfTheMapAndGoesIntoAVE2TilesOneElevation)
{
    ControllerFixture f(6, 6, kMapTypeVE2);
    f.state.thisMode = 313;
    f.state.thisTileHighlighted = 7;
    f.state.thisElementHighlighted = 5; // left from a map of another type
    // A VE2 tile keeps its one elevation at element 0, so the leftover element 5 must not be used
    // as the place to write.
    f.controller.Event_KeyDown(QStringLiteral("1"), {});
    f.controller.Event_KeyDown(QStringLiteral("5"), {});
    EXPECT_EQ(f.Elevation(7, 0), 15);
    EXPECT_EQ(f.Elevation(7, 5), 0);

    // A 6 by 6 map has tiles 0 to 35, so 36 is just past the end. The digit is dropped and not
    // held; a held one would pair up with the next digit typed over a valid tile.
    f.state.thisTileHighlighted = 36; // a tile of a larger map opened before
    f.host.Clear();
    f.controller.Event_KeyDown(QStringLiteral("1"), {});
    f.controller.Event_KeyDown(QStringLiteral("5"), {});
    EXPECT_TRUE(f.host.marks.empty());
    EXPECT_TRUE(f.state.thisEditFieldText.isEmpty());
    EXPECT_FALSE(f.host.Called(QStringLiteral("DrawTypedElevation(36,0,1,1)")));
}

TEST(CanvasKeys, ShortcutsChooseTools)
{
    struct Case {
        const char* key;
        bool palette;
        const char* call; // nullptr: nothing
    };
    // The index in gKeyToolSelect is the tool number, and the number decides the setter: 1, 3, 4
    // and 8 go to terrain, 13 to elevation, 21 to LOS and 27 to roofs. With the palette visible,
    // the tool goes to PressPaletteTool instead.
    const Case cases[] = {
        { "t", false, "SetTerrainEditMode(1)" },
        { "b", false, "SetTerrainEditMode(3)" },
        { "g", false, "SetTerrainEditMode(8)" },
        { "b", true, "PressPaletteTool(3)" },
        { "T", false, nullptr }, // codes compare as they are
        { "x", false, "SetRoofEditMode(27)" },
        { "e", false, "SetElevationEditMode(13)" },
        { "v", false, "SetLosEditMode(21)" },
        { "f", false, nullptr }, // tool 9: found, nothing happens
        { "h", false, nullptr }, // tool 18
        { "d", false, "SetTerrainEditMode(4)" }, // tools 4 and 26 share it: the lower wins
        { "", false, nullptr },
    };
    for (const Case& c : cases) {
        ControllerFixture f;
        auto& keys = f.settings.gKeyToolSelect;
        keys[27] = QStringLiteral("x");
        keys[13] = QStringLiteral("e");
        keys[21] = QStringLiteral("v");
        keys[9] = QStringLiteral("f");
        keys[18] = QStringLiteral("h");
        keys[4] = QStringLiteral("d");
        keys[26] = QStringLiteral("d");
        f.host.paletteVisible = c.palette;
        EXPECT_TRUE(f.controller.Event_KeyDown(QString::fromLatin1(c.key), {}));
        // The whole call list is compared, so a shared key such as d would also fail if it ran its
        // second tool after the first.
        const QStringList expected = c.call ? QStringList { QString::fromLatin1(c.call), QStringLiteral("TakeFocus") }
                                            : QStringList { QStringLiteral("TakeFocus") };
        EXPECT_EQ(f.host.calls, expected) << c.key << " palette " << c.palette;
    }
}

TEST(CanvasKeys, TheVorazoBridgeShortcutIsRefusedOnMapsOtherThanVE2)
{
    for (int type : { kMapTypeVH3, kMapTypeVE2 }) {
        ControllerFixture f(6, 6, type);
        f.settings.gKeyToolSelect[2] = QStringLiteral("r");
        f.controller.Event_KeyDown(QStringLiteral("r"), {});
        // The refusal comes before the mode is set: on the VH3 map there is one beep and no call
        // of the setter.
        EXPECT_EQ(f.host.beeps, type == kMapTypeVE2 ? 0 : 1);
        EXPECT_EQ(f.host.Called(QStringLiteral("SetTerrainEditMode(2)")), type == kMapTypeVE2);
    }
}

// A result of -1 stands for a mode without a cursor number, such as 100 or 319. The hundreds
// matter as well as the tool: 106 gives 154, but 206 gives 137. In the roof modes the style and
// the bridge flags also count: 527 with style 1 is 156, with style 0 it is 144, and with style 1
// and the repaired flag it is 158.
TEST(EditCursor, TheCursorOfEveryMode)
{
    struct Case {
        int mode;
        int style;
        int bridge; // -1 none, 0 blown, 1 repaired
        int cursor;
    };
    const Case cases[] = { { 100, 1, -1, -1 }, { 101, 1, -1, -1 }, { 106, 1, -1, 154 }, { 206, 1, -1, 137 },
        { 203, 1, -1, 135 }, { 103, 1, -1, 135 }, { 111, 1, -1, -1 }, { 150, 1, -1, -1 }, { 50, 1, -1, -1 },
        { 310, 1, -1, -1 }, { 311, 1, -1, 128 }, { 316, 1, -1, 133 }, { 317, 1, -1, 153 }, { 318, 1, -1, 152 },
        { 319, 1, -1, -1 }, { 419, 1, -1, 139 }, { 420, 1, -1, 139 }, { 424, 1, -1, -1 }, { 529, 1, -1, -1 },
        { 600, 1, -1, -1 }, { 527, 1, -1, 156 }, { 527, 0, -1, 144 }, { 527, 4, -1, 161 }, { 527, 1, 1, 158 },
        { 528, 1, 0, 159 }, { 528, 0, 0, 146 }, { 528, 2, 0, 160 }, { 528, 2, -1, 160 }, { 530, 1, 0, 147 },
        { 530, 1, -1, 145 }, { 525, 3, 0, 142 }, { 526, 1, -1, 143 } };
    for (const Case& c : cases) {
        // A new state for each row keeps a bridge flag set by one row from reaching the next.
        WindowEditorState state;
        state.thisMode = c.mode;
        if (c.bridge >= 0)
            state.thisWindowBridgeShow[std::size_t(c.bridge)] = true;
        EXPECT_EQ(EditCursorNumber(state, c.style), c.cursor) << c.mode << " style " << c.style;
    }
}
