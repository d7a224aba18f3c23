/*
 * Tests how the program finds and prepares its data folder. DefaultDataFolder puts the folder
 * beside the documents folder. OpenProgram creates the folder, its seven subfolders and an empty
 * data file, takes the encoding from the settings file once, and chooses between a stored folder
 * and the current one. The tests share the global paths() and settings() state, so each sets what
 * it relies on, and each works in a Testing::TempDataFolder.
 */
#include "core/prefs/settings.h"
#include "core/startup/paths.h"
#include "support/tempdatafolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using namespace Gorvane;

TEST(Paths, DefaultDataFolderLiesBesideTheDocumentsFolder)
{
    // The folder goes in the parent of Documents, with or without a trailing slash. A relative
    // path with no parent gets the folder inside it, and a blank path falls back to the second
    // argument with a slash added.
    EXPECT_EQ(DefaultDataFolder(QStringLiteral("/home/ann/Documents"), QStringLiteral("/opt/g/")), QStringLiteral("/home/ann/Gorvane/"));
    EXPECT_EQ(DefaultDataFolder(QStringLiteral("/home/ann/Documents/"), QStringLiteral("/opt/g/")), QStringLiteral("/home/ann/Gorvane/"));
    EXPECT_EQ(DefaultDataFolder(QStringLiteral("Documents"), QStringLiteral("/opt/g/")), QStringLiteral("Documents/Gorvane/"));
    EXPECT_EQ(DefaultDataFolder(QStringLiteral("  "), QStringLiteral("/opt/g")), QStringLiteral("/opt/g/"));
}

TEST(Paths, OpenProgramCreatesTheFolderTheSevenSubFoldersAndAnEmptyDataFile)
{
    Testing::TempDataFolder folder;
    const QString data = folder.root() + QStringLiteral("fresh/");
    paths().dataFolder = data;
    // A cleared encoding is filled by OpenProgram, with "ANSI" when no settings file gives one.
    settings().dataEncoding.clear();
    ASSERT_TRUE(OpenProgram().ok());
    EXPECT_EQ(paths().dataFile, data + QStringLiteral("Gorvane.csv"));
    EXPECT_EQ(QFileInfo(paths().dataFile).size(), 0);
    for (const char *sub : {"text", "icon", "foto", "fotos", "video", "files", "tmp"})
        EXPECT_TRUE(QFileInfo(data + QLatin1String(sub)).isDir()) << sub;
    EXPECT_EQ(settings().dataEncoding, QStringLiteral("ANSI"));
}

TEST(Paths, OpenProgramNeverOverwritesAnExistingDataFile)
{
    Testing::TempDataFolder folder;
    folder.writeFile(QStringLiteral("Gorvane.csv"), ";;Rex\r\n");
    ASSERT_TRUE(OpenProgram().ok());
    EXPECT_EQ(folder.readFile(QStringLiteral("Gorvane.csv")), QByteArray(";;Rex\r\n"));
}

TEST(Paths, EncodingComesFromTheSettingsFileCutToTenCharacters)
{
    Testing::TempDataFolder folder;
    // The 12-character symbol value is cut to its first ten characters.
    folder.writeFile(QStringLiteral("Gorvane.ini"), "[format]\r\nsymbol=UTF8UTF8UTF8\r\n");
    settings().dataEncoding.clear();
    ASSERT_TRUE(OpenProgram().ok());
    EXPECT_EQ(settings().dataEncoding, QStringLiteral("UTF8UTF8UT"));
    // Once set, it is not read again.
    folder.writeFile(QStringLiteral("Gorvane.ini"), "[FORMAT]\r\nSYMBOL=ANSI\r\n");
    ASSERT_TRUE(OpenProgram().ok());
    EXPECT_EQ(settings().dataEncoding, QStringLiteral("UTF8UTF8UT"));
}

TEST(Paths, StoredChoiceIsUsedOnlyWhenItNamesAnExistingFolder)
{
    Testing::TempDataFolder folder;
    const QString chosen = folder.root() + QStringLiteral("chosen/");
    const QString fallback = paths().dataFolder;

    // A stored folder that does not exist reads back as empty, and OpenProgram keeps the current
    // folder.
    ASSERT_TRUE(SavePathData(folder.root() + QStringLiteral("missing/")).ok());
    EXPECT_EQ(LoadPathData(), QString());
    ASSERT_TRUE(OpenProgram().ok());
    EXPECT_EQ(paths().dataFolder, fallback);

    QDir().mkpath(chosen);
    ASSERT_TRUE(SavePathData(chosen).ok());
    EXPECT_TRUE(PathDataFile().startsWith(folder.root()));
    ASSERT_TRUE(OpenProgram().ok());
    EXPECT_EQ(paths().dataFolder, chosen);
    EXPECT_TRUE(QFileInfo::exists(chosen + QStringLiteral("Gorvane.csv")));
    // The tool's own choice of folder passes the stored one by.
    paths().dataFolder = fallback;
    // With false, the folder already in paths() stays.
    ASSERT_TRUE(OpenProgram(false).ok());
    EXPECT_EQ(paths().dataFolder, fallback);
}

TEST(Paths, FolderThatCannotBeCreatedIsReported)
{
    Testing::TempDataFolder folder;
    // Three levels that do not exist; the failure message must name the path.
    paths().dataFolder = folder.root() + QStringLiteral("no/such/parent/");
    const Status s = OpenProgram();
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(QStringLiteral("no/such/parent")));
}
