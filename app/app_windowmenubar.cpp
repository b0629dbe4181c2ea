/*
 * Plain functions that pass a floating window's menu requests on to the one MenuBar1 instance, so
 * that the window's services need not name that class.
 */
#include "app/app_windowmenubar.h"

#include "editor/menus/editcaptions.h"
#include "editor/menus/menubar1.h"

#include <QAction>

void InstallApplicationMenuBar(QMainWindow* window)
{
    MenuBar1::Instance().InstallOn(window);
}

void BindApplicationMenuItem(QWidget* window, const QString& item, std::function<bool()> handler)
{
    // The menu's integer argument is dropped here; the handler's answer goes back unchanged.
    MenuBar1::Instance().AddWindowHandler(window, item, [handler = std::move(handler)](int) { return handler(); });
}

void SetApplicationEnableRules(
    QWidget* window, std::function<void(const std::function<void(const QString&, bool)>&)> rules)
{
    // The rules are moved into the stored closure, but the inner function refers to the menus and
    // is valid only during the call.
    MenuBar1::Instance().SetWindowEnableRules(window, [rules = std::move(rules)](MenuBar1& menus) {
        rules([&menus](const QString& name, bool enabled) { menus.SetEnabled(name, enabled); });
    });
}

QString ApplicationMenuCaption(const QString& item)
{
    const QAction* action = MenuBar1::Instance().Item(item);
    return action ? action->text() : QString();
}

void PlainApplicationEditCaptions()
{
    SetMenubarItemEditCaptions(MenuBar1::Instance(), -1, false, false, false);
}
