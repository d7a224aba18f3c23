// The backup of a data folder: what goes into the archive, that it unpacks byte for byte,
// that other tools read it, and that a cancelled or failed backup never leaves a half archive.

#include "backuptest.h"

#include "core/backup/zipbackup.h"
#include "core/backup/ziprestore.h"
#include "core/startup/paths.h"
#include "support/smalldisk.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <zip.h>


using namespace Gorvane;
using namespace Gorvane::Testing;

namespace {

// The names of an archive's entries, read as the restore reads them.
QStringList entryNames(const QString &archive)
{
    QStringList names;
    int error = 0;
    // An archive that libzip cannot open gives an empty list, not a failed test.
    zip_t *za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!za)
        return names;
    // Entries are visited by index in the archive's own order, and each name is taken as UTF-8.
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        names.append(QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0)));
    // zip_discard closes the handle without writing anything back to the archive.
    zip_discard(za);
    return names;
}

// What a tool run left behind: its exit code, or -1 when it did not end normally, and its standard
// output as UTF-8.
struct ToolRun
{
    int exit = -1;
    QString out;
};

ToolRun run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    // Waits at most a minute; standard error is not kept, so only standard output can be searched.
    p.start(program, arguments);
    p.waitForFinished(60000);
    // A crashed tool gets -1, so it can never pass a check for exit code 0.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
}

// Hidden files are listed too, so a hidden temporary file left beside the archive would show up;
// folders are not listed.
QStringList leftovers(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class BackupTest : public ::testing::Test
{
protected:
    // Each test starts from a freshly filled data folder, with the lock file among its files.
    void SetUp() override { fillDataFolder(m_folder.dataFolder()); }

    // The archive goes into a separate temporary folder, so leftovers() there sees only what the
    // backup wrote.
    QString archive() const { return m_out.path() + QStringLiteral("/Gorvane.zip"); }
    // The data folder as a backup holds it: everything but the lock.
    QMap<QString, FileState> expected() const
    {
        // Taken at call time, so a test that wants the state as packed must call it before
        // changing the folder.
        QMap<QString, FileState> state = folderState(m_folder.dataFolder());
        state.remove(QStringLiteral("Gorvane.lock"));
        return state;
    }

    TempDataFolder m_folder;
    QTemporaryDir m_out;
    // Code page 437 is handed to every Compress and Restore below as the OEM code page for names
    // not flagged as UTF-8.
    const CodePage m_oem{437};
};

TEST_F(BackupTest, UnpacksByteForByteIntoAnEmptyFolder)
{
    CountingProgress progress;
    const Backup::BackupReport packed = Backup::Compress(m_folder.dataFolder(), archive(), progress, m_oem);
    ASSERT_TRUE(packed.status.ok()) << packed.status.message().toStdString();
    EXPECT_FALSE(packed.cancelled);
    // fillDataFolder writes 14 files, and without the lock 13 remain: the data file, the settings,
    // three notes, a photo, an icon, two album photos, the hidden file, the read-only pedigree,
    // the video and the empty file.
    EXPECT_EQ(packed.files, 13);
    // One Start and one End per operation, and no file percent outside 0 to 100.
    EXPECT_EQ(progress.starts, 1);
    EXPECT_EQ(progress.ends, 1);
    EXPECT_FALSE(progress.badPercent);
    // File progress names are relative paths with forward slashes, with Cyrillic kept as is.
    EXPECT_TRUE(progress.names.contains(QString::fromUtf8("foto/Шарик.jpg")));
    EXPECT_TRUE(progress.names.contains(QStringLiteral("video/Rex/film.avi")));
    EXPECT_FALSE(entryNames(archive()).contains(QStringLiteral("Gorvane.lock")));
    // The empty album folder is kept as an entry of its own, named with a trailing slash.
    EXPECT_TRUE(entryNames(archive()).contains(QString::fromUtf8("fotos/Пусто/")));
    // Only the finished archive remains in the output folder, so no temporary file from the write
    // is left.
    EXPECT_EQ(leftovers(m_out.path()), QStringList{QStringLiteral("Gorvane.zip")});

    QTemporaryDir target;
    CountingProgress restoreProgress;
    const Backup::RestoreReport restored = Backup::Restore(archive(), target.path(), restoreProgress, m_oem);
    ASSERT_TRUE(restored.status.ok()) << restored.status.message().toStdString();
    EXPECT_EQ(restored.files, 13);
    EXPECT_TRUE(restored.skipped.isEmpty());
    EXPECT_TRUE(restored.damaged.isEmpty());
    EXPECT_EQ(restoreProgress.starts, 1);
    EXPECT_EQ(restoreProgress.ends, 1);
    // FileState holds bytes and permission bits, so this also checks that the read-only pedigree
    // comes back as 0444 and that the empty file and the folders come back.
    EXPECT_EQ(folderState(target.path() + QLatin1Char('/')), expected());
}

TEST_F(BackupTest, UnpacksOverAnExistingFolderReplacingFilesAndKeepingOthers)
{
    ASSERT_TRUE(Backup::Compress(m_folder.dataFolder(), archive(), silentArchiveProgress(), m_oem).status.ok());
    // Taken right after the backup, before the folder is changed below.
    const QMap<QString, FileState> packed = expected();

    const QString data = m_folder.dataFolder();
    put(data + QStringLiteral("Gorvane.csv"), "01.01.2020;;Other;;;F\r\n");
    // The photo and the pedigree are made read-only, so the restore must replace files it could
    // not open for writing.
    put(data + QString::fromUtf8("foto/Шарик.jpg"), "a newer picture");
    ::chmod(QFile::encodeName(data + QString::fromUtf8("foto/Шарик.jpg")).constData(), 0444);
    put(data + QStringLiteral("files/Rex/pedigree.txt"), "changed while read-only");
    ::chmod(QFile::encodeName(data + QStringLiteral("files/Rex/pedigree.txt")).constData(), 0444);
    // keep.jpg has no entry in the archive and must survive; the lock's bytes are kept to check
    // that the restore leaves the lock alone.
    put(data + QStringLiteral("fotos/Rex/keep.jpg"), "made after the backup");
    const QByteArray lock = contents(data + QStringLiteral("Gorvane.lock"));

    const Backup::RestoreReport restored = Backup::Restore(archive(), data, silentArchiveProgress(), m_oem);
    ASSERT_TRUE(restored.status.ok()) << restored.status.message().toStdString();

    // take() removes the two files that must stay as they were, so the rest must match the backup
    // exactly.
    QMap<QString, FileState> now = folderState(data);
    EXPECT_EQ(now.take(QStringLiteral("fotos/Rex/keep.jpg")).bytes, QByteArray("made after the backup"));
    EXPECT_EQ(now.take(QStringLiteral("Gorvane.lock")).bytes, lock);
    EXPECT_EQ(now, packed);
}

TEST_F(BackupTest, OtherToolsTestAndListTheArchive)
{
    ASSERT_TRUE(Backup::Compress(m_folder.dataFolder(), archive(), silentArchiveProgress(), m_oem).status.ok());
    const QStringList names = entryNames(archive());

    // The -t option checks every entry's data against its stored checksum, and -q keeps the output
    // quiet.
    const ToolRun tested = run(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive()});
    EXPECT_EQ(tested.exit, 0) << tested.out.toStdString();

    // Names that need the flag are listed alike by every tool; a name in the OEM code page is
    // read as such by Python, which takes an unflagged name for code page 437.
    const ToolRun listed = run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive()});
    // The -Z1 option lists one bare name per line, so each expected name must match a whole line.
    for (const char *name : {"foto/Шарик.jpg", "fotos/Шарик/щенок.jpg", "text/Rex.txt", ".hidden"})
        EXPECT_TRUE(listed.out.split(QLatin1Char('\n')).contains(QString::fromUtf8(name))) << name;

    const ToolRun python = run(QStringLiteral("python3"),
                           {QStringLiteral("-c"),
                            QStringLiteral("import sys,zipfile\nfor n in zipfile.ZipFile(sys.argv[1]).namelist(): print(n)"),
                            archive()});
    ASSERT_EQ(python.exit, 0);
    // Python prints one name per line; both lists are sorted, so only the set of names counts and
    // not their order.
    QStringList pythonNames = python.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    pythonNames.sort();
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(pythonNames, sorted);
    EXPECT_TRUE(pythonNames.contains(QString::fromUtf8("text/Café.txt")));

    // The 7z check runs only where that tool is installed.
    if (!QStandardPaths::findExecutable(QStringLiteral("7z")).isEmpty()) {
        const ToolRun seven = run(QStringLiteral("7z"), {QStringLiteral("l"), QStringLiteral("-ba"), archive()});
        EXPECT_EQ(seven.exit, 0);
        EXPECT_TRUE(seven.out.contains(QString::fromUtf8("fotos/Шарик/щенок.jpg")));
    }
}

TEST_F(BackupTest, NamesInARussianCodePageComeBackTheSame)
{
    // With code page 866 the Cyrillic names fit the OEM page and are stored unflagged, so this
    // round trip needs Restore to use the same page as Compress.
    const CodePage russian(866);
    ASSERT_TRUE(Backup::Compress(m_folder.dataFolder(), archive(), silentArchiveProgress(), russian).status.ok());
    QTemporaryDir target;
    ASSERT_TRUE(Backup::Restore(archive(), target.path(), silentArchiveProgress(), russian).status.ok());
    EXPECT_EQ(folderState(target.path() + QLatin1Char('/')), expected());
}

TEST_F(BackupTest, AnArchiveInsideTheDataFolderIsNotPackedIntoItself)
{
    const QString inside = m_folder.dataFolder() + QStringLiteral("Gorvane.zip");
    // In the second round the archive from the first round sits in the data folder and must still
    // be left out, so the count stays 13.
    for (int round = 0; round < 2; ++round) {
        const Backup::BackupReport packed = Backup::Compress(m_folder.dataFolder(), inside, silentArchiveProgress(), m_oem);
        ASSERT_TRUE(packed.status.ok()) << packed.status.message().toStdString();
        EXPECT_FALSE(entryNames(inside).contains(QStringLiteral("Gorvane.zip")));
        EXPECT_EQ(packed.files, 13);
    }
    EXPECT_EQ(run(QStringLiteral("unzip"), {QStringLiteral("-tq"), inside}).exit, 0);
}

TEST_F(BackupTest, ACancelLeavesTheOlderArchiveAndTheNextBackupRunsNormally)
{
    put(archive(), "the older archive");
    // Where to cancel: atFileCall cancels from that file call on, and duringFile names a file
    // whose second progress call cancels.
    struct Where
    {
        const char *label;
        int atFileCall;
        const char *duringFile;
    };
    // At the start of a file packed ahead by the workers, and in the middle of the large video,
    // which is compressed as it is read.
    for (const Where &where : {Where{"early", 3, nullptr}, Where{"in the video", 0, "video/Rex/film.avi"}}) {
        SCOPED_TRACE(where.label);
        CountingProgress progress;
        progress.cancelAtFileCall = where.atFileCall;
        int videoCalls = 0;
        if (where.duringFile) {
            progress.onFile = [&](const QString &name) {
                // The video's second call comes after its first report, so the cancel lands while
                // the video is being compressed.
                if (name == QLatin1String(where.duringFile) && ++videoCalls == 2)
                    progress.cancelRequested = true;
            };
        }
        const Backup::BackupReport cancelled = Backup::Compress(m_folder.dataFolder(), archive(), progress, m_oem);
        EXPECT_TRUE(cancelled.cancelled);
        // A cancel shows as a failed status with the cancelled flag set.
        EXPECT_FALSE(cancelled.status.ok());
        // End is still reported exactly once.
        EXPECT_EQ(progress.ends, 1);
        // The older archive is untouched, and no temporary file is left beside it.
        EXPECT_EQ(contents(archive()), QByteArray("the older archive"));
        EXPECT_EQ(leftovers(m_out.path()), QStringList{QStringLiteral("Gorvane.zip")});

        // The same progress, as the window keeps it: a new operation clears the request.
        progress.cancelAtFileCall = 0;
        // A cancelAtFileCall of 0 turns that trigger off; cancelRequested is still true here and
        // is cleared by the Start call of the next Compress.
        progress.onFile = nullptr;
        const Backup::BackupReport next = Backup::Compress(m_folder.dataFolder(), archive(), progress, m_oem);
        ASSERT_TRUE(next.status.ok()) << next.status.message().toStdString();
        EXPECT_EQ(run(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive()}).exit, 0);
        // Puts the older archive back, so the next round starts from the same state.
        put(archive(), "the older archive");
    }
}

TEST_F(BackupTest, AFullDiskOrAReadOnlyFolderLeavesTheOlderArchive)
{
    // A 1 MiB file system cannot hold 9 MiB of barely compressible video, so the write must fail
    // partway.
    SmallDisk disk(1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a file system needs root";
    const QString folder = disk.path();
    const QString target = folder + QStringLiteral("Gorvane.zip");
    put(target, "the older archive");

    const Backup::BackupReport full = Backup::Compress(m_folder.dataFolder(), target, silentArchiveProgress(), m_oem);
    EXPECT_FALSE(full.status.ok());
    EXPECT_FALSE(full.cancelled);
    // The message carries the system's own error text.
    EXPECT_TRUE(full.status.message().contains(QStringLiteral("No space left on device")))
        << full.status.message().toStdString();
    EXPECT_EQ(contents(target), QByteArray("the older archive"));
    // No temporary file is left on the small disk.
    EXPECT_EQ(leftovers(folder), QStringList{QStringLiteral("Gorvane.zip")});

    ASSERT_TRUE(disk.setReadOnly(true));
    const Backup::BackupReport readOnly = Backup::Compress(m_folder.dataFolder(), target, silentArchiveProgress(), m_oem);
    EXPECT_FALSE(readOnly.status.ok());
    // The message names the archive with native separators.
    EXPECT_TRUE(readOnly.status.message().contains(QDir::toNativeSeparators(target)))
        << readOnly.status.message().toStdString();
    EXPECT_EQ(contents(target), QByteArray("the older archive"));
    // Writing is turned back on, so the test leaves the disk writable.
    ASSERT_TRUE(disk.setReadOnly(false));
}

TEST_F(BackupTest, AFolderInPlaceOfTheArchiveOrAFileThatCannotBeReadStopsTheBackup)
{
    // The output folder itself is given as the archive path, so the write has to fail on a
    // directory.
    const Backup::BackupReport folder = Backup::Compress(m_folder.dataFolder(), m_out.path(), silentArchiveProgress(), m_oem);
    EXPECT_FALSE(folder.status.ok());
    EXPECT_TRUE(folder.status.message().contains(QStringLiteral("Is a directory")));
    // The failed attempt leaves no file at all in that folder.
    EXPECT_TRUE(leftovers(m_out.path()).isEmpty());

    // Root reads files whatever their permission bits, so the unreadable-file case cannot fail
    // there.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString secret = m_folder.dataFolder() + QStringLiteral("text/secret.txt");
    put(secret, "no reading");
    ::chmod(QFile::encodeName(secret).constData(), 0);
    // secret.txt has mode 0, so reading it fails; the backup stops with its name in the message
    // and creates no archive, since none existed before.
    const Backup::BackupReport report = Backup::Compress(m_folder.dataFolder(), archive(), silentArchiveProgress(), m_oem);
    EXPECT_FALSE(report.status.ok());
    EXPECT_TRUE(report.status.message().contains(QStringLiteral("secret.txt")));
    EXPECT_FALSE(QFileInfo::exists(archive()));
}

} // namespace
