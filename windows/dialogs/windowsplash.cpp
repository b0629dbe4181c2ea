/*
 * Shows the start-up picture with a version line and keeps a help text that follows the mouse.
 * Each mouse move lets HelpTextAt() choose the text from the position; a contextual click shows it
 * in a WindowSheet, and another click may close the splash if the callback agrees.
 * MakeGlobalInits() runs the start-up work while the picture is on the screen. Both windows delete
 * themselves on closing, so they must be created with new and not be used afterwards.
 */
#include "windows/dialogs/windowsplash.h"

#include "resources/pictures.h"
#include "windows/common/cursorsandclicks.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>

namespace {

const QString kProceed = QStringLiteral("click into window to proceed or use CMD-W");
const QString kContinue = QStringLiteral("click into window to continue or use CMD-W");

} // namespace

WindowSheet::WindowSheet(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WindowSheet"));
    setWindowTitle(tr("Tolp's tools"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(64, 64);
    resize(286, 91);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("StaticTextMessage"));
    message_->setGeometry(9, 9, 268, 70);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setTextFormat(Qt::PlainText);
    // the label lets the click through to the sheet
    message_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WindowSheet::SetMessage(const QString& text)
{
    message_->setText(text);
}

QString WindowSheet::Message() const
{
    return message_->text();
}

void WindowSheet::mousePressEvent(QMouseEvent*)
{
    close();
}

WindowSplash::WindowSplash(const QString& versionText, std::function<bool()> closesOnClick, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , closesOnClick_(std::move(closesOnClick))
{
    setObjectName(QStringLiteral("WindowSplash"));
    setWindowTitle(tr("Loading preferences..."));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(420, 350);
    // Without tracking, Qt reports moves only while a button is held, and the help text would not
    // follow the pointer.
    setMouseTracking(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(34, 132, 166));
    setPalette(background);
    // Fills the window with the colour set above before paintEvent() runs, so it shows wherever
    // the picture does not cover.
    setAutoFillBackground(true);

    version_ = new QLabel(this);
    version_->setObjectName(QStringLiteral("StaticTextVersion"));
    version_->setGeometry(255, 270, 165, 14);
    version_->setAlignment(Qt::AlignCenter);
    QFont font = version_->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    version_->setFont(font);
    QPalette ink = version_->palette();
    ink.setColor(QPalette::WindowText, QColor(218, 161, 72));
    version_->setPalette(ink);
    version_->setAttribute(Qt::WA_TransparentForMouseEvents);
    version_->setText(versionText);

    // The text for a contextual click that comes before the first mouse move.
    helpText_ = kContinue;

    // On macOS Qt maps CTRL to the Command key, which fits the "CMD-W" in the help texts.
    auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

// Clicks and keys arriving in this one round stay queued, so the user cannot close the splash, and
// thereby delete it, before the repaint.
void WindowSplash::MakeGlobalInits(const std::function<void()>& startUpWork)
{
    // the start-up work lets no events through, so the splash is painted before it begins; the one
    // round of non-input events lets the window system put the window on the screen first
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
    if (startUpWork)
        startUpWork();
}

// The order is tied to the picture: entry i belongs to the region ending at kRegionEnds[i] in
// HelpTextAt(), so both lists must change together.
QStringList WindowSplash::ToolEntries()
{
    return {
        QStringLiteral("Q7V - the map editor for the battle maps of all game generations"),
        QStringLiteral("ElevPaint - paints elevations from greyscale pictures"),
        QStringLiteral("RoofCut - cuts roofs and bridges out of backgrounds"),
        QStringLiteral("LOSCalc - calculates line-of-sight tables in batches"),
        QStringLiteral("TreeKit - builds and merges tree libraries"),
        QStringLiteral("Bridger - collects bridge pictures from campaigns"),
        QStringLiteral("Meta - keeps the meta comments of a map collection"),
        QStringLiteral("Palette - edits the terrain element files"),
    };
}

QString WindowSplash::HelpTextAt(int x, int y, const QString& previous)
{
    if (y <= 290)
        return kProceed;
    // Right edges of the regions, each inclusive and in ascending order, because the first match
    // wins. At y = 300, x = 100 is beyond 69 but within 119, which gives index 1, the ElevPaint
    // entry. From x = 410 on no region matches and the general text returns; up to x = 19 the
    // previous text stays.
    static const int kRegionEnds[] = { 69, 119, 172, 218, 260, 311, 347, 409 };
    if (x <= 19)
        return previous;
    for (int i = 0; i < 8; ++i)
        if (x <= kRegionEnds[i])
            return ToolEntries().at(i);
    return kProceed;
}

WindowSheet* WindowSplash::Sheet() const
{
    return findChild<WindowSheet*>();
}

void WindowSplash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Pictures::imageQ7VSplash());
}

void WindowSplash::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The current text goes in as the previous one, so the strip at the left edge can keep it.
    helpText_ = HelpTextAt(at.x(), at.y(), helpText_);
    setToolTip(helpText_);
}

void WindowSplash::mousePressEvent(QMouseEvent* event)
{
    if (gmIsContextualClick(*event)) {
        WindowSheet* sheet = Sheet();
        // An existing sheet is reused, so repeated contextual clicks change its text instead of
        // stacking windows.
        if (!sheet)
            sheet = new WindowSheet(this);
        sheet->show();
        sheet->SetMessage(helpText_);
        return;
    }
    // Without a callback a click never closes the splash; the shortcut still does.
    if (closesOnClick_ && closesOnClick_())
        close();
}
