#include "core/util/textfile.h"

#include <QFile>
#include <QSaveFile>

namespace Gorvane::TextFile {

Result<QByteArray> readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Status::failure(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return bytes;
}

Status writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, reason));
    }
    if (!file.commit())
        return Status::failure(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return {};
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
        qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype end = lf < 0 ? n : lf;
        qsizetype len = end - start;
        if (len > 0 && text.at(end - 1) == QLatin1Char('\r'))
            --len;
        lines.append(text.mid(start, len));
        if (lf < 0)
            break;
        start = lf + 1;
    }
    return lines;
}

} // namespace Gorvane::TextFile
