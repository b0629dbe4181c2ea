#include <gtest/gtest.h>

#include "platform/missingwiring.h"
#include "platform/userdialogs.h"

#include <memory>

// Dialogs installed and destroyed out of order, as a test's fixture and an application object may be, never
// leave the program talking to one that is gone: it falls back to the stand-in, which no question passes.
TEST(UserDialogs, OneDestroyedOutOfOrderIsNeverUsedAgain)
{
    auto first = std::make_unique<ScriptedDialogs>();
    first->defaultAnswer = true;
    auto second = std::make_unique<ScriptedDialogs>(); // remembers `first` to go back to
    EXPECT_EQ(&Dialogs(), second.get());

    first.reset(); // goes while remembered
    EXPECT_EQ(&Dialogs(), second.get()) << "one going out of turn leaves the installed one";
    second.reset(); // would go back to `first`
    EXPECT_DEATH(Dialogs().AskUser(QStringLiteral("still there?")), "the dialogs that answer the user's questions");

    auto third = std::make_unique<ScriptedDialogs>();
    third->defaultAnswer = true;
    UserDialogs* previous = SetDialogs(nullptr);
    EXPECT_EQ(previous, third.get());
    SetDialogs(third.get());
    third.reset(); // goes while installed
    EXPECT_DEATH(Dialogs().AskUser(QStringLiteral("still there?")), "the dialogs that answer the user's questions");
}

// Before the application installs its dialogs every question stops a test run; a release build says so once
// and takes the answer that agrees to nothing, while messages still reach the standard error stream.
TEST(UserDialogs, TheStandInAnswersNoQuestionSilently)
{
    EXPECT_DEATH(Dialogs().AskUserUnsavedChanges(QStringLiteral("Continue?")), "the dialogs");
    EXPECT_DEATH(Dialogs().AskForMapType(QStringLiteral("a.bgm"), 3, 2), "the dialogs");
    EXPECT_DEATH(Dialogs().AskForColor(qRgb(1, 2, 3), QStringLiteral("Colour")), "the dialogs");

    SetMissingWiringFatal(false);
    testing::internal::CaptureStderr();
    const bool yes = Dialogs().AskUser(QStringLiteral("Delete?"));
    const bool goOn = Dialogs().AskUserUnsavedChanges(QStringLiteral("Continue?"));
    const int mapType = Dialogs().AskForMapType(QStringLiteral("a.bgm"), 3, 2);
    const std::optional<QRgb> colour = Dialogs().AskForColor(qRgb(1, 2, 3), QStringLiteral("Colour"));
    TellUser(QStringLiteral("Done."));
    const std::string said = testing::internal::GetCapturedStderr();
    SetMissingWiringFatal(true);
    EXPECT_FALSE(yes);
    EXPECT_FALSE(goOn);
    EXPECT_EQ(mapType, -1);
    EXPECT_FALSE(colour.has_value());
    EXPECT_EQ(said,
        "Not installed by the application before its use: the dialogs that answer the user's questions\n"
        "Done.\n");
}
