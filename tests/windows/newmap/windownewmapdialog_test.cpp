/*
 * Runs the new-map dialog with its outside steps replaced: file choosers answer from a queue,
 * creating a map and showing the editor are counted, and message boxes and questions are scripted.
 * A test sets the settings, calls Open() and then works the widgets or calls a load method
 * directly. The results are read from the fields, from the recorded messages and from the
 * gNewCreate settings, through which the dialog hands its choice on. Template files are written
 * into a temporary folder, with sides picked so that the divisions by 120 and 192 can be followed.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "support/memoryrefused.h"
#include "windows/common/updownarrowslarger.h"
#include "windows/newmap/windownewmapdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

#include <functional>
#include <memory>

namespace {

// Holds the settings, the scripted answers and the counters that outlast a single dialog, so one
// test can open several in a row and see what carries over between them.
class NewMapDialogTest : public ::testing::Test {
protected:
    NewMapDialogTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        settings.gAllowNewFeatures2012 = true;
        settings.gNewCreateType = 3;
        // The dialog proposes the slot after this one, so tests that show the slot field expect
        // 400.
        settings.gNewCreateVE2Slot = 399;
        settings.gIgnoreMapSizeLimits = false;
        settings.gQualityCalcMMM = 0;
    }

    // Builds a new dialog from the settings as they are now and destroys the one before. A
    // reference from an earlier call dangles afterwards, and Width(), Height() and Message() read
    // the new dialog. The services capture this, so they keep using the fixture's current queue,
    // counters and createAnswer.
    WindowNewMapDialog& Open()
    {
        NewMapDialogServices services;
        services.chooseGraphicsFile = [this](const QString&) { return Next(); };
        services.chooseTargaFile = [this] { return Next(); };
        services.choosePictureFile = [this] { return Next(); };
        services.createNewMap = [this] {
            ++creates;
            return createAnswer;
        };
        services.showEditor = [this] { ++shows; };
        dialog = std::make_unique<WindowNewMapDialog>(settings, services);
        return *dialog;
    }

    // The three choosers share this queue. Once it is empty they return a null string, which
    // stands for a choice that was cancelled.
    QString Next()
    {
        if (files.empty())
            return {};
        const QString path = files.front();
        files.pop_front();
        return path;
    }

    // The bytes may still be buffered when the name is returned, but the local QFile closes on
    // leaving and so writes them out before the caller opens the path.
    QString File(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // The suffix in the name selects the format. One even colour survives scaling, so a pixel of
    // the preview can be compared exactly.
    QString Picture(const QString& name, int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(qRgb(10, 200, 30));
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    // Makes a header of 16 bytes: four letters, the first number at offset 4, two zero bytes, then
    // width at 8 and height at 12. The first number is big-endian in either case; bigEndian
    // changes the byte order of the two sides alone.
    static QByteArray BackgroundHeader(qint16 a, qint32 width, qint32 height, bool bigEndian)
    {
        QByteArray bytes("MAPI");
        uchar raw[12] = {};
        qToBigEndian(a, raw);
        if (bigEndian) {
            qToBigEndian(width, raw + 4);
            qToBigEndian(height, raw + 8);
        }
        else {
            qToLittleEndian(width, raw + 4);
            qToLittleEndian(height, raw + 8);
        }
        return bytes.append(reinterpret_cast<const char*>(raw), 12);
    }

    QString Width() const { return dialog->EditFieldWidth()->text(); }
    QString Height() const { return dialog->EditFieldHeight()->text(); }
    QString Message() const { return dialog->StaticTextErrorMessage()->text(); }

    AppSettings settings;
    // The dialog is not handed this object, yet its messages land here and its map type question
    // takes the next entry of mapTypeAnswers.
    ScriptedDialogs dialogs;
    QTemporaryDir folder;
    std::deque<QString> files;
    int creates = 0;
    int shows = 0;
    bool createAnswer = true;
    // Declared last and so destroyed first, while the settings and the counters used by its
    // services still exist.
    std::unique_ptr<WindowNewMapDialog> dialog;
};

} // namespace

TEST_F(NewMapDialogTest, AsBuilt)
{
    WindowNewMapDialog& d = Open();
    EXPECT_EQ(d.windowTitle(), "Create new map");
    EXPECT_EQ(d.size(), QSize(332, 200));
    EXPECT_EQ(d.minimumSize(), QSize(332, 200));
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(d.Controls().size(), 27);
    EXPECT_EQ(d.PopupMenuType()->count(), 9);
    EXPECT_EQ(d.PopupMenuType()->itemText(8), "VH:Gnab (8-pixels/m and 24-bit)");
    // Checked means that the template area is closed; opening it unchecks the triangle.
    EXPECT_TRUE(d.DisclosureTriangle1()->isChecked());
    EXPECT_TRUE(d.CheckBoxUseImageAsBGM()->isChecked());
    EXPECT_TRUE(d.PushButtonCreate()->isDefault());
    // In a QDialog an autoDefault button becomes the default while it has the focus. With that off
    // for the others, Return goes on meaning Create wherever the focus is.
    for (QWidget* control : d.Controls()) {
        if (auto* button = qobject_cast<QPushButton*>(control); button && button != d.PushButtonCreate()) {
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << qPrintable(button->objectName());
        }
    }
    EXPECT_TRUE(Width().isEmpty());
    EXPECT_TRUE(Message().isEmpty());
    EXPECT_EQ(d.findChild<QLabel*>("StaticTextTypeTemplateHeader1")->geometry(), QRect(689, -6, 323, 36));
    // The number of rows is settled while the dialog is built, so the setting has to change before
    // the next Open(), which also ends the life of d.
    settings.gAllowNewFeatures2012 = false;
    EXPECT_EQ(Open().PopupMenuType()->count(), 8);
}

TEST_F(NewMapDialogTest, OpensWithTheTypeOfTheLastMap)
{
    struct Case {
        int type;
        int row;
        bool slot;
    };
    for (const auto& c : { Case { 2, 0, true }, Case { 3, 1, false }, Case { 6, 7, false }, Case { 7, 8, false } }) {
        settings.gNewCreateType = c.type;
        // A picture left from an earlier map, which opening has to clear so that it is not taken
        // for the new one's template.
        settings.gNewCreateBackPict = QImage(4, 4, QImage::Format_RGB32);
        WindowNewMapDialog& d = Open();
        EXPECT_EQ(d.PopupMenuType()->currentIndex(), c.row) << c.type;
        // The dialog is not shown in this test, so isVisible() would be false throughout;
        // isVisibleTo() tells whether the control would appear with it.
        EXPECT_EQ(d.StaticTextSlot()->isVisibleTo(&d), c.slot) << c.type;
        EXPECT_EQ(d.EditFieldSlot()->isVisibleTo(&d), c.slot) << c.type;
        EXPECT_EQ(settings.gNewCreateType, c.type);
        EXPECT_TRUE(settings.gNewCreateBackPict.isNull());
        if (c.slot) {
            EXPECT_EQ(d.EditFieldSlot()->text(), "400");
        }
    }
}

TEST_F(NewMapDialogTest, PresetRowsFillTheSizeAndThePixelLine)
{
    WindowNewMapDialog& d = Open();
    // Row 4 presets 80 x 80, and at 120 pixels a side that makes 9600.
    d.PopupMenuType()->setCurrentIndex(4);
    EXPECT_EQ(Width(), "80");
    EXPECT_EQ(Height(), "80");
    EXPECT_EQ(d.StaticTextMapSizeMessage()->text(), "map size in pixels = 9600x9600");
    d.PopupMenuType()->setCurrentIndex(8);
    EXPECT_EQ(settings.gNewCreateType, 7);
    // Row 8 has no preset and leaves the 80 x 80 in place, so after this edit the line shows 81 x
    // 192 = 15552 by 80 x 192 = 15360.
    d.EditFieldWidth()->setText("81");
    EXPECT_EQ(d.StaticTextMapSizeMessage()->text(), "map size in pixels = 15552x15360");
    d.PopupMenuType()->setCurrentIndex(0);
    EXPECT_TRUE(d.EditFieldSlot()->isVisibleTo(&d));
    EXPECT_EQ(d.EditFieldSlot()->text(), "400");
}

// One step per press, as the arrow control raises it; the pixel line follows through the field.
TEST_F(NewMapDialogTest, ArrowsStepOncePerPress)
{
    WindowNewMapDialog& d = Open();
    d.show();
    // The point (9, 5) lies on the up arrow and (9, 25) on the down arrow. Holding the button for
    // 50 ms must still count as a single step from the empty field, giving 1.
    QTest::mousePress(d.LittleArrowsWidth(), Qt::LeftButton, {}, QPoint(9, 5));
    QTest::qWait(50);
    QTest::mouseRelease(d.LittleArrowsWidth(), Qt::LeftButton, {}, QPoint(9, 5));
    EXPECT_EQ(Width(), "1");
    QTest::mouseClick(d.LittleArrowsHeight(), Qt::LeftButton, {}, QPoint(9, 5));
    QTest::mouseClick(d.LittleArrowsHeight(), Qt::LeftButton, {}, QPoint(9, 5));
    // Two steps up and one down: 0, 1, 2, 1.
    QTest::mouseClick(d.LittleArrowsHeight(), Qt::LeftButton, {}, QPoint(9, 25));
    EXPECT_EQ(Height(), "1");
    EXPECT_EQ(d.StaticTextMapSizeMessage()->text(), "map size in pixels = 120x120");
}

TEST_F(NewMapDialogTest, SlotFieldNormalisedWhenItLosesTheFocus)
{
    settings.gNewCreateType = 2;
    WindowNewMapDialog& d = Open();
    d.show();
    d.activateWindow();
    d.EditFieldSlot()->setText("7");
    // The event is sent by hand, so the test does not depend on the window system granting or
    // moving the focus.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(d.EditFieldSlot(), &out);
    EXPECT_EQ(d.EditFieldSlot()->text(), "700");
}

TEST_F(NewMapDialogTest, CreateChecksTheSizeAndHandsTheChoiceOver)
{
    struct Case {
        const char* width;
        const char* height;
        bool ignoreLimits;
        const char* message; // empty: created
    };
    for (const auto& c : { Case { "163", "163", false, "" },
             Case { "164", "163", false, "sorry, out of internal bounds, tile limit is 26666 (= 160x160 megatiles)" },
             Case { "164", "163", true, "" }, Case { "", "40", false, "empty map cannot be created" },
             Case { "-5", "40", false, "empty map cannot be created" } }) {
        settings.gIgnoreMapSizeLimits = c.ignoreLimits;
        // A marker that creating overwrites and a refusal must leave alone.
        settings.gNewCreateWidth = -1;
        creates = 0;
        WindowNewMapDialog& d = Open();
        d.show();
        d.EditFieldWidth()->setText(QString::fromLatin1(c.width));
        d.EditFieldHeight()->setText(QString::fromLatin1(c.height));
        d.PushButtonCreate()->click();
        const bool created = QByteArray(c.message).isEmpty();
        EXPECT_EQ(creates, created ? 1 : 0) << c.width;
        EXPECT_EQ(d.isVisible(), !created) << c.width;
        EXPECT_EQ(Message(), QString::fromLatin1(c.message)) << c.width;
        if (created) {
            // The setting counts three to each unit typed, so 163 is stored as 489.
            EXPECT_EQ(settings.gNewCreateWidth, 3 * QByteArray(c.width).toInt());
            EXPECT_EQ(settings.gNewCreateType, 3);
        }
        else {
            // A refusal empties both fields and keeps the dialog open with the reason shown.
            EXPECT_TRUE(Width().isEmpty());
            EXPECT_TRUE(Height().isEmpty());
            EXPECT_EQ(settings.gNewCreateWidth, -1);
        }
    }
}

TEST_F(NewMapDialogTest, CreateStoresTypeSlotAndTemplateByTheRow)
{
    struct Case {
        int row;
        const char* slot;
        int type;
        int storedSlot;
    };
    // Create bounds the slot text without scaling it, as the field has not lost the focus: 50 is
    // stored as 100, not 500. The rows without a slot field leave the earlier 399 standing.
    for (const auto& c : { Case { 0, "50", 2, 100 }, Case { 0, "5000", 2, 999 }, Case { 1, "", 3, 399 },
             Case { 7, "", 6, 399 }, Case { 8, "", 7, 399 } }) {
        // Put back on each pass, because the row 0 cases overwrite it and the later rows expect it
        // untouched.
        settings.gNewCreateVE2Slot = 399;
        WindowNewMapDialog& d = Open();
        d.PopupMenuType()->setCurrentIndex(c.row);
        if (c.row == 0)
            d.EditFieldSlot()->setText(QString::fromLatin1(c.slot));
        d.EditFieldWidth()->setText("40");
        d.EditFieldHeight()->setText("40");
        d.PushButtonCreate()->click();
        EXPECT_EQ(settings.gNewCreateType, c.type) << c.row;
        EXPECT_EQ(settings.gNewCreateVE2Slot, c.storedSlot) << c.row;
        // 40 typed is stored as 3 x 40 = 120.
        EXPECT_EQ(settings.gNewCreateWidth, 120);
        EXPECT_EQ(settings.gNewCreateHeight, 120);
    }

    // The template goes only with the box ticked; a failed set-up brings the editor nowhere.
    WindowNewMapDialog& d = Open();
    files = { Picture("t.png", 240, 240) };
    d.PushButtonLoadGraphicFile()->click();
    // Loading has already put the picture into the settings, so with the box unticked Create has
    // to take it out again.
    d.CheckBoxUseImageAsBGM()->setChecked(false);
    createAnswer = false;
    // The loop above has already counted successful creations, so the counter starts again for the
    // one that fails.
    shows = 0;
    d.PushButtonCreate()->click();
    EXPECT_TRUE(settings.gNewCreateBackPict.isNull());
    EXPECT_EQ(shows, 0);
}

TEST_F(NewMapDialogTest, ReturnCreatesEscapeDoesNothingCancelResetsTheSize)
{
    WindowNewMapDialog& d = Open();
    d.show();
    d.activateWindow();
    d.EditFieldWidth()->setText("10");
    d.EditFieldHeight()->setText("10");
    d.EditFieldWidth()->setFocus();
    // QDialog by default closes on Escape, so staying open shows that the dialog handles this key
    // itself.
    QTest::keyClick(d.EditFieldWidth(), Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(creates, 0);
    // The field has the focus, and Return reaches the default button, which creates the map,
    // brings up the editor and closes the dialog.
    QTest::keyClick(d.EditFieldWidth(), Qt::Key_Return);
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(d.isVisible());

    WindowNewMapDialog& again = Open();
    again.PopupMenuType()->setCurrentIndex(0);
    // Non-zero values, so that the zeros after Cancel are known to come from it. The type of the
    // chosen row stays all the same.
    settings.gNewCreateWidth = settings.gNewCreateHeight = 30;
    again.PushButtonCancel()->click();
    EXPECT_EQ(settings.gNewCreateType, 2);
    EXPECT_EQ(settings.gNewCreateWidth, 0);
    EXPECT_EQ(settings.gNewCreateHeight, 0);
}

TEST_F(NewMapDialogTest, TemplateAreaOpensAndCloses)
{
    WindowNewMapDialog& d = Open();
    d.show();
    // The button opens the area and is then disabled; the triangle closes it and enables the
    // button again.
    d.PushButtonTemplate()->click();
    EXPECT_EQ(d.width(), 660);
    EXPECT_FALSE(d.PushButtonTemplate()->isEnabled());
    EXPECT_FALSE(d.DisclosureTriangle1()->isChecked());
    QTest::mouseClick(d.DisclosureTriangle1(), Qt::LeftButton);
    EXPECT_EQ(d.width(), 332);
    EXPECT_TRUE(d.PushButtonTemplate()->isEnabled());
}

TEST_F(NewMapDialogTest, BackgroundHeaderTemplates)
{
    const QString vh3 = File("vh3.bgm", BackgroundHeader(0, 1920, 1440, false));
    WindowNewMapDialog& d = Open();
    // 1920 / 120 = 16 and 1440 / 120 = 12. A background file yields its size but no picture, so
    // the preview and the template stay null and the box is unticked and disabled.
    d.LoadMapSizeFromBGM(vh3, 3);
    EXPECT_EQ(Width(), "16");
    EXPECT_EQ(Height(), "12");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(d.CheckBoxUseImageAsBGM()->isChecked());
    EXPECT_FALSE(d.CheckBoxUseImageAsBGM()->isEnabled());
    EXPECT_TRUE(settings.gNewCreateBackPict.isNull());
    EXPECT_TRUE(d.Preview().isNull());

    // Across VE2 the question comes; cancelling it leaves the dialog as it was.
    WindowNewMapDialog& ve2 = Open();
    // The first load gets -1, which cancels, and the second gets 3, which accepts. The box still
    // being enabled after the first shows that cancelling comes before any change.
    dialogs.mapTypeAnswers = { -1, 3 };
    ve2.LoadMapSizeFromBGM(vh3, 2);
    EXPECT_TRUE(Width().isEmpty());
    EXPECT_TRUE(ve2.CheckBoxUseImageAsBGM()->isEnabled());
    ve2.LoadMapSizeFromBGM(vh3, 2);
    EXPECT_EQ(Width(), "16");
    EXPECT_EQ(Height(), "12");
    dialogs.mapTypeAnswers = { 2 };
    // The opposite mix, a header with 2 and big-endian sides while the type is 3, asks as well.
    // 960 / 120 = 8 and 480 / 120 = 4 show that the byte order was recognised.
    ve2.LoadMapSizeFromBGM(File("ve2.bgm", BackgroundHeader(2, 960, 480, true)), 3);
    EXPECT_EQ(Width(), "8");
    EXPECT_EQ(Height(), "4");

    settings.gNewCreateType = 7;
    WindowNewMapDialog& gnab = Open();
    // With type 7 the side is 192: 1920 / 192 = 10, while 1440 / 192 = 7.5 is cut to 7 and brings
    // the message about the height.
    gnab.LoadMapSizeFromBGM(vh3, 7);
    EXPECT_EQ(Width(), "10");
    EXPECT_EQ(Height(), "7");
    EXPECT_EQ(Message(), "the selected BGM-file's height is not a multiple of 192 pixels.");

    // Files shorter than the header change nothing; a missing file is named.
    dialogs.messages.clear();
    // Each size is below the full 16 bytes, and each file must add exactly one message; with the
    // missing file that makes six.
    for (int size : { 0, 4, 8, 12, 14 })
        gnab.LoadMapSizeFromBGM(
            File(QStringLiteral("short%1.bgm").arg(size), BackgroundHeader(0, 1, 1, false).left(size)), 7);
    gnab.LoadMapSizeFromBGM(folder.filePath("none.bgm"), 7);
    ASSERT_EQ(dialogs.messages.size(), 6u);
    EXPECT_EQ(dialogs.messages[0], "Load/import BGM: empty BGM file: short0.bgm");
    EXPECT_EQ(dialogs.messages[4], "Load/import BGM: unexpected end of file in header of BGM file short14.bgm");
    EXPECT_EQ(dialogs.messages[5], "Load/import BGM: file not found or access denied: none.bgm");
    EXPECT_EQ(Width(), "10");

    // A file that opens but cannot be read is named too; a background of any size gives its header at once.
    if (QFile::exists("/proc/self/mem")) {
        // On Linux this file opens, but reading from its start fails, since nothing is mapped at
        // address 0. The check above skips systems that lack it.
        gnab.LoadMapSizeFromBGM("/proc/self/mem", 7);
        EXPECT_EQ(dialogs.messages.back(), "Load/import BGM: file not found or access denied: mem");
        EXPECT_EQ(Width(), "10");
    }
    const QString huge = File("huge.bgm", BackgroundHeader(0, 40000, 27000, false));
    // The length is a 16-byte header plus two bytes per pixel, about 2.16 billion bytes, which is
    // more than a 32-bit int holds; hence the qint64. Resizing sets the length without writing the
    // pixels, and only the header is needed: 40000 / 192 gives 208 and 27000 / 192 gives 140.
    ASSERT_TRUE(QFile::resize(huge, qint64(40000) * 27000 * 2 + 16));
    gnab.LoadMapSizeFromBGM(huge, 7);
    EXPECT_EQ(Width(), "208");
    EXPECT_EQ(Height(), "140");
}

TEST_F(NewMapDialogTest, PictureTemplatesSetSizePreviewAndTemplate)
{
    WindowNewMapDialog& d = Open();
    // 1000 / 120 and 500 / 120 are cut to 8 and 4. The longer side of the preview becomes 144 and
    // the other follows in proportion, so 1000 x 500 gives 144 x 72, while the template keeps its
    // full size.
    d.LoadMapSizeFromGraphicsFile(Picture("wide.png", 1000, 500));
    EXPECT_EQ(Width(), "8");
    EXPECT_EQ(Height(), "4");
    EXPECT_EQ(Message(), "the selected graphic-file's width and height are not multiples of 120 pixels.");
    EXPECT_EQ(d.Preview().size(), QSize(144, 72));
    EXPECT_EQ(d.Preview().pixel(3, 3), qRgb(10, 200, 30));
    EXPECT_EQ(settings.gNewCreateBackPict.size(), QSize(1000, 500));

    d.LoadMapSizeFromGraphicsFile(Picture("high.png", 500, 1000));
    EXPECT_EQ(d.Preview().size(), QSize(72, 144));
    // sides that are multiples leave the earlier message standing
    d.LoadMapSizeFromGraphicsFile(Picture("square.png", 240, 240));
    EXPECT_EQ(d.Preview().size(), QSize(144, 144));
    EXPECT_EQ(Message(), "the selected graphic-file's width and height are not multiples of 120 pixels.");
    // A picture narrower than 120 is taken with a width of 0. Its preview is 100 * 144 / 240 = 60
    // wide.
    d.LoadMapSizeFromGraphicsFile(Picture("narrow.png", 100, 240));
    EXPECT_EQ(Width(), "0");
    // too flat for a preview: the canvas keeps the one before, size and template are taken
    d.LoadMapSizeFromGraphicsFile(Picture("flat.png", 1450, 10));
    // At 144 wide the height would be 10 * 144 / 1450, just under 1 and so cut to 0.
    EXPECT_EQ(d.Preview().size(), QSize(60, 144)); // the narrow picture's
    EXPECT_EQ(settings.gNewCreateBackPict.size(), QSize(1450, 10));
    EXPECT_EQ(Width(), "12");

    // the check box: an unticked, enabled box stays unticked; after a background file the next picture
    // enables and ticks it
    d.CheckBoxUseImageAsBGM()->setChecked(false);
    d.LoadMapSizeFromGraphicsFile(Picture("again.png", 240, 240));
    EXPECT_FALSE(d.CheckBoxUseImageAsBGM()->isChecked());
    // Serves to disable the box, because only a picture that finds it disabled ticks it again.
    d.LoadMapSizeFromBGM(File("vh3.bgm", BackgroundHeader(0, 1920, 1440, false)), 3);
    d.LoadMapSizeFromGraphicsFile(Picture("third.png", 240, 240));
    EXPECT_TRUE(d.CheckBoxUseImageAsBGM()->isEnabled());
    EXPECT_TRUE(d.CheckBoxUseImageAsBGM()->isChecked());

    // a file that is no picture, or none: nothing changes
    d.LoadMapSizeFromGraphicsFile(File("text.png", "no picture"));
    d.LoadMapSizeFromGraphicsFile(QString());
    EXPECT_EQ(settings.gNewCreateBackPict.size(), QSize(240, 240));
}

TEST_F(NewMapDialogTest, TargaTemplateTellsItsRefusals)
{
    WindowNewMapDialog& d = Open();
    // Eighteen zero bytes make a whole TGA header whose pixel depth, at byte 16, is 0. The file is
    // therefore refused for its encoding and not for its length.
    d.LoadMapSizeFromTARGA(File("bad.tga", QByteArray(18, '\0')));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Load TGA: image is not 16-bit encoded"))
        << qPrintable(dialogs.messages[0]);
    EXPECT_TRUE(Width().isEmpty());
    d.LoadMapSizeFromTARGA(folder.filePath("none.tga"));
    EXPECT_EQ(dialogs.messages.back(), "Load/import TARGA: file not found or access denied: none.tga");
}

#if !defined(Q7V_UNDER_ASAN)
// A template picture whose memory the allocator refuses cannot be created, which the TARGA reader tells; a
// preview that cannot be had gets the RGBSurface warning. Either way the dialog keeps its sizes, preview and
// template.
TEST_F(NewMapDialogTest, APictureWhoseMemoryIsRefusedWarnsAndKeepsTheTemplate)
{
    WindowNewMapDialog& d = Open();
    d.LoadMapSizeFromGraphicsFile(Picture("first.png", 360, 240));
    // These copies share their pixels with the originals, so equal cache keys later prove that the
    // images were never replaced, not just that they look alike.
    const QImage preview = d.Preview();
    const QImage backPicture = settings.gNewCreateBackPict;
    ASSERT_EQ(preview.size(), QSize(144, 96));
    const QString width = Width();
    const QString height = Height();
    QByteArray targa(18, '\0');
    // Type 2 is an uncompressed true-colour image and byte 16 is the depth. With width at 12,
    // height at 14 and two bytes for each of the 480 x 240 pixels, the file is complete, so memory
    // is the one thing left to fail.
    targa[2] = 2;
    targa[16] = 16;
    qToLittleEndian<quint16>(480, targa.data() + 12);
    qToLittleEndian<quint16>(240, targa.data() + 14);
    const QString targaPath = File("template.tga", targa + QByteArray(480 * 240 * 2, '\0'));
    // Made before memory is refused, so that the preview is what fails and not its source.
    const QImage square = QImage(240, 240, QImage::Format_RGB32); // a preview of 144 x 144

    struct Case {
        const char* where;
        std::function<void()> load;
        QString message;
    };
    for (const Case& c : { Case { "LoadMapSizeFromTARGA", [&] { d.LoadMapSizeFromTARGA(targaPath); },
                               QStringLiteral("Load TGA: not enough memory to create picture for template.tga") },
             Case { "CreateMiniMapFromPictFast", [&] { d.CreateMiniMapFromPictFast(square); },
                 QStringLiteral("Warning (CreateMiniMapFromPictFast): RGBSurface is NIL, no graphics processed.") } }) {
        dialogs.messages.clear();
        // Room is set aside beforehand, so recording a message does not have to grow the vector
        // while memory is refused.
        dialogs.messages.reserve(4);
        {
            // The inner block ends the refusal before the checks below, which may need memory
            // themselves. An ASSERT that leaves early also runs its destructor.
            const MemoryRefused refused;
            ASSERT_TRUE(refused.Refusing());
            c.load();
        }
        EXPECT_EQ(dialogs.messages, std::vector<QString> { c.message }) << c.where;
        EXPECT_EQ(Width(), width) << c.where;
        EXPECT_EQ(Height(), height) << c.where;
        EXPECT_EQ(d.Preview(), preview) << c.where;
        EXPECT_EQ(d.Preview().cacheKey(), preview.cacheKey()) << c.where;
        EXPECT_EQ(settings.gNewCreateBackPict.cacheKey(), backPicture.cacheKey()) << c.where;
    }
}
#endif
