/*
 * Checks the life of the progress window that AppDialogs makes, reuses and closes, and the
 * gUserCancel flag through which a cancel reaches the running operation. ProgressStart opens or
 * re-initialises the window, ProgressGo moves the bar and opens a window if there is none, and
 * ProgressClose removes it. The flag is shared through AppSettings: a new window clears it, the
 * Cancel button and its shortcuts raise it, and closing leaves it as it is.
 */
#include <gtest/gtest.h>

#include "app/appdialogs.h"
#include "model/appsettings.h"
#include "windows/dialogs/windowprogress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

namespace {

struct Progress {
    AppSettings settings;
    // Built from settings, so it has to be declared after it: settings then exists first and is
    // destroyed last.
    AppDialogs dialogs { settings };

    // Null while no window is open. The helpers below use the result unchecked, so call them only
    // when a window exists.
    WindowProgress* Window() const { return dialogs.Progress(); }
    QProgressBar* Bar() const { return Window()->findChild<QProgressBar*>("ProgressBar1"); }
    QString Text() const { return Window()->findChild<QLabel*>("StaticTextProgress")->text(); }
    // isHidden reads the label's own hidden state, whereas isVisible would also be false whenever
    // the window itself isn't shown.
    bool HintShown() const { return !Window()->findChild<QLabel*>("StaticTextHint")->isHidden(); }
    QPushButton* Cancel() const { return Window()->findChild<QPushButton*>("PushButtonCancel"); }
};

} // namespace

TEST(ProgressWindow, StepsTextAndCancelButton)
{
    Progress progress;
    // Raised beforehand, so that the false expected below shows the new window clearing it.
    progress.settings.gUserCancel = true;
    progress.dialogs.ProgressStart(50, "Reading background...", false);
    ASSERT_NE(progress.Window(), nullptr);
    EXPECT_TRUE(progress.Window()->isVisible());
    EXPECT_EQ(progress.Window()->windowTitle(), "Progress");
    EXPECT_FALSE(progress.settings.gUserCancel); // a new window clears the flag
    EXPECT_EQ(progress.Bar()->maximum(), 50);
    EXPECT_EQ(progress.Text(), "Reading background...");
    EXPECT_FALSE(progress.HintShown());
    EXPECT_TRUE(progress.Cancel()->isHidden());

    progress.dialogs.ProgressGo(20);
    EXPECT_EQ(progress.Bar()->value(), 20);
    progress.dialogs.ProgressGo(80); // beyond the maximum: the bar shows full
    EXPECT_EQ(progress.Bar()->value(), 50);

    // a new phase re-initialises the same window
    WindowProgress* first = progress.Window();
    // The bar stood at its maximum of 50, so the 0 below shows that a new phase starts over. This
    // time cancelling is allowed, which brings up the hint.
    progress.dialogs.ProgressStart(0, "LOS tile init...", true);
    EXPECT_EQ(progress.Window(), first);
    EXPECT_EQ(progress.Bar()->value(), 0);
    EXPECT_TRUE(progress.HintShown());
    EXPECT_EQ(progress.Window()->findChild<QLabel*>("StaticTextHint")->text(), "press CMD and period for cancel");
    progress.Cancel()->click();
    EXPECT_TRUE(progress.settings.gUserCancel);
    EXPECT_TRUE(progress.Window()->isVisible()); // Cancel only raises the flag

    progress.dialogs.ProgressClose();
    EXPECT_EQ(progress.Window(), nullptr);
    EXPECT_TRUE(progress.settings.gUserCancel); // stays set until the next window is made
}

TEST(ProgressWindow, StepAfterCloseOpensAFreshWindow)
{
    Progress progress;
    progress.dialogs.ProgressStart(10, "Writing roofs...", false);
    // click() works on a hidden button too, as Qt asks only whether it is enabled.
    progress.Cancel()->click();
    progress.dialogs.ProgressClose();
    // With no window open, the step makes one with default values: a maximum of 100, no text and
    // cancelling allowed.
    progress.dialogs.ProgressGo(7);
    ASSERT_NE(progress.Window(), nullptr);
    EXPECT_FALSE(progress.settings.gUserCancel);
    EXPECT_EQ(progress.Bar()->maximum(), 100);
    EXPECT_EQ(progress.Bar()->value(), 7);
    EXPECT_EQ(progress.Text(), "");
    EXPECT_TRUE(progress.HintShown());

    // closed by its close box during an operation: the next step makes a new window
    progress.Window()->close();
    EXPECT_EQ(progress.Window(), nullptr);
    progress.dialogs.ProgressGo(8);
    ASSERT_NE(progress.Window(), nullptr);
    EXPECT_EQ(progress.Bar()->value(), 8);
}

TEST(ProgressWindow, EscapeAndCtrlPeriodPressCancelOnlyWhenItIsShown)
{
    for (bool cancelAllowed : { true, false }) {
        Progress progress;
        progress.dialogs.ProgressStart(10, "LOS tile calculation...", cancelAllowed);
        const auto shortcuts = progress.Window()->findChildren<QShortcut*>();
        QStringList keys;
        for (QShortcut* shortcut : shortcuts)
            keys << shortcut->key().toString(QKeySequence::PortableText);
        EXPECT_TRUE(keys.contains("Esc"));
        EXPECT_TRUE(keys.contains("Ctrl+."));
        for (QShortcut* shortcut : shortcuts) {
            // Lowered before each shortcut, so that the result of one can't pass for the result of
            // the next.
            progress.settings.gUserCancel = false;
            // The signal is emitted directly, which needs neither keyboard focus nor an active
            // window. With Cancel hidden the flag must stay false.
            emit shortcut->activated();
            EXPECT_EQ(progress.settings.gUserCancel, cancelAllowed);
        }
        progress.dialogs.ProgressClose();
    }
}
