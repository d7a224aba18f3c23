#include "core/startup/datafolderlock.h"

#include "core/prefs/texts.h"
#include "core/startup/paths.h"

#include <QDir>

namespace Gorvane {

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
        return Status::failure(QStringLiteral("Cannot lock the data folder %1: cannot write %2")
                                   .arg(QDir::toNativeSeparators(folder),
                                        QDir::toNativeSeparators(lockPath(folder))));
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
