#include "core/pages/pagefile.h"

#include "core/register/animalregister.h"
#include "core/util/codepage.h"
#include "core/util/textfile.h"

namespace Gorvane {

QByteArray PageFileBytes(const HtmlPage &page, PageEncoding encoding, bool *lossy)
{
    QByteArray bytes;
    if (encoding == PageEncoding::Utf8) {
        bytes = page.html.toUtf8();
        if (lossy)
            *lossy = false;
    } else {
        bytes = CodePages::ansi().encode(page.html, lossy);
    }
    bytes.append("\r\n");
    return bytes;
}

PageSaveReport SavePageFile(const QString &path, const HtmlPage &page, PageEncoding encoding,
                            const TAnimalRegister &reg)
{
    PageSaveReport report;
    const QByteArray bytes = PageFileBytes(page, encoding, &report.lossy);
    report.status = TextFile::writeBytes(path, bytes);
    if (report.status && report.lossy)
        report.lossyAnimals = AnimalsNotHeld(page, reg, CodePages::ansi());
    return report;
}

} // namespace Gorvane
