#pragma once

#include "editor/windoweditorhost.h"
#include "model/appsettings.h"
#include "windows/layers/windowlayers.h"
#include "windows/navigation/windownavigation.h"
#include "windows/terrain/windowterrain.h"
#include "windows/tools/windowtools.h"

// The palettes an editor window reaches (the tools, the coordinates window, the layers and the terrain table)
// named `settings` and a host over the running editor window, as the application names them at start-up, for
// the life of the object. At its end the palettes built meanwhile are closed and the names taken back, so that
// the next test starts without either. Declare it after the settings and before the editor window.
class PalettesNamed {
public:
    explicit PalettesNamed(AppSettings& settings)
        : host_(settings)
    {
        Name(&settings, &host_);
    }
    ~PalettesNamed()
    {
        Close<WindowTools>();
        Close<WindowNavigation>();
        Close<WindowLayers>();
        Close<WindowTerrain>();
        Name(nullptr, nullptr);
    }
    PalettesNamed(const PalettesNamed&) = delete;
    PalettesNamed& operator=(const PalettesNamed&) = delete;

    WindowEditorHost& Host() { return host_; }

private:
    static void Name(AppSettings* settings, EditorHost* host)
    {
        WindowTools::SetApplicationSettings(settings);
        WindowTools::SetHost(host);
        WindowNavigation::SetApplicationSettings(settings);
        WindowNavigation::SetHost(host);
        WindowLayers::SetApplicationSettings(settings);
        WindowLayers::SetHost(host);
        WindowTerrain::SetApplicationSettings(settings);
        WindowTerrain::SetHost(host);
    }
    template <class Window> static void Close()
    {
        if (Window::Exists())
            delete &Window::Instance();
    }

    WindowEditorHost host_;
};
