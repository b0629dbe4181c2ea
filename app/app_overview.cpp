/*
 * Supplies the overview and minimap windows with the editor's pictures and binds the commands that
 * generate them. ViewerServices builds the callbacks both windows use; its queries look the editor
 * up each time and answer null, false, zero or empty when there is none. The pictures stay in the
 * editor's state and the viewers get pointers to them. A Generate command has the editor make a
 * picture, marks that part as changed and then updates the windows showing it.
 * CloseOverviewViewers has to run while the settings still exist.
 */
#include "app/app_overview.h"

#include "editor/menus/editcaptions.h"
#include "editor/menus/menubar1.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "windows/overview/windowmmm.h"
#include "windows/overview/windowovm.h"

#include <QAction>

#include <functional>

namespace {

WindowEditor* Editor()
{
    return WindowEditor::Exists() ? &WindowEditor::Instance() : nullptr;
}

// Null both without an editor and for an editor without a map, so callers need a single test.
MapClass* EditorMap()
{
    WindowEditor* editor = Editor();
    return editor ? editor->state.thisWindowMap.get() : nullptr;
}

// A small mix of what the mines overlay shows beside the map data: the terrains marked explosive.
std::uint64_t ExplosiveMarks()
{
    const TerrainElementListClass* table = ApplicationCanvasPaintSources().terrainTable;
    std::uint64_t mix = 1469598103934665603ull;
    // Without a table, or with no terrain marked explosive, the result is this start value.
    if (!table)
        return mix;
    for (int place = 0; place < table->ListRegularCount(); ++place) {
        const TerrainElementClass& entry = table->At(place);
        if (!entry.IsExplosive)
            continue;
        // Each class number is mixed in by an XOR and a multiplication that wraps at 64 bits, so
        // the order of the entries counts too. The inner cast keeps a negative number to 32 bits:
        // -1 enters as 4294967295.
        mix = (mix ^ std::uint64_t(std::uint32_t(entry.ClassNumber))) * 1099511628211ull;
    }
    return mix;
}

// Each call builds a separate set. The set keeps a reference to `settings`, which must stay alive
// until the services are taken back.
OverviewViewerServices ViewerServices(AppSettings& settings)
{
    OverviewViewerServices services;
    services.installMenuBar = [](QMainWindow* window) { MenuBar1::Instance().InstallOn(window); };
    services.bindMenuItem = [](QWidget* window, const QString& name, std::function<bool()> handler) {
        MenuBar1::Instance().AddWindowHandler(window, name, [handler = std::move(handler)](int) { return handler(); });
    };
    services.setEnableRules
        = [](QWidget* window, std::function<void(const OverviewViewerServices::ItemSetter&)> rules) {
              // Two adapters in one: the menu bar calls the outer function with itself, and the
              // window's rules get a setter that works on that menu bar. The setter holds the menu
              // bar by reference and is meant for use during the call only.
              MenuBar1::Instance().SetWindowEnableRules(window, [rules = std::move(rules)](MenuBar1& menus) {
                  rules([&menus](const QString& name, int index, bool enabled, std::optional<bool> checked) {
                      // A negative index addresses the item by name alone, and only then is the
                      // check mark considered; an empty `checked` leaves the mark as it is. From 0
                      // up, the index picks one entry under that name and `checked` is ignored.
                      if (index < 0) {
                          menus.SetEnabled(name, enabled);
                          if (checked)
                              menus.SetChecked(name, *checked);
                      }
                      else {
                          menus.SetEnabled(name, index, enabled);
                      }
                  });
              });
          };
    services.menuItem = [](const QString& name) { return MenuBar1::Instance().Item(name); };
    services.setPlainEditCaptions = [] { SetMenubarItemEditCaptions(MenuBar1::Instance(), -1, false, false, false); };
    services.showEditor = [] { WindowEditor::Instance().ShowMeNow(); };
    services.overview = []() -> const QImage* {
        WindowEditor* editor = Editor();
        // A pointer that is not null says that a map is open, not that its picture has been made;
        // the picture itself may still be empty. It points into the editor's state, so it must not
        // be kept after the editor is gone.
        return editor && editor->state.thisWindowMap ? &editor->state.thisWindowOverviewPicture : nullptr;
    };
    services.minimap = []() -> const QImage* {
        WindowEditor* editor = Editor();
        return editor && editor->state.thisWindowMap ? &editor->state.thisWindowMiniMapPicture : nullptr;
    };
    services.hasMap = [] { return EditorMap() != nullptr; };
    services.minimapSize = [] {
        const MapClass* map = EditorMap();
        // Without a map the size is Qt's default QSize, which is invalid, not 0 by 0.
        return map ? QSize(map->MapMMMWidth, map->MapMMMHeight) : QSize();
    };
    services.minefieldLayer = [](int width, int height, int diameter) {
        WindowEditor* editor = Editor();
        return editor ? editor->CreateMinefieldLayer(width, height, diameter) : QImage();
    };
    // One number that stands for what the mines overlay depends on: the map, its data changes, the
    // explosive terrains and their colour. It can be compared with an earlier one without drawing
    // the layer.
    services.minesKey = [&settings] {
        WindowEditor* editor = Editor();
        if (!editor)
            return std::uint64_t(0);
        // Map 2 after 5 changes gives 2 * 1000003 + 5 = 2000011. The factor keeps maps apart as
        // long as a map has fewer than 1000003 changes.
        std::uint64_t key = editor->state.thisMapSerial * 1000003ull + editor->state.thisMapDataChanges;
        key = key * 31 + ExplosiveMarks();
        return key * 31 + std::uint64_t(settings.gColorOVMExplosives);
    };
    services.hasBackground = [] {
        WindowEditor* editor = Editor();
        return editor && !editor->state.thisWindowLayer[0].isNull();
    };
    services.hasGirders = [] {
        const MapClass* map = EditorMap();
        return map && map->GirderCount > 0;
    };
    return services;
}

// One Generate command: the menu item's name, the code of the part it marks, and the work. `item`
// is a bare pointer; the string literals used here last as long as the program, so copies stay
// valid.
struct Generator {
    const char* item;
    int code; // 6 the overview, 5 the minimap
    std::function<void(WindowEditor&)> generate;
};

} // namespace

// Both classes get their settings and services here, before SetUpOverviewViewersOnStartup makes
// the windows.
void InstallOverviewViewers(AppSettings& settings)
{
    WindowOVM::SetApplicationSettings(&settings);
    WindowOVM::SetServices(ViewerServices(settings));
    WindowMMM::SetApplicationSettings(&settings);
    WindowMMM::SetServices(ViewerServices(settings));
}

void SetUpOverviewViewersOnStartup(const AppSettings& settings)
{
    WindowMMM::Instance().setVisible(settings.gCoordsWindows[WindowMMM::kWindowNumber].LastSavedVisibleAtStartup);
    WindowOVM::Instance().setVisible(settings.gCoordsWindows[WindowOVM::kWindowNumber].LastSavedVisibleAtStartup);
}

void CloseOverviewViewers()
{
    // Tested first, so that closing does not make a window only to delete it.
    if (WindowOVM::Exists())
        delete &WindowOVM::Instance();
    if (WindowMMM::Exists())
        delete &WindowMMM::Instance();
    // Only after the deletes, so the viewers still have their settings and services while they are
    // being destroyed.
    WindowOVM::SetApplicationSettings(nullptr);
    WindowOVM::SetServices({});
    WindowMMM::SetApplicationSettings(nullptr);
    WindowMMM::SetServices({});
}

void BindOverviewCommands(MenuBar1& menus)
{
    // Turns a pair of flags into a generator, so that the four background variants of each picture
    // differ only in their table rows.
    auto overview = [](bool trees, bool girders) {
        return [trees, girders](WindowEditor& editor) { editor.CreateOverviewFromBackground(trees, girders); };
    };
    auto minimap = [](bool trees, bool girders) {
        return [trees, girders](WindowEditor& editor) { editor.CreateMiniMapFromBackgroundFast(trees, girders); };
    };
    const Generator generators[] = { { "GenerateOVMfromBGM", 6, overview(false, false) },
        { "GenerateOVMfromBGMWithTreeImages", 6, overview(true, false) },
        { "GenerateOVMfromBGMWithGirder", 6, overview(false, true) },
        { "GenerateOVMfromBGMWithGirderAndTreeImages", 6, overview(true, true) },
        { "GenerateMMMfromOVM", 5, [](WindowEditor& editor) { editor.CreateMiniMapFromOverview(); } },
        { "GenerateMMMfromBGM", 5, minimap(false, false) },
        { "GenerateMMMfromBGMWithTreeImages", 5, minimap(true, false) },
        { "GenerateMMMfromBGMWithGirder", 5, minimap(false, true) },
        { "GenerateMMMfromBGMWithGirderAndTreeImages", 5, minimap(true, true) } };
    for (const Generator& generator : generators) {
        // The handler takes a copy of the row, because the table is local to this function and is
        // gone when a command runs. GenerateMMMfromBGMWithGirder, for example, makes the minimap
        // with trees false and girders true, marks 5 and repaints viewer 5.
        menus.AddApplicationHandler(QLatin1StringView(generator.item), [generator](int) {
            WindowEditor& editor = WindowEditor::Instance();
            // An editor that is already visible is not brought up again.
            if (!editor.isVisible())
                editor.ShowMeNow();
            generator.generate(editor);
            // The part is marked whatever the generator found to do, unless its picture could not be made.
            if (!editor.LastGenerationFailed())
                editor.MarkChanged(generator.code);
            if (generator.code == 6) {
                // Only a visible overview window is adjusted; a hidden or unmade one is left
                // alone. This step runs even when the generation failed.
                if (WindowOVM::Exists() && WindowOVM::Instance().isVisible())
                    WindowOVM::Instance().AdjustControlsOnThisWindow(false);
            }
            else {
                // The coordinates window shows the minimap as well, so it gets a new one while
                // coordinates are switched on.
                if (editor.state.thisCoordinatesOn)
                    CreateNewMinimapOnCoordinatesWindow(editor);
                RepaintOverviewViewer(5);
            }
            return true;
        });
    }
    // The two show commands look their window up when chosen, so they also work when it has not
    // been made yet.
    menus.AddApplicationHandler(QStringLiteral("MenuVisibilityOVM"), [](int) {
        WindowOVM::Instance().ShowMeNow();
        return false;
    });
    menus.AddApplicationHandler(QStringLiteral("MenuVisibilityMMM"), [](int) {
        WindowMMM::Instance().ShowMeNow();
        return false;
    });
}
