#include "core/backup/entrynames.h"

#include <QStringDecoder>
#include <QStringList>

namespace Gorvane::ZipNames {

StoredName encode(const QString &name, const CodePage &oem)
{
    bool lossy = false;
    QByteArray bytes = oem.encode(name, &lossy);
    // OEM bytes that happen to be valid UTF-8 would be read as UTF-8 by other tools and by
    // decode(): such a name is stored in UTF-8 with the flag.
    if (!lossy && oem.decode(bytes) == name && decode(bytes, false, oem) == name)
        return {std::move(bytes), false};
    return {name.toUtf8(), true};
}

QString decode(const QByteArray &bytes, bool utf8Flag, const CodePage &oem)
{
    if (utf8Flag)
        return QString::fromUtf8(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8(bytes);
    if (!utf8.hasError())
        return asUtf8;
    return oem.decode(bytes);
}

QString relativePath(const QString &name, bool *unsafe)
{
    if (unsafe)
        *unsafe = false;
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const auto refuse = [unsafe] {
        if (unsafe)
            *unsafe = true;
        return QString();
    };
    if (path.startsWith(QLatin1Char('/')))
        return refuse();
    QStringList kept;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return refuse();
        // A drive ("C:") as the first part is a Windows absolute path.
        if (i == 0 && part.size() == 2 && part.at(1) == QLatin1Char(':') && part.at(0).isLetter())
            return refuse();
        if (part.contains(QChar(0)))
            return refuse();
        kept.append(part);
    }
    return kept.join(QLatin1Char('/'));
}

} // namespace Gorvane::ZipNames
