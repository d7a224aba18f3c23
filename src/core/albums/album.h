#pragma once

#include "core/albums/albumentry.h"
#include "core/albums/albumkind.h"
#include "core/util/progress.h"
#include "core/util/result.h"

#include <QList>
#include <QString>

namespace Gorvane {

// An album: a folder of stored files and its list file, which names those files in display
// order, each with an optional note. The list file is read when the album is opened and written
// after every change, in the data folder's encoding. The album also keeps the selected entry,
// which stays while the same album is opened again.
//
// Commands that the user can refuse or that meet a clash tell how they ended instead of asking
// anything; the windows turn an outcome into the message the user sees.
class Album
{
public:
    explicit Album(AlbumKind kind);

    AlbumKind kind() const { return m_kind; }

    // The album folder of the animal NAME (trimmed) or, for a blank name, the general album:
    // "fotos/Rex/" or "fotos/".
    static QString folderOf(AlbumKind kind, const QString &animalName, const AppPaths &p = paths());

    struct Opened
    {
        bool reloaded = false; // false: the album in FOLDER was open already and stays as it was
        Status status;         // the list file could not be read or created
    };
    // Opens the album in FOLDER unless it is the one open already. Opening creates the folder and
    // an empty list file when they are missing, reads the list and selects the first entry. A
    // list that cannot be read leaves the album empty and says why.
    Opened open(const QString &folder);
    // Makes the next open() read its album again (another data folder was opened).
    void forget();

    const QString &folder() const { return m_folder; }
    QString listFile() const;
    const QList<AlbumEntry> &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    QString filePath(int index) const;

    // The selected entry's index; 0 in an empty album.
    int selected() const { return m_selected; }
    void setSelected(int index);

    // Writes the list file.
    Status save();
    // Whether the last save met a name or note that the ANSI code page could not hold (written
    // with "?" in its place, so the entry no longer names its file).
    bool lastSaveLossy() const { return m_lossy; }

    struct Added
    {
        enum class Outcome { Added, Clash, NotAccepted, BadName, Failed };
        Outcome outcome = Outcome::Failed;
        Status status; // why the copy or the saving of the list failed
        int index = -1;
    };
    // Copies SOURCE into the album under the kind's stored name, appends its entry without a
    // note, selects it and saves the list. Refuses a file whose stored name exists already
    // (Clash), one of an extension the kind does not take (NotAccepted) and one whose name could
    // not be an entry (BadName: it holds ":" or another character a stored name may not have).
    Added add(const QString &source, ProgressSink &progress = silentProgress(), const QString &caption = QString());

    struct Edited
    {
        enum class Outcome { Edited, BadName, Clash, RenameFailed, Failed };
        Outcome outcome = Outcome::Failed;
        Status status;
    };
    // Gives entry INDEX the base name NEWBASE (as the description dialog made it) and the note
    // NOTE. The stored file is renamed when its name changes; the extension stays, in lower case.
    // A name that is empty or holds a forbidden character is BadName, the name of another existing
    // file a Clash; a rename that fails keeps the old entry (RenameFailed). The entry is then
    // written with its ":" even when the note is empty.
    Edited edit(int index, const QString &newBase, const QString &note);

    // Removes entry INDEX: deletes its stored file (and a video's thumbnail) where it exists,
    // removes the entry, keeps the selection on the entry that took its place or on the new last
    // one, and saves the list. A file that cannot be deleted does not keep the entry.
    Status remove(int index);

    // Copies the stored file of entry INDEX to TARGET (replacing it).
    Status exportTo(int index, const QString &target, ProgressSink &progress = silentProgress(),
                    const QString &caption = QString()) const;

    // List files larger than this are not read.
    static constexpr qint64 ListSizeLimit = 64 * 1024 * 1024;

private:
    AlbumKind m_kind;
    QString m_folder;
    bool m_open = false;
    QList<AlbumEntry> m_entries;
    int m_selected = 0;
    bool m_lossy = false;
};

} // namespace Gorvane
