/*
 * Checks a splash window's help texts, version label, message sheet and closing rule. The text
 * lookup is a static function, so its pixel borders are tested without a window; the other tests
 * send mouse events and read the tool tip, the sheet and the visibility. A move has to come before
 * the right click, because the sheet shows the text of the last position.
 */
#include <gtest/gtest.h>

#include "windows/dialogs/windowsplash.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>

namespace {

const QString kProceed = "click into window to proceed or use CMD-W";
const QString kContinue = "click into window to continue or use CMD-W";

// sendEvent delivers at once, so the result can be checked on the next line without running the
// event loop.
void Send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(Splash, HelpTextByRegionOfTheBottomStrip)
{
    const QStringList entries = WindowSplash::ToolEntries();
    ASSERT_EQ(entries.size(), 8);
    struct Case {
        int x;
        int y;
        QString previous;
        QString expected;
    };
    // The cases sit on the borders: y 290 is still above the strip and 291 in it, x 69 and 70 part
    // entries 0 and 1, and 410 is the first x past the last entry.
    for (const auto& [x, y, previous, expected] : {
             Case { 100, 290, entries[2], kProceed },
             Case { 20, 291, kProceed, entries[0] },
             Case { 69, 300, kProceed, entries[0] },
             Case { 70, 300, kProceed, entries[1] },
             Case { 172, 349, kProceed, entries[2] },
             Case { 409, 300, kProceed, entries[7] },
             Case { 410, 300, entries[7], kProceed },
             Case { 19, 300, kProceed, kProceed }, // the corner keeps what was there
             Case { 0, 320, kContinue, kContinue },
         })
        EXPECT_EQ(WindowSplash::HelpTextAt(x, y, previous), expected) << x << "," << y;
    for (const QString& entry : entries)
        EXPECT_TRUE(entry.contains(" - ")) << entry.toStdString();
}

TEST(Splash, ShowsTheVersionAndFollowsThePointer)
{
    WindowSplash splash("v1.19 (i386)");
    EXPECT_EQ(splash.size(), QSize(420, 350));
    EXPECT_EQ(splash.findChild<QLabel*>("StaticTextVersion")->text(), "v1.19 (i386)");
    EXPECT_EQ(splash.findChild<QLabel*>("StaticTextVersion")->geometry(), QRect(255, 270, 165, 14));
    EXPECT_TRUE(splash.toolTip().isEmpty()); // no help tag before the first move
    EXPECT_EQ(splash.HelpText(), kContinue);
    Send(&splash, QEvent::MouseMove, { 130, 300 });
    EXPECT_EQ(splash.toolTip(), WindowSplash::ToolEntries()[2]);
}

TEST(Splash, ContextualClickShowsTheSheetAndAPlainClickClosesOnlyWhenAllowed)
{
    bool closes = false;
    // closes is captured by reference, so the test can change the answer while the window is open.
    auto* splash = new WindowSplash("v", [&closes] { return closes; });
    // Otherwise closing would schedule the window's deletion, while the test still reads it and
    // deletes it itself.
    splash->setAttribute(Qt::WA_DeleteOnClose, false);
    splash->show();
    Send(splash, QEvent::MouseMove, { 130, 300 });
    Send(splash, QEvent::MouseButtonPress, { 5, 5 }, Qt::RightButton);
    ASSERT_NE(splash->Sheet(), nullptr);
    EXPECT_EQ(splash->Sheet()->Message(), WindowSplash::ToolEntries()[2]);
    EXPECT_EQ(splash->Sheet()->windowTitle(), "Tolp's tools");
    Send(splash->Sheet(), QEvent::MouseButtonPress, { 5, 5 }, Qt::LeftButton);
    EXPECT_FALSE(splash->Sheet() && splash->Sheet()->isVisible());
    EXPECT_TRUE(splash->isVisible());

    Send(splash, QEvent::MouseButtonPress, { 5, 5 }, Qt::LeftButton);
    EXPECT_TRUE(splash->isVisible()); // during start-up a click does nothing
    closes = true;
    Send(splash, QEvent::MouseButtonPress, { 5, 5 }, Qt::LeftButton);
    EXPECT_FALSE(splash->isVisible());
    delete splash;
}
