/*
 * Converts between album list lines and entries, and splits and checks the names the description
 * dialog works with.
 */
#include "core/albums/albumentry.h"

#include "core/text/textutil.h"

namespace Gorvane {

AlbumEntry AlbumEntry::fromLine(QStringView line)
{
    AlbumEntry entry;
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        entry.fileName = line.toString();
        return entry;
    }
    entry.fileName = line.left(colon).toString();
    entry.note = Text::DecodeLineBreaks(line.mid(colon + 1).toString());
    // A line ending with ":" gives an empty note with hasNote set, so line() writes the ":" back.
    entry.hasNote = true;
    return entry;
}

QString AlbumEntry::line() const
{
    if (!hasNote)
        return fileName;
    return fileName + QLatin1Char(':') + Text::EncodeLineBreaks(note);
}

QString AlbumEntry::baseName() const
{
    return Albums::baseOf(fileName);
}

QString AlbumEntry::extension() const
{
    return Albums::extensionOf(fileName);
}

namespace Albums {

QString baseOf(const QString &fileName)
{
    // The last dot decides, so ".bashrc" has an empty base and the extension ".bashrc".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot);
}

QString baseFromNameField(const QString &nameField)
{
    QString base = nameField.trimmed();
    // Dots are removed only after trimming, so "Rex. ." ends as "Rex. ", keeping its space.
    while (base.endsWith(QLatin1Char('.')))
        base.chop(1);
    return base;
}

bool isValidBaseName(const QString &base)
{
    if (base.isEmpty() || !Text::IsValidFileName(base))
        return false;
    for (const QChar c : base) {
        if (c.unicode() < 32)
            return false;
    }
    return true;
}

} // namespace Albums

} // namespace Gorvane
