#include "windows/common/windowhousekeeping.h"

#include "model/appsettings.h"
#include "windows/common/editorhost.h"
#include "windows/common/floatingwindow.h"

#include <QApplication>
#include <QScrollBar>
#include <QString>
#include <QWidget>

namespace {

const QChar kBullet(0x2022);

bool HasModifiedMark(const QString& title)
{
    // The blank before the bullet is not tested, just the length and the last character.
    return title.size() >= 3 && title.back() == kBullet;
}

} // namespace

AppSettings& SettingsOrDefaults(AppSettings* settings, const char* window)
{
    if (!settings)
        ReportMissingWiring(window);
    return settings ? *settings : StandInSettings();
}

template <> EditorHost& StandInHost<EditorHost>()
{
    static NoEditorHost none;
    return none;
}

QString TitleWithModifiedMark(const QString& title, bool modified)
{
    if (modified)
        return HasModifiedMark(title) ? title : title + u' ' + kBullet;
    // Two characters go, the blank and the bullet: "Map •" becomes "Map".
    return HasModifiedMark(title) ? title.chopped(2) : title;
}

void SetWindowModified(QWidget* window, bool modified)
{
    if (!window)
        return;
    window->setWindowTitle(TitleWithModifiedMark(window->windowTitle(), modified));
}

void ShowInFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

WindowCoordinatesClass* KeepWindowPlace(AppSettings& settings, int windowNumber, const QWidget& window, bool placing)
{
    // Geometry changes made by the program itself must not overwrite the place that was stored.
    if (settings.gWeAreLoadingOnStart || placing)
        return nullptr;
    WindowCoordinatesClass& entry = settings.gCoordsWindows[std::size_t(windowNumber)];
    entry.Top = window.geometry().top();
    entry.Left = window.geometry().left();
    entry.Width = window.geometry().width();
    entry.Height = window.geometry().height();
    return &entry;
}

void AdjustAllScrollbarsToLiveScrolling(bool liveScroll)
{
    // The child search is recursive, so nested bars are reached; windows created later need
    // another call.
    for (QWidget* window : QApplication::topLevelWidgets())
        for (QScrollBar* bar : window->findChildren<QScrollBar*>())
            bar->setTracking(liveScroll);
}

OptimizedScreenLayout ComputeOptimizedScreenLayout(
    const QRect& available, QSize tools, QSize navigation, QSize mapProperties, QSize layers)
{
    const int top = 44;
    const int left = available.left() + 4;
    const int right = available.left() + available.width() - 96;
    const int bottom = available.height();

    OptimizedScreenLayout layout;
    layout.tools = { left, top };
    // With available.left() 0, tools 100 wide, a height of 1000 and navigation 200 high,
    // navigation lands at x 4 + 100 + 8 = 112, y 800.
    layout.navigation = { layout.tools.x() + tools.width() + 8, bottom - navigation.height() };
    layout.mapProperties = { layout.navigation.x() + navigation.width() + 8, bottom - mapProperties.height() };
    // the layers palette sits 14 above the working area and 16 beyond its right edge
    layout.layers = { right - layers.width() + 16, top - 14 };
    layout.terrain = { layout.layers.x(), top + layers.height() + 4 };
    layout.terrainWidth = layers.width();
    const int editorLeft = layout.tools.x() + tools.width() + 4;
    // With a width of 1920, tools 100 and layers 200 wide, right is 1824 and editorLeft 108, so
    // the editor is 1824 - 200 - 108 - 4 = 1512 wide.
    layout.editor = QRect(editorLeft, top + 10, right - layers.width() - editorLeft - 4, tools.height() - 80);
    return layout;
}
