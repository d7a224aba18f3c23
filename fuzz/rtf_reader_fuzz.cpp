// Feeds arbitrary bytes to the RTF reader as a note file. Besides crashes, hangs and sanitizer
// reports it checks two promises: the plain lines and the rich document hold the same text, and
// a document written back as RTF reads again to the same text.

#include "core/notes/rtfreader.h"
#include "core/notes/rtfwriter.h"

#include <QByteArrayView>
#include <QString>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QString shown(QString text)
{
    return text.replace(QChar::Nbsp, QLatin1Char(' ')); // a document shows no-break spaces as spaces
}

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView rtf(reinterpret_cast<const char *>(data), qsizetype(size));

    // Notes kept under the UTF-8 setting read raw 8-bit text as UTF-8 where it can be.
    (void)Gorvane::RtfReader(rtf, true).plainLines();

    const Gorvane::RtfReader reader(rtf);
    QTextDocument document;
    reader.toDocument(document);
    check(shown(document.toPlainText()) == shown(reader.plainText()), "document and plain lines differ");

    QTextDocument again;
    Gorvane::RtfReader(Gorvane::RtfWriter::write(document)).toDocument(again);
    check(again.toPlainText() == document.toPlainText(), "written note reads back differently");
    return 0;
}
