// The restore of a backup: archives that must not reach outside the data folder, archives that
// are no archives or are cut short, damaged entries, a cancel, and the register reloaded.

#include "backuptest.h"

#include "core/backup/datafolderrestore.h"
#include "core/backup/zipbackup.h"
#include "core/backup/ziprestore.h"
#include "core/prefs/settings.h"
#include "core/register/registersession.h"
#include "core/startup/datafolderlock.h"
#include "core/startup/paths.h"
#include "support/smalldisk.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <zip.h>

#include <sys/stat.h>

using namespace Gorvane;
using namespace Gorvane::Testing;

namespace {

// One entry to craft: the raw name, the contents, a Unix mode with file type bits, and whether it
// is stored uncompressed; mode 0120777 makes a symbolic link whose contents are its target.
struct CraftedEntry
{
    QByteArray name;
    QByteArray bytes;
    quint32 unixMode = 0100644;
    // A stored entry keeps its bytes as they are inside the archive, so a test can find and change
    // them.
    bool stored = false;
};

// An archive made entry by entry, names as given (UTF-8, flagged where not ASCII).
void craft(const QString &path, const QList<CraftedEntry> &entries)
{
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already at the path.
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(za, nullptr);
    for (const CraftedEntry &e : entries) {
        // libzip reads this buffer only at zip_close and, with freep 0, does not free it; the
        // entries belong to the caller and outlive that call.
        zip_source_t *source = zip_source_buffer(za, e.bytes.constData(), zip_uint64_t(e.bytes.size()), 0);
        const zip_int64_t index = zip_file_add(za, e.name.constData(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << e.name.constData();
        // The Unix mode goes into the high 16 bits of the external attributes, with the host set
        // to Unix.
        zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, e.unixMode << 16);
        if (e.stored)
            zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    // Entries are written only here; an ASSERT inside this helper returns from the helper alone,
    // and the test is then marked failed.
    ASSERT_EQ(zip_close(za), 0);
}

class RestoreTest : public ::testing::Test
{
protected:
    QString data() const { return m_folder.dataFolder(); }
    // The root that holds the data folder, so a state taken there shows anything written beside
    // the data folder.
    QString outside() const { return m_folder.root(); }
    QString archive() const { return m_out.path() + QStringLiteral("/backup.zip"); }

    TempDataFolder m_folder;
    QTemporaryDir m_out;
};

TEST_F(RestoreTest, ACraftedArchiveWritesNothingOutsideTheDataFolder)
{
    put(data() + QStringLiteral("Gorvane.lock"), "held by us");
    // Four names that climb out or are absolute, two symbolic links, the lock and one ordinary
    // file.
    craft(archive(), {{"../escape.txt", "out"},
                      {"/abs-gorvane-test.txt", "out"},
                      {"fotos/../../up.txt", "out"},
                      {"fotos\\..\\..\\back.txt", "out"},
                      {"link", "/etc/passwd", 0120777},
                      {"fotos/inner-link", "../../escape-dir", 0120777},
                      {"Gorvane.lock", "replaced"},
                      {"ok.txt", "inside"}});
    const auto before = folderState(outside());

    // When escapes and links are only skipped, the restore as a whole still succeeds.
    const Backup::RestoreReport report = Backup::Restore(archive(), data());
    ASSERT_TRUE(report.status.ok()) << report.status.message().toStdString();
    // Only ok.txt is written; the lock entry is neither written nor counted among the skipped.
    EXPECT_EQ(report.files, 1);
    // Skipped entries are listed in archive order under their names as stored, backslashes
    // included.
    EXPECT_EQ(report.skipped, QStringList({QStringLiteral("../escape.txt"), QStringLiteral("/abs-gorvane-test.txt"),
                                           QStringLiteral("fotos/../../up.txt"), QStringLiteral("fotos\\..\\..\\back.txt"),
                                           QStringLiteral("link"), QStringLiteral("fotos/inner-link")}));
    EXPECT_EQ(contents(data() + QStringLiteral("ok.txt")), QByteArray("inside"));
    EXPECT_EQ(contents(data() + QStringLiteral("Gorvane.lock")), QByteArray("held by us"));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs-gorvane-test.txt")));
    // The link entry leaves no symbolic link behind.
    EXPECT_FALSE(QFileInfo(data() + QStringLiteral("link")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(data() + QStringLiteral("fotos/inner-link")));

    // Outside the data folder only the data folder's own new file differs.
    auto after = folderState(outside());
    // The data folder sits under the root as "data", so its new file appears there under that key.
    after.remove(QStringLiteral("data/ok.txt"));
    EXPECT_EQ(after, before);
}

TEST_F(RestoreTest, WhatIsNoArchiveOrIsCutShortIsRefusedBeforeAnythingIsWritten)
{
    fillDataFolder(data());
    QTemporaryDir source;
    put(source.path() + QStringLiteral("/a.txt"), "A");
    const QString whole = m_out.path() + QStringLiteral("/whole.zip");
    // A real backup of the filled folder gives the bytes to cut below.
    ASSERT_TRUE(Backup::Compress(data(), whole).status.ok());
    const QByteArray bytes = contents(whole);
    // This makes the half and the 100-byte and 10-byte cuts come from a real archive of some size.
    ASSERT_GT(bytes.size(), 1000);
    const auto before = folderState(data());

    struct Case
    {
        const char *label;
        QByteArray bytes;
    };
    // Plain text, an empty file, half an archive, one missing its last 10 bytes (part of the
    // end-of-central-directory record), and one missing its first 100 bytes are all refused with
    // the same message.
    for (const Case &c : {Case{"text", "Gorvane is a register of animals"}, Case{"empty", QByteArray()},
                          Case{"half", bytes.left(bytes.size() / 2)}, Case{"end cut", bytes.left(bytes.size() - 10)},
                          Case{"start cut", bytes.mid(100)}}) {
        SCOPED_TRACE(c.label);
        put(archive(), c.bytes);
        CountingProgress progress;
        const Backup::RestoreReport report = Backup::Restore(archive(), data(), progress);
        EXPECT_FALSE(report.status.ok());
        // wroteAnything() must be false, so the refusal comes before any file is touched.
        EXPECT_FALSE(report.wroteAnything());
        EXPECT_TRUE(report.status.message().contains(QStringLiteral("is not a ZIP archive")))
            << report.status.message().toStdString();
        // End is reported once even for a refused archive.
        EXPECT_EQ(progress.ends, 1);
        EXPECT_EQ(folderState(data()), before);
    }

    // A pipe is refused at once rather than waited on.
    const QString pipe = m_out.path() + QStringLiteral("/pipe.zip");
    // Opening a FIFO for reading blocks until a writer appears, so a restore that opened it would
    // hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(Backup::Restore(pipe, data()).status.ok());
    EXPECT_EQ(folderState(data()), before);
}

TEST_F(RestoreTest, AnArchiveMadeByZipOnLinuxKeepsItsNames)
{
    QTemporaryDir source;
    put(source.path() + QString::fromUtf8("/foto/Шарик.jpg"), "portrait");
    put(source.path() + QString::fromUtf8("/text/Café.txt"), "note");
    QProcess zip;
    zip.setWorkingDirectory(source.path());
    // The -r option stores the tree with names relative to the working folder.
    zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-r"), archive(), QStringLiteral(".")});
    ASSERT_TRUE(zip.waitForFinished(60000));
    ASSERT_EQ(zip.exitCode(), 0);

    const Backup::RestoreReport report = Backup::Restore(archive(), data());
    ASSERT_TRUE(report.status.ok()) << report.status.message().toStdString();
    EXPECT_EQ(contents(data() + QString::fromUtf8("foto/Шарик.jpg")), QByteArray("portrait"));
    EXPECT_EQ(contents(data() + QString::fromUtf8("text/Café.txt")), QByteArray("note"));
}

TEST_F(RestoreTest, ADamagedEntryKeepsTheOldFileAndTheOthersAreWritten)
{
    const QByteArray marker = "0123456789-damaged-entry-marker-0123456789";
    // a.txt is stored uncompressed, so its marker text can be found in the archive bytes.
    craft(archive(), {{"a.txt", marker.repeated(10), 0100644, true}, {"b.txt", "good"}});
    QByteArray bytes = contents(archive());
    const qsizetype at = bytes.indexOf(marker);
    ASSERT_GE(at, 0);
    // Changing one byte of the data leaves the headers intact, so only the entry's checksum stops
    // matching.
    bytes[at + 5] = 'X';
    put(archive(), bytes);
    put(data() + QStringLiteral("a.txt"), "the old a");

    const Backup::RestoreReport report = Backup::Restore(archive(), data());
    // A damaged entry does not fail the restore; it is reported and its old file kept.
    EXPECT_TRUE(report.status.ok());
    ASSERT_EQ(report.damaged.size(), 1);
    // The report line starts with the entry name.
    EXPECT_TRUE(report.damaged.first().startsWith(QStringLiteral("a.txt"))) << report.damaged.first().toStdString();
    EXPECT_EQ(contents(data() + QStringLiteral("a.txt")), QByteArray("the old a"));
    EXPECT_EQ(contents(data() + QStringLiteral("b.txt")), QByteArray("good"));
    // No hidden temporary file named after a.txt is left behind.
    EXPECT_TRUE(QDir(data()).entryList({QStringLiteral(".a.txt.*")}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(RestoreTest, ACancelKeepsWhatWasUnpackedAndTheNextRestoreRunsNormally)
{
    QTemporaryDir source;
    fillDataFolder(source.path() + QLatin1Char('/'));
    ASSERT_TRUE(Backup::Compress(source.path(), archive()).status.ok());

    CountingProgress progress;
    // Cancels at the first file progress call.
    progress.cancelAtFileCall = 1;
    const Backup::RestoreReport cancelled = Backup::Restore(archive(), data(), progress);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.status.ok());
    EXPECT_LT(cancelled.files, 13);
    EXPECT_EQ(progress.ends, 1);
    // No half-written file is left: each one is whole or not there.
    QDirIterator it(data(), {QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext());

    progress.cancelAtFileCall = 0;
    // The same progress object is reused: its Start call clears the earlier cancel request.
    const Backup::RestoreReport next = Backup::Restore(archive(), data(), progress);
    ASSERT_TRUE(next.status.ok()) << next.status.message().toStdString();
    EXPECT_EQ(next.files, 13);
    // Compared entry by entry, so files already in the data folder before the restore do not
    // matter.
    auto expected = folderState(source.path() + QLatin1Char('/'));
    expected.remove(QStringLiteral("Gorvane.lock"));
    auto now = folderState(data());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(now.value(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(RestoreTest, AFullDiskStopsTheRestoreWithWholeFilesOnly)
{
    // 2 MiB is too small for the 9 MiB video, which barely compresses.
    SmallDisk disk(2 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a file system needs root";
    QTemporaryDir source;
    fillDataFolder(source.path() + QLatin1Char('/'));
    ASSERT_TRUE(Backup::Compress(source.path(), archive()).status.ok());
    // The old film must survive, since its replacement never fits.
    put(disk.path() + QStringLiteral("video/Rex/film.avi"), "the old film");

    const Backup::RestoreReport report = Backup::Restore(archive(), disk.path());
    EXPECT_FALSE(report.status.ok());
    EXPECT_TRUE(report.status.message().contains(QStringLiteral("No space left on device")))
        << report.status.message().toStdString();
    EXPECT_EQ(contents(disk.path() + QStringLiteral("video/Rex/film.avi")), QByteArray("the old film"));
    // Whatever was written is whole; nothing half-written is left.
    const auto packed = folderState(source.path() + QLatin1Char('/'));
    const auto now = folderState(disk.path());
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        EXPECT_FALSE(it.key().endsWith(QStringLiteral(".tmp"))) << it.key().toStdString();
        // Every file present, apart from the film, holds exactly the backup's bytes.
        if (!it->folder && it.key() != QStringLiteral("video/Rex/film.avi")) {
            EXPECT_EQ(it->bytes, packed.value(it.key()).bytes) << it.key().toStdString();
        }
    }
}

TEST_F(RestoreTest, IntoTheSessionUnderItsLockTheRestoredRegisterAndSettingsAreLoaded)
{
    fillDataFolder(data());
    ::unlink(QFile::encodeName(data() + QStringLiteral("Gorvane.lock")).constData());
    ASSERT_TRUE(Backup::Compress(data(), archive()).status.ok());

    // Since the backup: another register in another encoding.
    put(data() + QStringLiteral("Gorvane.csv"), "01.01.2020;;Other;;;F\r\n");
    put(data() + QStringLiteral("Gorvane.ini"), "[FORMAT]\r\nSYMBOL=ANSI\r\n");
    settings().dataEncoding = QStringLiteral("ANSI");
    RegisterSession &session = registerSession();
    ASSERT_TRUE(session.load().ok());
    ASSERT_EQ(session.animals().count(), 1);

    int replaced = 0;
    int files = 0;
    const QMetaObject::Connection c1 =
        QObject::connect(&session, &RegisterSession::registerReplaced, [&] { ++replaced; });
    const QMetaObject::Connection c2 =
        QObject::connect(&dataFolderEvents(), &DataFolderEvents::filesReplaced, [&] { ++files; });
    CountingProgress progress;
    bool lockedWhileWriting = true;
    // Checked at each file progress call: the session holds the lock and the lock file exists.
    progress.onFile = [&](const QString &) {
        lockedWhileWriting = lockedWhileWriting && session.holdsLock()
                             && QFileInfo::exists(DataFolderLock::lockPath(data()));
    };
    const Backup::DataFolderRestoreReport report = Backup::RestoreDataFolder(session, archive(), progress);
    ASSERT_TRUE(report.archive.status.ok()) << report.archive.status.message().toStdString();
    EXPECT_TRUE(report.reloaded);
    EXPECT_TRUE(report.load.ok());
    EXPECT_TRUE(lockedWhileWriting);
    // At least one file call happened, so the lock check above really ran.
    EXPECT_GT(progress.fileCalls, 0);
    // The lock was taken for the restore only.
    EXPECT_FALSE(session.holdsLock());

    // The restored settings file is loaded back.
    EXPECT_EQ(settings().dataEncoding, QStringLiteral("UTF8"));
    ASSERT_EQ(session.animals().count(), 2);
    // Row 1 of the restored data file is Шарик.
    EXPECT_EQ(session.animals().FieldOf(1, Field::NAM).toString(), QString::fromUtf8("Шарик"));
    // Each signal fires once for the restore.
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(files, 1);

    // A restore that is refused changes nothing and loads nothing.
    put(archive(), "no archive");
    // With no archive the restore is refused, nothing is reloaded and no signal fires.
    const Backup::DataFolderRestoreReport refused = Backup::RestoreDataFolder(session, archive());
    EXPECT_FALSE(refused.archive.status.ok());
    EXPECT_FALSE(refused.reloaded);
    EXPECT_EQ(replaced, 1);
    // The lambdas capture locals by reference, so both connections are cut before those locals go.
    QObject::disconnect(c1);
    QObject::disconnect(c2);
}

TEST_F(RestoreTest, AFolderHeldByAnotherProgramIsNotRestoredInto)
{
    fillDataFolder(data());
    ::unlink(QFile::encodeName(data() + QStringLiteral("Gorvane.lock")).constData());
    ASSERT_TRUE(Backup::Compress(data(), archive()).status.ok());
    put(data() + QStringLiteral("Gorvane.csv"), "since;;\r\n");

    // Another lock holder on the same folder.
    DataFolderLock other;
    ASSERT_TRUE(other.acquire(data()).ok());
    // The restore is refused, and the data file keeps what was written after the backup.
    const Backup::DataFolderRestoreReport report = Backup::RestoreDataFolder(registerSession(), archive());
    EXPECT_FALSE(report.archive.status.ok());
    EXPECT_FALSE(report.reloaded);
    EXPECT_EQ(contents(data() + QStringLiteral("Gorvane.csv")), QByteArray("since;;\r\n"));
}

} // namespace
