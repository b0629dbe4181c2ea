/*
 * Drives the data actions and graphic actions windows through their real Qt controls and checks
 * which editor calls come out. A fake editor stands in for the map. It writes each action call
 * down as text and hands back figures and search answers chosen by the test. Controls are looked
 * up by object name, so those names are part of what is tested. A test fills fields, clicks
 * buttons, then compares the whole log as one string, which pins the arguments and the order of
 * calls together. Reading the log through the fixture empties it, so an expectation covers just
 * the steps since the previous reading.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/mapexpand.h"
#include "model/terrainelementlist.h"
#include "windows/dataactions/dataactionseditor.h"
#include "windows/dataactions/dataactionsgathering.h"
#include "windows/dataactions/windowdataactions.h"
#include "windows/dataactions/windowgraphicactions.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

#include <deque>

namespace {

// Turns the 64-bit edges into strings, because the form of QString::arg that fills several markers
// at once takes strings, not numbers.
QString N(std::int64_t value)
{
    return QString::number(value);
}

// The editor as the windows see it: every call written down as text, the map's figures and the searches'
// answers as the test sets them.
class FakeEditor : public DataActionsEditor {
public:
    // 12 by 10 tiles count as 48 by 40 elements in the expand test, four elements to a tile.
    // Changing these figures changes the expected field values and result size there.
    FakeEditor()
    {
        map.MapXTiles = 12;
        map.MapYTiles = 10;
    }

    // Tests switch this off halfway through to check that the same button presses then produce no
    // editor call.
    bool hasMap = true;
    MapClass map;
    // Not owned. A test that sets it must keep the table alive for as long as the window may read
    // it.
    TerrainElementListClass* table = nullptr;
    // One queue for terrain and elevation searches, taken from the front in the order the searches
    // are made, whichever kind they are.
    std::deque<std::int32_t> searchAnswers;
    QStringList calls;
    // Runs on through a whole test. Emptying the call log does not reset it, so expected values
    // are running totals.
    int beeps = 0;
    int captions = 0;

    bool HasMap() const override { return hasMap; }
    std::int32_t LowestElevation() const override { return -3; }
    std::int32_t HighestElevation() const override { return 40; }
    std::int32_t MapXTiles() const override { return map.MapXTiles; }
    std::int32_t MapYTiles() const override { return map.MapYTiles; }
    std::int32_t MapPixelWidth() const override { return 1000; }
    std::int32_t MapPixelHeight() const override { return 800; }
    // Both grid methods run the program's own expansion functions on the fake's map, so the
    // margins the tests expect are computed, not canned.
    std::int64_t ExpandSizeRespectGridWidth(std::int64_t left, std::int64_t right) const override
    {
        return MapExpandSizeRespectGridWidth(map, left, right);
    }
    std::int64_t ExpandSizeRespectGridHeight(std::int64_t top, std::int64_t bottom) const override
    {
        return MapExpandSizeRespectGridHeight(map, top, bottom);
    }
    const TerrainElementListClass* TerrainTable() const override { return table; }
    void EraseElevation(std::int32_t v, std::int32_t l, std::int32_t u, std::int32_t m) override
    {
        calls << QStringLiteral("EraseElevation(%1,%2,%3,%4)").arg(v).arg(l).arg(u).arg(m);
    }
    void EraseAddElevation(std::int32_t v, std::int32_t l, std::int32_t u, std::int32_t m) override
    {
        calls << QStringLiteral("EraseAddElevation(%1,%2,%3,%4)").arg(v).arg(l).arg(u).arg(m);
    }
    void EraseMultiplyElevation(double f, std::int32_t l, std::int32_t u, std::int32_t m) override
    {
        // A plain %1 formats a double without the locale, so 0.5 is logged with a point even where
        // the field was typed with a comma.
        calls << QStringLiteral("EraseMultiplyElevation(%1,%2,%3,%4)").arg(f).arg(l).arg(u).arg(m);
    }
    void EraseBorderElevation(
        std::int32_t v, std::int32_t l, std::int32_t u, std::int32_t m, std::int32_t s, std::int32_t sl) override
    {
        calls << QStringLiteral("EraseBorderElevation(%1,%2,%3,%4,%5,%6)").arg(v).arg(l).arg(u).arg(m).arg(s).arg(sl);
    }
    void EraseRecalcElevationRange(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) override
    {
        calls << QStringLiteral("EraseRecalcElevationRange(%1,%2,%3,%4)").arg(a).arg(b).arg(c).arg(d);
    }
    std::int32_t SearchElevation(std::int32_t value, std::int32_t start) override
    {
        calls << QStringLiteral("SearchElevation(%1,%2)").arg(value).arg(start);
        return Answer();
    }
    void EraseTerrain(std::int32_t n, std::int32_t o, const QByteArray& c, std::int32_t r) override
    {
        // Chained arg() calls fill the lowest marker left. A category containing text such as %4
        // would be altered by the next call, so test categories must stay free of percent markers.
        calls << QStringLiteral("EraseTerrain(%1,%2,%3,%4)").arg(n).arg(o).arg(QString::fromLatin1(c)).arg(r);
    }
    void NeighbouringTerrain(std::int32_t n, std::int32_t o, std::int32_t r, bool d, bool ortho) override
    {
        calls << QStringLiteral("NeighbouringTerrain(%1,%2,%3,%4,%5)").arg(n).arg(o).arg(r).arg(d).arg(ortho);
    }
    void BorderingTerrain(std::int32_t n, std::int32_t o, const QByteArray& c, std::int32_t r, std::int32_t w) override
    {
        calls << QStringLiteral("BorderingTerrain(%1,%2,%3,%4,%5)").arg(n).arg(o).arg(QString::fromLatin1(c)).arg(r).arg(w);
    }
    std::int32_t SearchTerrain(std::int32_t value, std::int32_t start) override
    {
        calls << QStringLiteral("SearchTerrain(%1,%2)").arg(value).arg(start);
        return Answer();
    }
    void OverwriteProtectAll(bool on, bool invert) override
    {
        calls << QStringLiteral("OverwriteProtectAll(%1,%2)").arg(on).arg(invert);
    }
    void AutoCodeTerrain(std::int32_t r, std::int32_t g, std::int32_t b, bool obey, std::int32_t q, bool negate,
        bool hue) override
    {
        calls << QStringLiteral("AutoCodeTerrain(%1,%2,%3,%4,%5,%6,%7)").arg(r).arg(g).arg(b).arg(obey).arg(q).arg(negate).arg(hue);
    }
    void ExpandShrinkMap(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, bool data, bool bgm,
        bool shadows, bool trunks, bool roofs, bool bridges, bool ovm, bool mmm, bool clip) override
    {
        // One digit per switch in parameter order, so a single cleared box can be located:
        // 111110111 has its zero in sixth place, which is bridges.
        QString flags;
        for (bool flag : { data, bgm, shadows, trunks, roofs, bridges, ovm, mmm, clip })
            flags += flag ? u'1' : u'0';
        calls << QStringLiteral("ExpandShrinkMap(%1,%2,%3,%4,%5)").arg(N(l), N(t), N(r), N(b), flags);
    }
    void ScalingGraphics(std::int32_t ow, std::int32_t oh, std::int32_t nw, std::int32_t nh, int d, int m) override
    {
        calls << QStringLiteral("ScalingGraphics(%1,%2,%3,%4,%5,%6)").arg(ow).arg(oh).arg(nw).arg(nh).arg(d).arg(m);
    }
    void RoofCheckLogicalIntegrityAction() override { calls << QStringLiteral("RoofCheck"); }
    void SetPlainEditCaptions() override { ++captions; }
    void Beep() override { ++beeps; }

private:
    // With no answer queued a search reports -1, the value for a miss, so tests that don't care
    // about the result need no setup.
    std::int32_t Answer()
    {
        if (searchAnswers.empty())
            return -1;
        const std::int32_t answer = searchAnswers.front();
        searchAnswers.pop_front();
        return answer;
    }
};

// Builds a fresh window for a test, with nothing carried over from another one. As with other Qt
// widgets, a QApplication must exist before it is constructed.
struct Fixture {
    // Settings and editor must stay declared above the window. Members are built in this order and
    // destroyed in reverse, so both exist for the window's whole life.
    AppSettings settings;
    FakeEditor editor;
    WindowDataActions window { settings, editor };

    template <typename T> T* Find(const char* name) const
    {
        // Gives one match even if several controls share the name; such groups are fetched with
        // findChildren instead. ASSERT_NE cannot be used in a function that returns a value, so a
        // wrong name is reported and null is still returned.
        T* control = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QLineEdit* Field(const char* name) const { return Find<QLineEdit>(name); }
    void Type(const char* name, const char* text) const { Field(name)->setText(QString::fromLatin1(text)); }
    // QPushButton::click() does nothing on a disabled button, so a call missing from the log can
    // mean that the button was not enabled.
    void Press(const char* name) const { Find<QPushButton>(name)->click(); }
    void Choose(const char* name) const { Find<QRadioButton>(name)->click(); }
    // Joins the log with spaces and clears it. Calling it twice in a row gives an empty string the
    // second time, so keep the result if it is needed again.
    QString Calls()
    {
        const QString all = editor.calls.join(QLatin1Char(' '));
        editor.calls.clear();
        return all;
    }
};

// Sends a bare left press with no release, since a QLabel has no click() to call. The caption must
// therefore react to the press itself.
void MouseDown(QWidget* widget)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Delivers an event of the given type at once, without the event queue, so its effects can be
// checked on the next line.
void Send(QWidget* widget, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(WindowDataActions, ElevationButtonsReachTheirCalls)
{
    Fixture f;
    f.Type("EditFieldElevFill", "7");
    // With the entire map chosen the bounds are wide open, from -2147483647 to 2147483647.
    f.Press("PushButtonElevFill");
    EXPECT_EQ(f.Calls(), QStringLiteral("EraseElevation(7,-2147483647,2147483647,0)"));

    f.Choose("RadioButtonElevRestrict");
    f.Find<QCheckBox>("CheckBoxElevGreater")->setChecked(true);
    // Ticking "greater" with 10 replaces the lower bound alone; the upper one stays at 2147483647.
    // Row 2 of the logical popup arrives as the last argument.
    f.Type("EditFieldElevGreater", "10");
    f.Find<QComboBox>("PopupMenuElevLogical")->setCurrentIndex(2);
    // The amount to add becomes a whole number, -2.5 arriving as -3, while the multiplier below
    // keeps its fraction.
    f.Type("EditFieldElevAdd", "-2.5");
    f.Press("PushButtonElevAdd");
    // The field is read with the system's decimal separator, so the test types whichever one
    // applies. A fixed "0.5" would fail on a system that uses a comma.
    f.Type("EditFieldElevMultiply", QLocale::system().decimalPoint() == u',' ? "0,5" : "0.5");
    f.Press("PushButtonElevMultiply");
    EXPECT_EQ(f.Calls(),
        QStringLiteral("EraseAddElevation(-3,10,2147483647,2) EraseMultiplyElevation(0.5,10,2147483647,2)"));

    // a mouse-down on the caption selects its radio button, and with it the terrain value field
    MouseDown(f.Find<QLabel>("StaticTextButtonElevTakeTerrainValue"));
    EXPECT_TRUE(f.Find<QRadioButton>("RadioButtonElevTakeTerrainValue")->isChecked());
    EXPECT_TRUE(f.Field("EditFieldElevTakeTerrainValue")->isEnabled());
    EXPECT_TRUE(f.Find<QPushButton>("PushButtonElevBorder")->isEnabled());
    f.Press("PushButtonElevBorder"); // no terrain value yet: a beep, no statistics
    EXPECT_EQ(f.editor.beeps, 1);
    EXPECT_TRUE(f.Find<QLabel>("StaticTextElevStatisticsLowMain")->text().isEmpty() == false); // from opening
    // A terrain value of 43 is used as both bounds, so the border call gets 43,43. The popups
    // arrive converted: row 2 of the pen size as 3, row 23 of the slope as -2.
    f.Type("EditFieldElevTakeTerrainValue", "43");
    f.Type("EditFieldElevBorder", "5");
    f.Find<QComboBox>("PopupMenuElevPenSize")->setCurrentIndex(2);
    f.Find<QComboBox>("PopupMenuElevPenSlope")->setCurrentIndex(23);
    f.Press("PushButtonElevBorder");
    EXPECT_EQ(f.Calls(), QStringLiteral("EraseBorderElevation(5,43,43,10,3,-2)"));

    // an empty amount beeps and still refreshes both tabs' statistics
    f.Find<QLabel>("StaticTextElevStatisticsLowRange")->clear();
    // The label was emptied just above so that its text afterwards proves a refresh by this press,
    // not a leftover from opening.
    f.Type("EditFieldElevFill", "");
    f.Press("PushButtonElevFill");
    EXPECT_EQ(f.editor.beeps, 2);
    EXPECT_EQ(f.Find<QLabel>("StaticTextElevStatisticsLowRange")->text(), QStringLiteral("lowest elevation = -3"));
    EXPECT_EQ(f.Find<QLabel>("StaticTextElevStatisticsHighMain")->text(), QStringLiteral("highest elevation = 40"));
    EXPECT_TRUE(f.Calls().isEmpty());

    // without a map: a beep, and Rescan empties the four texts
    f.editor.hasMap = false;
    // A valid amount is typed again so that the beep can come from the absent map and not from an
    // empty field. The count goes from 2 to 3 over both presses, so Rescan itself is silent.
    f.Type("EditFieldElevFill", "7");
    f.Press("PushButtonElevFill");
    f.Press("PushButtonElevActualizeStatsRange");
    EXPECT_EQ(f.editor.beeps, 3);
    EXPECT_TRUE(f.Find<QLabel>("StaticTextElevStatisticsLowMain")->text().isEmpty());
    EXPECT_TRUE(f.Calls().isEmpty());
    EXPECT_EQ(f.Find<QLabel>("StaticTextElevInstructions")->text(),
        MultiplyInstructions(QLocale::system().decimalPoint()));
}

TEST(WindowDataActions, RangeTerrainAutoCodeAndExpandButtonsReachTheirCalls)
{
    Fixture f;
    // Untouched fields are sent as four zeros. After the greyscale button the second argument is
    // 255, and the typed 510 arrives as the fourth.
    f.Press("PushButtonRangeElevRecalc");
    f.Press("PushButtonRangeElevUseGreyscaleMax");
    f.Type("EditFieldRangeElevNewHigh", "510");
    f.Press("PushButtonRangeElevRecalc");
    // Copies the editor's lowest elevation, -3, into the field and calls nothing: the log below
    // holds the two recalculations alone.
    f.Press("PushButtonRangeElevUseCurrentBase");
    EXPECT_EQ(f.Field("EditFieldRangeElevBaseLow")->text(), QStringLiteral("-3"));
    EXPECT_EQ(f.Calls(), QStringLiteral("EraseRecalcElevationRange(0,0,0,0) EraseRecalcElevationRange(0,255,0,510)"));

    // The fraction is dropped, so 3.9 becomes terrain 3. With no terrain to replace, the second
    // argument is -2147483647.
    f.Type("EditFieldTerrFill", "3.9");
    f.Press("PushButtonTerrFill");
    f.Choose("RadioButtonTerrReplace");
    f.Type("EditFieldTerrReplace", "12");
    // Popup rows are converted before the call: row 99 arrives as 1 percent and row 24 as pen size
    // 25. The percentage also reaches the border and neighbour calls.
    f.Find<QComboBox>("PopupMenuReplacePercentage")->setCurrentIndex(99);
    f.Find<QComboBox>("PopupMenuPenSize")->setCurrentIndex(24);
    f.Press("PushButtonTerrFill");
    f.Press("PushButtonTerrBorder");
    MouseDown(f.Find<QLabel>("StaticTextButtonTerrNeighbour"));
    EXPECT_TRUE(f.Field("EditFieldTerrNeighbour")->isEnabled());
    EXPECT_TRUE(f.Find<QCheckBox>("CheckBoxNeighbourDiagonal")->isEnabled());
    EXPECT_FALSE(f.Find<QPushButton>("PushButtonTerrBorder")->isEnabled());
    f.Type("EditFieldTerrNeighbour", "4");
    // Both direction flags are then 0 in the expected call, which also shows that the diagonal box
    // starts out cleared.
    f.Find<QCheckBox>("CheckBoxNeighbourOrthogonal")->setChecked(false);
    f.Press("PushButtonTerrFill");
    EXPECT_EQ(f.Calls(),
        QStringLiteral("EraseTerrain(3,-2147483647,,100) EraseTerrain(3,12,,1) BorderingTerrain(3,12,,1,25) "
                       "NeighbouringTerrain(3,4,1,0,0)"));
    // The protection buttons share one object name and are clicked in child order, which the
    // expected log fixes as on, off, invert. Reordering them in the window breaks this test.
    for (QPushButton* protection : f.window.findChildren<QPushButton*>(QStringLiteral("PushButtonTerrOverwrite")))
        protection->click();
    EXPECT_EQ(f.Calls(), QStringLiteral("OverwriteProtectAll(1,0) OverwriteProtectAll(0,0) OverwriteProtectAll(0,1)"));

    // the RGB model chosen at opening; the hue model hands its resolution as the red weight
    QList<QSlider*> sliders = f.window.findChildren<QSlider*>(QStringLiteral("SliderTolerance"));
    // ASSERT stops the test here on a wrong count, before the indexing below could run past the
    // end. The order is red, green, blue.
    ASSERT_EQ(sliders.size(), 3);
    sliders[0]->setValue(255);
    EXPECT_EQ(f.window.findChildren<QLabel*>(QStringLiteral("StaticTextTolValue"))[0]->text(), QStringLiteral("(255)"));
    sliders[2]->setValue(30);
    f.Press("PushButtonAutoCode");
    QList<QRadioButton*> models = f.window.findChildren<QRadioButton*>(QStringLiteral("RadioButtonAutoCodeModel"));
    EXPECT_FALSE(f.Find<QComboBox>("PopupMenuAutoCodeResolution")->isEnabled());
    models[0]->click();
    EXPECT_FALSE(sliders[1]->isEnabled());
    EXPECT_TRUE(f.Find<QComboBox>("PopupMenuAutoCodeResolution")->isEnabled());
    // With no row selected, -1 goes through as the first argument. Row 4 of the quality popup
    // arrives as 5, and the green weight is still sent although its slider is disabled.
    f.Find<QComboBox>("PopupMenuAutoCodeResolution")->setCurrentIndex(-1);
    f.Find<QComboBox>("PopupMenuQuality")->setCurrentIndex(4);
    f.Press("PushButtonAutoCode");
    EXPECT_EQ(f.Calls(), QStringLiteral("AutoCodeTerrain(255,0,30,1,2,1,0) AutoCodeTerrain(-1,0,30,1,5,1,1)"));

    // on a 12-tile (48-element) map, left 5: the pointer leaving a field raises the right one to 7
    f.Type("EditFieldLeft", "5");
    Send(f.Field("EditFieldLeft"), QEvent::Leave);
    EXPECT_EQ(f.Field("EditFieldRight")->text(), QStringLiteral("7"));
    EXPECT_EQ(f.Field("EditFieldBottom")->text(), QStringLiteral("8")); // 40 elements high
    // Left 5 + 48 + right 7 makes 60 elements, and 40 + bottom 8 makes 48. At 12 elements per unit
    // that is 5x4.
    EXPECT_EQ(f.Find<QLabel>("StaticTextExpandResultMapSize")->text(), QStringLiteral("resulting map size = 5x4"));
    f.Find<QCheckBox>("CheckBoxExpandBridge")->setChecked(false);
    // The log still shows 8 for the emptied field: pressing works out the grid-respecting margin
    // again for the call, and leaves the field blank.
    f.Type("EditFieldBottom", "");
    f.Press("PushButtonExpandMap");
    EXPECT_EQ(f.Calls(), QStringLiteral("ExpandShrinkMap(5,0,7,8,111110111) RoofCheck"));
    EXPECT_EQ(f.Field("EditFieldBottom")->text(), QString()); // pressing rewrites no field

    f.editor.hasMap = false;
    // These buttons are pressed with the fields as they stand. With a map the recalculation would
    // log even zeros, so an empty log is down to the absent map.
    for (const char* button : { "PushButtonTerrFill", "PushButtonTerrSearch", "PushButtonAutoCode",
             "PushButtonExpandMap", "PushButtonRangeElevRecalc", "PushButtonElevSearch" })
        f.Press(button);
    EXPECT_TRUE(f.Calls().isEmpty());
}

TEST(WindowDataActions, SearchesShareTheirPosition)
{
    Fixture f;
    f.Type("EditFieldTerrFill", "6");
    // Each search starts one past the last answer: 4 gives 5 and 9 gives 10. A miss gives -1 + 1 =
    // 0. The elevation search then finds 2, so the next terrain search starts at 3.
    f.editor.searchAnswers = { 4, 9, -1, 2 };
    f.Press("PushButtonTerrSearch");
    f.Press("PushButtonTerrNextSearch");
    f.Press("PushButtonTerrNextSearch"); // a miss: the next starts at tile 0
    f.Press("PushButtonElevNextSearch");
    // The four earlier answers are used up by now, so replacing the queue drops none.
    f.editor.searchAnswers = { 7 };
    f.Press("PushButtonTerrNextSearch");
    EXPECT_EQ(f.Calls(), QStringLiteral("SearchTerrain(6,0) SearchTerrain(6,5) SearchTerrain(6,10) "
                                        "SearchElevation(0,0) SearchTerrain(6,3)"));
    // A plain search goes back to tile 0, although the last hit at 7 would make a "next" search
    // start at 8.
    f.Press("PushButtonElevSearch");
    EXPECT_EQ(f.Calls(), QStringLiteral("SearchElevation(0,0)"));
}

TEST(WindowDataActions, TheTargetFieldAndTheLabels)
{
    // Declared before the fixture, so it is destroyed after the window that reads it through the
    // editor's pointer.
    TerrainElementListClass table;
    for (const char* category : { "Wood", "Water", "Wood", "", "Road" }) {
        TerrainElementClass entry;
        // The count before appending is the new entry's own index, so numbers run from 0 to 4 and
        // names from T0 to T4. The "(T3)" label below relies on that match.
        entry.ClassNumber = table.ListRegularCount();
        entry.Name = "T" + QByteArray::number(entry.ClassNumber);
        entry.Category = category;
        table.AppendRegular(entry);
    }
    Fixture f;
    f.editor.table = &table;
    QLineEdit* elevation = f.Field("EditFieldElevTakeTerrainValue");
    EXPECT_EQ(f.window.FocussedTerrainEditField(), elevation);
    EXPECT_FALSE(elevation->isEnabled()); // a disabled field still receives
    f.window.TabPanelActions()->setCurrentIndex(WindowDataActions::TabTerrain);
    EXPECT_EQ(f.window.FocussedTerrainEditField(), f.Field("EditFieldTerrFill"));
    // A focus event sent by hand marks the field as the target without the window being shown or
    // holding real keyboard focus.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(f.Field("EditFieldTerrReplace"), &focus);
    EXPECT_EQ(f.window.FocussedTerrainEditField(), f.Field("EditFieldTerrReplace"));
    // These tabs have no field that takes a terrain number, so callers must be ready for null.
    for (int tab : { WindowDataActions::TabElevationRange, WindowDataActions::TabAutoCode, WindowDataActions::TabExpand }) {
        f.window.TabPanelActions()->setCurrentIndex(tab);
        EXPECT_EQ(f.window.FocussedTerrainEditField(), nullptr) << tab;
    }
    f.window.TabPanelActions()->setCurrentIndex(WindowDataActions::TabTerrain);
    // Showing the window moves the target back to the elevation field, although the terrain tab
    // was the one selected before.
    f.window.ShowMeNow();
    EXPECT_EQ(f.window.FocussedTerrainEditField(), elevation);
    f.window.FocussedTerrainEditField()->setText(QStringLiteral("3"));
    EXPECT_EQ(f.Find<QLabel>("StaticTextElevTakeTerrainValTranslat")->text(), QStringLiteral("(T3)"));
    f.Type("EditFieldTerrNeighbour", "-1");
    EXPECT_EQ(f.Find<QLabel>("StaticTextTerrTranslateNeighbour")->text(), QStringLiteral("(negative value)"));

    // the categories as the table has them, a choice kept by its row while the rows last
    f.Choose("RadioButtonTerrCategory");
    QComboBox* categories = f.Find<QComboBox>("PopupMenuTerrCategory");
    // Five entries give four rows: Wood, Water, the empty name and Road. The second Wood is merged
    // into the first, and rows keep the order of first appearance.
    ASSERT_EQ(categories->count(), 4);
    EXPECT_EQ(categories->currentIndex(), -1);
    categories->setCurrentIndex(3);
    f.Type("EditFieldTerrFill", "2");
    f.Press("PushButtonTerrFill");
    categories->setCurrentIndex(2); // the empty row: the entire map
    f.Press("PushButtonTerrFill");
    EXPECT_EQ(f.Calls(), QStringLiteral("EraseTerrain(2,-2147483647,Road,100) EraseTerrain(2,-2147483647,,100)"));
    // The higher index goes first so that the second removal still hits the entry meant. Wood,
    // Water, Wood remain, which is two rows, so the chosen row 2 is gone and the selection falls
    // back to -1.
    table.RemoveAt(4);
    table.RemoveAt(3);
    f.Choose("RadioButtonTerrCategory");
    EXPECT_EQ(categories->count(), 2);
    EXPECT_EQ(categories->currentIndex(), -1);
    f.window.hide();
}

TEST(WindowDataActions, HidesUntilTheProgramQuits)
{
    Fixture f;
    // A reference into the settings, so the checks below see whatever the window stores there
    // without fetching the entry again.
    WindowCoordinatesClass& entry = f.settings.gCoordsWindows[WindowDataActions::kWindowNumber];
    entry.Left = 120;
    entry.Top = 90;
    entry.Width = 700;
    entry.Height = 100;
    f.window.ShowMeNow();
    EXPECT_EQ(f.window.ContentHeight(), 362); // a short height raised to the minimum
    EXPECT_EQ(f.window.width(), 700);
    f.Type("EditFieldTerrFill", "5");
    // Makes the window differ from its stored entry; otherwise the check that hiding stores
    // nothing would pass by accident.
    f.window.resize(800, 500);
    EXPECT_TRUE(f.window._MenuFileClose_Action());
    EXPECT_FALSE(f.window.isVisible());
    EXPECT_EQ(entry.Width, 700); // hiding stores nothing
    EXPECT_EQ(f.Field("EditFieldTerrFill")->text(), QStringLiteral("5"));

    f.window.ShowMeNow(); // back at entry 13's place and size
    EXPECT_EQ(f.window.width(), 700);
    // Adds 100 to the raised minimum of 362, which is where the stored height of 462 comes from.
    f.window.resize(800, f.window.height() + 100);
    // With this flag set, closing is accepted and writes the size back; without it the window was
    // merely hidden. It must be set before the close event is sent.
    f.settings.gAppIsQuitting = true;
    QCloseEvent close;
    QApplication::sendEvent(&f.window, &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_EQ(entry.Width, 800);
    EXPECT_EQ(entry.Height, 462);
}

TEST(WindowDataActions, WidthsFollowTheWindow)
{
    struct Case {
        int width;
        int radio;
        int separator;
    };
    Fixture f;
    f.window.show(); // a hidden window hears of its new size only when shown
    // Two widths show that the controls stretch with the window: radio buttons are 330 narrower
    // than it (540 gives 210, 1000 gives 670), separators 40 narrower and the tab panel 20.
    for (const Case& c : { Case { 540, 210, 500 }, { 1000, 670, 960 } }) {
        f.window.resize(c.width, f.window.height());
        for (const char* radio : { "RadioButtonTerrEntire", "RadioButtonTerrCategory", "RadioButtonTerrReplace",
                 "RadioButtonElevEntire", "RadioButtonElevRestrict" })
            EXPECT_EQ(f.Find<QWidget>(radio)->width(), c.radio) << radio << " " << c.width;
        EXPECT_EQ(f.Find<QWidget>("SeparatorTerr")->width(), c.separator) << c.width;
        EXPECT_EQ(f.window.TabPanelActions()->width(), c.width - 20);
    }
}

TEST(WindowGraphicActions, FieldsFollowThePointerAndScaleCalls)
{
    FakeEditor editor;
    WindowGraphicActions window(editor);
    auto field = [&window](const char* name) { return window.findChild<QLineEdit*>(QLatin1String(name)); };
    auto scale = window.findChild<QPushButton*>(QStringLiteral("PushButtonScaleMap"));
    EXPECT_EQ(window.size(), QSize(540, 362));
    // Brings the map's pixel size, 1000 by 800, into the labels.
    window.ActivateAction();
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("StaticTextScaleActualWidth"))->text(), QStringLiteral("1000"));

    // Sizes are cut, not rounded: 12.99 percent of 1000 is 129.9, giving 129, and of 800 is
    // 103.92, giving 103. The factor keeps its typed form until the pointer enters the scale
    // button, which turns it into 13.
    field("EditFieldScaleFactor")->setText(QStringLiteral("12.99"));
    Send(field("EditFieldScaleFactor"), QEvent::Leave);
    EXPECT_EQ(window.Fields(), (ScalingFields { "129", "103", "12.99" }));
    Send(scale, QEvent::Enter);
    EXPECT_EQ(window.Fields(), (ScalingFields { "129", "103", "13" }));
    // The field being left keeps its text while the others follow it: 500.6 of 1000 gives factor
    // 50 and height 400. The call below gets the width cut to 500.
    field("EditFieldWidth")->setText(QStringLiteral("500.6"));
    Send(field("EditFieldWidth"), QEvent::Leave);
    EXPECT_EQ(window.Fields(), (ScalingFields { "500.6", "400", "50" }));

    window.findChildren<QRadioButton*>(QStringLiteral("RadioButtonColorDepthScale"))[1]->click();
    // The roof check still follows the scaling call with this box cleared.
    window.findChild<QCheckBox*>(QStringLiteral("CheckBoxScaleRoof"))->setChecked(false);
    scale->click();
    EXPECT_EQ(editor.calls.join(u' '), QStringLiteral("ScalingGraphics(1000,800,500,400,32,15) RoofCheck"));
    editor.calls.clear();
    editor.hasMap = false;
    scale->click();
    EXPECT_TRUE(editor.calls.isEmpty());
}
