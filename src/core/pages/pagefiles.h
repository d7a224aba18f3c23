#pragma once

#include <QSet>
#include <QString>

namespace Gorvane {

// The files of one folder, listed once: a page looks for a picture or a note of every animal it
// shows, and a listing answers that far faster than asking the disk thousands of times. Only
// files count, not folders. The listing is made at the first question and kept: make a new
// ListedFolder for each page built.
class ListedFolder
{
public:
    explicit ListedFolder(QString folder);

    const QString &folder() const { return m_folder; }
    // Whether FOLDER + FILENAME is a file.
    bool exists(const QString &fileName) const;

private:
    QString m_folder;
    mutable QSet<QString> m_names;
    mutable bool m_listed = false;
};

// The picture files of the animals, as the pages look for them: the icon (icon/NAME.bmp) and the
// portrait (foto/NAME.jpg or foto/NAME.bmp), and the notes (text/NAME.txt), in the folders in
// force when made.
class AnimalPageFiles
{
public:
    AnimalPageFiles();

    // "" when the file does not exist, else its path.
    QString iconBmp(QStringView name) const;
    QString portraitJpg(QStringView name) const;
    QString portraitBmp(QStringView name) const;
    QString note(QStringView name) const;
    // The picture shown for an animal without one: the program folder's empty.gif.
    const QString &emptyPicture() const { return m_empty; }

private:
    QString find(const ListedFolder &folder, QStringView name, const char *extension) const;

    ListedFolder m_icons;
    ListedFolder m_portraits;
    ListedFolder m_notes;
    QString m_empty;
};

} // namespace Gorvane
