#include "windows/elementsfileeditor/windowelementsfileeditor.h"

#include "model/appsettings.h"
#include "windows/common/windowhousekeeping.h"

#include <QCloseEvent>
#include <QPointer>

namespace {

QPointer<WindowElementsFileEditor> gInstance;
AppSettings* gApplicationSettings = nullptr;

} // namespace

void WindowElementsFileEditor::SetApplicationSettings(AppSettings* settings)
{
    gApplicationSettings = settings;
}

bool WindowElementsFileEditor::Exists()
{
    return !gInstance.isNull();
}

WindowElementsFileEditor& WindowElementsFileEditor::Instance()
{
    if (!gInstance) {
        gInstance = new WindowElementsFileEditor(SettingsOrDefaults(gApplicationSettings));
        gInstance->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *gInstance;
}

WindowElementsFileEditor::WindowElementsFileEditor(AppSettings& settings, QWidget* parent)
    : QMainWindow(parent)
    , settings_(settings)
{
    setObjectName(QStringLiteral("WindowElementsFileEditor"));
    setWindowTitle(QStringLiteral("Editing external Terrain-Elements"));
    setCentralWidget(new QWidget(this));
    resize(550, 507);
    setMinimumSize(64, 64);
    setMaximumSize(800, 32000);
    InitMe();
}

void WindowElementsFileEditor::InitMe()
{
    thisWeAreResizingMoving = true;
    const WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    if (entry.Width > 0 && entry.Height > 0)
        setGeometry(entry.Left, entry.Top, entry.Width, entry.Height);
    thisWeAreResizingMoving = false;
}

void WindowElementsFileEditor::ShowMeNow()
{
    InitMe();
    show();
    raise();
    activateWindow();
}

void WindowElementsFileEditor::TransferWindowSizeToGlobalProperties()
{
    if (settings_.gWeAreLoadingOnStart || thisWeAreResizingMoving)
        return;
    WindowCoordinatesClass& entry = settings_.gCoordsWindows[kWindowNumber];
    entry.Top = geometry().top();
    entry.Left = geometry().left();
    entry.Width = geometry().width();
    entry.Height = geometry().height();
}

void WindowElementsFileEditor::closeEvent(QCloseEvent* event)
{
    TransferWindowSizeToGlobalProperties();
    event->accept();
}
