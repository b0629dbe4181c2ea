#pragma once

#include "windows/common/windowhousekeeping.h"

#include <QPointer>

#include <utility>

struct AppSettings;

// The one window of its kind in the running program (the elements file editor, the bulk replacement, the meta
// comments): built, not shown, on first use and again after it was closed, on the settings and with the
// services the application names once, before the first Instance(). A service that is not installed does
// nothing.
template <class Window, class ServicesOfWindow> class OneOfItsKind {
public:
    static Window& Instance()
    {
        QPointer<Window>& window = Built();
        if (!window) {
            window = new Window(SettingsOrDefaults(ApplicationSettings()));
            window->setAttribute(Qt::WA_DeleteOnClose);
        }
        return *window;
    }
    static bool Exists() { return !Built().isNull(); }
    static void SetApplicationSettings(AppSettings* settings) { ApplicationSettings() = settings; }
    static void SetServices(ServicesOfWindow services) { InstalledServices() = std::move(services); }
    static const ServicesOfWindow& Services() { return InstalledServices(); }

private:
    static QPointer<Window>& Built()
    {
        static QPointer<Window> window;
        return window;
    }
    static AppSettings*& ApplicationSettings()
    {
        static AppSettings* settings = nullptr;
        return settings;
    }
    static ServicesOfWindow& InstalledServices()
    {
        static ServicesOfWindow services;
        return services;
    }
};
