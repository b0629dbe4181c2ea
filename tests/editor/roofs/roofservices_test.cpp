// Reading roof files into the editor's map through Import and Add Roof file: what a read that succeeds takes
// over and marks, and what a read that fails leaves alone.
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/menus/menubar1.h"
#include "editor/roofs/roofservices.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "windows/checkroofs/windowcheckroofs.h"
#include "support/editorhooks.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>

#include <memory>

namespace {

// Gives the four bytes in little-endian order whatever the host's own order, so the files built
// from them are the same on all machines.
QByteArray Long(qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

// An E0 02 F0 01 roof file of `count` roofs of 2 x 2 pixels at (10 + 20 i, 10), each with its exterior
// picture; a visible width of 3 gives the first roof the Vozar2-error.
QByteArray PolygonFile(int count, int firstVisibleWidth = 2)
{
    // The header takes 16 bytes: the signature, the count and two zero values.
    QByteArray file = QByteArray("\xE0\x02\xF0\x01", 4) + Long(count) + Long(0) + Long(0);
    // The pixels follow the header and the entries. An entry takes 132 bytes: 2 values, 12 vertex
    // pairs and 7 more values, 33 in all at 4 bytes each. With 3 roofs the pixels start at 16 +
    // 396 = 412.
    const qint32 pixels = 16 + 132 * count;
    for (int i = 0; i < count; ++i) {
        const qint32 left = 10 + 20 * i;
        const qint32 visible = i == 0 ? firstVisibleWidth : 2;
        file += Long(1) + Long(4);
        const qint32 xs[4] = { left, left + 2, left + 2, left };
        const qint32 ys[4] = { 10, 10, 12, 12 };
        // An entry has room for 12 vertices whatever the polygon uses; the 8 slots after the
        // square's corners are filled with a value no real coordinate here has.
        for (int slot = 0; slot < 12; ++slot)
            file += slot < 4 ? Long(xs[slot]) + Long(ys[slot]) : Long(qint32(0xCDCDCDCD)) + Long(qint32(0xCDCDCDCD));
        // The right edge is written as left + visible, so a first width of 3 gives 13 while the
        // polygon ends at 12. Each picture takes 4 pixels of 2 bytes, hence the step of 8 in the
        // offset.
        file += Long(4) + Long(left) + Long(10) + Long(left + visible) + Long(12) + Long(pixels + 8 * i) + Long(-1);
    }
    // The length is given because the second byte is zero and would end a plain C string. The
    // value 0x001F sets the low five bits, the blue ones, which read back as 31 * 8 = 248.
    for (int i = 0; i < 4 * count; ++i)
        file += QByteArray("\x1F\x00", 2);
    return file;
}

// Fixture that runs the menu commands on a real editor and map, with scripted dialogs that record
// messages and progress in place of showing them.
class RoofFileLoadingTest : public ::testing::Test {
protected:
    RoofFileLoadingTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        // With this on, a loaded roof file is also checked, which the last test relies on.
        settings.gPreferedLoadRoofAndCheck = true;
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        InstallRoofServices(*editor);
        auto map = std::make_unique<MapClass>();
        MapInitSettings init;
        EXPECT_TRUE(map->MapInit(kMapTypeVH3, 6, 6, init));
        map->SetScale(5);
        editor->state.thisWindowMap = std::move(map);
        editor->SetTitle(QStringLiteral("Sample"));
    }
    ~RoofFileLoadingTest() override
    {
        // The check window is shared between tests, so one left open would spoil a later test that
        // expects none to exist.
        if (WindowCheckRoofs::Exists())
            WindowCheckRoofs::Instance().close();
        RemoveRoofServices();
        // No event loop runs between tests, so deletions put off with deleteLater are carried out
        // here.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Writes the bytes into the temporary folder and returns the path. The QFile closes when the
    // function returns, so the data is on disk before a command reads it; a name used again
    // replaces the earlier content.
    QString File(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Chooses `path` in the file dialog of the menu command `item` and runs the command.
    void Choose(const char* item, const QString& path)
    {
        // The path is captured by value because the hook stays installed after this function
        // returns.
        editor->services.chooseGraphicsFile = [path](const QString&) { return path; };
        editor->RunMenuHandler(QString::fromLatin1(item), -1);
    }
    MapClass& Map() { return *editor->state.thisWindowMap; }

    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    ScriptedDialogs dialogs;
    std::unique_ptr<WindowEditor> editor;
    QTemporaryDir folder;
};

} // namespace

TEST_F(RoofFileLoadingTest, ImportReplacesAndAddAppendsTheRoofsAndMarksThem)
{
    const QString three = File(QStringLiteral("three.rfm"), PolygonFile(3));
    Choose("ImportImportRoofFile", three);
    EXPECT_EQ(Map().RoofCount, 3);
    EXPECT_TRUE(Map().MapRoofFileName.isEmpty()) << "the file read is not the map's own: its save names that";
    EXPECT_TRUE(Map().ChangedRoof);
    // The third roof lies at 10 + 20 * 2 = 50.
    EXPECT_EQ(Map().GetRoof(2)->Left, 50);
    EXPECT_EQ(Map().GetRoof(0)->ExteriorPic.pixel(1, 1), qRgb(0, 0, 248));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.progressTexts, std::vector<QString> { QStringLiteral("loading Roof file...") });
    EXPECT_EQ(dialogs.progressSteps, 3);

    // Cleared so that the mark expected after Add can come from Add alone.
    Map().ChangedRoof = false;
    const QString own = folder.filePath(QStringLiteral("Sample.rfm"));
    Map().MapRoofFileName = own;
    const QString two = File(QStringLiteral("two.rfm"), PolygonFile(2));
    Choose("AddAddRoofFile", two);
    EXPECT_EQ(Map().RoofCount, 5);
    // The added file's first roof, at 10 again, follows the three already there, and the Successor
    // chain must run across the seam.
    EXPECT_EQ(Map().GetRoof(3)->Left, 10);
    EXPECT_EQ(Map().GetRoof(2)->Successor, Map().GetRoof(3));
    EXPECT_EQ(Map().MapRoofFileName, own) << "the map keeps its own roof file";
    EXPECT_TRUE(Map().ChangedRoof);
    EXPECT_EQ(dialogs.progressTexts.back(), QStringLiteral("adding Roof file..."));
}

TEST_F(RoofFileLoadingTest, AFailedReadKeepsTheRoofsTheNameAndTheMarks)
{
    const QString good = File(QStringLiteral("good.rfm"), PolygonFile(2));
    // Unlike Import, this load gives the map the file's name, which the failed reads below must
    // leave as it is.
    ASSERT_TRUE(editor->LoadRoofFile(good, false));
    RoofCoordinatesClass* kept = Map().GetRoof(1);
    editor->state.thisRoofHighlighted = kept;
    Map().CheckRoofsForLogicalIntegrity();
    Map().ChangedRoof = false;

    QByteArray tooMany = PolygonFile(1);
    // Bytes 4 to 7 hold the count. 5000 entries would need 16 + 132 * 5000 = 660,016 bytes, while
    // this file has 156.
    tooMany.replace(4, 4, Long(5000));
    // A header cut short, a file of nothing but a header (whose unknown signature is told first), a count the
    // file has no room for: each told, by Import and by Add alike.
    struct Case {
        QByteArray bytes;
        std::size_t messages;
    };
    // The expected number covers both commands together: 2 means one message each, 4 means two
    // each.
    for (const auto& [bytes, messages] : { Case { QByteArray("ROOF"), 2 }, { QByteArray(16, '\0'), 4 }, { tooMany, 2 } }) {
        const QString bad = File(QStringLiteral("bad.rfm"), bytes);
        dialogs.messages.clear();
        Choose("ImportImportRoofFile", bad);
        // Both commands work on the same map, so a count other than 2 would reveal a list emptied
        // by Import or partly extended by Add.
        Choose("AddAddRoofFile", bad);
        EXPECT_EQ(Map().RoofCount, 2) << bytes.size();
        EXPECT_EQ(Map().GetRoof(1), kept);
        EXPECT_EQ(editor->state.thisRoofHighlighted, kept);
        EXPECT_EQ(Map().MapRoofFileName, QFileInfo(good).absoluteFilePath());
        EXPECT_FALSE(Map().ChangedRoof);
        EXPECT_EQ(dialogs.messages.size(), messages) << bytes.size();
    }
    // The list is cleared on each pass, so it now holds the messages of the last case, with
    // Import's first.
    EXPECT_EQ(dialogs.messages.front(),
        QStringLiteral("Load/import/add ROOF: the file cannot hold its 5000 roof entries: bad.rfm"));

    dialogs.messages.clear();
    EXPECT_FALSE(editor->LoadRoofFile(folder.filePath(QStringLiteral("missing.rfm")), true));
    EXPECT_EQ(dialogs.messages,
        std::vector<QString> { QStringLiteral("Load/import/add ROOF: file not found or access denied: missing.rfm") });
}

TEST_F(RoofFileLoadingTest, APolygonFileIsCheckedAfterReading)
{
    ASSERT_TRUE(editor->LoadRoofFile(File(QStringLiteral("sound.rfm"), PolygonFile(2)), false));
    EXPECT_TRUE(editor->Title().endsWith(WindowEditor::RoofsCheckedNote()));
    EXPECT_FALSE(WindowCheckRoofs::Exists());

    // The first roof's visible width is 3 here, one more than its polygon spans, so the check has
    // one error to report and opens its window.
    ASSERT_TRUE(editor->LoadRoofFile(File(QStringLiteral("faulty.rfm"), PolygonFile(2, 3)), false));
    ASSERT_TRUE(WindowCheckRoofs::Exists());
    WindowCheckRoofs& window = WindowCheckRoofs::Instance();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Check Roof entries for logical integrity: faulty.rfm"));
    EXPECT_EQ(Map().ErrorsFoundVozar2, 1);
    window.PushButtonCompensateVozar2Error()->click();
    // The compensation brings the width back to the polygon's 2 pixels and counts as a change to
    // the roofs.
    EXPECT_EQ(Map().GetRoof(0)->VisibleWidth, 2);
    EXPECT_TRUE(Map().ChangedRoof);
    EXPECT_FALSE(editor->Title().contains(WindowEditor::RoofsCheckedNote()));
}
