#include "core/register/animalfiles.h"

#include "core/text/systemutil.h"
#include "core/text/textutil.h"

#include <QFile>
#include <QFileInfo>

namespace Gorvane {

AnimalFiles AnimalFiles::of(const QString &name, const AppPaths &p)
{
    AnimalFiles f;
    f.note = p.textFolder + name + QLatin1String(".txt");
    f.iconBmp = p.iconFolder + name + QLatin1String(".bmp");
    f.iconJpg = p.iconFolder + name + QLatin1String(".jpg");
    f.portraitBmp = p.portraitFolder + name + QLatin1String(".bmp");
    f.portraitJpg = p.portraitFolder + name + QLatin1String(".jpg");
    f.photoAlbum = p.photoAlbumFolder + name + QLatin1Char('/');
    f.videoAlbum = p.videoAlbumFolder + name + QLatin1Char('/');
    f.filesAlbum = p.filesAlbumFolder + name + QLatin1Char('/');
    return f;
}

namespace {

void forgetParent(TAnimalRegister &reg, Field field, const QString &name)
{
    for (int row = 0; row < reg.count(); ++row) {
        if (reg.FieldOf(row, field) == name)
            reg.SetField(row, field, QString());
    }
}

void renameParent(TAnimalRegister &reg, Field field, const QString &oldName, const QString &newName)
{
    for (int row = 0; row < reg.count(); ++row) {
        if (reg.FieldOf(row, field) == oldName)
            reg.SetField(row, field, newName);
    }
}

// A name that could leave its folder ("..", "a/b") never reaches the file system.
bool isSafePathName(const QString &name)
{
    if (!Text::IsValidFileName(name))
        return false;
    for (const QChar c : name) {
        if (c != QLatin1Char('.'))
            return true;
    }
    return false;
}

} // namespace

void DeleteAnimal(TAnimalRegister &reg, int row, const AppPaths &p)
{
    if (!reg.isValidRow(row))
        return;
    const QString name = reg.FieldOf(row, Field::NAM).toString();
    forgetParent(reg, Field::FAT, name);
    forgetParent(reg, Field::MOT, name);
    if (!name.trimmed().isEmpty() && isSafePathName(name)) {
        const AnimalFiles files = AnimalFiles::of(name, p);
        for (const QString &file : files.files()) {
            if (QFileInfo(file).isFile() || QFileInfo(file).isSymLink())
                QFile::remove(file);
        }
        for (QString folder : files.folders()) {
            folder.chop(1);
            Sys::DeleteFolderTree(folder, true, true, true);
        }
    }
    reg.removeRow(row);
}

void RenameAnimal(TAnimalRegister &reg, const QString &oldName, const QString &newName, const AppPaths &p)
{
    if (Text::IsBlank(oldName))
        return;
    if (isSafePathName(oldName) && isSafePathName(newName)) {
        const AnimalFiles from = AnimalFiles::of(oldName, p);
        const AnimalFiles to = AnimalFiles::of(newName, p);
        const QStringList fromFiles = from.files();
        const QStringList toFiles = to.files();
        for (int i = 0; i < fromFiles.size(); ++i) {
            if (QFileInfo::exists(fromFiles.at(i)))
                Sys::RenamePath(fromFiles.at(i), toFiles.at(i));
        }
        const QStringList fromFolders = from.folders();
        const QStringList toFolders = to.folders();
        for (int i = 0; i < fromFolders.size(); ++i) {
            QString source = fromFolders.at(i);
            QString target = toFolders.at(i);
            source.chop(1);
            target.chop(1);
            if (QFileInfo(source).isDir())
                Sys::RenamePath(source, target);
        }
    }
    renameParent(reg, Field::FAT, oldName, newName);
    renameParent(reg, Field::MOT, oldName, newName);
}

QString CheckAnimalName(const TAnimalRegister &reg, int row, const QString &name)
{
    if (!isSafePathName(name))
        return QStringLiteral("msg_not_symbol");
    for (int other = 0; other < reg.count(); ++other) {
        if (other != row && reg.FieldOf(other, Field::NAM).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("msg_person_already_list");
    }
    return {};
}

} // namespace Gorvane
