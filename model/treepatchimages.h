#pragma once

#include <QImage>
#include <QString>

struct AppSettings;

// What a tree patch needs from outside the model to give itself a picture: the settings it reads,
// the program's built-in tree pictures, the 16-bit TARGA reader and writer, the clipboard and the
// questions and file choosers. The application supplies the real ones; tests fake them.
class TreePatchImageServices {
public:
    virtual ~TreePatchImageServices() = default;

    // gDefaultOpacity, gInternalColorDepth and gPreferencesErrorMsgOn, read at each use.
    virtual const AppSettings& Settings() const = 0;
    // The built-in tree picture of image source `code` (3 to 22), white drawn transparent; null for any
    // other code.
    virtual QImage BuiltInTreePicture(int code) = 0;
    // The 16-bit TARGA file at `path` as a picture at gInternalColorDepth; null when the file is
    // missing, unreadable or no such TARGA. The reader's messages are shown only with `showMessages`.
    virtual QImage LoadTarga(const QString& path, bool showMessages) = 0;
    // The open dialog filtered to TARGA graphics files; empty when cancelled.
    virtual QString ChooseTargaFile() = 0;
    // The clipboard's picture; null when it holds none.
    virtual QImage ClipboardPicture() = 0;
    // The yes/no question.
    virtual bool AskUser(const QString& question) = 0;
    // The save dialog for a 16-bit TARGA file storing the `what` graphics; empty when cancelled.
    virtual QString ChooseTargaSaveFile(const QString& what) = 0;
    // Writes the picture as a 16-bit TARGA file (reporting its own failure); true when written.
    virtual bool WriteTarga(const QString& path, const QImage& picture, const QString& what) = 0;
};

// No built-in pictures, no files, an empty clipboard and "No" to every question: the services of a
// program that has none of its resources, such as the model's own default settings.
class NoTreePatchImages : public TreePatchImageServices {
public:
    explicit NoTreePatchImages(const AppSettings& settings)
        : settings_(settings)
    {
    }
    const AppSettings& Settings() const override { return settings_; }
    QImage BuiltInTreePicture(int) override { return {}; }
    QImage LoadTarga(const QString&, bool) override { return {}; }
    QString ChooseTargaFile() override { return {}; }
    QImage ClipboardPicture() override { return {}; }
    bool AskUser(const QString&) override { return false; }
    QString ChooseTargaSaveFile(const QString&) override { return {}; }
    bool WriteTarga(const QString&, const QImage&, const QString&) override { return false; }

private:
    const AppSettings& settings_;
};
