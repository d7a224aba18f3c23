#include "core/pages/pagefiles.h"

#include "core/startup/paths.h"

#include <QDir>
#include <QFileInfo>

namespace Gorvane {

FolderFiles::FolderFiles(QString folder) : m_folder(std::move(folder)) {}

bool FolderFiles::exists(const QString &fileName) const
{
    // A name that reaches into a subfolder is not in the listing: ask the disk.
    if (fileName.contains(QLatin1Char('/'))) {
        const QFileInfo info(m_folder + fileName);
        return info.exists() && !info.isDir();
    }
    if (!m_listed) {
        const QStringList names =
            QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        m_names = QSet<QString>(names.begin(), names.end());
        m_listed = true;
    }
    return m_names.contains(fileName);
}

AnimalFiles::AnimalFiles()
    : m_icons(paths().iconFolder),
      m_portraits(paths().portraitFolder),
      m_notes(paths().textFolder),
      m_empty(paths().exeFolder + QLatin1String("empty.gif"))
{
}

QString AnimalFiles::find(const FolderFiles &folder, const QString &name, const char *extension) const
{
    const QString fileName = name + QLatin1String(extension);
    return folder.exists(fileName) ? folder.folder() + fileName : QString();
}

QString AnimalFiles::iconBmp(const QString &name) const
{
    return find(m_icons, name, ".bmp");
}

QString AnimalFiles::portraitJpg(const QString &name) const
{
    return find(m_portraits, name, ".jpg");
}

QString AnimalFiles::portraitBmp(const QString &name) const
{
    return find(m_portraits, name, ".bmp");
}

QString AnimalFiles::note(const QString &name) const
{
    return find(m_notes, name, ".txt");
}

} // namespace Gorvane
