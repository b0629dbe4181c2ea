/*
 * Checks the requests built for the save and open choosers, the caption on the real save dialog,
 * and when a save path is accepted without asking. The request functions turn settings and a file
 * kind into texts, so they are compared row by row with no dialog shown. The caption test runs a
 * real modal dialog, which a timer reads and then cancels. The path test uses real files in a
 * temporary folder and scripted choosers that record whether a dialog was asked for.
 */
#include <gtest/gtest.h>

#include "app/app_save.h"
#include "app/filechooser_open.h"
#include "app/filechooser_save.h"
#include "model/appsettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <sys/stat.h>

TEST(SaveChoosers, TextsFollowTheKindAndTheTypeInHand)
{
    AppSettings settings;
    // Type 2 names carry this slot number, as in "BGMap123", and ignore the default name.
    settings.gNewCreateVE2Slot = 123;
    struct Case {
        int type;
        QString defaultName;
        QString kind;
        QString title, filter, name;
    };
    for (const auto& c : {
             // Type 2 offers "any file" first and names the file by kind and slot. The other types
             // put the kind's own filter first and swap a trailing ".txt", in either case, for the
             // kind: "MyNewMap.TXT" becomes "MyNewMap.BGM". A name without it just gets the kind
             // added. A bare ".txt" is kept whole and gives ".txt.BGM", and an empty name gives
             // ".MMM".
             Case { 2, "MyNewMap.txt", "BGM", "Save BGM-File", "any file;special/VE2BGM", "BGMap123" },
             Case { 2, "MyNewMap.txt", "RFM", "Save RFM-File", "any file;special/VE2RFM", "Roof123" },
             Case { 2, "MyNewMap.txt", "BRDG", "Save BRDG-File", "any file;special/VE2BRDG", "Bridg123" },
             Case { 3, "MyNewMap.txt", "RFM", "Save RFM-File", "special/RFM;any file;special/VE2RFM", "MyNewMap.RFM" },
             Case { 7, "MyNewMap.TXT", "BGM", "Save BGM-File", "special/BGM;any file;special/VE2BGM", "MyNewMap.BGM" },
             Case { 6, "MyNewMap", "OVM", "Save OVM-File", "special/OVM;any file;special/VE2OVM", "MyNewMap.OVM" },
             Case { 3, ".txt", "BGM", "Save BGM-File", "special/BGM;any file;special/VE2BGM", ".txt.BGM" },
             Case { 3, "", "MMM", "Save MMM-File", "special/MMM;any file;special/VE2MMM", ".MMM" },
         }) {
        settings.gNewCreateType = c.type;
        settings.gDefaultVH3Name = c.defaultName;
        const SaveFileRequest request = MapPictureSaveRequest(settings, c.kind);
        EXPECT_EQ(request.title, c.title);
        EXPECT_EQ(request.prompt, "enter name for a " + c.kind + "-file.");
        EXPECT_EQ(request.filter, c.filter) << c.type << c.kind.toStdString();
        EXPECT_EQ(request.suggestedName, c.name) << c.type << c.kind.toStdString();
    }
    settings.gNewCreateType = 2;
    EXPECT_EQ(DataFileSaveRequest(settings).suggestedName, "Map123");
    settings.gNewCreateType = 3;
    settings.gDefaultVH3Name = "MyNewMap.txt";
    // The data file keeps its ".txt", unlike the picture files above, which replace it.
    EXPECT_EQ(DataFileSaveRequest(settings).suggestedName, "MyNewMap.txt");
    EXPECT_EQ(
        TargaFileSaveRequest("shadow").prompt, "enter name for a 16-bit TARGA-file to store the shadow graphics.");
}

// The real save dialog's action button reads the request's caption, "Save" without one: "Generate" for
// the empty roof file. The dialog is cancelled once it has been read.
TEST(SaveChoosers, TheDialogsActionButtonReadsTheCaption)
{
    // Returns the accept button's text from the dialog that showDialog opens. That call blocks
    // until the dialog closes, so the reading is done by a timer which the dialog's own event loop
    // keeps running.
    const auto shownCaption = [](const std::function<void()>& showDialog) {
        QString caption;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // The dialog may not be up yet at this tick; the timer keeps running and tries again
            // 20 ms later.
            if (!dialog)
                return;
            poll.stop();
            if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
                for (QAbstractButton* button : buttons->buttons())
                    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                        caption = button->text();
            // Ends the modal loop so that showDialog can return. It runs even if no button was
            // found; the caption is then empty and the comparison fails instead of hanging.
            dialog->reject();
        });
        // Has to start before showDialog, which doesn't return while the dialog is open.
        poll.start(20);
        showDialog();
        return caption;
    };
    AppSettings settings;
    EXPECT_EQ(
        shownCaption([&] { DialogFileChoosers().ChooseSaveFile(MapPictureSaveRequest(settings, "BGM")); }), "Save");
    EXPECT_EQ(shownCaption([] { CreateEmptyRoofFile(3); }), "Generate");
}

// A given path that can be written comes back without a dialog; any other shows the dialog.
TEST(SaveChoosers, WriteablePathsNeedNoDialog)
{
    QTemporaryDir root;
    QFile existing(root.filePath("existing.bgm"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // A plain file that a path below uses as if it were a folder, so nothing can be created under
    // it.
    QFile blocker(root.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The mode lets the owner write to the pipe, so permissions alone would accept it. Opening a
    // pipe for writing normally waits for a reader, so a check that simply opened the path could
    // hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(root.filePath("pipe.bgm")).constData(), 0600), 0);
    struct Case {
        QString path;
        bool writeable;
    };
    for (const auto& [path, writeable] : {
             // A file that doesn't exist yet counts as writeable if its folder is there. A missing
             // parent, a parent that is a file, a folder itself and an empty path do not.
             Case { root.filePath("existing.bgm"), true },
             Case { root.filePath("new.bgm"), true },
             Case { root.filePath("missing/new.bgm"), false },
             Case { root.filePath("blocker/new.bgm"), false },
             Case { root.path(), false },
             Case { root.filePath("pipe.bgm"), false }, // writable, but no file to replace
             Case { QString(), false },
         }) {
        EXPECT_EQ(IsWriteablePath(path), writeable) << path.toStdString();
        // New for each path, so the request count starts at 0. No answer is scripted, so a dialog
        // that is asked for yields an empty path, as a cancel would.
        ScriptedFileChoosers choosers;
        const QString chosen = SaveLOSFile(path);
        EXPECT_EQ(choosers.saveRequests.size(), writeable ? 0u : 1u) << path.toStdString();
        EXPECT_EQ(chosen, writeable ? path : QString());
    }
}

TEST(OpenChoosers, GraphicsFilterByKindAndPreferredVersion)
{
    AppSettings settings;
    settings.gPreferedVHversion = 3;
    struct Case {
        QString kind, title, filter;
    };
    for (const auto& c : {
             // With version 3 preferred, the kind's own filter comes first for BGM and RFM, while
             // "Bridg" still begins with "any file". An unknown kind gets no filter, but its title
             // is still made from the name.
             Case { "BGM", "Select a BGM file", "special/BGM;any file;special/OVM;special/MMM" },
             Case { "Bridg", "Select a Bridg file", "any file;special/RFM;special/BGM;special/MMM;special/OVM" },
             Case { "RFM", "Select a Roof/RFM file", "special/RFM;any file;special/BGM;special/MMM;special/OVM" },
             Case { "XYZ", "Select a XYZ file", "" },
         }) {
        const OpenFileRequest request = GraphicsFileRequest(settings, c.kind);
        EXPECT_EQ(request.title, c.title);
        EXPECT_EQ(request.filter, c.filter);
        EXPECT_TRUE(request.prompt.isEmpty());
        EXPECT_TRUE(request.actionCaption.isEmpty());
    }
    // With version 2 preferred, the same unknown kind does get a filter, one that begins with "any
    // file".
    settings.gPreferedVHversion = 2;
    EXPECT_TRUE(GraphicsFileRequest(settings, "XYZ").filter.startsWith("any file;special/BGM"));
    EXPECT_EQ(DataFileRequest(settings).filter, "any file;special/TXT;special/VE2TXT");
    EXPECT_EQ(LOSFileRequest().actionCaption, "Select");
}
