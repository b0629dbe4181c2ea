// A named pipe handed to a reader as its file: each reader refuses it before opening it (an open would wait
// for a writer that never comes, and the test with it), as it refuses a missing file, with that message.
#include <gtest/gtest.h>

#include "formats/datafile.h"
#include "formats/elementsfile.h"
#include "formats/losfile.h"
#include "formats/pictureio.h"
#include "formats/preferencesfile.h"
#include "formats/readfile.h"
#include "formats/targa16.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "platform/textlines.h"
#include "support/namedpipe.h"

#include <QTemporaryDir>

TEST(NamedPipeInput, EveryReaderRefusesItBeforeOpening)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("Map.txt"));
    ASSERT_TRUE(MakeNamedPipe(pipe));

    const FileBytes bytes = ReadFileBytes(pipe, QStringLiteral("Load/import BGM"), { 1024 });
    EXPECT_EQ(bytes.failure, FileReadFailure::NotOpened);
    EXPECT_EQ(bytes.message, QStringLiteral("Load/import BGM: file not found or access denied: Map.txt"));

    const FileResultOf<DataFileNewMap> data = ReadDataFileAsNewMap(pipe, DataFileReadSettings {});
    EXPECT_FALSE(data.ok);
    EXPECT_TRUE(data.message.contains(QStringLiteral("file not found or access denied Map.txt")))
        << data.message.toStdString();

    MapClass map;
    ASSERT_TRUE(map.MapInit(kMapTypeVH3, 3, 3, {}));
    const FileResultOf<DataFileImport> imported = ImportDataFile(pipe, map, {});
    EXPECT_FALSE(imported.ok);
    EXPECT_TRUE(imported.message.contains(QStringLiteral("file not found or access denied Map.txt")))
        << imported.message.toStdString();

    const LosFileMap shape = LosFileMapOf(map);
    EXPECT_FALSE(ReadLosFile(pipe, &shape).ok);
    EXPECT_FALSE(ReadElementsFile(pipe, {}).ok);
    EXPECT_FALSE(ReadPictureFile(pipe).ok);
    EXPECT_FALSE(gmLoad16bitTARGA(pipe, false).ok);
    EXPECT_EQ(gmDetermineEOL_Delimiter(pipe), kLineEndNone);
    AppSettings settings;
    EXPECT_FALSE(ReadPreferencesFile(settings, pipe).ok);
}
