#pragma once

#include "formats/bgmfile.h"
#include "model/mapclass.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <functional>

struct AppSettings;

// The pictures that the editor window holds for the open map, reached by reference: the map graphics
// operations below read and replace them. The editor builds one over its own state; tests build one
// over pictures of their own.
struct MapGraphicsPictures {
    MapClass* map = nullptr; // null while no map is open
    std::array<QImage, 4>& layers; // 0 background, 1 shadowed background, 2 shadow, 3 trunks
    QImage& overview;
    QImage& minimap;
    QImage& interiorBack;
    QString& interiorBackName;
    QImage& elevationGreyscale;
    QImage& interiorWhite; // the holder of the roof composites
    QImage& treeImage; // the holder of the tree-image and girder composites
};

// The work of other parts of the program that the graphics operations call on; each may be left
// empty, and then that step is skipped (tests leave most of them so). markChanged alone has a
// stand-in: without it the map's own change flag of the code is set.
struct MapGraphicsHooks {
    std::function<void(int code)> markChanged;
    // From the plain background, without tree images or girders. While a map set opens, a refused
    // background leaves the map without one until the set's files are read (it then gets the white
    // background of a new map): an overview computed then has no background to start from.
    std::function<void()> generateOverview;
    std::function<void()> generateMinimapFromOverview;
    std::function<void()> generateMinimapFast; // straight from the plain background
    std::function<void(const QString& path)> loadRoofFile; // replaces the map's roof list
    std::function<void(int code)> repaintViewer; // 6 the overview window, 5 the minimap window, when shown
    std::function<void()> coordinatesMinimap; // the coordinates window's minimap, when that window is on
    std::function<void(bool scroll, bool resize)> adjustControls; // repaints the map canvas
    std::function<void()> bridgesChanged; // the bridge inspector, when shown
    std::function<void(int layer)> layerAdded; // 2 shadow or 3 trunks: enable its palette button
    std::function<void(int layer)> layerRemoved; // 0, 2 or 3 after a clear: palette button, export caption
    std::function<void()> interiorAdded; // the added-interior layer becomes available
    std::function<void()> elevationFromGreyscale; // elevations from the greyscale picture
    // Builders of the export composites (roofs, sprites, elevations, girders, mines, canvas).
    // False when the composite could not be built: the holder then keeps its former picture.
    std::function<bool(bool white)> buildInterior; // into interiorBack (white false) or interiorWhite (true)
    std::function<bool(bool white)> buildExterior; // into interiorWhite
    std::function<void(bool white)> buildTreeImages; // into treeImage
    std::function<void()> buildElevationGreyscale; // into elevationGreyscale
    std::function<void(QImage& picture)> pasteUndamagedGirders;
    std::function<QImage(int width, int height, int diameter)> minefieldLayer; // transparent where no mine
    std::function<void(QImage& picture)> paintScreenshot; // the whole map as the canvas paints it
};

// The largest "Screenshot" picture, in bytes at 32 bits a pixel, the depth the map view paints in:
// picture writers index pictures with 32-bit integers. A larger map gets the memory message.
inline constexpr std::int64_t kLargestScreenshotBytes = std::int64_t(1) << 31;

// Shadowed background: the background where the shadow is pure white (or absent), elsewhere the
// background pixel with its value scaled by the shadow pixel's, keeping hue and saturation. A 16-bit
// shadow's 0x7FFF counts as pure white. Only pixels inside both pictures are read; the result has the
// background's size and format. Null when it cannot be had.
QImage ShadowedBackground(const QImage& background, const QImage& shadow);

// The base with the trunk layer drawn over it, its white left out; the base's size and format.
QImage WithTrunks(const QImage& base, const QImage& trunks);

// The part of the map that the editor's canvas shows, in minimap pixels: the scroll position and the
// canvas size scaled by minimap size over map size, each truncated; 0 along a side whose map size is 0.
QRect MiniMapViewRect(QSize minimap, QSize mapPixels, QPoint scroll, QSize canvas);

// The load, import, export and layer operations of the map's pictures, as the editor window runs
// them. Messages and questions go through Dialogs(); every operation tells success by its result.
class MapGraphics {
public:
    MapGraphics(MapGraphicsPictures pictures, const AppSettings& settings, MapGraphicsHooks hooks = {})
        : pictures_(pictures)
        , settings_(settings)
        , hooks_(std::move(hooks))
    {
    }

    // ---- map picture files (mapgraphics_files.cpp) ----
    // Reads a background file; with companions also the overview, minimap, bridge and roof files of the
    // set (or computes a missing overview and minimap). The colour depth, the background and its size
    // and path change only when the whole file was read; a file too short for its pixels is refused, and
    // its companions are read all the same.
    bool LoadBGMFile(const QString& path, bool withCompanions, int mapType);
    bool LoadOVMGraphics(const QString& path, int mapType, bool computeMinimap);
    bool LoadMMMGraphics(const QString& path, int mapType);
    bool LoadBridgFile(const QString& path);
    // Writes the background (combined with its shadows and trunks when asked), the overview or the
    // minimap as the game's file.
    bool SaveBGMFile(const QString& path, MapPictureKind kind, bool combine, int bitDepth);

    // The import commands: each marks its part changed only when the load succeeded.
    bool ImportBGMFile(const QString& path); // 1
    bool ImportOVMFile(const QString& path); // 6
    bool ImportMMMFile(const QString& path); // 5
    bool ImportBridgFile(const QString& path); // 2

    // ---- layers from picture and TARGA files (mapgraphics_layers.cpp) ----
    // Targets: "BGM", "Interior", "ElevationGreyscale", "Trunks", "Shadow" (pictures only), "OVM", "MMM".
    bool LoadBackgroundPicture(const QString& path, const QString& target);
    bool LoadBackgroundTARGA(const QString& path, const QString& target);
    bool LoadShadowTARGA(const QString& path);

    // The Add commands; a failed add keeps what the target held.
    bool AddPicture(const QString& path, const QString& target);
    bool AddTarga(const QString& path, const QString& target); // "Shadow" goes to LoadShadowTARGA

    // Asks, then empties a layer (0 background: white at its size; 2 shadow; 3 trunks).
    bool EraseLayer(int index, const QString& name);
    // Every present layer at the map's pixel size, its old picture in the top left corner.
    bool AdjustLayersToMapSize();
    // The background replaced by the background with the roofs' exterior pictures over it.
    bool ExteriorFromBackground();

    // ---- exports (mapgraphics_export.cpp) ----
    // The picture of an export kind ("BGM", "Shadow", "Trunks", "combined Backgr. & Shadow & Trunks",
    // "Screenshot", "OVM", "MMM", "Interior", "InteriorWhite", "Exterior", "ExteriorWhite",
    // "TreeImagesBGM", "TreeImagesWhite", "GirderUndamagedBGM", "GirderUndamagedWhite",
    // "ElevationGreyscale", "Mines on OVM" / "MinesOVM", "Mines on WHITE" / "MinesWhite"), building
    // composites and rebuilding holders as the kind asks. Null when there is none; `forTarga` selects
    // the TARGA export's rules (the minimap needs a background; the mines kinds report memory).
    QImage PictureForExport(const QString& kind, bool forTarga);
    // Writes the kind's picture in the picture format chosen (by the suffix when empty).
    bool ExportBackgroundPicture(const QString& kind, const QString& path, const QByteArray& format = {});
    // The same, the file asked for only once there is a picture to write (empty when the user cancelled);
    // a name without a suffix is written as PNG.
    bool ExportBackgroundPicture(const QString& kind, const std::function<QString()>& choosePath);
    // Builds the kind's picture, then writes it as a 16-bit TARGA file when a path is given.
    bool ExportBackgroundTARGA(const QString& path, const QString& kind);

    const MapGraphicsPictures& Pictures() const { return pictures_; }
    const MapGraphicsHooks& Hooks() const { return hooks_; }

private:
    void Mark(int code);
    void Call(const std::function<void()>& hook)
    {
        if (hook)
            hook();
    }
    void AdjustControls(bool scroll, bool resize);
    void RepaintViewer(int code);
    bool LoadOverviewOrMinimap(const QString& path, int mapType, MapPictureKind kind, bool computeMinimap);
    // The overview, minimap, (VE2) bridge and roof files of the open set, in this order, each under the
    // progress caption given; a missing overview or minimap is computed when the settings ask for it.
    void LoadCompanionFiles(int fileType, const std::function<void(const QString&)>& caption);
    bool SizeQuestion(const QString& prefix, int width, int height) const;
    QImage MapSized(const QImage& picture) const;
    bool Place(QImage picture, const QString& target, const QString& progressText);
    void Added(const QString& path, const QString& target);
    QImage CombinedBackground();

    MapGraphicsPictures pictures_;
    const AppSettings& settings_;
    MapGraphicsHooks hooks_;
};
