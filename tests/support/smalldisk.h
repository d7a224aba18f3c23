#pragma once

#include <QString>
#include <QTemporaryDir>

namespace Gorvane::Testing {

// A small file system of a test's own: a tmpfs mounted on a temporary folder, which the test can
// fill to the last page or make read-only, to see what a full or read-only disk does to the
// program. Mounting needs root (as CI runs); elsewhere mounted() is false and the test skips.
class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes = 512 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    // The mount point, ending with "/".
    QString path() const { return m_dir.path() + QLatin1Char('/'); }

    // Takes every free byte but LEAVEFREE (rounded down to whole pages) with a filler file.
    void fill(qint64 leaveFree = 0);
    // Gives the filler's room back.
    void makeRoom();
    bool setReadOnly(bool readOnly);

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace Gorvane::Testing
