/*
 * Runs a LOS calculation for the editor's open map and puts the finished table into the editor's
 * state. The menu command and the generateLos service both end in GenerateLos, which checks its
 * preconditions, builds a request, lets RecalculateLos work behind a progress window and then
 * checks that the map is still the same before the swap. A flag shared by the whole program keeps
 * a second run from starting inside the first.
 */
#include "editor/los/losgeneration.h"

#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "platform/processor.h"
#include "platform/userdialogs.h"

#include <QElapsedTimer>

namespace {

// The progress window of the application's dialogs, with the cancel that it polls.
class DialogsLosProgress : public LosProgress {
public:
    DialogsLosProgress() { clock_.start(); }
    void Start(int steps, const QString& text) override { Dialogs().ProgressStart(steps, text, true); }
    void Go(int step) override { Dialogs().ProgressGo(step); }
    void SetText(const QString& text) override { Dialogs().ProgressSetText(text); }
    bool Cancelled() override { return Dialogs().ProgressCancelled(); }
    // Sixtieths of a second since construction: 500 ms gives 500 * 60 / 1000 = 30. Multiplying
    // first keeps the fraction that dividing first would lose.
    std::int64_t Ticks() override { return clock_.elapsed() * 60 / 1000; }
    void Close() override { Dialogs().ProgressClose(); }

private:
    QElapsedTimer clock_;
};

bool gRunning = false;

} // namespace

bool GenerateLos(WindowEditor& editor, const TerrainElementListClass& elements, LosWay way,
    const std::array<int, 4>& limits)
{
    if (gRunning)
        return false;
    // The distance-only way does without terrain entries, so it alone may run with an empty list.
    if (way != LosWay::DistanceOnly && elements.ListRegularCount() < 1) {
        TellUser(QString::fromUtf16(kLosTextNoElements));
        return false;
    }
    WindowEditorState& state = editor.state;
    MapClass* map = state.thisWindowMap.get();
    if (!map)
        return false;

    // Set only after the early returns above; the guard object clears it on every way out from
    // here, exceptions included. A return placed between the two would block all later runs.
    gRunning = true;
    struct Done {
        ~Done() { gRunning = false; }
    } done;

    map->ScanForNegativeValues(false);
    AppSettings& settings = editor.Settings();
    LosRunRequest request;
    request.map = LosMapInputOf(*map, elements);
    request.limits = limits;
    request.blockingOriginal = settings.gLOSblockingOriginal;
    request.blockingTolp = settings.gLOSblockingTolp;
    request.threads = UsableProcessors();
    const int xTiles = map->MapXTiles;
    const int yTiles = map->MapYTiles;
    // The serial and the size are noted now, because the map may be replaced or resized before the
    // result arrives.
    const std::uint64_t serial = state.thisMapSerial;

    settings.gUserCancel = false;
    DialogsLosProgress progress;
    LosRunResult result = RecalculateLos(way, request, progress);

    if (result.end == LosRunEnd::Refused)
        TellUser(result.message);
    // Only a refusal brings a message; a cancelled run ends silently with the old table in place.
    if (result.end != LosRunEnd::Complete)
        return false;
    // The result belongs to the map the run started on, at the size it had then.
    if (state.thisWindowMap.get() != map || state.thisMapSerial != serial || map->MapXTiles != xTiles
        || map->MapYTiles != yTiles)
        return false;
    // The swap comes before the marking, the notice and the redraw, so whatever reads the table in
    // response finds the new one.
    state.thisWindowLOS = std::make_unique<LosDataClass>(std::move(result.table));
    editor.MarkChanged(4);
    editor.MapOrLosChanged();
    editor.Canvas1Refresh();
    return true;
}

void MenuFileGenerateLOS(WindowEditor& editor, const TerrainElementListClass& elements)
{
    const AppSettings& settings = editor.Settings();
    std::array<int, 4> limits { -1, -1, -1, -1 };
    if (settings.gLOSPreferDistanceRestriction)
        limits = settings.gLOSDistance;
    // These numbers are not those of the generateLos service: style 0 is the original way here,
    // while the service counts it as 1 and keeps 0 for the distance limits alone.
    switch (settings.gLOSCalcStyle) {
    case 0:
        GenerateLos(editor, elements, LosWay::Original, limits);
        break;
    case 1:
        GenerateLos(editor, elements, LosWay::ElevationTile, limits);
        break;
    case 2:
        GenerateLos(editor, elements, LosWay::MegaTile, limits);
        break;
    default:
        // no way by that number: the elements file is still asked for, and nothing else happens
        if (elements.ListRegularCount() < 1)
            TellUser(QString::fromUtf16(kLosTextNoElements));
        break;
    }
}

void InstallLosCommands(WindowEditor& editor, const TerrainElementListClass& elements)
{
    // The handler installed so far is copied before the assignment replaces it, and item names
    // other than the one handled here go on to it. Whoever installs a file command handler later
    // must chain in the same way, or this command is lost.
    auto previous = editor.services.fileCommand;
    editor.services.fileCommand = [&editor, &elements, previous = std::move(previous)](const QString& itemName) {
        if (itemName == QLatin1String("MenuFileGenerateLOS"))
            MenuFileGenerateLOS(editor, elements);
        else if (previous)
            previous(itemName);
    };
    editor.services.generateLos = [&editor, &elements](int way, std::array<int, 4> limits) {
        // The service passes a plain int, so the range is checked before the cast; other numbers
        // are ignored.
        if (way >= 0 && way <= 3)
            GenerateLos(editor, elements, LosWay(way), limits);
    };
}
