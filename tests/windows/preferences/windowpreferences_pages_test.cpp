/*
 * Drives a WindowPreferences through its controls and checks what reaches AppSettings and which
 * services are called. A test makes its settings and services first and the window after them, so
 * that they outlive it, then edits controls found by name and index. Recorded plays the rest of
 * the editor: most of its callbacks append a short text to calls, so the order and number of calls
 * can be compared as one list. Tests clear that list before the step they look at, because filling
 * the window may call services too. Some controls store at once, while the widths and keys are
 * stored only when the window closes.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "platform/userdialogs.h"
#include "resources/pictures.h"
#include "windows/preferences/preferencescanvas.h"
#include "windows/preferences/preferencescontrols.h"
#include "windows/preferences/windowpreferences.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <vector>

// The Layers, Colors, OVM widths, Keys and About pages in a window of their own.

namespace {

// The loading flag is cleared after SetDefaults, so it is off whatever SetDefaults puts there.
AppSettings Defaults()
{
    AppSettings settings = {};
    settings.SetDefaults(QStringLiteral("/q7v/"), QStringLiteral("v1.0"));
    settings.gWeAreLoadingOnStart = false;
    return settings;
}

// Sends a press with no release, so it suits only controls that act on the press. The event is
// delivered before this returns, and the caller can check its effect straight away. The default
// point lies close to the corner, to fall inside small controls as well.
void Press(QWidget* widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPoint at = QPoint(5, 5))
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
        Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &press);
}

// An index of -1 is for a control that is not a member of an array.
QLineEdit* Field(const WindowPreferences& window, const char* name, int index = -1)
{
    return window.ControlAs<QLineEdit>(QString::fromLatin1(name), index);
}

QComboBox* Popup(const WindowPreferences& window, const char* name)
{
    return window.ControlAs<QComboBox>(QString::fromLatin1(name));
}

QListWidget* Themes(const WindowPreferences& window)
{
    return window.ControlAs<QListWidget>(QStringLiteral("ListBoxThemes"));
}

// The colour comes with its alpha byte, which callers mask out when they compare it with a theme's
// number.
QRgb SwatchColor(const WindowPreferences& window, int index)
{
    return window.ControlAs<PreferencesRectangle>(QStringLiteral("RectangleColor"), index)->FillColor();
}

// A click on row `row` of the theme list, as the user makes it.
void ClickThemeRow(const WindowPreferences& window, int row)
{
    // A list gets its mouse events through its viewport, and the row's rectangle is in the
    // viewport's coordinates, so both events go there and not to the list itself. The row has to
    // be scrolled into view, or its centre would lie outside.
    QListWidget* list = Themes(window);
    const QRect cell = list->visualItemRect(list->item(row));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(cell.center()), list->viewport()->mapToGlobal(cell.center()),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    // The button is named as the one released, but it no longer counts among those held down,
    // hence NoButton.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(cell.center()),
        list->viewport()->mapToGlobal(cell.center()), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
}

// The services the pages reach, recording what they were asked.
struct Recorded {
    std::vector<QString> calls;
    bool paletteShown = true;
    PreferencesServices services;
    explicit Recorded(AppSettings& settings)
    {
        // The callbacks hold a pointer to this object, so it must stay where it is, uncopied, for
        // as long as a window uses them.
        services.populateColorThemeMenu = [this] { calls.push_back(QStringLiteral("menu")); };
        // Does the editor's share of the work: every theme loses its mark, then the used one is
        // carried into the live settings. Tests rely on this when they check a live colour or the
        // mark after "use".
        services.useColorTheme = [this, &settings](int position) {
            calls.push_back(QStringLiteral("use %1").arg(position));
            for (ColorThemeClass& theme : settings.gColorThemes)
                theme.IsSelected = false;
            settings.gColorThemes[size_t(position)].TransferThemeToGlobalProperties(settings);
        };
        services.colorThemeInUse
            = [&settings](int position) { return settings.gColorThemes[size_t(position)].IsSelected; };
        services.canvas1Refresh = [this] { calls.push_back(QStringLiteral("refresh")); };
        services.windowVisible = [](int) { return true; };
        // Read at the time of the call, so a test can hide the palette while the window is open.
        services.layersPaletteVisible = [this] { return paletteShown; };
        // The offsets are taken from the settings and not from arguments, so the text proves they
        // were stored before the palette was told to move.
        services.letWindowLayersFollowMyTitleBar = [this, &settings](int window) {
            calls.push_back(QStringLiteral("follow %1 %2 %3 %4")
                                .arg(window)
                                .arg(settings.gLayerBoundXOffset)
                                .arg(settings.gLayerBoundYOffset)
                                .arg(settings.gLayerBoundToTopOfWindow));
        };
        services.toolButton = [](int tool) -> std::optional<PreferencesServices::ToolButtonLook> {
            // Tool 17 gets a picture and name of its own, so a row showing another tool's look can
            // be told apart.
            if (tool == 17)
                return PreferencesServices::ToolButtonLook { Pictures::imageLineE(),
                    QStringLiteral("set elevation line") };
            return PreferencesServices::ToolButtonLook { Pictures::imagePencilT(),
                QStringLiteral("tool %1").arg(tool) };
        };
        services.setToolsWindowStyle = [this](int style) { calls.push_back(QStringLiteral("tools %1").arg(style)); };
        services.overviewVisible = [] { return true; };
        services.adjustOverview = [this](bool fit) { calls.push_back(QStringLiteral("overview %1").arg(fit)); };
        services.showSplashAgain = [this] { calls.push_back(QStringLiteral("splash")); };
        services.editMode = [] { return 527; };
        services.setModeEditCursor = [this] { calls.push_back(QStringLiteral("cursor")); };
    }
};

} // namespace

TEST(WindowPreferencesPages, EveryPageHoldsItsControlsAndTheArraysTheirMembers)
{
    AppSettings settings = Defaults();
    PreferencesServices services;
    WindowPreferences window(settings, services);
    std::map<int, int> perPage;
    for (QWidget* control : window.Controls())
        ++perPage[window.PageOf(control)];
    // The counts add up to the 349 checked below, so a control added to or removed from a page
    // changes both numbers. Comparing whole maps also catches a control on a page not listed.
    EXPECT_EQ(perPage,
        (std::map<int, int> { { 0, 1 }, { 1, 37 }, { 2, 44 }, { 3, 12 }, { 4, 44 }, { 5, 45 }, { 6, 47 }, { 7, 38 },
            { 8, 69 }, { 9, 12 } }));
    EXPECT_EQ(window.Controls().size(), 349);
    struct Array {
        const char* name;
        int members;
    };
    for (const Array& a :
        { Array { "RectangleColor", 19 }, { "StaticTextColor", 19 }, { "StaticTextOVM", 7 }, { "EditFieldOVM", 7 },
            { "StaticTextMMM", 7 }, { "EditFieldMMM", 6 }, { "SeparatorGeneral", 6 }, { "SeparatorLayers", 2 },
            { "CanvasKeys", 33 }, { "EditFieldKeys", 33 }, { "RadioButtonLayerTerrainColoringCollapsedToo", 2 },
            { "RadioButtonLayersTerrainColoringUnknown", 2 }, { "BevelButtonTasksColorThemes", 3 },
            { "EditFieldMinesOVMCategory", 2 }, { "StaticTextOVMMinesOr", 4 }, { "EditFieldMinesOVMTerrName", 4 } }) {
        const QList<QWidget*> members = window.Array(QString::fromLatin1(a.name));
        // An assertion, because the loop below indexes the members up to the expected count.
        ASSERT_EQ(members.size(), a.members) << a.name;
        for (int i = 0; i < a.members; ++i)
            EXPECT_EQ(WindowPreferences::IndexOf(members[i]), i) << a.name;
    }
    EXPECT_EQ(window.PageOf(window.Control(QStringLiteral("SeparatorGeneral"), 3)), 7);

    // Swatches and captions 9 to 18 are built hidden; filling shows all 19 with the first theme's colours.
    for (const ControlRow& row : PreferencesControlRows())
        if (QByteArrayView(row.name) == "RectangleColor" || QByteArrayView(row.name) == "StaticTextColor") {
            EXPECT_EQ(bool(row.style & kHidden), row.index >= 9) << row.name << row.index;
        }
    for (int i = 0; i < kThemeColorCount; ++i) {
        EXPECT_FALSE(window.Control(QStringLiteral("RectangleColor"), i)->isHidden()) << i;
        EXPECT_EQ(window.ControlAs<QLabel>(QStringLiteral("StaticTextColor"), i)->text(),
            settings.gColorThemes[0].ColorNames[size_t(i)]);
        // The mask drops the alpha byte, so only red, green and blue are compared.
        EXPECT_EQ(SwatchColor(window, i) & 0xFFFFFF, settings.gColorThemes[0].ThemeColor[size_t(i)] & 0xFFFFFF) << i;
    }
    EXPECT_EQ(Themes(window)->count(), 2);
    EXPECT_EQ(Themes(window)->currentRow(), 0);
    EXPECT_FALSE(window.Control(QStringLiteral("PushButtonApply"))->isEnabled());
    EXPECT_EQ(
        window.ControlAs<QToolButton>(QStringLiteral("BevelButtonTasksColorThemes"), 2)->text(), QStringLiteral("Use"));
}

TEST(WindowPreferencesPages, ColorsPageFollowsTheWindowsHeight)
{
    AppSettings settings = Defaults();
    PreferencesServices services;
    for (int taller : { 0, 100 }) {
        // Set before the window is built, since the window takes its height from the settings.
        settings.gCoordsWindows[kWindowPreferences].Height = 460 + taller;
        WindowPreferences window(settings, services);
        window.ShowMeNow();
        QApplication::processEvents();
        SCOPED_TRACE(taller);
        // The list takes up all the extra height and what lies below it moves down by the same
        // amount. It ends at 57 + 323 = 380, where the border picture starts; with 100 more, both
        // are at 480.
        EXPECT_EQ(window.ControlRect(Themes(window)), QRect(24, 57, 150, 323 + taller));
        EXPECT_EQ(window.ControlRect(window.Control(QStringLiteral("CanvasBorderColorThemes"))).top(), 380 + taller);
        for (QWidget* task : window.Array(QStringLiteral("BevelButtonTasksColorThemes")))
            EXPECT_EQ(window.ControlRect(task).top(), 383 + taller);
        EXPECT_EQ(window.ControlRect(window.Control(QStringLiteral("PushButtonApply"))).top(), 421 + taller);
        // The task buttons sit on the border picture where their rectangles say.
        window.TabPanelPrefs()->setCurrentIndex(5);
        // The page must be shown and its pending events handled before real positions are
        // compared.
        QApplication::processEvents();
        QWidget* content = window.centralWidget();
        for (QWidget* task : window.Array(QStringLiteral("BevelButtonTasksColorThemes")))
            EXPECT_EQ(QRect(task->mapTo(content, QPoint()), task->size()), window.ControlRect(task));
        window.close();
    }
}

TEST(WindowPreferencesPages, ThemeListClicksSwatchesApplyAndTheTasks)
{
    AppSettings settings = Defaults();
    Recorded recorded(settings);
    ScriptedDialogs dialogs;
    WindowPreferences window(settings, recorded.services);
    window.ShowMeNow();
    window.TabPanelPrefs()->setCurrentIndex(5);
    QApplication::processEvents();

    // A swatch click asks for a colour with the caption as the prompt; white is refused for swatch 13.
    const QRgb white = qRgb(255, 255, 255);
    // One answer for each swatch clicked, in order: white for swatch 13, then green for swatch 3.
    dialogs.colorAnswers = { white, qRgb(0, 128, 0) };
    Press(window.Control(QStringLiteral("RectangleColor"), 13));
    EXPECT_EQ(dialogs.colorPrompts.back(), QStringLiteral("Select new Minimap monitoring marking"));
    EXPECT_EQ(dialogs.messages.back(), QStringLiteral("sorry, white color is reserved for transparency, dont use it!"));
    // A refused colour is not a pending change, so there is nothing to apply yet.
    EXPECT_FALSE(window.Control(QStringLiteral("PushButtonApply"))->isEnabled());
    Press(window.Control(QStringLiteral("RectangleColor"), 3));
    EXPECT_EQ(SwatchColor(window, 3), qRgb(0, 128, 0));
    EXPECT_TRUE(window.ChangesWereMade);
    EXPECT_TRUE(window.Control(QStringLiteral("PushButtonApply"))->isEnabled());

    // Clicking a row drops the pending change: the swatches show that theme.
    ClickThemeRow(window, 1);
    EXPECT_EQ(Themes(window)->currentRow(), 1);
    EXPECT_EQ(SwatchColor(window, 1) & 0xFFFFFF, settings.gColorThemes[1].ThemeColor[1] & 0xFFFFFF);
    EXPECT_FALSE(window.Control(QStringLiteral("PushButtonApply"))->isEnabled());

    // Recolouring the theme in use (row 0) and pressing Return applies it and uses it anew.
    ClickThemeRow(window, 0);
    dialogs.colorAnswers = { qRgb(0, 128, 0) };
    Press(window.Control(QStringLiteral("RectangleColor"), 3));
    // Only what Return sets off should remain in the list.
    recorded.calls.clear();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(Themes(window), &enter);
    EXPECT_EQ(settings.gColorThemes[0].ThemeColor[3] & 0xFFFFFF, 0x008000u);
    // The theme's colour 3 is also a live setting. It changes here because applying to the theme
    // in use calls useColorTheme again.
    EXPECT_EQ(settings.gColorTerrainPattern & 0xFFFFFF, 0x008000u);
    // The menu is rebuilt first and the theme used afterwards.
    EXPECT_EQ(recorded.calls, (std::vector<QString> { QStringLiteral("menu"), QStringLiteral("use 0") }));
    EXPECT_FALSE(window.Control(QStringLiteral("PushButtonApply"))->isEnabled());

    // A renamed row is the theme's new name after Apply; a click on a row drops an edit not applied.
    ClickThemeRow(window, 1);
    // Changing the item's text stands for the user renaming the row in place.
    Themes(window)->item(1)->setText(QStringLiteral("Winter"));
    EXPECT_TRUE(window.Control(QStringLiteral("PushButtonApply"))->isEnabled());
    window.ControlAs<QPushButton>(QStringLiteral("PushButtonApply"))->click();
    EXPECT_EQ(settings.gColorThemes[1].Name, QStringLiteral("Winter"));
    Themes(window)->item(1)->setText(QStringLiteral("Spring"));
    ClickThemeRow(window, 0);
    EXPECT_FALSE(window.Control(QStringLiteral("PushButtonApply"))->isEnabled());
    EXPECT_EQ(settings.gColorThemes[1].Name, QStringLiteral("Winter"));

    // Add, use the new row, delete it.
    auto task
        = [&](int i) { window.ControlAs<QToolButton>(QStringLiteral("BevelButtonTasksColorThemes"), i)->click(); };
    recorded.calls.clear();
    task(0);
    ASSERT_EQ(Themes(window)->count(), 3);
    EXPECT_EQ(Themes(window)->item(2)->text(), QStringLiteral("UserDefined Theme"));
    ClickThemeRow(window, 2);
    // The new row had to be clicked first, because use and delete work on the selected row.
    task(2);
    EXPECT_TRUE(settings.gColorThemes[2].IsSelected);
    task(1);
    EXPECT_EQ(Themes(window)->count(), 2);
    EXPECT_EQ(settings.gColorThemeCount(), 2);
    // Deleting leaves no row selected, which is the state the next two clicks need.
    EXPECT_EQ(Themes(window)->selectedItems().size(), 0);
    // One entry for each task in turn: adding rebuilds the menu, using reports position 2, and
    // deleting rebuilds the menu again.
    EXPECT_EQ(recorded.calls,
        (std::vector<QString> { QStringLiteral("menu"), QStringLiteral("use 2"), QStringLiteral("menu") }));
    // With no row selected delete and use do nothing.
    task(1);
    task(2);
    EXPECT_EQ(settings.gColorThemeCount(), 2);

    // "same color" on the Layers page shows the Colors page with caption 15 in blue.
    window.TabPanelPrefs()->setCurrentIndex(4);
    Press(window.Control(QStringLiteral("StaticTextLayerSameColor")));
    EXPECT_EQ(window.TabPanelPrefs()->currentIndex(), 5);
    EXPECT_EQ(window.Control(QStringLiteral("StaticTextColor"), 15)->palette().color(QPalette::WindowText),
        QColor(0, 0, 255));
    window.close();
}

TEST(WindowPreferencesPages, WidthsRestoreUndoAndTheirTakingOverAtTheClose)
{
    AppSettings settings = Defaults();
    settings.gMaxWidthOVMVH3 = 900;
    settings.gMMMWidthPixelsPerMegaTile = 150;
    PreferencesServices services;
    {
        WindowPreferences window(settings, services);
        // 150 lies above the usual 120, so the list grows to 150 + 2 = 152 rows, with 150 on the
        // last, row 151.
        EXPECT_EQ(Popup(window, "PopupMenuMMMPixelsPerMegaTile")->count(), 152);
        EXPECT_EQ(Popup(window, "PopupMenuMMMPixelsPerMegaTile")->currentText(), QStringLiteral("150"));
        EXPECT_EQ(Field(window, "EditFieldOVM", 1)->text(), QStringLiteral("900"));
        window.ControlAs<QPushButton>(QStringLiteral("PushButtonOVMRestore"))->click();
        EXPECT_EQ(Field(window, "EditFieldOVM", 1)->text(), QStringLiteral("1024"));
        EXPECT_EQ(Field(window, "EditFieldMMM", 2)->text(), QStringLiteral("640"));
        // Undo fills the fields from the settings again. That works only because Restore changed
        // the controls and not the settings.
        window.ControlAs<QPushButton>(QStringLiteral("PushButtonOVMUndo"))->click();
        EXPECT_EQ(Field(window, "EditFieldOVM", 1)->text(), QStringLiteral("900"));
        EXPECT_EQ(Popup(window, "PopupMenuMMMPixelsPerMegaTile")->currentIndex(), 151);
        EXPECT_EQ(settings.gMaxWidthOVMVH3, 900) << "nothing stored before the close";
        window.close();
    }
    EXPECT_EQ(settings.gMaxWidthOVMVH3, 900);
    EXPECT_EQ(settings.gMMMWidthPixelsPerMegaTile, 150);
    {
        WindowPreferences window(settings, services);
        // Restore gives the fields their defaults first, then three of them are overwritten, so
        // the checks after the close see both kinds.
        window.ControlAs<QPushButton>(QStringLiteral("PushButtonOVMRestore"))->click();
        Field(window, "EditFieldOVM", 0)->setText(QStringLiteral("99999999999"));
        Field(window, "EditFieldMMM", 2)->setText(QStringLiteral("30000"));
        Field(window, "EditFieldMMM", 0)->setText(QString());
        window.close();
    }
    // Traced from the fields: the overlong number gives the substitute 716, 1024 comes from
    // Restore, 30000 is one past the limit and gives 160, and the empty field gives 0.
    EXPECT_EQ(settings.gMaxWidthOVMVH2, 716);
    EXPECT_EQ(settings.gMaxWidthOVMVH3, 1024);
    EXPECT_EQ(settings.gMaxWidthMMMBig, 160);
    EXPECT_EQ(settings.gMaxWidthMMMVH2, 0);
    EXPECT_EQ(settings.gQualityCalcOVM, 1);
    EXPECT_EQ(settings.gQualityCalcMMM, 2);
    // Restore also puts the pop-up on its first row, which stores -1.
    EXPECT_EQ(settings.gMMMWidthPixelsPerMegaTile, -1);
    {
        WindowPreferences window(settings, services);
        // With no positive setting the list is back to its shortest, 120 + 2 rows.
        EXPECT_EQ(Popup(window, "PopupMenuMMMPixelsPerMegaTile")->count(), 122);
        Popup(window, "PopupMenuMMMPixelsPerMegaTile")->setCurrentIndex(1); // "-"
        window.close();
    }
    EXPECT_EQ(settings.gMMMWidthPixelsPerMegaTile, 0);
}

TEST(WindowPreferencesPages, KeysShowThePalettesToolsAndOnlyShownRowsAreTakenBack)
{
    AppSettings settings = Defaults();
    // Tool 20 has no visible row, so its key must come through the close untouched.
    settings.gKeyToolSelect[20] = QStringLiteral("v");
    Recorded recorded(settings);
    {
        WindowPreferences window(settings, recorded.services);
        int shown = 0;
        for (int i = 0; i <= 32; ++i)
            shown += window.Control(QStringLiteral("EditFieldKeys"), i)->isHidden() ? 0 : 1;
        EXPECT_EQ(shown, 27);
        QStringList keys;
        // Tools 2 and 9 go last because they have no key by default.
        for (int i : { 1, 3, 4, 5, 6, 7, 8, 2, 9 })
            keys << Field(window, "EditFieldKeys", i)->text();
        EXPECT_EQ(keys, (QStringList { "t", "b", "i", "m", "l", "s", "g", "", "" }));
        EXPECT_EQ(Field(window, "EditFieldKeys", 17)->toolTip(),
            QStringLiteral("enter here the key-shortcut for the tool: set elevation line"));
        EXPECT_EQ(
            window.ControlAs<PreferencesCanvas>(QStringLiteral("CanvasKeys"), 17)->Backdrop(), Pictures::imageLineE());
        EXPECT_EQ(window.Control(QStringLiteral("CanvasKeys"), 17)->toolTip(), QStringLiteral("set elevation line"));
        Field(window, "EditFieldKeys", 13)->setText(QStringLiteral("X"));
        Field(window, "EditFieldKeys", 14)->setText(QStringLiteral("ab"));
        Field(window, "EditFieldKeys", 1)->setText(QString());
        // The field for tool 13 already shows "X", but the setting has to stay empty until the
        // close.
        EXPECT_EQ(settings.gKeyToolSelect[13], QString()) << "stored at the close only";
        window.close();
    }
    EXPECT_EQ(settings.gKeyToolSelect[13], QStringLiteral("X"));
    EXPECT_EQ(settings.gKeyToolSelect[14], QStringLiteral("ab"));
    EXPECT_EQ(settings.gKeyToolSelect[1], QString());
    // Had the close taken back hidden rows as well, this key could have been replaced by whatever
    // the hidden field holds.
    EXPECT_EQ(settings.gKeyToolSelect[20], QStringLiteral("v"));
}

TEST(WindowPreferencesPages, LayersPlacementOffsetsAndDefaults)
{
    AppSettings settings = Defaults();
    Recorded recorded(settings);
    WindowPreferences window(settings, recorded.services);
    EXPECT_TRUE(recorded.calls.empty() || recorded.calls == std::vector<QString> { QStringLiteral("tools 0") })
        << "filling places nothing and repaints nothing";
    EXPECT_EQ(Popup(window, "PopupMenuLayerFixing")->currentText(), QStringLiteral("Main editing window"));
    EXPECT_EQ(Field(window, "EditFieldLayerHorizontal")->text(), QStringLiteral("10"));
    EXPECT_EQ(Field(window, "EditFieldLayerVertical")->text(), QStringLiteral("-42"));
    EXPECT_TRUE(window.ControlAs<QRadioButton>(QStringLiteral("RadioButtonLayerTop"))->isChecked());

    struct Case {
        const char* text;
        int offset;
    };
    auto* apply = window.ControlAs<QPushButton>(QStringLiteral("PushButtonLayerApply"));
    // Each text goes through the Apply button, with the same reading of numbers as
    // LayerOffsetFromField: fractions are cut towards zero and plain words give 0.
    for (const Case& c : { Case { "12.7", 12 }, { "-3.9", -3 }, { "15px", 15 }, { "abc", 0 } }) {
        Field(window, "EditFieldLayerHorizontal")->setText(QString::fromLatin1(c.text));
        apply->click();
        EXPECT_EQ(settings.gLayerBoundXOffset, c.offset) << c.text;
    }
    // The last case left 0, so a 7 is stored first; otherwise a kept offset could not be told from
    // an empty field read as 0.
    Field(window, "EditFieldLayerHorizontal")->setText(QStringLiteral("7"));
    apply->click();
    Field(window, "EditFieldLayerHorizontal")->setText(QString());
    apply->click();
    EXPECT_EQ(settings.gLayerBoundXOffset, 7) << "an empty field keeps the offset";

    recorded.calls.clear();
    // Row 3 stores window 1, as the rows are not in the order of the window numbers.
    Popup(window, "PopupMenuLayerFixing")->setCurrentIndex(3);
    EXPECT_EQ(settings.gLayerBoundToWindow, 1);
    window.ControlAs<QRadioButton>(QStringLiteral("RadioButtonLayerBottom"))->setChecked(true);
    EXPECT_FALSE(settings.gLayerBoundToTopOfWindow);
    window.ControlAs<QPushButton>(QStringLiteral("PushButtonLayerDefaults"))->click();
    // In order: window 0, offsets 10 and -42, and 1 for bound to the top. All four are back at
    // their defaults before the palette is moved.
    EXPECT_EQ(recorded.calls.back(), QStringLiteral("follow 0 10 -42 1"));
    EXPECT_EQ(Popup(window, "PopupMenuLayerFixing")->currentText(), QStringLiteral("Main editing window"));
    EXPECT_EQ(Field(window, "EditFieldLayerVertical")->text(), QStringLiteral("-42"));
    EXPECT_TRUE(window.ControlAs<QRadioButton>(QStringLiteral("RadioButtonLayerTop"))->isChecked());

    // "none" stores -1 and moves nothing; a hidden palette is not moved either.
    recorded.calls.clear();
    Popup(window, "PopupMenuLayerFixing")->setCurrentIndex(0);
    EXPECT_EQ(settings.gLayerBoundToWindow, -1);
    Popup(window, "PopupMenuLayerFixing")->setCurrentIndex(1);
    recorded.paletteShown = false;
    apply->click();
    // Of the three steps only one moved the palette: row 0 has no window to follow, row 1 moved it
    // while it was shown, and Apply came after it was hidden.
    EXPECT_EQ(recorded.calls, std::vector<QString> { QStringLiteral("follow 0 10 -42 1") });

    // Colouring: a repaint per choice, recolouring only for a new "Unknown" choice.
    recorded.calls.clear();
    // Member 1 of each pair is the button that sets its flag to true.
    window.ControlAs<QRadioButton>(QStringLiteral("RadioButtonLayerTerrainColoringCollapsedToo"), 1)->setChecked(true);
    EXPECT_TRUE(settings.gLayerTerrainColoringCollapsedToo);
    window.ControlAs<QRadioButton>(QStringLiteral("RadioButtonLayersTerrainColoringUnknown"), 1)->setChecked(true);
    EXPECT_TRUE(settings.gLayerTerrainColoringUnknownIndividual);
    EXPECT_EQ(recorded.calls, (std::vector<QString> { QStringLiteral("refresh"), QStringLiteral("refresh") }));

    // Mines: a case-only change stores nothing; a new diameter adjusts the shown overview.
    Field(window, "EditFieldMinesOVMCategory", 1)->setText(QStringLiteral("Mine"));
    EXPECT_EQ(settings.gMinesIDcategory[1], QStringLiteral("mine"));
    Field(window, "EditFieldMinesOVMTerrName", 3)->setText(QString());
    EXPECT_TRUE(settings.gMinesIDterrname[3].isEmpty());
    // The row number is stored as the diameter itself, 25 for row 25.
    Popup(window, "PopupMenuMinesOVMDiameter")->setCurrentIndex(25);
    EXPECT_EQ(settings.gColorOVMDiameterExplosives, 25);
    EXPECT_EQ(recorded.calls.back(), QStringLiteral("overview 0"));
    window.close();
}

TEST(WindowPreferencesPages, ClosingTakesWidthsKeysAndOffsetsThenRebuildsTheColorsMenu)
{
    AppSettings settings = Defaults();
    Recorded recorded(settings);
    WindowPreferences window(settings, recorded.services);
    Field(window, "EditFieldOVM", 2)->setText(QStringLiteral("800"));
    Field(window, "EditFieldKeys", 13)->setText(QStringLiteral("e"));
    // Left empty on purpose: at the close this gives 0, whereas the Apply button keeps the old
    // offset.
    Field(window, "EditFieldLayerHorizontal")->setText(QString());
    Field(window, "EditFieldLayerVertical")->setText(QStringLiteral("-50"));
    // Replaced after the window was built, which takes effect because the window looks the
    // callback up when it calls it. Checking inside the callback proves the order of the close: a
    // check afterwards would only show that everything was stored in the end.
    recorded.services.letWindowLayersFollowMyTitleBar = [&](int) {
        // the widths, keys and offsets are in by now; the Colors menu is still to come
        EXPECT_EQ(settings.gMaxWidthOVMVHM, 800);
        EXPECT_EQ(settings.gKeyToolSelect[13], QStringLiteral("e"));
        recorded.calls.push_back(
            QStringLiteral("follow %1 %2").arg(settings.gLayerBoundXOffset).arg(settings.gLayerBoundYOffset));
    };
    recorded.calls.clear();
    window.close();
    // The palette is moved before the menu is rebuilt, and each happens once.
    EXPECT_EQ(recorded.calls, (std::vector<QString> { QStringLiteral("follow 0 -50"), QStringLiteral("menu") }));
    EXPECT_EQ(settings.gLayerBoundXOffset, 0) << "an empty field gives 0 at the close";
}

TEST(WindowPreferencesPages, AboutShowsVersionAndFileAndSwitchesItsPicture)
{
    AppSettings settings = Defaults();
    // An empty path is what makes the page say that there is no file.
    settings.gPreferencesFileAbsolutePath.clear();
    Recorded recorded(settings);
    WindowPreferences window(settings, recorded.services);
    window.ShowMeNow();
    window.TabPanelPrefs()->setCurrentIndex(8);
    QApplication::processEvents();
    auto text = [&](const char* name) { return window.ControlAs<QLabel>(QString::fromLatin1(name))->text(); };
    EXPECT_TRUE(text("StaticTextVersion").endsWith(QStringLiteral(" (i386)")));
    EXPECT_NE(text("StaticTextVersion"), QStringLiteral("Version v1.11"));
    EXPECT_EQ(text("StaticTextPrefsFile"), QStringLiteral("no preferences file found"));
    EXPECT_TRUE(text("StaticText2").startsWith(QChar(0xA9) + QStringLiteral(" ")));
    EXPECT_TRUE(window.Control(QStringLiteral("StaticTextAboutHiddenFolder"))->isHidden());
    EXPECT_EQ(window.ControlRect(window.Control(QStringLiteral("StaticTextPrefsFile"))).width(), 315);
    for (const char* name : { "StaticText4", "StaticText5", "StaticText6" })
        EXPECT_TRUE(text(name).contains(QStringLiteral(".invalid/"))) << name;
    window.resize(640, window.height());
    // The layout follows the new size only once the pending events are handled.
    QApplication::processEvents();
    // The label grows with the window, here by 100 pixels from 315 to 415.
    EXPECT_EQ(window.ControlRect(window.Control(QStringLiteral("StaticTextPrefsFile"))).width(), 415);
    EXPECT_TRUE(text("StaticTextVersion").endsWith(QStringLiteral(" (i386)")));

    auto* icon = window.ControlAs<PreferencesCanvas>(QStringLiteral("CanvasIcon"));
    QWidget* author = window.Control(QStringLiteral("StaticText2"));
    // The cache key identifies the image data itself, so equal keys mean the very same picture and
    // not one that looks alike.
    EXPECT_EQ(icon->Backdrop().cacheKey(), Pictures::imageIcon().cacheKey());
    // A click moves away from the icon, and Alt decides which of two pictures appears. While
    // either is shown, the next click returns to the icon, with or without Alt.
    Press(author);
    EXPECT_EQ(icon->Backdrop().cacheKey(), Pictures::imageHollvek().cacheKey());
    Press(author, Qt::AltModifier);
    EXPECT_EQ(icon->Backdrop().cacheKey(), Pictures::imageIcon().cacheKey());
    Press(author, Qt::AltModifier);
    EXPECT_EQ(icon->Backdrop().cacheKey(), Pictures::imageTolp79x96().cacheKey());
    Press(author);
    EXPECT_EQ(icon->Backdrop().cacheKey(), Pictures::imageIcon().cacheKey());

    // Cleared first, so that the press on the icon is seen to set it.
    settings.gUserCancel = false;
    Press(icon);
    EXPECT_TRUE(settings.gUserCancel);
    EXPECT_EQ(recorded.calls.back(), QStringLiteral("splash"));
    window.close();
}

TEST(WindowPreferencesPages, GeneralAndMapChoicesReachTheirWindows)
{
    AppSettings settings = Defaults();
    Recorded recorded(settings);
    WindowPreferences window(settings, recorded.services);
    EXPECT_EQ(recorded.calls, std::vector<QString> { QStringLiteral("tools 0") })
        << "each filling lays the palette out";
    recorded.calls.clear();

    window.ControlAs<QRadioButton>(QStringLiteral("RadioButtonToolsVerticalHorizontal"), 1)->setChecked(true);
    EXPECT_EQ(settings.gWindowToolsStyle, 1);
    EXPECT_EQ(recorded.calls, std::vector<QString> { QStringLiteral("tools 1") });

    // Read first and then inverted, so the box really changes whichever way the default stands.
    const bool before = settings.gCoordsWindows[kWindowPreferences].VisibleAtStartup;
    // The check boxes are indexed by the number of the window they belong to.
    window.ControlAs<QAbstractButton>(QStringLiteral("CheckBoxGeneralStartup"), kWindowPreferences)
        ->setChecked(!before);
    EXPECT_EQ(settings.gCoordsWindows[kWindowPreferences].VisibleAtStartup, !before);

    // The last row stands for no practical limit and is stored as the largest int.
    Popup(window, "PopupMenuMaxMenuItems")->setCurrentIndex(11);
    EXPECT_EQ(settings.gMaxMenuItemCount, std::numeric_limits<int>::max());

    // A click on the third cursor picture chooses its radio button; in a roof mode the cursor is renewed.
    recorded.calls.clear();
    Press(window.Control(QStringLiteral("CanvasGeneralPreferedRoofCursor"), 2));
    EXPECT_TRUE(window.ControlAs<QRadioButton>(QStringLiteral("RadioButtonGeneralPreferedRoofCursor"), 2)->isChecked());
    EXPECT_EQ(settings.gCursorRoofCursorStyle, 2);
    // Exactly one call, although the press goes through the picture to the radio button.
    EXPECT_EQ(recorded.calls, std::vector<QString> { QStringLiteral("cursor") });
    window.close();
}
