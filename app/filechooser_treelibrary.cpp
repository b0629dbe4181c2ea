/*
 * Builds the open and save dialogs for tree library files and returns the chosen path. Saving
 * skips the dialog when IsWriteablePath accepts the path the caller gives.
 */
#include "app/filechooser_treelibrary.h"

#include "app/filechooser_save.h"

OpenFileRequest TreeLibraryOpenRequest(const QString& text)
{
    OpenFileRequest request;
    // The title takes in the text only for "a" and "this". The prompt takes it in each time, so
    // 'Oaks' in quotes appears there under the "not found" title.
    request.title = text == QLatin1String("a") || text == QLatin1String("this")
        ? QStringLiteral("Select ") + text + QStringLiteral(" Q7V Tree-Library")
        : QStringLiteral("Select not found Q7V Tree-Library");
    request.prompt = QStringLiteral("select ") + text + QStringLiteral(" Tree-Library file (created by Q7V v1.08 or newer).");
    request.filter = QStringLiteral("special/Q7V Tree Library;any file");
    return request;
}

SaveFileRequest TreeLibrarySaveRequest()
{
    return { QStringLiteral("Save tree shadow patch to external library"),
        QStringLiteral("enter name for an external tree shadow patch library."),
        QStringLiteral("any file;special/Q7V Tree Library"), QStringLiteral("NewTreeLibrary.q7t") };
}

QString GetTreePatchDatabase(const QString& text)
{
    return Choosers().ChooseOpenFile(TreeLibraryOpenRequest(text));
}

QString SaveTreePatchDatabase(const QString& path)
{
    // The path comes back exactly as given; unlike the other save choosers, a relative one is not
    // made absolute.
    if (!path.isEmpty() && IsWriteablePath(path))
        return path;
    return Choosers().ChooseSaveFile(TreeLibrarySaveRequest());
}
