#include <gtest/gtest.h>

#include "app/app_openmap.h"
#include "editor/windoweditor_load.h"
#include "openmap_testing.h"

#include <QFileInfo>
#include <QTemporaryDir>

// A LOS file shorter than the map needs still loads, and the user is told what it lacked.
TEST(OpenMap, ShortLosFileLoadsWithAWarning)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), 3);
    QFile los(files.los);
    ASSERT_TRUE(los.open(QIODevice::WriteOnly | QIODevice::Truncate));
    los.write(QByteArray(4, '\x01')); // viewer 0 of the 2 x 2 mega-tiles only
    los.close();

    ScriptedApp scripted(root.path());
    scripted.app->OpenMap(files.data);
    ASSERT_NE(scripted.Editor().state.thisWindowLOS, nullptr);
    EXPECT_TRUE(scripted.Editor().state.thisWindowLOS->Flag(0, 0, 3));
    EXPECT_FALSE(scripted.Editor().state.thisWindowLOS->Flag(1, 1, 0));
    EXPECT_EQ(scripted.dialogs->messages,
        std::vector<QString>({ "Load/import LOS-file: the LOS-file is shorter than this map needs (4 of 16 bytes); "
                               "the missing views are set to not visible: Sample.los" }));
}

// A LOS file that cannot be read, or is no file at all, leaves the table in use and its file name.
TEST(OpenMap, FailedLosReadKeepsTheTableInUse)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), 3);
    ScriptedApp scripted(root.path());
    scripted.app->OpenMap(files.data);
    WindowEditor& editor = scripted.Editor();
    ASSERT_NE(editor.state.thisWindowLOS, nullptr);
    const LosDataClass* table = editor.state.thisWindowLOS.get();
    const QString losFile = scripted.Map()->MapLosFileName;

    struct Case {
        QString path;
        bool told; // the reader's message is shown; a folder or a missing file fails silently
    };
    std::vector<Case> cases = { { root.path(), false }, { root.filePath("none.los"), false } };
    if (QFile::exists(QStringLiteral("/proc/self/mem"))) // opens, but no byte of it can be read
        cases.push_back({ QStringLiteral("/proc/self/mem"), true });
    for (const Case& c : cases) {
        scripted.dialogs->messages.clear();
        EXPECT_FALSE(LoadLOSFile(editor, c.path)) << c.path.toStdString();
        EXPECT_EQ(editor.state.thisWindowLOS.get(), table) << c.path.toStdString();
        EXPECT_EQ(scripted.Map()->MapLosFileName, losFile);
        ASSERT_EQ(scripted.dialogs->messages.size(), c.told ? 1u : 0u) << c.path.toStdString();
        if (c.told) {
            EXPECT_TRUE(scripted.dialogs->messages[0].startsWith(
                QStringLiteral("Load/import LOS-file: LOS-file could not be read: mem  -  ")))
                << scripted.dialogs->messages[0].toStdString();
        }
    }
}

// The LOS file is read while the background is, yet told about in its turn: after the background's
// and the overview's messages, and once each.
TEST(OpenMap, LosFileIsToldAboutAfterTheOtherFilesOfTheSet)
{
    QTemporaryDir root;
    const MapSetFiles files = WriteMapSet(root.path(), 3);
    for (const auto& [path, bytes] : { std::pair { files.bgm, FileBytes(files.bgm).left(400) },
             std::pair { files.ovm, FileBytes(files.ovm).left(10) }, std::pair { files.los, QByteArray(4, '\x01') } }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    ScriptedApp scripted(root.path());
    scripted.app->OpenMap(files.data);
    ASSERT_NE(scripted.Editor().state.thisWindowLOS, nullptr);
    EXPECT_TRUE(scripted.Editor().state.thisWindowLOS->Flag(0, 0, 3));
    EXPECT_EQ(scripted.Map()->MapLosFileName, QFileInfo(files.los).absoluteFilePath());
    EXPECT_EQ(scripted.dialogs->messages,
        std::vector<QString>({ "ReadRGBsurface16: too few pixel datas in file",
            "Load/import OVM: unexpected end of file in header Sample.ovm",
            "Load/import LOS-file: the LOS-file is shorter than this map needs (4 of 16 bytes); "
            "the missing views are set to not visible: Sample.los" }));
}
