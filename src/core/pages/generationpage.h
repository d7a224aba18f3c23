#pragma once

#include "core/pages/htmlpage.h"
#include "core/pages/pagestream.h"
#include "core/register/animalregister.h"
#include "core/util/progress.h"
#include "core/util/result.h"

// The generation list: for every male founder (a male with neither father nor mother filled in)
// a table of all his descendants, depth first, one row each with a running number, the
// generation in Roman numerals, the picture, the name, the details and the notes. The page
// declares no character set: it is saved in the ANSI code page.
namespace Gorvane::Pages {

// Builds the whole list. Children are the animals whose father field (for a male) or mother
// field (for a female) is the parent's name exactly; animals of other sex list no children. An
// animal descending from a founder along several lines is listed once for each line, but a
// line never runs into an animal already on it, so a loop of parentage ends. PROGRESS shows the
// register row being looked at. Fails when a note file cannot be read, and when the list grows
// longer than MAXLENGTH characters: in a register bred from a few sires over many generations the
// lines of descent multiply beyond any page (a generated register of 100,000 animals has about
// 10^16 of them), and the list stops there rather than fill the memory.
inline constexpr qsizetype GenerationListLimit = 100'000'000;
Result<HtmlPage> GenerationAll(const TAnimalRegister &reg, ProgressSink &progress = silentProgress(),
                               qsizetype maxLength = GenerationListLimit);
// The same list written into STREAM as it is built.
Status GenerationAll(const TAnimalRegister &reg, PageStream &stream, ProgressSink &progress = silentProgress(),
                     qsizetype maxLength = GenerationListLimit);
// Writes the list to PATH as Save writes it (the ANSI code page, or UTF-8 declared in the page when
// the code page cannot hold it), a piece at a time, so that the list is never in memory whole.
[[nodiscard]] Status WriteGenerationList(const TAnimalRegister &reg, const QString &path,
                                         ProgressSink &progress = silentProgress(),
                                         qsizetype maxLength = GenerationListLimit);

} // namespace Gorvane::Pages
