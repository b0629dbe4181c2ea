/*
 * Decides where a file gets written: at the path the caller gives, or at one the user picks in a
 * save dialog. Each Save function builds the request for its kind of file and hands it with the
 * path to Given, which tests the path and shows the dialog only when the test fails. The request
 * is therefore built even when no dialog appears. Nothing here creates or opens a file.
 */
#include "app/filechooser_save.h"

#include "model/appsettings.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Only the value 2 selects the VE2 texts, filters and names; every other value takes the VH3 form.
bool ForVE2(const AppSettings& settings)
{
    return settings.gNewCreateType == 2;
}

// A relative path that passes the test comes back absolute, resolved against the current
// directory, so it still names the same file if that directory changes later.
QString Given(const QString& path, const SaveFileRequest& request)
{
    if (!path.isEmpty() && IsWriteablePath(path))
        return QFileInfo(path).absoluteFilePath();
    return Choosers().ChooseSaveFile(request);
}

} // namespace

bool IsWriteablePath(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    // An existing folder fails here because isFile() is false, so a folder path leads to the
    // dialog.
    if (file.exists())
        return file.isFile() && file.isWritable();
    // For a bare name such as "New.txt" this is the current directory. Folders are not created, so
    // a path into a missing folder fails.
    const QFileInfo folder(file.absolutePath());
    return folder.exists() && folder.isDir() && folder.isWritable();
}

SaveFileRequest DataFileSaveRequest(const AppSettings& settings)
{
    // With slot 120 the suggested name is "Map120", without an extension.
    if (ForVE2(settings))
        return { QStringLiteral("Save Map###- / TXT-File"),
            QStringLiteral(
                "enter name for a map data-file (VE2: must be 'Map###' ('###' ranging from '100' to '999'))."),
            QStringLiteral("any file;special/VE2TXT"),
            QStringLiteral("Map") + QString::number(settings.gNewCreateVE2Slot) };
    return { QStringLiteral("Save Map###- / TXT-File"),
        QStringLiteral("enter name for a map data-file ('*.TXT'-file in VH3 or newer)."),
        QStringLiteral("special/TXT;any file;special/VE2TXT"), settings.gDefaultVH3Name };
}

SaveFileRequest MapPictureSaveRequest(const AppSettings& settings, const QString& kind)
{
    SaveFileRequest request;
    request.title = QStringLiteral("Save ") + kind + QStringLiteral("-File");
    request.prompt = QStringLiteral("enter name for a ") + kind + QStringLiteral("-file.");
    const QString slot = QString::number(settings.gNewCreateVE2Slot);
    if (ForVE2(settings)) {
        // With slot 120, "BGM" suggests "BGMap120" and "OVM" suggests "OVMap120"; the roof and
        // bridge kinds have names of their own, "Roof120" and "Bridg120".
        request.filter = QStringLiteral("any file;special/VE2") + kind;
        if (kind == QLatin1String("RFM"))
            request.suggestedName = QStringLiteral("Roof") + slot;
        else if (kind == QLatin1String("BRDG"))
            request.suggestedName = QStringLiteral("Bridg") + slot;
        else
            request.suggestedName = kind + QStringLiteral("ap") + slot;
        return request;
    }
    request.filter = QStringLiteral("special/") + kind + QStringLiteral(";any file;special/VE2") + kind;
    QString name = settings.gDefaultVH3Name;
    // The extension is matched in any letter case: "Town.txt" with kind "BGM" gives "Town.BGM".
    // The length test keeps at least one character of the name, so a bare ".txt" is not cut down
    // to nothing.
    if (name.size() >= 5 && name.right(4).toUpper() == QLatin1String(".TXT"))
        name.chop(4);
    request.suggestedName = name + QLatin1Char('.') + kind;
    return request;
}

SaveFileRequest LOSFileSaveRequest()
{
    return { QStringLiteral("Save LOS-File"), QStringLiteral("enter name for a LOS-file (any VH version)."),
        QStringLiteral("special/LOS;any file;special/VE2LOS"), QString() };
}

SaveFileRequest TargaFileSaveRequest(const QString& what)
{
    return { QStringLiteral("Save as 16-bit TARGA-File"),
        QStringLiteral("enter name for a 16-bit TARGA-file to store the ") + what + QStringLiteral(" graphics."),
        QStringLiteral("TARGA graphics file;any file"), QString() };
}

SaveFileRequest TerrainElementsFileSaveRequest()
{
    return { QStringLiteral("Save Terrain-Elements-File"),
        QStringLiteral("enter name for a Terrain-Elements-File (will contain ASCII text)."),
        QStringLiteral("any file;special/VE2TXT"), QStringLiteral("NewTerrElem.txt") };
}

QString SaveDataFile(const AppSettings& settings, const QString& path)
{
    return Given(path, DataFileSaveRequest(settings));
}

QString SaveBGMFile(const AppSettings& settings, const QString& path, const QString& kind)
{
    return Given(path, MapPictureSaveRequest(settings, kind));
}

QString SaveLOSFile(const QString& path)
{
    return Given(path, LOSFileSaveRequest());
}

QString SaveTargaFile(const QString& path, const QString& what)
{
    return Given(path, TargaFileSaveRequest(what));
}

QString SaveTerrainElementsFile(const QString& path)
{
    return Given(path, TerrainElementsFileSaveRequest());
}
