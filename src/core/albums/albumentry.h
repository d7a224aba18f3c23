#pragma once

#include <QString>
#include <QStringView>

namespace Gorvane {

// One line of an album list file: the stored file's name, optionally followed by ":" and a
// note. The note keeps its line breaks in memory; on the line a carriage return is written as
// form feed (12) and a line feed as vertical tab (11), so "Rex.jpg:first\r\nshow" is one line
// "Rex.jpg:first<12><11>show". A stored name never holds ":", so the first ":" splits the line.
struct AlbumEntry
{
    QString fileName;
    QString note;
    // The line carries the ":" (every entry edited in the description dialog does, also with an
    // empty note, so such a line ends with ":").
    bool hasNote = false;

    static AlbumEntry fromLine(QStringView line);
    QString line() const;

    // "Rex" and ".jpg" for "Rex.jpg"; a name without a dot has an empty extension.
    QString baseName() const;
    QString extension() const;
};

// What the description dialog shows of an entry and what it makes of the user's input.
namespace Albums {

// Base name and extension of a file name: the extension starts at the last dot ("a.b.JPG"
// gives "a.b" and ".JPG").
QString baseOf(const QString &fileName);
QString extensionOf(const QString &fileName);

// The name the dialog's name field gives: trimmed, then trailing dots removed ("  Rex.. "
// gives "Rex").
QString baseFromNameField(const QString &nameField);

// Whether BASE may name a stored file: not empty (a name made only of dots or spaces ends up
// empty), and none of \ / : * ? " < > |. A control character is refused too, since the list
// keeps one entry a line.
bool isValidBaseName(const QString &base);

} // namespace Albums

} // namespace Gorvane
