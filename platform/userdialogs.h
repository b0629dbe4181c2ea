#pragma once

#include <QRgb>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Every question, message and progress report the program puts to the user goes through this one
// interface. The application installs the real dialogs; tests install ScriptedDialogs and answer
// without a screen. Lower layers reach it through Dialogs().
class UserDialogs {
public:
    UserDialogs();
    // One that goes while installed, or while remembered as the one to go back to, is never used again.
    virtual ~UserDialogs();
    UserDialogs(const UserDialogs&) = delete;
    UserDialogs& operator=(const UserDialogs&) = delete;

    // The yes/no question: True for "Yes".
    virtual bool AskUser(const QString& question) = 0;
    // A message with one "OK" button.
    virtual void AskUserOkay(const QString& message) = 0;
    // The unsaved-changes question: True for "Continue without saving", False for "Cancel".
    virtual bool AskUserUnsavedChanges(const QString& question) = 0;
    // Which layout to read a background file in when its header contradicts the expected map type:
    // 2 (VE2), 3 (VH3 and later) or -1 to stop reading it.
    virtual int AskForMapType(const QString& fileName, int expectedType, int foundType) = 0;
    // The colour picker, starting at `start` under the prompt; none when the user cancels. Without a screen
    // every choice is cancelled.
    virtual std::optional<QRgb> AskForColor(QRgb start, const QString& prompt);

    virtual void ProgressStart(int steps, const QString& text, bool cancelAllowed) = 0;
    virtual void ProgressGo(int step) = 0;
    virtual void ProgressClose() = 0;
    // The progress window's text line alone (an operation's expected time).
    virtual void ProgressSetText(const QString&) { }
    // For operations that poll for a cancel while they run: lets pending events be handled once, then
    // answers whether the user has pressed Cancel (or its keys) since the progress window opened.
    virtual bool ProgressCancelled() { return false; }
};

// The dialogs in use; never null. Until the application installs its own, a question stops a test program or
// a debug build as missing wiring; a release build reports that once and answers "No"/"Cancel". Messages are
// then written to the standard error stream.
UserDialogs& Dialogs();

// Shows `message` with one "OK" button; an empty message (nothing to tell) shows nothing.
void TellUser(const QString& message);

// Shows "Warning (<where>): RGBSurface is NIL, no graphics processed." for a picture without pixels: one whose
// memory could not be had. `where` names the routine that needed the pixels.
void ErrorMsgNilRGBSurface(const QString& where);
// That warning's text, for a reader that returns it to its caller rather than showing it.
QString NilRGBSurfaceText(const QString& where);

// Installs `dialogs` (not owned) and returns the previous one; nullptr, or one that no longer exists, restores
// the default.
UserDialogs* SetDialogs(UserDialogs* dialogs);

// Answers questions from a script and records everything it was asked or told. For tests.
class ScriptedDialogs : public UserDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    std::deque<bool> answers; // taken front first by AskUser and AskUserUnsavedChanges
    bool defaultAnswer = false; // when the script has run out
    std::vector<QString> questions; // every question asked, in order
    std::vector<QString> messages; // every AskUserOkay text, in order
    std::deque<int> mapTypeAnswers; // taken front first by AskForMapType
    int defaultMapType = -1; // when that script has run out
    std::deque<std::optional<QRgb>> colorAnswers; // taken front first by AskForColor; cancelled when run out
    std::vector<QString> colorPrompts;
    std::vector<QRgb> colorStarts;
    std::vector<QString> progressTexts;
    std::vector<QString> progressLines; // every ProgressSetText
    int progressSteps = 0;
    int lastProgressStep = -1;
    bool progressOpen = false;
    int progressCloses = 0;
    // ProgressCancelled answers true from this question on (counted from 1); -1 never.
    int cancelAtQuestion = -1;
    int progressQuestions = 0;
    std::function<void()> onProgressQuestion; // runs at each ProgressCancelled, before it answers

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

private:
    bool NextAnswer();
    UserDialogs* previous_;
};
