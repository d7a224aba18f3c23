/*
 * Turns a page into the bytes Save writes and writes them. PageFileBytes chooses UTF-8 or the ANSI
 * code page, and falls back to UTF-8 with a declaration from DeclaringUtf8 when the code page
 * cannot hold the text; SavePageFile records which encoding was used.
 */
#include "core/pages/pagefile.h"

#include "core/util/codepage.h"
#include "core/util/textfile.h"

namespace Gorvane {

namespace {

const QLatin1String Utf8Declaration(R"(<meta http-equiv="Content-Type" content="text/html; charset=utf-8">)");

} // namespace

QString DeclaringUtf8(const QString &html)
{
    const QLatin1String head("<head>");
    const qsizetype at = html.indexOf(head, 0, Qt::CaseInsensitive);
    QString out = html;
    // Inserted just after the first <head>, matched in any case, or at the very start when there
    // is none: in <html><HEAD> the head is found at 6, so the declaration goes in at 12.
    out.insert(at < 0 ? 0 : at + head.size(), Utf8Declaration);
    return out;
}

QByteArray PageFileBytes(const HtmlPage &page, PageEncoding encoding, PageEncoding *written)
{
    QByteArray bytes;
    PageEncoding used = PageEncoding::Utf8;
    if (encoding == PageEncoding::Utf8) {
        bytes = page.html.toUtf8();
    } else if (CodePages::ansi().canEncode(page.html)) {
        bytes = CodePages::ansi().encode(page.html);
        used = PageEncoding::Ansi;
    } else {
        // "?" in place of every Cyrillic letter is no page: the text goes out whole instead.
        bytes = DeclaringUtf8(page.html).toUtf8();
    }
    if (written)
        *written = used;
    // Every encoding ends with CR LF.
    bytes.append("\r\n");
    return bytes;
}

PageSaveReport SavePageFile(const QString &path, const HtmlPage &page, PageEncoding encoding)
{
    PageSaveReport report;
    const QByteArray bytes = PageFileBytes(page, encoding, &report.written);
    report.status = TextFile::writeBytes(path, bytes);
    return report;
}

} // namespace Gorvane
