#pragma once

#include <QImage>
#include <QString>

// Thin wrappers over the services of the system that need no windows: the user's folders,
// deleting and moving files and folders, and stretching a picture.
namespace Gorvane::Sys {

// The user's documents folder, without a closing "/"; empty when the system names none.
QString DocumentsFolder();

// Deletes everything inside the folder PATH and, when REMOVEFOLDER, the folder itself.
// CLEARREADONLY first gives each entry (and PATH) its owner's write permission; STOPONERROR
// gives up at the first entry that cannot be deleted. Sub-folders are deleted the same way;
// a symbolic link is deleted as a link and never followed. False if PATH is not a folder (a
// link to one is not) or anything failed.
bool DeleteFolderTree(const QString &path, bool clearReadOnly, bool stopOnError, bool removeFolder);

// Renames or moves the file or folder FROM to TO without asking anything. Moves between file
// systems by copying and then deleting the original. Nothing is overwritten: an existing TO
// is a failure, and a failed copy leaves FROM as it was. True on success.
bool RenamePath(const QString &from, const QString &to);

// A new picture of WIDTH x HEIGHT in the pixel format of SOURCE with SOURCE stretched into it;
// a null picture for a null source or a size that is not positive.
QImage StretchCopy(const QImage &source, int width, int height);

} // namespace Gorvane::Sys
