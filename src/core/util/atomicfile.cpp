/*
 * Writes a file through a temporary sibling that a rename then puts in place of the target, so an
 * existing target is replaced in one step. AtomicFile is a write-only QIODevice. open picks the
 * temporary, or the target itself when it is absent under Durability::Unsynced; writeData collects
 * bytes in a 256 KiB buffer; commit flushes, optionally syncs, closes and renames. m_status keeps
 * the first failure and each later step checks it, while cancel, also run by the destructor,
 * deletes whatever temporary is still named. FileWrite::replaceFile runs open, write and commit
 * for one block of bytes.
 */
#include "core/util/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Gorvane {

namespace {

// Large enough that a data file of a million animals takes a few thousand system calls.
constexpr qsizetype BufferSize = 256 * 1024;

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// The file a path names, with symbolic links followed, so that a link to a data file in
// another folder keeps pointing at it after the file is replaced.
QString resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    // Resolved once in the constructor, because renaming over the link itself would put a plain
    // file in the link's place. A link whose target Qt cannot read is written through its own
    // path.
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? info.absoluteFilePath() : target;
}

bool writeAll(int fd, const char *data, qsizetype size, int *error)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        // A write that takes nothing would loop for ever, so it is reported as a full disk.
        if (written == 0) {
            *error = ENOSPC;
            return false;
        }
        // A partial write, say 100 of 300 bytes, moves past what was taken and the loop writes the
        // remaining 200.
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

AtomicFile::AtomicFile(const QString &path, Durability durability)
    : m_path(resolvedTarget(path)), m_durability(durability)
{
}

AtomicFile::~AtomicFile()
{
    // A committed file has no descriptor or temporary left, so this only acts on one that was
    // never committed.
    cancel();
}

void AtomicFile::fail(const QString &what, int error)
{
    failWith(what, FileWrite::reason(error));
}

void AtomicFile::failWith(const QString &what, const QString &reason)
{
    // Only the first failure is kept, so the message names the step that failed first, in the form
    // "Cannot write <path>: <reason>".
    if (m_status.ok())
        m_status = Status::failure(QStringLiteral("%1 %2: %3").arg(what, QDir::toNativeSeparators(m_path), reason));
}

Status AtomicFile::open()
{
    // A second open on an open file changes nothing and returns its current status.
    if (m_fd >= 0)
        return m_status;
    // A new open starts with no failure, so an open that failed before may be tried again.
    m_status = {};
    const QByteArray target = encoded(m_path);
    struct stat st {};
    bool exists = false;
    // A missing target (ENOENT) is no failure, since the file is about to be made; any other stat
    // error is.
    if (::stat(target.constData(), &st) == 0) {
        exists = true;
        if (!S_ISREG(st.st_mode)) {
            if (S_ISDIR(st.st_mode))
                fail(QStringLiteral("Cannot write"), EISDIR);
            else
                failWith(QStringLiteral("Cannot write"), QStringLiteral("not a regular file"));
            return m_status;
        }
        // Checked here because the rename needs only the folder's permission and would otherwise
        // replace a read-only file.
        if (::access(target.constData(), W_OK) != 0) {
            fail(QStringLiteral("Cannot write"), errno);
            return m_status;
        }
    } else if (errno != ENOENT) {
        fail(QStringLiteral("Cannot write"), errno);
        return m_status;
    }

    const QFileInfo info(m_path);
    if (!exists && m_durability == Durability::Unsynced) {
        m_fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_direct = true;
            // Here the "temporary" is the target itself, so a failed commit or a cancel deletes
            // the file this open just made.
            m_temporary = m_path;
            m_buffer.reserve(BufferSize);
            // Unbuffered leaves all buffering to m_buffer, so every write reaches writeData at
            // once.
            QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            return m_status;
        }
        // Made meanwhile by someone else: replaced whole as any other.
    }
    // The temporary sits in the target's folder so that the final rename stays on one file system.
    const QString folder = info.absolutePath() + QLatin1Char('/');
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        const QString suffix = QString::number(QRandomGenerator::global()->bounded(0x10000000u), 36);
        // A hidden name: for the random number 1295, written "zz" in base 36, a target "herd.dat"
        // gets ".herd.dat.zz.tmp".
        m_temporary = folder + QLatin1Char('.') + info.fileName() + QLatin1Char('.') + suffix + QLatin1String(".tmp");
        m_fd = ::open(encoded(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken (EEXIST) is worth another of the 100 tries; any other error
        // ends the search.
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        // errno is saved before anything else can change it.
        const int error = errno;
        m_temporary.clear();
        fail(QStringLiteral("Cannot write"), error);
        return m_status;
    }
    // The new file keeps the permissions of the one it replaces.
    if (exists)
        ::fchmod(m_fd, st.st_mode & 07777);
    m_buffer.reserve(BufferSize);
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return m_status;
}

qint64 AtomicFile::readData(char *, qint64)
{
    // Reading is never possible: the device is opened write-only.
    return -1;
}

qint64 AtomicFile::writeData(const char *data, qint64 size)
{
    if (m_fd < 0 || !m_status.ok())
        return -1;
    // With 200 KiB held, a 100 KiB write first flushes the 200 KiB and then keeps the 100 KiB. A
    // write of 256 KiB or more goes straight to the file after the flush, without being copied.
    if (m_buffer.size() + size > BufferSize) {
        if (!flushBuffer())
            return -1;
        if (size >= BufferSize) {
            int error = 0;
            if (!writeAll(m_fd, data, qsizetype(size), &error)) {
                fail(QStringLiteral("Cannot write"), error);
                return -1;
            }
            return size;
        }
    }
    m_buffer.append(data, qsizetype(size));
    return size;
}

bool AtomicFile::flushBuffer()
{
    if (m_buffer.isEmpty())
        return m_status.ok();
    int error = 0;
    const bool written = writeAll(m_fd, m_buffer.constData(), m_buffer.size(), &error);
    // The buffer is emptied even when the write failed, since the failed m_status already stops
    // every later write.
    m_buffer.clear();
    if (!written)
        fail(QStringLiteral("Cannot write"), error);
    return written;
}

Status AtomicFile::commit()
{
    if (m_fd < 0) {
        if (m_status.ok())
            m_status = Status::failure(QStringLiteral("Cannot write %1: the file was not opened")
                                           .arg(QDir::toNativeSeparators(m_path)));
        return m_status;
    }
    // A flush failure is recorded in m_status; the steps after it then only close and clean up.
    flushBuffer();
    if (m_status.ok() && m_durability == Durability::Synced && ::fsync(m_fd) != 0)
        fail(QStringLiteral("Cannot write"), errno);
    // Some file systems report a full disk only when the file is closed.
    if (::close(m_fd) != 0 && m_status.ok())
        fail(QStringLiteral("Cannot write"), errno);
    m_fd = -1;
    QIODevice::close();
    // In direct mode the data already sits under the target's name, so there is nothing to rename.
    if (m_status.ok() && !m_direct && std::rename(encoded(m_temporary).constData(), encoded(m_path).constData()) != 0)
        fail(QStringLiteral("Cannot replace"), errno);
    if (!m_status.ok()) {
        // A failed commit leaves an old target as it was and deletes the temporary, or in direct
        // mode the partial new file.
        removeTemporary();
        return m_status;
    }
    // Cleared so that cancel, run again by the destructor, does not delete the finished file,
    // which in direct mode has the temporary's name.
    m_temporary.clear();
    if (m_durability == Durability::Synced) {
        // The rename is on the disk only once the folder is: a failure here is reported, but
        // the new file is already in place.
        if (Status s = FileWrite::syncFolder(QFileInfo(m_path).absolutePath()); !s)
            m_status = s;
    }
    return m_status;
}

void AtomicFile::cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (isOpen())
        QIODevice::close();
    removeTemporary();
}

void AtomicFile::removeTemporary()
{
    if (!m_temporary.isEmpty()) {
        ::unlink(encoded(m_temporary).constData());
        m_temporary.clear();
    }
}

namespace FileWrite {

Status replaceFile(const QString &path, QByteArrayView bytes, Durability durability)
{
    AtomicFile file(path, durability);
    // The count write returns is not looked at: a failed write has already set the status that
    // commit returns.
    if (Status s = file.open(); !s)
        return s;
    file.write(bytes.data(), bytes.size());
    return file.commit();
}

Status syncFolder(const QString &folder)
{
    // A folder is opened read-only to be synced, and O_DIRECTORY makes the open fail for anything
    // else.
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Status::failure(QStringLiteral("Cannot sync the folder %1: %2")
                                   .arg(QDir::toNativeSeparators(folder), reason(errno)));
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync folders
    // Saved before close, which may change errno.
    const int error = errno;
    ::close(fd);
    if (!synced)
        return Status::failure(QStringLiteral("Cannot sync the folder %1: %2")
                                   .arg(QDir::toNativeSeparators(folder), reason(error)));
    return {};
}

QString reason(int error)
{
    // The system's message for an errno code.
    return qt_error_string(error);
}

} // namespace FileWrite

} // namespace Gorvane
