#pragma once

#include "model/appsettings.h"

// Names `settings` (and the host, for a window that takes one) to the floating window class `Window` as the
// application does at start-up, for the life of the object; at its end the window built meanwhile is closed
// and the names are taken back, so that the next test starts without either.
template <class Window> class NamedToWindow {
public:
    template <class... Host>
    explicit NamedToWindow(AppSettings& settings, Host*... host)
    {
        Window::SetApplicationSettings(&settings);
        (Window::SetHost(host), ...);
    }
    ~NamedToWindow()
    {
        if (Window::Exists())
            delete &Window::Instance();
        Window::SetApplicationSettings(nullptr);
        if constexpr (requires { Window::SetHost(nullptr); })
            Window::SetHost(nullptr);
    }
    NamedToWindow(const NamedToWindow&) = delete;
    NamedToWindow& operator=(const NamedToWindow&) = delete;
};
