#pragma once

#include <QString>

#include <deque>
#include <vector>

// The program asks "which file?" through this one interface, as it asks its questions through
// Dialogs(): the application shows real file dialogs, tests install ScriptedFileChoosers and answer
// without a screen. A chooser only names a file; it opens, reads and tests nothing.

// What an open dialog shows. An empty filter offers every file; an empty action caption keeps the
// dialog's own.
struct OpenFileRequest {
    QString title;
    QString prompt;
    QString actionCaption;
    QString filter; // file type names joined by ";" (platform/filetypes.h)
};

// What a save dialog shows.
struct SaveFileRequest {
    QString title;
    QString prompt;
    QString filter;
    QString suggestedName; // empty: none
    QString actionCaption = {}; // the action button's text; empty: "Save"
};

class FileChoosers {
public:
    virtual ~FileChoosers() = default;
    // The chosen file's absolute path; empty when the user cancelled.
    virtual QString ChooseOpenFile(const OpenFileRequest& request) = 0;
    virtual QString ChooseSaveFile(const SaveFileRequest& request) = 0;
};

// The choosers in use; never null. Until something else is installed, the real file dialogs.
FileChoosers& Choosers();
// Installs `choosers` (not owned) and returns the previous one; nullptr restores the file dialogs.
FileChoosers* SetChoosers(FileChoosers* choosers);

// A fresh modal QFileDialog per call, of its own and not a sheet, with the filter's types as name
// filters in both letter cases. The dialog shows the prompt under its file list.
class DialogFileChoosers : public FileChoosers {
public:
    QString ChooseOpenFile(const OpenFileRequest& request) override;
    QString ChooseSaveFile(const SaveFileRequest& request) override;
};

// Answers from a script, front first (an empty answer is a cancel), and records every request.
// Installs itself while it lives.
class ScriptedFileChoosers : public FileChoosers {
public:
    ScriptedFileChoosers();
    ~ScriptedFileChoosers() override;
    ScriptedFileChoosers(const ScriptedFileChoosers&) = delete;
    ScriptedFileChoosers& operator=(const ScriptedFileChoosers&) = delete;

    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;
    std::vector<OpenFileRequest> openRequests;
    std::vector<SaveFileRequest> saveRequests;

    QString ChooseOpenFile(const OpenFileRequest& request) override;
    QString ChooseSaveFile(const SaveFileRequest& request) override;

private:
    FileChoosers* previous_;
};
