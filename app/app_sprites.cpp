/*
 * Loads a sprite file into the application's list and settings, or empties both, and then gives
 * the map view the list as it now stands.
 */
#include "app/app.h"
#include "app/filechooser.h"
#include "editor/paint/canvaspaint_editor.h"
#include "formats/spritefile.h"
#include "platform/fileerror.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString ChooseSpriteFile()
{
    return Choosers().ChooseOpenFile({ QStringLiteral("Select a VH-Sprite-File for Input"),
        QStringLiteral("select a sprite-file to be loaded into RAM."), QStringLiteral("Select"),
        QStringLiteral("any file") });
}

// The map view draws the trees from the application's list as it now is.
void HandSpritesToTheMapView(const std::vector<VHSpriteClass>& sprites)
{
    // Starts from the sources now in use, so that replacing the sprites leaves the others as they
    // are.
    CanvasPaintSources sources = ApplicationCanvasPaintSources();
    sources.sprites = sprites;
    SetCanvasPaintSources(std::move(sources));
}

} // namespace

void App::ReadSpriteFile(const QString& path)
{
    QString chosen = path;
    // A missing or unreadable path leads to one question to the user; a cancelled or unreadable
    // choice then leaves the loaded sprites in place.
    if (chosen.isEmpty() || !IsReadableFile(QFileInfo(chosen))) {
        chosen = ChooseSpriteFile();
        if (chosen.isEmpty() || !IsReadableFile(QFileInfo(chosen)))
            return;
    }
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    const QFileInfo info(chosen);
    SpriteFileReadResult read = ReadSpriteBytes(bytes, info.fileName(), settings.gInternalColorDepth);
    // List, count, path and header ID change together or not at all, while the reader's messages
    // are shown in both cases.
    if (read.read) {
        settings.gSpriteTerrainFilePath = info.absoluteFilePath();
        settings.gSpriteTerrainFileHeaderID = read.headerID;
        gSpriteList = std::move(read.sprites);
        // Counted from the application's list, because the vector in `read` has just been moved
        // from.
        settings.gSpriteCount = int(gSpriteList.size());
        HandSpritesToTheMapView(gSpriteList);
    }
    for (const QString& message : read.messages)
        AskUserOkay(message);
}

void App::UnloadSpriteFile()
{
    settings.gSpriteCount = 0;
    gSpriteList.clear();
    settings.gSpriteTerrainFileHeaderID.clear();
    settings.gSpriteTerrainFilePath.clear();
    HandSpritesToTheMapView(gSpriteList);
}
