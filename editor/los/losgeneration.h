#pragma once

#include "operations/los/losways.h"

#include <array>

class TerrainElementListClass;
class WindowEditor;

// The one runner of the Generate LOS command and the LOS actions window's generate buttons: the checks
// with their messages, the scan for negative values, the calculation behind the application-modal
// progress window, and the swap. The editor keeps its LOS table, and the map its LOS change flag, unless
// the calculation completes on the map it started on: a cancelled or refused run leaves them as they
// were, so that Save never overwrites a good LOS file with a broken table. Returns whether a new table
// was put in place.
//
// The terrain ways need an elements file: without one, "no terrain element file loaded, LOS cannot be
// generated!" and nothing else. Without a map nothing happens. A run already under way is not joined.
bool GenerateLos(WindowEditor& editor, const TerrainElementListClass& elements, LosWay way,
    const std::array<int, 4>& limits);

// File > Generate LOS: the way that gLOSCalcStyle names (0 original, 1 elevation tiles, 2 deployment
// tiles; any other value computes nothing), with the limits gLOSDistance in layer order while
// gLOSPreferDistanceRestriction is on, otherwise none.
void MenuFileGenerateLOS(WindowEditor& editor, const TerrainElementListClass& elements);

// Binds File > Generate LOS and the editor's generateLos service to the runner over `elements`, which
// must outlive the editor.
void InstallLosCommands(WindowEditor& editor, const TerrainElementListClass& elements);
