#pragma once

#include "model/roofcoordinatesclass.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;

// What the roof inspector needs of the editor window: its clear command for the roof shown.
class RoofInspectorHost {
public:
    virtual ~RoofInspectorHost() = default;
    // Deletes `roof` of the editor's map as Edit > Clear does with it highlighted and roofs shown.
    virtual void ClearRoof(RoofCoordinatesClass* roof) = 0;
};

// "Roof informations": shows one roof entry of the editor's map, its place in the roof list, the number of
// entries and the entry's values, of a working copy of its own. The values are shown only; editing them is
// left to the window's later form.
class WindowRoofInspector : public QWidget {
    Q_OBJECT
public:
    // The one window, made hidden on first use.
    static WindowRoofInspector& Instance();
    static bool Exists();
    static void SetHost(RoofInspectorHost* host);

    explicit WindowRoofInspector(QWidget* parent = nullptr);
    ~WindowRoofInspector() override;

    void ShowMeNow();
    // Shows the roof at `index` of the list that starts at `listHead`, or no roof ("no roof selected" while
    // the map has roofs, else "no roof selectable"); the vertex, visible width, vertex count and image count
    // fields only for map types above 2.
    void FillWithData(RoofCoordinatesClass* listHead, int index, int roofCount, int mapType);
    // Deletes the roof shown from the map through the editor.
    void ActionClearThisRoof();

    QLabel* StaticTextTitle() const { return title_; }
    QLabel* StaticTextTotal() const { return total_; }
    QLineEdit* Field(const char* name) const;
    // The working copy of the roof shown, or none.
    const std::optional<RoofCoordinatesClass>& WorkingCopy() const { return copy_; }
    bool ChangesMade() const { return changesMade_; }

private:
    QLabel* title_ = nullptr;
    QLabel* total_ = nullptr;
    std::optional<RoofCoordinatesClass> copy_;
    RoofCoordinatesClass* shown_ = nullptr;
    bool changesMade_ = false;
};
