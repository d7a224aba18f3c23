#pragma once

#include "core/pages/htmlpage.h"
#include "core/util/result.h"

#include <QString>

namespace Gorvane {

// How a page is saved: the tree pages in UTF-8, as their head declares; the generation list and
// the book, which declare no character set, in the ANSI code page while it holds every
// character of the page.
enum class PageEncoding { Utf8, Ansi };

// What saving a page did: the outcome, and the encoding the file was written in. A page asked
// for in the ANSI code page that the code page cannot hold (Cyrillic names under a western
// locale) is written in UTF-8 instead, with its character set declared in the page, so that
// nothing is lost.
struct PageSaveReport
{
    Status status;
    PageEncoding written = PageEncoding::Utf8;
};

// Writes the page as Save writes it: the page text as one line followed by a line break (CR LF,
// as the program's other text files), through a temporary file so that a failed write leaves an
// old file as it was.
PageSaveReport SavePageFile(const QString &path, const HtmlPage &page, PageEncoding encoding);

// The page text in the bytes Save writes; *WRITTEN tells the encoding used.
QByteArray PageFileBytes(const HtmlPage &page, PageEncoding encoding, PageEncoding *written = nullptr);

// The page with its character set declared as UTF-8 at the start of its head (before anything
// else when it has no head).
QString DeclaringUtf8(const QString &html);

} // namespace Gorvane
