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
    QString folder = {}; // where the dialog opens; empty: StartFolder()
};

// What a save dialog shows.
struct SaveFileRequest {
    QString title;
    QString prompt;
    QString filter;
    QString suggestedName; // empty: none
    QString actionCaption = {}; // the action button's text; empty: "Save"
    QString folder = {}; // where the dialog opens; empty: StartFolder()
};

// Where a dialog that names no folder of its own opens: the folder of the open map's data file; with no
// map open (or one never saved), the folder of the file chosen last; empty before any was chosen.
QString StartFolder();

class FileChoosers {
public:
    virtual ~FileChoosers() = default;
    // The chosen file's absolute path; empty when the user cancelled. A request without a folder gets
    // StartFolder(); the folder of a chosen file is the one used last from then on.
    QString ChooseOpenFile(OpenFileRequest request);
    QString ChooseSaveFile(SaveFileRequest request);

protected:
    // The request as the dialog shows it, its folder filled in.
    virtual QString AskOpenFile(const OpenFileRequest& request) = 0;
    virtual QString AskSaveFile(const SaveFileRequest& request) = 0;
};

// The choosers in use; never null. Until something else is installed, the real file dialogs.
FileChoosers& Choosers();
// Installs `choosers` (not owned) and returns the previous one; nullptr restores the file dialogs.
FileChoosers* SetChoosers(FileChoosers* choosers);

// A fresh modal QFileDialog per call, of its own and not a sheet, with the filter's types as name
// filters in both letter cases. The dialog shows the prompt under its file list.
class DialogFileChoosers : public FileChoosers {
protected:
    QString AskOpenFile(const OpenFileRequest& request) override;
    QString AskSaveFile(const SaveFileRequest& request) override;
};

// Answers from a script, front first (an empty answer is a cancel), and records every request as the
// dialog would show it. Installs itself while it lives.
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

protected:
    QString AskOpenFile(const OpenFileRequest& request) override;
    QString AskSaveFile(const SaveFileRequest& request) override;

private:
    FileChoosers* previous_;
};
