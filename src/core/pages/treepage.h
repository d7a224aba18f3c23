#pragma once

#include "core/pages/htmlpage.h"
#include "core/pages/pagestream.h"
#include "core/register/animalregister.h"
#include "core/reports/treelayout.h"
#include "core/util/progress.h"

#include <QString>

// The tree pages of the hypertext tree window: the register chart and the pedigree, written as
// HTML in UTF-8 (their head says so). Boxes and lines stand where the page layout puts them.
namespace Gorvane::Pages {

// The head both tree pages start with: the UTF-8 declaration, the style of the three box
// colours (blockm males, blockw females, blockr other sexes), and the opening of the body.
QString TreePageHead();

// The register chart page: every animal placed by the page layout in a box with its picture,
// name, life span and main fields, then a green line with an arrowhead from each parent to each
// child, then an invisible table that makes the page as tall as the chart. PROGRESS advances
// once per animal and pass, five passes in all.
HtmlPage RegisterChartPage(const TAnimalRegister &reg, ProgressSink &progress = silentProgress());
// The same page written into STREAM as it is built.
void RegisterChartPage(const TAnimalRegister &reg, PageStream &stream, ProgressSink &progress = silentProgress());
// Writes the register chart page to PATH as Save writes it (UTF-8), a piece at a time, so that
// the page of a large register is never in memory whole.
[[nodiscard]] Status WriteRegisterChartPage(const TAnimalRegister &reg, const QString &path,
                                            ProgressSink &progress = silentProgress());

// The pedigree page of the animal in ROW: its card, then its ancestors of up to six generations,
// one column of cells per generation, each cell as high as its two parents' cells. INBREEDING,
// when given, is the animal's coefficient of inbreeding as the card shows it below its breed;
// GENERATIONS cuts the columns shorter (a trial pedigree shows five).
HtmlPage PedigreePage(const TAnimalRegister &reg, int row, const QString &inbreeding = {},
                      int generations = PedigreeGenerations);

namespace Internal {

// Appends the line from PARENT's box to CHILD's, when both are placed, and moves both connector
// counters (their Level) on by one, so that the next line of either runs 5 pixels further out.
void appendConnector(QString &out, LayoutEntry &parent, LayoutEntry &child);

// round(|a - b| / 2) with halves to even: 25 gives 12, 75 gives 38.
qint64 halfRoundedToEven(qint64 difference);

} // namespace Internal

} // namespace Gorvane::Pages
