#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

// A picture with the place where it lies on the map's layer pictures, the file it came from and the
// opacity of its shadow: the picture of a tree patch, the cover of a tree library, a placed copy of a
// patch's picture, or a piece of the editor's graphics undo. It owns its picture.
class GraphicsCutOutClass {
public:
    QImage ImageCutOut; // null: no picture
    std::int32_t Top = 0;
    std::int32_t Left = 0;
    QString AbsolutePath; // the 16-bit TARGA file the picture was read from or saved to, or empty
    // 0 to 100: how strongly the picture's black pixels darken the layer beneath them when stamped.
    std::int32_t Opacity = 0;
    // The picture's transparency mode: its pure white pixels are left out when it is drawn.
    bool ImageTransparent = false;

    // Ready to be a new patch picture: no picture, at (0, 0), no path, the default opacity.
    void Init(int defaultOpacity);

    // A deep copy: the same position, path, opacity and transparency mode, and a new picture at
    // `colorDepth` bits drawn from this one (a picture of another depth looks the same in it).
    std::shared_ptr<GraphicsCutOutClass> TransferMyDatas(int colorDepth) const;
};

// A new picture of `source`'s size at `colorDepth` bits (16, 24 or 32), white all over, with `source`
// drawn into it at (0, 0): pixels a see-through picture leaves out stay white, 16-bit colours widen as
// the game reads them (the 5-bit value times 8). Null when `source` is
// null or the picture cannot be made.
QImage DrawnCopyAtDepth(const QImage& source, int colorDepth);
