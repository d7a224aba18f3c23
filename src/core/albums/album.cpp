/*
 * Keeps one album's list in memory and mirrors every change into its list file and folder. open()
 * sets the folder that all other commands work in and loads the list. add(), edit() and remove()
 * change the stored files first and then call save(), which rewrites the whole list from
 * m_entries. add() and edit() leave the entries and the selection as they were when they stop
 * early.
 */
#include "core/albums/album.h"

#include "core/albums/filecopy.h"
#include "core/register/datafile.h"
#include "core/text/systemutil.h"
#include "core/util/atomicfile.h"
#include "core/util/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Gorvane {

Album::Album(AlbumKind kind) : m_kind(kind) {}

QString Album::folderOf(AlbumKind kind, const QString &animalName, const AppPaths &p)
{
    const QString name = animalName.trimmed();
    const QString kindFolder = Albums::kindFolder(kind, p);
    return name.isEmpty() ? kindFolder : kindFolder + name + QLatin1Char('/');
}

QString Album::listFile() const
{
    return m_folder + Albums::listFileName(m_kind);
}

QString Album::filePath(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return m_folder + m_entries.at(index).fileName;
}

void Album::setSelected(int index)
{
    if (index >= 0 && index < count())
        m_selected = index;
}

void Album::forget()
{
    m_open = false;
}

Album::Opened Album::open(const QString &folder)
{
    Opened opened;
    // The album that is open already keeps its entries and selection, so returning to the same
    // animal keeps the selected entry.
    if (m_open && folder == m_folder)
        return opened;
    opened.reloaded = true;
    m_open = true;
    m_folder = withSlash(folder);
    // The old list is cleared before anything can fail, so a folder or list that cannot be read
    // leaves an empty album rather than the previous one's entries.
    m_entries.clear();
    m_selected = 0;

    if (!QFileInfo(m_folder).isDir() && !QDir().mkpath(m_folder)) {
        opened.status = Status::failure(QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(m_folder)));
        return opened;
    }
    const QString list = listFile();
    if (!QFileInfo::exists(list)) {
        // A missing list becomes an empty file; the album opens empty, and the status tells
        // whether that file could be written.
        opened.status = FileWrite::replaceFile(list, QByteArray());
        return opened;
    }
    const Result<QByteArray> bytes = TextFile::readBytes(list, ListSizeLimit);
    if (!bytes) {
        opened.status = bytes.status();
        return opened;
    }
    const QStringList lines = TextFile::splitLines(TextFile::decode(*bytes, currentDataEncoding()));
    for (const QString &line : lines) {
        // An empty line names no file.
        if (!line.isEmpty())
            m_entries.append(AlbumEntry::fromLine(line));
    }
    return opened;
}

Status Album::save()
{
    QString text;
    for (const AlbumEntry &entry : std::as_const(m_entries))
        text += entry.line() + QLatin1String("\r\n");
    // Every entry, the last included, ends with "\r\n"; encode records in m_lossy whether any
    // character had to be replaced.
    return FileWrite::replaceFile(listFile(), TextFile::encode(text, currentDataEncoding(), &m_lossy));
}

Album::Added Album::add(const QString &source, ProgressSink &progress, const QString &caption)
{
    Added added;
    const QString fileName = QFileInfo(source).fileName();
    const QString base = Albums::baseOf(fileName);
    const QString ext = Albums::extensionOf(fileName).toLower();
    const QString stored = Albums::storedName(m_kind, base, ext);
    const QString target = m_folder + stored;
    // exists() follows links, so a link whose target is missing is checked separately, since it
    // still takes the name.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        added.outcome = Added::Outcome::Clash;
        return added;
    }
    if (!Albums::accepts(m_kind, ext)) {
        added.outcome = Added::Outcome::NotAccepted;
        return added;
    }
    // The stored name is checked as well, because the extension taken from the source may itself
    // hold a forbidden or control character.
    if (!Albums::isValidBaseName(base) || !Albums::isValidBaseName(stored)) {
        added.outcome = Added::Outcome::BadName;
        return added;
    }
    added.status = Albums::copyFile(source, target, progress, caption);
    if (!added.status)
        return added;
    AlbumEntry entry;
    entry.fileName = stored;
    m_entries.append(entry);
    m_selected = count() - 1;
    added.index = m_selected;
    added.outcome = Added::Outcome::Added;
    // The copied file and the new entry stay even when saving fails; the outcome is then Added,
    // and the status carries the saving error.
    added.status = save();
    return added;
}

Album::Edited Album::edit(int index, const QString &newBase, const QString &note)
{
    Edited edited;
    if (index < 0 || index >= count())
        return edited;
    if (!Albums::isValidBaseName(newBase)) {
        edited.outcome = Edited::Outcome::BadName;
        return edited;
    }
    const AlbumEntry old = m_entries.at(index);
    AlbumEntry entry;
    entry.fileName = newBase + old.extension().toLower();
    entry.note = note;
    entry.hasNote = true;
    if (entry.fileName != old.fileName) {
        const QString from = m_folder + old.fileName;
        const QString to = m_folder + entry.fileName;
        // On a file system that ignores letter case "rex.jpg" is the file "Rex.jpg" already.
        if (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) {
            // An existing target is accepted only when it is the source file itself and the base
            // is unchanged, so only a change in the extension's case gets through. "Rex.JPG" kept
            // as "Rex" is renamed to "Rex.jpg", while renaming "Rex.jpg" to "rex" is a Clash.
            const bool sameFile = QFileInfo(from).exists() && QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath();
            if (!sameFile || newBase != old.baseName()) {
                edited.outcome = Edited::Outcome::Clash;
                return edited;
            }
        }
        QFile::setPermissions(from, QFile::permissions(from) | QFileDevice::WriteOwner);
        if (!Sys::RenamePath(from, to)) {
            edited.outcome = Edited::Outcome::RenameFailed;
            edited.status = Status::failure(QStringLiteral("Cannot rename %1 to %2")
                                                .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
            return edited;
        }
    }
    m_entries[index] = entry;
    edited.outcome = Edited::Outcome::Edited;
    edited.status = save();
    return edited;
}

Status Album::remove(int index)
{
    if (index < 0 || index >= count())
        return {};
    const QString path = filePath(index);
    if (QFileInfo(path).isFile() || QFileInfo(path).isSymLink())
        QFile::remove(path);
    if (m_kind == AlbumKind::Videos) {
        const QString thumbnail = m_folder + Albums::videoThumbnailName(m_entries.at(index).fileName);
        if (QFileInfo(thumbnail).isFile())
            QFile::remove(thumbnail);
    }
    m_entries.removeAt(index);
    // With three entries and the last one (2) selected, removing it leaves two entries and moves
    // the selection to 1. Removing the only entry gives -1, which the next check lifts to 0.
    if (m_selected == count())
        --m_selected;
    if (m_selected < 0)
        m_selected = 0;
    return save();
}

Status Album::exportTo(int index, const QString &target, ProgressSink &progress, const QString &caption) const
{
    if (index < 0 || index >= count())
        return {};
    return Albums::copyFile(filePath(index), target, progress, caption);
}

} // namespace Gorvane
