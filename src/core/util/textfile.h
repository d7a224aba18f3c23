#pragma once

#include "core/util/codepage.h"
#include "core/util/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Gorvane::TextFile {

// Reads a whole regular file's bytes; a missing or unreadable file, a folder, a FIFO or a device
// is a failure with the reason, as is a file larger than SIZELIMIT bytes (when not negative).
[[nodiscard]] Result<QByteArray> readBytes(const QString &path, qint64 sizeLimit = -1);
// Opens a regular file for reading (never waiting on a FIFO) and gives its descriptor and size.
[[nodiscard]] Result<int> openRegularFile(const QString &path, qint64 sizeLimit = -1, qint64 *size = nullptr);

// Writes a whole file through AtomicFile: a full disk or a read-only folder leaves the old file
// as it was.
[[nodiscard]] Status writeBytes(const QString &path, const QByteArray &bytes);

// Decodes a data-folder text file: UTF-8 (a leading byte-order mark skipped, invalid bytes
// becoming U+FFFD) or the ANSI code page.
QString decode(QByteArrayView bytes, TextEncoding encoding);
// Encodes text; *lossy tells whether the ANSI code page could not hold some character.
QByteArray encode(QStringView text, TextEncoding encoding, bool *lossy = nullptr);

// Splits text into lines at CR LF, LF or a CR alone; a last line without a line end counts,
// an empty text has no lines.
QStringList splitLines(const QString &text);

} // namespace Gorvane::TextFile
