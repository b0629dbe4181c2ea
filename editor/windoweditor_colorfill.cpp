// The colour fill's settings window as the editor shows it: filled from the state, modal, and writing the
// confirmed settings or the cancel back into the state.
#include "editor/windoweditor.h"
#include "windows/floodfillcolor/windowfloodfillcoloradjust.h"

namespace {

class StateReceiver : public FloodFillColorReceiver {
public:
    explicit StateReceiver(WindowEditorState& state)
        : state_(state)
    {
    }
    void SetFloodFillCancel(bool cancel) override { state_.thisFloodFillCancel = cancel; }
    void SetFloodFillColorSettings(
        int redTolerance, int greenTolerance, int blueTolerance, bool obeyProtection, int scanQuality) override
    {
        state_.thisFloodFillRedTolerance = redTolerance;
        state_.thisFloodFillGreenTolerance = greenTolerance;
        state_.thisFloodFillBlueTolerance = blueTolerance;
        state_.thisFloodFillObeyWriteProtection = obeyProtection;
        state_.thisFloodFillScanQuality = scanQuality;
    }

private:
    WindowEditorState& state_;
};

} // namespace

void WindowEditor::ShowFloodFillColorAdjust()
{
    StateReceiver receiver(state);
    // A new window for each use, as it was the first time.
    WindowFloodFillColorAdjust window(Settings(), this);
    window.InitMe(state.thisFloodFillOldColor, state.thisFloodFillRedTolerance, state.thisFloodFillGreenTolerance,
        state.thisFloodFillBlueTolerance, state.thisFloodFillObeyWriteProtection, state.thisFloodFillScanQuality,
        &receiver);
    window.exec();
}
