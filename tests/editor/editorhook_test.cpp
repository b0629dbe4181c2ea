#include <gtest/gtest.h>

#include "editor/editorservices.h"
#include "platform/missingwiring.h"

// A hook that the application has not installed never quietly does nothing: a test run stops naming it.
TEST(EditorHook, AHookNotInstalledStopsNamingItselfAndInARelease)
{
    EditorServices services;
    EXPECT_DEATH(services.showTools(), "the editor's hook showTools");
    EXPECT_DEATH(services.roofOperation(QStringLiteral("DeleteAllRoofsOutsideMap")), "the editor's hook roofOperation");

    // A release build goes on with the stand-in: nothing done, the result type's default answered.
    SetMissingWiringFatal(false);
    testing::internal::CaptureStderr();
    const bool changed = services.roofOperation(QStringLiteral("DeleteAllRoofsOutsideMap"));
    const std::optional<ToolButtonState> button = services.toolButton(3);
    SetMissingWiringFatal(true);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(changed);
    EXPECT_FALSE(button.has_value());
    EXPECT_NE(said.find("the editor's hook roofOperation"), std::string::npos) << said;
    EXPECT_NE(said.find("the editor's hook toolButton"), std::string::npos) << said;

    int pressed = 0;
    services.pressTool = [&pressed](int tool) { pressed = tool; };
    services.pressTool(7);
    EXPECT_EQ(pressed, 7);
}

// The name a hook reports is the one the wiring check lists it under.
TEST(EditorHook, EveryHookIsNamedAsItsListNamesIt)
{
    const EditorServices services;
    const auto check = [&](const auto& hook) { EXPECT_STREQ((services.*hook.member).Name(), hook.name); };
    std::apply([&](const auto&... hook) { (check(hook), ...); }, kEditorServicesHooks);
}
