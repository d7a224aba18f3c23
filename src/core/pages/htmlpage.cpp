/*
 * Finds the animals on a page whose shown field values or note lines a code page cannot encode:
 * each PageAnimal carries a bit mask of shown fields, built by mask, which AnimalsNotHeld tests
 * field by field.
 */
#include "core/pages/htmlpage.h"

#include "core/register/animalregister.h"
#include "core/util/codepage.h"

namespace Gorvane {

quint32 PageAnimal::mask(std::initializer_list<Field> fields)
{
    quint32 bits = 0;
    for (Field f : fields)
        bits |= 1u << int(f);
    return bits;
}

QStringList AnimalsNotHeld(const HtmlPage &page, const TAnimalRegister &reg, const CodePage &codePage)
{
    QStringList names;
    for (const PageAnimal &animal : page.animals) {
        bool held = true;
        // Stops at the first field that cannot be encoded, and the notes loop then breaks at once.
        for (int f = 0; f < FieldCount && held; ++f) {
            if (animal.fields & (1u << f))
                held = codePage.canEncode(reg.FieldOf(animal.row, Field(f)));
        }
        for (const QString &line : animal.notes) {
            if (!held)
                break;
            held = codePage.canEncode(line);
        }
        if (!held)
            names.append(reg.FieldOf(animal.row, Field::NAM).toString());
    }
    return names;
}

} // namespace Gorvane
