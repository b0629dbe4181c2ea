#pragma once

#include "platform/missingwiring.h"
#include "windows/common/floatingpalette.h"
#include "windows/common/geometrybeingapplied.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <utility>

struct AppSettings;
struct WindowCoordinatesClass;

// The editor window that every floating window belongs to, as the application names it: a function, since
// File > Close puts a new editor window in the place of the old one. None in a program without an editor.
void SetFloatingWindowsOwner(std::function<QWidget*()> owner);
QWidget* FloatingWindowsOwner();

// The frame of a floating window: a tool window with a title bar and a close button and no maximise button,
// which the window manager keeps above the editor window it belongs to.
inline constexpr Qt::WindowFlags kFloatingWindowFlags
    = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Makes `window` a floating window: it takes the frame above (its modality and its stays-on-top hint kept),
// and before each show it becomes a tool window of the owner, so that it stays above the editor whatever is
// clicked, maximised or raised, as a Mac keeps floating windows above the document windows of their program.
void MakeFloatingWindow(QWidget& window);
// The link that keeps `window` (made by MakeFloatingWindow) over the owner; nullptr for another window.
const FloatingPaletteLink* FloatingLinkOf(const QWidget& window);
// Every shown floating window that is not yet a tool window of the owner on screen becomes one, at its place
// and without taking the focus (the owner was not on screen when it was shown, or it is a new editor window).
void FloatShownWindowsOverTheEditor();

// The place keeping of a window: its geometry goes to its entry of gCoordsWindows when the user moves or
// resizes it, and never while the program loads its settings or the window places itself.
class FloatingWindowPlace {
public:
    // True while the window applies its stored geometry: the move and resize handling stores nothing meanwhile.
    bool thisWeAreResizingMoving = false;

protected:
    // What a report of the geometry a window gave itself, which X11 sends later, after the call has returned
    // (a hidden window's even only when it is shown), does: it is stored like any other, or it stores nothing
    // (a window whose entry is not its geometry as such: a palette kept clear of the editor's menu bar).
    enum class LateReport { Stored, Ignored };
    // Gives `window` `geometry` as its own placing (the work of InitMe): nothing is stored meanwhile.
    void ApplyPlace(QWidget& window, const QRect& geometry, LateReport late = LateReport::Stored);
    // The entry `windowNumber` that a move or resize of `window` now stores into: nullptr while the program
    // loads its settings, while the window places itself, and for the report of the geometry it applied.
    WindowCoordinatesClass* EntryToKeep(AppSettings& settings, int windowNumber, const QWidget& window);
    // Keeps `stored` (the window's place and what it keeps of its size: the whole window, its content below
    // the menu bar, …) in its entry; answers the entry written, for what else the window keeps there.
    WindowCoordinatesClass* KeepPlace(AppSettings& settings, int windowNumber, const QWidget& window, const QRect& stored);
    // Keeps the place of a palette, unless it was pushed under the menu bar or off the screen's left edge: the
    // entry then keeps its last good top or left. Answers the entry, for the size the palette keeps, or nullptr.
    WindowCoordinatesClass* KeepGoodPlace(AppSettings& settings, int windowNumber, const QWidget& window);

    // Tells a geometry of the window's now: the first that is not the one applied ends the wait for its report.
    void NoteGeometry(const QWidget& window) { applied_.IsApplied(window.geometry()); }

private:
    GeometryBeingApplied applied_;
};

// The defaults that a window built without the application's settings works on (after the report).
AppSettings& StandInSettings();
// The host that does nothing, for a window built without the application's (after the report); each host
// kind gives its own.
template <class Host> Host& StandInHost();

// The services of a window that takes none.
struct NoWindowServices { };

namespace floatingwindow_detail {
struct NoPlace { };
} // namespace floatingwindow_detail

// One floating window of the program, `Window`, built on the Qt window class `Base`: the one window of its kind,
// reached through its class, built on first use and again after it was closed, on the settings, the host
// (`Host`, none when void) and the services the application named before; the frame and the owner of a
// floating window; and its place keeping (unless `Base` brings its own). A window asked for before the
// application named its settings or its host is a fault of the wiring: it is reported (in a test run it stops
// the program), and a release build goes on with defaults and a host that does nothing, so the user's map is kept.
//
//     class WindowThing : public FloatingWindow<WindowThing, QWidget, ThingHost> { Q_OBJECT ... };
//     WindowThing& WindowThing::Instance() { return Built([] { return new WindowThing(NewSettings(), NewHost()); }); }
template <class Window, class Base, class Host = void, class ServicesOfWindow = NoWindowServices>
class FloatingWindow : public Base,
                       public std::conditional_t<std::is_base_of_v<FloatingWindowPlace, Base>, floatingwindow_detail::NoPlace,
                           FloatingWindowPlace> {
public:
    static bool Exists() { return !Slot().isNull(); }
    static void SetApplicationSettings(AppSettings* settings) { NamedSettings() = settings; }
    static void SetHost(Host* host)
        requires(!std::is_void_v<Host>)
    {
        NamedHost() = host;
    }
    static void SetServices(ServicesOfWindow services) { NamedServices() = std::move(services); }
    static const ServicesOfWindow& Services() { return NamedServices(); }
    // What the application named, for the check of its wiring.
    static AppSettings* ApplicationSettings() { return NamedSettings(); }
    static Host* ApplicationHost()
        requires(!std::is_void_v<Host>)
    {
        return NamedHost();
    }

    // Keeps the shown window a tool window of the editor window on screen.
    void FloatOverTheEditor() { FloatShownWindowsOverTheEditor(); }
    const FloatingPaletteLink& Link() const { return *FloatingLinkOf(*this); }

protected:
    // What the window class `Base` is built from; never another window (a window is neither copied nor moved).
    template <class... Args>
        requires(!(std::is_base_of_v<FloatingWindow, std::remove_cvref_t<Args>> || ...))
    explicit FloatingWindow(Args&&... args)
        : Base(std::forward<Args>(args)...)
    {
        MakeFloatingWindow(*this);
    }

    // The window of the running program: `build` makes it when there is none. It ends when it is closed,
    // unless it lasts the whole run (closing it only hides it).
    enum class Closing { Ends, Hides };
    template <class Build> static Window& Built(Build build, Closing closing = Closing::Ends)
    {
        QPointer<Window>& window = Slot();
        if (!window) {
            window = build();
            window->setAttribute(Qt::WA_DeleteOnClose, closing == Closing::Ends);
        }
        return *window;
    }
    // The window that Built made, or none.
    static Window* Made() { return Slot().data(); }
    // The next Built makes a new window (the one made is closed and waits for its deletion).
    static void Forget() { Slot() = nullptr; }

    // What a window built by Built works on: what the application named, else the reported stand-ins.
    static AppSettings& NewSettings()
    {
        if (!NamedSettings())
            ReportMissingWiring(Window::staticMetaObject.className());
        return NamedSettings() ? *NamedSettings() : StandInSettings();
    }
    static std::add_lvalue_reference_t<Host> NewHost()
        requires(!std::is_void_v<Host>)
    {
        return RequiredHost() ? *NamedHost() : StandInHost<Host>();
    }
    // The host the application named, reported when it named none.
    static Host* RequiredHost()
        requires(!std::is_void_v<Host>)
    {
        if (!NamedHost())
            ReportMissingWiring(Window::staticMetaObject.className());
        return NamedHost();
    }

private:
    static QPointer<Window>& Slot()
    {
        static QPointer<Window> window;
        return window;
    }
    static AppSettings*& NamedSettings()
    {
        static AppSettings* settings = nullptr;
        return settings;
    }
    static auto& NamedHost()
    {
        static std::conditional_t<std::is_void_v<Host>, void*, Host*> host = nullptr;
        return host;
    }
    static ServicesOfWindow& NamedServices()
    {
        static ServicesOfWindow services;
        return services;
    }
};
