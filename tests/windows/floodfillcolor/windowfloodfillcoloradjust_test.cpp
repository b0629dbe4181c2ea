/*
 * Checks the window that sets a tolerance range around a colour for a flood fill. Each test builds
 * a WindowFixture, loads the window through InitMe, works its widgets as a user would, and then
 * looks at the outcome. That outcome shows in three places: the preview rectangles, the Receiver
 * that takes the editor's part, and the gFloodFillColor values in the settings. InitMe has to come
 * before the buttons are used, since it hands over the receiver.
 */
#include "windows/floodfillcolor/windowfloodfillcoloradjust.h"

#include "model/appsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Keeps what the window reported last. cancelCalls counts the reports, so a test can tell "never
// called" from "called with false".
struct Receiver : FloodFillColorReceiver {
    int cancelCalls = 0;
    bool cancel = false;
    bool settingsGiven = false;
    // -1 cannot come from a slider or the quality menu, so a value that was never delivered stands
    // out.
    int red = -1, green = -1, blue = -1, quality = -1;
    bool obey = false;
    void SetFloodFillCancel(bool value) override
    {
        ++cancelCalls;
        cancel = value;
    }
    void SetFloodFillColorSettings(int r, int g, int b, bool o, int q) override
    {
        settingsGiven = true;
        red = r, green = g, blue = b, obey = o, quality = q;
    }
};

// The window is declared last and so destroyed first, while the settings it writes to and the
// receiver it was given still exist.
struct WindowFixture {
    AppSettings settings;
    Receiver receiver;
    std::unique_ptr<WindowFloodFillColorAdjust> window;

    WindowFixture()
    {
        // The defaults are filled in before the window is built on these settings.
        settings.SetDefaults(QDir::tempPath() + QStringLiteral("/"), QStringLiteral("test"));
        window = std::make_unique<WindowFloodFillColorAdjust>(settings);
    }
    QStringList ValueTexts() const
    {
        return { window->StaticTextTolValue(0)->text(), window->StaticTextTolValue(1)->text(),
            window->StaticTextTolValue(2)->text() };
    }
    std::array<int, 3> Sliders() const
    {
        return { window->SliderTolerance(0)->value(), window->SliderTolerance(1)->value(),
            window->SliderTolerance(2)->value() };
    }
};

} // namespace

TEST(WindowFloodFillColorAdjust, IsBuiltAsDesigned)
{
    WindowFixture f;
    WindowFloodFillColorAdjust& w = *f.window;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Flood Fill BGM-Color-based"));
    EXPECT_EQ(w.size(), QSize(410, 380));
    EXPECT_EQ(w.minimumSize(), QSize(64, 64));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(214, 255, 162));
    EXPECT_EQ(w.SliderTolerance(1)->geometry(), QRect(92, 130, 255, 16));
    EXPECT_EQ(w.SliderTolerance(2)->maximum(), 255);
    EXPECT_EQ(w.SliderTolerance(2)->pageStep(), 20);
    EXPECT_EQ(w.RectangleLow()->geometry(), QRect(106, 184, 40, 40));
    EXPECT_EQ(w.PushButtonGo()->geometry(), QRect(259, 341, 80, 20));
    EXPECT_EQ(w.PushButtonGo()->text(), QStringLiteral("Flood Fill"));
    // Qt lets Return press a default or auto-default button in a dialog. With these flags off,
    // Return cannot start a fill by accident; the cancel test below tries the key itself.
    EXPECT_FALSE(w.PushButtonGo()->isDefault() || w.PushButtonGo()->autoDefault() || w.PushButtonCancel()->autoDefault());
    EXPECT_TRUE(w.CheckBoxStayConnected()->isChecked());
    EXPECT_FALSE(w.CheckBoxObeyProtection()->isChecked());
    ASSERT_EQ(w.PopupMenuQuality()->count(), 5);
    EXPECT_EQ(w.PopupMenuQuality()->itemText(3), QStringLiteral("9 pixels (edges and center) to be scanned"));
    // The names are Qt object names, and findChild gives null for one that does not exist.
    for (const char* name : { "StaticTextHeading2", "StaticTextSubline", "StaticTextRange", "StaticText1",
             "StaticTextCaptionOld", "StaticTextCaptionLow", "StaticTextCaptionHigh", "Separator1", "Separator2" })
        EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("StaticTextSubline"))->text(),
        QStringLiteral("(requires loaded BGM graphics)"));
}

TEST(WindowFloodFillColorAdjust, OpensWithTheStoredTolerancesApartAndPreviewsTheRange)
{
    WindowFixture f;
    // After the colour come the red, green and blue tolerances, the protection flag, the quality
    // and the receiver. "Stay connected" is already checked at this point, yet 36, 10 and 5 must
    // survive: loading one slider must not drag the others along.
    f.window->InitMe(qRgb(20, 100, 200), 36, 10, 5, true, 2, &f.receiver);
    EXPECT_EQ(f.Sliders(), (std::array<int, 3> { 36, 10, 5 }));
    EXPECT_EQ(f.ValueTexts(), (QStringList { "(36)", "(10)", "(5)" }));
    EXPECT_EQ(f.window->RectangleOldColor()->FillColor(), qRgb(20, 100, 200));
    // The lower red end, 20 - 36, is -16 before it is clamped for display.
    EXPECT_EQ(f.window->LowComponent(0), -16);
    // Each channel is the colour minus its tolerance, not below 0: 20 - 36 gives 0, 100 - 10 gives
    // 90, 200 - 5 gives 195.
    EXPECT_EQ(f.window->RectangleLow()->FillColor(), qRgb(0, 90, 195));
    // The upper end adds the tolerance instead: 20 + 36 = 56, 100 + 10 = 110, 200 + 5 = 205.
    EXPECT_EQ(f.window->RectangleHigh()->FillColor(), qRgb(56, 110, 205));
    EXPECT_TRUE(f.window->CheckBoxObeyProtection()->isChecked());
    EXPECT_EQ(f.window->PopupMenuQuality()->currentText(), QStringLiteral("25 pixels to be scanned"));
    EXPECT_TRUE(f.window->CheckBoxStayConnected()->isChecked());

    // Connected: moving green moves all three; the range changes on every channel.
    f.window->SliderTolerance(1)->setValue(50);
    EXPECT_EQ(f.Sliders(), (std::array<int, 3> { 50, 50, 50 }));
    EXPECT_EQ(f.ValueTexts(), (QStringList { "(50)", "(50)", "(50)" }));
    EXPECT_EQ(f.window->RectangleLow()->FillColor(), qRgb(0, 50, 150));
    EXPECT_EQ(f.window->RectangleHigh()->FillColor(), qRgb(70, 150, 250));

    // Apart: moving blue changes only blue, whose upper end 300 shows as 255.
    f.window->CheckBoxStayConnected()->setChecked(false);
    EXPECT_EQ(f.Sliders(), (std::array<int, 3> { 50, 50, 50 })) << "switching the box moves nothing";
    f.window->SliderTolerance(2)->setValue(100);
    EXPECT_EQ(f.Sliders(), (std::array<int, 3> { 50, 50, 100 }));
    EXPECT_EQ(f.ValueTexts(), (QStringList { "(50)", "(50)", "(100)" }));
    // HighComponent keeps the true sum, 200 + 100 = 300; the limit of 255 applies to the colour
    // shown.
    EXPECT_EQ(f.window->HighComponent(2), 300);
    EXPECT_EQ(f.window->RectangleLow()->FillColor(), qRgb(0, 50, 100));
    EXPECT_EQ(f.window->RectangleHigh()->FillColor(), qRgb(70, 150, 255));
}

TEST(WindowFloodFillColorAdjust, FloodFillHandsTheSettingsToTheEditorAndTheApplication)
{
    WindowFixture f;
    f.window->InitMe(qRgb(0, 0, 0), 1, 2, 3, false, 2, &f.receiver);
    // Without this, moving red to 40 would set green and blue to 40 as well, and the expected 2
    // and 3 would be lost.
    f.window->CheckBoxStayConnected()->setChecked(false);
    f.window->SliderTolerance(0)->setValue(40);
    f.window->CheckBoxObeyProtection()->setChecked(true);
    // The menu counts from 0 and the quality from 1, so index 4 is delivered as quality 5.
    f.window->PopupMenuQuality()->setCurrentIndex(4);
    // The window must be on show first, or the check that the click hides it would hold without
    // any click.
    f.window->show();
    QTest::mouseClick(f.window->PushButtonGo(), Qt::LeftButton);
    EXPECT_FALSE(f.window->isVisible());
    // Looks at the last value and not at the count, so a report of "not cancelled" is also
    // accepted.
    EXPECT_FALSE(f.receiver.cancel);
    EXPECT_TRUE(f.receiver.settingsGiven);
    EXPECT_EQ(std::tie(f.receiver.red, f.receiver.green, f.receiver.blue, f.receiver.quality), std::tuple(40, 2, 3, 5));
    EXPECT_TRUE(f.receiver.obey);
    EXPECT_EQ(std::tie(f.settings.gFloodFillColorRedTolerance, f.settings.gFloodFillColorGreenTolerance,
                  f.settings.gFloodFillColorBlueTolerance, f.settings.gFloodFillColorScanQuality),
        std::tuple(40, 2, 3, 5));
    EXPECT_TRUE(f.settings.gFloodFillColorObeyProtection);
}

TEST(WindowFloodFillColorAdjust, CancelEscapeAndTheCloseBoxCancelTheFillAndStoreNothing)
{
    // Every way of leaving gets a fixture of its own, since the receiver's flags would otherwise
    // carry over from the way before.
    for (const char* way : { "Cancel", "Escape", "close box" }) {
        WindowFixture f;
        // Read before the window is touched, so the comparison at the end shows that the slider's
        // 99 was not stored.
        const int storedRed = f.settings.gFloodFillColorRedTolerance;
        f.window->InitMe(qRgb(0, 0, 0), 1, 2, 3, true, 2, &f.receiver);
        f.window->SliderTolerance(0)->setValue(99);
        f.window->show();
        if (QString::fromLatin1(way) == QStringLiteral("Cancel"))
            QTest::mouseClick(f.window->PushButtonCancel(), Qt::LeftButton);
        else if (QString::fromLatin1(way) == QStringLiteral("Escape"))
            QTest::keyClick(f.window.get(), Qt::Key_Escape);
        else
            f.window->close();
        EXPECT_FALSE(f.window->isVisible()) << way;
        EXPECT_TRUE(f.receiver.cancel) << way;
        EXPECT_FALSE(f.receiver.settingsGiven) << way;
        EXPECT_EQ(f.settings.gFloodFillColorRedTolerance, storedRed) << way;
    }
    // Return presses neither button.
    WindowFixture f;
    f.window->InitMe(qRgb(0, 0, 0), 1, 2, 3, true, 2, &f.receiver);
    f.window->show();
    QTest::keyClick(f.window.get(), Qt::Key_Return);
    // The count must be 0 here: Return may not even report "not cancelled".
    EXPECT_EQ(f.receiver.cancelCalls, 0);
    EXPECT_FALSE(f.receiver.settingsGiven);
}

TEST(WindowFloodFillColorAdjust, QualityOutsideTheRangeKeepsTheFirstItemAndTheUndoWarningFollowsTheSetting)
{
    for (bool undo : { true, false }) {
        WindowFixture f;
        f.settings.gUndoEnabled = undo;
        // The menu has five items, so quality 9 matches none. Index 0 stays selected, and Flood
        // Fill then reports quality 1.
        f.window->InitMe(qRgb(0, 0, 0), 0, 0, 0, false, 9, &f.receiver);
        EXPECT_EQ(f.window->PopupMenuQuality()->currentIndex(), 0);
        // The window is never shown in this test, so isVisible() would be false in both rounds.
        // isVisibleTo() asks whether the warning would appear together with its window.
        EXPECT_EQ(f.window->StaticTextWarningUndo()->isVisibleTo(f.window.get()), !undo);
        EXPECT_EQ(f.window->StaticTextWarningUndo()->text(), QStringLiteral("Warning: Undo is disabled!"));
        f.window->PushButtonGo()->click();
        EXPECT_EQ(f.receiver.quality, 1);
    }
    // Without an editor, Flood Fill stores nothing at all.
    WindowFixture f;
    f.window->InitMe(qRgb(0, 0, 0), 7, 7, 7, false, 3, nullptr);
    f.window->PushButtonGo()->click();
    // 36 is the value the fixture starts with; the 7 given to InitMe must not replace it when the
    // receiver is null.
    EXPECT_EQ(f.settings.gFloodFillColorRedTolerance, 36);
}
