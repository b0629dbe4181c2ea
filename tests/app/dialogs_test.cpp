/*
 * Checks the modal question, message and map type dialogs by answering them as a user would. A
 * modal dialog holds up its caller until it closes, so each test arranges the answer first, as an
 * ExpectedDialog whose timer fires inside the dialog's own event loop, and only then asks through
 * AppDialogs. Click and PressKey are ready-made answers built on WhenDialogShows. The tests then
 * compare the returned answer, and in places the copy kept in the settings. Some layout checks
 * build the windows directly and need no answer.
 */
#include <gtest/gtest.h>

#include "app/appdialogs.h"
#include "model/appsettings.h"
#include "windows/dialogs/questiondialog.h"
#include "windows/dialogs/windowaskformaptype.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The modal dialog a test expects: acted on as soon as it is shown, as the user would. The test fails when
// none was shown by the time the expectation goes out of scope: a question answered without its dialog would
// otherwise pass having checked nothing, and the action would wait for a later test's dialog.
class ExpectedDialog {
public:
    // The timer's lambda holds its own share of the flag and no pointer to this object, so the
    // object can be moved while the timer is running.
    explicit ExpectedDialog(std::function<void(QWidget*)> act)
        : timer_(std::make_unique<QTimer>())
        , fired_(std::make_shared<bool>(false))
    {
        // A repeating zero timer would act again on each pass of the event loop.
        timer_->setSingleShot(true);
        QObject::connect(timer_.get(), &QTimer::timeout, [act = std::move(act), fired = fired_] {
            *fired = true;
            // The flag is already set here, so a missing dialog is reported once, by the assertion
            // below, and not again by the destructor.
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            act(dialog);
        });
        // With an interval of 0 the action runs as soon as an event loop does, which is the
        // dialog's, provided the test asks its question right after this.
        timer_->start(0);
    }
    // Moving empties both pointers of the source, which is why the destructor tests timer_ before
    // it reads the flag.
    ExpectedDialog(ExpectedDialog&&) = default;
    ~ExpectedDialog()
    {
        if (timer_ && !*fired_)
            ADD_FAILURE() << "no modal dialog was shown";
    }

private:
    // Destroying the timer also cancels an action that has not run yet.
    std::unique_ptr<QTimer> timer_;
    std::shared_ptr<bool> fired_;
};

// The result must be kept in a variable: a dropped one is destroyed at once and reports a failure
// before the question is asked.
[[nodiscard]] ExpectedDialog WhenDialogShows(std::function<void(QWidget*)> act)
{
    return ExpectedDialog(std::move(act));
}

// The button is found by its object name, not its caption. Only the pointer to the name is
// captured, so the text must live until the timer fires, as a literal does.
[[nodiscard]] ExpectedDialog Click(const char* button)
{
    return WhenDialogShows([button](QWidget* dialog) {
        auto* pushButton = dialog->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(pushButton, nullptr) << button;
        pushButton->click();
    });
}

// The key goes straight to the dialog and is handled before sendEvent returns, so the visibility
// check sees its effect. Escape is left out of the closing step so that its cases test the
// dialog's own handling.
[[nodiscard]] ExpectedDialog PressKey(int key)
{
    return WhenDialogShows([key](QWidget* dialog) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(dialog, &press);
        // a key that presses no button leaves the dialog open: close it the way the close box would
        if (dialog->isVisible() && key != Qt::Key_Escape)
            dialog->close();
    });
}

// The action is a function and not a finished ExpectedDialog, because the timer starts on
// construction: built together, the timers of all cases would fire in the first dialog.
struct Answer {
    std::function<ExpectedDialog()> act;
    bool expected;
    const char* what;
};

} // namespace

TEST(QuestionDialogs, YesNoAnswersByButtonAndEscape)
{
    AppSettings settings;
    AppDialogs dialogs(settings);
    const Answer cases[] = {
        { [] { return Click("PushButtonYes"); }, true, "Yes" },
        { [] { return Click("PushButtonNo"); }, false, "No" },
        { [] { return PressKey(Qt::Key_Escape); }, false, "Escape" },
        { [] { return PressKey(Qt::Key_Return); }, false, "Return presses no button" },
    };
    for (const Answer& answer : cases) {
        settings.gYesNo = true; // a question starts from "No", whatever the last answer was
        // Declared inside the loop, so each pass ends by checking that its own dialog was shown.
        const ExpectedDialog dialog = answer.act();
        EXPECT_EQ(dialogs.AskUser("Erase the whole layer?"), answer.expected) << answer.what;
        EXPECT_EQ(settings.gYesNo, answer.expected) << answer.what;
    }
}

TEST(QuestionDialogs, UnsavedChangesAnswersByButtonAndEscape)
{
    AppSettings settings;
    AppDialogs dialogs(settings);
    const Answer cases[] = {
        { [] { return Click("PushButtonYes"); }, true, "Continue without saving" },
        { [] { return Click("PushButtonNo"); }, false, "Cancel" },
        { [] { return PressKey(Qt::Key_Escape); }, false, "Escape" },
    };
    for (const Answer& answer : cases) {
        settings.gYesNo = true;
        const ExpectedDialog dialog = answer.act();
        EXPECT_EQ(dialogs.AskUserUnsavedChanges("The map has unsaved changes."), answer.expected) << answer.what;
    }
}

TEST(QuestionDialogs, HeightFollowsTheQuestionsLength)
{
    struct Case {
        int length;
        int height;
        int buttonTop;
        int textHeight;
    };
    // The lengths sit on both sides of the limits: up to 99 characters give 102, 100 to 200 give
    // 160, and 201 gives 210. The buttons lie 40 above the bottom, as in 210 - 40 = 170, and a
    // resized text area is 59 lower than the dialog, as in 102 - 59 = 43.
    for (const Case test : { Case { 0, 102, 62, 43 }, { 99, 102, 62, 43 }, { 100, 160, 120, 97 }, { 200, 160, 120, 97 },
             { 201, 210, 170, 151 } }) {
        AppSettings settings;
        AppDialogs dialogs(settings);
        const ExpectedDialog shown = WhenDialogShows([=](QWidget* dialog) {
            EXPECT_EQ(dialog->height(), test.height) << test.length;
            EXPECT_EQ(dialog->findChild<QPushButton*>("PushButtonNo")->y(), test.buttonTop) << test.length;
            EXPECT_EQ(dialog->findChild<QPushButton*>("PushButtonYes")->y(), test.buttonTop) << test.length;
            // a dialog left at its stored 160 keeps its stored text area of 97
            EXPECT_EQ(dialog->findChild<QLabel*>("StaticTextQuestion")->height(), test.textHeight) << test.length;
            // Comes after the checks, as it closes the dialog and lets AskUser return.
            dialog->findChild<QPushButton*>("PushButtonNo")->click();
        });
        dialogs.AskUser(QString(test.length, u'x'));
    }
}

TEST(QuestionDialogs, ResizingKeepsButtonsFortyAboveTheBottom)
{
    WindowYesNoCancel dialog;
    dialog.resize(500, 64);
    dialog.show();
    // At a height of 64 the button's top is 64 - 40 = 24 and the text keeps 64 - 59 = 5.
    EXPECT_EQ(dialog.findChild<QPushButton*>("PushButtonYes")->geometry(), QRect(244, 24, 69, 20));
    EXPECT_EQ(dialog.findChild<QLabel*>("StaticTextQuestion")->geometry(), QRect(102, 19, 261, 5));

    WindowOkayBox box;
    EXPECT_EQ(box.findChild<QPushButton*>("PushButtonOkay")->y(), 72);
    // 150 characters call for a height of 160, so the button moves to 160 - 40 = 120. The text
    // becomes 160 - 59 = 101, not 97, because this box really changes its height.
    box.SetBoxHeight(QuestionDialog::HeightForText(QString(150, u'x')));
    EXPECT_EQ(box.findChild<QPushButton*>("PushButtonOkay")->y(), 120);
    EXPECT_EQ(box.findChild<QLabel*>("StaticTextQuestion")->height(), 101);
}

TEST(QuestionDialogs, UnsavedChangesStaysAtItsStoredHeight)
{
    AppSettings settings;
    AppDialogs dialogs(settings);
    const ExpectedDialog shown = WhenDialogShows([](QWidget* dialog) {
        EXPECT_EQ(dialog->size(), QSize(380, 102));
        dialog->findChild<QPushButton*>("PushButtonNo")->click();
    });
    // 300 characters are past the length at which the yes/no question grows, so a height of 102
    // shows that the text is not measured here.
    dialogs.AskUserUnsavedChanges(QString(300, u'x'));
}

TEST(QuestionDialogs, OkayBoxShowsTheMessage)
{
    AppSettings settings;
    AppDialogs dialogs(settings);
    const ExpectedDialog shown = WhenDialogShows([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>("StaticTextQuestion")->text(), "Roof check: no problems found.");
        dialog->findChild<QPushButton*>("PushButtonOkay")->click();
    });
    dialogs.AskUserOkay("Roof check: no problems found.");
    EXPECT_TRUE(settings.gYesNo);
}

TEST(MapTypeQuestion, PreselectsTheExpectedTypeAndAnswers)
{
    // A null switchTo leaves the preselected type alone; otherwise that radio button is clicked
    // before the closing button.
    struct Case {
        int expected;
        const char* press;
        const char* switchTo;
        int answer;
    };
    AppSettings settings;
    AppDialogs dialogs(settings);
    // An expected type of 7 comes back as 3, since the VH3 choice stands for the newer types too.
    // Cancel gives -1.
    for (const Case test : { Case { 2, "PushButtonLoad", nullptr, 2 }, Case { 7, "PushButtonLoad", nullptr, 3 },
             Case { 3, "PushButtonLoad", "RadioButtonVE2", 2 }, Case { 2, "PushButtonLoad", "RadioButtonVH3", 3 },
             Case { 2, "PushButtonCancel", nullptr, -1 } }) {
        const ExpectedDialog shown = WhenDialogShows([=](QWidget* dialog) {
            if (test.switchTo)
                dialog->findChild<QRadioButton*>(test.switchTo)->click();
            dialog->findChild<QPushButton*>(test.press)->click();
        });
        // The last argument is the type the file was identified as, picked so that it differs from
        // the expected one: 3 for 2, and 2 for 3 or 7.
        EXPECT_EQ(dialogs.AskForMapType("BGMap101", test.expected, test.expected == 2 ? 3 : 2), test.answer)
            << test.expected << test.press;
        EXPECT_EQ(settings.gAskForMapType, test.answer);
    }
    // Closing the window without pressing a button counts as Cancel.
    const ExpectedDialog shown = WhenDialogShows([](QWidget* dialog) { dialog->close(); });
    EXPECT_EQ(dialogs.AskForMapType("BGMap101", 2, 3), -1);
}

TEST(MapTypeQuestion, ProblemTextNamesBothTypes)
{
    // The quotation marks inside the file name are kept as they are, and type 7 is named by its
    // group.
    EXPECT_EQ(WindowAskForMapType::ProblemText("Map \"7\".bgm", 7, 2),
        "File: \"Map \"7\".bgm\".  Expected map type was \"VH3/4/5 or newer\". But file is identified as of type "
        "\"VE2\". Make a decision!");
    // Neither type is chosen until Prepare has been called; an expected type of 6 then selects
    // VH3.
    WindowAskForMapType dialog;
    EXPECT_FALSE(dialog.findChild<QRadioButton*>("RadioButtonVE2")->isChecked());
    EXPECT_FALSE(dialog.findChild<QRadioButton*>("RadioButtonVH3")->isChecked());
    dialog.Prepare("x", 6, 3);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("RadioButtonVH3")->isChecked());
}

// A question asked in the middle of a long read shows the ordinary pointer, not the wait cursor, and
// the wait cursor is back once it is answered; without a wait cursor none is left behind.
TEST(QuestionDialogs, ShowThePointerInsideAWaitCursor)
{
    AppSettings settings;
    AppDialogs dialogs(settings);
    auto answerWithPointer = [](const char* button) {
        return WhenDialogShows([button](QWidget* dialog) {
            // Qt returns null when no override cursor is set, so this is asserted before the shape
            // is read.
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor) << button;
            dialog->findChild<QPushButton*>(QLatin1String(button))->click();
        });
    };
    // Override cursors form a stack, so a dialog that puts its pointer on top has to take off
    // exactly that one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // The block ends this expectation before the next question is asked. Both answers are
        // tried, so the cursor must come back after either.
        const ExpectedDialog yes = answerWithPointer("PushButtonYes");
        EXPECT_TRUE(dialogs.AskUserUnsavedChanges("The map has unsaved changes."));
    }
    {
        const ExpectedDialog no = answerWithPointer("PushButtonNo");
        EXPECT_FALSE(dialogs.AskUser("Import a fitting subset?"));
    }
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Removes the test's own wait cursor, so that a null cursor at the end proves the last
    // question left nothing on the stack.
    QApplication::restoreOverrideCursor();

    const ExpectedDialog no = Click("PushButtonNo");
    dialogs.AskUser("Erase the whole layer?");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
