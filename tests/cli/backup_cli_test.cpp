// gorvane-cli backup and restore: a round trip through the archive, and the refusals.

#include "cli/clirunner.h"

#include "core/startup/datafolderlock.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

using Gorvane::Testing::CliRunner;

namespace {

// Builds one record of 23 semicolon-separated fields ending in CRLF: the fixed birth date
// 01.02.2010, an empty field, the name, the father, an empty field, the sex M, and empty fields
// after it.
QByteArray line(const char *name, const char *father)
{
    return QByteArray("01.02.2010;;") + name + ";" + father + ";;M" + QByteArray(17, ';') + "\r\n";
}

// Returns unzip's exit code, where 0 means the archive tested intact, or -1 when unzip did not
// exit normally.
int unzipTest(const QString &archive)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive});
    p.waitForFinished(60000);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

// The Cyrillic name is used both in a CSV record and in a photo path, so the round trip covers
// non-ASCII names in data and in file names.
TEST(CliBackup, BackupThenRestoreBringsTheFolderBack)
{
    CliRunner cli;
    QTemporaryDir out;
    const QByteArray data = line("Rex", "") + line("Шарик", "Rex");
    cli.writeFile(QStringLiteral("Gorvane.ini"), "[FORMAT]\r\nSYMBOL=UTF8\r\n");
    cli.writeFile(QStringLiteral("Gorvane.csv"), data);
    cli.writeFile(QStringLiteral("foto/Шарик.jpg"), QByteArray(5000, 'j'));
    const QString archive = out.path() + QStringLiteral("/backup.zip");

    auto r = cli.run({QStringLiteral("backup"), archive});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(unzipTest(archive), 0);

    // After the backup, two archived files are changed and a new file is added. The checks then
    // show that restore puts back archived files and leaves files the archive lacks in place. No
    // lock file is left behind.
    cli.writeFile(QStringLiteral("Gorvane.csv"), line("Other", ""));
    cli.writeFile(QStringLiteral("foto/Шарик.jpg"), "changed");
    cli.writeFile(QStringLiteral("text/kept.txt"), "kept");
    r = cli.run({QStringLiteral("restore"), archive});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(cli.readFile(QStringLiteral("Gorvane.csv")), data);
    EXPECT_EQ(cli.readFile(QStringLiteral("foto/Шарик.jpg")), QByteArray(5000, 'j'));
    EXPECT_EQ(cli.readFile(QStringLiteral("text/kept.txt")), QByteArray("kept"));
    EXPECT_FALSE(cli.exists(QStringLiteral("Gorvane.lock")));

    // A later command reading the restored register shows that the CSV is usable again, not only
    // byte-equal.
    r = cli.run({QStringLiteral("find"), QStringLiteral("--father"), QStringLiteral("Rex")});
    EXPECT_EQ(r.out, QStringLiteral("1\n"));
}

TEST(CliBackup, RefusalsAndFailures)
{
    CliRunner cli;
    QTemporaryDir out;
    cli.writeFile(QStringLiteral("Gorvane.csv"), line("Rex", ""));
    const QString archive = out.path() + QStringLiteral("/backup.zip");

    // Each of these has a missing or extra path. Each must exit 2 with the program's prefix on
    // standard error, as a usage error does.
    for (const QStringList &args : {QStringList{QStringLiteral("backup")}, QStringList{QStringLiteral("restore")},
                                    QStringList{QStringLiteral("backup"), archive, archive}}) {
        const auto r = cli.run(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("gorvane-cli:")));
    }
    EXPECT_EQ(cli.run({QStringLiteral("backup"), out.path() + QStringLiteral("/no/such/folder/b.zip")}).exitCode, 2);

    // Something that is no archive: refused, nothing written.
    QFile text(archive);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an archive");
    text.close();
    auto r = cli.run({QStringLiteral("restore"), archive});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("is not a ZIP archive"))) << r.err.toStdString();
    EXPECT_EQ(cli.readFile(QStringLiteral("Gorvane.csv")), line("Rex", ""));

    // While another program writes to the folder, it is not restored into.
    ASSERT_EQ(cli.run({QStringLiteral("backup"), archive}).exitCode, 0);
    cli.writeFile(QStringLiteral("Gorvane.csv"), line("Since", ""));
    {
        Gorvane::DataFolderLock other;
        ASSERT_TRUE(other.acquire(cli.dataFolder()).ok());
        r = cli.run({QStringLiteral("restore"), archive});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("is being changed by"))) << r.err.toStdString();
        EXPECT_EQ(cli.readFile(QStringLiteral("Gorvane.csv")), line("Since", ""));
    }
}

// The restore still exits with 1 rather than 2. The entry that climbs out is listed on standard
// error, indented by two spaces, and is written neither above the data folder nor beside the
// archive.
TEST(CliBackup, EntriesOutsideTheFolderAreNamedAndLeftOut)
{
    CliRunner cli;
    QTemporaryDir out;
    cli.writeFile(QStringLiteral("Gorvane.csv"), line("Rex", ""));
    // Made by another tool from a folder beside the data folder, with a path that climbs out.
    const QString work = out.path() + QStringLiteral("/work/inner");
    QDir().mkpath(work);
    QFile escape(out.path() + QStringLiteral("/work/escape.txt"));
    ASSERT_TRUE(escape.open(QIODevice::WriteOnly));
    escape.write("outside");
    escape.close();
    QProcess zip;
    // zip runs inside work/inner so that the relative name ../escape.txt is stored as it is in the
    // archive.
    zip.setWorkingDirectory(work);
    zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), out.path() + QStringLiteral("/crafted.zip"),
                                      QStringLiteral("../escape.txt")});
    ASSERT_TRUE(zip.waitForFinished(60000));
    ASSERT_EQ(zip.exitCode(), 0);

    const auto r = cli.run({QStringLiteral("restore"), out.path() + QStringLiteral("/crafted.zip")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("  ../escape.txt"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(cli.dataFolder()).absolutePath() + QStringLiteral("/../escape.txt")));
    EXPECT_FALSE(QFileInfo::exists(out.path() + QStringLiteral("/escape.txt")));
}
