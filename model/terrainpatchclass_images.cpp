/*
 * Gives entries their pictures according to an image source code: none, a TARGA file, the
 * clipboard or a built-in tree. One method prepares the cut-out and records the code, then hands
 * over to the loader for that source, which may still change the code afterwards. The same method
 * serves the restoring of a stored chain, which first sorts out the entries that would otherwise
 * need a dialog or the clipboard.
 */
#include "model/appsettings.h"
#include "model/terrainpatchclass.h"
#include "model/treepatchimages.h"

void TerrainPatchClass::FillImageLocal(const QImage& picture, int colorDepth)
{
    ImageLocal->ImageCutOut = DrawnCopyAtDepth(picture, colorDepth);
    // Clears any mark left by the previous picture; only the InitAs methods set it for built-in
    // trees.
    ImageLocal->ImageTransparent = false;
}

void TerrainPatchClass::SetImageAccordingToImageSource(
    int code, const QString& path, int opacity, const QImage& picture, TreePatchImageServices& images)
{
    // The guard protects the entry's role as library root or member; the parameter still decides
    // below which picture is loaded.
    if (ImageSource != kImageLibraryMember && ImageSource != kImageLibraryRoot)
        ImageSource = code;
    if (code == kImageNone) {
        ImageLocal.reset();
        return;
    }
    const AppSettings& settings = images.Settings();
    // An existing cut-out is reused, so its opacity and remembered path survive a change of
    // picture.
    if (!ImageLocal) {
        ImageLocal = std::make_shared<GraphicsCutOutClass>();
        ImageLocal->Init(settings.gDefaultOpacity);
    }
    if (opacity >= 0)
        ImageLocal->Opacity = opacity;
    // Must come before the loading below, which reads the TARGA file's path from the cut-out.
    if (!path.isEmpty())
        ImageLocal->AbsolutePath = path;

    if (code == kImageTarga)
        LoadTargaPicture(images);
    else if (code == kImageClipboard)
        TakePastedPicture(picture, images);
    else if (code >= kImageFirstBuiltIn && code <= kImageLastBuiltIn)
        FillImageLocal(images.BuiltInTreePicture(code), settings.gInternalColorDepth);
}

void TerrainPatchClass::LoadTargaPicture(TreePatchImageServices& images)
{
    const QString file = ImageLocal->AbsolutePath.isEmpty() ? images.ChooseTargaFile() : ImageLocal->AbsolutePath;
    const QImage loaded = file.isEmpty() ? QImage() : images.LoadTarga(file, images.Settings().gPreferencesErrorMsgOn);
    if (loaded.isNull()) {
        // Overrides the guard for library entries as well, and the cut-out goes with its
        // remembered path and opacity.
        ImageSource = kImageNone;
        ImageLocal.reset();
        return;
    }
    ImageLocal->ImageCutOut = loaded;
    ImageLocal->ImageTransparent = false;
    ImageLocal->AbsolutePath = file;
}

void TerrainPatchClass::TakePastedPicture(const QImage& picture, TreePatchImageServices& images)
{
    const QImage source = picture.isNull() ? images.ClipboardPicture() : picture;
    // With nothing to paste, the cut-out keeps the picture it had.
    if (source.isNull())
        return;
    ImageLocal->ImageCutOut = DrawnCopyAtDepth(source, images.Settings().gInternalColorDepth);
    ImageLocal->ImageTransparent = false;
    if (ImageLocal->ImageCutOut.isNull())
        return;
    // The question concerns top-level entries only, so library entries finish here.
    if (ImageSource == kImageLibraryMember || ImageSource == kImageLibraryRoot)
        return;
    if (!images.AskUser(QStringLiteral("Image pasted in from clipboard to an entry of the top level area. This image "
                                       "will be lost on program-close. Save it to external file?")))
        return;
    const QString what = QStringLiteral("tree image");
    const QString file = images.ChooseTargaSaveFile(what);
    if (file.isEmpty() || !images.WriteTarga(file, ImageLocal->ImageCutOut, what))
        return;
    // Switches to code 1 only once the file is written; a refusal, a cancelled dialog or a failed
    // write leaves code 2.
    ImageSource = kImageTarga;
    ImageLocal->AbsolutePath = file;
}

void GiveRestoredTreePatchesTheirPictures(TerrainPatchClass* head, TreePatchImageServices& images)
{
    for (TerrainPatchClass* patch = head; patch; patch = patch->successor.get()) {
        // Read once up front, because loading can reset the entry's source to 0.
        const int code = patch->ImageSource;
        if (code == TerrainPatchClass::kImageTarga) {
            // A stored code 1 without a path would open a dialog while the program starts.
            if (patch->ImageLocal && !patch->ImageLocal->AbsolutePath.isEmpty())
                patch->SetImageAccordingToImageSource(code, QString(), -1, QImage(), images);
            else {
                patch->ImageSource = TerrainPatchClass::kImageNone;
                patch->ImageLocal.reset();
            }
        }
        else if (code == TerrainPatchClass::kImageClipboard) {
            if (patch->ImageLocal)
                patch->ImageLocal->ImageCutOut = QImage();
        }
        else if (code >= TerrainPatchClass::kImageFirstBuiltIn && code <= TerrainPatchClass::kImageLastBuiltIn) {
            // The empty path and the opacity of -1 keep the values restored with the entry.
            patch->SetImageAccordingToImageSource(code, QString(), -1, QImage(), images);
        }
    }
}
