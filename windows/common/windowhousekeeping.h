#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

struct AppSettings;
struct WindowCoordinatesClass;
class EditorHost;
class QWidget;

// The application's settings as they were named to `window`; none named is a fault of the wiring, reported
// (a test run stops), after which a release build goes on with defaults (see FloatingWindow).
AppSettings& SettingsOrDefaults(AppSettings* settings, const char* window);

// Marks a window as changed by a blank and a bullet at the end of its title, or takes the mark off.
// A title shorter than three characters never counts as marked. Calling it twice with the same state
// changes the title once.
void SetWindowModified(QWidget* window, bool modified);
// The same rule on a bare title.
QString TitleWithModifiedMark(const QString& title, bool modified);

// Shows the window and brings it in front of the others, as the active one.
void ShowInFront(QWidget* window);

// Keeps the window's place and size in its entry `windowNumber` of gCoordsWindows, unless the program is
// loading its settings or the window is being placed (`placing`). Answers the entry written, for what else the
// window keeps there, or nullptr when nothing was written.
WindowCoordinatesClass* KeepWindowPlace(AppSettings& settings, int windowNumber, const QWidget& window, bool placing);

// Applies the live-scroll setting to every scroll bar of every open window: with it on, a scroll bar
// reports its value while its thumb is dragged, otherwise only when the thumb is let go.
void AdjustAllScrollbarsToLiveScrolling(bool liveScroll);

// The places of the optimized screen layout, worked out from the screen's available area and the
// sizes that the five floating windows have when they are shown. The available top edge plays no part.
struct OptimizedScreenLayout {
    QPoint tools;
    QPoint navigation;
    QPoint mapProperties;
    QPoint layers;
    QPoint terrain;
    int terrainWidth = 0;
    QRect editor;
};

OptimizedScreenLayout ComputeOptimizedScreenLayout(
    const QRect& available, QSize tools, QSize navigation, QSize mapProperties, QSize layers);
