#pragma once

#include "core/util/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

namespace Gorvane {

// How hard a finished file is pushed to the disk before it replaces the old one.
enum class Durability {
    // The file and its folder are synced: after commit() the new file survives a power cut.
    Synced,
    // No sync: the file still replaces an old one whole, but a power cut soon after may lose
    // it. For many files written at once that can be written again (the notes of an import); a
    // file that did not exist is written in its place at once, with nothing to keep whole.
    Unsynced,
};

// The one way the program rewrites a file. The bytes go to a temporary file in the target's
// folder; every write is checked, and commit() syncs the file and renames it over the target.
// Until commit() succeeds the old file stays exactly as it was; a failed, cancelled or
// abandoned write removes the temporary file. The first failure is kept with the system's
// reason ("Cannot write /home/ann/Gorvane/Gorvane.csv: No space left on device").
//
// As a QIODevice it takes what QTextStream, QImageWriter or QPdfWriter write; such writers
// only see their writes fail, so the caller asks commit() for the outcome.
class AtomicFile final : public QIODevice
{
public:
    explicit AtomicFile(const QString &path, Durability durability = Durability::Synced);
    ~AtomicFile() override;

    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Creates the temporary file. Refuses a target that exists but is not a regular file (a
    // folder, a FIFO) and one that may not be written.
    [[nodiscard]] Status open();
    // Finishes the file and puts it in the target's place; fails when any write failed.
    [[nodiscard]] Status commit();
    // Throws away what was written; the target stays as it was.
    void cancel();

    // The first failure so far, or success.
    const Status &status() const { return m_status; }
    const QString &path() const { return m_path; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool flushBuffer();
    void fail(const QString &what, int error);
    void failWith(const QString &what, const QString &reason);
    void removeTemporary();

    QString m_path;   // the target, with a symbolic link followed to the file it names
    QString m_temporary;
    QByteArray m_buffer;
    Durability m_durability;
    Status m_status;
    int m_fd = -1;
    bool m_direct = false; // a new file written in its own place
};

namespace FileWrite {

// Writes BYTES as the whole new content of PATH through an AtomicFile.
[[nodiscard]] Status replaceFile(const QString &path, QByteArrayView bytes,
                                 Durability durability = Durability::Synced);

// Syncs a folder's list of entries, so that files renamed into it without a sync survive a
// power cut (one call after many Unsynced writes).
[[nodiscard]] Status syncFolder(const QString &folder);

// The system's reason for error number ERROR in the user's words ("No space left on device").
QString reason(int error);

} // namespace FileWrite

} // namespace Gorvane
