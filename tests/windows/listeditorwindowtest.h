#pragma once

// The fixture the list editor windows' tests share (elements file editor, bulk replacement): a window of
// its own on default settings, scripted dialogs, file choosers that answer what the test sets, and the
// steps a test takes through the window's menu bar and list.
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "platform/userdialogs.h"

#include <QApplication>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

template <class Window, class Services> class ListEditorWindowTest : public ::testing::Test {
protected:
    ListEditorWindowTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        settings.gWeAreLoadingOnStart = false;
    }
    ~ListEditorWindowTest() override
    {
        window.reset();
        Window::SetServices({});
    }

    // The window's services with its file choosers answering `openAnswer` and `saveAnswer`, the save
    // questions counted.
    Services FileChoosers()
    {
        Services services;
        services.chooseFileToOpen = [this] { return openAnswer; };
        services.chooseFileToSave = [this] {
            ++saveQuestions;
            return saveAnswer;
        };
        return services;
    }
    // Builds and shows the window on `services`.
    void OpenWindow(Services services)
    {
        Window::SetServices(std::move(services));
        window = std::make_unique<Window>(settings);
        window->show();
        QApplication::processEvents();
    }

    virtual QTableWidget& List() const = 0;
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    bool Enabled(const char* name) const
    {
        window->Event_EnableMenuItems();
        return window->Menus().Item(QString::fromLatin1(name))->isEnabled();
    }
    void Choose(const char* name) { window->Menus().Choose(QString::fromLatin1(name)); }
    void SelectOnly(int row)
    {
        List().clearSelection();
        List().selectRow(row);
    }

    QTemporaryDir dir;
    AppSettings settings;
    ScriptedDialogs dialogs;
    QString openAnswer;
    QString saveAnswer;
    int saveQuestions = 0;
    std::unique_ptr<Window> window;
};
