#pragma once

#include "core/register/animalregister.h"
#include "core/register/registerchange.h"
#include "core/startup/paths.h"
#include "core/util/result.h"

#include <QString>
#include <QStringList>

namespace Gorvane {

// The files and folders that belong to an animal, named after its trimmed name: note, icons,
// portraits, and the three album folders (each ends with "/").
struct AnimalFiles
{
    QString note;       // text/NAME.txt
    QString iconBmp;    // icon/NAME.bmp
    QString iconJpg;    // icon/NAME.jpg
    QString portraitBmp;
    QString portraitJpg;
    QString photoAlbum; // fotos/NAME/
    QString videoAlbum;
    QString filesAlbum;

    static AnimalFiles of(QStringView name, const AppPaths &p = paths());
    QStringList files() const { return {note, iconBmp, iconJpg, portraitBmp, portraitJpg}; }
    QStringList folders() const { return {photoAlbum, videoAlbum, filesAlbum}; }
    // The files, then the folders without their closing "/".
    QStringList entries() const;
};

// Whether an animal of that (trimmed) name may have files: a valid file name, not made only of
// dots, short enough for the file system. A name that could leave its folder ("..", "a/b")
// never reaches the disk.
bool HasFileName(QStringView name);

// Removes an animal within CHANGE: clears FAT and MOT of the rows that name it exactly, marks
// its files and album folders for deletion once the change is saved (none for a name that
// cannot have files), and removes its row.
void DeleteAnimal(RegisterChange &change, int row, const AppPaths &p = paths());

// Renames within CHANGE: moves the files and folders of OLDNAME to NEWNAME and turns every FAT
// and MOT equal to OLDNAME into NEWNAME. Both names come trimmed; nothing happens for a blank
// OLDNAME. A file or folder of NEWNAME that exists already stops the rename before anything is
// touched, and so does a move that fails (the moves before it are undone by the change).
// *REFUSED (when given) tells a target that exists from a move that failed.
[[nodiscard]] Status RenameAnimal(RegisterChange &change, const QString &oldName, const QString &newName,
                                  const AppPaths &p = paths(), bool *refused = nullptr);

// Whether NAME may be given to the animal in row ROW (-1 for a new animal): it must be able to
// have files, hold no ";", CR or LF, and no other row may have its key (NameKey). Returns the
// localised-text key of the refusal, or "" when the name is fine. NAME comes trimmed and not
// blank.
QString CheckAnimalName(const TAnimalRegister &reg, int row, const QString &name);

} // namespace Gorvane
