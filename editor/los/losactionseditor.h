#pragma once

#include "windows/losactions/windowlosactions.h"

#include <functional>

class WindowEditor;

// The LOS actions window's view of the editor window that `editor` names (null while there is none):
// its map, its LOS table, its change marking, the LOS runner and the Edit menu's captions. A switched
// or copied layer shows on the map at once.
class EditorLosActions : public LosActionsEditor {
public:
    // The editor window of the moment (WindowEditor::Instance() while one exists).
    EditorLosActions();
    explicit EditorLosActions(std::function<WindowEditor*()> editor);

    bool HasMap() const override;
    LosDataClass* LosTable() const override;
    void MarkLosChanged() override;
    void GenerateLos(int way, const std::array<int, 4>& limits) override;
    void SetPlainEditCaptions() override;

private:
    std::function<WindowEditor*()> editor_;
};
