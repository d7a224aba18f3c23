#include "core/text/systemutil.h"

#include <cerrno>
#include <climits>
#include <cstdio>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Gorvane::Sys {

namespace {

void addOwnerWrite(const QFileInfo &entry)
{
    // A link has no permissions of its own here; setting them would change its target.
    if (entry.isSymLink())
        return;
    const QFile::Permissions permissions = entry.permissions();
    if (!(permissions & QFile::WriteOwner))
        QFile::setPermissions(entry.filePath(), permissions | QFile::WriteOwner);
}

bool isRealFolder(const QFileInfo &info)
{
    return info.isDir() && !info.isSymLink();
}

bool exists(const QFileInfo &info)
{
    return info.exists() || info.isSymLink(); // a broken link exists too
}

// Copies FROM (a file, a link or a folder tree) to TO, which must not exist yet. Links are
// copied as links.
bool copyTree(const QFileInfo &from, const QString &to)
{
    if (from.isSymLink()) {
        // The link as written, so that a relative link stays relative to its new place.
        const QByteArray source = QFile::encodeName(from.filePath());
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(source.constData(), target.data(), target.size());
        if (length < 0 || length >= target.size())
            return false;
        target.truncate(length);
        return ::symlink(target.constData(), QFile::encodeName(to).constData()) == 0;
    }
    if (!from.isDir())
        return QFile::copy(from.filePath(), to);
    if (!QDir().mkdir(to))
        return false;
    const QFileInfoList entries = QDir(from.filePath()).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!copyTree(entry, to + QLatin1Char('/') + entry.fileName()))
            return false;
    }
    QFile::setPermissions(to, from.permissions());
    return true;
}

bool removeAny(const QString &path)
{
    const QFileInfo info(path);
    if (isRealFolder(info))
        return DeleteFolderTree(path, true, false, true);
    return QFile::remove(path);
}

} // namespace

QString DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool DeleteFolderTree(const QString &path, bool clearReadOnly, bool stopOnError, bool removeFolder)
{
    const QFileInfo folder(path);
    if (!isRealFolder(folder))
        return false;
    // On this system a folder that is not writable keeps its entries; clearing read-only for
    // the tree includes the folder the tree starts at.
    if (clearReadOnly)
        addOwnerWrite(folder);
    if (!folder.isReadable() || !folder.isExecutable())
        return false;

    bool allDeleted = true;
    const QFileInfoList entries = QDir(path).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (clearReadOnly)
            addOwnerWrite(entry);
        const bool deleted = isRealFolder(entry)
                                 ? DeleteFolderTree(entry.filePath(), clearReadOnly, stopOnError, true)
                                 : QFile::remove(entry.filePath());
        if (!deleted) {
            allDeleted = false;
            if (stopOnError)
                return false;
        }
    }
    if (removeFolder && allDeleted)
        return QDir().rmdir(path);
    return allDeleted;
}

bool RenamePath(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    if (!exists(source) || from.isEmpty() || to.isEmpty())
        return false;
    const QFileInfo target(to);
    // A change of letter case only is a rename on a file system that ignores case.
    const bool sameEntry = exists(target) && !source.isSymLink() && !target.isSymLink()
                           && source.canonicalFilePath() == target.canonicalFilePath();
    if (exists(target) && !sameEntry)
        return false;
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (errno != EXDEV || sameEntry)
        return false;
    // Another file system: copy, and delete the original only once the copy is whole.
    if (!copyTree(source, to)) {
        removeAny(to);
        return false;
    }
    return removeAny(from);
}

QImage StretchCopy(const QImage &source, int width, int height)
{
    if (source.isNull() || width <= 0 || height <= 0)
        return QImage();
    QImage result = source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (result.format() != source.format())
        result = result.convertToFormat(source.format());
    return result;
}

} // namespace Gorvane::Sys
