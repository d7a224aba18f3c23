#include "core/startup/datafolderlock.h"

#include "core/prefs/texts.h"
#include "core/startup/paths.h"
#include "core/util/atomicfile.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace Gorvane {

namespace {

// The system's reason why a lock file cannot be written at PATH (the lock says only that it
// failed): a small file is written beside it to find out.
QString whyNotWritable(const QString &path)
{
    const QByteArray probe = QFile::encodeName(path + QLatin1String(".probe"));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        const QByteArray text(256, 'x');
        if (::write(fd, text.constData(), size_t(text.size())) != text.size() || ::fsync(fd) != 0)
            error = errno ? errno : ENOSPC;
        ::close(fd);
        ::unlink(probe.constData());
    }
    return error ? FileWrite::reason(error) : QStringLiteral("cannot write %1").arg(QDir::toNativeSeparators(path));
}

} // namespace

DataFolderLock::DataFolderLock() = default;

DataFolderLock::~DataFolderLock()
{
    release();
}

QString DataFolderLock::lockPath(const QString &folder)
{
    return folder + QLatin1String(FileNames::Lock);
}

Status DataFolderLock::acquire(const QString &folder)
{
    if (m_lock && m_folder == folder)
        return {};
    // The new folder's lock first: when it cannot be had, the old one is still held.
    auto lock = std::make_unique<QLockFile>(lockPath(folder));
    // Never stale by age: a long import holds it for as long as it runs. A lock whose process
    // has died is stale all the same and taken over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError) {
            qint64 pid = 0;
            QString host;
            QString program;
            lock->getLockInfo(&pid, &host, &program);
            if (program.isEmpty())
                program = QStringLiteral("?");
            return Status::failure(tx("msg_folder_locked")
                                       .arg(QDir::toNativeSeparators(folder), program, QString::number(pid), host));
        }
        return Status::failure(QStringLiteral("Cannot lock the data folder %1: %2")
                                   .arg(QDir::toNativeSeparators(folder), whyNotWritable(lockPath(folder))));
    }
    release();
    m_lock = std::move(lock);
    m_folder = folder;
    return {};
}

void DataFolderLock::release()
{
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
    m_folder.clear();
}

} // namespace Gorvane
