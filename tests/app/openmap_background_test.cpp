/*
 * Opens map sets whose background file has been spoiled in different ways and compares the result
 * with a plain white picture, then opens an intact set as the counterpart. Each case writes its
 * own set into a fresh folder, spoils it before the application opens it, and then checks picture,
 * recorded size, file name, messages and change marks together.
 */
#include <gtest/gtest.h>

#include "openmap_testing.h"

#include <QTemporaryDir>

// The white background of a new map comes only when the set brings no background of its own: one that
// is missing, refused or declined leaves the map on the same white picture as ever, unchanged.
TEST(OpenMapBackground, SetWithoutABackgroundOpensOnTheWhiteOneOfANewMap)
{
    struct Case {
        const char* what;
        std::function<void(const MapSetFiles&)> spoil;
        std::vector<QString> messages;
    };
    const Case cases[] = {
        { "missing, chooser cancelled", [](const MapSetFiles& files) { QFile::remove(files.bgm); }, {} },
        { "too short for its pixels",
            [](const MapSetFiles& files) {
                QFile file(files.bgm);
                // An ASSERT in a lambda leaves only the lambda; the failure is recorded, but the
                // case goes on.
                ASSERT_TRUE(file.resize(400));
            },
            { "ReadRGBsurface16: too few pixel datas in file" } },
        { "other size, question declined",
            [](const MapSetFiles& files) {
                ASSERT_TRUE(
                    SaveMapPictureFile(files.bgm, Drawn(50, 40, Qt::red), MapPictureKind::BGM, 16, kMapTypeVH3).ok);
            },
            {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        const MapSetFiles files = WriteMapSet(root.path(), kMapTypeVH3);
        c.spoil(files);
        ScriptedApp scripted(root.path());
        scripted.app->OpenMap(files.data);
        const MapClass* map = scripted.Map();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(scripted.dialogs->messages, c.messages);

        // QImage's comparison covers size and format as well as pixels, so the expected picture is
        // built with the map's size and the internal colour format.
        QImage white(map->MapPixelWidth(), map->MapPixelHeight(),
            InternalImageFormat(scripted.app->settings.gInternalColorDepth));
        white.fill(Qt::white);
        EXPECT_TRUE(scripted.Editor().state.thisWindowLayer[0] == white);
        // The recorded size is the map's own, not the 50 x 40 of the declined picture.
        EXPECT_EQ(map->MapBGMWidth, map->MapPixelWidth());
        EXPECT_EQ(map->MapBGMHeight, map->MapPixelHeight());
        EXPECT_EQ(map->MapBGMFileName, QString());
        EXPECT_FALSE(scripted.Editor().state.MapHasUnsavedChanges());
        EXPECT_FALSE(scripted.Editor().isWindowModified());
        // the rest of the set is read all the same
        EXPECT_NE(scripted.Editor().state.thisWindowLOS, nullptr);
    }

    // The intact set shows that the white above comes from the spoiling: here pixel (1, 0) is
    // yellow and the file name is kept.
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), kMapTypeVH3);
    ScriptedApp scripted(root.path());
    scripted.app->OpenMap(files.data);
    ASSERT_NE(scripted.Map(), nullptr);
    EXPECT_EQ(scripted.Editor().state.thisWindowLayer[0].pixel(1, 0), qRgb(255, 255, 0)) << "the file's own";
    EXPECT_EQ(scripted.Map()->MapBGMFileName, files.bgm);
    EXPECT_FALSE(scripted.Editor().state.MapHasUnsavedChanges());
}
