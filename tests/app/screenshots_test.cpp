/*
 * Sends the dialogs through one save step that shows, grabs and writes a window and then measures
 * its labels and buttons, so that cut-off text fails the test without anyone looking at the files.
 * The numbered pictures and the cursors are then packed in rows onto a single image. The union of
 * their rectangles is kept along the way and compared with the sheet's own rectangle at the end.
 */
#include <gtest/gtest.h>

#include "resources/cursors.h"
#include "resources/pictures.h"
#include "windows/dialogs/questiondialog.h"
#include "windows/dialogs/windowaskformaptype.h"
#include "windows/dialogs/windowprogress.h"
#include "windows/dialogs/windowsplash.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

// Every text of `widget` on show is whole: a wrapped label's lines fit its height, a one-line label's text and
// a button's caption its width.
void ExpectTextsWhole(const QWidget& widget, const QString& name)
{
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        // A wrapped label is measured downwards at the width it now has, a one-line label
        // sideways. A wrapped text that needs 48 pixels at width 300 fails in a label 40 high,
        // however wide its longest word is.
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().width();
        const int room = label->wordWrap() ? label->height() : label->width();
        EXPECT_LE(needed, room) << name.toStdString() << ": " << label->text().toStdString();
    }
    for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        // Compares the bare caption with the whole button, without the style's padding, so a
        // caption that just touches both edges still passes.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width())
            << name.toStdString() << ": " << button->text().toStdString();
    }
}

} // namespace

// Pictures of the dialogs and resources for a look by eye; runs only when Q7V_SHOTS names a folder.
TEST(Screenshots, DialogsSplashAndPictures)
{
    const QString folder = qEnvironmentVariable("Q7V_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set Q7V_SHOTS to a folder to write the pictures";
    QDir().mkpath(folder);
    // The order counts: the window has to be shown and its events processed before the grab, so
    // that the layout is settled, and the text check skips whatever is not visible.
    auto save = [&folder](QWidget& widget, const QString& name) {
        widget.show();
        QApplication::processEvents();
        EXPECT_TRUE(widget.grab().save(folder + "/" + name + ".png"));
        ExpectTextsWhole(widget, name);
    };

    const QString questions[] = {
        "Do you really want to erase the whole terrain layer?",
        "The background picture does not fit the map's size (1600 x 1200 pixels expected, 1280 x 1024 found). "
        "Do you want to use it all the same?",
        "The VH3 terrain element file structure description seems to be damaged or read-in wrong. Do you want to "
        "repair it? The description read from the preferences file stays in force when you answer No, and it is "
        "written back when the program quits.",
    };
    int index = 0;
    for (const QString& question : questions) {
        WindowYesNoCancel dialog;
        // The height is computed from the same text that is set next, so the text check in save
        // also tests HeightForText: a height too small for the wrapped lines fails there.
        dialog.SetBoxHeight(QuestionDialog::HeightForText(question));
        dialog.SetText(question);
        save(dialog, QStringLiteral("yesno-%1").arg(++index));
    }
    // the longest questions the program puts into the unsaved-changes dialog
    const QString unsavedQuestions[] = {
        "You are about to quit the program without saving your changes. All changes will be lost. Continue?",
        "Repaired bridge image defined, but blown bridge image is missing. A VE2-Brdg###-file will not be saved. "
        "Continue?",
    };
    index = 0;
    for (const QString& question : unsavedQuestions) {
        // No box height is set for this dialog, so its texts have to fit the size it has by
        // itself.
        WindowYesNoUnsavedChanges unsaved;
        unsaved.SetText(question);
        save(unsaved, QStringLiteral("unsaved-%1").arg(++index));
    }
    const QString messages[] = {
        "Roof check finished: 212 roofs checked, 3 roofs lie partly outside the map, 1 roof has no interior picture.",
        // a path the words cannot wrap around
        "Save Prefs: no write-access to: /home/margarethe-vonderheide/.config/Q7V/Q7V.ini",
    };
    index = 0;
    for (const QString& message : messages) {
        WindowOkayBox okay;
        okay.SetBoxHeight(QuestionDialog::HeightForText(message));
        okay.SetText(message);
        save(okay, QStringLiteral("okay-%1").arg(++index));
    }
    WindowAskForMapType mapType;
    mapType.Prepare("BGMap101", 3, 2);
    save(mapType, "maptype");
    WindowProgress progress([](bool) {});
    progress.show();
    progress.Init(100, "Reading background file...", false);
    progress.MakeProgress(40);
    save(progress, "progress");
    // The same window is started a second time with a new range, text and last argument, so this
    // picture also shows whether anything of the first run stays behind.
    progress.Init(64, "LOS tile calculation...  expected time: 0h 2m 13s", true);
    progress.MakeProgress(20);
    save(progress, "progress-cancel");
    WindowSplash splash("v1.19 (i386)");
    save(splash, "splash");
    WindowSheet sheet;
    // Takes the fourth entry, so the list must hold at least four.
    sheet.SetMessage(WindowSplash::ToolEntries().at(3));
    save(sheet, "sheet");

    // every picture and cursor on one sheet, on a mid grey so that see-through parts show
    QImage contact(1000, 1100, QImage::Format_ARGB32);
    contact.fill(QColor(170, 175, 180));
    QPainter painter(&contact);
    int x = 4;
    int y = 4;
    int rowHeight = 0;
    QRect placed; // what the sheet shows, all of which must lie on it
    for (int number = 168; number <= 307; ++number) {
        const QImage& picture = Pictures::ByNumber(number);
        // Numbers without a picture give a null image and take up no room on the sheet.
        if (picture.isNull() || number == 174 || number == 185 || number == 191)
            continue;
        // The limit of 460 lets two wide pictures share a row: the first starts at 4, the second
        // at 470 and ends at 930, within the 1000 of the sheet.
        const QImage shown = picture.width() > 460 ? picture.scaledToWidth(460) : picture;
        // The break is decided before drawing, and y moves on by the tallest picture of the row
        // just finished, so rows of unequal heights do not overlap.
        if (x + shown.width() + 4 > contact.width()) {
            x = 4;
            y += rowHeight + 6;
            rowHeight = 0;
        }
        painter.drawImage(x, y, shown);
        placed |= QRect(QPoint(x, y), shown.size());
        x += shown.width() + 6;
        rowHeight = std::max(rowHeight, shown.height());
    }
    x = 4;
    y += rowHeight + 12;
    for (int number = 128; number <= 190; ++number) {
        if (!Cursors::Exists(number))
            continue;
        const QPixmap cursor = Cursors::ByNumber(number).pixmap();
        painter.drawPixmap(x, y, cursor);
        // The size in device-independent pixels is the room the painter uses; on a high-density
        // pixmap the raw pixel size would be too large.
        placed |= QRect(QPoint(x, y), cursor.deviceIndependentSize().toSize());
        // Cursors sit in cells of 36 pixels. The last x in a row is 940, as the next, 976, is
        // beyond 960, which makes 27 cells a row.
        x += 36;
        if (x > 960) {
            x = 4;
            y += 36;
        }
    }
    const QImage& tools = Pictures::imageHelpWindowTools();
    painter.drawImage(4, y + 44, tools);
    placed |= QRect(QPoint(4, y + 44), tools.size());
    painter.end();
    EXPECT_TRUE(contact.save(folder + "/pictures.png"));
    // A painter silently clips what falls outside its image, so the saved file alone would not
    // reveal a picture that was cut off or lost. If this fails, the sheet has to be made larger.
    EXPECT_TRUE(contact.rect().contains(placed)) << "every picture and cursor whole on the sheet";
}
