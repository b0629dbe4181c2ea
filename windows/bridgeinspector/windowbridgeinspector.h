#pragma once

#include "model/bridgecoordinatesclass.h"

#include <QWidget>

#include <optional>

class QLabel;

// "Bridge Informations": the map's first bridge pair, blown and repaired, with the map's bridge and girder
// totals. It keeps the two entries of the map it was filled with and a working copy of each; editing them
// comes with the window's later form.
class WindowBridgeInspector : public QWidget {
public:
    // The one window, made hidden on first use.
    static WindowBridgeInspector& Instance();
    static bool Exists();

    explicit WindowBridgeInspector(QWidget* parent = nullptr);
    ~WindowBridgeInspector() override;

    // Shows the window at its saved place and size (its entry of gCoordsWindows when one is set).
    void ShowMeNow(const QRect& saved = {});
    // Shows the pair (either may be none) and the totals; the girder total only for map types above 2.
    void FillWithData(const BridgeCoordinatesClass* blown, const BridgeCoordinatesClass* repaired, int bridgeCount,
        int bridgeImageCount, int mapType, int girderImageCount);

    QLabel* Label(const char* name) const;
    const BridgeCoordinatesClass* MapEntry(int index) const { return index == 0 ? blown_ : repaired_; }
    const std::optional<BridgeCoordinatesClass>& WorkingCopy(int index) const { return copies_[index == 0 ? 0 : 1]; }
    int MapType() const { return mapType_; }
    bool ChangesMade() const { return changesMade_; }

private:
    const BridgeCoordinatesClass* blown_ = nullptr;
    const BridgeCoordinatesClass* repaired_ = nullptr;
    std::optional<BridgeCoordinatesClass> copies_[2];
    int mapType_ = 2;
    bool changesMade_ = false;
};
