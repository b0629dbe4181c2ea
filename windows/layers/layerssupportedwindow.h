#pragma once

// A window whose picture layers the layers palette switches: the map editor (six layers) or the overview
// window (0 the overview, 4 the mines). The palette finds it among the windows it is given and hands it
// every button click.
class LayersSupportedWindow {
public:
    enum class Kind { Editor, Overview };

    virtual ~LayersSupportedWindow() = default;
    virtual Kind LayersKind() const = 0;
    // Sets the layer's setting, its menu check mark and the palette's button, then shows the change.
    virtual void LayerMenuItemAction(int layer, bool visible) = 0;
};
