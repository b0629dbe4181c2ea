/*
 * Builds the request for each kind of file to open and passes it to the installed chooser. The
 * request builders are separate from the Get functions, so what a dialog will show can be had
 * without showing it. For data, terrain element and graphics files the preferred version setting
 * changes which types are offered or their order. The Get functions return the chosen path, or an
 * empty string after a cancel, and open nothing.
 */
#include "app/filechooser_open.h"

#include "model/appsettings.h"

namespace {

bool PrefersVE2(const AppSettings& settings)
{
    return settings.gPreferedVHversion == 2;
}

QString MapDataFilter(const AppSettings& settings)
{
    // The same three types in both cases; only the first two change places, so version 2 leads
    // with "any file".
    return PrefersVE2(settings) ? QStringLiteral("any file;special/TXT;special/VE2TXT")
                                : QStringLiteral("special/TXT;any file;special/VE2TXT");
}

} // namespace

OpenFileRequest DataFileRequest(const AppSettings& settings)
{
    // The fields go by position: the empty third one keeps the dialog's own action caption, and
    // the folder left out is filled in by ChooseOpenFile().
    return { QStringLiteral("Select a Map###- / TXT-File"),
        QStringLiteral("select a map data-file (TXT-file in VH3 or newer)."), QString(), MapDataFilter(settings) };
}

OpenFileRequest TerrainElementsFileRequest(const AppSettings& settings)
{
    return { QStringLiteral("Select a Terrain-Elements-File"),
        QStringLiteral("select a Terrain-Elements-File (ASCII)."), QString(), MapDataFilter(settings) };
}

OpenFileRequest LOSFileRequest()
{
    return { QStringLiteral("Select LOS-File"), QStringLiteral("select a LOS-file (any VH version)."),
        QStringLiteral("Select"), QStringLiteral("special/LOS;any file;special/VE2LOS") };
}

OpenFileRequest PictureFileRequest()
{
    // The two adjacent literals are joined, so the space after "PICT" is part of the type's name.
    return { QStringLiteral("Select Graphics-File"), QStringLiteral("select a graphics file for import."),
        QStringLiteral("Select"),
        QStringLiteral("any file;BMP graphics file;TARGA graphics file;JPEG graphics file;PNG graphics file;PICT "
                       "graphics file") };
}

OpenFileRequest TargaFileRequest()
{
    return { QStringLiteral("Select TARGA-File"), QStringLiteral("select a 16-bit TARGA-graphics file for import."),
        QStringLiteral("Select"), QStringLiteral("TARGA graphics file;any file") };
}

OpenFileRequest GraphicsFileRequest(const AppSettings& settings, const QString& kind)
{
    OpenFileRequest request;
    request.title = kind == QLatin1String("RFM") ? QStringLiteral("Select a Roof/") + kind + QStringLiteral(" file")
                                                 : QStringLiteral("Select a ") + kind + QStringLiteral(" file");
    // Version 2 offers one list whatever the kind; only the title still depends on it.
    if (PrefersVE2(settings)) {
        request.filter = QStringLiteral("any file;special/BGM;special/OVM;special/MMM;special/RFM;special/VE2BGM;"
                                        "special/VE2OVM;special/VE2MMM;special/VE2RFM;special/VE2BRDG");
        return request;
    }
    // Each kind puts its own type first, except "Bridg", which leads with "any file".
    static const char* const kFilters[][2] = {
        { "BGM", "special/BGM;any file;special/OVM;special/MMM" },
        { "OVM", "special/OVM;any file;special/MMM;special/BGM" },
        { "MMM", "special/MMM;any file;special/OVM;special/BGM" },
        { "Bridg", "any file;special/RFM;special/BGM;special/MMM;special/OVM" },
        { "RFM", "special/RFM;any file;special/BGM;special/MMM;special/OVM" },
    };
    // The comparison is case-sensitive. "OVM" gets the second row; a kind not in the table leaves
    // the filter empty, and that offers every file.
    for (const auto& [name, filter] : kFilters) {
        if (kind == QLatin1String(name)) {
            request.filter = QLatin1String(filter);
            break;
        }
    }
    return request;
}

QString GetDataFile(const AppSettings& settings)
{
    return Choosers().ChooseOpenFile(DataFileRequest(settings));
}

QString GetTerrainElementsFile(const AppSettings& settings)
{
    return Choosers().ChooseOpenFile(TerrainElementsFileRequest(settings));
}

QString GetLOSFile()
{
    return Choosers().ChooseOpenFile(LOSFileRequest());
}

QString GetPictureFile()
{
    return Choosers().ChooseOpenFile(PictureFileRequest());
}

QString GetTargaFile()
{
    return Choosers().ChooseOpenFile(TargaFileRequest());
}

// The kind picks the title and the filter only. The chosen file may be of another type, since "any
// file" is in each list.
QString GetGraphicsFile(const AppSettings& settings, const QString& kind)
{
    return Choosers().ChooseOpenFile(GraphicsFileRequest(settings, kind));
}
