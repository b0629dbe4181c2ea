/*
 * Shows the program's modal questions and its one progress window, and leaves the results in the
 * shared settings, a chosen colour excepted. A question runs its own event loop in exec(), and its
 * answer is read from the dialog afterwards. The progress window is made on first need, stays
 * across steps, and reports a cancel through a callback into gUserCancel, which
 * ProgressCancelled() reads.
 */
#include "app/appdialogs.h"

#include "model/appsettings.h"
#include "windows/dialogs/questiondialog.h"
#include "windows/dialogs/windowaskformaptype.h"
#include "windows/dialogs/windowprogress.h"

#include <QApplication>
#include <QColorDialog>

namespace {

QWidget* DialogParent()
{
    return QApplication::activeWindow();
}

// A question or message waits for the user, so it shows the ordinary pointer, also when it comes up
// in the middle of a long read that shows the wait cursor; the wait cursor returns when it closes.
class PointerWhileAsking {
public:
    // Override cursors form a stack. The arrow is pushed only on top of one already set, and
    // waiting_ remembers this so that the destructor pops exactly what was pushed.
    PointerWhileAsking()
        : waiting_(QApplication::overrideCursor() != nullptr)
    {
        if (waiting_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~PointerWhileAsking()
    {
        if (waiting_)
            QApplication::restoreOverrideCursor();
    }
    PointerWhileAsking(const PointerWhileAsking&) = delete;
    PointerWhileAsking& operator=(const PointerWhileAsking&) = delete;

private:
    bool waiting_;
};

} // namespace

AppDialogs::AppDialogs(AppSettings& settings)
    : settings_(settings)
{
}

AppDialogs::~AppDialogs()
{
    delete progress_;
}

bool AppDialogs::AskUser(const QString& question)
{
    const PointerWhileAsking pointer;
    settings_.gYesNo = false;
    WindowYesNoCancel dialog(DialogParent());
    dialog.SetBoxHeight(QuestionDialog::HeightForText(question));
    dialog.SetText(question);
    dialog.exec();
    settings_.gYesNo = dialog.Answer();
    return settings_.gYesNo;
}

void AppDialogs::AskUserOkay(const QString& message)
{
    const PointerWhileAsking pointer;
    settings_.gYesNo = false;
    WindowOkayBox box(DialogParent());
    box.SetBoxHeight(QuestionDialog::HeightForText(message));
    box.SetText(message);
    box.exec();
    settings_.gYesNo = box.Answer();
}

bool AppDialogs::AskUserUnsavedChanges(const QString& question)
{
    const PointerWhileAsking pointer;
    settings_.gYesNo = false;
    WindowYesNoUnsavedChanges dialog(DialogParent());
    dialog.SetText(question);
    dialog.exec();
    settings_.gYesNo = dialog.Answer();
    return settings_.gYesNo;
}

std::optional<QRgb> AppDialogs::AskForColor(QRgb start, const QString& prompt)
{
    const PointerWhileAsking pointer;
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(start), DialogParent(), prompt);
    // getColor() gives an invalid colour when cancelled, which keeps a cancel apart from a chosen
    // black.
    if (!chosen.isValid())
        return std::nullopt;
    // rgb() makes the colour opaque, so an alpha value in the start colour does not come back.
    return chosen.rgb();
}

int AppDialogs::AskForMapType(const QString& fileName, int expectedType, int foundType)
{
    const PointerWhileAsking pointer;
    WindowAskForMapType dialog(DialogParent());
    settings_.gAskForMapType = -1;
    dialog.Prepare(fileName, expectedType, foundType);
    dialog.exec();
    settings_.gAskForMapType = dialog.Answer();
    return settings_.gAskForMapType;
}

WindowProgress& AppDialogs::ProgressWindow()
{
    if (!progress_) {
        progress_ = new WindowProgress([this](bool cancel) { settings_.gUserCancel = cancel; });
        // Closing deletes the window only once control is back in the event loop, so the handler
        // below clears progress_ at once and does not wait for the QPointer to turn null.
        progress_->setAttribute(Qt::WA_DeleteOnClose);
        // closed by its close box: the next step makes a fresh window
        QObject::connect(progress_, &QDialog::finished, progress_, [this] { progress_ = nullptr; });
    }
    return *progress_;
}

void AppDialogs::ProgressStart(int steps, const QString& text, bool cancelAllowed)
{
    WindowProgress& window = ProgressWindow();
    window.show();
    window.raise();
    window.Init(steps, text, cancelAllowed);
}

void AppDialogs::ProgressGo(int step)
{
    WindowProgress& window = ProgressWindow();
    if (!window.isVisible()) {
        window.show();
        window.raise();
    }
    window.MakeProgress(step);
    // With this setting off, events are left for ProgressCancelled(), and a click on cancel can
    // take effect there.
    if (settings_.gProgressBarAllowEvents)
        QApplication::processEvents();
}

void AppDialogs::ProgressClose()
{
    if (!progress_)
        return;
    // progress_ is cleared before close(), so code run by the closing finds no window and cannot
    // use the one going away.
    WindowProgress* window = progress_;
    progress_ = nullptr;
    window->close();
}

void AppDialogs::ProgressSetText(const QString& text)
{
    if (progress_)
        progress_->SetText(text);
}

bool AppDialogs::ProgressCancelled()
{
    // Pending clicks are handled first, so a cancel pressed just now is already in gUserCancel
    // when it is read.
    QApplication::processEvents();
    return settings_.gUserCancel;
}
