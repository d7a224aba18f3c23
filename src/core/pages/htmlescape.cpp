/*
 * Escapes the characters HTML reads as markup in a single scan: appendEscaped copies each plain
 * run whole before a special character's entity, and escape fills a new string reserved at the
 * input's length.
 */
#include "core/pages/htmlescape.h"

namespace Gorvane::Html {

using namespace Qt::StringLiterals;

void appendEscaped(QString &out, QStringView text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QLatin1StringView entity;
        switch (text[i].unicode()) {
        case u'&':
            entity = "&amp;"_L1;
            break;
        case u'<':
            entity = "&lt;"_L1;
            break;
        case u'>':
            entity = "&gt;"_L1;
            break;
        case u'"':
            entity = "&quot;"_L1;
            break;
        default:
            continue;
        }
        out.append(text.mid(start, i - start));
        out.append(entity);
        // For a<b, the run a goes out first, then &lt;, and the next run starts at b.
        start = i + 1;
    }
    out.append(text.mid(start));
}

QString escape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

} // namespace Gorvane::Html
