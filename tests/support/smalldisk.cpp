/*
 * Mounts a tmpfs of a set size on a temporary folder when the process runs as root. A test can
 * then use the disk up with one filler file, give that room back, or remount the disk read-only
 * and writable again.
 */
#include "support/smalldisk.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace Gorvane::Testing {

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

SmallDisk::SmallDisk(qint64 bytes)
{
    if (::geteuid() != 0)
        return;
    // The default of 512 * 1024 bytes gives the option "size=524288".
    const QByteArray options = "size=" + QByteArray::number(bytes);
    m_mounted = ::mount("tmpfs", native(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(native(m_dir.path()).constData(), MNT_DETACH);
}

void SmallDisk::fill(qint64 leaveFree)
{
    const QByteArray filler = native(path() + QStringLiteral("filler"));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    struct statvfs st {};
    const QByteArray chunk(4096, 'f');
    // Writes 4096-byte chunks until free space is at most LEAVEFREE or a write fails; with
    // 4096-byte blocks and LEAVEFREE 10000 it stops at 8192 bytes free. O_APPEND lets a second
    // fill continue the same file.
    while (::fstatvfs(fd, &st) == 0 && qint64(st.f_bavail) * qint64(st.f_frsize) > leaveFree) {
        if (::write(fd, chunk.constData(), size_t(chunk.size())) <= 0)
            break;
    }
    ::close(fd);
}

void SmallDisk::makeRoom()
{
    ::unlink(native(path() + QStringLiteral("filler")).constData());
}

bool SmallDisk::setReadOnly(bool readOnly)
{
    if (!m_mounted)
        return false;
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", native(m_dir.path()).constData(), "tmpfs", flags, nullptr) == 0;
}

} // namespace Gorvane::Testing
