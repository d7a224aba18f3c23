// Feeds arbitrary bytes to the GEDCOM reader, read as UTF-8 and in code page 1252. Besides
// crashes, hangs and sanitizer reports it checks what an import promises the register: names
// that are unique, never blank and never a path like "..", no ";" in any value,
// and notes and portraits only for rows that exist.
//
// Built like the other targets of this folder (see its CMakeLists.txt); run from the source root:
//   build-fuzz/bin/gedcom_reader_fuzz -dict=fuzz/gedcom.dict -max_total_time=300 -timeout=10 \
//     fuzz-work tests/core/gedcom/data

#include "core/gedcom/gedcomline.h"
#include "core/gedcom/gedcomreader.h"
#include "core/text/datetext.h"
#include "core/util/codepage.h"

#include <QByteArrayView>
#include <QSet>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Gorvane;

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

void readAndCheck(const QString &text)
{
    Gedcom::GedcomReader reader;
    Gedcom::LineSplitter lines(text);
    while (!lines.atEnd())
        reader.readLine(lines.next());
    const Gedcom::ImportedRegister in = reader.finish();

    const int n = in.count();
    QSet<QString> names;
    for (int row = 0; row < n; ++row) {
        const QString name = in.value(row, Field::NAM).toString();
        if (!name.isEmpty()) {
            check(!name.trimmed().isEmpty(), "no blank name");
            check(name != QLatin1String(".") && name != QLatin1String(".."), "no name that is a folder");
            check(!names.contains(name), "unique names");
            names.insert(name);
        }
        for (int f = 0; f < FieldCount; ++f)
            check(!in.value(row, Field(f)).contains(u';'), "no ';' in a value");
    }
    for (const auto &note : in.notes)
        check(note.row >= 0 && note.row < n, "notes of existing rows");
    for (const auto &portrait : in.portraits)
        check(portrait.row >= 0 && portrait.row < n, "portraits of existing rows");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = [] {
        Dates::SetDateFormat(QStringLiteral("dd.mm.yyyy"));
        return true;
    }();
    (void)ready;
    static const CodePage cp1252(1252);
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    readAndCheck(QString::fromUtf8(bytes));
    readAndCheck(cp1252.decode(bytes));
    return 0;
}
