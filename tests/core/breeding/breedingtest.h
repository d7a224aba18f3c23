/*
 * Builds small registers for the breeding tests from cards written as string literals, one row per
 * card in the order given, and finds rows again by name.
 */
#pragma once

#include "core/register/animalregister.h"

#include <QString>

#include <initializer_list>

namespace Gorvane::Testing {

// One card of a small register: its name, sex, father and mother, dates of birth and death.
struct Card
{
    const char *name;
    const char *sex = "";
    const char *father = "";
    const char *mother = "";
    const char *birth = "";
    const char *death = "";
};

// Fields left out of a card are written as empty strings.
inline void appendCard(TAnimalRegister &reg, const Card &card)
{
    AnimalValues v;
    v[size_t(Field::NAM)] = QString::fromUtf8(card.name);
    v[size_t(Field::SEX)] = QString::fromUtf8(card.sex);
    v[size_t(Field::FAT)] = QString::fromUtf8(card.father);
    v[size_t(Field::MOT)] = QString::fromUtf8(card.mother);
    v[size_t(Field::BEG)] = QString::fromUtf8(card.birth);
    v[size_t(Field::END)] = QString::fromUtf8(card.death);
    reg.AppendAnimal(v);
}

inline TAnimalRegister registerOf(std::initializer_list<Card> cards)
{
    TAnimalRegister reg;
    for (const Card &card : cards)
        appendCard(reg, card);
    return reg;
}

// Returns FindAnimal's result as it is; the tests expect a negative row for a name not in the
// register.
inline int rowOf(const TAnimalRegister &reg, const char *name)
{
    return reg.FindAnimal(QString::fromUtf8(name));
}

} // namespace Gorvane::Testing
