#pragma once

#include "platform/missingwiring.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

// A function of the program that the application installs into the editor. Called while none is installed,
// it reports the missing piece by its name (fatal in a test program or a debug build) and then does nothing,
// answering the result type's default: no command ever quietly passes over work that another part owes it.
template <class Signature> class EditorHook;

template <class Result, class... Args> class EditorHook<Result(Args...)> {
public:
    using Function = std::function<Result(Args...)>;

    explicit EditorHook(const char* name)
        : name_(name)
    {
    }

    EditorHook& operator=(Function function)
    {
        function_ = std::move(function);
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(function_); }
    const char* Name() const { return name_; }
    // What is installed, possibly nothing: for an installer that wraps the hook another one installed.
    const Function& Installed() const { return function_; }

    Result operator()(Args... args) const
    {
        if (!function_) {
            ReportMissingWiring((std::string("the editor's hook ") + name_).c_str());
            if constexpr (!std::is_void_v<Result>)
                return Result {};
            else
                return;
        }
        return function_(std::forward<Args>(args)...);
    }

private:
    const char* name_;
    Function function_;
};
