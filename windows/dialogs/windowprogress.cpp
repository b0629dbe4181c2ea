/*
 * Shows the progress of work that keeps the event loop waiting, so the window has to paint itself.
 * Init() opens a phase and MakeProgress() advances it, both ending in a direct repaint. The only
 * way back to the operation is the callback: the constructor clears the flag through it and
 * PressCancel() raises it. An empty callback is allowed and makes Cancel do nothing.
 */
#include "windows/dialogs/windowprogress.h"

#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace {

// Takes nine tenths of the widget's size but at least 7 points: 10 becomes 9, while 7.5 would give
// 6.75 and becomes 7. A font set in pixels reports -1 and also ends at 7.
QFont SmallFont(const QWidget* widget)
{
    QFont font = widget->font();
    font.setPointSizeF(std::max(7.0, font.pointSizeF() * 0.9));
    return font;
}

} // namespace

WindowProgress::WindowProgress(std::function<void(bool)> setCancelFlag, QWidget* parent)
    : QDialog(parent)
    , setCancelFlag_(std::move(setCancelFlag))
{
    setObjectName(QStringLiteral("WindowProgress"));
    setWindowTitle(tr("Progress"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(330, 95);
    setModal(true);

    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setGeometry(10, 20, 310, 12);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);

    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("StaticTextProgress"));
    text_->setGeometry(10, 39, 310, 16);
    text_->setFont(SmallFont(this));
    text_->setTextFormat(Qt::PlainText);

    cancel_ = new QPushButton(tr("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("PushButtonCancel"));
    cancel_->setGeometry(222, 67, 69, 18);
    cancel_->setFont(SmallFont(this));
    cancel_->setToolTip(tr("abort the actual progress"));
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &WindowProgress::PressCancel);

    hint_ = new QLabel(this);
    hint_->setObjectName(QStringLiteral("StaticTextHint"));
    hint_->setGeometry(10, 65, 200, 16);
    hint_->setFont(SmallFont(this));

    // the platform's cancel keys: Escape and Ctrl with the full stop
    for (const QKeySequence& keys : { QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_Period) }) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this] {
            // Escape is caught by the shortcut even while Cancel is hidden; otherwise it would
            // reach QDialog and close the window.
            if (cancel_->isVisible())
                PressCancel();
        });
    }

    // what the window's open event does each time the window is made
    if (setCancelFlag_)
        setCancelFlag_(false);
    hint_->setText(tr("press CMD and period for cancel"));
}

void WindowProgress::PressCancel()
{
    if (setCancelFlag_)
        setCancelFlag_(true);
}

void WindowProgress::Init(int maximum, const QString& text, bool cancelAllowed)
{
    // a maximum of 0 is a phase without a count: the bar then shows it is busy
    bar_->setRange(0, std::max(0, maximum));
    value_ = 0;
    bar_->setValue(0);
    text_->setText(text);
    hint_->setVisible(cancelAllowed);
    cancel_->setVisible(cancelAllowed);
    PaintNow();
}

void WindowProgress::MakeProgress(int value)
{
    value_ = value;
    // QProgressBar ignores values outside its range, so without the clamp the bar would stand
    // still. With a maximum of 50, a value of 60 shows as 50, though Value() still returns 60.
    bar_->setValue(std::clamp(value, bar_->minimum(), bar_->maximum()));
    bar_->repaint();
    PaintNow();
}

void WindowProgress::SetText(const QString& text)
{
    // Does not paint by itself; during a blocking operation the new text appears with the next
    // MakeProgress().
    text_->setText(text);
}

int WindowProgress::Maximum() const
{
    return bar_->maximum();
}

void WindowProgress::PaintNow()
{
    // the operation lets no events through, so the window must be painted before it goes on
    if (isVisible())
        repaint();
}
