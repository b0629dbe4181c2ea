#pragma once

#include "windows/common/windowmenubar.h"

#include <QCoreApplication>

#include <initializer_list>
#include <memory>

// The menu bar of a list editor that has its own (the elements file editor, the bulk replacement): File with
// New, Open, Save, Save as, the close item, Preferences and Quit; Edit with Undo, Cut, Copy, Paste, Clear and
// the two Select All; Visibility with Show map editor; Help with the editor's own topics. The application's
// handlers serve Preferences and Quit.
class ListEditorMenuBar : public WindowMenuBar {
    Q_OBJECT
public:
    // `closeCaption` names the close item; `helpItems` are the rows of the Help menu.
    ListEditorMenuBar(const char* closeCaption, std::initializer_list<WindowMenuRow> helpItems);

    // Binds the bar to `editor`: its enabling rules, the File items to the editor's handlers of their names,
    // Show map editor to the editor's service, the Help items to `helpHandlers`, and the Edit commands, which go
    // by their item's caption as the context menu's entries do.
    template <class Editor>
    void BindEditor(Editor* editor, std::initializer_list<std::pair<const char*, bool (Editor::*)()>> helpHandlers)
    {
        BindWindow(editor, [editor] { editor->Event_EnableMenuItems(); });
        AddWindowHandlers<Editor>(editor,
            { { "FileElementsNew", &Editor::_FileElementsNew_Action },
                { "FileElementsOpen", &Editor::_FileElementsOpen_Action },
                { "FileElementsSave", &Editor::_FileElementsSave_Action },
                { "FileElementsSaveAs", &Editor::_FileElementsSaveAs_Action },
                { "MenuFileClose", &Editor::_MenuFileClose_Action } });
        AddWindowHandler(QStringLiteral("MenuVisibilityShowEditor"), [] {
            if (Editor::Services().showMapEditor)
                Editor::Services().showMapEditor();
            return false;
        });
        AddWindowHandlers(editor, helpHandlers);
        AddEditCommandHandlers([editor](const QString& caption) { editor->UnifiedCMMAction(caption); });
    }

    // The one bar of its kind, built on first use and kept for the whole run.
    template <class Bar> static Bar& Shared()
    {
        static std::unique_ptr<Bar> bar;
        if (!bar) {
            bar = std::make_unique<Bar>();
            // gone before the application, whose event loop its menus belong to
            qAddPostRoutine([] { bar.reset(); });
        }
        return *bar;
    }
};
