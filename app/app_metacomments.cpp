/*
 * Links the open map's meta comments with the menus, the comments window and the map properties
 * window. The menu handlers export the comments in three text forms and import or append them from
 * a file. OpenMapMetaComments holds the shared list: the comments window reaches it through
 * services, and changes to it travel back to the windows through hooks. Closing deletes the window
 * and then cuts both directions.
 */
#include "app/app_metacomments.h"

#include "app/app_windowmenubar.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_metacomments.h"
#include "model/appsettings.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/mapproperties/windowmapproperties.h"
#include "windows/metacomments/windowmapmetainfos.h"

#include <QFileInfo>

// Builds the dialog's texts and a suggested name. The name comes from `path` if there is one,
// otherwise from the slot number when gNewCreateType is 2, otherwise from the map's name.
SaveFileRequest MetaFileRequest(const AppSettings& settings, const QString& path, const QString& extension)
{
    const QString upper = extension.toUpper();
    SaveFileRequest request;
    request.title = QStringLiteral("Save map meta comments as ") + upper;
    request.prompt = QStringLiteral("enter name for a text file in ") + upper + QStringLiteral("-format.");
    if (extension == QLatin1String("xml"))
        request.filter = QStringLiteral("any file;text/XML;text;text/HTML");
    else if (extension == QLatin1String("html"))
        request.filter = QStringLiteral("any file;text/HTML;text;text/XML");
    else
        request.filter = QStringLiteral("any file;text;");
    // With extension "xml", the path "maps/Ford" suggests "maps/Ford.xml" and slot 12 suggests
    // "Map12Meta.xml". In the last case four characters are cut for the suffix, so "Harbor.bgm"
    // becomes "HarborMeta.xml". The lower limit of 0 matters for names under four characters,
    // since QString::left returns the whole string for a negative count.
    if (!path.isEmpty())
        request.suggestedName = path + u'.' + extension;
    else if (settings.gNewCreateType == 2)
        request.suggestedName = QStringLiteral("Map%1Meta.").arg(settings.gNewCreateVE2Slot) + extension;
    else
        request.suggestedName = settings.gNewCreateName.left(std::max<qsizetype>(0, settings.gNewCreateName.size() - 4))
            + QStringLiteral("Meta.") + extension;
    return request;
}

// An existing, writable file is taken without asking, and its absolute path is returned. An empty
// path, a folder, or a missing or read-only file leads to the chooser. The export commands pass an
// empty path, so they ask each time.
QString SaveMetaFile(const AppSettings& settings, const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    if (!path.isEmpty() && info.exists() && !info.isDir() && info.isWritable())
        return info.absoluteFilePath();
    return Choosers().ChooseSaveFile(MetaFileRequest(settings, path, extension));
}

OpenFileRequest XMLFileRequest()
{
    OpenFileRequest request;
    request.title = QStringLiteral("Select a XML-/Text-File");
    request.prompt = QStringLiteral("select a XML-file or a text-file.");
    request.filter = QStringLiteral("text/XML;any file");
    return request;
}

QString GetXMLFile()
{
    return Choosers().ChooseOpenFile(XMLFileRequest());
}

void BindMetaCommentCommands(MenuBar1& menus, AppSettings& settings)
{
    struct Export {
        const char* item;
        const char* extension;
        MetaCommentsForm form;
    };
    for (const Export& e : { Export { "ExportExportMetaXML", "xml", MetaCommentsForm::XML },
             Export { "ExportExportMetaTXT", "txt", MetaCommentsForm::TXT },
             Export { "ExportExportMetaHTML", "html", MetaCommentsForm::HTML } }) {
        const QString extension = QString::fromLatin1(e.extension);
        const MetaCommentsForm form = e.form;
        // The settings are captured by reference, so the suggested name follows the map's name or
        // slot at the time of the command, not at binding. They must outlive the menu handlers.
        menus.AddApplicationHandler(QLatin1String(e.item), [&settings, extension, form](int) {
            if (!WindowEditor::Exists())
                return false;
            const QString path = SaveMetaFile(settings, QString(), extension);
            // a cancelled dialog writes nothing and tells nothing
            if (!path.isEmpty())
                SaveMetaComments(WindowEditor::Instance(), path, form);
            return false;
        });
    }
    menus.AddApplicationHandler(QStringLiteral("MenuVisibilityShowMetaComments"), [](int) {
        ShowMetaCommentsWindow();
        return false;
    });
    for (const auto& [item, append] : { std::pair { "ImportImportMapMetaXML", false }, std::pair { "AddAddMapMetaXML", true } }) {
        // A plain copy for the handler to capture; before C++20 a lambda could not capture a
        // structured binding. False replaces the comments and true adds to them.
        const bool add = append;
        menus.AddApplicationHandler(QLatin1String(item), [add](int) {
            // The map is tested first, so the file chooser opens only when there is a map to
            // receive the comments.
            if (WindowEditor::Exists() && WindowEditor::Instance().state.thisWindowMap)
                OpenSeparateMapMetaCommentsFile(WindowEditor::Instance(), GetXMLFile(), add);
            return false;
        });
    }
}

void InstallMetaCommentsWindow(AppSettings& settings)
{
    OpenMapMetaComments& comments = OpenMapMetaComments::Instance();
    MapMetaInfosServices services;
    // The window works directly on the shared list and does not own it, so the comments outlast
    // the window.
    services.list = &comments.list;
    services.isChanged = [&comments] { return comments.IsChanged(); };
    services.markChanged = [&comments](bool changed) { comments.MarkChanged(changed); };
    services.mapOpen = [] { return WindowEditor::Exists() && WindowEditor::Instance().state.HasMap(); };
    services.mapChanged = [] {
        // The order matters: HasMap() is asked before thisWindowMap is dereferenced.
        return WindowEditor::Exists() && WindowEditor::Instance().state.HasMap()
            && WindowEditor::Instance().state.thisWindowMap->AnyChangeFlagSet();
    };
    UseApplicationMenuBarWithCaptions(services);
    WindowMapMetaInfos::SetApplicationSettings(&settings);
    WindowMapMetaInfos::SetServices(std::move(services));

    // The hooks test Exists() first, so loading or changing comments does not bring a closed
    // window into being. The properties window is refreshed only while it is visible.
    comments.hooks.markChanged = [](bool changed) {
        if (WindowMapMetaInfos::Exists())
            SetWindowModified(&WindowMapMetaInfos::Instance(), changed);
    };
    comments.hooks.listRefilled = [](bool replaced) {
        if (WindowMapMetaInfos::Exists())
            WindowMapMetaInfos::Instance().ListRefilled(replaced);
    };
    comments.hooks.UpdateMetaCommentsProperties = [] {
        if (WindowMapProperties::Exists() && WindowMapProperties::Instance().isVisible())
            WindowMapProperties::Instance().UpdateMetaCommentsProperties();
    };
}

void ShowMetaCommentsWindow()
{
    WindowMapMetaInfos::Instance().ShowMeNow();
}

void SetUpMetaCommentsOnStartup(const AppSettings& settings)
{
    WindowMapMetaInfos::Instance().setVisible(
        settings.gCoordsWindows[WindowMapMetaInfos::kWindowNumber].LastSavedVisibleAtStartup);
}

void CloseMetaCommentsWindowOnQuit()
{
    // Has to run before CloseMetaCommentsWindow, because the size is read from the living window.
    if (WindowMapMetaInfos::Exists())
        WindowMapMetaInfos::Instance().TransferWindowSizeToGlobalProperties();
}

void CloseMetaCommentsWindow()
{
    if (WindowMapMetaInfos::Exists())
        delete &WindowMapMetaInfos::Instance();
    // The comments object stays after the window is deleted, so its hooks are emptied as well.
    OpenMapMetaComments::Instance().hooks = {};
    WindowMapMetaInfos::SetServices({});
    WindowMapMetaInfos::SetApplicationSettings(nullptr);
}
