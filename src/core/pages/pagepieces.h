#pragma once

#include "core/pages/pagefiles.h"
#include "core/pages/pagewriter.h"
#include "core/register/animalregister.h"
#include "core/util/result.h"

#include <QStringList>

// Pieces the generation list and the book share.
namespace Gorvane::Pages::Internal {

// The details both reports list, in their order, with the keys of their labels: places,
// pedigree number, breeder, owner, breed, colour, size, weight, exterior, tattoo, certificate,
// class, awards, tests, country.
struct Detail
{
    Field field;
    const char *labelKey;
};
const QList<Detail> &reportDetails();

// The details' labels in the language in force, looked up once for a page.
QStringList reportDetailLabels();

// Each detail of ROW that is filled in: the label, a blank, the value and a line break.
void appendDetails(PageWriter &w, const TAnimalRegister &reg, int row, const QStringList &labels);

// The picture of NAME at SIZE pixels: its icon, else its portrait as JPEG, else as bitmap, else
// the empty picture at its own size. The alternative text is always empty.
void appendPicture(PageWriter &w, const AnimalPageFiles &files, QStringView name, int size);

// The lines of NAME's notes when it has a note file, as the notes window shows them; none when
// it has no file. Fails when the file cannot be read.
Result<QStringList> noteLines(const AnimalPageFiles &files, const QString &name);

// Whether every line is blank.
bool allBlank(const QStringList &lines);

} // namespace Gorvane::Pages::Internal
