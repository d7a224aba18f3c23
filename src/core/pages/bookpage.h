#pragma once

#include "core/pages/htmlpage.h"
#include "core/register/animalregister.h"
#include "core/util/progress.h"
#include "core/util/result.h"

#include <QString>

// The book: the personal report of one animal on parchment in an ornamented frame, with its
// picture, dates and places, parents, children, all its other details and its notes. Like the
// generation list it declares no character set and is saved in the ANSI code page.
namespace Gorvane::Pages {

// The head of the book page with its style sheet, the paper and the frame carried inside as
// pictures, all on one line.
QString BeginList();

// The book of the animal in ROW. Its children are the other animals whose father field (for a
// male) or mother field (for any other sex) is its name exactly. PROGRESS shows the register row
// looked at for children. INBREEDING, when given, is the animal's coefficient of inbreeding as
// the book shows it below its parents. Fails when the note file cannot be read.
Result<HtmlPage> GenerationPerson(const TAnimalRegister &reg, int row, ProgressSink &progress = silentProgress(),
                                  const QString &inbreeding = {});

} // namespace Gorvane::Pages
