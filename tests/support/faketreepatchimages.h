#pragma once

#include "model/appsettings.h"
#include "model/treepatchimages.h"

#include <QHash>
#include <QImage>

#include <deque>
#include <vector>

// Tree patch pictures without resources, files or clipboard: every built-in picture is a small
// transparent picture of its own size, TARGA files are pictures kept by path, and the dialogs answer
// from scripts and record what they were asked.
class FakeTreePatchImages : public TreePatchImageServices {
public:
    AppSettings settings;
    QHash<QString, QImage> targaFiles; // what LoadTarga finds
    std::vector<QString> loaded; // every path LoadTarga was asked for
    std::vector<bool> loadMessages; // its showMessages arguments
    std::deque<QString> openAnswers; // empty: cancelled
    int openDialogs = 0;
    QImage clipboard;
    int clipboardReads = 0;
    std::deque<bool> answers; // empty: "No"
    std::vector<QString> questions;
    std::deque<QString> saveAnswers;
    int saveDialogs = 0;
    bool writeSucceeds = true;
    std::vector<QString> written;

    FakeTreePatchImages()
    {
        settings.gDefaultOpacity = 55;
        settings.gInternalColorDepth = 32;
    }

    // (code + 2) x (code + 1) pixels of transparent white, a black pixel at (0, 0) and a red one at (1, 0).
    static QImage BuiltIn(int code)
    {
        QImage picture(code + 2, code + 1, QImage::Format_ARGB32);
        picture.fill(0x00FFFFFFu);
        picture.setPixel(0, 0, qRgb(0, 0, 0));
        picture.setPixel(1, 0, qRgb(code * 10, 0, 0));
        return picture;
    }

    const AppSettings& Settings() const override { return settings; }
    QImage BuiltInTreePicture(int code) override { return code >= 3 && code <= 22 ? BuiltIn(code) : QImage(); }
    QImage LoadTarga(const QString& path, bool showMessages) override
    {
        loaded.push_back(path);
        loadMessages.push_back(showMessages);
        return targaFiles.value(path);
    }
    QString ChooseTargaFile() override
    {
        ++openDialogs;
        return Next(openAnswers);
    }
    QImage ClipboardPicture() override
    {
        ++clipboardReads;
        return clipboard;
    }
    bool AskUser(const QString& question) override
    {
        questions.push_back(question);
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString ChooseTargaSaveFile(const QString&) override
    {
        ++saveDialogs;
        return Next(saveAnswers);
    }
    bool WriteTarga(const QString& path, const QImage&, const QString& what) override
    {
        written.push_back(path + QStringLiteral(" ") + what);
        return writeSucceeds;
    }

private:
    static QString Next(std::deque<QString>& answers)
    {
        if (answers.empty())
            return {};
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
