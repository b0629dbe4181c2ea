#pragma once

// Map sets written through the program's own writers, and an application with scripted answers, for
// the open and save tests.

#include "app/app.h"
#include "app/filechooser.h"
#include "editor/windoweditor.h"
#include "formats/bgmfile.h"
#include "formats/datafile.h"
#include "formats/losfile.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "platform/userdialogs.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

struct MapSetFiles {
    QString data, bgm, ovm, mmm, los;
    QStringList All() const { return { data, bgm, ovm, mmm, los }; }
};

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QMap<QString, QByteArray> Snapshot(const QStringList& paths)
{
    QMap<QString, QByteArray> bytes;
    for (const QString& path : paths)
        bytes.insert(path, FileBytes(path));
    return bytes;
}

// A picture with something on it, so that a rewritten file cannot match by chance.
inline QImage Drawn(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.fillRect(width / 4, height / 4, width / 2, height / 3, Qt::darkGreen);
    painter.drawLine(0, 0, width - 1, height - 1);
    return picture;
}

// A map set of `type` 2 (VE2: data file "Map123" in Data/Maps, its pictures in Graphics/Maps, big-
// endian, 16-bit), 3 (16-bit, little-endian) or 7 (scale 8, 24-bit) under `root`, 6 x 6 tiles, with a
// LOS file of one visible pair and `metaRows` meta comment rows in its data file.
inline MapSetFiles WriteMapSet(
    const QString& root, int type, const QString& name = QStringLiteral("Sample"), int metaRows = 1)
{
    AppSettings settings;
    settings.SetDefaults(root + QStringLiteral("/"), QStringLiteral("v-test"));
    MapClass map;
    EXPECT_TRUE(map.MapInit(type, 6, 6, MapInitSettingsFrom(settings)));
    int depth = 16;
    if (type == kMapTypeGnab) {
        map.SetScale(kScale24Bit);
        map.SetMapColorDepth(24);
        map.MapBGMSizeCalculation();
        map.MapOVMSizeCalculation(MapPictureLimitsFrom(settings));
        map.MapMMMSizeCalculation(MapPictureLimitsFrom(settings));
        depth = 24;
    }
    for (int tile = 0; tile <= map.MapMaxTile(); ++tile)
        for (int element = 0; element < 16; ++element) {
            map.MapData.Data[std::size_t(tile)].TerrainElements[std::size_t(element)] = (tile + element) % 5;
            map.MapData.Data[std::size_t(tile)].Elevations[std::size_t(element)] = tile;
        }
    map.MapName = QByteArrayLiteral("Test map");

    MapSetFiles files;
    if (type == kMapTypeVE2) {
        QDir(root).mkpath(QStringLiteral("Data/Maps"));
        QDir(root).mkpath(QStringLiteral("Graphics/Maps"));
        files.data = root + QStringLiteral("/Data/Maps/Map123");
        files.bgm = root + QStringLiteral("/Graphics/Maps/BGMap123");
        files.ovm = root + QStringLiteral("/Graphics/Maps/OVMap123");
        files.mmm = root + QStringLiteral("/Graphics/Maps/MMMap123");
        files.los = files.data + QStringLiteral(".los");
    }
    else {
        const QString base = root + QLatin1Char('/') + name;
        files = { base + QStringLiteral(".txt"), base + QStringLiteral(".bgm"), base + QStringLiteral(".ovm"),
            base + QStringLiteral(".mmm"), base + QStringLiteral(".los") };
    }
    MetaCommentList comments;
    for (int row = 0; row < metaRows; ++row)
        comments.Rows.push_back(
            { row == 0 ? QByteArrayLiteral("Author") : "Note " + QByteArray::number(row), QByteArrayLiteral("tests") });
    EXPECT_TRUE(SaveDataFile(files.data, map, comments, settings.gVersion).ok);
    EXPECT_TRUE(SaveMapPictureFile(
        files.bgm, Drawn(map.MapPixelWidth(), map.MapPixelHeight(), Qt::yellow), MapPictureKind::BGM, depth, type)
                    .ok);
    EXPECT_TRUE(SaveMapPictureFile(
        files.ovm, Drawn(map.MapOVMWidth, map.MapOVMHeight, Qt::cyan), MapPictureKind::OVM, depth, type)
                    .ok);
    EXPECT_TRUE(SaveMapPictureFile(
        files.mmm, Drawn(map.MapMMMWidth, map.MapMMMHeight, Qt::magenta), MapPictureKind::MMM, depth, type)
                    .ok);
    LosDataClass los;
    EXPECT_EQ(los.Build(map.MapXTiles, map.MapYTiles), LosDataClass::BuildResult::Built);
    los.SetFlag(0, 3, 1, true);
    const LosFileMap shape = LosFileMapOf(map);
    EXPECT_TRUE(WriteLosFile(files.los, &shape, &los, true, QByteArrayLiteral("v-test")).ok);
    return files;
}

// Writes the sample map set that scripts/run opens into `folder`, with the build's own tool. Call it inside
// ASSERT_NO_FATAL_FAILURE: a tool that fails stops the test.
inline void WriteSampleSet(const QString& folder)
{
    QProcess tool;
    tool.start(QStringLiteral(Q7V_SAMPLE_TOOL), { folder });
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

// An application whose questions and file choosers answer from scripts; its editor window goes with it.
struct ScriptedApp {
    std::unique_ptr<App> app = std::make_unique<App>();
    std::unique_ptr<ScriptedDialogs> dialogs = std::make_unique<ScriptedDialogs>();
    ScriptedFileChoosers choosers;

    explicit ScriptedApp(const QString& home)
    {
        app->settings.SetDefaults(home + QStringLiteral("/"), QStringLiteral("v-test"));
        app->settings.gPreferedLoadLOStoo = true;
        app->settings.gAllowNewFeatures2012 = true;
        app->chooseDataFile = nullptr; // the chooser interface, scripted
    }
    ~ScriptedApp()
    {
        dialogs.reset();
        app.reset();
    }
    WindowEditor& Editor() const { return WindowEditor::Instance(); }
    MapClass* Map() const { return WindowEditor::Instance().state.thisWindowMap.get(); }
};

// A map set of one type written into a fresh folder and opened in a scripted application: where the
// save tests start. Its members are taken apart by name: auto& [root, files, scripted] = set.
struct OpenedMapSet {
    QTemporaryDir root;
    MapSetFiles files;
    ScriptedApp scripted;

    explicit OpenedMapSet(int type)
        : files(WriteMapSet(root.path(), type))
        , scripted(root.path())
    {
        scripted.app->OpenMap(files.data);
    }
};

#ifdef Q7V_SAMPLE_TOOL
// Runs the tool that writes the sample set scripts/run opens (and, with "--preferences", the preferences
// of its first start); true when it succeeded.
inline bool RunSampleTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(Q7V_SAMPLE_TOOL), arguments);
    if (!tool.waitForFinished(60000)) {
        ADD_FAILURE() << "the sample tool did not finish";
        return false;
    }
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}
#endif
