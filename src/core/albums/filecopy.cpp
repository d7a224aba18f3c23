/*
 * Copies a file block by block into an AtomicFile, moving a progress scope after each block. A
 * read error cancels the temporary file, while end of file or a failed write goes on to commit(),
 * which gives the outcome.
 */
#include "core/albums/filecopy.h"

#include "core/util/atomicfile.h"
#include "core/util/textfile.h"

#include <QDir>

#include <cerrno>

#include <unistd.h>

namespace Gorvane::Albums {

Status copyFile(const QString &source, const QString &target, ProgressSink &progress, const QString &caption)
{
    qint64 size = 0;
    const Result<int> fd = TextFile::openRegularFile(source, -1, &size);
    if (!fd)
        return fd.status();
    AtomicFile file(target);
    Status status = file.open();
    if (status) {
        ProgressScope scope(progress, caption, size);
        char block[CopyBlockSize];
        qint64 copied = 0;
        for (;;) {
            const ssize_t got = ::read(*fd, block, sizeof block);
            if (got < 0) {
                // A read interrupted by a signal is tried again rather than reported.
                if (errno == EINTR)
                    continue;
                status = Status::failure(QStringLiteral("Cannot read %1: %2")
                                             .arg(QDir::toNativeSeparators(source), FileWrite::reason(errno)));
                break;
            }
            if (got == 0)
                break;
            if (file.write(block, got) != got)
                break; // the file keeps the reason; commit() gives it
            copied += got;
            scope.step(copied);
        }
        if (status)
            status = file.commit();
        else
            file.cancel();
    }
    ::close(*fd);
    return status;
}

} // namespace Gorvane::Albums
