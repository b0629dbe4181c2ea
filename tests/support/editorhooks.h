#pragma once

// For tests of the editor's own work that reaches other parts of the program through its hooks: every
// hook not yet installed becomes a stand-in that does nothing but note its name (when given a list) and
// answer the result type's default. A test that checks what a hook gets installs that hook itself,
// after this; one without the stand-ins stops at the first hook it reaches, naming it.

#include "editor/editorservices.h"

#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace editorhooks {

template <class Result, class... Args>
void InstallStandIn(EditorHook<Result(Args...)>& hook, std::vector<std::string>* calls)
{
    if (hook)
        return;
    hook = [calls, name = hook.Name()](Args...) -> Result {
        if (calls)
            calls->emplace_back(name);
        if constexpr (!std::is_void_v<Result>)
            return Result {};
    };
}

// `calls`, when given, must outlive the editor's use of the stand-ins.
inline void InstallStandIns(EditorServices& services, std::vector<std::string>* calls = nullptr)
{
    std::apply([&](const auto&... entry) { (InstallStandIn(services.*entry.member, calls), ...); }, kEditorServicesHooks);
}

// Services of stand-ins only, for an editor made in a test.
inline EditorServices StandIns(std::vector<std::string>* calls = nullptr)
{
    EditorServices services;
    InstallStandIns(services, calls);
    return services;
}

} // namespace editorhooks
