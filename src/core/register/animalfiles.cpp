/*
 * Derives from an animal's name the paths of its note, icons, portraits and album folders, and
 * keeps them in step with the register through the RegisterChange passed in. DeleteAnimal clears
 * references and schedules the files for deletion before removing the row. RenameAnimal checks
 * every target, moves the existing files, then renames references. CheckAnimalName gives the
 * message key that rejects a name, or "" to accept it.
 */
#include "core/register/animalfiles.h"

#include "core/prefs/texts.h"
#include "core/register/animalnames.h"
#include "core/text/textutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Gorvane {

namespace {

// The longest file name the system takes, in bytes; ".txt" and ".bmp" come on top of the name.
constexpr qsizetype NameMaxBytes = 255 - 4;

bool existsEntry(const QString &path)
{
    const QFileInfo info(path);
    // A dangling link fails exists() but still occupies the name.
    return info.exists() || info.isSymLink();
}

bool sameEntry(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    // A missing entry has no canonical path, so two missing entries never count as one; a change
    // of letter case only, on a case-insensitive disk, gives the same path.
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

AnimalFiles AnimalFiles::of(QStringView name, const AppPaths &p)
{
    // Trimmed, so " Rex " and "Rex" share their files.
    const QString n = name.trimmed().toString();
    AnimalFiles f;
    f.note = p.textFolder + n + QLatin1String(".txt");
    f.iconBmp = p.iconFolder + n + QLatin1String(".bmp");
    f.iconJpg = p.iconFolder + n + QLatin1String(".jpg");
    f.portraitBmp = p.portraitFolder + n + QLatin1String(".bmp");
    f.portraitJpg = p.portraitFolder + n + QLatin1String(".jpg");
    f.photoAlbum = p.photoAlbumFolder + n + QLatin1Char('/');
    f.videoAlbum = p.videoAlbumFolder + n + QLatin1Char('/');
    f.filesAlbum = p.filesAlbumFolder + n + QLatin1Char('/');
    return f;
}

QStringList AnimalFiles::entries() const
{
    QStringList all = files();
    for (QString folder : folders()) {
        // Drops the trailing "/" so that the folder itself is the entry; files come first, in the
        // same order for every name, so the entries of two names pair up by position.
        folder.chop(1);
        all.append(folder);
    }
    return all;
}

bool HasFileName(QStringView name)
{
    const QStringView n = name.trimmed();
    // Counted in bytes of the file-system encoding, so a multi-byte character counts more than
    // once.
    if (n.isEmpty() || !Text::IsValidFileName(n.toString()) || QFile::encodeName(n.toString()).size() > NameMaxBytes)
        return false;
    for (const QChar c : n) {
        if (c != u'.')
            return true;
    }
    // A name of dots only, such as "." or "..", would point into or above the folders and is
    // refused.
    return false;
}

void DeleteAnimal(RegisterChange &change, int row, const AppPaths &p)
{
    TAnimalRegister &reg = change.animals();
    if (!reg.isValidRow(row))
        return;
    const QString name = reg.FieldOf(row, Field::NAM).toString();
    for (int other = 0; other < reg.count(); ++other) {
        // An exact text comparison, without trimming.
        if (reg.FieldOf(other, Field::FAT) == name)
            change.setField(other, Field::FAT, QString());
        if (reg.FieldOf(other, Field::MOT) == name)
            change.setField(other, Field::MOT, QString());
    }
    // Only a usable name gets its files deleted; ".." would make the album paths the folders'
    // parent.
    if (HasFileName(name)) {
        for (const QString &entry : AnimalFiles::of(name, p).entries())
            change.deleteOnCommit(entry);
    }
    // Removed last, so row still names the deleted animal throughout the loops above.
    change.removeRow(row);
}

Status RenameAnimal(RegisterChange &change, const QString &oldName, const QString &newName, const AppPaths &p,
                    bool *refused)
{
    if (refused)
        *refused = false;
    // A blank old name has no files or references to change, so this is a success.
    if (Text::IsBlank(oldName))
        return {};
    // Files move only when both names are usable; otherwise only the references change.
    if (HasFileName(oldName) && HasFileName(newName)) {
        const QStringList from = AnimalFiles::of(oldName, p).entries();
        const QStringList to = AnimalFiles::of(newName, p).entries();
        // Every target first, so that a stale file of the new name stops the rename before
        // anything moved (a change of letter case only may find the same entry).
        for (qsizetype i = 0; i < to.size(); ++i) {
            if (existsEntry(to.at(i)) && !sameEntry(from.at(i), to.at(i))) {
                if (refused)
                    *refused = true;
                return Status::failure(tx("msg_rename_target_exists").arg(QDir::toNativeSeparators(to.at(i))));
            }
        }
        for (qsizetype i = 0; i < from.size(); ++i) {
            // Only existing sources move; the first failed move returns at once, leaving earlier
            // moves in the change and the references unchanged.
            if (existsEntry(from.at(i))) {
                if (Status moved = change.moveFile(from.at(i), to.at(i)); !moved)
                    return moved;
            }
        }
    }
    TAnimalRegister &reg = change.animals();
    for (int row = 0; row < reg.count(); ++row) {
        if (reg.FieldOf(row, Field::FAT) == oldName)
            change.setField(row, Field::FAT, newName);
        if (reg.FieldOf(row, Field::MOT) == oldName)
            change.setField(row, Field::MOT, newName);
    }
    return {};
}

QString CheckAnimalName(const TAnimalRegister &reg, int row, const QString &name)
{
    // Returns message keys, not texts: a name over the byte limit gives the length message, and
    // anything else rejected, an empty name included, gives the symbol message.
    if (HasDataSeparator(name) || !HasFileName(name))
        return QFile::encodeName(name.trimmed()).size() > NameMaxBytes ? QStringLiteral("msg_name_too_long")
                                                                       : QStringLiteral("msg_not_symbol");
    const QString key = NameKey(name);
    for (int other = 0; other < reg.count(); ++other) {
        // Skipping the animal's own row lets an unchanged name pass; NameKey decides which
        // spellings count as equal.
        if (other != row && NameKey(reg.FieldOf(other, Field::NAM)) == key)
            return QStringLiteral("msg_person_already_list");
    }
    return {};
}

} // namespace Gorvane
