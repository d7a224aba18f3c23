#include "core/startup/singleinstance.h"

#include <QDir>
#include <QStandardPaths>

namespace Gorvane {

QString SingleInstanceGuard::lockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1String("/hxijmop_byxxo");
}

bool SingleInstanceGuard::acquire()
{
    m_lock = std::make_unique<QLockFile>(lockPath());
    // A lock whose process has died counts as stale and is removed by tryLock.
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(0);
}

} // namespace Gorvane
