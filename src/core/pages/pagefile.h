#pragma once

#include "core/pages/htmlpage.h"
#include "core/util/result.h"

#include <QString>
#include <QStringList>

namespace Gorvane {

class TAnimalRegister;

// How a page is saved: the tree pages in UTF-8, as their head declares; the generation list and
// the book, which declare no character set, in the ANSI code page.
enum class PageEncoding { Utf8, Ansi };

// What saving a page did. LOSSY: the code page could not hold some character of the page, which
// was written as "?"; LOSSYANIMALS names the animals whose texts were affected (none when only
// labels or picture paths were).
struct PageSaveReport
{
    Status status;
    bool lossy = false;
    QStringList lossyAnimals;
};

// Writes the page as Save writes it: the page text as one line followed by a line break (CR LF,
// as the program's other text files), through a temporary file so that a failed write leaves an
// old file as it was.
PageSaveReport SavePageFile(const QString &path, const HtmlPage &page, PageEncoding encoding,
                            const TAnimalRegister &reg);

// The page text in the bytes Save writes.
QByteArray PageFileBytes(const HtmlPage &page, PageEncoding encoding, bool *lossy = nullptr);

} // namespace Gorvane
