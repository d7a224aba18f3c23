#pragma once

#include "core/util/codepage.h"
#include "core/util/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Gorvane::TextFile {

// Reads a whole file's bytes; a missing or unreadable file is a failure with the system's reason.
Result<QByteArray> readBytes(const QString &path);

// Writes a whole file through a temporary file in the same folder that is renamed over the old
// one, so a full disk or a read-only folder leaves the old file as it was.
Status writeBytes(const QString &path, const QByteArray &bytes);

// Decodes a data-folder text file: UTF-8 (a leading byte-order mark skipped, invalid bytes
// becoming U+FFFD) or the ANSI code page.
QString decode(QByteArrayView bytes, TextEncoding encoding);
// Encodes text; *lossy tells whether the ANSI code page could not hold some character.
QByteArray encode(QStringView text, TextEncoding encoding, bool *lossy = nullptr);

// Splits text into lines at LF, dropping a CR before it; a last line without LF counts,
// an empty text has no lines.
QStringList splitLines(const QString &text);

} // namespace Gorvane::TextFile
