/*
 * Handles the right half of the tree image window: loading and unloading the sprite file, its
 * display settings, and the labels that describe the loaded file. Loading and unloading are left
 * to services, after which the labels are filled again from the settings. A path too long for its
 * label is shortened in the middle and stays whole in the tooltip.
 */
#include "windows/treeimage/windowtreeimage.h"

#include "model/appsettings.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

void WindowTreeImage::BevelButtonLoadSprites_Action()
{
    // The labels are refreshed even without a service or after a load that changed nothing, since
    // they show only what the settings hold.
    if (services_.loadSprites)
        services_.loadSprites();
    SetLoadedSpriteFileInfos();
}

void WindowTreeImage::BevelButtonUnloadSprites_Action()
{
    if (services_.unloadSprites)
        services_.unloadSprites();
    SetLoadedSpriteFileInfos();
}

bool WindowTreeImage::EditFieldOffsetSpritesHorizontal_KeyDown(const QString& key)
{
    return ApplyNumberField(spritesHorizontal_, key, settings_.gSpriteOffsetCorrX);
}

bool WindowTreeImage::EditFieldOffsetSpritesVertical_KeyDown(const QString& key)
{
    return ApplyNumberField(spritesVertical_, key, settings_.gSpriteOffsetCorrY);
}

bool WindowTreeImage::EditFieldOffsetSpritesShadowCover_KeyDown(const QString& key)
{
    return ApplyNumberField(spritesShadowCover_, key, settings_.gSpriteShadowCover);
}

void WindowTreeImage::RecalculateSpriteLayerStyle()
{
    // The two boxes are stored as one sum: solid counts 1 and shadow 2, so both together give 3
    // and neither gives 0.
    settings_.gSpriteShadowStyle = (layerSolid_->isChecked() ? 1 : 0) + (layerShadow_->isChecked() ? 2 : 0);
    EditorRedraw();
}

void WindowTreeImage::SetLoadedSpriteFileInfos()
{
    // An empty path stands for no loaded file, so texts and tooltips of the last one are removed.
    if (settings_.gSpriteTerrainFilePath.isEmpty()) {
        for (QLabel* label : { spritesCount_, headerIDFound_, pathLoaded_ }) {
            label->clear();
            label->setToolTip(QString());
        }
        return;
    }
    spritesCount_->setText(QString::number(settings_.gSpriteCount));
    const QString& id = settings_.gSpriteTerrainFileHeaderID;
    headerIDFound_->setText(id);
    headerIDFound_->setToolTip(id == u"SPRI"   ? QStringLiteral("SPRI = VE2/VH3-sprite file format")
            : id == u"IRPS"                    ? QStringLiteral("IRPS = VH4/VH5-sprite file format")
                                               : QStringLiteral("unknown (sprite ?) file format found"));
    pathLoaded_->setText(SetTextToGivenSpace(
        settings_.gSpriteTerrainFilePath, pathLoaded_->width(), pathLoaded_->font().pointSize(), pathLoaded_->font().family()));
    pathLoaded_->setToolTip(settings_.gSpriteTerrainFilePath);
}

QString WindowTreeImage::SetTextToGivenSpace(const QString& text, int space, int size, const QString& font)
{
    QFont measured(font);
    // A font set in pixels reports a point size of -1, and QFont needs a size above zero, hence
    // the lower limit of 1.
    measured.setPointSize(std::max(size, 1));
    return ShortenedToSpace(text, space, size, QFontMetrics(measured).horizontalAdvance(text));
}

QString WindowTreeImage::ShortenedToSpace(const QString& text, int space, int size, int drawnWidth)
{
    const int needed = drawnWidth + 20;
    if (space >= needed)
        return text;
    const qsizetype length = text.size();
    // For 60 characters, 400 needed pixels, 200 of space and size 10: 200 x 60 / 400 = 30, half is
    // 15, less 10 plus 8 keeps 13 at each end.
    const qsizetype kept = (qsizetype(space) * length / needed) / 2 - size + 8;
    if (kept <= 0)
        return QStringLiteral("....");
    return text.left(kept) + QStringLiteral("....") + text.right(kept);
}
