/*
 * Reads whole files safely and converts data-folder text. openRegularFile opens without blocking,
 * checks the opened descriptor's type and size, and hands the descriptor to the caller, who must
 * close it; readBytes builds on it. Writes go through FileWrite::replaceFile. Decoding and
 * encoding pick UTF-8 or the process-wide ANSI page.
 */
#include "core/util/textfile.h"

#include "core/util/atomicfile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Gorvane::TextFile {

Result<int> openRegularFile(const QString &path, qint64 sizeLimit, qint64 *size)
{
    const QString shown = QDir::toNativeSeparators(path);
    // Without blocking, so that a FIFO is refused instead of waiting for a writer forever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Status::failure(QStringLiteral("Cannot open %1: %2").arg(shown, FileWrite::reason(errno)));
    struct stat st {};
    // fstat checks the file actually opened, not whatever the path names afterwards.
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return Status::failure(QStringLiteral("Cannot open %1: %2").arg(shown, FileWrite::reason(error)));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        // A folder is reported with the system's own reason for EISDIR.
        if (S_ISDIR(st.st_mode))
            return Status::failure(QStringLiteral("Cannot open %1: %2").arg(shown, FileWrite::reason(EISDIR)));
        return Status::failure(QStringLiteral("Cannot open %1: not a regular file").arg(shown));
    }
    if (sizeLimit >= 0 && st.st_size > sizeLimit) {
        ::close(fd);
        // The limit is shown in whole MB, rounded down: a 50 MB limit reads "50 MB", one below 1
        // MB reads "0 MB".
        return Status::failure(QStringLiteral("Cannot open %1: the file is larger than %2 MB")
                                   .arg(shown)
                                   .arg(sizeLimit / (1024 * 1024)));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (size)
        *size = st.st_size;
    return fd;
}

Result<QByteArray> readBytes(const QString &path, qint64 sizeLimit)
{
    qint64 size = 0;
    const Result<int> fd = openRegularFile(path, sizeLimit, &size);
    if (!fd)
        return fd.status();
    QByteArray bytes;
    int error = 0;
    try {
        // Reserves the size seen at open; the file may still grow, so reading goes on until end of
        // file.
        bytes.reserve(qsizetype(size));
        char chunk[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(*fd, chunk, sizeof chunk);
            if (got < 0) {
                // A read cut short by a signal is simply tried again.
                if (errno == EINTR)
                    continue;
                error = errno;
                break;
            }
            if (got == 0)
                break;
            bytes.append(chunk, qsizetype(got));
            // A file that grew past the limit after opening fails with EFBIG.
            if (sizeLimit >= 0 && bytes.size() > sizeLimit) {
                error = EFBIG;
                break;
            }
        }
    } catch (const std::bad_alloc &) {
        // A file too large to hold in memory fails with ENOMEM instead of throwing.
        error = ENOMEM;
    }
    ::close(*fd);
    if (error)
        return Status::failure(QStringLiteral("Cannot read %1: %2")
                                   .arg(QDir::toNativeSeparators(path), FileWrite::reason(error)));
    return bytes;
}

Status writeBytes(const QString &path, const QByteArray &bytes)
{
    return FileWrite::replaceFile(path, bytes);
}

QString decode(QByteArrayView bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8) {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        return QString::fromUtf8(bytes);
    }
    return CodePages::ansi().decode(bytes);
}

QByteArray encode(QStringView text, TextEncoding encoding, bool *lossy)
{
    if (encoding == TextEncoding::Utf8) {
        if (lossy)
            *lossy = false;
        return text.toUtf8();
    }
    return CodePages::ansi().encode(text, lossy);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && text.at(end) != u'\n' && text.at(end) != u'\r')
            ++end;
        lines.append(text.mid(start, end - start));
        if (end >= n)
            break;
        start = end + 1;
        // CR LF counts as one line end. "a\r\nb\n" gives "a" and "b", and "a\n\nb" gives "a", an
        // empty line and "b".
        if (text.at(end) == u'\r' && start < n && text.at(start) == u'\n')
            ++start;
    }
    return lines;
}

} // namespace Gorvane::TextFile
