/*
 * Carries the map picture commands of the File menu from a menu item to the editor window's
 * graphics operations. BindMapGraphicsCommands registers handlers by item name; each looks up the
 * editor when it runs, and the helpers above it ask for a file and pass the name to a MapGraphics
 * object made for that one call. Single items carry their target or kind in the handler, while
 * composite families choose theirs by the index the menu bar passes. InstallGraphicsServices
 * separately gives an editor its scaling function and file choosers.
 */
#include "app/app_graphics.h"

#include "app/app_overview.h"
#include "app/filechooser_open.h"
#include "app/filechooser_save.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"

#include <vector>

namespace {

// Null when no map is open. The editor's state keeps ownership, so the pointer is good only while
// that map stays open.
MapClass* OpenMap(WindowEditor& editor)
{
    return editor.state.thisWindowMap.get();
}

// Rounds the map's depth to one of two saved depths: 32 and 24 give 24, while 16 and 8 both give
// 16.
int PictureDepth(const MapClass& map)
{
    return map.MapColorDepth >= 24 ? 24 : 16;
}

// The platform's picture export: the user names the file, and its suffix picks the format.
QString ChoosePictureExportFile()
{
    return Choosers().ChooseSaveFile({ QString(), QString(),
        QStringLiteral("PNG graphics file;JPEG graphics file;BMP graphics file;PICT graphics file;any file"),
        QString() });
}

// The chooser itself is passed, not a file name, so the graphics operation decides when to ask the
// user.
bool ExportPicture(WindowEditor& editor, const QString& kind)
{
    return EditorGraphics(editor).ExportBackgroundPicture(kind, ChoosePictureExportFile);
}

// `what` is the wording for the file chooser and `kind` selects the picture to export, so the two
// may differ, as with "shadow" and "Shadow". A cancelled chooser gives an empty name, which ends
// the export and returns false.
bool ExportTarga(WindowEditor& editor, const QString& what, const QString& kind)
{
    const QString file = SaveTargaFile(QString(), what);
    return !file.isEmpty() && EditorGraphics(editor).ExportBackgroundTARGA(file, kind);
}

// Brings the editor forward: always, or only while it is hidden.
void Forward(WindowEditor& editor, bool always)
{
    if (always || !editor.isVisible())
        editor.ShowMeNow();
}

enum class Source { Picture, Targa };

// `target` names the picture to replace and `code` is what MarkChanged gets for it, so the two
// must be kept in step. The window comes forward before the chooser opens, and the load's result
// alone decides whether the change is marked.
void ImportPicture(WindowEditor& editor, Source source, const QString& target, int code, bool alwaysForward)
{
    Forward(editor, alwaysForward);
    const QString file = source == Source::Picture ? GetPictureFile() : GetTargaFile();
    MapGraphics graphics = EditorGraphics(editor);
    const bool read = source == Source::Picture ? graphics.LoadBackgroundPicture(file, target)
                                                : graphics.LoadBackgroundTARGA(file, target);
    if (read)
        editor.MarkChanged(code);
}

void ImportOVMFile(WindowEditor& editor)
{
    Forward(editor, false);
    // Tested before the chooser opens, so the user is not asked for a file that no map could take.
    // The window has come forward by then even when there is no map.
    if (!OpenMap(editor))
        return;
    const QString file = GetGraphicsFile(editor.Settings(), QStringLiteral("OVM"));
    if (!file.isEmpty())
        EditorGraphics(editor).ImportOVMFile(file);
}

// Export BGM file...: the background, then, where they exist, the shadow and trunk layers as TARGA
// files; a layer whose chooser was cancelled is passed over.
void ExportBGMFile(WindowEditor& editor)
{
    MapClass* map = OpenMap(editor);
    if (!map)
        return;
    const QString file = SaveBGMFile(editor.Settings(), QString(), QStringLiteral("BGM"));
    // A cancelled chooser or a failed save ends the command here, so the layer files are offered
    // only after the background has been written.
    if (file.isEmpty() || !EditorGraphics(editor).SaveBGMFile(file, MapPictureKind::BGM, false, PictureDepth(*map)))
        return;
    // Layer 2 is the shadow and layer 3 the trunks. Each is tested on its own, so a map without a
    // shadow can still export its trunks.
    if (!editor.state.thisWindowLayer[2].isNull())
        EditorGraphics(editor).ExportBackgroundTARGA(
            SaveTargaFile(QString(), QStringLiteral("shadow")), QStringLiteral("Shadow"));
    if (!editor.state.thisWindowLayer[3].isNull())
        EditorGraphics(editor).ExportBackgroundTARGA(
            SaveTargaFile(QString(), QStringLiteral("trunks")), QStringLiteral("Trunks"));
}

// `chooserKind` only steers the file chooser, while `kind` and `combine` decide what is saved. The
// combined export, for instance, asks for "combined layers BGM" but saves kind BGM with `combine`
// true.
void ExportMapPictureFile(WindowEditor& editor, const QString& chooserKind, MapPictureKind kind, bool combine)
{
    MapClass* map = OpenMap(editor);
    if (!map)
        return;
    const QString file = SaveBGMFile(editor.Settings(), QString(), chooserKind);
    if (!file.isEmpty())
        EditorGraphics(editor).SaveBGMFile(file, kind, combine, PictureDepth(*map));
}

// One member of a composite family: its kind for the picture export, or its chooser text and kind for
// the TARGA export.
struct Composite {
    const char* kind;
    const char* what; // null: through the picture export
};

// `index` is the position of the chosen item within its family. With the tree family, index 2
// exports "TreeImagesWhite" as a picture and index 3 the same kind as TARGA; an index outside the
// list, such as -1 or 4, does nothing.
void ExportComposite(WindowEditor& editor, const std::vector<Composite>& family, int index)
{
    if (!OpenMap(editor) || index < 0 || index >= int(family.size()))
        return;
    const Composite& member = family[size_t(index)];
    if (member.what)
        ExportTarga(editor, QLatin1StringView(member.what), QLatin1StringView(member.kind));
    else
        ExportPicture(editor, QLatin1StringView(member.kind));
}

} // namespace

void BindMapGraphicsCommands(MenuBar1& menus)
{
    // `result` is what the handler tells the menu bar; the application's handlers mostly say False.
    auto bind = [&menus](const char* name, std::function<void(WindowEditor&, int)> work, bool result = false) {
        // The editor is fetched at each call and not captured, so a handler holds no reference to
        // an editor window that may have been replaced since binding.
        menus.AddApplicationHandler(QLatin1StringView(name), [work = std::move(work), result](int index) {
            work(WindowEditor::Instance(), index);
            return result;
        });
    };
    // Builds the handler for one import item. `target` is captured as a bare pointer, which works
    // because the callers pass string literals; a temporary buffer would be gone when the command
    // runs.
    auto picture = [](Source source, const char* target, int code, bool alwaysForward) {
        return [=](WindowEditor& editor, int) {
            ImportPicture(editor, source, QLatin1StringView(target), code, alwaysForward);
        };
    };
    // The codes for MarkChanged go with the target: 1 for BGM, 6 for OVM, 5 for MMM. Only the two
    // overview imports leave an already visible window where it is.
    bind("ImportImportBackgroundPict", picture(Source::Picture, "BGM", 1, true));
    bind("ImportImportBackgroundTarga", picture(Source::Targa, "BGM", 1, true));
    bind("ImportImportOVMFile", [](WindowEditor& editor, int) { ImportOVMFile(editor); });
    bind("ImportImportOverviewPict", picture(Source::Picture, "OVM", 6, false));
    bind("ImportImportOverviewTarga", picture(Source::Targa, "OVM", 6, false));
    bind("ImportImportMinimapPict", picture(Source::Picture, "MMM", 5, true));
    bind("ImportImportMinimapTarga", picture(Source::Targa, "MMM", 5, true));

    bind("ExportExportBGMFile", [](WindowEditor& editor, int) { ExportBGMFile(editor); });
    bind("ExportExportCombinedBGM", [](WindowEditor& editor, int) {
        ExportMapPictureFile(editor, QStringLiteral("combined layers BGM"), MapPictureKind::BGM, true);
    });
    bind("ExportExportOVMFile", [](WindowEditor& editor, int) {
        ExportMapPictureFile(editor, QStringLiteral("OVM"), MapPictureKind::OVM, false);
    });
    bind("ExportExportMMMFile", [](WindowEditor& editor, int) {
        ExportMapPictureFile(editor, QStringLiteral("MMM"), MapPictureKind::MMM, false);
    });

    // The picture exports need an open map; the TARGA exports ask for the file first and write nothing
    // without one.
    struct Export {
        const char* pictureItem;
        const char* targaItem;
        const char* kind;
        const char* what;
    };
    // Each row binds two menu items, one for the picture export and one for the TARGA export of
    // the same kind.
    for (const Export& item : { Export { "ExportExportBackgroundPict", "ExportExportBackgroundTarga", "BGM", "BGM" },
             Export { "ExportExportShadowPicture", "ExportExportShadowTarga", "Shadow", "shadow" },
             Export { "ExportExportTrunkPicture", "ExportExportTrunkTarga", "Trunks", "trunks" },
             Export { "ExportExportCombinedPicture", "ExportExportCombinedTarga", "combined Backgr. & Shadow & Trunks",
                 "combined backgr." },
             Export { "ExportExportElevationGreyscalePicture", "ExportExportElevationGreyscaleTARGA",
                 "ElevationGreyscale", "elevation greyscale picture" },
             Export { "ExportExportOverviewPict", "ExportExportOverviewTarga", "OVM", "OVM" },
             Export { "ExportExportMinimapPict", "ExportExportMinimapTarga", "MMM", "MMM" },
             Export { "ExportExportScreenshotPicture", "ExportExportScreenshotTarga", "Screenshot", "Screenshot" } }) {
        // The rows last only as long as the loop, so the handlers capture these strings by value
        // and not a reference to `item`.
        const QString kind = QLatin1StringView(item.kind);
        const QString what = QLatin1StringView(item.what);
        bind(item.pictureItem, [kind](WindowEditor& editor, int) {
            if (OpenMap(editor))
                ExportPicture(editor, kind);
        });
        bind(item.targaItem, [kind, what](WindowEditor& editor, int) { ExportTarga(editor, what, kind); });
    }

    // The order in these lists must match the order of the menu items, because the index alone
    // selects the entry. Picture and TARGA alternate: roof index 4 is "Exterior" as a picture,
    // index 5 the same as TARGA.
    const std::vector<Composite> roofs = { { "Interior", nullptr }, { "Interior", "interior background" },
        { "InteriorWhite", nullptr }, { "InteriorWhite", "interior white" }, { "Exterior", nullptr },
        { "Exterior", "exterior background" }, { "ExteriorWhite", nullptr }, { "ExteriorWhite", "exterior white" } };
    const std::vector<Composite> trees
        = { { "TreeImagesBGM", nullptr }, { "TreeImagesBGM", "tree images on background" },
              { "TreeImagesWhite", nullptr }, { "TreeImagesWhite", "tree images on white" } };
    const std::vector<Composite> girders
        = { { "GirderUndamagedBGM", nullptr }, { "GirderUndamagedBGM", "girder undamaged on background" },
              { "GirderUndamagedWhite", nullptr }, { "GirderUndamagedWhite", "girder undamaged on white" } };
    // Here the picture and TARGA entries spell their kinds differently, "Mines on OVM" against
    // "MinesOVM", and each string goes to its own export operation exactly as written.
    const std::vector<Composite> mines = { { "Mines on OVM", nullptr }, { "MinesOVM", "mines/explosives on OVM" },
        { "Mines on WHITE", nullptr }, { "MinesWhite", "mines/explosives white" } };
    bind("ExportInteriorBGMpict", [roofs](WindowEditor& editor, int index) { ExportComposite(editor, roofs, index); });
    // The tree and girder handlers answer true to the menu bar; the other handlers bound in this
    // function answer false.
    bind(
        "ExportTreeImagesBGMpict", [trees](WindowEditor& editor, int index) { ExportComposite(editor, trees, index); },
        true);
    bind(
        "ExportGirderUndamagedPict",
        [girders](WindowEditor& editor, int index) { ExportComposite(editor, girders, index); }, true);
    bind("ExportMinesOVMPict", [mines](WindowEditor& editor, int index) { ExportComposite(editor, mines, index); });

    BindOverviewCommands(menus);
}

GraphicsFileChoosers ApplicationGraphicsFileChoosers(const AppSettings& settings)
{
    // Holds a reference to the settings, so they must outlive every copy of these choosers,
    // including those kept by the editor.
    return { [&settings](const QString& kind) { return GetGraphicsFile(settings, kind); },
        [] { return GetPictureFile(); } };
}

void InstallGraphicsServices(WindowEditor& editor)
{
    // The callback refers to the editor that stores it, so it must not be copied to something that
    // outlives that window. The last argument is fixed at 255 for calls made this way.
    editor.services.scaleGraphics = [&editor](int oldWidth, int oldHeight, int newWidth, int newHeight, int depth) {
        return editor.ScalingGraphics(oldWidth, oldHeight, newWidth, newHeight, depth, 255);
    };
    const GraphicsFileChoosers choosers = ApplicationGraphicsFileChoosers(editor.Settings());
    // The roof file commands ask for a file of kind "RFM" through the same chooser.
    editor.services.chooseGraphicsFile = choosers.graphicsFile;
    InstallGraphicsCommands(editor, choosers);
}
