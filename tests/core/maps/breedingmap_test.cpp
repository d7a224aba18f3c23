// The breeding map's walk from parents to children over the register.

#include "core/maps/breedingmap.h"
#include "core/register/animalregister.h"

#include <gtest/gtest.h>

using namespace Gorvane;
using namespace Gorvane::Maps;

namespace {

struct Animal
{
    const char *name;
    const char *sex;
    const char *father;
    const char *mother;
    const char *breederAddress;
};

TAnimalRegister registerOf(std::initializer_list<Animal> animals)
{
    TAnimalRegister reg;
    for (const Animal &a : animals) {
        AnimalValues v;
        v[size_t(Field::NAM)] = QString::fromUtf8(a.name);
        v[size_t(Field::SEX)] = QString::fromUtf8(a.sex);
        v[size_t(Field::FAT)] = QString::fromUtf8(a.father);
        v[size_t(Field::MOT)] = QString::fromUtf8(a.mother);
        v[size_t(Field::PLB)] = QString::fromUtf8(a.breederAddress);
        reg.AppendAnimal(v);
    }
    return reg;
}

// Marks as "caption shape" words, easy to compare and to read in a failure.
QStringList words(const QList<BreedingMark> &marks)
{
    QStringList list;
    for (const BreedingMark &m : marks) {
        const char *shape = m.shape == MarkShape::Square ? "square" : m.shape == MarkShape::Triangle ? "triangle" : "circle";
        list.append(m.caption + QLatin1Char(' ') + QLatin1String(shape));
    }
    return list;
}

QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

// Two founding lines: Max and Bella (with a positioned address each) and their son Rex; Rex and
// the unplaced Luna have Pup, of no sex, whose own offspring Tiny is not followed; the female
// founder Solo has Kit by a sire not in the register.
TAnimalRegister kennel()
{
    return registerOf({
        {"Max", "M", "", "", "Farm A [50|10]"},
        {"Bella", "F", "", "", "Farm B [51|11]"},
        {"Rex", "M", "Max", "Bella", "Farm C [52|12]"},
        {"Luna", "F", "", "", "Farm D"},
        {"Pup", "", "Rex", "Luna", "[53|13]"},
        {"Tiny", "F", "Pup", "", "[54|14]"},
        {"Solo", "F", "", "", "Hill [40|-3]"},
        {"Kit", "F", "Unknown Sire", "Solo", "Dale [41|-4]"},
    });
}

TEST(BreedingMap, MarksEveryFoundersDescendantsOnceByShapeOfSex)
{
    const TAnimalRegister reg = kennel();
    const QList<BreedingMark> marks = breedingMarksAll(reg);
    EXPECT_EQ(words(marks), texts({"Max square", "Bella triangle", "Rex square", "Pup circle", "Solo triangle",
                                   "Kit triangle"}));
    EXPECT_EQ(marks.at(1).position, (GeoPoint{11, 51}));

    const std::optional<GeoPoint> mean = meanPosition(marks);
    ASSERT_TRUE(mean.has_value());
    EXPECT_DOUBLE_EQ(mean->latitude, (50 + 51 + 52 + 53 + 40 + 41) / 6.0);
    EXPECT_DOUBLE_EQ(mean->longitude, (10 + 11 + 12 + 13 - 3 - 4) / 6.0);
}

TEST(BreedingMap, OneAnimalAndItsDescendants)
{
    const TAnimalRegister reg = kennel();
    // From a female: her children by the fathers' line, and the fathers as mates.
    EXPECT_EQ(words(breedingMarksFrom(reg, 1)), texts({"Bella triangle", "Max square", "Rex square", "Pup circle"}));
    EXPECT_EQ(words(breedingMarksFrom(reg, 6)), texts({"Solo triangle", "Kit triangle"}));
    // An animal of no sex: its own mark only.
    EXPECT_EQ(words(breedingMarksFrom(reg, 4)), texts({"Pup circle"}));
    EXPECT_TRUE(breedingMarksFrom(reg, 99).isEmpty());
}

TEST(BreedingMap, NoPositionsNoMarksAndNoCentre)
{
    const TAnimalRegister reg = registerOf({
        {"Max", "M", "", "", "Farm A"},
        {"Rex", "M", "Max", "", "Farm C [95|12]"}, // beyond the map: no position
    });
    EXPECT_TRUE(breedingMarksAll(reg).isEmpty());
    EXPECT_FALSE(meanPosition({}).has_value());
}

TEST(BreedingMap, AnAnimalThatIsItsOwnAncestorEndsTheWalk)
{
    // Wrong data: X is the father of Y and Z, and the son of Y; Y and Z are each other's mother;
    // Ouro is its own father. Every loop runs through both parents' lines.
    const TAnimalRegister reg = registerOf({
        {"Root", "M", "", "", "[1|1]"},
        {"X", "M", "Root", "Y", "[2|2]"},
        {"Y", "F", "X", "Z", "[3|3]"},
        {"Z", "F", "X", "Y", "[4|4]"},
        {"Ouro", "M", "Ouro", "", "[5|5]"},
    });
    EXPECT_EQ(words(breedingMarksAll(reg)), texts({"Root square", "Y triangle", "X square", "Z triangle"}));
    EXPECT_EQ(words(breedingMarksFrom(reg, 2)), texts({"Y triangle", "Root square", "X square", "Z triangle"}));
    EXPECT_EQ(words(breedingMarksFrom(reg, 4)), texts({"Ouro square"}));
}

TEST(BreedingMap, ALineBredRegisterMarksEachAnimalOnce)
{
    // Thirty generations of brother and sister: two million lines of descent lead to the last
    // pair, and every animal is still marked once.
    TAnimalRegister reg;
    auto add = [&](const QString &name, const char *sex, const QString &father, const QString &mother, int n) {
        AnimalValues v;
        v[size_t(Field::NAM)] = name;
        v[size_t(Field::SEX)] = QLatin1String(sex);
        v[size_t(Field::FAT)] = father;
        v[size_t(Field::MOT)] = mother;
        v[size_t(Field::PLB)] = QStringLiteral("[%1|%1]").arg(n % 80);
        reg.AppendAnimal(v);
    };
    add(QStringLiteral("M0"), "M", {}, {}, 0);
    add(QStringLiteral("F0"), "F", {}, {}, 0);
    for (int g = 1; g <= 30; ++g) {
        const QString father = QStringLiteral("M%1").arg(g - 1);
        const QString mother = QStringLiteral("F%1").arg(g - 1);
        add(QStringLiteral("M%1").arg(g), "M", father, mother, g);
        add(QStringLiteral("F%1").arg(g), "F", father, mother, g);
    }
    EXPECT_EQ(breedingMarksAll(reg).size(), 62);
}

} // namespace
