/*
 * Checks the roof check window in two ways: its wording functions directly, with hand-picked
 * counters, and the window itself, by clicking its buttons as a user would. A fake editor stands
 * in for the host, owns a real map and counts what the window asks for. The map's integrity check
 * is run first, then ShowMe brings the result into the window, and the repair buttons change that
 * same map. The last test follows the shared instance through closing and deferred deletion, which
 * has to be carried out by hand because no event loop runs here.
 */
#include <gtest/gtest.h>

#include "model/mapclass.h"
#include "resources/pictures.h"
#include "windows/checkroofs/windowcheckroofs.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>

namespace {

// The editor as the window sees it: a map with roofs and what the window asked of it.
class FakeEditor : public RoofCheckHost {
public:
    // The map needs a size before a roof can count as lying outside it. The roof file is a full
    // path so that the title test can show that just its last part, Sample.rfm, is used.
    FakeEditor()
    {
        MapInitSettings settings;
        EXPECT_TRUE(map.MapInit(kMapTypeVH3, 10, 5, settings));
        map.SetScale(5);
        map.MapRoofFileName = QStringLiteral("/maps/Sample/Sample.rfm");
    }
    // The interface method is const but yields a mutable map, because the window's repairs write
    // to the roofs through this pointer. The map stays owned by the fake.
    MapClass* Map() const override { return const_cast<MapClass*>(&map); }
    void MarkRoofsChanged() override { ++marks; }
    void RoofsDeleted() override { ++deletions; }
    void ShowRoofInformations() override { ++inspectors; }

    // Relies on AddRoof leaving RoofPointer at the new roof. Top and height are fixed, so a test
    // steers the outcome by the horizontal values alone: a left of 1000 puts the roof off the map,
    // and a visible width above the width makes the error.
    RoofCoordinatesClass* Add(int left, int width, int visibleWidth)
    {
        map.AddRoof();
        RoofCoordinatesClass* roof = map.RoofPointer;
        roof->Left = left;
        roof->Top = 10;
        roof->Width = width;
        roof->VisibleWidth = visibleWidth;
        roof->Height = 10;
        return roof;
    }

    MapClass map;
    // Calls are counted rather than flagged, so a test can tell one notification from two, or see
    // that a click caused none.
    int marks = 0;
    int deletions = 0;
    int inspectors = 0;
};

// Asks for the widget's own hidden state. isVisible() is also false for a child whose window is
// not on screen, which would blur the difference for windows that are never shown.
bool Shown(const QWidget* widget)
{
    return !widget->isHidden();
}

QString Quote(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

TEST(WindowCheckRoofs, ReportLinesForEveryCaseOfTheCounters)
{
    // The leading carriage return separates this sentence from the advice it is appended to. When
    // roofs outside the map are the sole finding, the first line reports them and the second stays
    // empty.
    const QString additionally = QStringLiteral(
        "\rAdditionaly: 1 roofs with all of their coordinates (rectangle and vertices) laying outside of the map.");
    const QString case3 = Quote(
        "You can check the entries in the window \"Roof informations\" later on. Look for the value \"Visible width\" "
        "vs \"Width\". \"Visible width\" must be always smaller or equal than \"Width\". You can use the Roof-Action "
        "\"Compensate Vozar2-error for all roofs\" to correct this error or press the button at the right side in "
        "this window to correct this error immediately now for those roofs which are identified to be defective.");
    const QString case4 = Quote(
        "Check the entries in the window \"Roof informations\" later on. Look for the value \"Visible width\" vs "
        "\"Width\". \"Visible width\" must be always smaller or equal than \"Width\". You can use the Roof-Action "
        "\"Compensate Vozar2-error for defective roofs\"  to correct this error or press the button at the right "
        "side in this window to correct this error immediately now for those roofs which are identified to be "
        "defective.");
    const QString case2 = Quote(
        "Check the entries in the window \"Roof informations\". Look for the value \"Visible width\" vs \"Width\". "
        "\"Visible width\" must be always smaller or equal than \"Width\". Please use there the Roof-Action "
        "\"Compensate Vozar2-error\" for each roof definition individually to correct the errors.");
    const QString case5 = Quote(
        "Check the entries in the window \"Roof informations\" later on. Might be the Vozar2-error. Please use there "
        "the Roof-Action \"Compensate Vozar2-error\" or Roof actions to move all vertices in the needed direction "
        "for each roof definition individually to correct the errors.");
    // The counters in the order the functions take them: all roofs, roofs with the Vozar2-error,
    // roofs with vertices outside their rectangle, and roofs wholly outside the map.
    struct Case {
        int r, g, v, o;
        QString line1, line2;
    };
    // The second and third counters choose the wording. With 5 roofs, 2 and 2 gives "have", 2 and
    // 3 gives the weaker "might have", 0 and 3 speaks of vertices alone, and 5 and 5 becomes "all
    // of the 5". A count of one keeps the plural "roofs", and zero roofs has its own message
    // instead of "No errors found".
    for (const Case& c : {
             Case { 5, 5, 5, 0, Quote("Roof file checked: all of the 5 roofs have the Vozar2-error in their definition."),
                 case3 },
             Case { 5, 2, 2, 0, Quote("Roof file checked: 2 roofs (out of 5) have the Vozar2-error in their definition."),
                 case4 },
             Case { 5, 2, 3, 0,
                 Quote("Roof file checked: 2 roofs (out of 5) might have the Vozar2-error in their definition."), case2 },
             Case { 5, 0, 3, 0,
                 Quote("Roof file checked: 3 roofs (out of 5) have one or more vertices defined outside the graphical "
                       "rectangle."),
                 case5 },
             Case { 5, 0, 0, 2,
                 Quote("Roof file checked: 2 roofs with all of their coordinates (rectangle and vertices) laying "
                       "outside of the map."),
                 QString() },
             Case { 5, 2, 2, 1, Quote("Roof file checked: 2 roofs (out of 5) have the Vozar2-error in their definition."),
                 case4 + additionally },
             Case { 1, 1, 1, 0, Quote("Roof file checked: all of the 1 roofs have the Vozar2-error in their definition."),
                 case3 },
             Case { 0, 0, 0, 0, Quote("Roof file checked: no roof entries found!"),
                 Quote("Perhaps no roofs defined yet or you have accidentally erased all of them?") },
             Case { 5, 0, 0, 0, Quote("Roof file checked. No errors found."), QString() },
         }) {
        // On failure the counters are printed without separators, so 5220 means the case 5, 2, 2,
        // 0.
        EXPECT_EQ(WindowCheckRoofs::ErrorTextRoofIntegrityCheck1(c.r, c.g, c.v, c.o), c.line1)
            << c.r << c.g << c.v << c.o;
        EXPECT_EQ(WindowCheckRoofs::ErrorTextRoofIntegrityCheck2(c.r, c.g, c.v, c.o), c.line2)
            << c.r << c.g << c.v << c.o;
    }
}

TEST(WindowCheckRoofs, ANewWindowHasItsControlsInTheirPlaces)
{
    WindowCheckRoofs window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Check Roof entries for logical integrity"));
    EXPECT_EQ(window.size(), QSize(573, 300));
    EXPECT_EQ(window.StaticTextError(0)->text(), QStringLiteral("No errors found"));
    EXPECT_EQ(window.StaticTextError(0)->property("index").toInt(), 0);
    EXPECT_EQ(window.StaticTextError(1)->geometry(), QRect(20, 101, 316, 187));
    EXPECT_EQ(window.PushButtonShowRoofInformations()->text(), QStringLiteral("Show \"Roof informations\""));
    EXPECT_EQ(window.PushButtonCancel()->geometry(), QRect(473, 260, 80, 20));
    // The repair buttons start hidden because a new window has no result to repair yet.
    for (QPushButton* repair : { window.PushButtonDeleteOutsideRoofs(), window.PushButtonCompensateVozar2Error(),
             window.PushButtonShowRoofInformations() })
        EXPECT_FALSE(Shown(repair)) << repair->objectName().toStdString();
    // Both message lines share the array's name, member 1 made first.
    const QList<QLabel*> lines = window.findChildren<QLabel*>(QStringLiteral("StaticTextError"));
    // Stops the test here on a wrong count, since the next check indexes into the list.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]->property("index").toInt(), 1);
    // The controls sit at fixed coordinates, so a larger window must leave them where they were.
    window.resize(800, 500);
    EXPECT_EQ(window.PushButtonCancel()->geometry(), QRect(473, 260, 80, 20));
}

TEST(WindowCheckRoofs, ShowsTheReportAndRepairsTheRoofs)
{
    FakeEditor editor;
    // Visible width 22 exceeds width 20, so the repair should bring it back to 20.
    editor.Add(10, 20, 22); // the Vozar2-error
    editor.Add(1000, 20, 20); // outside the map
    editor.Add(30, 20, 20);
    editor.map.CheckRoofsForLogicalIntegrity();
    WindowCheckRoofs window;
    window.ShowMe(&editor);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Check Roof entries for logical integrity: Sample.rfm"));
    // "Might have" is the wording the table above ties to more roofs with stray vertices than
    // roofs with the error.
    EXPECT_EQ(window.ReportLine(0),
        QStringLiteral("Roof file checked: 1 roofs (out of 3) might have the Vozar2-error in their definition."));
    // The report keeps its carriage return for copying, while the label gets a line feed in its
    // place so that the text breaks on screen.
    EXPECT_TRUE(window.ReportLine(1).contains(u'\r'));
    EXPECT_TRUE(window.StaticTextError(1)->text().contains(u'\n'));
    EXPECT_FALSE(window.StaticTextError(1)->text().contains(u'\r'));
    EXPECT_TRUE(Shown(window.PushButtonDeleteOutsideRoofs()));
    EXPECT_TRUE(Shown(window.PushButtonCompensateVozar2Error()));
    EXPECT_TRUE(Shown(window.PushButtonShowRoofInformations()));
    EXPECT_EQ(window.PushButtonCancel()->text(), QStringLiteral("Cancel"));
    // Both sides go through QPixmap before they are compared as images, so a conversion made by
    // the pixmap cannot cause a difference.
    EXPECT_EQ(window.CanvasWarning()->pixmap().toImage(),
        QPixmap::fromImage(Pictures::imageWarningPict()).toImage());

    // The copied report keeps both carriage returns between its lines.
    window._EditCopy_Action();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), window.ReportLine(0) + QStringLiteral("\r\r") + window.ReportLine(1));

    window.PushButtonDeleteOutsideRoofs()->click();
    // The roof at left 1000 was the second of three, so the defective roof keeps index 0 for the
    // steps below. One deletion run gives one RoofsDeleted and one change mark.
    EXPECT_EQ(editor.map.RoofCount, 2);
    EXPECT_EQ(editor.deletions, 1);
    EXPECT_EQ(editor.marks, 1);
    EXPECT_FALSE(window.PushButtonDeleteOutsideRoofs()->isEnabled());
    EXPECT_EQ(window.PushButtonCancel()->text(), QStringLiteral("Done"));

    window.PushButtonCompensateVozar2Error()->click();
    EXPECT_EQ(editor.map.GetRoof(0)->VisibleWidth, 20);
    EXPECT_EQ(editor.marks, 2);
    EXPECT_FALSE(window.PushButtonCompensateVozar2Error()->isEnabled());
    // Nothing left to compensate: a second click changes and marks nothing.
    window.PushButtonCompensateVozar2Error()->setEnabled(true);
    // click() does nothing on a disabled button, so it had to be enabled again for this click to
    // reach the repair code.
    window.PushButtonCompensateVozar2Error()->click();
    EXPECT_EQ(editor.marks, 2);

    window.PushButtonShowRoofInformations()->click();
    EXPECT_EQ(editor.inspectors, 1);

    // Both remaining roofs now have visible width 20 equal to width 20 and lie on the map, so the
    // new check finds nothing. The closing button has gone from Cancel to Done after a repair and
    // now reads OK.
    window.PushButtonReCheck()->click();
    EXPECT_EQ(window.ReportLine(0), QStringLiteral("Roof file checked. No errors found."));
    EXPECT_EQ(window.ReportLine(1), QString());
    EXPECT_FALSE(Shown(window.PushButtonDeleteOutsideRoofs()));
    EXPECT_FALSE(Shown(window.PushButtonShowRoofInformations()));
    EXPECT_EQ(window.PushButtonCancel()->text(), QStringLiteral("OK"));
    EXPECT_EQ(window.CanvasWarning()->pixmap().toImage(),
        QPixmap::fromImage(Pictures::imageCheckmarkPict()).toImage());
    window._EditCopy_Action();
    // With an empty second line the copy carries no trailing carriage returns.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Roof file checked. No errors found."));
}

TEST(WindowCheckRoofs, TheSingleInstanceIsMadeAnewAfterItCloses)
{
    FakeEditor editor;
    editor.Add(1000, 20, 20);
    editor.map.CheckRoofsForLogicalIntegrity();
    WindowCheckRoofs& first = WindowCheckRoofs::Instance();
    // Asking twice must give the same window, so the state set through one reference is seen
    // through the other.
    EXPECT_EQ(&WindowCheckRoofs::Instance(), &first);
    first.ShowMe(&editor);
    EXPECT_TRUE(first.isVisible());
    // The window is modal, yet ShowMe returns at once, which is why the test can go on and close
    // it.
    EXPECT_TRUE(first.isModal());
    EXPECT_TRUE(first._MenuFileClose_Action());
    // Deferred deletions wait for an event loop, so they are delivered explicitly. After this line
    // the reference first is dangling and must not be used.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowCheckRoofs::Exists());
    WindowCheckRoofs& second = WindowCheckRoofs::Instance();
    // Initial text and hidden buttons prove that the second window is new. Its address would prove
    // nothing, as freed memory may be handed out again.
    EXPECT_EQ(second.StaticTextError(0)->text(), QStringLiteral("No errors found"));
    EXPECT_FALSE(Shown(second.PushButtonDeleteOutsideRoofs()));
    // Without a host the window does not stay: once deferred deletions are delivered, the instance
    // is gone.
    second.ShowMe(nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowCheckRoofs::Exists());
}
