#pragma once

#include <QWidget>

class QLabel;
class TerrainElementListClass;

// The tree patch window, so far only as much as the terrain table asks of it: the terrain that the patch
// editor paints into a patch and the label that names it. Its editing comes with the window's own work.
class WindowTrees : public QWidget {
    Q_OBJECT
public:
    // The window of the running program, built (hidden) on first use.
    static WindowTrees& Instance();
    static bool Exists();
    // The element table the label names terrains from; the application names it once.
    static void SetTable(const TerrainElementListClass* table);

    explicit WindowTrees(const TerrainElementListClass* table, QWidget* parent = nullptr);

    // The class number the patch editor paints with; 0 or less is transparency.
    int thisSelectedTerrain = 0;

    QLabel* StaticTextTerrain() const { return staticTextTerrain_; }
    // Names thisSelectedTerrain in StaticTextTerrain.
    void ShowSelectedTerrain();

private:
    const TerrainElementListClass* table_;
    QLabel* staticTextTerrain_ = nullptr;
};

// The label's text for a terrain: "transparency" for 0 or less, "Terrain #" and the number above the
// table's regular entries, else the name of the entry at the place of that number.
QString TreesTerrainCaption(int terrain, const TerrainElementListClass* table);
