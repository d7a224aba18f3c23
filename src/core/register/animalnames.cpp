/*
 * Register text helpers: a name key that is trimmed and case-folded, a scan for ";", CR and LF,
 * and a replacement of those characters.
 */
#include "core/register/animalnames.h"

namespace Gorvane {

QString NameKey(QStringView name)
{
    return name.trimmed().toString().toCaseFolded();
}

bool HasDataSeparator(QStringView text)
{
    for (const QChar c : text) {
        if (c == u';' || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

QString WithoutDataSeparators(QStringView text)
{
    QString clean = text.toString();
    // Each character is replaced in place, so the cleaned text keeps its length.
    for (QChar &c : clean) {
        if (c == u';')
            c = u',';
        else if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return clean;
}

} // namespace Gorvane
