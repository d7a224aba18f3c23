#pragma once

#include "core/util/codepage.h"

#include <QByteArray>
#include <QString>

namespace Gorvane::ZipNames {

// An entry name as the archive stores it: in the OEM code page without the language-encoding
// flag when the code page holds every character, else in UTF-8 with the flag.
struct StoredName
{
    QByteArray bytes;
    bool utf8 = false;
};

// "foto/Rex.jpg" stays as it is; "foto/Шарик.jpg" is stored in code page 866 under a Russian
// locale and in UTF-8 (flagged) under an English one, whose code page 437 has no Cyrillic.
StoredName encode(const QString &name, const CodePage &oem = CodePages::oem());

// The name of a stored entry, read by its flag: UTF-8 when it is set, else the OEM code page.
// A name without the flag whose bytes are valid UTF-8 (and not plain ASCII) is read as UTF-8:
// archivers on Linux store names so, and this program never does (encode() flags any OEM name
// that would read as UTF-8), so its own archives read by the flag alone.
QString decode(const QByteArray &bytes, bool utf8Flag, const CodePage &oem = CodePages::oem());

// The path inside the data folder that an entry NAME stands for, with "/" between folders ("\"
// is taken for one, as archives made on Windows may have it) and empty and "." parts dropped:
// "text//./Rex.txt" gives "text/Rex.txt". A name that would reach outside the folder gives ""
// and sets *UNSAFE: an absolute path ("/etc/passwd", "C:/x"), or one with a ".." part
// ("../escape", "fotos/../../x"). A name with nothing left (".", "/") gives "" without *UNSAFE.
QString relativePath(const QString &name, bool *unsafe = nullptr);

} // namespace Gorvane::ZipNames
