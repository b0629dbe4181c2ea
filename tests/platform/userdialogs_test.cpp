#include <gtest/gtest.h>

#include "platform/userdialogs.h"

#include <memory>

// Dialogs installed and destroyed out of order, as a test's fixture and an application object may be, never
// leave the program talking to one that is gone: it falls back to the default, which answers No.
TEST(UserDialogs, OneDestroyedOutOfOrderIsNeverUsedAgain)
{
    auto first = std::make_unique<ScriptedDialogs>();
    first->defaultAnswer = true;
    auto second = std::make_unique<ScriptedDialogs>(); // remembers `first` to go back to
    EXPECT_EQ(&Dialogs(), second.get());

    first.reset(); // goes while remembered
    EXPECT_EQ(&Dialogs(), second.get()) << "one going out of turn leaves the installed one";
    second.reset(); // would go back to `first`
    EXPECT_FALSE(Dialogs().AskUser(QStringLiteral("still there?")));

    auto third = std::make_unique<ScriptedDialogs>();
    third->defaultAnswer = true;
    UserDialogs* previous = SetDialogs(nullptr);
    EXPECT_EQ(previous, third.get());
    SetDialogs(third.get());
    third.reset(); // goes while installed
    EXPECT_FALSE(Dialogs().AskUser(QStringLiteral("still there?")));
}
