#pragma once

#include "core/register/animalregister.h"
#include "core/startup/paths.h"
#include "core/util/result.h"

#include <QString>
#include <QStringList>

namespace Gorvane {

// The files and folders that belong to an animal, named after it: note, icons, portraits, and
// the three album folders (each ends with "/").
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

    static AnimalFiles of(const QString &name, const AppPaths &p = paths());
    QStringList files() const { return {note, iconBmp, iconJpg, portraitBmp, portraitJpg}; }
    QStringList folders() const { return {photoAlbum, videoAlbum, filesAlbum}; }
};

// Removes an animal: clears FAT and MOT of the rows that name it exactly, deletes its files and
// album folders (none when its name is blank), and removes its row. The caller saves.
void DeleteAnimal(TAnimalRegister &reg, int row, const AppPaths &p = paths());

// Moves an animal's files and folders from OLDNAME to NEWNAME and turns every FAT and MOT equal
// to OLDNAME into NEWNAME. Both names come trimmed; nothing happens for a blank OLDNAME. A file
// that is missing or cannot be moved stays where it was.
void RenameAnimal(TAnimalRegister &reg, const QString &oldName, const QString &newName,
                  const AppPaths &p = paths());

// Whether NAME may be given to the animal in row ROW (-1 for a new animal): a name must be a
// valid file name, not made only of dots, and not the name of another animal in any letter
// case. Returns the localised-text key of the refusal, or "" when the name is fine. NAME comes
// trimmed and not blank.
QString CheckAnimalName(const TAnimalRegister &reg, int row, const QString &name);

} // namespace Gorvane
