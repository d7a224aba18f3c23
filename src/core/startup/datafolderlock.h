#pragma once

#include "core/util/result.h"

#include <QLockFile>
#include <QString>

#include <memory>

namespace Gorvane {

// The lock of a data folder: the file "Gorvane.lock" in it, held by the desktop program for its
// whole run and by each command of the tool that writes. A second writer learns who holds it
// and is refused. The lock of a program that died is taken over.
class DataFolderLock
{
public:
    DataFolderLock();
    ~DataFolderLock();

    // Takes the lock of FOLDER (which ends with "/"), then gives up one held for another folder;
    // a failure says which program holds it and keeps the old lock.
    [[nodiscard]] Status acquire(const QString &folder);
    void release();
    bool isHeld() const { return m_lock != nullptr; }
    const QString &folder() const { return m_folder; }

    static QString lockPath(const QString &folder);

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_folder;
};

} // namespace Gorvane
