/*
 * Runs the program's start-up against a temporary preferences file and checks which tree patches
 * and pictures the settings end up with. TreeStart writes the file, points a new App at it and
 * runs Event_Open, with scripted dialogs in place to record whatever start-up asks. One test
 * starts without a file and expects the built-in chain; the other serialises settings it has
 * altered, starts from those bytes, and starts again once the picture file has been deleted.
 */
#include <gtest/gtest.h>

#include "app/app.h"
#include "formats/preferencesfile.h"
#include "formats/targa16.h"
#include "platform/userdialogs.h"
#include "resources/pictures.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// Starts the program over the preferences file `content` (none when empty) and hands back its settings.
struct TreeStart {
    QTemporaryDir folder;
    std::unique_ptr<App> app;
    std::unique_ptr<ScriptedDialogs> dialogs;

    explicit TreeStart(const QByteArray& content = {})
    {
        app = std::make_unique<App>();
        // Has to exist before Event_Open, since the tests read from it what was asked during
        // start-up.
        dialogs = std::make_unique<ScriptedDialogs>();
        const QString path = folder.filePath("Q7V.ini");
        if (!content.isEmpty()) {
            // The file object goes out of scope with this block, which closes it and flushes the
            // bytes before Event_Open runs.
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        app->SetPreferencesFilePath(path);
        app->Event_Open();
    }
    ~TreeStart()
    {
        // Both go before the member folder does, so the directory of the preferences path still
        // exists while the App is destroyed.
        dialogs.reset();
        app.reset();
    }
    AppSettings& settings() { return app->settings; }
};

} // namespace

TEST(TreePatchStartUp, WithoutPreferencesTheThreeBuiltInTreesWithTheirPictures)
{
    TreeStart start;
    const AppSettings& s = start.settings();
    ASSERT_EQ(TerrainPatchChainLength(s.gTerrainPatches.get()), 3);
    EXPECT_EQ(s.gTerrainPatchActual, s.gTerrainPatches);
    const TerrainPatchClass* patch = s.gTerrainPatches.get();
    // Listed in chain order, small to big. The length check above keeps `patch` from being null in
    // any of the three rounds.
    for (const QImage* builtIn : { &Pictures::VE2Small(), &Pictures::VE2Medium(), &Pictures::VE2Big() }) {
        ASSERT_TRUE(patch->HasPicture());
        EXPECT_EQ(patch->ImageLocal->ImageCutOut.size(), builtIn->size());
        EXPECT_EQ(patch->ImageLocal->ImageCutOut.format(), QImage::Format_RGB32);
        EXPECT_TRUE(patch->ImageLocal->ImageTransparent);
        EXPECT_EQ(patch->ImageLocal->Opacity, 55);
        patch = patch->successor.get();
    }
    EXPECT_TRUE(start.dialogs->questions.empty());
}

TEST(TreePatchStartUp, StoredPatchesGetTheirPicturesWithoutAQuestion)
{
    QTemporaryDir pictures;
    const QString targa = pictures.filePath("oak.tga");
    QImage oak(12, 8, QImage::Format_RGB555);
    oak.fill(qRgb(0, 128, 0));
    ASSERT_TRUE(gmWrite16bitTargaFile(targa, oak, "tree image").ok);
    // A decoy: if start-up took the clipboard's image for the patch with ImageSource 2, HasPicture
    // would be true below.
    QGuiApplication::clipboard()->setImage(QImage(5, 5, QImage::Format_RGB32));

    AppSettings stored;
    stored.SetDefaults("/", "v1");
    stored.gDefaultOpacity = 80;
    TerrainPatchClass& first = *stored.gTerrainPatches;
    first.ImageSource = 1;
    first.ImageLocal->AbsolutePath = targa;
    first.ImageLocal->Opacity = 40;
    TerrainPatchClass& second = *first.successor;
    second.ImageSource = 2;
    // Cuts the default chain of three down to two, so the file says nothing about the third tree.
    second.successor.reset();
    const QByteArray content = PreferencesFileContent(stored);

    {
        TreeStart start(content);
        const AppSettings& s = start.settings();
        ASSERT_EQ(TerrainPatchChainLength(s.gTerrainPatches.get()), 3) << "the big tree stays after two stored entries";
        const TerrainPatchClass& restoredOak = *s.gTerrainPatches;
        EXPECT_EQ(restoredOak.ImageSource, 1);
        ASSERT_TRUE(restoredOak.HasPicture());
        // 12 by 8 is the size of the TARGA file written above, so the picture was read again from
        // its path.
        EXPECT_EQ(restoredOak.ImageLocal->ImageCutOut.size(), QSize(12, 8));
        EXPECT_EQ(restoredOak.ImageLocal->Opacity, 40);
        const TerrainPatchClass& pasted = *restoredOak.successor;
        EXPECT_EQ(pasted.ImageSource, 2);
        EXPECT_FALSE(pasted.HasPicture()) << "nothing pasted survives the program's end";
        const TerrainPatchClass& big = *pasted.successor;
        EXPECT_EQ(big.Name, "VE2 Big Tree");
        EXPECT_EQ(big.ImageLocal->Opacity, 55) << "the built-in took the opacity before the preferences";
        EXPECT_EQ(s.gDefaultOpacity, 80);
        EXPECT_TRUE(start.dialogs->questions.empty());
        EXPECT_TRUE(start.dialogs->messages.empty());
    } // one program at a time

    // A TARGA file that has gone ends as a patch without picture.
    QFile::remove(targa);
    // The same bytes still hold ImageSource 1 and the path of the deleted file; start-up resets
    // the source to 0 and leaves ImageLocal null.
    TreeStart again(content);
    EXPECT_EQ(again.settings().gTerrainPatches->ImageSource, 0);
    EXPECT_FALSE(again.settings().gTerrainPatches->ImageLocal);
}
