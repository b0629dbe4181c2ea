/*
 * Checks how a tree patch is reset, filled from a built-in preset, copied, given a picture by
 * source code, restored as part of a chain and released. A fake image source stands in for
 * settings, files, clipboard, dialogs and questions; tests load it with answers first, run one
 * call on the patch, then read back both the patch and the fake's counters. Presets come before
 * field changes in these tests, since a preset is what creates the cut-out that later lines write
 * into. The last test runs its work on a thread of its own to limit the stack.
 */
#include <gtest/gtest.h>

#include "model/pictureutils_pixels.h"
#include "model/terrainpatchclass.h"
#include "support/faketreepatchimages.h"

#include <QThread>

#include <functional>
#include <memory>

namespace {

// Reads through ReadPixelRow, which takes the row before the column, so that pictures of different
// formats can be compared as plain QRgb values.
QRgb Pixel(const QImage& picture, int x, int y)
{
    QRgb rgb;
    ReadPixelRow(picture, y, x, 1, &rgb);
    return rgb;
}

// A picture of `size` x `size` pixels in `format`, every pixel a colour of its own.
QImage Colourful(int size, QImage::Format format)
{
    // Painted in RGB32, where setPixel takes the colour as given, and converted afterwards. For a
    // 16-bit format the conversion rounds the channels, so tests compare a copy with the converted
    // picture and not with these formulas.
    QImage picture(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            picture.setPixel(x, y, qRgb(x * 40, y * 40, 200));
    return picture.convertToFormat(format);
}

// Counts inside Width x Height only. Cells beyond the patch hold -1 too after a preset, so walking
// the whole array would spoil the count of transparent cells. The first index is the column, the
// second the row.
int CellsHolding(const TerrainPatchClass& patch, int value)
{
    int count = 0;
    for (int x = 0; x < patch.Width; ++x)
        for (int y = 0; y < patch.Height; ++y)
            count += patch.TerrainElements[size_t(x)][size_t(y)] == value;
    return count;
}

} // namespace

// Each field is first moved away from its default, because a field that Init forgot would
// otherwise pass unnoticed. A new field of the patch needs a line both before and after the Init
// call.
TEST(TerrainPatch, InitResetsEveryFieldAndDropsPictureAndLinks)
{
    FakeTreePatchImages images;
    TerrainPatchClass patch;
    // The preset sets size, hotpoint, name, code, cells and picture in one go, so the lines below
    // only have to disturb what it leaves alone.
    patch.InitAsVE2MediumTree(images);
    patch.successor = std::make_shared<TerrainPatchClass>();
    patch.LibraryPatchQueue = std::make_shared<TerrainPatchClass>();
    patch.LibraryComment = "c", patch.LibraryAbsolutePath = "/l.q7t", patch.LibraryProtected = true;
    patch.AutoloadStartup = true, patch.LibraryColor = qRgb(1, 2, 3), patch.OffsetImage = 9, patch.OffsetTerraindata = 7;
    patch.ElementWidth = patch.ElementHeight = 16, patch.ColorDepthForSaving = 24;
    // Without a picture here the later check that ImageLocal is gone would prove nothing.
    ASSERT_TRUE(patch.HasPicture());
    patch.Init();
    // Covers the whole array and not just the patch, as cells outside it must be -1 as well.
    // ASSERT stops at the first wrong cell instead of reporting each one.
    for (const auto& column : patch.TerrainElements)
        for (int cell : column)
            ASSERT_EQ(cell, -1);
    EXPECT_EQ(patch.Width, 0);
    EXPECT_EQ(patch.Height, 0);
    EXPECT_EQ(patch.HotpointX, 0);
    EXPECT_EQ(patch.HotpointY, 0);
    EXPECT_EQ(patch.Name, "new patch");
    EXPECT_EQ(patch.ElementWidth, 10);
    EXPECT_EQ(patch.ElementHeight, 10);
    EXPECT_EQ(patch.ColorDepthForSaving, 16);
    EXPECT_EQ(patch.LibraryColor, qRgb(29, 145, 239));
    EXPECT_EQ(patch.ImageSource, 0);
    EXPECT_FALSE(patch.ImageLocal);
    EXPECT_FALSE(patch.successor);
    EXPECT_FALSE(patch.LibraryPatchQueue);
    EXPECT_TRUE(patch.LibraryComment.isEmpty());
    EXPECT_TRUE(patch.LibraryAbsolutePath.isEmpty());
    EXPECT_FALSE(patch.LibraryProtected);
    EXPECT_FALSE(patch.AutoloadStartup);
    EXPECT_EQ(patch.OffsetImage, 0);
    EXPECT_EQ(patch.OffsetTerraindata, 0);
}

// Runs the three presets through one table. The expected cell counts add up to the area of the
// grid, which is a quick check when a row is edited: 1 + 4 + 0 + 4 = 9 for the small tree, 1 + 4 +
// 4 + 0 = 9 for the medium one and 1 + 12 + 8 + 4 = 25 for the big one.
TEST(TerrainPatch, BuiltInTreesHaveTheirGridsAndATransparentCopyOfTheirPicture)
{
    FakeTreePatchImages images;
    // Set before the presets run, and different from the 55 seen in the other tests, so that an
    // opacity of 70 can only have come from these settings.
    images.settings.gDefaultOpacity = 70;
    struct Case {
        std::function<void(TerrainPatchClass&)> preset;
        const char* name;
        // One hotpoint value serves both axes, since the grids are square and the hotpoint is the
        // middle cell: 1 of 0 to 2, or 2 of 0 to 4.
        int size, hotpoint, code;
        int centre, tens, elevens, transparent;
    };
    for (const Case& c : {
             Case { [&](TerrainPatchClass& p) { p.InitAsVE2SmallTree(images); }, "VE2 Small Tree", 3, 1, 4, 125, 4, 0, 4 },
             Case { [&](TerrainPatchClass& p) { p.InitAsVE2MediumTree(images); }, "VE2 Medium Tree", 3, 1, 5, 9, 4, 4, 0 },
             Case { [&](TerrainPatchClass& p) { p.InitAsVE2BigTree(images); }, "VE2 Big Tree", 5, 2, 6, 126, 12, 8, 4 },
         }) {
        TerrainPatchClass patch;
        c.preset(patch);
        EXPECT_EQ(patch.Name, c.name);
        EXPECT_EQ(patch.Width, c.size);
        EXPECT_EQ(patch.Height, c.size);
        EXPECT_EQ(patch.HotpointX, c.hotpoint);
        EXPECT_EQ(patch.HotpointY, c.hotpoint);
        EXPECT_EQ(patch.ImageSource, c.code);
        EXPECT_EQ(patch.HotpointValue(), c.centre);
        EXPECT_EQ(CellsHolding(patch, 10), c.tens) << c.name;
        EXPECT_EQ(CellsHolding(patch, 11), c.elevens) << c.name;
        EXPECT_EQ(CellsHolding(patch, -1), c.transparent) << c.name;
        // Column c.size is the first one past the patch, as columns count from 0. It must still
        // hold the -1 of an unused cell.
        EXPECT_EQ(patch.TerrainElements[size_t(c.size)][0], -1) << "outside the patch";
        ASSERT_TRUE(patch.HasPicture());
        const QImage& picture = patch.ImageLocal->ImageCutOut;
        EXPECT_EQ(picture.size(), FakeTreePatchImages::BuiltIn(c.code).size());
        EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        EXPECT_TRUE(patch.ImageLocal->ImageTransparent);
        EXPECT_EQ(Pixel(picture, 0, 0), qRgb(0, 0, 0));
        // The red channel tells the built-in pictures apart: 40 for code 4, 50 for code 5, 60 for
        // code 6. A preset that fetched a neighbour's picture would fail here.
        EXPECT_EQ(Pixel(picture, 1, 0), qRgb(c.code * 10, 0, 0));
        EXPECT_EQ(Pixel(picture, 2, 1), qRgb(255, 255, 255)) << "left out by the built-in picture, white in the copy";
        EXPECT_EQ(patch.ImageLocal->Opacity, 70);
        EXPECT_TRUE(patch.ImageLocal->AbsolutePath.isEmpty());
    }
}

// Gives the original a distinct value in nearly every field, copies it, then changes each side and
// looks at the other. The two links are the exception to the copying: they stay empty in the copy,
// so a caller that wants them must set them itself.
TEST(TerrainPatch, CopyIsDeepUnlinkedAndCarriesTheCellsOutsideThePatch)
{
    FakeTreePatchImages images;
    auto root = std::make_shared<TerrainPatchClass>();
    root->InitAsVE2SmallTree(images);
    // Far outside the 3 x 3 grid, so a copy that stopped at Width and Height would lose it.
    root->TerrainElements[20][24] = 42;
    // Assigning the code directly loads nothing; the picture from the preset stays until it is
    // replaced below.
    root->ImageSource = 25;
    root->LibraryComment = "comment", root->LibraryAbsolutePath = "/lib.q7t", root->LibraryProtected = true;
    root->AutoloadStartup = true, root->LibraryColor = qRgb(9, 8, 7), root->OffsetImage = 300;
    root->OffsetTerraindata = 200, root->ElementWidth = 16, root->ColorDepthForSaving = 24;
    root->ImageLocal->AbsolutePath = "/tree.tga", root->ImageLocal->Top = 3, root->ImageLocal->Left = 4;
    // A 16-bit picture against the depth of 32 asked for below, so that the copy has to convert
    // and cannot just take over the format.
    root->ImageLocal->ImageCutOut = Colourful(4, QImage::Format_RGB555);
    root->successor = std::make_shared<TerrainPatchClass>();
    root->LibraryPatchQueue = std::make_shared<TerrainPatchClass>();

    const std::shared_ptr<TerrainPatchClass> copy = root->TransferMyDatas(32);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->successor);
    EXPECT_FALSE(copy->LibraryPatchQueue);
    EXPECT_EQ(copy->TerrainElements, root->TerrainElements);
    EXPECT_EQ(copy->TerrainElements[20][24], 42);
    EXPECT_EQ(copy->Name, root->Name);
    EXPECT_EQ(copy->ImageSource, 25);
    EXPECT_EQ(copy->LibraryComment, "comment");
    EXPECT_EQ(copy->LibraryAbsolutePath, "/lib.q7t");
    EXPECT_TRUE(copy->LibraryProtected);
    EXPECT_TRUE(copy->AutoloadStartup);
    EXPECT_EQ(copy->LibraryColor, qRgb(9, 8, 7));
    EXPECT_EQ(copy->OffsetImage, 300);
    EXPECT_EQ(copy->OffsetTerraindata, 200);
    EXPECT_EQ(copy->ElementWidth, 16);
    EXPECT_EQ(copy->ColorDepthForSaving, 24);
    ASSERT_TRUE(copy->HasPicture());
    // A reference into the copy's cut-out, so it shows the copy's later changes too. The pixel
    // comparison therefore has to come before the fill with black.
    const QImage& picture = copy->ImageLocal->ImageCutOut;
    EXPECT_EQ(picture.format(), QImage::Format_RGB32) << "a 16-bit picture copied at the program's depth";
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(Pixel(picture, x, y), Pixel(root->ImageLocal->ImageCutOut, x, y));
    EXPECT_EQ(copy->ImageLocal->AbsolutePath, "/tree.tga");
    EXPECT_EQ(copy->ImageLocal->Top, 3);
    EXPECT_EQ(copy->ImageLocal->Left, 4);
    // Nothing in this test sets the opacity: 55 is what the preset took from the fake's settings.
    EXPECT_EQ(copy->ImageLocal->Opacity, 55);
    EXPECT_TRUE(copy->ImageLocal->ImageTransparent);

    // Neither shows the other's later changes.
    copy->TerrainElements[1][1] = 5;
    // Filled through the copy's own cut-out. Were ImageLocal shared between the two patches, the
    // original's pixel (0, 0) would turn black as well.
    copy->ImageLocal->ImageCutOut.fill(Qt::black);
    copy->ImageLocal->Opacity = 1;
    root->TerrainElements[0][0] = 6;
    // 125 is the centre cell of the small tree, at column 1, row 1.
    EXPECT_EQ(root->TerrainElements[1][1], 125);
    EXPECT_EQ(copy->TerrainElements[0][0], -1);
    // Pixel (0, 0) of the colourful picture is blue at about 200, so black there could only come
    // from the fill.
    EXPECT_NE(Pixel(root->ImageLocal->ImageCutOut, 0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(root->ImageLocal->Opacity, 55);

    // A copy of an entry without a picture has none, whatever its code says.
    root->ImageLocal.reset();
    // Code 5 belongs to a built-in tree. The copy must follow the missing cut-out and not fetch
    // that picture.
    root->ImageSource = 5;
    EXPECT_FALSE(root->TransferMyDatas(32)->ImageLocal);
}

// Looks at the cut-out by itself: an empty one must copy its fields without inventing a picture,
// and a filled one must convert to the depth asked for. The transparency mode is tried both ways,
// since a copy that always set it would pass with true alone.
TEST(GraphicsCutOut, CopyKeepsModeAndFieldsAndInitDropsPictureAndPath)
{
    GraphicsCutOutClass empty;
    empty.Top = 1, empty.Left = 2, empty.AbsolutePath = "/p.tga", empty.Opacity = 33;
    const auto emptyCopy = empty.TransferMyDatas(32);
    EXPECT_TRUE(emptyCopy->ImageCutOut.isNull());
    EXPECT_EQ(emptyCopy->Top, 1);
    EXPECT_EQ(emptyCopy->Left, 2);
    EXPECT_EQ(emptyCopy->AbsolutePath, "/p.tga");
    EXPECT_EQ(emptyCopy->Opacity, 33);

    for (const bool transparent : { true, false }) {
        GraphicsCutOutClass cut;
        cut.ImageCutOut = Colourful(3, QImage::Format_RGB888);
        cut.ImageTransparent = transparent;
        // The source is 24-bit in all three rounds, so 16 and 32 need a real conversion. The
        // original is copied three times and reset only after this loop.
        for (const int depth : { 16, 24, 32 }) {
            const auto copy = cut.TransferMyDatas(depth);
            EXPECT_EQ(copy->ImageCutOut.format(), InternalImageFormat(depth));
            EXPECT_EQ(copy->ImageTransparent, transparent);
        }
        // The argument becomes the new opacity, while picture and path go.
        cut.Init(44);
        EXPECT_TRUE(cut.ImageCutOut.isNull());
        EXPECT_TRUE(cut.AbsolutePath.isEmpty());
        EXPECT_EQ(cut.Opacity, 44);
    }
}

// Table of single calls to SetImageAccordingToImageSource. In the rows, code 0 means no picture, 1
// a file, 2 the clipboard or a picture handed in, 4 and 12 built-in pictures, 23 an empty cut-out,
// and 24 a library member. A member keeps its 24 whichever picture it is given, unless the file
// cannot be read, which ends at 0.
TEST(TerrainPatch, ImageSources)
{
    struct Case {
        const char* what;
        int startCode; // the entry's code before the call, with a built-in picture when 3 to 22
        QString startPath; // the cut-out's remembered path
        int code;
        QString path;
        // -1 leaves the opacity as it is, or at the default of 55 for a new cut-out. Other values
        // are set as given, 0 included, so 0 must not be taken to mean "not given".
        int opacity;
        bool handIn; // a picture handed in for code 2
        int endCode;
        QSize endPicture; // empty: no ImageLocal; (0, 0) an ImageLocal without picture
        int endOpacity;
        // How often the fake was called upon. These counts catch a call that ends in the right
        // state but bothers the user or reads the clipboard on the way.
        int questions, openDialogs, clipboardReads;
    };
    // Must differ from the size of a null QImage, which is (0, 0); otherwise a missing cut-out and
    // a cut-out without picture could not be told apart.
    const QSize none(-1, -1);
    const QSize noPicture(0, 0);
    const QSize targa(7, 5);
    const QSize palm = FakeTreePatchImages::BuiltIn(12).size();
    const QSize small = FakeTreePatchImages::BuiltIn(4).size();
    const QSize clip(9, 9);
    const QSize handed(2, 3);
    for (const Case& c : {
             Case { "member given a built-in keeps 24", 24, {}, 12, {}, -1, false, 24, palm, 55, 0, 0, 0 },
             Case { "member given none keeps 24 and loses its cut-out", 24, {}, 0, {}, -1, false, 24, none, 0, 0, 0, 0 },
             Case { "member given an unreadable file ends at 0", 24, {}, 1, "/missing.tga", -1, false, 0, none, 0, 0, 0, 0 },
             Case { "member given the clipboard is not asked", 24, {}, 2, {}, -1, false, 24, clip, 55, 0, 0, 1 },
             Case { "remembered file re-read without a dialog", 4, "/tree.tga", 1, {}, -1, false, 1, targa, 55, 0, 0, 0 },
             Case { "file given by path", 0, {}, 1, "/tree.tga", 80, false, 1, targa, 80, 0, 0, 0 },
             Case { "no path: dialog, cancelled, built-in gone", 4, {}, 1, {}, -1, false, 0, none, 0, 0, 1, 0 },
             Case { "opacity -1 keeps, path remembered", 4, {}, 12, "/keep.tga", -1, false, 12, palm, 55, 0, 0, 0 },
             Case { "opacity 0 sets 0", 4, {}, 4, {}, 0, false, 4, small, 0, 0, 0, 0 },
             Case { "fresh cut-out starts at the default", 0, {}, 4, {}, -1, false, 4, small, 55, 0, 0, 0 },
             Case { "handed-in picture wins over the clipboard", 0, {}, 2, {}, -1, true, 2, handed, 55, 1, 0, 0 },
             Case { "code 23 makes room without picture", 0, {}, 23, {}, -1, false, 23, noPicture, 55, 0, 0, 0 },
             Case { "nothing pasted keeps the old picture", 4, {}, 2, {}, -1, false, 2, small, 55, 0, 0, 1 },
         }) {
        SCOPED_TRACE(c.what);
        FakeTreePatchImages images;
        // One readable file for all cases. Any other path, such as "/missing.tga", fails to load.
        images.targaFiles.insert("/tree.tga", QImage(targa, QImage::Format_RGB32));
        // The case's text decides whether the clipboard holds a picture, so rewording a row can
        // change what it tests. The row "nothing pasted" lacks the word and so finds the clipboard
        // empty.
        if (QString(c.what).contains("clipboard"))
            images.clipboard = QImage(clip, QImage::Format_RGB32);
        TerrainPatchClass patch;
        if (c.startCode == 4)
            patch.InitAsVE2SmallTree(images);
        // Set after the preset, which writes its own code. For 24 and 0 the patch starts without a
        // cut-out.
        patch.ImageSource = c.startCode;
        // Needs an existing cut-out, so a row with a start path must use start code 4; with other
        // codes ImageLocal is null here.
        if (!c.startPath.isEmpty())
            patch.ImageLocal->AbsolutePath = c.startPath;
        // In RGB888 on purpose: the format check below then shows that a handed-in picture is
        // converted to RGB32. A null QImage means nothing was handed in.
        const QImage handIn = c.handIn ? QImage(handed, QImage::Format_RGB888) : QImage();
        patch.SetImageAccordingToImageSource(c.code, c.path, c.opacity, handIn, images);
        EXPECT_EQ(patch.ImageSource, c.endCode);
        if (c.endPicture == none) {
            EXPECT_FALSE(patch.ImageLocal);
        }
        else {
            ASSERT_TRUE(patch.ImageLocal);
            EXPECT_EQ(patch.ImageLocal->ImageCutOut.size(), c.endPicture);
            EXPECT_EQ(patch.ImageLocal->Opacity, c.endOpacity);
            // A null picture has no usable format, as in the row for code 23, so the check is left
            // out for it.
            if (!patch.ImageLocal->ImageCutOut.isNull()) {
                EXPECT_EQ(patch.ImageLocal->ImageCutOut.format(), QImage::Format_RGB32);
            }
        }
        EXPECT_EQ(int(images.questions.size()), c.questions);
        EXPECT_EQ(images.openDialogs, c.openDialogs);
        EXPECT_EQ(images.clipboardReads, c.clipboardReads);
        // Again chosen by the row's text: the path passed along with a built-in code is kept in
        // the cut-out although no file is read.
        if (QString(c.what).contains("path remembered")) {
            EXPECT_EQ(patch.ImageLocal->AbsolutePath, "/keep.tga");
        }
    }
}

// Follows a paste into a top level entry. Only a yes, a chosen file name and a successful write
// together turn the entry into a file entry with code 1 and a path. Where one of the three is
// missing it stays a clipboard entry with code 2 and no path, and the picture is kept in all four
// cases.
TEST(TerrainPatch, PastedPictureSavedAsTargaWhenTheUserSaysYes)
{
    const QString question = "Image pasted in from clipboard to an entry of the top level area. This image will be "
                             "lost on program-close. Save it to external file?";
    struct Case {
        bool yes;
        QString file;
        bool writes;
        int code;
        QString path;
    };
    for (const auto& c : {
             Case { true, "/saved.tga", true, 1, "/saved.tga" },
             Case { true, "/saved.tga", false, 2, "" },
             Case { true, "", true, 2, "" },
             Case { false, "/saved.tga", true, 2, "" },
         }) {
        FakeTreePatchImages images;
        images.clipboard = QImage(4, 4, QImage::Format_RGB32);
        // Answers are laid out before the call, since question and save dialog both come up inside
        // it.
        images.answers = { c.yes };
        images.saveAnswers = { c.file };
        images.writeSucceeds = c.writes;
        TerrainPatchClass patch;
        patch.SetImageAccordingToImageSource(2, {}, -1, {}, images);
        // ASSERT, because the next line reads the first question.
        ASSERT_EQ(images.questions.size(), 1u);
        EXPECT_EQ(images.questions[0], question);
        // After a no, the save dialog must not open, although the fake has a file name ready.
        EXPECT_EQ(images.saveDialogs, c.yes ? 1 : 0);
        EXPECT_EQ(patch.ImageSource, c.code);
        ASSERT_TRUE(patch.HasPicture());
        EXPECT_EQ(patch.ImageLocal->AbsolutePath, c.path);
        // Holds for the failed write too: the attempt is recorded with its path and description,
        // whatever its outcome. Without a file name there is no attempt.
        if (c.yes && !c.file.isEmpty()) {
            EXPECT_EQ(images.written.back(), c.file + " tree image");
        }
    }
}

// Builds a chain as it might look after loading, where codes and paths are known, and lets one
// call settle the pictures of all entries. Restoring must not disturb the user, so a missing file
// quietly turns its entry into one without picture.
TEST(TerrainPatch, RestoredChainGetsItsPicturesWithoutDialogOrQuestion)
{
    FakeTreePatchImages images;
    // Filled although it must stay unread: the check for 0 reads would mean little with an empty
    // clipboard.
    images.clipboard = QImage(3, 3, QImage::Format_RGB32);
    images.targaFiles.insert("/oak.tga", QImage(6, 6, QImage::Format_RGB32));
    std::vector<std::shared_ptr<TerrainPatchClass>> entries;
    // Each entry starts with the small tree's picture, then gets its code and path, and is hung
    // onto the one before. What the call leaves in place of that picture shows how it treated the
    // code.
    auto add = [&](int code, const QString& path) {
        auto patch = std::make_shared<TerrainPatchClass>();
        patch->InitAsVE2SmallTree(images);
        patch->ImageSource = code;
        patch->ImageLocal->AbsolutePath = path;
        if (!entries.empty())
            entries.back()->successor = patch;
        entries.push_back(patch);
    };
    add(1, "/oak.tga");
    add(1, "/gone.tga");
    add(1, "");
    add(2, "");
    add(12, "");
    add(25, "");
    // Takes the first entry and follows the successor links from there.
    GiveRestoredTreePatchesTheirPictures(entries[0].get(), images);
    EXPECT_EQ(entries[0]->ImageSource, 1);
    EXPECT_EQ(entries[0]->ImageLocal->ImageCutOut.size(), QSize(6, 6));
    EXPECT_EQ(entries[1]->ImageSource, 0);
    EXPECT_FALSE(entries[1]->ImageLocal);
    EXPECT_EQ(entries[2]->ImageSource, 0);
    EXPECT_FALSE(entries[2]->ImageLocal);
    EXPECT_EQ(entries[3]->ImageSource, 2);
    ASSERT_TRUE(entries[3]->ImageLocal);
    // A clipboard entry keeps its code and its cut-out but loses the picture, which cannot be
    // fetched again.
    EXPECT_TRUE(entries[3]->ImageLocal->ImageCutOut.isNull());
    EXPECT_EQ(entries[4]->ImageLocal->ImageCutOut.size(), FakeTreePatchImages::BuiltIn(12).size());
    // Code 25 is left as it was, with the small tree's picture it started with.
    EXPECT_EQ(entries[5]->ImageLocal->ImageCutOut.size(), FakeTreePatchImages::BuiltIn(4).size());
    EXPECT_EQ(images.clipboardReads, 0);
    EXPECT_TRUE(images.questions.empty());
    EXPECT_EQ(images.openDialogs, 0);
    // Two loads in chain order. The third file entry has an empty path and goes to code 0 without
    // an attempt.
    EXPECT_EQ(images.loaded, (std::vector<QString> { "/oak.tga", "/gone.tga" }));
    EXPECT_EQ(images.loadMessages, (std::vector<bool> { false, false })) << "gPreferencesErrorMsgOn off";
}

// Covers who owns a chain and how it is let go. A library's members may be shared by a duplicate,
// so dropping one holder must leave the rest standing, and dropping the last one must free the
// whole chain within a small stack.
TEST(TerrainPatch, LongChainsGoOneEntryAfterTheOtherAndSharedMembersStay)
{
    // 50,000 entries released on a thread with a 256 KB stack: released by recursion, one frame per
    // entry, that stack would not hold them.
    bool survived = false;
    std::unique_ptr<QThread> thread(QThread::create([&survived] {
        auto head = std::make_shared<TerrainPatchClass>();
        // Points at the tail, so each append is one step. It does not own anything; the chain is
        // held by head alone.
        TerrainPatchClass* last = head.get();
        // Starts at 1 because head is already the first entry: 1 + 49,999 = 50,000.
        for (int i = 1; i < 50000; ++i) {
            last->successor = std::make_shared<TerrainPatchClass>();
            last = last->successor.get();
        }
        auto library = std::make_shared<TerrainPatchClass>();
        library->LibraryPatchQueue = head;
        auto duplicate = library->TransferMyDatas(32);
        // Assigned by hand, since TransferMyDatas leaves the queue empty. From here the member
        // chain has three holders: head, library and duplicate.
        duplicate->LibraryPatchQueue = library->LibraryPatchQueue;
        // After these two resets duplicate is the last holder, and the length shows that no entry
        // was lost with the others.
        head.reset();
        library.reset();
        survived = duplicate->LibraryPatchQueue && TerrainPatchChainLength(duplicate->LibraryPatchQueue.get()) == 50000;
        // Frees all 50,000 entries. It has to happen inside the lambda, as the end of the test
        // would run on the larger main stack.
        duplicate.reset();
    }));
    // Must come before start to take effect. 262,144 bytes over 50,000 entries leave about 5 bytes
    // each, far less than a call frame.
    thread->setStackSize(256 * 1024);
    thread->start();
    // Waiting also makes it sound to read survived, which the other thread writes through a
    // reference.
    ASSERT_TRUE(thread->wait());
    EXPECT_TRUE(survived) << "a duplicated library keeps the shared member chain";

    // An entry held elsewhere keeps the rest of the chain.
    auto first = std::make_shared<TerrainPatchClass>();
    first->successor = std::make_shared<TerrainPatchClass>();
    first->successor->successor = std::make_shared<TerrainPatchClass>();
    const std::shared_ptr<TerrainPatchClass> held = first->successor;
    // Releases the first entry only. The second is held here and in turn holds the third, hence a
    // length of 2.
    first.reset();
    EXPECT_EQ(TerrainPatchChainLength(held.get()), 2);
}
