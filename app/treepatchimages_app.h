#pragma once

#include "model/treepatchimages.h"

// The tree patches' pictures as the running program gives them: the built-in pictures of the
// resources, TARGA files through the program's reader, writer and choosers, the system clipboard and
// the program's questions.
class AppTreePatchImages : public TreePatchImageServices {
public:
    explicit AppTreePatchImages(const AppSettings& settings)
        : settings_(settings)
    {
    }

    const AppSettings& Settings() const override { return settings_; }
    QImage BuiltInTreePicture(int code) override;
    QImage LoadTarga(const QString& path, bool showMessages) override;
    QString ChooseTargaFile() override;
    QImage ClipboardPicture() override;
    bool AskUser(const QString& question) override;
    QString ChooseTargaSaveFile(const QString& what) override;
    bool WriteTarga(const QString& path, const QImage& picture, const QString& what) override;

private:
    const AppSettings& settings_;
};

// The built-in tree picture that image source `code` (3 to 22) names; null for any other code.
QImage BuiltInTreePictureForImageSource(int code);
