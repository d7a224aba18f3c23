#pragma once

#include "core/register/fields.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace Gorvane {

class CodePage;
class TAnimalRegister;

// An animal shown on a page, and what of it the page writes: the fields (one bit per Field)
// and its note lines.
struct PageAnimal
{
    int row = -1;
    quint32 fields = 0;
    QStringList notes;

    static quint32 mask(std::initializer_list<Field> fields);
};

// A page as the page windows show, save and print it: the page buffer's text, one line of HTML,
// and the animals it shows. The pages saved in the ANSI code page list their animals, so that
// the user can be told which of them the code page cannot hold.
struct HtmlPage
{
    QString html;
    QList<PageAnimal> animals;
};

// The names of the page's animals with some written text that CODEPAGE cannot hold, in the
// order the page shows them.
QStringList AnimalsNotHeld(const HtmlPage &page, const TAnimalRegister &reg, const CodePage &codePage);

} // namespace Gorvane
