/*
 * Builds small TAnimalRegister values for tests. Animal holds a name, a sex (default "M") and the
 * father and mother names. makeRegister appends one animal per Animal in list order and sets only
 * those four fields, so the tests can address animals by their position in the list.
 */
#pragma once

#include <vector>

#include "core/register/animalregister.h"

#include <QString>

#include <initializer_list>

namespace Gorvane::Testing {

// One animal of a small test register: name, sex and parents, the rest empty.
struct Animal
{
    Animal(QString n, QString s = QStringLiteral("M"), QString f = {}, QString m = {})
        : name(std::move(n)), sex(std::move(s)), father(std::move(f)), mother(std::move(m))
    {
    }
    QString name;
    QString sex;
    QString father;
    QString mother;
};

inline TAnimalRegister makeRegister(const std::vector<Animal> &animals)
{
    TAnimalRegister reg;
    for (const Animal &a : animals) {
        AnimalValues v;
        v[size_t(Field::NAM)] = a.name;
        v[size_t(Field::SEX)] = a.sex;
        v[size_t(Field::FAT)] = a.father;
        v[size_t(Field::MOT)] = a.mother;
        reg.AppendAnimal(v);
    }
    return reg;
}

} // namespace Gorvane::Testing
