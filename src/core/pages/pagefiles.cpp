/*
 * Locates an animal's icon, portrait and note files by name in the configured folders. Each folder
 * is listed from disk only on its first lookup, and the listing is kept, so checking many animals'
 * files does not ask the disk for each one.
 */
#include "core/pages/pagefiles.h"

#include "core/startup/paths.h"

#include <QDir>
#include <QFileInfo>

namespace Gorvane {

ListedFolder::ListedFolder(QString folder) : m_folder(std::move(folder)) {}

bool ListedFolder::exists(const QString &fileName) const
{
    // A name that reaches into a subfolder is not in the listing: ask the disk.
    if (fileName.contains(QLatin1Char('/'))) {
        const QFileInfo info(m_folder + fileName);
        return info.exists() && !info.isDir();
    }
    // The listing is taken once, so files added to the folder later are not seen by this object.
    if (!m_listed) {
        const QStringList names =
            QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        m_names = QSet<QString>(names.begin(), names.end());
        m_listed = true;
    }
    return m_names.contains(fileName);
}

AnimalPageFiles::AnimalPageFiles()
    : m_icons(paths().iconFolder),
      m_portraits(paths().portraitFolder),
      m_notes(paths().textFolder),
      m_empty(paths().exeFolder + QLatin1String("empty.gif"))
{
}

QString AnimalPageFiles::find(const ListedFolder &folder, QStringView name, const char *extension) const
{
    // Rex with .txt looks up Rex.txt and returns the folder joined to it, or an empty string when
    // it is absent.
    const QString fileName = name + QLatin1String(extension);
    return folder.exists(fileName) ? folder.folder() + fileName : QString();
}

QString AnimalPageFiles::iconBmp(QStringView name) const
{
    return find(m_icons, name, ".bmp");
}

QString AnimalPageFiles::portraitJpg(QStringView name) const
{
    return find(m_portraits, name, ".jpg");
}

QString AnimalPageFiles::portraitBmp(QStringView name) const
{
    return find(m_portraits, name, ".bmp");
}

QString AnimalPageFiles::note(QStringView name) const
{
    return find(m_notes, name, ".txt");
}

} // namespace Gorvane
