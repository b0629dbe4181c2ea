#pragma once

#include "platform/userdialogs.h"
#include "windows/dialogs/windowprogress.h"

#include <QPointer>

struct AppSettings;

// The program's own dialogs behind the question interface. Each question clears its answer setting
// (gYesNo, gAskForMapType) before it shows its dialog, and the dialog's buttons set it, so a dialog
// closed without a button (Escape, the close box) answers "No", "Cancel" or -1.
class AppDialogs : public UserDialogs {
public:
    explicit AppDialogs(AppSettings& settings);
    ~AppDialogs() override;

    bool AskUser(const QString& question) override;
    void AskUserOkay(const QString& message) override;
    bool AskUserUnsavedChanges(const QString& question) override;
    int AskForMapType(const QString& fileName, int expectedType, int foundType) override;
    std::optional<QRgb> AskForColor(QRgb start, const QString& prompt) override;

    void ProgressStart(int steps, const QString& text, bool cancelAllowed) override;
    void ProgressGo(int step) override;
    void ProgressClose() override;
    void ProgressSetText(const QString& text) override;
    bool ProgressCancelled() override;

    // The progress window while it is open, else nullptr.
    WindowProgress* Progress() const { return progress_; }

private:
    WindowProgress& ProgressWindow();

    AppSettings& settings_;
    QPointer<WindowProgress> progress_;
};
