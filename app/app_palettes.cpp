#include "app/app_palettes.h"

#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "resources/pictures.h"
#include "windows/layers/windowlayers.h"
#include "windows/navigation/windownavigation.h"
#include "windows/terrain/windowterrain.h"
#include "windows/tools/windowtools.h"

#include <QEvent>
#include <QLabel>
#include <QWindow>

namespace {

// The shown palettes take their stored places again, clear of the editor's title and menu bars where they now lie.
void PlacePalettesAgain(WindowEditor& editor)
{
    if (WindowTools::Exists() && WindowTools::Instance().isVisible())
        WindowTools::Instance().InitMe();
    if (WindowTerrain::Exists() && WindowTerrain::Instance().isVisible())
        WindowTerrain::Instance().InitMe();
    if (WindowLayers::Exists() && WindowLayers::Instance().isVisible()) {
        if (editor.Settings().gLayerBoundToWindow < 0)
            WindowLayers::Instance().InitMe();
        else
            editor.LetWindowLayersFollowMyTitleBar();
    }
}

// Keeps the floating palettes with one editor window: once the editor is on screen (at start-up, and when
// a closed editor window was replaced) they become its tool windows, and while it is maximised or full
// screen, and when it comes back from that, they keep clear of its title and menu bars.
class PalettesWithTheEditor : public QObject {
public:
    explicit PalettesWithTheEditor(WindowEditor& editor)
        : QObject(&editor)
        , editor_(editor)
    {
        editor.installEventFilter(this);
        editor.winId();
        // Queued: the window is told before it is asked onto the screen, and the palettes must follow it there.
        connect(
            editor.windowHandle(), &QWindow::visibleChanged, this,
            [](bool visible) {
                if (visible)
                    FloatShownWindowsOverTheEditor();
            },
            Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::WindowStateChange || type == QEvent::Move || type == QEvent::Resize) {
            if (editor_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
                reportsToCome_ = 2;
                PlacePalettesAgain(editor_);
            }
            else if (reportsToCome_ > 0) {
                // Back from it, the window manager reports the state, the new size and the new place one after
                // the other in an order of its own: the palettes are placed again until the size and the place
                // have come.
                PlacePalettesAgain(editor_);
                if (type != QEvent::WindowStateChange)
                    --reportsToCome_;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    WindowEditor& editor_;
    int reportsToCome_ = 0;
};

} // namespace

void InstallPaletteServices(WindowEditor& editor, std::function<bool()> startedUp)
{
    new PalettesWithTheEditor(editor);
    editor.services.showTools = [startedUp = std::move(startedUp)] {
        if (startedUp && !startedUp()) {
            WindowTools::Instance();
            return;
        }
        WindowTools::Instance().ShowMeNow();
    };
    editor.services.showCoordinates = [] { WindowNavigation::Instance().ShowMeNow(); };

    // The layers palette: shown at its place, then at its window's title bar, with the editor's selection.
    editor.services.showLayers = [&editor] {
        WindowLayers::Instance().ShowMeNow();
        editor.LetWindowLayersFollowMyTitleBar();
        editor.ShowSelectedValuesInWindowLayers();
    };
    editor.services.layersFollowParentWindow = [](int window) {
        if (WindowLayers::Exists())
            WindowLayers::Instance().FollowParentWindow(window);
    };
    editor.services.showLayersSelectedText = [](const QString& text) {
        if (WindowLayers::Exists())
            WindowLayers::Instance().ShowSelectedText(text);
    };
    auto hideOthers = editor.services.hideFloatingWindows;
    editor.services.hideFloatingWindows = [hideOthers] {
        if (WindowLayers::Exists())
            WindowLayers::Instance().hide();
        if (hideOthers)
            hideOthers();
    };

    // What the canvas input and the edit modes reach of the palette and the read-outs.
    editor.services.toolsVisible = [] { return WindowTools::Exists() && WindowTools::Instance().isVisible(); };
    editor.services.pressTool = [](int tool) {
        WindowTools& tools = WindowTools::Instance();
        if (BevelButtonTool* button = tools.Tool(tool))
            button->SetValue(true);
        tools.BevelButtonToolAction(tool);
    };
    editor.services.showSelectedElevation = [](int elevation) {
        if (WindowTools::Exists())
            WindowTools::Instance().ShowSelectedElevation(elevation);
    };
    editor.services.toolButton = [](int index) -> std::optional<ToolButtonState> {
        const BevelButtonTool* button = WindowTools::Instance().Tool(index);
        if (!button)
            return std::nullopt;
        // The button's own states: the palette window may be hidden.
        return ToolButtonState { !button->isHidden(), button->isEnabled(), button->HelpTag() };
    };
    editor.services.showVE2Tools = [](bool ve2) {
        WindowTools& tools = WindowTools::Instance();
        for (int tool : { 2, 26 })
            tools.Tool(tool)->setHidden(!ve2);
    };
    editor.services.setRoofToolButtons = [](bool bridge, const QString& defineHelpTag) {
        if (!WindowTools::Exists())
            return;
        WindowTools& tools = WindowTools::Instance();
        tools.Tool(25)->SetValue(!bridge);
        tools.Tool(26)->SetValue(bridge);
        const QString target = bridge ? QStringLiteral("bridge image") : QStringLiteral("roof");
        tools.Tool(27)->SetHelpTag(QStringLiteral("select area for new %1 by rectangle").arg(target));
        tools.Tool(28)->SetHelpTag(QStringLiteral("select area for new %1 by polygon").arg(target));
        tools.Tool(29)->SetHelpTag(defineHelpTag);
        tools.Tool(30)->SetHelpTag(QStringLiteral("delete %1").arg(target));
        tools.Tool(27)->SetIcon(bridge ? Pictures::imageRectB() : Pictures::imageRectR());
        tools.Tool(28)->SetIcon(bridge ? Pictures::imagePolyB() : Pictures::imagePolyR());
        tools.Tool(30)->SetIcon(bridge ? Pictures::imageEraserB() : Pictures::imageEraserR());
        // Bridge pictures are cut out by rectangle only.
        for (int tool = 27; tool <= 30; ++tool)
            tools.Tool(tool)->setEnabled(!(bridge && tool == 28));
    };
    editor.services.setToolsForVorazoBridge = [](bool vorazoBridge) {
        if (!WindowTools::Exists())
            return;
        WindowTools& tools = WindowTools::Instance();
        for (int tool : { 5, 7, 8, 9, 10 })
            tools.Tool(tool)->setEnabled(!vorazoBridge);
        tools.SetBevelButtonToolIcon(6, vorazoBridge);
    };
    editor.services.showCoordinatesReadout = [](const CoordinatesReadout& readout) {
        if (!WindowNavigation::Exists())
            return;
        const WindowNavigation& window = WindowNavigation::Instance();
        auto write = [](QLabel* line, const std::optional<QString>& text) {
            if (text)
                line->setText(*text);
        };
        write(window.StaticTextPixelPos(), readout.pixel);
        write(window.StaticTextDeploy(), readout.deploy);
        write(window.StaticTextETile(), readout.tile);
        write(window.StaticTextCutOut(), readout.cutOut);
        write(window.StaticTextTerrain(), readout.terrain);
        if (readout.cutOutVisible)
            window.StaticTextCutOut()->setVisible(*readout.cutOutVisible);
        if (readout.terrainVisible)
            window.StaticTextTerrain()->setVisible(*readout.terrainVisible);
    };
}

void SetUpPalettesOnStartup(const AppSettings& settings)
{
    WindowNavigation::Instance().setVisible(settings.gCoordsWindows[kWindowNavigation].LastSavedVisibleAtStartup);
    WindowTools& tools = WindowTools::Instance();
    tools.setVisible(settings.gCoordsWindows[kWindowTools].LastSavedVisibleAtStartup);
    WindowLayers::Instance().setVisible(settings.gCoordsWindows[kWindowLayers].LastSavedVisibleAtStartup);
    if (settings.gWindowToolsStyle == 1)
        tools.SetControlsToHorizontalWindowStyle();
    else
        tools.SetControlsToVerticalWindowStyle();
}

void ClosePalettes()
{
    // Deleted outright: a window that outlives the application's settings would store into them.
    if (WindowTools::Exists())
        delete &WindowTools::Instance();
    if (WindowNavigation::Exists())
        delete &WindowNavigation::Instance();
    if (WindowLayers::Exists())
        delete &WindowLayers::Instance();
}
