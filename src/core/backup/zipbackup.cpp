#include "core/backup/zipbackup.h"

#include "core/backup/entrynames.h"
#include "core/prefs/texts.h"
#include "core/startup/paths.h"
#include "core/util/atomicfile.h"
#include "core/util/textfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Gorvane::Backup {

namespace {

// Files up to this size are read and compressed whole by the worker threads, ahead of the
// writer; larger ones (videos) are compressed by the writer as they are read, so a film never
// sits in memory.
constexpr qint64 WholeFileLimit = 8LL * 1024 * 1024;
// How far the workers may run ahead of the writer: bytes read and packed, and entries.
constexpr qint64 AheadBytes = 128LL * 1024 * 1024;
constexpr int AheadEntries = 1024;
// How long the writer waits for a worker before telling the progress again.
constexpr auto WaitSlice = std::chrono::milliseconds(40);
constexpr size_t StreamChunk = 256 * 1024;

// MS-DOS attribute bits of the external attributes, for tools on Windows.
constexpr quint32 DosReadOnly = 0x01;
constexpr quint32 DosHidden = 0x02;
constexpr quint32 DosFolder = 0x10;
constexpr quint32 DosArchive = 0x20;

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

Status systemFailure(const QString &what, const QString &path, int error)
{
    return Status::failure(QStringLiteral("%1 %2: %3").arg(what, shown(path), FileWrite::reason(error)));
}

// One file or empty folder of the data folder, and, once a worker has packed it, its
// compressed bytes.
struct Entry
{
    QString path; // on disk
    QString name; // in the archive: relative, "/" between folders, a folder ends with "/"
    bool folder = false;
    bool whole = false; // packed ahead by a worker
    qint64 size = 0;
    time_t mtime = 0;
    mode_t mode = 0;

    // Filled by a worker for a whole file.
    QByteArray packed;
    quint32 crc = 0;
    qint64 rawSize = 0;
    Status failure;
    bool ready = false;
};

// Finds every file of the data folder, in name order within each folder.
class FolderWalk
{
public:
    FolderWalk(const QString &root, const QString &archivePath) : m_root(root)
    {
        struct stat st {};
        if (::stat(encoded(archivePath).constData(), &st) == 0) {
            m_archive = {st.st_dev, st.st_ino};
            m_hasArchive = true;
        }
    }

    Status walk(std::vector<Entry> &entries) { return walkFolder(m_root, QString(), entries); }

private:
    Status walkFolder(const QString &folder, const QString &prefix, std::vector<Entry> &entries)
    {
        struct stat self {};
        if (::stat(encoded(folder).constData(), &self) != 0)
            return systemFailure(QStringLiteral("Cannot read the folder"), folder, errno);
        // A folder reached again through a symbolic link is packed once.
        if (!m_seen.insert({self.st_dev, self.st_ino}).second)
            return {};
        DIR *dir = ::opendir(encoded(folder).constData());
        if (!dir)
            return systemFailure(QStringLiteral("Cannot read the folder"), folder, errno);
        QStringList names;
        errno = 0;
        while (const dirent *e = ::readdir(dir)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
                continue;
            names.append(QFile::decodeName(e->d_name));
        }
        const int error = errno;
        ::closedir(dir);
        if (error != 0)
            return systemFailure(QStringLiteral("Cannot read the folder"), folder, error);
        names.sort();

        const size_t before = entries.size();
        for (const QString &name : std::as_const(names)) {
            // The lock says who writes to the folder now; it means nothing in a backup.
            if (prefix.isEmpty() && name == QLatin1String(FileNames::Lock))
                continue;
            const QString path = folder + name;
            struct stat st {};
            // Links are followed: a folder of photos kept on another disk is packed too. A link
            // that leads nowhere is left out.
            if (::stat(encoded(path).constData(), &st) != 0)
                continue;
            if (S_ISDIR(st.st_mode)) {
                if (Status s = walkFolder(path + QLatin1Char('/'), prefix + name + QLatin1Char('/'), entries); !s)
                    return s;
                continue;
            }
            // Sockets, pipes and devices hold nothing to keep.
            if (!S_ISREG(st.st_mode))
                continue;
            if (m_hasArchive && st.st_dev == m_archive.first && st.st_ino == m_archive.second)
                continue;
            Entry entry;
            entry.path = path;
            entry.name = prefix + name;
            entry.size = st.st_size;
            entry.mtime = st.st_mtime;
            entry.mode = st.st_mode;
            entry.whole = st.st_size <= WholeFileLimit;
            entries.push_back(std::move(entry));
        }
        // An empty folder (an album of an animal without pictures yet) is kept as a folder entry.
        if (entries.size() == before && !prefix.isEmpty()) {
            Entry entry;
            entry.path = folder;
            entry.name = prefix;
            entry.folder = true;
            entry.mtime = self.st_mtime;
            entry.mode = self.st_mode;
            entry.ready = true;
            entries.push_back(std::move(entry));
        }
        return {};
    }

    QString m_root;
    std::pair<dev_t, ino_t> m_archive{};
    bool m_hasArchive = false;
    std::set<std::pair<dev_t, ino_t>> m_seen;
};

// Reads a whole file and deflates it at the fastest level into a raw deflate stream.
void packWhole(Entry &entry)
{
    const Result<QByteArray> raw = TextFile::readBytes(entry.path);
    if (!raw) {
        entry.failure = raw.status();
        return;
    }
    const QByteArray &bytes = *raw;
    entry.rawSize = bytes.size();
    entry.crc = quint32(crc32_z(0L, reinterpret_cast<const Bytef *>(bytes.constData()), size_t(bytes.size())));

    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        entry.failure = Status::failure(QStringLiteral("Cannot compress %1: out of memory").arg(shown(entry.path)));
        return;
    }
    try {
        entry.packed.resize(qsizetype(deflateBound(&z, uLong(bytes.size()))));
    } catch (const std::bad_alloc &) {
        deflateEnd(&z);
        entry.failure = Status::failure(QStringLiteral("Cannot compress %1: out of memory").arg(shown(entry.path)));
        return;
    }
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef *>(entry.packed.data());
    z.avail_out = uInt(entry.packed.size());
    const int done = deflate(&z, Z_FINISH);
    entry.packed.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    if (done != Z_STREAM_END)
        entry.failure = Status::failure(QStringLiteral("Cannot compress %1").arg(shown(entry.path)));
}

// The packing of one backup: the worker threads that compress whole files ahead of the writer,
// and what the writer (libzip, on the calling thread) reads from them through the entries'
// sources. The progress is told on the calling thread only.
class Packer
{
public:
    Packer(std::vector<Entry> &entries, ArchiveProgress &progress, qint64 totalBytes)
        : m_entries(entries), m_progress(progress), m_totalBytes(std::max<qint64>(1, totalBytes))
    {
    }

    ~Packer() { stopWorkers(); }

    void startWorkers()
    {
        const int count = std::max(1, QThread::idealThreadCount());
        for (int i = 0; i < count; ++i)
            m_workers.emplace_back([this] { work(); });
        m_sinceProgress.start();
    }

    void stopWorkers()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        for (std::thread &t : m_workers)
            t.join();
        m_workers.clear();
    }

    // Waits until the entry is packed, telling the progress meanwhile. False on a cancel.
    bool waitFor(size_t index)
    {
        std::unique_lock lock(m_mutex);
        while (!m_entries[index].ready) {
            m_changed.wait_for(lock, WaitSlice);
            if (m_entries[index].ready)
                break;
            lock.unlock();
            const bool cancel = tellOverall();
            lock.lock();
            if (cancel)
                return false;
        }
        return true;
    }

    // The writer is done with the entry: its memory goes back to the workers' allowance.
    void release(size_t index)
    {
        Entry &e = m_entries[index];
        {
            std::lock_guard lock(m_mutex);
            if (e.whole && !e.folder)
                m_aheadBytes -= e.size + e.packed.size();
            e.packed = QByteArray();
            m_written = index + 1;
        }
        m_changed.notify_all();
    }

    // Tells the progress of the file at hand and of the whole backup; true when the user
    // cancelled. Calls within a few milliseconds of each other are let through only at a
    // file's start and end, so a folder of many small files does not spend its time there.
    bool tellFile(const QString &name, double percent, bool always)
    {
        if (m_cancelled)
            return true;
        if (!always && m_sinceProgress.elapsed() < 20)
            return false;
        m_sinceProgress.start();
        if (m_progress.fileProgress(name, percent))
            m_cancelled = true;
        return m_cancelled || tellOverall();
    }

    bool tellOverall()
    {
        if (m_cancelled)
            return true;
        const double percent = std::min(100.0, 100.0 * double(m_doneBytes) / double(m_totalBytes));
        if (m_progress.overallProgress(ArchiveProgress::Phase::Running, percent))
            m_cancelled = true;
        return m_cancelled;
    }

    void addDone(qint64 bytes) { m_doneBytes += bytes; }
    bool cancelled() const { return m_cancelled; }
    std::vector<Entry> &entries() { return m_entries; }

    // The first failure a source met (a file that could not be read), for the report.
    void fail(const Status &status)
    {
        if (m_failure.ok())
            m_failure = status;
    }
    const Status &failure() const { return m_failure; }

private:
    void work()
    {
        for (;;) {
            size_t index = 0;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_stop || canTakeNext(); });
                if (m_stop)
                    return;
                index = m_next++;
                Entry &e = m_entries[index];
                if (!e.whole || e.folder) {
                    e.ready = true;
                    m_changed.notify_all();
                    continue;
                }
                m_aheadBytes += 2 * e.size;
            }
            Entry &e = m_entries[index];
            packWhole(e);
            {
                std::lock_guard lock(m_mutex);
                // The packed size replaces the estimate.
                m_aheadBytes -= e.size - e.packed.size();
                e.ready = true;
            }
            m_changed.notify_all();
        }
    }

    bool canTakeNext() const
    {
        if (m_next >= m_entries.size())
            return false;
        // The entry the writer waits for is always taken, whatever the allowance says.
        if (m_next <= m_written)
            return true;
        return m_next < m_written + AheadEntries && m_aheadBytes + 2 * m_entries[m_next].size <= AheadBytes;
    }

    std::vector<Entry> &m_entries;
    ArchiveProgress &m_progress;
    qint64 m_totalBytes;
    qint64 m_doneBytes = 0;
    bool m_cancelled = false;
    Status m_failure;
    QElapsedTimer m_sinceProgress;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::thread> m_workers;
    size_t m_next = 0;    // the next entry a worker takes
    size_t m_written = 0; // entries the writer is done with
    qint64 m_aheadBytes = 0;
    bool m_stop = false;
};

// The source libzip reads one entry from: the packed bytes of a whole file, or the file itself
// for a large one, which libzip then compresses as it reads.
struct EntrySource
{
    Packer *packer = nullptr;
    size_t index = 0;
    qint64 offset = 0;
    int fd = -1;
    zip_error_t error{};

    Entry &entry() const { return packer->entries()[index]; }

    zip_int64_t failWith(int zipError, int systemError = 0)
    {
        zip_error_set(&error, zipError, systemError);
        return -1;
    }

    zip_int64_t run(void *data, zip_uint64_t length, zip_source_cmd_t command)
    {
        Entry &e = entry();
        switch (command) {
        case ZIP_SOURCE_OPEN:
            offset = 0;
            if (packer->tellFile(e.name, 0, true))
                return failWith(ZIP_ER_CANCELLED);
            if (e.whole) {
                if (!packer->waitFor(index))
                    return failWith(ZIP_ER_CANCELLED);
                if (!e.failure.ok()) {
                    packer->fail(e.failure);
                    return failWith(ZIP_ER_READ, EIO);
                }
                return 0;
            } else {
                const Result<int> opened = TextFile::openRegularFile(e.path);
                if (!opened) {
                    packer->fail(opened.status());
                    return failWith(ZIP_ER_OPEN, EIO);
                }
                fd = *opened;
                return 0;
            }
        case ZIP_SOURCE_READ: {
            if (e.whole) {
                const qint64 left = e.packed.size() - offset;
                const qint64 n = std::min<qint64>(left, qint64(length));
                std::memcpy(data, e.packed.constData() + offset, size_t(n));
                offset += n;
                return n;
            }
            const size_t wanted = size_t(std::min<zip_uint64_t>(length, StreamChunk));
            ssize_t got = 0;
            do {
                got = ::read(fd, data, wanted);
            } while (got < 0 && errno == EINTR);
            if (got < 0) {
                const int err = errno;
                packer->fail(systemFailure(QStringLiteral("Cannot read"), e.path, err));
                return failWith(ZIP_ER_READ, err);
            }
            offset += got;
            packer->addDone(got);
            const double percent = e.size > 0 ? std::min(100.0, 100.0 * double(offset) / double(e.size)) : 100.0;
            if (packer->tellFile(e.name, percent, false))
                return failWith(ZIP_ER_CANCELLED);
            return got;
        }
        case ZIP_SOURCE_CLOSE:
            if (fd >= 0) {
                ::close(fd);
                fd = -1;
            }
            if (e.whole)
                packer->addDone(e.size);
            packer->release(index);
            if (packer->tellFile(e.name, 100, true))
                return failWith(ZIP_ER_CANCELLED);
            return 0;
        case ZIP_SOURCE_STAT: {
            auto *st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error);
            if (!st)
                return -1;
            zip_stat_init(st);
            st->valid = ZIP_STAT_MTIME;
            st->mtime = e.mtime;
            if (e.whole) {
                // Asked before the entry is opened: the packed bytes say everything libzip
                // needs, so it copies them as they are instead of compressing again.
                if (!packer->waitFor(index))
                    return failWith(ZIP_ER_CANCELLED);
                if (!e.failure.ok()) {
                    packer->fail(e.failure);
                    return failWith(ZIP_ER_READ, EIO);
                }
                st->valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
                st->size = zip_uint64_t(e.rawSize);
                st->comp_size = zip_uint64_t(e.packed.size());
                st->comp_method = ZIP_CM_DEFLATE;
                st->crc = e.crc;
            } else {
                st->valid |= ZIP_STAT_SIZE;
                st->size = zip_uint64_t(e.size);
            }
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error, data, length);
        case ZIP_SOURCE_FREE:
            if (fd >= 0)
                ::close(fd);
            delete this;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return failWith(ZIP_ER_OPNOTSUPP);
        }
    }

    static zip_int64_t callback(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
    {
        return static_cast<EntrySource *>(state)->run(data, length, command);
    }
};

QString zipMessage(zip_t *za)
{
    return QString::fromLocal8Bit(zip_strerror(za));
}

// The external attributes of an entry: the Unix mode in the high half (read by unzip and by the
// restore), the MS-DOS bits in the low byte (read by tools on Windows).
quint32 externalAttributes(const Entry &e)
{
    quint32 dos = e.folder ? DosFolder : DosArchive;
    if ((e.mode & S_IWUSR) == 0)
        dos |= DosReadOnly;
    const QString last = e.name.section(QLatin1Char('/'), e.folder ? -2 : -1, e.folder ? -2 : -1);
    if (last.startsWith(QLatin1Char('.')))
        dos |= DosHidden;
    return (quint32(e.mode & 0xffff) << 16) | dos;
}

// Adds the entries to the archive: each name stored in the OEM code page when it can be, else
// in UTF-8 with the flag. libzip refuses OEM bytes that happen to read as UTF-8, as readers
// would take them for UTF-8; such a name is stored in UTF-8 too.
Status addEntries(zip_t *za, Packer &packer, const CodePage &oem)
{
    std::vector<Entry> &entries = packer.entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry &e = entries[i];
        const ZipNames::StoredName stored = ZipNames::encode(e.name, oem);
        zip_int64_t index = -1;
        if (e.folder) {
            index = zip_dir_add(za, stored.bytes.constData(), stored.utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437);
            if (index < 0 && !stored.utf8)
                index = zip_dir_add(za, e.name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        } else {
            for (const bool utf8 : {stored.utf8, true}) {
                auto *state = new EntrySource{&packer, i};
                zip_error_init(&state->error);
                zip_source_t *source = zip_source_function(za, &EntrySource::callback, state);
                if (!source) {
                    delete state;
                    break;
                }
                const QByteArray bytes = utf8 ? e.name.toUtf8() : stored.bytes;
                index = zip_file_add(za, bytes.constData(), source, utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437);
                if (index >= 0)
                    break;
                zip_source_free(source);
                if (utf8)
                    break;
            }
            if (index >= 0 && !e.whole && zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) < 0)
                index = -1;
        }
        if (index < 0)
            return Status::failure(QStringLiteral("Cannot add %1 to the archive: %2").arg(e.name, zipMessage(za)));
        if (zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, externalAttributes(e)) < 0
            || (e.folder && zip_file_set_mtime(za, zip_uint64_t(index), e.mtime, 0) < 0))
            return Status::failure(QStringLiteral("Cannot add %1 to the archive: %2").arg(e.name, zipMessage(za)));
    }
    return {};
}

// A name for the archive being written, beside the archive and hidden, as the checked writer
// names its temporary files.
QString temporaryBeside(const QString &target)
{
    const QFileInfo info(target);
    const QString suffix = QString::number(QRandomGenerator::global()->bounded(0x10000000u), 36);
    return info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1Char('.') + suffix + QLatin1String(".tmp");
}

// The file a path names, with symbolic links followed, as the checked writer replaces it.
QString resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? info.absoluteFilePath() : target;
}

// Refuses a target that exists but is no regular file, or that may not be written.
Status checkTarget(const QString &target)
{
    struct stat st {};
    if (::stat(encoded(target).constData(), &st) != 0)
        return errno == ENOENT ? Status() : systemFailure(QStringLiteral("Cannot write"), target, errno);
    if (S_ISDIR(st.st_mode))
        return systemFailure(QStringLiteral("Cannot write"), target, EISDIR);
    if (!S_ISREG(st.st_mode))
        return Status::failure(QStringLiteral("Cannot write %1: not a regular file").arg(shown(target)));
    if (::access(encoded(target).constData(), W_OK) != 0)
        return systemFailure(QStringLiteral("Cannot write"), target, errno);
    return {};
}

// Puts the finished archive on the disk and in the target's place.
Status putInPlace(const QString &temporary, const QString &target)
{
    const int fd = ::open(encoded(temporary).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return systemFailure(QStringLiteral("Cannot write"), target, errno);
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!synced)
        return systemFailure(QStringLiteral("Cannot write"), target, error);
    if (std::rename(encoded(temporary).constData(), encoded(target).constData()) != 0)
        return systemFailure(QStringLiteral("Cannot replace"), target, errno);
    return FileWrite::syncFolder(QFileInfo(target).absolutePath());
}

// An archive without entries: only the end of its central directory.
QByteArray emptyArchive()
{
    QByteArray bytes(22, '\0');
    bytes[0] = 'P';
    bytes[1] = 'K';
    bytes[2] = 5;
    bytes[3] = 6;
    return bytes;
}

} // namespace

BackupReport Compress(const QString &dataFolder, const QString &archivePath, ArchiveProgress &progress,
                      const CodePage &oem)
{
    BackupReport report;
    const QString target = resolvedTarget(archivePath);
    const ArchivePhase phase(progress);
    if (phase.cancelledAtStart()) {
        report.cancelled = true;
        report.status = Status::failure(tx("msg_zip_backup_cancelled"));
        return report;
    }
    if (Status s = checkTarget(target); !s) {
        report.status = s;
        return report;
    }

    std::vector<Entry> entries;
    FolderWalk walk(withSlash(QDir(dataFolder).absolutePath()), target);
    if (Status s = walk.walk(entries); !s) {
        report.status = s;
        return report;
    }
    qint64 total = 0;
    for (const Entry &e : entries)
        total += e.size;
    if (entries.empty()) {
        report.status = FileWrite::replaceFile(target, emptyArchive());
        return report;
    }

    const QString temporary = temporaryBeside(target);
    int zipError = 0;
    zip_t *za = zip_open(encoded(temporary).constData(), ZIP_CREATE | ZIP_EXCL, &zipError);
    if (!za) {
        zip_error_t error;
        zip_error_init_with_code(&error, zipError);
        report.status = Status::failure(
            QStringLiteral("Cannot write %1: %2").arg(shown(target), QString::fromLocal8Bit(zip_error_strerror(&error))));
        zip_error_fini(&error);
        return report;
    }

    Packer packer(entries, progress, total);
    Status status = addEntries(za, packer, oem);
    if (status) {
        packer.startWorkers();
        // libzip writes the whole archive here, reading each entry's source in turn, into a
        // file of its own beside TEMPORARY that it renames to TEMPORARY when done.
        if (zip_close(za) != 0) {
            if (packer.cancelled())
                status = Status::failure(tx("msg_zip_backup_cancelled"));
            else if (!packer.failure().ok())
                status = packer.failure();
            else
                status = Status::failure(QStringLiteral("Cannot write %1: %2").arg(shown(target), zipMessage(za)));
            zip_discard(za);
        }
        za = nullptr;
        packer.stopWorkers();
    } else {
        zip_discard(za);
    }
    if (status)
        status = putInPlace(temporary, target);
    if (!status)
        ::unlink(encoded(temporary).constData());

    report.status = status;
    report.cancelled = packer.cancelled();
    if (status) {
        for (const Entry &e : entries) {
            if (!e.folder)
                ++report.files;
        }
        report.bytes = total;
    }
    return report;
}

} // namespace Gorvane::Backup
