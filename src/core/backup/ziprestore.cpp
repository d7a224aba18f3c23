#include "core/backup/ziprestore.h"

#include "core/backup/entrynames.h"
#include "core/prefs/texts.h"
#include "core/startup/paths.h"
#include "core/util/atomicfile.h"
#include "core/util/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Gorvane::Backup {

namespace {

constexpr auto ProgressSlice = std::chrono::milliseconds(40);
constexpr qsizetype ReadChunk = 256 * 1024;
constexpr quint32 DosReadOnly = 0x01;

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// The mode a new file gets: 0666 less the process's umask.
mode_t newFileMode()
{
    // Reading the mask means setting it; it is read once, before any restore writes.
    static const mode_t mode = [] {
        const mode_t mask = ::umask(022);
        ::umask(mask);
        return 0666 & ~mask;
    }();
    return mode;
}

// One entry to unpack and where it goes.
struct Item
{
    zip_uint64_t index = 0;
    QString name;   // relative to the data folder
    QString target; // on disk
    bool folder = false;
    qint64 size = 0;
    time_t mtime = 0;
    mode_t mode = 0;        // permissions from a Unix archive, 0 when it has none
    bool readOnly = false;  // the MS-DOS read-only bit of an archive made on Windows
};

// The archive opened on a regular file only (a pipe would never answer), checked whole when
// CHECK: every local header must agree with the central directory.
zip_t *openArchive(const QString &path, bool check, Status *failure)
{
    const Result<int> fd = TextFile::openRegularFile(path);
    if (!fd) {
        *failure = fd.status();
        return nullptr;
    }
    int error = 0;
    zip_t *za = zip_fdopen(*fd, ZIP_RDONLY | (check ? ZIP_CHECKCONS : 0), &error);
    if (!za) {
        ::close(*fd);
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        *failure = Status::failure(tx("msg_zip_not_archive").arg(QDir::toNativeSeparators(path))
                                   + QLatin1String(" (") + QString::fromLocal8Bit(zip_error_strerror(&e))
                                   + QLatin1Char(')'));
        zip_error_fini(&e);
    }
    return za;
}

// The unpacking of one archive: worker threads, each with the archive opened on its own, take
// the entries in turn and write them; the calling thread tells the progress and passes a cancel
// on to them.
class Unpacker
{
public:
    Unpacker(const QString &archive, std::vector<Item> &items, qint64 totalBytes)
        : m_archive(archive), m_items(items), m_totalBytes(std::max<qint64>(1, totalBytes))
    {
    }

    void run(ArchiveProgress &progress, RestoreReport &report)
    {
        const int count = int(std::min<size_t>(std::max(1, QThread::idealThreadCount()), std::max<size_t>(1, m_items.size())));
        std::vector<std::thread> workers;
        for (int i = 0; i < count; ++i)
            workers.emplace_back([this] { work(); });
        {
            std::unique_lock lock(m_mutex);
            while (m_finished < count) {
                m_changed.wait_for(lock, ProgressSlice);
                const QString current = m_current;
                const qint64 currentSize = m_currentSize;
                lock.unlock();
                const double filePercent =
                    currentSize > 0 ? std::min(100.0, 100.0 * double(m_currentDone) / double(currentSize)) : 100.0;
                const double overall = std::min(100.0, 100.0 * double(m_doneBytes) / double(m_totalBytes));
                bool cancel = false;
                if (!current.isEmpty())
                    cancel = progress.fileProgress(current, filePercent);
                cancel = progress.overallProgress(ArchiveProgress::Phase::Running, overall) || cancel;
                lock.lock();
                if (cancel && !m_stop) {
                    m_stop = true;
                    m_stopFlag = true;
                    m_cancelled = true;
                }
            }
        }
        for (std::thread &t : workers)
            t.join();

        // The files were written without a sync each; their folders are synced once, so that
        // what was restored is on the disk when the restore says so.
        if (m_files > 0) {
            for (const QString &folder : std::as_const(m_folders)) {
                if (Status s = FileWrite::syncFolder(folder); !s && m_failure.ok())
                    m_failure = s;
            }
        }
        report.cancelled = m_cancelled;
        report.files = m_files;
        report.damaged = m_damaged;
        if (!m_failure.ok())
            report.status = m_failure;
        else if (m_cancelled)
            report.status = Status::failure(tx("msg_zip_restore_cancelled"));
    }

private:
    void work()
    {
        Status opened;
        zip_t *za = openArchive(m_archive, false, &opened);
        if (!za)
            failNow(opened);
        Worker worker;
        worker.buffer = QByteArray(ReadChunk, Qt::Uninitialized);
        while (za) {
            const size_t index = m_next.fetch_add(1);
            if (index >= m_items.size() || m_stopFlag.load())
                break;
            unpack(za, m_items[index], worker);
        }
        if (za)
            zip_discard(za);
        {
            std::lock_guard lock(m_mutex);
            m_folders.unite(worker.folders);
            ++m_finished;
        }
        m_changed.notify_all();
    }

    // Called with the mutex held.
    void fail(const Status &status)
    {
        if (m_failure.ok())
            m_failure = status;
        m_stop = true;
        m_stopFlag = true;
    }

    void failNow(const Status &status)
    {
        std::lock_guard lock(m_mutex);
        fail(status);
    }

    // What one worker keeps between entries: its buffer, and the folders it knows are there.
    struct Worker
    {
        QByteArray buffer;
        QSet<QString> folders;
    };

    bool makeFolder(const QString &folder, Worker &worker)
    {
        if (worker.folders.contains(folder))
            return true;
        if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
            failNow(Status::failure(QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(folder))));
            return false;
        }
        worker.folders.insert(folder);
        return true;
    }

    void unpack(zip_t *za, const Item &item, Worker &worker)
    {
        if (item.folder) {
            makeFolder(withSlash(item.target), worker);
            return;
        }
        {
            std::lock_guard lock(m_mutex);
            m_current = item.name;
            m_currentSize = item.size;
            m_currentDone = 0;
        }
        if (!makeFolder(item.target.left(item.target.lastIndexOf(QLatin1Char('/')) + 1), worker))
            return;
        // A read-only file is replaced too: the checked writer refuses to replace a file the
        // user may not write, so it is made writable first and gets its mode from the archive.
        const QByteArray path = encoded(item.target);
        struct stat st {};
        mode_t mode = m_newFileMode;
        if (::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
            mode = st.st_mode & 07777;
            if ((mode & S_IWUSR) == 0) {
                mode |= S_IWUSR;
                ::chmod(path.constData(), mode);
            }
        }

        zip_file_t *zf = zip_fopen_index(za, item.index, 0);
        if (!zf) {
            damaged(item, QString::fromLocal8Bit(zip_strerror(za)));
            return;
        }
        AtomicFile file(item.target, Durability::Unsynced);
        if (Status s = file.open(); !s) {
            zip_fclose(zf);
            failNow(s);
            return;
        }
        QByteArray &buffer = worker.buffer;
        for (;;) {
            if (m_stopFlag.load()) {
                zip_fclose(zf);
                file.cancel();
                return;
            }
            const zip_int64_t got = zip_fread(zf, buffer.data(), zip_uint64_t(buffer.size()));
            if (got < 0) {
                // A checksum that does not match, or data that does not inflate: the old file stays.
                const QString why = QString::fromLocal8Bit(zip_file_strerror(zf));
                zip_fclose(zf);
                file.cancel();
                damaged(item, why);
                return;
            }
            if (got == 0)
                break;
            if (file.write(buffer.constData(), got) != got) {
                zip_fclose(zf);
                failNow(file.status().ok() ? Status::failure(file.errorString()) : file.status());
                file.cancel();
                return;
            }
            m_doneBytes += got;
            m_currentDone += got;
        }
        zip_fclose(zf);
        if (Status s = file.commit(); !s) {
            failNow(s);
            return;
        }
        // The file has the mode of the one it replaced, or a new file's: the archive's mode is
        // set where it differs.
        const mode_t wanted = item.mode != 0 ? (item.mode & 0777) : item.readOnly ? (mode & 07555) : mode;
        if (wanted != mode)
            ::chmod(path.constData(), wanted);
        const timespec times[2] = {{0, UTIME_OMIT}, {item.mtime, 0}};
        ::utimensat(AT_FDCWD, path.constData(), times, 0);
        std::lock_guard lock(m_mutex);
        ++m_files;
    }

    void damaged(const Item &item, const QString &why)
    {
        std::lock_guard lock(m_mutex);
        m_damaged.append(item.name + QLatin1String(" (") + why + QLatin1Char(')'));
    }

    QString m_archive;
    std::vector<Item> &m_items;
    qint64 m_totalBytes;
    const mode_t m_newFileMode = newFileMode();
    QSet<QString> m_folders; // every folder written to, for the sync at the end

    std::atomic<size_t> m_next{0};
    std::atomic<bool> m_stopFlag{false};
    std::atomic<qint64> m_doneBytes{0};
    std::atomic<qint64> m_currentDone{0};

    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_finished = 0;
    bool m_stop = false; // a failure or a cancel: the workers take no further entry
    bool m_cancelled = false;
    QString m_current;
    qint64 m_currentSize = 0;
    Status m_failure;
    int m_files = 0;
    QStringList m_damaged;
};

// The entries of the archive and where each one goes; what may not be written is named in
// REPORT instead.
std::vector<Item> planEntries(zip_t *za, const QString &root, const CodePage &oem, RestoreReport &report,
                              qint64 *totalBytes)
{
    std::vector<Item> items;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    *totalBytes = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const zip_uint64_t index = zip_uint64_t(i);
        const char *raw = zip_get_name(za, index, ZIP_FL_ENC_RAW);
        const char *strict = zip_get_name(za, index, ZIP_FL_ENC_STRICT);
        if (!raw || !strict)
            continue;
        // Read strictly, a name without the language-encoding flag comes back converted from
        // code page 437, so it differs from the stored bytes unless it is plain ASCII (or a
        // name in UTF-8 from the Unicode name field of another archiver).
        const bool utf8 = std::strcmp(raw, strict) == 0;
        const QString name = ZipNames::decode(QByteArray(raw), utf8, oem);

        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(za, index, 0, &system, &attributes);
        const mode_t unixMode = system == ZIP_OPSYS_UNIX ? mode_t(attributes >> 16) : 0;
        if (unixMode != 0 && S_ISLNK(unixMode)) {
            report.skipped.append(name);
            continue;
        }
        bool unsafe = false;
        const QString relative = ZipNames::relativePath(name, &unsafe);
        if (unsafe) {
            report.skipped.append(name);
            continue;
        }
        if (relative.isEmpty() || relative == QLatin1String(FileNames::Lock))
            continue;

        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, index, 0, &st) != 0)
            continue;
        Item item;
        item.index = index;
        item.name = relative;
        item.target = root + relative;
        item.folder = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'))
                      || (unixMode != 0 && S_ISDIR(unixMode));
        item.size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        item.mtime = (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0;
        item.mode = (unixMode != 0 && S_ISREG(unixMode)) ? (unixMode & 0777) : 0;
        item.readOnly = system == ZIP_OPSYS_DOS && (attributes & DosReadOnly) != 0;
        *totalBytes += item.size;
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

RestoreReport Restore(const QString &archivePath, const QString &dataFolder, ArchiveProgress &progress,
                      const CodePage &oem)
{
    RestoreReport report;
    const ArchivePhase phase(progress);
    if (phase.cancelledAtStart()) {
        report.cancelled = true;
        report.status = Status::failure(tx("msg_zip_restore_cancelled"));
        return report;
    }

    const QString root = withSlash(QDir(dataFolder).absolutePath());
    Status opened;
    zip_t *za = openArchive(QDir(archivePath).absolutePath(), true, &opened);
    if (!za) {
        report.status = opened;
        return report;
    }
    qint64 total = 0;
    std::vector<Item> items = planEntries(za, root, oem, report, &total);
    zip_discard(za);

    if (!items.empty()) {
        Unpacker unpacker(QDir(archivePath).absolutePath(), items, total);
        unpacker.run(progress, report);
    }
    return report;
}

} // namespace Gorvane::Backup
