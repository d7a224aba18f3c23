#pragma once

#include "cli/clirun.h"
#include "core/pages/htmlpage.h"
#include "core/pages/pagefile.h"

namespace Gorvane::Cli {

// Whether FILE names a form a page can be written in: ".html" or ".pdf".
bool isPageFile(const QString &file);

// Writes PAGE as FILE's extension says: ".html" exactly as the page window's Save writes it, in
// ENCODING (in UTF-8 when the ANSI code page cannot hold the page); ".pdf" as the print command
// lays the page out on A4 paper (by gorvane-pagepdf, beside the tool).
int writePageOutput(CliRun &run, const HtmlPage &page, PageEncoding encoding, const QString &file);

} // namespace Gorvane::Cli
