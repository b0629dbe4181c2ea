#pragma once

#include <QString>

#include <functional>

class QMainWindow;
class QWidget;

// The application's menu bar as a floating window reaches it through its services: put into the window, its
// items bound to the window's handlers while the window is in front, the window's enabling rules, the current
// caption of an item, and the Edit menu's plain captions ("Cut", "Copy", "Paste", "Clear", "Define as Roof").
void InstallApplicationMenuBar(QMainWindow* window);
void BindApplicationMenuItem(QWidget* window, const QString& item, std::function<bool()> handler);
void SetApplicationEnableRules(
    QWidget* window, std::function<void(const std::function<void(const QString&, bool)>&)> rules);
QString ApplicationMenuCaption(const QString& item);
void PlainApplicationEditCaptions();

// A window's services that reach the menu bar: installed, its items bound and its enabling rules.
template <class Services> void UseApplicationMenuBar(Services& services)
{
    services.installMenuBar = InstallApplicationMenuBar;
    services.bindMenuItem = BindApplicationMenuItem;
    services.setEnableRules = SetApplicationEnableRules;
}

// The same, and the items' captions as a window's Edit commands go by them.
template <class Services> void UseApplicationMenuBarWithCaptions(Services& services)
{
    UseApplicationMenuBar(services);
    services.menuCaption = ApplicationMenuCaption;
    services.plainEditCaptions = PlainApplicationEditCaptions;
}
